# The columns benchmark, where the component is built: columns_bench sets each
# column operation, on each instruction set Highway compiled it for, beside
# std::chrono's loop compiled at the build's instruction set and with
# -march=native (the same source twice), DateType's own loop, and memcpy.
if(TARGET datedriver::columns)
  find_package(hwy 1.0 CONFIG REQUIRED)
  foreach(level baseline native)
    add_library(chrono_loops_${level} OBJECT ChronoLoops.cpp)
    target_compile_definitions(chrono_loops_${level} PRIVATE CHRONO_LOOPS=${level})
    datedriver_own_target(chrono_loops_${level})
  endforeach()
  target_compile_options(chrono_loops_native PRIVATE -march=native)
  add_executable(columns_bench ColumnsBench.cpp)
  target_link_libraries(columns_bench PRIVATE datedriver::columns hwy::hwy chrono_loops_baseline
                                              chrono_loops_native benchmark::benchmark_main)
  datedriver_own_target(columns_bench)
endif()
