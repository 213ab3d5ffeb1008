# Writes a C++ source holding every file of the designer's web folder, for the design command:
#   cmake -DWEB_DIR=<folder> -DOUTPUT=<file.cpp> -P EmbedAssets.cmake
# Each file becomes a byte array and an entry {path, bytes} in DesignAssets(); the server
# gives each its content type by its ending.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${WEB_DIR}" "${WEB_DIR}/*")
list(SORT files)

set(arrays "")
set(entries "")
set(n 0)
foreach(file IN LISTS files)
  file(READ "${WEB_DIR}/${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  if(size GREATER 0)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  else()
    set(bytes "0")
  endif()
  string(APPEND arrays "const unsigned char kAsset${n}[] = {${bytes}};\n")
  string(APPEND entries "    {\"/${file}\", {reinterpret_cast<const char*>(kAsset${n}), ${size}}},\n")
  math(EXPR n "${n} + 1")
endforeach()

set(source "// Written by EmbedAssets.cmake from the designer's web folder; not to be edited.\n")
string(APPEND source "#include \"DesignAssets.h\"\n\nnamespace corvane::cli {\n\nnamespace {\n\n")
string(APPEND source "${arrays}\n")
string(APPEND source "const EmbeddedAsset kAssets[] = {\n${entries}    {\"\", {}},\n};\n\n} // namespace\n\n")
string(APPEND source "std::span<const EmbeddedAsset> DesignAssets() { return {kAssets, ${n}}; }\n\n")
string(APPEND source "} // namespace corvane::cli\n")

# Only a changed source is written, so an unchanged folder compiles nothing again.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL source)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${source}")
