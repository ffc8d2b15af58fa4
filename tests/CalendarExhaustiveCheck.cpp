// Checks the calendar conversions and DateType's moves over every one of the
// 2^32 years: for the first and the last day of every month, DayNumber against
// a plain running count of days, CivilFromDayNumber back again, DateType's
// FromSysDays, ToSysDays and DaysSince (from the calendar's first day) against
// the same count, and a one-day move across the month's end both ways; the
// weekday, the day of the year and the ISO 8601 week date (both ways) against
// the count, a month and a year on against the month lengths, both texts
// read back, and Parse of Format by every pattern of a table (in a slice, on
// one day in 128, by one pattern); the month's bounds and length, and the
// start of its first day's week. Then the stops at both ends of the calendar.
//
//   calendar_exhaustive                all years, on every core
//   calendar_exhaustive --slice N      N years (N >= 1) at each end and N around year 0
//   calendar_exhaustive --threads T    at most T threads (T >= 1)
//
// Any other argument is refused with a usage line and status 2.
//
// The years to check are cut into one share per thread, as equal as whole
// years allow, so that every thread works at any slice. A share may start at
// any year: its first day number is its era's first day, kDaysPerEra per era
// after the first day, plus a plain count of the years before it in that era.
// Each share counts its days one month at a time and checks that its count
// ends where the next year starts by that same rule: together the shares are
// one running count from 1/1/-2147483648 to 12/31/2147483647.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "CivilSteps.h"
#include "datedriver/Calendar.h"
#include "datedriver/DateType.h"
#include "datedriver/detail/CalendarArithmetic.h"
#include "datedriver/detail/DateText.h"

using datedriver::DateType;

