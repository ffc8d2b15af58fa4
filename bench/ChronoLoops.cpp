// std::chrono's loops over whole columns, as a user writes them, for the
// columns benchmark: compiled twice, at the build's own instruction set
// (namespace chrono_loops::baseline) and with -march=native
// (chrono_loops::native), so that the benchmark sets the columns beside
// chrono at its best on this machine. bench/Columns.cmake builds both.
#include "ChronoLoops.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace chrono = std::chrono;

namespace chrono_loops::CHRONO_LOOPS {

void AddDays(const chrono::year_month_day* in, std::size_t size, int count,
             chrono::year_month_day* out) {
  for (std::size_t i = 0; i < size; ++i) {
    out[i] = chrono::year_month_day{chrono::sys_days{in[i]} + chrono::days{count}};
  }
}

void FromDate32(const std::int32_t* in, std::size_t size, chrono::year_month_day* out) {
  for (std::size_t i = 0; i < size; ++i) {
    out[i] = chrono::year_month_day{chrono::sys_days{chrono::days{in[i]}}};
  }
}

void ToDate32(const chrono::year_month_day* in, std::size_t size, std::int32_t* out) {
  for (std::size_t i = 0; i < size; ++i) {
    out[i] = static_cast<std::int32_t>(chrono::sys_days{in[i]}.time_since_epoch().count());
  }
}

void Weekday(const chrono::year_month_day* in, std::size_t size, chrono::weekday* out) {
  for (std::size_t i = 0; i < size; ++i) {
    out[i] = chrono::weekday{chrono::sys_days{in[i]}};
  }
}

void DayOfYear(const chrono::year_month_day* in, std::size_t size, std::int32_t* out) {
  for (std::size_t i = 0; i < size; ++i) {
    const chrono::sys_days day{in[i]};
    out[i] = static_cast<std::int32_t>((day - chrono::sys_days{in[i].year() / 1 / 1}).count()) + 1;
  }
}

}  // namespace chrono_loops::CHRONO_LOOPS
