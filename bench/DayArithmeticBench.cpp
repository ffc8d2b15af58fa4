// The cost of moving a date by 1, 1000, 10^6 and 2147483647 days: DateType's
// AdvanceDays and BackDays, beside the tests' plain one-day-step reference
// (tests/CivilSteps.h) and the same move done with std::chrono (sys_days plus
// days, back to year_month_day). DateType's cost must not grow with the count.
//
// Two measures of each move, in the same run:
// - throughput: moves of independent start dates, which the processor may
//   overlap;
// - latency: a chain in which every move starts from the date the last one
//   made (forward by the count, then back by it), so that no two overlap.
//
// std::chrono::year reaches only years -32767 to 32767, so the largest counts
// carry chrono past its range: its result there is unspecified, and it is
// timed only as the cost of the same two conversions.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "CivilSteps.h"
#include "datedriver/Calendar.h"
#include "datedriver/DateType.h"

using datedriver::DateType;

namespace {

// Start dates spread over four centuries, so that neither the branches nor
// the arithmetic see one date again and again.
constexpr std::size_t kStarts = 1024;

struct Start {
  std::int32_t month;
  std::int32_t day;
  std::int32_t year;
};

std::array<Start, kStarts> MakeStarts() {
  std::array<Start, kStarts> starts{};
  std::uint32_t state = 12345;
  for (Start& start : starts) {
    state = state * 1664525U + 1013904223U;  // a small linear congruential step
    start.year = static_cast<std::int32_t>(1800 + state % 400);
    start.month = static_cast<std::int32_t>(1 + (state >> 9) % 12);
    start.day = static_cast<std::int32_t>(
        1 + (state >> 13) %
                static_cast<std::uint32_t>(datedriver::DaysPerMonth(start.year, start.month)));
  }
  return starts;
}

const std::array<Start, kStarts> kStartDates = MakeStarts();

// The same dates, made once, so that the loops time only the move.
std::array<DateType, kStarts> MakeDates() {
  std::array<DateType, kStarts> dates{};
  for (std::size_t i = 0; i < kStarts; ++i) {
    dates[i].SetDate(kStartDates[i].month, kStartDates[i].day, kStartDates[i].year);
  }
  return dates;
}

std::array<std::chrono::year_month_day, kStarts> MakeChronoDates() {
  std::array<std::chrono::year_month_day, kStarts> dates{};
  for (std::size_t i = 0; i < kStarts; ++i) {
    dates[i] =
        std::chrono::year_month_day{std::chrono::year{kStartDates[i].year},
                                    std::chrono::month{static_cast<unsigned>(kStartDates[i].month)},
                                    std::chrono::day{static_cast<unsigned>(kStartDates[i].day)}};
  }
  return dates;
}

const std::array<DateType, kStarts> kDates = MakeDates();
const std::array<std::chrono::year_month_day, kStarts> kChronoDates = MakeChronoDates();

// Hands the three fields of a moved date to the benchmark as values, as
// chrono's moved date is handed over, so that neither is forced into memory.
void Consume(const DateType& date) {
  benchmark::DoNotOptimize(date.YearIs());
  benchmark::DoNotOptimize(date.MonthIs());
  benchmark::DoNotOptimize(date.DayIs());
}

// Times `kMove` (AdvanceDays or BackDays) by the benchmark's count; a template
// argument, so that the call is as direct as in any caller.
template <void (DateType::*kMove)(std::int32_t)>
void TimeMove(benchmark::State& state) {
  const auto count = static_cast<std::int32_t>(state.range(0));
  std::size_t next = 0;
  for (auto _ : state) {
    DateType date = kDates[next++ % kStarts];
    (date.*kMove)(count);
    Consume(date);
  }
}

// Times a chain of `kMove`s by the benchmark's count, each from the date the
// last one made, alternately by the count and by its negation so that the
// chain stays near its start.
template <void (DateType::*kMove)(std::int32_t)>
void TimeMoveChain(benchmark::State& state) {
  const auto count = static_cast<std::int32_t>(state.range(0));
  DateType date = kDates[0];
  for (auto _ : state) {
    (date.*kMove)(count);
    (date.*kMove)(-count);
  }
  Consume(date);
  state.SetItemsProcessed(2 * state.iterations());
}

void BM_AdvanceDays(benchmark::State& state) {
  TimeMove<&DateType::AdvanceDays>(state);
}

void BM_BackDays(benchmark::State& state) {
  TimeMove<&DateType::BackDays>(state);
}

void BM_AdvanceDaysLatency(benchmark::State& state) {
  TimeMoveChain<&DateType::AdvanceDays>(state);
}

void BM_BackDaysLatency(benchmark::State& state) {
  TimeMoveChain<&DateType::BackDays>(state);
}

void BM_SteppingReference(benchmark::State& state) {
  const auto count = static_cast<std::int32_t>(state.range(0));
  std::size_t next = 0;
  for (auto _ : state) {
    const Start& start = kStartDates[next++ % kStarts];
    civil::Ymd date{start.year, start.month, start.day};
    for (std::int32_t step = 0; step < count; ++step) {
      date = civil::StepForward(date);
    }
    benchmark::DoNotOptimize(date);
  }
}

void BM_Chrono(benchmark::State& state) {
  const std::chrono::days count{state.range(0)};
  std::size_t next = 0;
  for (auto _ : state) {
    const std::chrono::year_month_day& start = kChronoDates[next++ % kStarts];
    const std::chrono::year_month_day moved{std::chrono::sys_days{start} + count};
    benchmark::DoNotOptimize(moved);
  }
}

// The same chain as TimeMoveChain with std::chrono. Past year 32767 chrono's
// dates are not meaningful, but the chain still runs the same conversions.
void BM_ChronoLatency(benchmark::State& state) {
  const std::chrono::days count{state.range(0)};
  std::chrono::year_month_day date = kChronoDates[0];
  for (auto _ : state) {
    date = std::chrono::year_month_day{std::chrono::sys_days{date} + count};
    date = std::chrono::year_month_day{std::chrono::sys_days{date} - count};
  }
  benchmark::DoNotOptimize(date);
  state.SetItemsProcessed(2 * state.iterations());
}

// The tools beside the moves, against what a chrono user writes for each:
// the weekday (weekday of sys_days), a month on with the day kept within the
// new month (year_month_day plus months, and the month's last day where that
// is !ok()), and the ISO 8601 text (std::to_chars of the three fields).

void BM_Weekday(benchmark::State& state) {
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kDates[next++ % kStarts].Weekday());
  }
}