namespace {

constexpr std::int64_t kMinYear = civil::kMinYear;
constexpr std::int64_t kMaxYear = civil::kMaxYear;
using civil::kDaysPerEra;
using civil::kFirstDay;
using civil::kLastDay;
std::mutex reportMutex;
std::atomic<bool> failed{false};
std::atomic<std::uint64_t> checks{0};
std::atomic<std::int64_t> yearsChecked{0};

void Fail(const char* what, std::int64_t year, std::int32_t month, std::int32_t day,
          std::int64_t expected, std::int64_t got) {
  const std::lock_guard<std::mutex> lock(reportMutex);
  if (!failed.exchange(true)) {
    std::fprintf(stderr, "FAILED: %s at %d/%d/%" PRId64 ": expected %" PRId64 ", got %" PRId64 "\n",
                 what, month, day, year, expected, got);
  }
}

// The day number of 1/1 of `year` (up to one past the last year): its era's
// first day, then the years before it in that era one at a time.
std::int64_t YearStart(std::int64_t year) {
  const std::int64_t era = (year - kMinYear) / 400;  // [0, 10737418]
  std::int64_t start = kFirstDay + era * kDaysPerEra;
  for (std::int64_t before = kMinYear + era * 400; before < year; ++before) {
    start += civil::Leap(before) ? 366 : 365;
  }
  return start;
}

void ExpectDate(const char* what, const datedriver::detail::CivilDate& got, std::int64_t year,
                std::int32_t month, std::int32_t day, std::int64_t number) {
  if (got.year != year || got.month != month || got.day != day) {
    Fail(what, year, month, day, number,
         std::int64_t{got.year} * 10000 + std::int64_t{got.month} * 100 + got.day);
  }
}

// The public conversions of the day `number`, which is month/day/year.
void ExpectPublic(std::int64_t year, std::int32_t month, std::int32_t day, std::int64_t number) {
  static constexpr DateType kFirstDate = *DateType::FromSysDays(
      datedriver::SysDays{datedriver::Days{datedriver::detail::kFirstDayNumber}});
  const std::optional<DateType> date =
      DateType::FromSysDays(datedriver::SysDays{datedriver::Days{number}});
  if (!date || date->YearIs() != year || date->MonthIs() != month || date->DayIs() != day) {
    Fail("FromSysDays", year, month, day, number,
         date ? std::int64_t{date->YearIs()} * 10000 + std::int64_t{date->MonthIs()} * 100 +
                    date->DayIs()
              : 0);
    return;
  }
  const std::int64_t back = date->ToSysDays().time_since_epoch().count();
  if (back != number) {
    Fail("ToSysDays", year, month, day, number, back);
  }
  const std::int64_t since = date->DaysSince(kFirstDate);
  if (since != number - kFirstDay) {
    Fail("DaysSince the first day", year, month, day, number - kFirstDay, since);
  }
}

void ExpectMoved(const char* what, const DateType& got, std::int64_t year, std::int32_t month,
                 std::int32_t day) {
  if (got.YearIs() != year || got.MonthIs() != month || got.DayIs() != day) {
    Fail(what, year, month, day, 0,
         std::int64_t{got.YearIs()} * 10000 + std::int64_t{got.MonthIs()} * 100 + got.DayIs());
  }
}

// Every how many visited days the patterns are read back: every day in the
// full run; one in 128 in a slice, which the tests run under the sanitizers,
// where a round trip costs more than all the other checks of a day together.
// Set before the threads start.
std::int64_t roundTripStride = 1;

// Parse of Format is the date again (no date in year 0, which is no valid
// date): on every `roundTripStride`th visited day, by every pattern of the
// table when that is every day, else by one that turns with the day number.
void ExpectPatternRoundTrip(const DateType& date, std::int64_t number) {
  static constexpr const char* kPatterns[] = {
      "%F",    "%-m/%-d/%-Y", "%A, %B %e, %Y",    "%G-W%V-%u",
      "%Y-%j", "%C|%y|%m|%d", "%a %d %b %Y %U %W"};
  constexpr std::int64_t kCount = sizeof kPatterns / sizeof kPatterns[0];
  if (number % roundTripStride != 0) {
    return;
  }
  const auto readsBack = [&date](const char* pattern) {
    const std::optional<DateType> parsed = DateType::Parse(pattern, date.Format(pattern));
    return date.YearIs() == 0 ? !parsed.has_value() : parsed == date;
  };
  if (roundTripStride == 1) {
    for (const char* const pattern : kPatterns) {
      if (!readsBack(pattern)) {
        Fail(pattern, date.YearIs(), date.MonthIs(), date.DayIs(), number, 0);
      }
    }
    return;
  }
  const char* const pattern = kPatterns[(number / roundTripStride % kCount + kCount) % kCount];
  if (!readsBack(pattern)) {
    Fail(pattern, date.YearIs(), date.MonthIs(), date.DayIs(), number, 0);
  }
}

// The weekday, day of the year, week date and texts of the day `number`,
// which is month/day/year, the `ordinal`th day of a year that starts on day
// `yearStart` and is followed by one starting on `nextYearStart`; the year
// before starts on `previousYearStart`.
void ExpectCalendarTools(std::int64_t year, std::int32_t month, std::int32_t day,
                         std::int64_t number, std::int32_t ordinal, std::int64_t previousYearStart,
                         std::int64_t yearStart, std::int64_t nextYearStart) {
  const DateType date = *DateType::FromSysDays(datedriver::SysDays{datedriver::Days{number}});
  const unsigned weekday = civil::WeekdayOfDay(number);
  if (date.Weekday().c_encoding() != weekday) {
    Fail("Weekday", year, month, day, weekday, date.Weekday().c_encoding());
  }
  if (date.DayOfYear() != ordinal) {
    Fail("DayOfYear", year, month, day, ordinal, date.DayOfYear());
  }
  // The week belongs to the year of its Thursday, and counts from the week
  // that holds that year's first Thursday.
  const std::int64_t isoWeekday = weekday == 0 ? 7 : weekday;
  const std::int64_t thursday = number + 4 - isoWeekday;
  std::int64_t weekYear = year;
  std::int64_t weekYearStart = yearStart;
  if (thursday < yearStart) {
    weekYear = year - 1;
    weekYearStart = previousYearStart;
  } else if (thursday >= nextYearStart) {
    weekYear = year + 1;
    weekYearStart = nextYearStart;
  }
  const std::int64_t week = (thursday - weekYearStart) / 7 + 1;
  const datedriver::IsoWeekDate got = date.ToIsoWeekDate();
  if (got.year != weekYear || got.week != week || got.weekday != isoWeekday) {
    Fail("ToIsoWeekDate", year, month, day, weekYear * 1000 + week * 10 + isoWeekday,
         got.year * 1000 + std::int64_t{got.week} * 10 + got.weekday);
  }
  // The factories that check their input give no day of year 0.
  const std::optional<DateType> fromWeek = DateType::FromIsoWeekDate(got);
  if (year != 0 ? fromWeek != date : fromWeek.has_value()) {
    Fail("FromIsoWeekDate of ToIsoWeekDate", year, month, day, number, 0);
  }
  const std::optional<DateType> fromIso = DateType::FromIsoString(date.ToIsoString());
  if (year != 0 ? fromIso != date : fromIso.has_value()) {
    Fail("FromIsoString of ToIsoString", year, month, day, number, 0);
  }
  ExpectPatternRoundTrip(date, number);
  datedriver::detail::DateTextBuffer buffer{};
  const std::string_view shown = datedriver::detail::FormatMonthDayYear(
      date.IsValid(), date.MonthIs(), date.DayIs(), date.YearIs(), buffer);
  if (year != 0 && DateType::FromString(shown) != date) {
    Fail("FromString of the month/day/year text", year, month, day, number, 0);
  }
}

// The bounds and a week start of the month of `length` days that begins on
// day `first`, which is month/1/year: EndOfMonth of its first day,
// StartOfMonth and DaysInMonth of its last, and the start of the first day's
// week, weeks beginning on a weekday that turns with the month, against the
// count (stopped at the calendar's first day). Returns the checks made.
std::uint64_t ExpectMonthBounds(std::int64_t year, std::int32_t month, std::int32_t length,
                                std::int64_t first) {
  const DateType start = *DateType::FromSysDays(datedriver::SysDays{datedriver::Days{first}});
  const DateType end = start.EndOfMonth();
  ExpectMoved("EndOfMonth of a month's first day", end, year, month, length);
  ExpectMoved("StartOfMonth of a month's last day", end.StartOfMonth(), year, month, 1);
  if (end.DaysInMonth() != length) {
    Fail("DaysInMonth of a month's last day", year, month, length, length, end.DaysInMonth());
  }
  const unsigned weekday = civil::WeekdayOfDay(first);
  const auto weekStart = static_cast<unsigned>(month % 7);
  const std::int64_t expected = std::max(kFirstDay, first - (weekday + 7 - weekStart) % 7);
  const std::int64_t got =
      start.StartOfWeek(std::chrono::weekday{weekStart}).ToSysDays().time_since_epoch().count();
  if (got != expected) {
    Fail("StartOfWeek of a month's first day", year, month, 1, expected, got);
  }
  return 4;
}

// Counts years `first` to `last` one month at a time from `count`, the day
// number of 1/1/first, and returns the day number after 12/31/last.
std::int64_t CheckYears(std::int64_t first, std::int64_t last, std::int64_t count) {
  std::uint64_t done = 0;
  for (std::int64_t year = first; year <= last && !failed.load(std::memory_order_relaxed); ++year) {
    const auto y = static_cast<std::int32_t>(year);
    const std::int64_t yearStart = count;
    const std::int64_t previousYearStart = yearStart - (civil::Leap(year - 1) ? 366 : 365);
    const std::int64_t nextYearStart = yearStart + (civil::Leap(year) ? 366 : 365);
    for (std::int32_t month = 1; month <= 12; ++month) {
      const std::int32_t length = civil::MonthLength(year, month);
      const auto ordinal = static_cast<std::int32_t>(count - yearStart + 1);
      ExpectCalendarTools(year, month, 1, count, ordinal, previousYearStart, yearStart,
                          nextYearStart);
      ExpectCalendarTools(year, month, length, count + length - 1, ordinal + length - 1,
                          previousYearStart, yearStart, nextYearStart);
      done += ExpectMonthBounds(year, month, length, count);
      done += 14;
      // A month and a year on from the month's last day: the last day of the
      // next month, or as far as that month reaches; the same day a year on,
      // or 2/28 for a leap day. Past the last year, the calendar's last day.
      {
        const DateType last =
            *DateType::FromSysDays(datedriver::SysDays{datedriver::Days{count + length - 1}});
        const std::int32_t nextMonth = month == 12 ? 1 : month + 1;
        const std::int64_t nextMonthYear = month == 12 ? year + 1 : year;
        const std::int32_t nextLength = civil::MonthLength(nextMonthYear, nextMonth);
        if (nextMonthYear > kMaxYear) {
          ExpectMoved("AddMonths(1) from the last month", last.AddMonths(1), kMaxYear, 12, 31);
        } else {
          ExpectMoved("AddMonths(1) from a month's last day", last.AddMonths(1), nextMonthYear,
                      nextMonth, std::min(length, nextLength));
        }
        if (year == kMaxYear) {
          ExpectMoved("AddYears(1) from the last year", last.AddYears(1), kMaxYear, 12, 31);
        } else {
          ExpectMoved("AddYears(1) from a month's last day", last.AddYears(1), year + 1, month,
                      std::min(length, civil::MonthLength(year + 1, month)));
        }
        done += 2;
      }
      const std::int64_t end = count + length - 1;
      const std::int64_t gotFirst = datedriver::detail::DayNumber(y, month, 1);
      const std::int64_t gotLast = datedriver::detail::DayNumber(y, month, length);
      if (gotFirst != count) {
        Fail("DayNumber of a month's first day", year, month, 1, count, gotFirst);
      }
      if (gotLast != end) {
        Fail("DayNumber of a month's last day", year, month, length, end, gotLast);
      }
      ExpectDate("CivilFromDayNumber of a month's first day",
                 datedriver::detail::CivilFromDayNumber(count), year, month, 1, count);
      ExpectDate("CivilFromDayNumber of a month's last day",
                 datedriver::detail::CivilFromDayNumber(end), year, month, length, end);
      ExpectPublic(year, month, 1, count);
      ExpectPublic(year, month, length, end);
      done += 10;
      // A move of one day across the month's end, both ways (year 0 cannot
      // be set, so its months are reached by the conversions alone).
      if (year != 0 && !(year == kMaxYear && month == 12)) {
        done += 2;
        DateType date(month, length, y);
        date.AdvanceDays(1);
        const std::int32_t nextMonth = month == 12 ? 1 : month + 1;
        const std::int64_t nextYear = month == 12 ? year + 1 : year;
        ExpectMoved("AdvanceDays(1) from a month's last day", date, nextYear, nextMonth, 1);
        date.BackDays(1);
        ExpectMoved("BackDays(1) back to a month's last day", date, year, month, length);
      }
      count = end + 1;
    }
  }
  checks.fetch_add(done, std::memory_order_relaxed);
  return count;
}

// Years `first` to `last`, both included.
struct Span {
  std::int64_t first;
  std::int64_t last;
};

// Checks the years of one share, `skip` years into the spans and `count`
// years long, and whether its running count ends where the next year starts;
// returns the number of years checked.
std::int64_t CheckShare(const std::vector<Span>& spans, std::int64_t skip, std::int64_t count) {
  std::int64_t checked = 0;
  for (const Span& span : spans) {
    const std::int64_t length = span.last - span.first + 1;
    if (skip >= length) {
      skip -= length;
      continue;
    }
    const std::int64_t from = span.first + skip;
    const std::int64_t to = std::min(span.last, from + count - 1);
    const std::int64_t end = CheckYears(from, to, YearStart(from));
    checked += to - from + 1;
    if (to == kMaxYear && end != kLastDay + 1) {
      Fail("running count after the last day", to, 12, 31, kLastDay + 1, end);
    } else if (to < kMaxYear && end != YearStart(to + 1)) {
      Fail("running count at the end of a share", to, 12, 31, YearStart(to + 1), end);
    }
    count -= to - from + 1;
    skip = 0;
    if (count == 0) {
      break;
    }
  }
  return checked;
}

// Checks the years of `spans` on at most `threads` threads, each with an
// equal share (to a year), and returns the number of threads that checked.
unsigned CheckSpans(const std::vector<Span>& spans, unsigned threads) {
  std::int64_t years = 0;
  for (const Span& span : spans) {
    years += span.last - span.first + 1;
  }
  const std::int64_t shares = std::min<std::int64_t>(threads, years);
  std::atomic<unsigned> worked{0};
  std::vector<std::thread> workers;
  for (std::int64_t share = 0; share < shares; ++share) {
    const std::int64_t skip = years * share / shares;
    const std::int64_t count = years * (share + 1) / shares - skip;
    workers.emplace_back([&spans, &worked, skip, count] {
      const std::int64_t checked = CheckShare(spans, skip, count);
      yearsChecked += checked;
      if (checked > 0) {
        ++worked;
      }
    });
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
  return worked;
}

// The stops at both ends: every count that reaches past an end stops there,
// and every count that reaches an end exactly lands on it.
void CheckEnds() {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  for (std::int32_t distance = 0; distance < 1000; ++distance) {
    const datedriver::detail::CivilDate nearLast =
        datedriver::detail::CivilFromDayNumber(kLastDay - distance);
    const datedriver::detail::CivilDate nearFirst =
        datedriver::detail::CivilFromDayNumber(kFirstDay + distance);
    for (const std::int32_t beyond : {0, 1, 2, 1000000, kMax - distance}) {
      DateType date(nearLast.month, nearLast.day, nearLast.year);
      date.AdvanceDays(distance + beyond);
      ExpectMoved("AdvanceDays to or past the last day", date, kMaxYear, 12, 31);
      date = DateType(nearLast.month, nearLast.day, nearLast.year);
      date.BackDays(-(distance + beyond));
      ExpectMoved("BackDays(negative) to or past the last day", date, kMaxYear, 12, 31);
      date = DateType(nearFirst.month, nearFirst.day, nearFirst.year);
      date.BackDays(distance + beyond);
      ExpectMoved("BackDays to or past the first day", date, kMinYear, 1, 1);
      date = DateType(nearFirst.month, nearFirst.day, nearFirst.year);
      date.AdvanceDays(-(distance + beyond));
      ExpectMoved("AdvanceDays(negative) to or past the first day", date, kMinYear, 1, 1);
    }
    DateType date(nearLast.month, nearLast.day, nearLast.year);
    date.BackDays(kMin);
    ExpectMoved("BackDays(-2147483648) past the last day", date, kMaxYear, 12, 31);
    date = DateType(nearFirst.month, nearFirst.day, nearFirst.year);
    date.AdvanceDays(kMin);
    ExpectMoved("AdvanceDays(-2147483648) past the first day", date, kMinYear, 1, 1);
  }
}

// Reads a whole decimal number from 1 to `max` into `value`; false for
// anything else.
bool ParseCount(const char* text, std::int64_t max, std::int64_t& value) {
  if (text == nullptr || *text < '0' || *text > '9') {
    return false;
  }
  char* end = nullptr;
  errno = 0;
  const long long parsed = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0' || parsed < 1 || parsed > max) {
    return false;
  }
  value = parsed;
  return true;
}

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s [--slice YEARS] [--threads COUNT]\n", program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::int64_t slice = 0;
  std::int64_t threadCount = std::max(1U, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; i += 2) {
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    bool ok = false;
    if (std::strcmp(argv[i], "--slice") == 0) {
      ok = ParseCount(value, std::int64_t{1} << 30, slice);
    } else if (std::strcmp(argv[i], "--threads") == 0) {
      ok = ParseCount(value, 4096, threadCount);
    }
    if (!ok) {
      return Usage(argv[0]);
    }
  }
  const auto threads = static_cast<unsigned>(threadCount);
  if (datedriver::detail::kFirstDayNumber != kFirstDay ||
      datedriver::detail::kLastDayNumber != kLastDay) {
    std::fprintf(stderr, "FAILED: the calendar's first or last day number\n");
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  // Slices of whole eras: the first, around year 0, and up to the last year.
  const auto aligned = [](std::int64_t year) { return kMinYear + (year - kMinYear) / 400 * 400; };
  std::vector<Span> spans{{kMinYear, kMaxYear}};
  if (slice > 0) {
    roundTripStride = 128;
    const std::int64_t n = std::max<std::int64_t>(400, slice / 400 * 400);
    spans = {{kMinYear, kMinYear + n - 1},
             {aligned(-n / 2), aligned(-n / 2) + n - 1},
             {aligned(kMaxYear - n), kMaxYear}};
  }
  const unsigned worked = CheckSpans(spans, threads);
  CheckEnds();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (failed) {
    return 1;
  }
  // A run that checked nothing proves nothing.
  if (checks.load() == 0) {
    std::fprintf(stderr, "FAILED: nothing was checked\n");
    return 1;
  }
  std::printf("OK: %" PRId64 " years, %" PRIu64
              " conversions and moves of month starts and ends, and the stops at both ends, "
              "in %.1f s on %u threads\n",
              yearsChecked.load(), checks.load(), took.count(), worked);
  return 0;
}
