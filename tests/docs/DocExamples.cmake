# Every example program in README.md and docs/*.md is compiled against the
# library as a user's program is, run, and its standard output compared with
# the text the page says it writes. The pages are read again whenever they
# change.
set(datedriver_doc_tools ${CMAKE_CURRENT_LIST_DIR})
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_FOUND)
  message(STATUS "datedriver: no Python 3, so the examples of the documentation are not tested")
  return()
endif()
file(GLOB datedriver_doc_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
list(PREPEND datedriver_doc_pages ${PROJECT_SOURCE_DIR}/README.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${datedriver_doc_pages})
set(datedriver_doc_dir ${CMAKE_CURRENT_BINARY_DIR}/doc_examples)
file(REMOVE_RECURSE ${datedriver_doc_dir})
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${datedriver_doc_tools}/extract_examples.py ${datedriver_doc_dir}
          ${datedriver_doc_pages}
  RESULT_VARIABLE datedriver_doc_status)
if(NOT datedriver_doc_status EQUAL 0)
  message(FATAL_ERROR "datedriver: the examples of the documentation could not be read")
endif()

include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS ${CMAKE_CXX20_STANDARD_COMPILE_OPTION})
check_cxx_source_compiles("#include <format>
int main() { return static_cast<int>(std::format(\"{}\", 1).size()) - 1; }" DATEDRIVER_DOCS_HAVE_FORMAT)
unset(CMAKE_REQUIRED_FLAGS)

# An example that needs a library this build lacks is left out of it.
function(datedriver_doc_example name page line needs has_expected)
  set(libraries datedriver::datetype)
  if(needs STREQUAL "fmt")
    if(NOT TARGET fmt::fmt-header-only)
      return()
    endif()
    list(APPEND libraries fmt::fmt-header-only)
  elseif(needs STREQUAL "columns")
    if(NOT TARGET datedriver::columns)
      return()
    endif()
    list(APPEND libraries datedriver::columns)
  elseif(needs STREQUAL "std::format")
    if(NOT DATEDRIVER_DOCS_HAVE_FORMAT)
      return()
    endif()
  elseif(NOT needs STREQUAL "core")
    message(FATAL_ERROR "${page}:${line}: an example needs \"${needs}\", which is no library here")
  endif()
  add_executable(doc_${name} ${datedriver_doc_dir}/${name}.cpp)
  target_link_libraries(doc_${name} PRIVATE ${libraries})
  datedriver_own_target(doc_${name})
  set(expected "")
  if(has_expected)
    set(expected ${datedriver_doc_dir}/${name}.expected)
  endif()
  add_test(NAME DocExample.${name}
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:doc_${name}> -DEXPECTED=${expected}
                   -P ${datedriver_doc_tools}/CompareOutput.cmake)
endfunction()

find_package(fmt QUIET)
include(${datedriver_doc_dir}/examples.cmake)
