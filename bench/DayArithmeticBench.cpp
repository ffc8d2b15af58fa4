// DateType's operations beside what a user of each peer writes for the same
// thing: std::chrono (year_month_day, through sys_days for day arithmetic),
// Abseil's civil time (absl::CivilDay, absl::CivilMonth for month moves), and
// the plain version written by hand where one is short (a one-day step, a
// month move as y * 12 + m + n, a validity check, digits into a string).
//
// Every peer works on 16384 random dates held in its own type (uniform over
// the days of the years 1600 to 2599), and every operation is timed two ways
// in the same run:
// - throughput ("thr"): the operation on every date of the array, results
//   stored in an array of the result's type, which the processor may overlap;
// - latency ("lat"): a dependent chain. Date-to-date operations (the moves)
//   run chains of 256 steps, each from the date the last step made, from a
//   new start date for every chain; the others pick the next date from the
//   array by a few bits of the last result, so that no two overlap.
// Each benchmark's name is operation/peer/measure, and its items_per_second
// gives the time of one operation. bench/compare.sh builds the benchmark with
// g++ and with clang, runs both and prints each operation's ratio to the
// fastest peer (bench/ratios.py).
//
// std::chrono::year reaches only years -32767 to 32767: a move by 2147483647
// carries chrono past it, where its result is unspecified; it is timed as the
// cost of the same two conversions. DateType and Abseil stay exact there.
#include <absl/time/civil_time.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "HandWritten.h"
#include "datedriver/Calendar.h"
#include "datedriver/DateType.h"

using datedriver::DateType;
namespace chrono = std::chrono;

// The lambdas and helpers that carry each peer's code into the timed loops
// are inlined there, so that every peer's code runs as if written in the
// loop itself, as its users write it; what that code calls is left to the
// compiler. Otherwise a compiler may call a lambda with a large body out of
// line, and the call is charged to the harness's way of passing code, not to
// the peer.
#define BENCH_INLINED __attribute__((always_inline))

namespace {

constexpr std::size_t kDates = 16384;  // a power of two: indexes are masked
constexpr std::size_t kMask = kDates - 1;
constexpr int kChainSteps = 256;

// The random dates, as day numbers (days from 1/1/1970), from a fixed seed.
std::vector<std::int64_t> MakeDayNumbers(std::uint64_t seed) {
  const std::int64_t first =
      chrono::sys_days{chrono::year{1600} / 1 / 1}.time_since_epoch().count();
  const std::int64_t last =
      chrono::sys_days{chrono::year{2599} / 12 / 31}.time_since_epoch().count();
  std::vector<std::int64_t> days(kDates);
  std::uint64_t state = seed;
  for (std::int64_t& day : days) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;  // Knuth's MMIX LCG
    day = first +
          static_cast<std::int64_t>((state >> 33) % static_cast<std::uint64_t>(last - first + 1));
  }
  return days;
}

const std::vector<std::int64_t> kDayNumbers = MakeDayNumbers(12345);
const std::vector<std::int64_t> kOtherDayNumbers = MakeDayNumbers(67890);

chrono::year_month_day ChronoOf(std::int64_t dayNumber) {
  return chrono::year_month_day{chrono::sys_days{chrono::days{dayNumber}}};
}

// The same dates in each peer's own type.
using bench::Plain;
using bench::PlainIsoText;

template <typename Date, typename Make>
std::vector<Date> Convert(const std::vector<std::int64_t>& days, Make make) {
  std::vector<Date> dates;
  dates.reserve(days.size());
  for (const std::int64_t day : days) {
    dates.push_back(make(ChronoOf(day)));
  }
  return dates;
}

DateType DateTypeOf(chrono::year_month_day ymd) {
  return *DateType::FromYearMonthDay(ymd);
}
absl::CivilDay CivilDayOf(chrono::year_month_day ymd) {
  return absl::CivilDay(static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                        static_cast<unsigned>(ymd.day()));
}
Plain PlainOf(chrono::year_month_day ymd) {
  return {static_cast<int>(ymd.year()),
          static_cast<std::int32_t>(static_cast<unsigned>(ymd.month())),
          static_cast<std::int32_t>(static_cast<unsigned>(ymd.day()))};
}

template <typename Date>
struct Arrays {
  std::vector<Date> dates;
  std::vector<Date> others;
};

template <typename Date, typename Make>
Arrays<Date> MakeArrays(Make make) {
  return {Convert<Date>(kDayNumbers, make), Convert<Date>(kOtherDayNumbers, make)};
}

