// std::chrono's column loops (ChronoLoops.cpp), at the build's instruction
// set and at the machine's own.
#ifndef DATEDRIVER_BENCH_CHRONOLOOPS_H_
#define DATEDRIVER_BENCH_CHRONOLOOPS_H_

#include <chrono>
#include <cstddef>
#include <cstdint>

// Declares one set of loops inside the namespace given as `space`, so both builds share the same
// signatures. A signature changed here must change in ChronoLoops.cpp too, or that file defines a
// different overload and the benchmark's calls fail to link. Each loop writes `size` elements
// through `out`, which the caller must have allocated.
#define DATEDRIVER_CHRONO_LOOPS(space)                                                         \
  namespace chrono_loops::space {                                                              \
  void AddDays(const std::chrono::year_month_day* in, std::size_t size, int count,             \
               std::chrono::year_month_day* out);                                              \
  void FromDate32(const std::int32_t* in, std::size_t size, std::chrono::year_month_day* out); \
  void ToDate32(const std::chrono::year_month_day* in, std::size_t size, std::int32_t* out);   \
  void Weekday(const std::chrono::year_month_day* in, std::size_t size,                        \
               std::chrono::weekday* out);                                                     \
  void DayOfYear(const std::chrono::year_month_day* in, std::size_t size, std::int32_t* out);  \
  }
// The two namespaces give the two compilations distinct symbols, so both link into one program
// without clashing.
DATEDRIVER_CHRONO_LOOPS(baseline)
DATEDRIVER_CHRONO_LOOPS(native)
#undef DATEDRIVER_CHRONO_LOOPS

#endif  // DATEDRIVER_BENCH_CHRONOLOOPS_H_
