# Makes a C++ header that holds a text file as a string constant:
#   cmake -DINPUT=FILE -DOUTPUT=HEADER -DNAME=kName -P embed.cmake
file(READ "${INPUT}" content)
string(FIND "${content}" ")embed\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw string's closing delimiter")
endif()
file(WRITE "${OUTPUT}.new" "// Made from ${INPUT} at build time.\n#pragma once\ninline constexpr const char ${NAME}[] = R\"embed(${content})embed\";\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUTPUT}.new" "${OUTPUT}")
file(REMOVE "${OUTPUT}.new")