const Arrays<DateType> kDateTypes = MakeArrays<DateType>(DateTypeOf);
const Arrays<chrono::year_month_day> kChrono =
    MakeArrays<chrono::year_month_day>([](chrono::year_month_day ymd) { return ymd; });
const Arrays<absl::CivilDay> kAbsl = MakeArrays<absl::CivilDay>(CivilDayOf);
const Arrays<Plain> kPlain = MakeArrays<Plain>(PlainOf);

// Throughput: `op(i)` for every index, stored.
template <typename Op>
void Throughput(benchmark::State& state, Op op) {
  using Result = decltype(op(std::size_t{0}));
  std::vector<Result> out(kDates);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kDates; ++i) {
      out[i] = op(i);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kDates));
}

// Latency of a date-to-date step: chains of kChainSteps, `step(date, k)`
// making the k-th date of a chain from the one before.
template <typename Date, typename Step>
void Chain(benchmark::State& state, const std::vector<Date>& dates, Step step) {
  std::size_t next = 0;
  for (auto _ : state) {
    Date date = dates[next++ & kMask];
    for (int k = 0; k < kChainSteps; ++k) {
      date = step(date, k);
    }
    benchmark::DoNotOptimize(date);
  }
  state.SetItemsProcessed(state.iterations() * kChainSteps);
}

// Latency of any other operation: the next index depends on `link` of the
// last result.
template <typename Op, typename Link>
void Linked(benchmark::State& state, Op op, Link link) {
  std::size_t i = 0;
  for (auto _ : state) {
    for (std::size_t k = 0; k < kDates; ++k) {
      const auto result = op(i);
      i = (i + 1 + static_cast<std::size_t>(link(result))) & kMask;
    }
  }
  benchmark::DoNotOptimize(i);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kDates));
}

// The chain's counts: forward by the count (a walk through the calendar),
// but for the largest count, forward and back by turns, so that the chain
// stays near its start.
BENCH_INLINED inline std::int64_t ChainCount(std::int64_t count, int k) {
  return count < 1000000 || k % 2 == 0 ? count : -count;
}

// ---- The plain versions written by hand.

BENCH_INLINED inline bool PlainLeap(std::int32_t y) {
  return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}
BENCH_INLINED inline std::int32_t PlainMonthLength(std::int32_t y, std::int32_t m) {
  constexpr std::array<std::int32_t, 13> kLengths = {0,  31, 28, 31, 30, 31, 30,
                                                     31, 31, 30, 31, 30, 31};
  return m == 2 && PlainLeap(y) ? 29 : kLengths[static_cast<std::size_t>(m)];
}
BENCH_INLINED inline Plain PlainNextDay(Plain d) {
  if (d.day < PlainMonthLength(d.year, d.month)) {
    return {d.year, d.month, d.day + 1};
  }
  if (d.month < 12) {
    return {d.year, d.month + 1, 1};
  }
  return {d.year + 1, 1, 1};
}
BENCH_INLINED inline Plain PlainPreviousDay(Plain d) {
  if (d.day > 1) {
    return {d.year, d.month, d.day - 1};
  }
  if (d.month > 1) {
    return {d.year, d.month - 1, PlainMonthLength(d.year, d.month - 1)};
  }
  return {d.year - 1, 12, 31};
}
BENCH_INLINED inline Plain PlainAddMonths(Plain d, std::int32_t n) {
  const std::int32_t index = d.year * 12 + (d.month - 1) + n;  // years 1600 to 2599
  const std::int32_t year = index / 12;
  const std::int32_t month = index % 12 + 1;
  return {year, month, std::min(d.day, PlainMonthLength(year, month))};
}
BENCH_INLINED inline bool PlainValid(std::int32_t m, std::int32_t d, std::int32_t y) {
  return m >= 1 && m <= 12 && d >= 1 && d <= PlainMonthLength(y, m);
}

// ---- What Abseil's and chrono's users write.

// The same day in the new month, which CivilDay carries into the month after
// when the new month is shorter; then the new month's last day instead.
BENCH_INLINED inline absl::CivilDay AbslAddMonths(absl::CivilDay d, std::int64_t n) {
  const absl::CivilMonth month = absl::CivilMonth(d) + n;
  const absl::CivilDay moved(month.year(), month.month(), d.day());
  return absl::CivilMonth(moved) == month ? moved : absl::CivilDay(month + 1) - 1;
}
// A month or a year move, d + months{n} or d + years{n}, then the new
// month's last day where the day does not exist in it.
template <typename Span>
BENCH_INLINED inline chrono::year_month_day ChronoAddSpan(chrono::year_month_day d, Span span) {
  chrono::year_month_day moved = d + span;
  if (!moved.ok()) {
    moved = moved.year() / moved.month() / chrono::last;
  }
  return moved;
}
BENCH_INLINED inline chrono::year_month_day ChronoAddDays(chrono::year_month_day d,
                                                          std::int64_t n) {
  return chrono::year_month_day{chrono::sys_days{d} + chrono::days{n}};
}

