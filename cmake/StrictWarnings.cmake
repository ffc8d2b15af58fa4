# The strict warnings of a user of the library, which its public headers
# compile under without a warning: the one list of them. The tests compile the
# headers with it; CI builds the example consumer and README's FetchContent
# example with it, reading it with
#   cmake -P cmake/StrictWarnings.cmake
# which prints the list on one line.
set(DATEDRIVER_STRICT_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wold-style-cast -Werror)
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  list(JOIN DATEDRIVER_STRICT_WARNINGS " " datedriver_strict_line)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${datedriver_strict_line}")
endif()
