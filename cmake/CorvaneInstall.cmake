# What `cmake --install` puts under the prefix:
#   include/corvane/FOLDER/UNIT.h, include/corvane/version.h
#   lib/libcorvane.a or .so, libcorvane_raster, libcorvane_fidelity (the parts that were built)
#   lib/cmake/Corvane/          CorvaneConfig.cmake, CorvaneConfigVersion.cmake, the targets
#   lib/pkgconfig/              corvane.pc, corvane-raster.pc, corvane-fidelity.pc
#   bin/corvane                 the tool, where it is built
#   share/doc/Corvane/          LICENSE, CHANGELOG.md
include(CMakePackageConfigHelpers)

set(corvane_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Corvane)
set(corvane_pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

get_property(corvane_header_folders GLOBAL PROPERTY CORVANE_HEADER_FOLDERS)
foreach(entry IN LISTS corvane_header_folders)
  string(REPLACE "=" ";" entry "${entry}")
  list(GET entry 0 from)
  list(GET entry 1 to)
  install(DIRECTORY ${from}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/corvane/${to}
          FILES_MATCHING PATTERN "*.h")
endforeach()

get_property(corvane_libraries GLOBAL PROPERTY CORVANE_PACKAGE_LIBRARIES)
install(TARGETS ${corvane_libraries} EXPORT CorvaneTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT CorvaneTargets NAMESPACE Corvane:: DESTINATION ${corvane_config_dir})

# Every 0.x release may break what the one before offered, so only the same minor version
# is compatible until 1.0.
if(Corvane_VERSION_MAJOR EQUAL 0)
  set(corvane_compatibility SameMinorVersion)
else()
  set(corvane_compatibility SameMajorVersion)
endif()
# The config file finds a static raster library's own dependencies as the build found them.
if(TARGET corvane_raster)
  get_target_property(modules corvane_raster CORVANE_PKG_CONFIG_REQUIRES)
  list(JOIN modules " " CORVANE_RASTER_PKG_CONFIG_MODULES)
endif()
configure_package_config_file(cmake/CorvaneConfig.cmake.in ${PROJECT_BINARY_DIR}/CorvaneConfig.cmake
  INSTALL_DESTINATION ${corvane_config_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/CorvaneConfigVersion.cmake
  COMPATIBILITY ${corvane_compatibility})
install(FILES ${PROJECT_BINARY_DIR}/CorvaneConfig.cmake ${PROJECT_BINARY_DIR}/CorvaneConfigVersion.cmake
        DESTINATION ${corvane_config_dir})

# pkg-config files find the prefix from their own place, so an installed tree can be moved.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(corvane_pc_prefix "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH corvane_pc_up /${corvane_pc_dir} /)
  string(REGEX REPLACE "/$" "" corvane_pc_up "${corvane_pc_up}")
  set(corvane_pc_prefix "\${pcfiledir}/${corvane_pc_up}")
endif()
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_INCLUDEDIR BASE_DIRECTORY "\${prefix}" OUTPUT_VARIABLE corvane_pc_includedir)
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_LIBDIR BASE_DIRECTORY "\${prefix}" OUTPUT_VARIABLE corvane_pc_libdir)

# A static library's own dependencies go into Libs and Requires, since the program links them;
# a shared one's are found through the library, so they are private.
foreach(library IN LISTS corvane_libraries)
  get_target_property(type ${library} TYPE)
  get_target_property(export_name ${library} EXPORT_NAME)
  set(libs -l${library})
  if(library STREQUAL "corvane")
    set(pc_file corvane)
    set(pc_name Corvane)
    set(pc_description "${PROJECT_DESCRIPTION}")
    set(requires "")
    set(modules "")
    get_property(own_libs GLOBAL PROPERTY CORVANE_MAIN_LINKS)
    list(TRANSFORM own_libs PREPEND "-l")
  else()
    set(pc_file corvane-${export_name})
    set(pc_name "Corvane ${export_name}")
    get_target_property(pc_description ${library} CORVANE_DESCRIPTION)
    set(requires corvane)
    get_target_property(modules ${library} CORVANE_PKG_CONFIG_REQUIRES)
    set(own_libs "")
  endif()
  if(type STREQUAL "STATIC_LIBRARY")
    list(APPEND requires ${modules})
    list(APPEND libs ${own_libs})
    set(requires_private "")
    set(libs_private "")
  else()
    set(requires_private ${modules})
    set(libs_private ${own_libs})
  endif()
  list(JOIN requires " " pc_requires)
  list(JOIN requires_private " " pc_requires_private)
  list(JOIN libs " " pc_libs)
  list(JOIN libs_private " " pc_libs_private)
  configure_file(cmake/corvane.pc.in ${PROJECT_BINARY_DIR}/${pc_file}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc_file}.pc DESTINATION ${corvane_pc_dir})
endforeach()

# A tool linked to shared libraries finds them in the prefix's library folder.
if(TARGET corvane_cli)
  if(BUILD_SHARED_LIBS)
    file(RELATIVE_PATH corvane_bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
    set_target_properties(corvane_cli PROPERTIES INSTALL_RPATH "\$ORIGIN/${corvane_bin_to_lib}")
  endif()
  install(TARGETS corvane_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES LICENSE CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
