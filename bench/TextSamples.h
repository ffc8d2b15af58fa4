// The dates the text timings write: 1024 dates spread over the four centuries
// 1800 to 2199, from a fixed seed, so that neither the branches nor the
// arithmetic see one date again and again; each also as a std::tm (its
// weekday and day of the year filled in, as strftime reads them) and as a
// std::chrono::year_month_day, so that every peer writes the same dates from
// its own type. Shared by TextBench.cpp and LibcxxTextBench.cpp.
#ifndef DATEDRIVER_BENCH_TEXTSAMPLES_H
#define DATEDRIVER_BENCH_TEXTSAMPLES_H

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>

#include "datedriver/Calendar.h"
#include "datedriver/DateType.h"

namespace bench {

inline constexpr std::size_t kTextDates = 1024;

struct TextSamples {
  std::array<datedriver::DateType, kTextDates> dates;
  std::array<std::tm, kTextDates> tms;
  std::array<std::chrono::year_month_day, kTextDates> ymds;
};

// The samples, the same on every run and with every compiler:
//   MakeTextSamples().dates[0]  // the first of the fixed draw
inline TextSamples MakeTextSamples() {
  TextSamples samples{};
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < kTextDates; ++i) {
    state = state * 1664525U + 1013904223U;  // a small linear congruential step
    const auto year = static_cast<std::int32_t>(1800 + state % 400);      // [1800, 2199]
    const auto month = static_cast<std::int32_t>(1 + (state >> 9) % 12);  // [1, 12]
    const auto day = static_cast<std::int32_t>(                           // [1, the month's length]
        1 + (state >> 13) % static_cast<std::uint32_t>(datedriver::DaysPerMonth(year, month)));
    samples.dates[i] = *datedriver::DateType::FromMonthDayYear(month, day, year);
    samples.ymds[i] = std::chrono::year{year} / month / day;
    std::tm& tm = samples.tms[i];
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_wday = static_cast<int>(samples.dates[i].Weekday().c_encoding());
    tm.tm_yday = samples.dates[i].DayOfYear() - 1;
  }
  return samples;
}

}  // namespace bench

#endif  // DATEDRIVER_BENCH_TEXTSAMPLES_H
