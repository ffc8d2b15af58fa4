# The periods' tests: differential runs against Debian's python3-dateutil
# (Debian's own Python, which has it; the one first on PATH may not), on the
# build's host only (a cross build's programs run under an emulator).
find_program(DATEDRIVER_DEBIAN_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
set(datedriver_has_dateutil OFF)
if(DATEDRIVER_DEBIAN_PYTHON AND NOT CMAKE_CROSSCOMPILING)
  execute_process(COMMAND ${DATEDRIVER_DEBIAN_PYTHON} -c "import dateutil.relativedelta"
                  RESULT_VARIABLE datedriver_dateutil_status OUTPUT_QUIET ERROR_QUIET)
  if(datedriver_dateutil_status EQUAL 0)
    set(datedriver_has_dateutil ON)
  endif()
endif()
if(datedriver_has_dateutil)
  add_executable(period_oracle ${CMAKE_CURRENT_LIST_DIR}/PeriodOracle.cpp)
  target_link_libraries(period_oracle PRIVATE datedriver::datetype)
  datedriver_own_target(period_oracle)
  # 60000 pairs, a third from February 29, and 60000 moves.
  add_test(NAME Periods.CountedAndMovedAsDateutilDoes
           COMMAND ${DATEDRIVER_DEBIAN_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/period_oracle.py
                   $<TARGET_FILE:period_oracle> 60000)
elseif(NOT CMAKE_CROSSCOMPILING)
  message(STATUS "datedriver: Debian's python3 with python3-dateutil not found; "
                 "the periods' differential tests against dateutil are left out")
endif()

# And against Temporal's polyfill, where node is found and `npm ci` has been
# run in this folder (CI does; package-lock.json pins the version).
find_program(DATEDRIVER_NODE NAMES node nodejs)
if(DATEDRIVER_NODE AND NOT CMAKE_CROSSCOMPILING
   AND EXISTS ${CMAKE_CURRENT_LIST_DIR}/node_modules/@js-temporal/polyfill/package.json)
  if(NOT TARGET period_oracle)
    add_executable(period_oracle ${CMAKE_CURRENT_LIST_DIR}/PeriodOracle.cpp)
    target_link_libraries(period_oracle PRIVATE datedriver::datetype)
    datedriver_own_target(period_oracle)
  endif()
  add_test(NAME Periods.CountedMovedAndWrittenAsTemporalDoes
           COMMAND ${DATEDRIVER_NODE} ${CMAKE_CURRENT_LIST_DIR}/temporal_oracle.mjs
                   $<TARGET_FILE:period_oracle> 20000)
elseif(NOT CMAKE_CROSSCOMPILING)
  message(STATUS "datedriver: node or Temporal's polyfill (npm ci in tests/periods) not found; "
                 "the periods' differential test against Temporal is left out")
endif()

# Periods in use, ranges of days and the local date, against the quoted texts,
# plain steps and std::chrono; fmt's formatter where fmt is found.
add_executable(period_tests ${CMAKE_CURRENT_LIST_DIR}/PeriodTest.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/DayRangeTest.cpp)
target_link_libraries(period_tests PRIVATE datedriver::datetype datedriver_test_support GTest::gtest_main)
if(TARGET fmt::fmt-header-only)
  target_link_libraries(period_tests PRIVATE fmt::fmt-header-only)
  target_compile_definitions(period_tests PRIVATE DATEDRIVER_TEST_FMT)
endif()
datedriver_own_target(period_tests)
datedriver_add_gtests(period_tests)

# The local date, in a program of its own: it sets TZ.
add_executable(local_date_tests ${CMAKE_CURRENT_LIST_DIR}/LocalDateTest.cpp)
target_link_libraries(local_date_tests PRIVATE datedriver::datetype GTest::gtest_main Threads::Threads)
datedriver_own_target(local_date_tests)
datedriver_add_gtests(local_date_tests)
