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
  # 60000 pairs, a third from February 29.
  add_test(NAME Periods.PeriodUntilAgreesWithDateutil
           COMMAND ${DATEDRIVER_DEBIAN_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/period_oracle.py
                   $<TARGET_FILE:period_oracle> 60000)
elseif(NOT CMAKE_CROSSCOMPILING)
  message(STATUS "datedriver: Debian's python3 with python3-dateutil not found; "
                 "the periods' differential tests against dateutil are left out")
endif()
