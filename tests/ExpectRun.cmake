# Runs PROGRAM with ARGUMENTS (a ;-list, passed as one -D value with "|"
# between arguments), and fails unless it ends with EXPECTED_STATUS and its
# output (standard output and standard error together) matches EXPECTED_OUTPUT.
#   cmake -DPROGRAM=... "-DARGUMENTS=--slice|400x" -DEXPECTED_STATUS=2
#         "-DEXPECTED_OUTPUT=^usage: " -P ExpectRun.cmake
string(REPLACE "|" ";" arguments "${ARGUMENTS}")
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${arguments}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output
                TIMEOUT 50)
if(NOT status STREQUAL "${EXPECTED_STATUS}")
  message(FATAL_ERROR "${PROGRAM} ${ARGUMENTS}: status ${status}, expected ${EXPECTED_STATUS}; "
                      "it wrote:\n${output}")
endif()
if(NOT output MATCHES "${EXPECTED_OUTPUT}")
  message(FATAL_ERROR "${PROGRAM} ${ARGUMENTS}: wrote\n${output}\nwhich does not match "
                      "${EXPECTED_OUTPUT}")
endif()
