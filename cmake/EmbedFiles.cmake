# Writes OUTPUT, a C++ source holding each file of INPUTS as a null-terminated character array
# named by the matching entry of SYMBOLS, in namespace NAMESPACE, for the header HEADER:
#
#   cmake -DOUTPUT=Scripts.cpp -DHEADER=corvane/fidelity/FidelityScripts.h -DNAMESPACE=corvane
#         -DINPUTS=measure.js -DSYMBOLS=kMeasureScript -P EmbedFiles.cmake
#
# Every byte goes in as a hexadecimal escape, so no file can end the string literal early.
list(LENGTH INPUTS count)
math(EXPR last "${count} - 1")
set(names "")
foreach(input IN LISTS INPUTS)
  get_filename_component(name ${input} NAME)
  list(APPEND names ${name})
endforeach()
list(JOIN names ", " names)
set(text "// Generated from ${names} by cmake/EmbedFiles.cmake; edit those files instead.\n")
string(APPEND text "#include <${HEADER}>\n\nnamespace ${NAMESPACE} {\n")
foreach(i RANGE ${last})
  list(GET INPUTS ${i} input)
  list(GET SYMBOLS ${i} symbol)
  file(READ ${input} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" bytes "${hex}")
  string(REGEX REPLACE "((\\\\x..){32})" "\\1\"\n  \"" bytes "${bytes}")
  string(APPEND text "\nextern const char ${symbol}[] =\n  \"${bytes}\";\n")
endforeach()
string(APPEND text "\n} // namespace ${NAMESPACE}\n")
file(WRITE ${OUTPUT} "${text}")
