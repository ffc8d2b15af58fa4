# The business-day tests: the unit tests, the comparison with numpy (Debian's
# /usr/bin/python3 with python3-numpy, skipped with a message where it lacks
# numpy), and the proof that a move's cost does not grow with its count.
add_executable(business_tests BusinessDaysTest.cpp)
target_link_libraries(business_tests PRIVATE datedriver::datetype datedriver_test_support
                                             GTest::gtest_main)
datedriver_own_target(business_tests)
datedriver_add_gtests(business_tests)

find_program(DATEDRIVER_DEBIAN_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT DATEDRIVER_DEBIAN_PYTHON)
  message(STATUS "datedriver: no /usr/bin/python3: the numpy and dateutil comparisons are left out")
elseif(CMAKE_CROSSCOMPILING)
  message(STATUS "datedriver: the numpy and dateutil comparisons run natively only; left out")
else()
  add_executable(business_cases BusinessCases.cpp)
  target_link_libraries(business_cases PRIVATE datedriver::datetype)
  datedriver_own_target(business_cases)
  # A quarter of the questions under the sanitizers, which run them slower.
  set(datedriver_numpy_scale 1)
  if(DATEDRIVER_SANITIZE OR DATEDRIVER_SANITIZE_THREAD)
    set(datedriver_numpy_scale 0.25)
  endif()
  add_test(NAME BusinessDays.MatchNumpyOnRandomCalendarsOverTheWholeCalendar
           COMMAND ${DATEDRIVER_DEBIAN_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/BusinessNumpy.py
                   $<TARGET_FILE:business_cases> ${datedriver_numpy_scale})
  set_tests_properties(BusinessDays.MatchNumpyOnRandomCalendarsOverTheWholeCalendar
                       PROPERTIES SKIP_RETURN_CODE 77)
  add_test(NAME Easter.MatchesDateutilForTheYearsItTakes
           COMMAND ${DATEDRIVER_DEBIAN_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/EasterDateutil.py
                   $<TARGET_FILE:business_cases>)
  set_tests_properties(Easter.MatchesDateutilForTheYearsItTakes PROPERTIES SKIP_RETURN_CODE 77)
endif()

# The calendar read from several threads, among the threads tests that CI
# builds under ThreadSanitizer.
if(TARGET thread_tests)
  target_sources(thread_tests PRIVATE BusinessThreadTest.cpp)
endif()

# The cost of a move and of a count, in instructions under callgrind, for
# counts from 1 to 2^39: in an optimised native build with g++ only, where
# valgrind is found (Debian's valgrind 3.19 cannot read the DWARF 5 that
# clang 16 writes).
find_program(DATEDRIVER_VALGRIND NAMES valgrind)
if(NOT DATEDRIVER_VALGRIND)
  message(STATUS "datedriver: no valgrind: the business-day cost test is left out")
elseif(NOT CMAKE_CROSSCOMPILING AND NOT DATEDRIVER_SANITIZE AND NOT DATEDRIVER_SANITIZE_THREAD
       AND CMAKE_BUILD_TYPE MATCHES "Rel" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_executable(business_cost BusinessCost.cpp)
  target_link_libraries(business_cost PRIVATE datedriver::datetype)
  datedriver_own_target(business_cost)
  add_test(NAME BusinessDays.MoveAndCountCostTheSameForEveryCount
           COMMAND ${CMAKE_COMMAND} -DVALGRIND=${DATEDRIVER_VALGRIND}
                   -DPROGRAM=$<TARGET_FILE:business_cost> -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/BusinessCost.cmake)
endif()
