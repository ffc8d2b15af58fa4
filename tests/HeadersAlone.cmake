# Every installed header compiles alone, first in its unit, as a strict user
# includes it (-I, the strict warnings as errors, C++20), with this build's
# compiler and flags: CI's builds give both standard libraries, libstdc++
# with g++ (default) and libc++ 16 with clang 16 (libcxx). The headers are the
# library's own list of them, so that a new header is covered at once; fmt.h
# is left out where fmt is not found.
foreach(header ${DATEDRIVER_PUBLIC_HEADERS})
  file(RELATIVE_PATH include "${PROJECT_SOURCE_DIR}/date/include" "${header}")
  if(include STREQUAL "datedriver/fmt.h" AND NOT TARGET fmt::fmt-header-only)
    message(STATUS "datedriver: fmt not found, so ${include} is not compiled alone")
    continue()
  endif()
  string(REGEX REPLACE "^datedriver/|\\.h$" "" name "${include}")
  string(MAKE_C_IDENTIFIER "${name}" name)
  set(unit "${CMAKE_CURRENT_BINARY_DIR}/alone/${name}.cpp")
  file(CONFIGURE OUTPUT "${unit}" CONTENT "#include <${include}>\n")
  add_test(NAME PublicHeaders.CompilesAloneFirst.${name}
           COMMAND ${CMAKE_CXX_COMPILER} ${datedriver_user_flags}
                   ${CMAKE_CXX20_STANDARD_COMPILE_OPTION} ${DATEDRIVER_STRICT_WARNINGS}
                   -I${PROJECT_SOURCE_DIR}/date/include -fsyntax-only "${unit}")
endforeach()
