# How Corvane's libraries are made. A folder of src/ calls one of these:
#
#   corvane_add_unit_library(NAME SOURCES...)
#       One folder of the library `corvane` (Corvane::corvane: the components and the host
#       layer, standard library only). The folder is also a static library of its own,
#       corvane_NAME, that links only the folders below it, so a dependency pointing upward
#       fails to link; the folder's tests link it. `corvane` is made from every folder's
#       objects once all are known (corvane_add_main_library), so they are compiled once.
#
#   corvane_add_part_library(NAME DESCRIPTION text [PKG_CONFIG_REQUIRES modules...] SOURCES...)
#       A library of its own on top of `corvane`, named corvane_NAME and exported as
#       Corvane::NAME (raster, fidelity). PKG_CONFIG_REQUIRES names the pkg-config modules it
#       links privately, for its .pc file.
#
#   corvane_add_internal_library(NAME SOURCES...)
#       A library for Corvane's own programs only (the design engine for the tool): static,
#       not installed, and built inside another project only when something there asks for it.
#       It links `corvane` or a part, which bring the include folders.
#
# The first two install the folder's headers under include/corvane/NAME/ and let the install
# rules (CorvaneInstall.cmake) find them.

set(CORVANE_VERSION_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/corvane.map)

# Where a program finds Corvane's headers: <corvane/FOLDER/UNIT.h> through the link that
# src/CMakeLists.txt makes, <corvane/version.h> among the generated files, and under
# include/ once installed.
function(corvane_use_headers target)
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${CORVANE_INCLUDE_ROOT}>
    $<BUILD_INTERFACE:${CORVANE_GENERATED_INCLUDE_ROOT}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()

# Outside its own build, Corvane adds nothing but its libraries to a project's `all`.
function(corvane_only_on_request target)
  if(NOT PROJECT_IS_TOP_LEVEL)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL TRUE)
  endif()
endfunction()

# The headers in `from` are installed under include/corvane/`to` (CorvaneInstall.cmake).
function(corvane_install_headers from to)
  set_property(GLOBAL APPEND PROPERTY CORVANE_HEADER_FOLDERS "${from}=${to}")
endfunction()

# Static or shared as BUILD_SHARED_LIBS says. A shared library carries the version in its file
# name and its SONAME (MAJOR.MINOR while the major version is 0, since every 0.x release may
# change the ABI) and exports what is named in the corvane namespace and nothing else.
function(corvane_package_library_properties target export_name)
  add_library(Corvane::${export_name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name} VERSION ${Corvane_VERSION})
  if(Corvane_VERSION_MAJOR EQUAL 0)
    set_target_properties(${target} PROPERTIES SOVERSION ${Corvane_VERSION_MAJOR}.${Corvane_VERSION_MINOR})
  else()
    set_target_properties(${target} PROPERTIES SOVERSION ${Corvane_VERSION_MAJOR})
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    set_target_properties(${target} PROPERTIES LINK_DEPENDS ${CORVANE_VERSION_SCRIPT})
    target_link_options(${target} PRIVATE
      "LINKER:--version-script=${CORVANE_VERSION_SCRIPT}" "LINKER:--no-undefined")
  endif()
  set_property(GLOBAL APPEND PROPERTY CORVANE_PACKAGE_LIBRARIES ${target})
endfunction()

function(corvane_add_unit_library name)
  add_library(corvane_${name} STATIC ${ARGN})
  corvane_use_headers(corvane_${name})
  corvane_only_on_request(corvane_${name})
  corvane_install_headers(${CMAKE_CURRENT_SOURCE_DIR} ${name})
  set_property(GLOBAL APPEND PROPERTY CORVANE_UNIT_LIBRARIES corvane_${name})
endfunction()

# `corvane`: every unit folder's objects, plus `extra_sources`. What the folders link
# besides each other (the dynamic loader, for module loading) is linked by it too.
function(corvane_add_main_library)
  get_property(units GLOBAL PROPERTY CORVANE_UNIT_LIBRARIES)
  set(objects)
  set(links)
  foreach(unit IN LISTS units)
    list(APPEND objects $<TARGET_OBJECTS:${unit}>)
    get_target_property(unit_links ${unit} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS unit_links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" plain "${link}")
      if(link AND NOT plain IN_LIST units)
        # An installed corvane names these in corvane.pc as -lNAME and needs no
        # find_dependency for them; a target would need both taught.
        if(TARGET ${plain})
          message(FATAL_ERROR "${unit} links the target ${plain}: CorvaneConfig.cmake.in and "
                              "CorvaneInstall.cmake must learn how a consumer finds it")
        endif()
        list(APPEND links ${plain})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES links)

  add_library(corvane ${ARGN} ${objects})
  corvane_use_headers(corvane)
  target_link_libraries(corvane PUBLIC ${links})
  corvane_package_library_properties(corvane corvane)
  set_property(GLOBAL PROPERTY CORVANE_MAIN_LINKS "${links}")
endfunction()

function(corvane_add_part_library name)
  cmake_parse_arguments(P "" "DESCRIPTION" "PKG_CONFIG_REQUIRES;SOURCES" ${ARGN})
  add_library(corvane_${name} ${P_SOURCES})
  corvane_use_headers(corvane_${name})
  target_link_libraries(corvane_${name} PUBLIC corvane)
  corvane_package_library_properties(corvane_${name} ${name})
  corvane_install_headers(${CMAKE_CURRENT_SOURCE_DIR} ${name})
  set_target_properties(corvane_${name} PROPERTIES
    CORVANE_DESCRIPTION "${P_DESCRIPTION}" CORVANE_PKG_CONFIG_REQUIRES "${P_PKG_CONFIG_REQUIRES}")
endfunction()

function(corvane_add_internal_library name)
  add_library(corvane_${name} STATIC ${ARGN})
  corvane_only_on_request(corvane_${name})
endfunction()