// ---- Registration.

// Registers `name`/`peer`/thr and /lat.
template <typename Thr, typename Lat>
void Register(const std::string& name, const std::string& peer, Thr thr, Lat lat) {
  benchmark::RegisterBenchmark((name + "/" + peer + "/thr").c_str(), thr);
  benchmark::RegisterBenchmark((name + "/" + peer + "/lat").c_str(), lat);
}

// DateType's three ways to move by days.
enum class Move { kAdvanceDays, kBackDays, kOperator };

template <Move kMove>
BENCH_INLINED inline DateType DateTypeMove(DateType d, std::int64_t n) {
  if constexpr (kMove == Move::kOperator) {
    return d + datedriver::Days{n};
  } else if constexpr (kMove == Move::kBackDays) {
    d.BackDays(static_cast<std::int32_t>(n));
  } else {
    d.AdvanceDays(static_cast<std::int32_t>(n));
  }
  return d;
}

// A date-to-date move of one peer by `count`: throughput of `move(date,
// count)` on every date of `kPeer` (the dates in the peer's type), and
// latency of chains of `move(date, ChainCount(count, k))`. `move` is the
// peer's own code for the move.
template <const auto& kPeer, typename PeerMove>
void RegisterPeerMove(const std::string& name, const std::string& peer, std::int64_t count,
                      PeerMove move) {
  using Date = typename decltype(kPeer.dates)::value_type;
  Register(
      name, peer,
      [=](benchmark::State& s) {
        Throughput(s, [&](std::size_t i) BENCH_INLINED { return move(kPeer.dates[i], count); });
      },
      [=](benchmark::State& s) {
        Chain(s, kPeer.dates,
              [&](Date d, int k) BENCH_INLINED { return move(d, ChainCount(count, k)); });
      });
}

// A move by `count` days with each peer.
template <Move kMove>
void RegisterMove(const std::string& name, std::int64_t count) {
  constexpr bool kBack = kMove == Move::kBackDays;
  constexpr std::int64_t kSign = kBack ? -1 : 1;
  RegisterPeerMove<kDateTypes>(name, "DateType", count,
                               [](DateType d, std::int64_t n)
                                   BENCH_INLINED { return DateTypeMove<kMove>(d, n); });
  RegisterPeerMove<kChrono>(name, "chrono", count,
                            [](chrono::year_month_day d, std::int64_t n)
                                BENCH_INLINED { return ChronoAddDays(d, kSign * n); });
  RegisterPeerMove<kAbsl>(name, "Abseil", count,
                          [](absl::CivilDay d, std::int64_t n)
                              BENCH_INLINED { return d + kSign * n; });
  if (count == 1) {
    RegisterPeerMove<kPlain>(name, "hand", count, [](Plain d, std::int64_t) BENCH_INLINED {
      return kBack ? PlainPreviousDay(d) : PlainNextDay(d);
    });
  }
}

// A month (or year) move by `count` with each peer; Abseil and the hand-written
// version move by the months of the years.
template <bool kYears>
void RegisterMonths(const std::string& name, std::int64_t count) {
  const std::int64_t months = kYears ? 12 * count : count;
  RegisterPeerMove<kDateTypes>(name, "DateType", count,
                               [](DateType d, std::int64_t n) BENCH_INLINED {
                                 return kYears ? d.AddYears(n) : d.AddMonths(n);
                               });
  RegisterPeerMove<kChrono>(
      name, "chrono", count, [](chrono::year_month_day d, std::int64_t n) BENCH_INLINED {
        return kYears ? ChronoAddSpan(d, chrono::years{n}) : ChronoAddSpan(d, chrono::months{n});
      });
  RegisterPeerMove<kAbsl>(name, "Abseil", months,
                          [](absl::CivilDay d, std::int64_t n)
                              BENCH_INLINED { return AbslAddMonths(d, n); });
  RegisterPeerMove<kPlain>(name, "hand", months, [](Plain d, std::int64_t n) BENCH_INLINED {
    return PlainAddMonths(d, static_cast<std::int32_t>(n));
  });
}

