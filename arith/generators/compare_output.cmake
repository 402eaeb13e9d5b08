# cmake -DGENERATOR=COMMAND -DEXPECTED=FILE -DOUTPUT=FILE -P compare_output.cmake
# Runs a generator (COMMAND: the program and its arguments separated by |, run
# from the project's root) into OUTPUT, and fails unless that is the
# checked-in EXPECTED byte for byte, showing how they differ.
string(REPLACE "|" ";" command "${GENERATOR}")
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
execute_process(COMMAND ${command} WORKING_DIRECTORY "${root}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${command}: failed (${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${EXPECTED}" "${OUTPUT}" RESULT_VARIABLE differs)
if(differs)
  execute_process(COMMAND diff -u "${EXPECTED}" "${OUTPUT}" OUTPUT_VARIABLE difference)
  string(SUBSTRING "${difference}" 0 4000 difference)
  message(FATAL_ERROR "${EXPECTED} is not what its generator writes now:\n${difference}")
endif()
