# Runs PROGRAM and compares what it writes on standard output with the file
# EXPECTED, byte for byte; the program must also end with status 0.
execute_process(COMMAND ${PROGRAM} OUTPUT_VARIABLE output RESULT_VARIABLE status TIMEOUT 30)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the example ended with status ${status}; it wrote:\n${output}")
endif()
if(EXPECTED)
  file(READ ${EXPECTED} expected)
  if(NOT output STREQUAL expected)
    message(FATAL_ERROR "the example wrote\n${output}\nwhere its page says it writes\n${expected}")
  endif()
endif()