// An operation that gives no date: `op` of each peer, its latency linked by
// the low bits of `link` of the result.
template <typename Op, typename Link>
void RegisterOther(const std::string& name, const std::string& peer, Op op, Link link) {
  Register(
      name, peer, [=](benchmark::State& s) { Throughput(s, op); },
      [=](benchmark::State& s) { Linked(s, op, link); });
}

void RegisterAll() {
  RegisterMove<Move::kAdvanceDays>("AdvanceDays(1)", 1);
  RegisterMove<Move::kAdvanceDays>("AdvanceDays(1000)", 1000);
  RegisterMove<Move::kAdvanceDays>("AdvanceDays(2147483647)", 2147483647);
  RegisterMove<Move::kBackDays>("BackDays(1)", 1);
  RegisterMove<Move::kBackDays>("BackDays(1000)", 1000);
  RegisterMove<Move::kOperator>("d + Days{1}", 1);
  RegisterMove<Move::kOperator>("d + Days{1000}", 1000);
  RegisterMonths<false>("AddMonths(1)", 1);
  RegisterMonths<false>("AddMonths(-13)", -13);
  RegisterMonths<true>("AddYears(1)", 1);

  // a - b: the days between two dates.
  const auto low = [](std::int64_t days) BENCH_INLINED { return days & 7; };
  RegisterOther(
      "a - b", "DateType",
      [](std::size_t i)
          BENCH_INLINED { return (kDateTypes.dates[i] - kDateTypes.others[i]).count(); },
      low);
  RegisterOther(
      "a - b", "chrono",
      [](std::size_t i) BENCH_INLINED {
        return (chrono::sys_days{kChrono.dates[i]} - chrono::sys_days{kChrono.others[i]}).count();
      },
      low);
  RegisterOther(
      "a - b", "Abseil",
      [](std::size_t i) BENCH_INLINED { return kAbsl.dates[i] - kAbsl.others[i]; }, low);

  // The weekday.
  const auto weekdayLow = [](chrono::weekday w) BENCH_INLINED { return w.c_encoding() & 7; };
  RegisterOther(
      "Weekday", "DateType",
      [](std::size_t i) BENCH_INLINED { return kDateTypes.dates[i].Weekday(); }, weekdayLow);
  RegisterOther(
      "Weekday", "chrono",
      [](std::size_t i)
          BENCH_INLINED { return chrono::weekday{chrono::sys_days{kChrono.dates[i]}}; },
      weekdayLow);
  RegisterOther(
      "Weekday", "Abseil",
      [](std::size_t i) BENCH_INLINED { return absl::GetWeekday(kAbsl.dates[i]); },
      [](absl::Weekday w) BENCH_INLINED { return static_cast<int>(w) & 7; });

  // The next Monday after the date.
  RegisterOther(
      "NextWeekday", "DateType",
      [](std::size_t i) BENCH_INLINED { return kDateTypes.dates[i].NextWeekday(chrono::Monday); },
      [](DateType d) BENCH_INLINED { return d.DayIs() & 7; });
  RegisterOther(
      "NextWeekday", "chrono",
      [](std::size_t i) BENCH_INLINED {
        const chrono::sys_days day{kChrono.dates[i]};
        const chrono::days ahead = chrono::Monday - chrono::weekday{day};
        return chrono::year_month_day{day + (ahead == chrono::days{0} ? chrono::days{7} : ahead)};
      },
      [](chrono::year_month_day d) BENCH_INLINED { return static_cast<unsigned>(d.day()) & 7; });
  RegisterOther(
      "NextWeekday", "Abseil",
      [](std::size_t i)
          BENCH_INLINED { return absl::NextWeekday(kAbsl.dates[i], absl::Weekday::monday); },
      [](absl::CivilDay d) BENCH_INLINED { return d.day() & 7; });

  // The day of the year.
  const auto dayLow = [](int day) BENCH_INLINED { return day & 7; };
  RegisterOther(
      "DayOfYear", "DateType",
      [](std::size_t i) BENCH_INLINED { return kDateTypes.dates[i].DayOfYear(); }, dayLow);
  RegisterOther(
      "DayOfYear", "chrono",
      [](std::size_t i) BENCH_INLINED {
        const chrono::year_month_day d = kChrono.dates[i];
        return static_cast<int>((chrono::sys_days{d} - chrono::sys_days{d.year() / 1 / 1}).count() +
                                1);
      },
      dayLow);
  RegisterOther(
      "DayOfYear", "Abseil",
      [](std::size_t i) BENCH_INLINED { return absl::GetYearDay(kAbsl.dates[i]); }, dayLow);

  // The ISO 8601 week date. Users of the peers find the Thursday of the
  // date's week, whose year is the week-year, and count the weeks from that
  // year's first day.
  const auto weekLow = [](datedriver::IsoWeekDate w) BENCH_INLINED { return w.week & 7; };
  RegisterOther(
      "ToIsoWeekDate", "DateType",
      [](std::size_t i) BENCH_INLINED { return kDateTypes.dates[i].ToIsoWeekDate(); }, weekLow);
  RegisterOther(
      "ToIsoWeekDate", "chrono",
      [](std::size_t i) BENCH_INLINED {
        const chrono::sys_days day{kChrono.dates[i]};
        const unsigned weekday = chrono::weekday{day}.iso_encoding();  // [1, 7], Monday first
        const chrono::sys_days thursday = day + chrono::days{4 - static_cast<int>(weekday)};
        const chrono::year year = chrono::year_month_day{thursday}.year();
        const auto week = (thursday - chrono::sys_days{year / 1 / 1}).count() / 7 + 1;
        return datedriver::IsoWeekDate{static_cast<int>(year), static_cast<std::int32_t>(week),
                                       static_cast<std::int32_t>(weekday)};
      },
      weekLow);
  RegisterOther(
      "ToIsoWeekDate", "Abseil",
      [](std::size_t i) BENCH_INLINED {
        const absl::CivilDay day = kAbsl.dates[i];
        const int weekday = static_cast<int>(absl::GetWeekday(day)) + 1;  // Monday is 0
        const absl::CivilDay thursday = day + (4 - weekday);
        const auto week = (thursday - absl::CivilDay(thursday.year(), 1, 1)) / 7 + 1;
        return datedriver::IsoWeekDate{thursday.year(), static_cast<std::int32_t>(week), weekday};
      },
      weekLow);

  // The date of three numbers, checked.
  RegisterOther(
      "FromMonthDayYear", "DateType",
      [](std::size_t i) BENCH_INLINED {
        const Plain& p = kPlain.dates[i];
        return DateType::FromMonthDayYear(p.month, p.day, p.year).value_or(DateType());
      },
      [](DateType d) BENCH_INLINED { return d.DayIs() & 7; });
  RegisterOther(
      "FromMonthDayYear", "chrono",
      [](std::size_t i) BENCH_INLINED {
        const Plain& p = kPlain.dates[i];
        const chrono::year_month_day d{chrono::year{p.year},
                                       chrono::month{static_cast<unsigned>(p.month)},
                                       chrono::day{static_cast<unsigned>(p.day)}};
        return d.ok() ? d : chrono::year_month_day{};
      },
      [](chrono::year_month_day d) BENCH_INLINED { return static_cast<unsigned>(d.day()) & 7; });
  RegisterOther(
      "FromMonthDayYear", "Abseil",
      [](std::size_t i) BENCH_INLINED {
        const Plain& p = kPlain.dates[i];
        const absl::CivilDay d(p.year, p.month, p.day);
        return d.year() == p.year && d.month() == p.month && d.day() == p.day ? d
                                                                              : absl::CivilDay();
      },
      [](absl::CivilDay d) BENCH_INLINED { return d.day() & 7; });
  RegisterOther(
      "FromMonthDayYear", "hand",
      [](std::size_t i) BENCH_INLINED {
        const Plain& p = kPlain.dates[i];
        return PlainValid(p.month, p.day, p.year) ? p : Plain{1970, 1, 1};
      },
      [](Plain d) BENCH_INLINED { return d.day & 7; });

  // The ISO 8601 text. The link hands the text's address to the optimiser's
  // barrier first, so that the whole text is written: otherwise a compiler
  // that sees how its tenth character is made (clang with the digits by
  // hand) computes that character alone and writes no text at all.
  const auto textLow = [](const std::string& text) BENCH_INLINED {
    benchmark::DoNotOptimize(text.data());
    return text[9] & 7;
  };
  RegisterOther(
      "ToIsoString", "DateType",
      [](std::size_t i) BENCH_INLINED { return kDateTypes.dates[i].ToIsoString(); }, textLow);
  RegisterOther(
      "ToIsoString", "hand",
      [](std::size_t i) BENCH_INLINED { return PlainIsoText(kPlain.dates[i]); }, textLow);
}

// Every benchmark registered as the program starts, so that the benchmark
// library's own main (benchmark::benchmark_main) runs them, and further files
// of benchmarks can join this program.
const bool kRegistered = (RegisterAll(), true);

}  // namespace
