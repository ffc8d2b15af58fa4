// The calendar questions of a scheduling tool: month and year lengths and
// bounds, week starts, quarters, field changes, nth weekdays, whole months and
// years between dates, today, the days of time points, the calendar's ends,
// and the console operations on streams the caller names. Checked against
// std::chrono (year_month_day_last, weekday_indexed, weekday_last, floor) over
// its years, and against plain month-by-month and day-by-day steps written
// here at the calendar's ends and around year 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <ratio>
#include <sstream>
#include <string>
#include <vector>

#include "CivilSteps.h"
#include "ConsoleCapture.h"
#include "TestDates.h"
#include "Transcript.h"
#include "datedriver/DateType.h"

using datedriver::DateType;
using datedriver::Days;
using datedriver::Period;

namespace {

namespace chr = std::chrono;
using civil::kFirstDay;
using civil::kLastDay;
using civil::kMaxYear;
using civil::kMinYear;
using civil::WeekdayOfDay;
using civil::Ymd;
using testdates::Fields;
using testdates::FromChrono;
using testdates::FromDay;

// Reduces a date to its count of days from 1/1/1970, so results can be compared with plain
// integers and with chrono's own counts. 1/2/1970 gives 1 and 12/31/1969 gives -1.
std::int64_t DayOf(const DateType& date) {
  return date.ToSysDays().time_since_epoch().count();
}

// A date that ReadDate left half-read: the three numbers typed, then the end
// of input.
DateType HalfRead(std::int32_t month, std::int32_t day, std::int32_t year) {
  // The numbers are typed in month, day, year order, while Ymd lists year, month, day; the check
  // below swaps them back.
  const DateType date = testdates::HalfRead(std::to_string(month) + " " + std::to_string(day) +
                                            " " + std::to_string(year));
  // EXPECT rather than ASSERT, because gtest's fatal assertions leave the function with a bare
  // return and so do not compile in one that returns a value.
  EXPECT_EQ(Fields(date), (Ymd{year, month, day}));
  return date;
}

// Chrono's years, densely at both of its ends, around year 0 and around
// 2000, and every 97th year between.
std::vector<int> ChronoYears() {
  std::vector<int> years;
  // The bounds are the smallest and largest values std::chrono::year can represent, so the
  // reference side stays valid for each year produced here.
  for (int y = -32767; y <= 32767; ++y) {
    const bool dense =
        y <= -32667 || (y >= -401 && y <= 401) || (y >= 1899 && y <= 2101) || y >= 32667;
    // C++ remainders are 0 for negative multiples too, so the sampling works on both sides of year
    // 0. The range holds 675 consecutive multiples of 97, and 97 shares no factor with 400, so the
    // samples alone reach each position in the 400-year leap cycle.
    if (dense || y % 97 == 0) {
      years.push_back(y);
    }
  }
  return years;
}

// ---- Month and year lengths and bounds

TEST(CalendarQueries, MonthAndYearBoundsMatchChronoOverItsYears) {
  // Each month is entered from both its first and its last day, so a bound that is right only from
  // one side is caught. Asking for the bound of a date already on it must return the same date.
  // The assertions are fatal so that one wrong rule stops the loop instead of failing thousands of
  // times.
  for (const int y : ChronoYears()) {
    const chr::year year{y};
    for (unsigned m = 1; m <= 12; ++m) {
      const chr::year_month_day_last last = year / chr::month{m} / chr::last;
      const DateType first = FromChrono(year / chr::month{m} / 1);
      const DateType lastDay = FromChrono(chr::year_month_day{last});
      // chrono::day converts explicitly, and only to unsigned, so the length is cast twice to
      // reach the signed type that DaysInMonth is compared with.
      const auto length = static_cast<std::int32_t>(static_cast<unsigned>(last.day()));
      ASSERT_EQ(first.DaysInMonth(), length) << first;
      ASSERT_EQ(lastDay.DaysInMonth(), length) << lastDay;
      ASSERT_EQ(first.EndOfMonth(), lastDay) << first;
      ASSERT_EQ(lastDay.EndOfMonth(), lastDay) << lastDay;
      ASSERT_EQ(lastDay.StartOfMonth(), first) << lastDay;
      ASSERT_EQ(first.StartOfMonth(), first) << first;
      ASSERT_EQ(lastDay.StartOfYear(), FromChrono(year / 1 / 1)) << lastDay;
      ASSERT_EQ(first.EndOfYear(), FromChrono(year / 12 / 31)) << first;
      ASSERT_EQ(first.IsInLeapYear(), year.is_leap()) << first;
      ASSERT_EQ(lastDay.DaysInYear(), year.is_leap() ? 366 : 365) << lastDay;
    }
  }
}

TEST(CalendarQueries, LengthsAndBoundsAtTheCalendarsEndsAndYearZero) {
  // The year's bounds at the ends must be found without stepping outside the range: the end of the
  // last month cannot be taken as the day before the first of the next one, because there is no
  // next month.
  EXPECT_EQ(DateType::Min().EndOfMonth(), DateType(1, 31, kMinYear));
  EXPECT_EQ(DateType::Min().EndOfYear(), DateType(12, 31, kMinYear));
  EXPECT_EQ(DateType::Max().StartOfMonth(), DateType(12, 1, kMaxYear));
  EXPECT_EQ(DateType::Max().StartOfYear(), DateType(1, 1, kMaxYear));
  // -2147483648 is divisible by 400; 2147483647 is odd.
  EXPECT_EQ(DateType(2, 1, kMinYear).DaysInMonth(), 29);
  EXPECT_EQ(DateType::Min().DaysInYear(), 366);
  EXPECT_EQ(DateType(2, 1, kMaxYear).DaysInMonth(), 28);
  EXPECT_FALSE(DateType::Max().IsInLeapYear());
  // Year 0 is a leap year, and its bounds are days of year 0.
  const DateType yearZero = FromChrono(chr::year{0} / 2 / 10);
  EXPECT_TRUE(yearZero.IsInLeapYear());
  EXPECT_EQ(yearZero.DaysInMonth(), 29);
  EXPECT_EQ(Fields(yearZero.EndOfMonth()), (Ymd{0, 2, 29}));
  EXPECT_EQ(Fields(yearZero.StartOfYear()), (Ymd{0, 1, 1}));
  EXPECT_EQ(Fields(yearZero.EndOfYear()), (Ymd{0, 12, 31}));
  // AddDays walks through year 0 instead of skipping it. The day after 12/31/-1 is 1/1/0, which is
  // already the start of its year, and 366 days back from 1/1/1 is the same day because year 0 is
  // a leap year.
  EXPECT_EQ(DateType(12, 31, -1).EndOfYear().AddDays(Days{1}).StartOfYear(),
            DateType(1, 1, 1).AddDays(Days{-366}));
}

TEST(CalendarQueries, QuarterOfEachMonth) {
  // Entry 0 only pads the table so that a month number can be used directly as the index.
  const std::int32_t quarters[13] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
  for (std::int32_t month = 1; month <= 12; ++month) {
    EXPECT_EQ(DateType(month, 1, 2001).Quarter(), quarters[month]) << "month " << month;
    EXPECT_EQ(DateType(month, 28, kMinYear).Quarter(), quarters[month]) << "month " << month;
  }
}

TEST(CalendarQueries, AreConstantExpressions) {
  // Declaring the results constexpr makes the compiler evaluate the calls, so an operation that
  // stops being usable in a constant expression breaks the build rather than a run. The checks
  // below then confirm the values.
  constexpr DateType kEnd = DateType(2, 12, 2000).EndOfMonth();
  constexpr std::optional<DateType> kThanksgiving =
      DateType::NthWeekday(2001, 11, chr::Thursday, 4);
  // One month from 1/31/2001 lands on 2/28 and two land on 3/31, which is past 3/30, so only one
  // whole month fits.
  constexpr std::int64_t kMonths = DateType(1, 31, 2001).MonthsUntil(DateType(3, 30, 2001));
  constexpr Period kSpan = DateType(2, 12, 2001).PeriodUntil(DateType(3, 15, 2002));
  constexpr std::optional<DateType> kDay =
      DateType::FromTimePoint(chr::sys_seconds{chr::seconds{-1}});
  constexpr DateType kMax = DateType::Max();
  EXPECT_EQ(kEnd, DateType(2, 29, 2000));
  EXPECT_EQ(kThanksgiving, DateType(11, 22, 2001));
  EXPECT_EQ(kMonths, 1);
  EXPECT_EQ(kSpan, (Period{1, 1, 3}));
  EXPECT_EQ(kDay, DateType(12, 31, 1969));
  EXPECT_EQ(kMax, DateType(12, 31, kMaxYear));
}

// ---- Week starts

TEST(CalendarQueries, StartOfWeekMatchesChronoForEveryFirstDay) {
  for (const int y : {-1, 0, 1, 1969, 2000}) {
    const chr::sys_days from{chr::year{y} / 1 / 1};
    // The offsets begin ten days before 1 January and run at least two weeks past 31 December, so
    // weeks that cross the year boundary are tested at both ends of the year.
    for (int offset = -10; offset < 380; ++offset) {
      const chr::sys_days day = from + chr::days{offset};
      const DateType date = FromDay(day.time_since_epoch().count());
      for (unsigned first = 0; first < 7; ++first) {
        // weekday - weekday is the days back to the earlier one, 0 to 6.
        const chr::sys_days expected = day - (chr::weekday{day} - chr::weekday{first});
        ASSERT_EQ(DayOf(date.StartOfWeek(chr::weekday{first})), expected.time_since_epoch().count())
            << date << " first " << first;
      }
      // Called without an argument, StartOfWeek takes Monday as the first day of the week.
      ASSERT_EQ(date.StartOfWeek(), date.StartOfWeek(chr::Monday)) << date;
    }
  }
}

TEST(CalendarQueries, StartOfWeekStopsAtTheCalendarsFirstDay) {
  // chrono's year type does not reach this far back, so the weekday comes from the plain helper
  // and is counted forward from the first day.
  const unsigned firstWeekday = WeekdayOfDay(kFirstDay);
  for (std::int64_t day = kFirstDay; day < kFirstDay + 14; ++day) {
    const unsigned weekday = (firstWeekday + static_cast<unsigned>(day - kFirstDay)) % 7;
    for (unsigned first = 0; first < 7; ++first) {
      // Adding 7 before subtracting keeps the unsigned value from wrapping. For weekday 0 and
      // first 6 it gives (0 + 7 - 6) % 7 = 1 day back, whereas 0 - 6 in 32-bit unsigned arithmetic
      // would leave 5. The max expresses the rule for a week that began before the calendar: its
      // start is the calendar's first day.
      const std::int64_t expected = std::max(kFirstDay, day - (weekday + 7 - first) % 7);
      ASSERT_EQ(DayOf(FromDay(day).StartOfWeek(chr::weekday{first})), expected)
          << FromDay(day) << " first " << first;
    }
  }
  // The last day's week starts inside the calendar.
  EXPECT_EQ(DayOf(DateType::Max().StartOfWeek(DateType::Max().Weekday())), kLastDay);
  EXPECT_EQ(DayOf(DateType::Max().StartOfWeek((DateType::Max().Weekday() + chr::days{1}))),
            kLastDay - 6);
}

TEST(CalendarQueries, StartOfWeekOfAWeekdayThatIsNotOkIsTheDateItself) {
  // chrono accepts 7 as another name for Sunday, so 9 is used to get a weekday whose ok() is
  // false. 2/15/2001 is a Thursday, so the default start is Monday 2/12 and the Sunday start is
  // 2/11.
  EXPECT_EQ(DateType(2, 15, 2001).StartOfWeek(chr::weekday{9}), DateType(2, 15, 2001));
  EXPECT_EQ(DateType(2, 15, 2001).StartOfWeek(), DateType(2, 12, 2001));
  EXPECT_EQ(DateType(2, 15, 2001).StartOfWeek(chr::Sunday), DateType(2, 11, 2001));
}

// ---- Field changes

TEST(CalendarQueries, WithMonthAndWithDayMatchChrono) {
  // The sixteen months take in the whole leap year 2000 and parts of the ordinary years on either
  // side, so February is met with both lengths.
  for (chr::sys_days day{chr::year{1999} / 12 / 1}; day <= chr::sys_days{chr::year{2001} / 3 / 31};
       day += chr::days{1}) {
    const chr::year_month_day ymd{day};
    const DateType date = FromChrono(ymd);
    for (unsigned m = 1; m <= 12; ++m) {
      chr::year_month_day moved = ymd.year() / chr::month{m} / ymd.day();
      // WithMonth lowers a day the new month lacks to that month's last day: 1/31/2001 moved to
      // April becomes 4/30/2001. The expectation follows the same rule through chrono's last.
      if (!moved.ok()) {
        moved = chr::year_month_day{ymd.year() / chr::month{m} / chr::last};
      }
      ASSERT_EQ(date.WithMonth(static_cast<std::int32_t>(m)), FromChrono(moved))
          << date << " month " << m;
    }
    // 0 and 32 are included because they are never days of a month. WithDay differs from WithMonth
    // here: a day the month lacks gives no date at all instead of the nearest one.
    for (unsigned d = 0; d <= 32; ++d) {
      const chr::year_month_day onDay = ymd.year() / ymd.month() / chr::day{d};
      const std::optional<DateType> expected =
          onDay.ok() ? std::optional<DateType>(FromChrono(onDay)) : std::nullopt;
      ASSERT_EQ(date.WithDay(static_cast<std::int32_t>(d)), expected) << date << " day " << d;
    }
  }
}

TEST(CalendarQueries, WithYearKeepsTheDayOrTakesTheMonthsLastDay) {
  for (chr::sys_days day{chr::year{2000} / 1 / 1}; day <= chr::sys_days{chr::year{2000} / 12 / 31};
       day += chr::days{1}) {
    const chr::year_month_day ymd{day};
    // The list mixes leap years (-400, -4, 4, 2004) with century years that are not (-100, 1900).
    // From the year 2000 only 2/29 can be missing in the target, so 2/29 stays in -400 and becomes
    // 2/28 in -100. Year 0 is left out because WithYear refuses it.
    for (const int y : {-401, -400, -100, -4, -1, 1, 4, 100, 1900, 2001, 2004, 32767}) {
      chr::year_month_day moved = chr::year{y} / ymd.month() / ymd.day();
      if (!moved.ok()) {
        moved = chr::year_month_day{chr::year{y} / ymd.month() / chr::last};
      }
      ASSERT_EQ(FromChrono(ymd).WithYear(y), FromChrono(moved)) << FromChrono(ymd) << " year " << y;
    }
  }
}

// One row of the table below: a label for the failure message, the result of the call, and the
// date it should be, where an empty optional stands for a refused change.
struct FieldChange {
  const char* what;
  std::optional<DateType> got;
  std::optional<DateType> expected;
};

TEST(CalendarQueries, FieldChangesRefuseYearZeroAndFieldsOutOfRange) {
  // A date in year 0 may be moved out of it with WithYear, but changes of month or day that would
  // leave it in year 0 give no date. The last three rows of the table check this pair of rules.
  const DateType yearZero = FromChrono(chr::year{0} / 3 / 15);
  const FieldChange cases[] = {
      {"2/29/2000 in 2001", DateType(2, 29, 2000).WithYear(2001), DateType(2, 28, 2001)},
      {"2/29/2000 in 2004", DateType(2, 29, 2000).WithYear(2004), DateType(2, 29, 2004)},
      {"2/29/2000 in -4", DateType(2, 29, 2000).WithYear(-4), DateType(2, 29, -4)},
      {"2/29/2000 in the last year", DateType(2, 29, 2000).WithYear(kMaxYear),
       DateType(2, 28, kMaxYear)},
      {"2/29/2000 in the first year", DateType(2, 29, 2000).WithYear(kMinYear),
       DateType(2, 29, kMinYear)},
      {"year 0", DateType(2, 12, 2001).WithYear(0), std::nullopt},
      {"1/31/2001 in February", DateType(1, 31, 2001).WithMonth(2), DateType(2, 28, 2001)},
      {"1/31/2001 in April", DateType(1, 31, 2001).WithMonth(4), DateType(4, 30, 2001)},
      {"month 0", DateType(1, 31, 2001).WithMonth(0), std::nullopt},
      {"month 13", DateType(1, 31, 2001).WithMonth(13), std::nullopt},
      {"month -1", DateType(1, 31, 2001).WithMonth(-1), std::nullopt},
      {"2/29 of 2001", DateType(2, 12, 2001).WithDay(29), std::nullopt},
      {"2/29 of 2000", DateType(2, 12, 2000).WithDay(29), DateType(2, 29, 2000)},
      {"day 0", DateType(2, 12, 2001).WithDay(0), std::nullopt},
      {"day 31 of April", DateType(4, 1, 2001).WithDay(31), std::nullopt},
      {"a year-0 date in year 1", yearZero.WithYear(1), DateType(3, 15, 1)},
      {"a year-0 date in another month", yearZero.WithMonth(2), std::nullopt},
      {"a year-0 date on another day", yearZero.WithDay(1), std::nullopt},
  };
  for (const FieldChange& change : cases) {
    EXPECT_EQ(change.got, change.expected) << change.what;
  }
}

// ---- Nth weekdays

TEST(CalendarQueries, NthWeekdayMatchesWeekdayIndexedAndWeekdayLast) {
  for (const int y : ChronoYears()) {
    // NthWeekday gives no date in year 0 whereas chrono does, so the comparison would not hold
    // there. The refusal has its own check in the next test.
    if (y == 0) {
      continue;
    }
    for (unsigned m = 1; m <= 12; ++m) {
      const chr::year_month month = chr::year{y} / chr::month{m};
      for (unsigned w = 0; w < 7; ++w) {
        const chr::weekday weekday{w};
        for (unsigned n = 1; n <= 5; ++n) {
          // Indexing past the last occurrence is allowed in chrono; ok() then reports false, as
          // for a fifth Monday in February 2004. That false maps to the empty result expected of
          // NthWeekday.
          const chr::year_month_weekday nth = month / weekday[n];
          const std::optional<DateType> expected =
              nth.ok() ? std::optional<DateType>(FromChrono(chr::year_month_day{nth}))
                       : std::nullopt;
          ASSERT_EQ(DateType::NthWeekday(y, static_cast<std::int32_t>(m), weekday,
                                         static_cast<std::int32_t>(n)),
                    expected)
              << y << "/" << m << " weekday " << w << " n " << n;
        }
        // From the end: the last one, and whole weeks before it while they
        // stay in the month.
        const chr::sys_days last{month / weekday[chr::last]};
        for (int n = 1; n <= 5; ++n) {
          // Subtracting n - 1 weeks makes n = 1 the last occurrence itself. Comparing only the
          // month afterwards is enough, because going back at most 28 days cannot arrive in the
          // same month of another year.
          const chr::sys_days day = last - chr::weeks{n - 1};
          const std::optional<DateType> expected =
              chr::year_month_day{day}.month() == month.month()
                  ? std::optional<DateType>(FromDay(day.time_since_epoch().count()))
                  : std::nullopt;
          ASSERT_EQ(DateType::NthWeekday(y, static_cast<std::int32_t>(m), weekday, -n), expected)
              << y << "/" << m << " weekday " << w << " n " << -n;
        }
      }
    }
  }
}

TEST(CalendarQueries, NthWeekdayExamplesAndArgumentsOutOfRange) {
  // November 2001 began on a Thursday, so its Thursdays are 1, 8, 15 and 22, and the fourth is the
  // 22nd.
  EXPECT_EQ(DateType::NthWeekday(2001, 11, chr::Thursday, 4), DateType(11, 22, 2001));
  EXPECT_EQ(DateType::NthWeekday(2001, 5, chr::Monday, -1), DateType(5, 28, 2001));
  // February 2004 began on a Sunday and has 29 days: five Sundays.
  EXPECT_EQ(DateType::NthWeekday(2004, 2, chr::Sunday, 5), DateType(2, 29, 2004));
  EXPECT_EQ(DateType::NthWeekday(2004, 2, chr::Sunday, -5), DateType(2, 1, 2004));
  EXPECT_EQ(DateType::NthWeekday(2004, 2, chr::Monday, 5), std::nullopt);
  // No month has a sixth occurrence of a weekday and 0 names none, so these give no date. The
  // smallest 32-bit value matters on its own: it has no positive counterpart, so a count from the
  // end cannot rely on negating n.
  for (const std::int32_t n : {0, 6, -6, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()}) {
    EXPECT_EQ(DateType::NthWeekday(2001, 1, chr::Monday, n), std::nullopt) << "n " << n;
  }
  EXPECT_EQ(DateType::NthWeekday(2001, 1, chr::weekday{9}, 1), std::nullopt);
  EXPECT_EQ(DateType::NthWeekday(2001, 0, chr::Monday, 1), std::nullopt);
  EXPECT_EQ(DateType::NthWeekday(2001, 13, chr::Monday, 1), std::nullopt);
  EXPECT_EQ(DateType::NthWeekday(0, 1, chr::Monday, 1), std::nullopt);
}

TEST(CalendarQueries, NthWeekdayAtTheCalendarsEnds) {
  // Counted plainly from the calendar's first and last days.
  const unsigned firstWeekday = WeekdayOfDay(kFirstDay);
  const unsigned lastWeekday = WeekdayOfDay(kLastDay);
  for (unsigned w = 0; w < 7; ++w) {
    // The calendar begins on 1 January and ends on 31 December, so the first occurrence in the
    // calendar is also the first in that January. The distance is 0 to 6 days forward, and the 7
    // keeps the unsigned subtraction from wrapping. Below, the same sum runs backwards from the
    // last day.
    const std::int64_t firstOne = kFirstDay + (w + 7 - firstWeekday) % 7;
    EXPECT_EQ(DateType::NthWeekday(kMinYear, 1, chr::weekday{w}, 1), FromDay(firstOne)) << w;
    EXPECT_EQ(DateType::NthWeekday(kMinYear, 1, chr::weekday{w}, 2), FromDay(firstOne + 7)) << w;
    const std::int64_t lastOne = kLastDay - (lastWeekday + 7 - w) % 7;
    EXPECT_EQ(DateType::NthWeekday(kMaxYear, 12, chr::weekday{w}, -1), FromDay(lastOne)) << w;
    EXPECT_EQ(DateType::NthWeekday(kMaxYear, 12, chr::weekday{w}, -2), FromDay(lastOne - 7)) << w;
  }
}

// ---- Months, years and periods between dates

bool Before(const Ymd& a, const Ymd& b) {
  if (a.year != b.year) {
    return a.year < b.year;
  }
  if (a.month != b.month) {
    return a.month < b.month;
  }
  return a.day < b.day;
}

// The whole months from `from` to `to`, stepping a month at a time (one year
// at a time when `step` is 12) and landing on from's day or the month's last
// day, until the next step would pass `to`.
std::int64_t WholeSteps(const Ymd& from, const Ymd& to, int step) {
  // Equal dates count as forward. The first step then already passes `to`, so the result is 0.
  const bool forward = !Before(to, from);
  std::int64_t year = from.year;
  std::int32_t month = from.month;
  for (std::int64_t n = 0;; ++n) {
    // All the months of one step are walked before the day is fitted to the month. With a step of
    // 12 only the landing month matters, so 2/29/2000 lands on 2/28/2001 and that counts as one
    // year.
    for (int i = 0; i < step; ++i) {
      if (forward) {
        month = month == 12 ? 1 : month + 1;
        year += month == 1 ? 1 : 0;
      } else {
        month = month == 1 ? 12 : month - 1;
        year -= month == 12 ? 1 : 0;
      }
    }
    // The day is always taken from the original date, never from the previous landing, so a short
    // month does not shorten the ones after it. From 1/31/2001 the landings are 2/28 and then
    // 3/31, not 3/28.
    const Ymd landed{year, month, std::min(from.day, civil::MonthLength(year, month))};
    // Landing exactly on `to` is still a whole step; only going past it ends the count. At that
    // point n holds the steps that fitted: from 1/31/2001 to 3/30/2001 the landing 2/28 passes,
    // 3/31 is too far, and the result is 1.
    if (forward ? Before(to, landed) : Before(landed, to)) {
      return forward ? n : -n;
    }
  }
}

// `from` moved `count` months (a month at a time), by the month-end rule.
Ymd MonthsOn(const Ymd& from, std::int64_t count) {
  // The sign of count picks which loop runs, and 0 runs neither. The day is cut to the month's
  // length once, after the last move, so two months from 1/31/2001 give 3/31 although February
  // lies between.
  std::int64_t year = from.year;
  std::int32_t month = from.month;
  for (; count > 0; --count) {
    month = month == 12 ? 1 : month + 1;
    year += month == 1 ? 1 : 0;
  }
  for (; count < 0; ++count) {
    month = month == 1 ? 12 : month - 1;
    year -= month == 12 ? 1 : 0;
  }
  return {year, month, std::min(from.day, civil::MonthLength(year, month))};
}

// The one-day steps from `from` to `to`.
std::int64_t DaySteps(Ymd from, const Ymd& to) {
  // `from` is a copy that walks to `to`, so the caller's date is untouched. After the forward loop
  // the two dates are equal and the backward loop does not run; a target in the past gives a
  // negative count.
  std::int64_t steps = 0;
  for (; Before(from, to); ++steps) {
    from = civil::StepForward(from);
  }
  for (; Before(to, from); --steps) {
    from = civil::StepBack(from);
  }
  return steps;
}

// Days 1, 15, 28, 29, 30 and 31 of every month of three years from `year`.
std::vector<Ymd> MonthEdges(std::int64_t year) {
  std::vector<Ymd> dates;
  for (std::int64_t y = year; y < year + 3; ++y) {
    for (std::int32_t m = 1; m <= 12; ++m) {
      for (const std::int32_t d : {1, 15, 28, 29, 30, 31}) {
        // Days the month lacks are skipped, so an ordinary year gives 65 dates and a leap year 66.
        // Each block of three years used below contains one leap year and yields 196 dates, or
        // 38,416 ordered pairs.
        if (d <= civil::MonthLength(y, m)) {
          dates.push_back({y, m, d});
        }
      }
    }
  }
  return dates;
}

DateType MakeDate(const Ymd& d) {
  // Goes through chrono because these dates include year 0. The cast to int loses nothing for the
  // small years passed here, and chrono::year could not hold the far ends of the calendar.
  return FromChrono(chr::year{static_cast<int>(d.year)} /
                    chr::month{static_cast<unsigned>(d.month)} /
                    chr::day{static_cast<unsigned>(d.day)});
}

TEST(CalendarQueries, MonthsYearsAndPeriodsMatchPlainSteps) {
  // Around year 0 (a leap year, which the moves count) and around 2000.
  for (const std::int64_t start : {std::int64_t{-1}, std::int64_t{1999}}) {
    const std::vector<Ymd> dates = MonthEdges(start);
    for (const Ymd& from : dates) {
      const DateType date = MakeDate(from);
      for (const Ymd& to : dates) {
        const DateType other = MakeDate(to);
        // Both directions are covered, since each date serves as `from` and as `to`, including
        // against itself.
        const std::int64_t months = WholeSteps(from, to, 1);
        const std::int64_t years = WholeSteps(from, to, 12);
        ASSERT_EQ(date.MonthsUntil(other), months) << from << " to " << to;
        ASSERT_EQ(date.YearsUntil(other), years) << from << " to " << to;
        // The whole months split by 12, then the days left after them.
        const std::int64_t days = DaySteps(MonthsOn(from, months), to);
        const Period period = date.PeriodUntil(other);
        // Division and remainder both truncate toward zero in C++, so years and months carry the
        // same sign: -16 months split into -1 year and -4 months, never -2 years and 8 months.
        ASSERT_EQ(period, (Period{months / 12, static_cast<std::int32_t>(months % 12), days}))
            << from << " to " << to << ": got {" << period.years << ", " << period.months << ", "
            << period.days << "}";
        ASSERT_EQ(period.years, years) << from << " to " << to;
        // Years and months are added back in one move because the month-end rule must apply only
        // once. From 2/29/2000 to 2/28/2004 the period is 3 years, 11 months and 30 days: 47
        // months at once reach 1/29/2004, and 30 days more reach the target. Three years first
        // would cut the day to 28 and end a day short.
        ASSERT_EQ(date.AddMonths(12 * period.years + period.months) + Days{period.days}, other)
            << from << " to " << to;
      }
    }
  }
}

// One row of the table below: two dates with the whole months, the whole years and the period
// expected from the first to the second. Counts are negative when the second date is earlier.
struct Span {
  DateType from;
  DateType to;
  std::int64_t months;
  std::int64_t years;
  Period period;
};

TEST(CalendarQueries, MonthsYearsAndPeriodsAtLeapDaysMonthEndsAndTheCalendarsEnds) {
  // 2^32 - 1 years, and 12 * (2^32 - 1) + 11 months, from end to end.
  constexpr std::int64_t kAllYears = 4'294'967'295;
  // The count is too large for 32 bits, and walking it month by month as WholeSteps does would
  // take over fifty billion steps, so the results for the full span are written out.
  constexpr std::int64_t kAllMonths = 51'539'607'551;
  const DateType yearZero = FromChrono(chr::year{0} / 12 / 31);
  // Swapping the dates does not simply flip the sign. 2/29/2000 to 2/28/2001 is a whole year, but
  // going back 12 months from 2/28/2001 lands on 2/28/2000, past the target. Only 11 months fit,
  // reaching 3/28/2000, and 28 days remain.
  const Span spans[] = {
      {DateType(2, 29, 2000), DateType(2, 28, 2001), 12, 1, {1, 0, 0}},
      {DateType(2, 28, 2001), DateType(2, 29, 2000), -11, 0, {0, -11, -28}},
      {DateType(2, 29, 2000), DateType(2, 29, 2004), 48, 4, {4, 0, 0}},
      {DateType(2, 29, 2000), DateType(2, 28, 2004), 47, 3, {3, 11, 30}},
      {DateType(2, 29, 2004), DateType(3, 1, 2000), -47, -3, {-3, -11, -28}},
      {DateType(2, 29, 2000), DateType(3, 28, 2001), 12, 1, {1, 0, 28}},
      {DateType(2, 29, 2004), DateType(10, 29, 2002), -16, -1, {-1, -4, 0}},
      {DateType(1, 31, 2001), DateType(2, 28, 2001), 1, 0, {0, 1, 0}},
      {DateType(2, 28, 2001), DateType(1, 31, 2001), 0, 0, {0, 0, -28}},
      {DateType(1, 31, 2001), DateType(3, 30, 2001), 1, 0, {0, 1, 30}},
      {DateType(2, 12, 2001), DateType(3, 15, 2002), 13, 1, {1, 1, 3}},
      {DateType(12, 31, -1), DateType(1, 1, 1), 12, 1, {1, 0, 1}},
      {DateType(1, 1, 1), DateType(12, 31, -1), -12, -1, {-1, 0, -1}},
      {DateType(12, 31, -1), yearZero, 12, 1, {1, 0, 0}},
      {DateType::Min(), DateType::Max(), kAllMonths, kAllYears, {kAllYears, 11, 30}},
      {DateType::Max(), DateType::Min(), -kAllMonths, -kAllYears, {-kAllYears, -11, -30}},
      {DateType::Max(), DateType::Max(), 0, 0, {0, 0, 0}},
  };
  for (const Span& span : spans) {
    EXPECT_EQ(span.from.MonthsUntil(span.to), span.months) << span.from << " to " << span.to;
    EXPECT_EQ(span.from.YearsUntil(span.to), span.years) << span.from << " to " << span.to;
    const Period period = span.from.PeriodUntil(span.to);
    EXPECT_EQ(period, span.period) << span.from << " to " << span.to << ": got {" << period.years
                                   << ", " << period.months << ", " << period.days << "}";
    EXPECT_EQ(span.from.AddMonths(12 * period.years + period.months) + Days{period.days}, span.to)
        << span.from << " to " << span.to;
  }
}

// ---- Half-read dates

TEST(CalendarQueries, HalfReadDatesGiveTheirDocumentedResults) {
  // Three ways for a typed date to be invalid: a month that does not exist, a day past the month's
  // end, and a day below 1. Later checks depend on which field is wrong.
  const DateType badMonth = HalfRead(13, 5, 2001);
  const DateType badDay = HalfRead(2, 30, 2001);
  const DateType dayZero = HalfRead(4, 0, 2004);
  for (const DateType& date : {badMonth, badDay, dayZero}) {
    // Operations that would need a real day on the calendar return the date unchanged, and
    // distances are zero whichever side is invalid.
    EXPECT_EQ(date.StartOfMonth(), date) << date;
    EXPECT_EQ(date.EndOfMonth(), date) << date;
    EXPECT_EQ(date.StartOfYear(), date) << date;
    EXPECT_EQ(date.EndOfYear(), date) << date;
    EXPECT_EQ(date.StartOfWeek(chr::Sunday), date) << date;
    EXPECT_EQ(date.MonthsUntil(DateType()), 0) << date;
    EXPECT_EQ(DateType().MonthsUntil(date), 0) << date;
    EXPECT_EQ(date.YearsUntil(DateType()), 0) << date;
    EXPECT_EQ(date.PeriodUntil(DateType()), (Period{0, 0, 0})) << date;
    EXPECT_EQ(DateType().PeriodUntil(date), (Period{0, 0, 0})) << date;
  }
  EXPECT_EQ(badMonth.DaysInMonth(), 0);
  EXPECT_EQ(badMonth.Quarter(), 0);
  // The year alone decides DaysInYear and IsInLeapYear, so they still answer when the month or day
  // is wrong. DaysInMonth and Quarter need a valid month and give 0 without one, but tolerate a
  // wrong day.
  EXPECT_EQ(badMonth.DaysInYear(), 365);
  EXPECT_EQ(badDay.DaysInMonth(), 28);
  EXPECT_EQ(badDay.Quarter(), 1);
  EXPECT_TRUE(dayZero.IsInLeapYear());
  // The field out of range replaced: a valid date.
  EXPECT_EQ(badMonth.WithMonth(3), DateType(3, 5, 2001));
  EXPECT_EQ(badDay.WithDay(28), DateType(2, 28, 2001));
  EXPECT_EQ(dayZero.WithDay(30), DateType(4, 30, 2004));
  // A day past the month's end becomes its last day, as for any date.
  EXPECT_EQ(badDay.WithYear(2004), DateType(2, 29, 2004));
  EXPECT_EQ(badDay.WithMonth(3), DateType(3, 30, 2001));
  // The field out of range kept: no date.
  EXPECT_EQ(badMonth.WithYear(2004), std::nullopt);
  EXPECT_EQ(badMonth.WithDay(1), std::nullopt);
  EXPECT_EQ(dayZero.WithYear(2001), std::nullopt);
  // A day of 0 is not raised to 1. Changing the month or year only lowers a day that is too large,
  // so this date stays without a result until WithDay replaces the 0.
  EXPECT_EQ(dayZero.WithMonth(5), std::nullopt);
}

// ---- Today and time points

TEST(CalendarQueries, TodayUtcIsTheSystemClocksDay) {
  const chr::sys_days before = chr::floor<chr::days>(chr::system_clock::now());
  const DateType today = DateType::TodayUtc();
  const chr::sys_days after = chr::floor<chr::days>(chr::system_clock::now());
  // Midnight may pass between the readings.
  const std::int64_t day = DayOf(today);
  EXPECT_TRUE(day == before.time_since_epoch().count() || day == after.time_since_epoch().count())
      << today;
  EXPECT_TRUE(today.IsValid()) << today;
}

// The date chrono's floor gives for `time`.
template <typename Duration>
DateType ChronoDay(chr::sys_time<Duration> time) {
  // floor rather than duration_cast, which truncates toward zero: one second before 1970 belongs
  // to day -1, while a truncating cast would put it on day 0.
  return FromDay(chr::floor<chr::days>(time).time_since_epoch().count());
}

// The times just before, at, just after and a day less a tick after
// `midnight`, in ticks of `Duration`, against chrono's floor.
template <typename Duration>
void ExpectAroundMidnight(chr::sys_days midnight) {
  const chr::sys_time<Duration> start{midnight};
  // The last offset is the final tick of the day that begins at `midnight`, 23:00 for hours. Both
  // it and the conversion of `midnight` need a tick that divides a day exactly, or the implicit
  // conversions would not compile.
  for (const Duration offset :
       {Duration{-1}, Duration{0}, Duration{1}, Duration{chr::days{1}} - Duration{1}}) {
    const chr::sys_time<Duration> time = start + offset;
    EXPECT_EQ(DateType::FromTimePoint(time), ChronoDay(time))
        << time.time_since_epoch().count() << " ticks of " << Duration::period::num << "/"
        << Duration::period::den << " s";
  }
}

TEST(CalendarQueries, FromTimePointRoundsDownAroundMidnightBeforeAndAfter1970) {
  const chr::sys_days newYear1900{chr::year{1900} / 1 / 1};
  const chr::sys_days newYear2000{chr::year{2000} / 1 / 1};
  // Nanoseconds reach 292 years from 1970.
  for (const chr::sys_days midnight : {chr::sys_days{}, newYear1900, newYear2000}) {
    ExpectAroundMidnight<chr::nanoseconds>(midnight);
  }
  for (const chr::sys_days midnight :
       {chr::sys_days{}, newYear1900, newYear2000, chr::sys_days{chr::year{0} / 1 / 1},
        chr::sys_days{chr::year{-32767} / 1 / 1}}) {
    ExpectAroundMidnight<chr::milliseconds>(midnight);
    ExpectAroundMidnight<chr::seconds>(midnight);
    ExpectAroundMidnight<chr::hours>(midnight);
  }
  // Written out: the second before 1970, and the last nanosecond of
  // 12/31/1899.
  EXPECT_EQ(DateType::FromTimePoint(chr::sys_seconds{chr::seconds{-1}}), DateType(12, 31, 1969));
  // Exactly 86,400 seconds back is the midnight that opens 12/31/1969 and stays on that day; one
  // second more falls on 12/30. Subtracting a day from each negative count would get the first of
  // these wrong.
  EXPECT_EQ(DateType::FromTimePoint(chr::sys_seconds{chr::seconds{-86'400}}),
            DateType(12, 31, 1969));
  EXPECT_EQ(DateType::FromTimePoint(chr::sys_seconds{chr::seconds{-86'401}}),
            DateType(12, 30, 1969));
  EXPECT_EQ(DateType::FromTimePoint(newYear1900 - chr::nanoseconds{1}), DateType(12, 31, 1899));
  EXPECT_EQ(DateType::FromTimePoint(chr::sys_seconds{chr::seconds{86'399}}), DateType(1, 1, 1970));
}

TEST(CalendarQueries, FromTimePointTakesAnyDuration) {
  using Weeks = chr::duration<std::int32_t, std::ratio<604'800>>;
  using UnsignedNanoseconds = chr::duration<std::uint64_t, std::nano>;
  using Picoseconds = chr::duration<std::int64_t, std::pico>;
  using DoubleSeconds = chr::duration<double>;
  using FloatHours = chr::duration<float, std::ratio<3600>>;
  EXPECT_EQ(DateType::FromTimePoint(chr::sys_time<Weeks>{Weeks{-1}}), DateType(12, 25, 1969));
  for (const std::int64_t count : {std::int64_t{-1}, std::int64_t{1}, std::int64_t{-30},
                                   std::int64_t{31}, std::int64_t{2'000'000}}) {
    // chrono's years and months are average lengths, 365.2425 days for a year, so these points
    // mostly fall inside a day and must be rounded down. -1 year is -365.2425 days, which is day
    // -366, or 12/31/1968.
    const chr::sys_time<chr::years> years{chr::years{count}};
    EXPECT_EQ(DateType::FromTimePoint(years), ChronoDay(years)) << count << " years";
    const chr::sys_time<chr::months> months{chr::months{count}};
    EXPECT_EQ(DateType::FromTimePoint(months), ChronoDay(months)) << count << " months";
  }
  const chr::sys_time<UnsignedNanoseconds> latest{
      UnsignedNanoseconds{std::numeric_limits<std::uint64_t>::max()}};
  // 2^64 - 1 nanoseconds are 213503 days and some hours.
  EXPECT_EQ(DateType::FromTimePoint(latest), FromDay(213'503));
  // The smallest signed count cannot be negated within 64 bits, so rounding down must work without
  // taking its absolute value. It falls on day -106,752.
  const chr::sys_time<chr::nanoseconds> earliest{
      chr::nanoseconds{std::numeric_limits<std::int64_t>::min()}};
  EXPECT_EQ(DateType::FromTimePoint(earliest), ChronoDay(earliest));
  EXPECT_EQ(DateType::FromTimePoint(chr::sys_time<Picoseconds>{Picoseconds{-1}}),
            DateType(12, 31, 1969));
  EXPECT_EQ(DateType::FromTimePoint(chr::sys_time<DoubleSeconds>{DoubleSeconds{-0.5}}),
            DateType(12, 31, 1969));
  EXPECT_EQ(DateType::FromTimePoint(chr::sys_time<DoubleSeconds>{DoubleSeconds{86'400.25}}),
            DateType(1, 2, 1970));
  EXPECT_EQ(DateType::FromTimePoint(chr::sys_time<FloatHours>{FloatHours{-24.0F}}),
            DateType(12, 31, 1969));
  // A floating-point count may hold no usable time at all. NaN and infinity have to be caught
  // before conversion to an integer, which would be undefined for them.
  EXPECT_EQ(DateType::FromTimePoint(chr::sys_time<DoubleSeconds>{
                DoubleSeconds{std::numeric_limits<double>::quiet_NaN()}}),
            std::nullopt);
  EXPECT_EQ(DateType::FromTimePoint(chr::sys_time<DoubleSeconds>{
                DoubleSeconds{-std::numeric_limits<double>::infinity()}}),
            std::nullopt);
}

// Ticks so fine that a day holds more than 2^63 of them: femto- and
// attoseconds, and tick lengths whose day is a product past 64 bits. The day
// numbers are Python's exact floor division, count * num // (den * 86400).
template <typename Period>
std::optional<DateType> DayOfTicks(std::int64_t count) {
  // Inside this template Period is the tick's std::ratio and hides the date period of the same
  // name that the test uses elsewhere.
  return DateType::FromTimePoint(chr::sys_time<chr::duration<std::int64_t, Period>>{
      chr::duration<std::int64_t, Period>{count}});
}

TEST(CalendarQueries, FromTimePointTakesTicksFinerThanADayCanCount) {
  constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(DayOfTicks<std::atto>(-1), DateType(12, 31, 1969));
  // The largest count is only about 9.2 seconds in attoseconds and 2.6 hours in femtoseconds, so
  // the whole 64-bit range lies within one day on either side of 1970.
  EXPECT_EQ(DayOfTicks<std::atto>(kInt64Max), DateType(1, 1, 1970));
  EXPECT_EQ(DayOfTicks<std::atto>(kInt64Min), DateType(12, 31, 1969));
  EXPECT_EQ(DayOfTicks<std::femto>(-1), DateType(12, 31, 1969));
  EXPECT_EQ(DayOfTicks<std::femto>(kInt64Max), DateType(1, 1, 1970));
  EXPECT_EQ(DayOfTicks<std::femto>(kInt64Min), DateType(12, 31, 1969));
  // 7^20 / 10^18 seconds: far days, a count whose seconds are whole days but
  // whose ticks leave a remainder, and counts beyond the calendar.
  using Sevens = std::ratio<79'792'266'297'612'001, 1'000'000'000'000'000'000>;
  // 10^15 ticks are 79,792,266,297,612.001 seconds, or about 923,521,600.67 days. Rounding down
  // gives 923,521,600 for the positive count and one day further out for the negative.
  EXPECT_EQ(DayOfTicks<Sevens>(1'000'000'000'000'000), FromDay(923'521'600));
  EXPECT_EQ(DayOfTicks<Sevens>(-1'000'000'000'000'000), FromDay(-923'521'601));
  EXPECT_EQ(DayOfTicks<Sevens>(1'000'000'000'360'787), FromDay(923'521'601));
  // These ticks are 923,521,601 whole days and about 0.013 seconds. Dropping the fraction first
  // would leave an exact day and give -923,521,601; the leftover part must still push the negative
  // time into the day before.
  EXPECT_EQ(DayOfTicks<Sevens>(-1'000'000'000'360'787), FromDay(-923'521'602));
  EXPECT_EQ(DayOfTicks<Sevens>(kInt64Max), std::nullopt);
  EXPECT_EQ(DayOfTicks<Sevens>(kInt64Min), std::nullopt);
  // 7 / 2^47 seconds: 2^47 ticks are 7 seconds exactly.
  using Sevenths = std::ratio<7, std::int64_t{1} << 47>;
  // 86,400 times 2^47 is about 1.2e19, past the largest signed 64-bit value of about 9.2e18, so
  // the day length cannot be formed in that type even though the time itself is just 7 seconds.
  EXPECT_EQ(DayOfTicks<Sevenths>(std::int64_t{1} << 47), DateType(1, 1, 1970));
  EXPECT_EQ(DayOfTicks<Sevenths>(-(std::int64_t{1} << 47)), DateType(12, 31, 1969));
  using DoubleAttoseconds = chr::duration<double, std::atto>;
  EXPECT_EQ(
      DateType::FromTimePoint(chr::sys_time<DoubleAttoseconds>{DoubleAttoseconds{1.5 * 8.64e22}}),
      DateType(1, 2, 1970));
  EXPECT_EQ(DateType::FromTimePoint(chr::sys_time<DoubleAttoseconds>{DoubleAttoseconds{-1.0}}),
            DateType(12, 31, 1969));
}

TEST(CalendarQueries, FromTimePointGivesNoDateOutsideTheCalendar) {
  // The last second of the last day and the first second of the first day are the outermost times
  // with a date. One second further gives none, unlike AddDays, which stops at the end it would
  // pass.
  const chr::sys_seconds lastSecond{chr::seconds{kLastDay * 86'400 + 86'399}};
  const chr::sys_seconds firstSecond{chr::seconds{kFirstDay * 86'400}};
  EXPECT_EQ(DateType::FromTimePoint(lastSecond), DateType::Max());
  EXPECT_EQ(DateType::FromTimePoint(lastSecond + chr::seconds{1}), std::nullopt);
  EXPECT_EQ(DateType::FromTimePoint(firstSecond), DateType::Min());
  EXPECT_EQ(DateType::FromTimePoint(firstSecond - chr::seconds{1}), std::nullopt);
  constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
  for (const std::int64_t count : {kInt64Max, kInt64Min}) {
    EXPECT_EQ(DateType::FromTimePoint(chr::sys_seconds{chr::seconds{count}}), std::nullopt);
    EXPECT_EQ(DateType::FromTimePoint(datedriver::SysDays{Days{count}}), std::nullopt);
    // Years in 64 bits (libc++ counts chrono's years in 32).
    using Years = chr::duration<std::int64_t, chr::years::period>;
    // The largest count of years, turned into seconds, would overflow 64 bits many times over, so
    // it must be refused without a wrapped value landing inside the calendar.
    EXPECT_EQ(DateType::FromTimePoint(chr::sys_time<Years>{Years{count}}), std::nullopt);
  }
  EXPECT_EQ(
      DateType::FromTimePoint(chr::sys_time<chr::duration<double>>{chr::duration<double>{1e300}}),
      std::nullopt);
}

TEST(CalendarQueries, FromLocalTimeRoundsDownAsFromTimePoint) {
  // Local time is taken as it reads, with no time zone applied: 25 hours after the local epoch is
  // 1:00 on 1/2/1970. Minute 1439 is 23:59, still the same day.
  EXPECT_EQ(DateType::FromLocalTime(chr::local_days{} + chr::hours{25}), DateType(1, 2, 1970));
  EXPECT_EQ(DateType::FromLocalTime(chr::local_seconds{chr::seconds{-1}}), DateType(12, 31, 1969));
  EXPECT_EQ(DateType::FromLocalTime(chr::local_days{chr::year{2001} / 2 / 12} + chr::minutes{1439}),
            DateType(2, 12, 2001));
  EXPECT_EQ(DateType::FromLocalTime(chr::local_seconds{chr::seconds{kLastDay * 86'400 + 86'400}}),
            std::nullopt);
}

// ---- The calendar's ends

TEST(CalendarQueries, MinAndMaxAreTheCalendarsFirstAndLastDays) {
  EXPECT_EQ(DateType::Min(), DateType(1, 1, kMinYear));
  EXPECT_EQ(DateType::Max(), DateType(12, 31, kMaxYear));
  EXPECT_EQ(DayOf(DateType::Min()), kFirstDay);
  EXPECT_EQ(DayOf(DateType::Max()), kLastDay);
  // Moving past either end stops at that end instead of wrapping or failing.
  EXPECT_EQ(DateType::Max().AddDays(Days{1}), DateType::Max());
  EXPECT_EQ(DateType::Min().AddDays(Days{-1}), DateType::Min());
}

// ---- The console operations on named streams

TEST(CalendarQueries, PrintDateWritesOnTheStreamItIsGiven) {
  // The capture is in place before the first write, so the empty output checked at the end proves
  // that nothing went to the console.
  const ConsoleCapture console;
  std::ostringstream out;
  DateType(2, 12, 2001).PrintDate(out);
  // The day before 1/1/1 is in year 0, for which PrintDate writes the kNotADate text instead of
  // the fields.
  DateType(1, 1, 1).AddDays(Days{-1}).PrintDate(out);
  EXPECT_EQ(out.str(), "2/12/2001\n" + transcript::kNotADate);
  EXPECT_EQ(console.Output(), "");
}

TEST(CalendarQueries, ReadDateReadsAndPromptsOnTheStreamsItIsGiven) {
  const ConsoleCapture console("9 9 1999\n");
  // 2/30/2001 is not a date, so the first three numbers are refused and the next three are read;
  // the expected transcript is the one for one refused entry.
  std::istringstream in("2 30 2001\n2 28 2001\n");
  std::ostringstream out;
  DateType date;
  date.ReadDate(in, out);
  EXPECT_EQ(out.str(), transcript::DateEntry(1));
  EXPECT_EQ(date, DateType(2, 28, 2001));
  EXPECT_FALSE(in.fail());
  // The console is neither read nor written.
  EXPECT_EQ(console.Output(), "");
  // The console was loaded with a valid date of its own. Finding its first number still waiting
  // shows that ReadDate took nothing from std::cin.
  std::int32_t untouched = 0;
  std::cin >> untouched;
  EXPECT_EQ(untouched, 9);
}

TEST(CalendarQueries, ReadDateOnNamedStreamsEndsWithTheirInputFailed) {
  // The input ends after the month and the day, so reading the year fails and ReadDate returns
  // instead of asking again.
  std::istringstream in("2 30");
  std::ostringstream out;
  DateType date;
  date.ReadDate(in, out);
  EXPECT_TRUE(in.fail());
  EXPECT_EQ(out.str(), transcript::DateEntryUpTo(2));
  // The fields read before the end are kept and the year stays at the default date's 2000, which
  // leaves the half-read date 2/30/2000.
  EXPECT_EQ(Fields(date), (Ymd{2000, 2, 30}));
}

}  // namespace
