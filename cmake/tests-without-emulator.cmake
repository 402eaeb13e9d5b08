# cmake -DTESTS=FILE -DEMULATOR=NAME -P tests-without-emulator.cmake: reads the
# tests as `ctest --show-only=json-v1` lists them and prints a ctest -E regular
# expression matching each test whose command does not start with the emulator
# NAME, i.e. the scripts that start the built programs themselves; nothing when
# all start with it.
file(READ "${TESTS}" json)
string(JSON count LENGTH "${json}" tests)
set(names)
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${json}" tests ${i} name)
    string(JSON command ERROR_VARIABLE no_command GET "${json}" tests ${i} command 0)
    if(no_command)
      set(command "")
    endif()
    get_filename_component(command "${command}" NAME)
    if(NOT command STREQUAL EMULATOR)
      string(REGEX REPLACE "([][.+*?()^$|\\\\])" "\\\\\\1" name "${name}")
      list(APPEND names "${name}")
    endif()
  endforeach()
endif()
if(names)
  list(JOIN names "|" alternatives)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "^(${alternatives})$")
endif()