void BM_ChronoWeekday(benchmark::State& state) {
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        std::chrono::weekday{std::chrono::sys_days{kChronoDates[next++ % kStarts]}});
  }
}

void BM_AddMonths(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  std::size_t next = 0;
  for (auto _ : state) {
    Consume(kDates[next++ % kStarts].AddMonths(count));
  }
}

void BM_ChronoAddMonths(benchmark::State& state) {
  const std::chrono::months count{state.range(0)};
  std::size_t next = 0;
  for (auto _ : state) {
    std::chrono::year_month_day moved = kChronoDates[next++ % kStarts] + count;
    if (!moved.ok()) {
      moved = moved.year() / moved.month() / std::chrono::last;
    }
    benchmark::DoNotOptimize(moved);
  }
}

void BM_ToIsoString(benchmark::State& state) {
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kDates[next++ % kStarts].ToIsoString());
  }
}

// What a chrono user writes for the same text of a year from 0 to 9999.
void BM_ChronoToChars(benchmark::State& state) {
  std::size_t next = 0;
  for (auto _ : state) {
    const std::chrono::year_month_day& date = kChronoDates[next++ % kStarts];
    std::array<char, 16> text{};
    char* const end = text.data() + text.size();
    const auto two = [&](char* at, unsigned value) {
      at[0] = static_cast<char>('0' + value / 10);
      at[1] = static_cast<char>('0' + value % 10);
    };
    char* at = std::to_chars(text.data(), end, static_cast<int>(date.year())).ptr;
    *at++ = '-';
    two(at, static_cast<unsigned>(date.month()));
    at[2] = '-';
    two(at + 3, static_cast<unsigned>(date.day()));
    benchmark::DoNotOptimize(
        std::string(text.data(), static_cast<std::size_t>(at + 5 - text.data())));
  }
}

void Counts(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1)->Arg(1000)->Arg(1000000)->Arg(2147483647);
}

BENCHMARK(BM_AdvanceDays)->Apply(Counts);
BENCHMARK(BM_BackDays)->Apply(Counts);
BENCHMARK(BM_Chrono)->Apply(Counts);
BENCHMARK(BM_AdvanceDaysLatency)->Apply(Counts);
BENCHMARK(BM_BackDaysLatency)->Apply(Counts);
BENCHMARK(BM_ChronoLatency)->Apply(Counts);
BENCHMARK(BM_SteppingReference)->Apply(Counts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Weekday);
BENCHMARK(BM_ChronoWeekday);
BENCHMARK(BM_AddMonths)->Arg(1)->Arg(-13)->Arg(1200);
BENCHMARK(BM_ChronoAddMonths)->Arg(1)->Arg(-13)->Arg(1200);
BENCHMARK(BM_ToIsoString);
BENCHMARK(BM_ChronoToChars);

}  // namespace

BENCHMARK_MAIN();
