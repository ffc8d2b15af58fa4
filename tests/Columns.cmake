# The columns component's tests, where the component is built: every
# operation against DateType's scalar one, on every target Highway compiled
# it for (the test holds dispatch to each through Highway).
if(TARGET datedriver::columns)
  find_package(hwy 1.0 CONFIG REQUIRED)
  add_executable(columns_tests ColumnsTest.cpp)
  target_link_libraries(columns_tests PRIVATE datedriver::columns hwy::hwy datedriver_test_support
                                              GTest::gtest_main Threads::Threads)
  datedriver_own_target(columns_tests)
  datedriver_add_gtests(columns_tests)
endif()
