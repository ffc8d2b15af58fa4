# Preprocesses <chrono> alone and <datedriver/DateType.h> with COMPILER and
# FLAGS (a ;-list) and fails when the header's lines are more than a tenth
# above <chrono>'s: including DateType must cost little more than the
# standard header it builds on.
string(RANDOM LENGTH 12 unique)
foreach(name chrono datetype)
  if(name STREQUAL "chrono")
    set(include "<chrono>")
  else()
    set(include "<datedriver/DateType.h>")
  endif()
  set(source "${WORK_DIR}/weight_${name}_${unique}.cpp")
  file(WRITE "${source}" "#include ${include}\n")
  execute_process(COMMAND ${COMPILER} ${FLAGS} -E "${source}" OUTPUT_VARIABLE text
                  RESULT_VARIABLE status)
  file(REMOVE "${source}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "preprocessing ${include} failed")
  endif()
  string(REGEX MATCHALL "\n" ends "${text}")
  list(LENGTH ends lines_${name})
endforeach()
math(EXPR limit "${lines_chrono} * 110 / 100")
message(STATUS "<chrono>: ${lines_chrono} lines, DateType.h: ${lines_datetype} (at most ${limit})")
if(lines_datetype GREATER limit)
  message(FATAL_ERROR "DateType.h preprocesses to ${lines_datetype} lines, more than ${limit}")
endif()
