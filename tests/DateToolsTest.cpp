// What date users reach for beyond the console: weekdays, days of the year,
// ISO 8601 week dates, moves by days, months and years, the nearest weekday,
// and dates as text both ways. Each is checked against a reference of its
// own: std::chrono over its years, and plain day counts and one-day steps
// (CivilSteps.h) at the calendar's ends and around year 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "CivilSteps.h"
#include "ConsoleCapture.h"
#include "TestDates.h"
#include "datedriver/DateType.h"

#if defined(DATEDRIVER_HAS_FORMAT)
#include <format>
#endif

using datedriver::DateType;
using datedriver::Days;
using datedriver::IsoWeekDate;

namespace {

using civil::kFirstDay;
using civil::kLastDay;
using civil::kMaxYear;
using civil::kMinYear;
using civil::Ymd;

constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

const DateType kFirstDate(1, 1, kMinYear);
const DateType kLastDate(12, 31, kMaxYear);

using testdates::Fields;
using testdates::HalfRead;
using testdates::Make;

using civil::WeekdayOfDay;

// The day of the year, by summing the months before it.
std::int32_t Ordinal(const Ymd& d) {
  std::int32_t ordinal = d.day;
  for (std::int32_t month = 1; month < d.month; ++month) {
    ordinal += civil::MonthLength(d.year, month);
  }
  return ordinal;
}

// The ISO 8601 week date from its definition: a week runs Monday to Sunday,
// and belongs to the year that holds its Thursday; week 1 holds the year's
// first Thursday. `weekday` is 0 for Sunday to 6 for Saturday.
IsoWeekDate IsoReference(const Ymd& d, unsigned weekday) {
  const std::int32_t isoWeekday = weekday == 0 ? 7 : static_cast<std::int32_t>(weekday);
  const Ymd thursday = civil::Stepped(d, 4 - isoWeekday);
  return {thursday.year, (Ordinal(thursday) - 1) / 7 + 1, isoWeekday};
}

// Every day of std::chrono's years: the weekday, the day of the year and the
// ISO week date against chrono's, the week date also back again.
TEST(DateTools, WeekdayDayOfYearAndWeekDateAgreeWithChrono) {
  using namespace std::chrono;
  const sys_days first = year_month_day{year::min() / January / 1};
  const sys_days last = year_month_day{year::max() / December / 31};
  for (sys_days day = first; day <= last; day += days{1}) {
    const year_month_day civil{day};
    const DateType date = DateType::FromSysDays(day).value();
    const weekday expectedWeekday{day};
    const auto expectedOrdinal =
        static_cast<std::int32_t>((day - sys_days{civil.year() / January / 1}).count() + 1);
    // The week date by its definition, through chrono: the year of the
    // week's Thursday, and the week counted from that year's first one.
    const unsigned isoWeekday = expectedWeekday.iso_encoding();
    const sys_days thursday = day + days{4} - days{isoWeekday};
    const year thursdayYear = year_month_day{thursday}.year();
    const IsoWeekDate expectedWeek{
        static_cast<int>(thursdayYear),
        static_cast<std::int32_t>((thursday - sys_days{thursdayYear / January / 1}).count() / 7 +
                                  1),
        static_cast<std::int32_t>(isoWeekday)};
    const IsoWeekDate week = date.ToIsoWeekDate();
    // The factories that check their input give no day of year 0.
    const std::optional<DateType> expectedBack =
        civil.year() != year{0} ? std::optional<DateType>(date) : std::nullopt;
    if (date.Weekday() != expectedWeekday || date.DayOfYear() != expectedOrdinal ||
        !(week == expectedWeek) || DateType::FromIsoWeekDate(week) != expectedBack) {
      ASSERT_EQ(date.Weekday().c_encoding(), expectedWeekday.c_encoding()) << "weekday of " << date;
      ASSERT_EQ(date.DayOfYear(), expectedOrdinal) << "day of the year of " << date;
      ASSERT_EQ(week.year, expectedWeek.year) << "week-year of " << date;
      ASSERT_EQ(week.week, expectedWeek.week) << "week of " << date;
      ASSERT_EQ(week.weekday, expectedWeek.weekday) << "ISO weekday of " << date;
      ASSERT_EQ(DateType::FromIsoWeekDate(week), expectedBack)
          << "the week date of " << date << " back";
    }
  }
}

// The first and last four weeks of the calendar, and the weeks around year 0:
// weekdays from the plain day count, week dates from their definition. At
// the ends the week-year may lie beyond the 32-bit years.
TEST(DateTools, WeekdayAndWeekDateHoldAtTheEndsAndAroundYearZero) {
  struct Span {
    Ymd start;
    std::int64_t startDay;  // its day number
  };
  // 1/1/0 is 719528 days before 1/1/1970 (1970 years of 365 days and the 478
  // leap days of years 0 to 1968).
  const std::int64_t yearZero = -(1970 * std::int64_t{365} + 478);
  bool weekYearBeyondTheCalendar = false;
  for (const Span& span :
       {Span{{kMinYear, 1, 1}, kFirstDay}, Span{{kMaxYear, 12, 4}, kLastDay - 27},
        Span{{-1, 12, 1}, yearZero - 31}}) {
    Ymd day = span.start;
    for (std::int64_t number = span.startDay; number < span.startDay + 62; ++number) {
      if (number > kLastDay) {
        break;
      }
      const DateType date = Make(day);
      ASSERT_EQ(Fields(date), day);
      const unsigned weekday = WeekdayOfDay(number);
      const IsoWeekDate expected = IsoReference(day, weekday);
      const IsoWeekDate week = date.ToIsoWeekDate();
      EXPECT_EQ(date.Weekday().c_encoding(), weekday) << "weekday of " << day;
      EXPECT_EQ(date.DayOfYear(), Ordinal(day)) << "day of the year of " << day;
      EXPECT_EQ(week.year, expected.year) << "week-year of " << day;
      EXPECT_EQ(week.week, expected.week) << "week of " << day;
      EXPECT_EQ(week.weekday, expected.weekday) << "ISO weekday of " << day;
      // The factories that check their input give no day of year 0.
      EXPECT_EQ(DateType::FromIsoWeekDate(week),
                day.year != 0 ? std::optional<DateType>(date) : std::nullopt)
          << "the week date of " << day << " back";
      weekYearBeyondTheCalendar =
          weekYearBeyondTheCalendar || week.year < kMinYear || week.year > kMaxYear;
      day = civil::StepForward(day);
    }
  }
  EXPECT_TRUE(weekYearBeyondTheCalendar) << "no week-year beyond the 32-bit years was met";
}

TEST(DateTools, FromIsoWeekDateRefusesWhatIsNoDay) {
  const IsoWeekDate refused[] = {{2001, 0, 1},
                                 {2001, 1, 0},
                                 {2001, 1, 8},
                                 {2001, 53, 1},  // 2001 has 52 weeks
                                 {2001, 54, 1},
                                 {2001, -1, 1},
                                 // Beyond the calendar, and the days of its outer week-years that
                                 // lie beyond it.
                                 {std::int64_t{kMaxYear} + 2, 1, 1},
                                 {std::int64_t{kMinYear} - 2, 52, 7},
                                 {kInt64Max, 1, 1},
                                 {kInt64Min, 1, 1}};
  for (const IsoWeekDate& week : refused) {
    EXPECT_EQ(DateType::FromIsoWeekDate(week), std::nullopt)
        << week.year << "-W" << week.week << "-" << week.weekday;
  }
  EXPECT_EQ(DateType::FromIsoWeekDate({2004, 53, 6}), DateType(1, 1, 2005));
  EXPECT_EQ(DateType::FromIsoWeekDate({2009, 1, 1}), DateType(12, 29, 2008));
  // The week that holds the calendar's last day, from its Monday on: the days
  // after 12/31/2147483647 are no days of it.
  const IsoWeekDate last = kLastDate.ToIsoWeekDate();
  for (std::int32_t weekday = last.weekday + 1; weekday <= 7; ++weekday) {
    EXPECT_EQ(DateType::FromIsoWeekDate({last.year, last.week, weekday}), std::nullopt);
  }
  const IsoWeekDate first = kFirstDate.ToIsoWeekDate();
  for (std::int32_t weekday = 1; weekday < first.weekday; ++weekday) {
    EXPECT_EQ(DateType::FromIsoWeekDate({first.year, first.week, weekday}), std::nullopt);
  }
}

// AddDays and its operators move as the one-day steps do, for any 64-bit
// count, and stop at the calendar's ends.
TEST(DateTools, AddDaysMovesAnyCountAndStopsAtTheEnds) {
  const DateType start(2, 28, 2000);
  for (const std::int64_t count : {0, 1, -1, 2, 366, -366, 1461, -146097}) {
    const Ymd expected = civil::Stepped(Fields(start), count);
    EXPECT_EQ(Fields(start.AddDays(Days{count})), expected) << "by " << count;
    EXPECT_EQ(Fields(start + Days{count}), expected) << "+ " << count;
    EXPECT_EQ(Fields(Days{count} + start), expected) << count << " +";
    EXPECT_EQ(Fields(start - Days{-count}), expected) << "- " << -count;
    DateType moved = start;
    moved += Days{count};
    EXPECT_EQ(Fields(moved), expected) << "+= " << count;
    moved -= Days{count};
    EXPECT_EQ(moved, start) << "-= " << count;
  }
  const std::int64_t span = kLastDay - kFirstDay;
  for (const std::int64_t count :
       {span, span + 1, kInt64Max, std::int64_t{1} << 42, (std::int64_t{1} << 42) + 1}) {
    EXPECT_EQ(kFirstDate + Days{count}, kLastDate) << "+ " << count;
    EXPECT_EQ(kLastDate - Days{count}, kFirstDate) << "- " << count;
  }
  EXPECT_EQ(kFirstDate + Days{span - 1}, DateType(12, 30, kMaxYear));
  for (const std::int64_t count : {kInt64Min, -span - 1, -(std::int64_t{1} << 42) - 1}) {
    EXPECT_EQ(kLastDate + Days{count}, kFirstDate) << "+ " << count;
    EXPECT_EQ(kFirstDate - Days{count}, kLastDate) << "- " << count;
  }
  EXPECT_EQ(kLastDate - kFirstDate, Days{span});
  EXPECT_EQ(DateType(3, 1, 2001) - DateType(2, 12, 2001), Days{17});
  EXPECT_EQ(DateType(2, 12, 2001) + std::chrono::days{16}, DateType(2, 28, 2001));
}

// The month rule's reference: chrono's year_month_day plus months, with the
// day limited to the new month's length (chrono leaves such a date !ok()).
std::chrono::year_month_day ChronoAddMonths(std::chrono::year_month_day date, std::int64_t count) {
  using namespace std::chrono;
  const year_month_day moved = date + months{static_cast<months::rep>(count)};
  return moved.ok() ? moved : moved.year() / moved.month() / last;
}

TEST(DateTools, AddMonthsAndYearsAgreeWithChronoAndTheMonthEndRule) {
  using namespace std::chrono;
  for (int y = 1596; y <= 2404; ++y) {
    for (unsigned m = 1; m <= 12; ++m) {
      const year_month_day monthEnd = year{y} / month{m} / last;
      for (const unsigned d : {1U, 15U, 28U, static_cast<unsigned>(monthEnd.day())}) {
        const year_month_day civil = year{y} / month{m} / day{d};
        const DateType date = DateType::FromYearMonthDay(civil).value();
        for (const std::int64_t count : {1, -1, 2, 11, 12, 13, -13, 25, 1200, -4800}) {
          const year_month_day expected = ChronoAddMonths(civil, count);
          ASSERT_EQ(date.AddMonths(count), DateType::FromYearMonthDay(expected))
              << date << " + " << count << " months";
          if (count % 12 == 0) {
            ASSERT_EQ(date.AddYears(count / 12), DateType::FromYearMonthDay(expected))
                << date << " + " << count / 12 << " years";
          }
        }
      }
    }
  }
}

TEST(DateTools, AddMonthsAndYearsKeepToTheCalendar) {
  EXPECT_EQ(DateType(1, 31, 2001).AddMonths(1), DateType(2, 28, 2001));
  EXPECT_EQ(DateType(1, 31, 2000).AddMonths(1), DateType(2, 29, 2000));
  EXPECT_EQ(DateType(2, 29, 2000).AddYears(1), DateType(2, 28, 2001));
  EXPECT_EQ(DateType(3, 31, 2001).AddMonths(-1), DateType(2, 28, 2001));
  // Year 0 counts as a year: 6/1/-1 + 1 year is 6/1/0, a day the moves reach.
  const DateType yearZero = DateType(6, 1, -1).AddYears(1);
  EXPECT_EQ(Fields(yearZero), (Ymd{0, 6, 1}));
  EXPECT_EQ(Fields(DateType(12, 15, -1).AddMonths(1)), (Ymd{0, 1, 15}));
  EXPECT_EQ(DateType(2, 29, -4).AddYears(4).AddYears(1), DateType(2, 28, 1));
  // Past the ends: the first or last day, for any count.
  for (const std::int64_t count : {std::int64_t{1}, std::int64_t{12}, kInt64Max}) {
    EXPECT_EQ(kLastDate.AddMonths(count), kLastDate) << count;
    EXPECT_EQ(kFirstDate.AddMonths(-count), kFirstDate) << -count;
    EXPECT_EQ(kLastDate.AddYears(count), kLastDate) << count;
    EXPECT_EQ(kFirstDate.AddYears(-count), kFirstDate) << -count;
  }
  EXPECT_EQ(kFirstDate.AddMonths(kInt64Max), kLastDate);
  EXPECT_EQ(kLastDate.AddMonths(kInt64Min), kFirstDate);
  EXPECT_EQ(kLastDate.AddYears(kInt64Min), kFirstDate);
  EXPECT_EQ(DateType(6, 15, 2000).AddYears(kInt64Max), kLastDate);
  EXPECT_EQ(DateType(6, 15, 2000).AddYears(kInt64Min), kFirstDate);
  EXPECT_EQ(DateType(6, 15, 2000).AddYears(kMaxYear - 2000), DateType(6, 15, kMaxYear));
  EXPECT_EQ(DateType(6, 15, 2000).AddYears(kMaxYear - 1999), kLastDate);
  EXPECT_EQ(DateType(12, 31, kMaxYear - 1).AddMonths(12), kLastDate);
  EXPECT_EQ(DateType(1, 31, kMaxYear).AddMonths(1), DateType(2, 28, kMaxYear));
  EXPECT_EQ(DateType(2, 29, kMinYear).AddYears(1), DateType(2, 28, kMinYear + 1));
}

// Month moves around the counts where AddMonths leaves its 32-bit path
// (+-2^30 months), at both ends of months and near the calendar's ends, are
// those of the month index counted in 64 bits with the plain month lengths.
TEST(DateTools, AddMonthsAgreesWithThePlainIndexAtEveryCount) {
  constexpr std::int64_t kEdge = std::int64_t{1} << 30;
  for (const Ymd start : {Ymd{2001, 1, 31}, Ymd{2000, 3, 1}, Ymd{1999, 12, 30}, Ymd{-7, 6, 15},
                          Ymd{2000, 2, 29}, Ymd{kMaxYear, 12, 31}, Ymd{kMinYear, 1, 1},
                          Ymd{kMaxYear - 89478485, 11, 30}, Ymd{kMinYear + 89478485, 2, 28}}) {
    const DateType date = Make(start);
    for (const std::int64_t count :
         {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, std::int64_t{11}, std::int64_t{-12},
          kEdge - 1, kEdge, kEdge + 1, -kEdge - 1, -kEdge, -kEdge + 1, 2 * kEdge, -2 * kEdge,
          12 * kEdge, -12 * kEdge}) {
      const std::int64_t index = start.year * std::int64_t{12} + (start.month - 1) + count;
      const std::int64_t year = index >= 0 ? index / 12 : -((-index + 11) / 12);
      const auto month = static_cast<std::int32_t>(index - 12 * year + 1);
      Ymd expected{0, 0, 0};
      if (year > kMaxYear) {
        expected = Ymd{kMaxYear, 12, 31};
      } else if (year < kMinYear) {
        expected = Ymd{kMinYear, 1, 1};
      } else {
        expected = Ymd{static_cast<std::int32_t>(year), month,
                       std::min(start.day, civil::MonthLength(year, month))};
      }
      EXPECT_EQ(Fields(date.AddMonths(count)), expected) << start << " + " << count << " months";
    }
  }
}

// The nearest date on a weekday, found by stepping a day at a time.
TEST(DateTools, NextAndPrevWeekdayFindTheNearestOtherDay) {
  const DateType start(2, 12, 2001);  // a Monday
  for (unsigned target = 0; target < 7; ++target) {
    const std::chrono::weekday weekday{target};
    DateType next = start + Days{1};
    while (next.Weekday() != weekday) {
      next += Days{1};
    }
    DateType previous = start - Days{1};
    while (previous.Weekday() != weekday) {
      previous -= Days{1};
    }
    EXPECT_EQ(start.NextWeekday(weekday), next) << "next " << target;
    EXPECT_EQ(start.PrevWeekday(weekday), previous) << "previous " << target;
    EXPECT_EQ(kLastDate.NextWeekday(weekday), kLastDate) << "past the last day";
    EXPECT_EQ(kFirstDate.PrevWeekday(weekday), kFirstDate) << "before the first day";
  }
  EXPECT_EQ(start.NextWeekday(std::chrono::Monday), DateType(2, 19, 2001));
  EXPECT_EQ(start.PrevWeekday(std::chrono::Monday), DateType(2, 5, 2001));
  EXPECT_EQ(start.NextWeekday(std::chrono::weekday{8}), start);
}

struct IsoCase {
  Ymd date;
  std::string_view text;
};

// ToIsoString writes each form, and FromIsoString reads it back; a day of
// year 0, which the moves reach, is written but not read back.
TEST(DateTools, IsoTextRoundTripsEveryForm) {
  for (const IsoCase& c : {
           IsoCase{{2001, 2, 12}, "2001-02-12"},
           IsoCase{{1, 1, 1}, "0001-01-01"},
           IsoCase{{9999, 12, 31}, "9999-12-31"},
           IsoCase{{0, 2, 29}, "0000-02-29"},
           IsoCase{{2000, 2, 29}, "2000-02-29"},
           IsoCase{{9996, 2, 29}, "9996-02-29"},
           IsoCase{{1900, 2, 28}, "1900-02-28"},
           IsoCase{{1999, 10, 9}, "1999-10-09"},
           IsoCase{{-1, 12, 31}, "-000001-12-31"},
           IsoCase{{-999999, 1, 1}, "-999999-01-01"},
           IsoCase{{-1000000, 1, 1}, "-1000000-01-01"},
           IsoCase{{10000, 1, 1}, "+010000-01-01"},
           IsoCase{{999999, 12, 31}, "+999999-12-31"},
           IsoCase{{1000000, 3, 1}, "+1000000-03-01"},
           IsoCase{{kMaxYear, 12, 31}, "+2147483647-12-31"},
           IsoCase{{kMinYear, 1, 1}, "-2147483648-01-01"},
       }) {
    const DateType date = Make(c.date);
    EXPECT_EQ(date.ToIsoString(), c.text) << c.date;
    EXPECT_EQ(DateType::FromIsoString(c.text),
              c.date.year != 0 ? std::optional<DateType>(date) : std::nullopt)
        << c.text;
  }
}

// Every factory that checks its input gives no date for a day of year 0;
// the conversion from std::chrono's days and the moves keep its days, as
// one-day steps do.
TEST(DateTools, CheckingFactoriesGiveNoDayOfYearZeroWhichTheMovesKeep) {
  using namespace std::chrono;
  const Ymd june15{0, 6, 15};
  const DateType yearZero = Make(june15);
  ASSERT_EQ(Fields(yearZero), june15);
  EXPECT_FALSE(yearZero.IsValid());
  EXPECT_EQ(DateType::FromMonthDayYear(6, 15, 0), std::nullopt);
  EXPECT_EQ(DateType::FromString("6/15/0"), std::nullopt);
  EXPECT_EQ(DateType::FromIsoString("0000-06-15"), std::nullopt);
  EXPECT_EQ(DateType::FromYearMonthDay(year{0} / June / 15), std::nullopt);
  EXPECT_EQ(DateType::FromIsoWeekDate(yearZero.ToIsoWeekDate()), std::nullopt);
  for (const Ymd& first : {Ymd{0, 1, 1}, Ymd{0, 12, 31}, Ymd{0, 2, 29}}) {
    const IsoWeekDate week = Make(first).ToIsoWeekDate();
    EXPECT_EQ(DateType::FromIsoWeekDate(week), std::nullopt) << first;
  }
  // 6/15/0 is day -719368 (1/1/0 is day -719528, and 166 days before June
  // 15 in a leap year).
  const std::int64_t dayNumber = -(1970 * std::int64_t{365} + 478) + 166;
  const std::optional<DateType> converted =
      DateType::FromSysDays(datedriver::SysDays{Days{dayNumber}});
  ASSERT_TRUE(converted.has_value());
  EXPECT_EQ(Fields(*converted), june15);
  EXPECT_EQ(Fields(DateType(6, 14, -1).AddDays(Days{367})), june15);
  EXPECT_EQ(Fields(DateType(6, 15, 1).AddDays(Days{-365})), june15);
  EXPECT_EQ(Fields(DateType(6, 15, -1) + Days{366}), june15);
  EXPECT_EQ(Fields(DateType(6, 15, -1).AddMonths(12)), june15);
  EXPECT_EQ(Fields(DateType(6, 15, 1).AddYears(-1)), june15);
  EXPECT_EQ(Fields(Make({0, 6, 8}).NextWeekday(yearZero.Weekday())), june15);
  EXPECT_EQ(Fields(Make({0, 6, 22}).PrevWeekday(yearZero.Weekday())), june15);
}

// A month outside 1 to 12 is refused in both texts, also where its low four
// bits name a month (17 is 16 + 1).
TEST(DateTools, TextsWithAMonthOutsideTheYearAreRefused) {
  for (const std::string_view month : {"0", "13", "16", "17", "18", "28", "31", "99"}) {
    const std::string plain = std::string(month) + "/1/2001";
    const std::string iso =
        "2001-" + std::string(month.size() == 1 ? "0" : "") + std::string(month) + "-01";
    EXPECT_EQ(DateType::FromString(plain), std::nullopt) << plain;
    EXPECT_EQ(DateType::FromIsoString(iso), std::nullopt) << iso;
    std::istringstream in(plain);
    DateType date;
    in >> date;
    EXPECT_TRUE(in.fail()) << plain;
    EXPECT_EQ(date, DateType()) << plain;
  }
}

TEST(DateTools, FromIsoStringRefusesEveryOtherText) {
  for (const std::string_view text : {
           "",
           "2001-2-12",
           "2001-02-1",
           "01-02-12",
           "02001-02-12",
           "2001/02/12",
           "2001-02-12 ",
           " 2001-02-12",
           "2001-02-12x",
           "2001-0212",
           "200102-12",
           "2001-02-30",
           "2001-13-01",
           "2001-00-10",
           "2001-01-00",
           "2001-02-29",
           "+2001-02-12",
           "+002001-02-12",
           "-000000-01-01",
           "+000000-01-01",
           "+10000-01-01",
           "-00001-12-31",
           "+0010000-01-01",
           "-0000001-12-31",
           "+2147483648-01-01",
           "-2147483649-12-31",
           "+99999999999-01-01",
           "2001-02-1a",
           "2001-+2-12",
           "2001--2-12",
           "++010000-01-01",
           "\xff\xfe",
       }) {
    EXPECT_EQ(DateType::FromIsoString(text), std::nullopt) << '"' << text << '"';
  }
}

TEST(DateTools, FromStringReadsWhatStreamOutputWrites) {
  for (const DateType& date : {DateType(2, 12, 2001), DateType(12, 31, -5), kFirstDate, kLastDate,
                               DateType(1, 1, 1), DateType(2, 29, -4)}) {
    std::ostringstream written;
    written << date;
    EXPECT_EQ(DateType::FromString(written.str()), date) << written.str();
  }
  for (const std::string_view text : {"",
                                      "2/12",
                                      "2/12/",
                                      "/12/2001",
                                      "02/12/2001",
                                      "2/012/2001",
                                      "2/12/02001",
                                      "2/12/0",
                                      "2/12/-0",
                                      "2/12/+2001",
                                      "+2/12/2001",
                                      "2/30/2001",
                                      "13/1/2001",
                                      "0/1/2001",
                                      "2/0/2001",
                                      "2/12/2001 ",
                                      " 2/12/2001",
                                      "2-12-2001",
                                      "2/12/2147483648",
                                      "2/12/-2147483649",
                                      "2/12/99999999999",
                                      "123/1/2001",
                                      "2//2001",
                                      "2/12/2001/",
                                      "ERROR: This is not a valid date."}) {
    EXPECT_EQ(DateType::FromString(text), std::nullopt) << '"' << text << '"';
  }
}

// operator>> takes one token as FromString does; on anything else it sets
// failbit and leaves the date as it was.
TEST(DateTools, StreamInputReadsOneTokenOrFails) {
  std::istringstream in("  2/12/2001\t12/31/-5\n2/30/2001 8/8/2005 02/12/2001");
  DateType date;
  in >> date;
  EXPECT_EQ(date, DateType(2, 12, 2001));
  in >> date;
  EXPECT_EQ(date, DateType(12, 31, -5));
  in >> date;
  EXPECT_TRUE(in.fail());
  EXPECT_EQ(date, DateType(12, 31, -5)) << "a failed read changed the date";
  in.clear();
  in >> date;
  EXPECT_EQ(date, DateType(8, 8, 2005));
  in >> date;
  EXPECT_TRUE(in.fail());
  EXPECT_EQ(date, DateType(8, 8, 2005));
  EXPECT_TRUE(in.eof());

  // A token longer than any date's text fails, however long it is, and is
  // taken whole: the next read starts after it.
  for (const std::string& token : {std::string(100000, '1'), std::string("12/31/-2147483648x"),
                                   std::string("12/31/-21474836481")}) {
    std::istringstream longToken(token + " 3/1/2000");
    longToken >> date;
    EXPECT_TRUE(longToken.fail()) << token.size() << " characters";
    EXPECT_EQ(date, DateType(8, 8, 2005));
    longToken.clear();
    longToken >> date;
    EXPECT_EQ(date, DateType(3, 1, 2000)) << "after a token of " << token.size() << " characters";
    date = DateType(8, 8, 2005);
  }
  std::istringstream longest("12/31/-2147483648");
  longest >> date;
  EXPECT_EQ(date, DateType(12, 31, kMinYear));
  date = DateType(8, 8, 2005);

  // At the end of the input nothing is read.
  std::istringstream empty("   ");
  empty >> date;
  EXPECT_TRUE(empty.fail());
  EXPECT_EQ(date, DateType(8, 8, 2005));
}

// A character classification of its own, as a locale can carry: the C
// locale's, with ',' a space and ' ' not one.
class CommaSeparated : public std::ctype<char> {
 public:
  CommaSeparated() : std::ctype<char>(Table().data()) {}

 private:
  static const std::array<mask, table_size>& Table() {
    static const std::array<mask, table_size> table = [] {
      std::array<mask, table_size> classes{};
      const mask* classic = classic_table();
      for (std::size_t c = 0; c < table_size; ++c) {
        classes[c] = classic[c];
      }
      classes[static_cast<unsigned char>(',')] |= space;
      classes[static_cast<unsigned char>(' ')] &= static_cast<mask>(~space);
      return classes;
    }();
    return table;
  }
};

// operator>> ends its token where the stream's locale sees white space, and
// skips what the locale calls white space before it, as the standard
// extractors do.
TEST(DateTools, StreamInputTakesWhiteSpaceFromTheLocale) {
  std::istringstream in(",,2/12/2001,3/1/2000, 12/31/-5");
  in.imbue(std::locale(std::locale::classic(), new CommaSeparated));
  DateType date;
  in >> date;
  EXPECT_FALSE(in.fail()) << "',' did not end the token";
  EXPECT_EQ(date, DateType(2, 12, 2001));
  in >> date;
  EXPECT_FALSE(in.fail()) << "',' did not end the token";
  EXPECT_EQ(date, DateType(3, 1, 2000));
  in >> date;
  EXPECT_TRUE(in.fail()) << "' ' was skipped though the locale says it is no space";
  EXPECT_EQ(date, DateType(3, 1, 2000));

  // In the plain locale ',' is part of the token, which is then no date.
  std::istringstream plain("2/12/2001,3/1/2000 12/31/-5");
  plain.imbue(std::locale::classic());
  plain >> date;
  EXPECT_TRUE(plain.fail());
  plain.clear();
  plain >> date;
  EXPECT_EQ(date, DateType(12, 31, -5));
}

struct HalfReadCase {
  std::string typed;  // all the input ReadDate gets
  Ymd fields;         // the fields it leaves
  std::string_view iso;
};

// A date ReadDate left half-read is no day of the calendar. Every operation
// on it gives a defined result (the sanitizer build shows no undefined
// behaviour), with the widest fields: the week date is {year, 0, 0}, the day
// of the year 0, the moves leave it where it is, and the ISO text writes the
// three fields in full as they are.
TEST(DateTools, EveryOperationOnAHalfReadDateIsDefined) {
  const std::string minText = std::to_string(kMinYear);
  const std::string maxText = std::to_string(kMaxYear);
  for (const HalfReadCase& c : {
           HalfReadCase{minText + " " + minText + " " + minText + "\n",
                        {kMinYear, kMinYear, kMinYear},
                        "-2147483648--2147483648--2147483648"},
           HalfReadCase{maxText + " " + maxText + " " + maxText + "\n",
                        {kMaxYear, kMaxYear, kMaxYear},
                        "+2147483647-2147483647-2147483647"},
           HalfReadCase{"1 " + minText + " " + minText + "\n",
                        {kMinYear, 1, kMinYear},
                        "-2147483648-01--2147483648"},
           HalfReadCase{"12 " + maxText, {2000, 12, kMaxYear}, "2000-12-2147483647"},
           HalfReadCase{"13 1 2001\n", {2001, 13, 1}, "2001-13-01"},
           HalfReadCase{"16 1 2001\n", {2001, 16, 1}, "2001-16-01"},
           HalfReadCase{"17 1 2001\n", {2001, 17, 1}, "2001-17-01"},
           HalfReadCase{"2 29 2001\n", {2001, 2, 29}, "2001-02-29"},
           HalfReadCase{"0 1 2001\n", {2001, 0, 1}, "2001-00-01"},
           HalfReadCase{"1 0 10000\n", {10000, 1, 0}, "+010000-01-00"},
           HalfReadCase{"4 31 -1\n", {-1, 4, 31}, "-000001-04-31"},
       }) {
    SCOPED_TRACE(testing::Message() << "half-read " << c.fields);
    const DateType date = HalfRead(c.typed);
    ASSERT_EQ(Fields(date), c.fields);
    EXPECT_FALSE(date.IsValid());
    EXPECT_EQ(date.ToIsoString(), c.iso);
    EXPECT_EQ(date.DayOfYear(), 0);
    EXPECT_EQ(date.ToIsoWeekDate(), (IsoWeekDate{c.fields.year, 0, 0}));
    for (const std::int64_t count : {std::int64_t{1}, std::int64_t{-1}, std::int64_t{12},
                                     std::int64_t{-400}, kInt64Max, kInt64Min}) {
      EXPECT_EQ(date.AddMonths(count), date) << "AddMonths(" << count << ")";
      EXPECT_EQ(date.AddYears(count), date) << "AddYears(" << count << ")";
      EXPECT_EQ(date.AddDays(Days{count}), date) << "AddDays(" << count << ")";
      EXPECT_EQ(date + Days{count}, date) << "+ " << count;
      EXPECT_EQ(date - Days{count}, date) << "- " << count;
    }
    for (const std::int32_t count : {1, -1, kMinYear, kMaxYear}) {
      DateType advanced = date;
      advanced.AdvanceDays(count);
      EXPECT_EQ(advanced, date) << "AdvanceDays(" << count << ")";
      DateType movedBack = date;
      movedBack.BackDays(count);
      EXPECT_EQ(movedBack, date) << "BackDays(" << count << ")";
    }
    EXPECT_EQ(date.NextWeekday(std::chrono::Monday), date);
    EXPECT_EQ(date.PrevWeekday(std::chrono::Sunday), date);
    std::ostringstream streamed;
    streamed << date;
    EXPECT_EQ(streamed.str(), "ERROR: This is not a valid date.");
    {
      const ConsoleCapture console;
      date.PrintDate();
      EXPECT_EQ(console.Output(), "ERROR: This is not a valid date.\n");
    }
    // Meaningless but defined: the day counts, weekday, order and hash.
    EXPECT_EQ(date.DaysSince(date), 0);
    EXPECT_EQ(date - date, Days{0});
    static_cast<void>(date.DaysSince(kFirstDate) + kLastDate.DaysSince(date));
    static_cast<void>(date.ToSysDays());
    EXPECT_TRUE(date.Weekday().ok());
    EXPECT_EQ(date.ComparedTo(date), 0);
    EXPECT_EQ(date.ComparedCentury(date), 0);
    static_cast<void>(date.ComparedTo(kLastDate) + date.ComparedCentury(kFirstDate));
    EXPECT_EQ(std::hash<DateType>{}(date), std::hash<DateType>{}(HalfRead(c.typed)));
#if defined(DATEDRIVER_HAS_FORMAT)
    EXPECT_EQ(std::format("{}", date), "ERROR: This is not a valid date.");
    EXPECT_EQ(std::format("{:i}", date), c.iso);
#endif
  }
}

// Only the constructor, SetDate, PrintDate() and ReadDate() touch the
// standard streams. The operations refusing what they are given (where a
// careless one would go through the constructor and its message), and those
// given streams of their own, leave std::cout and std::cerr empty and std::cin
// unread.
TEST(DateTools, OperationsOffTheConsoleLeaveTheStandardStreamsAlone) {
  const ConsoleCapture console("2 12 2001\n");
  const DateType date(2, 12, 2001);
  EXPECT_EQ(DateType::FromMonthDayYear(2, 29, 2001), std::nullopt);
  EXPECT_EQ(DateType::FromYearMonthDay(std::chrono::year{2001} / 2 / 29), std::nullopt);
  EXPECT_EQ(DateType::FromIsoWeekDate({2001, 60, 9}), std::nullopt);
  EXPECT_EQ(DateType::FromIsoString("2001-02-30"), std::nullopt);
  EXPECT_EQ(DateType::FromString("2/30/2001"), std::nullopt);
  EXPECT_EQ(DateType::Parse("%d.%m.%Y", "30.02.2001"), std::nullopt);
  EXPECT_EQ(DateType::NthWeekday(2001, 2, std::chrono::Monday, 5), std::nullopt);
  EXPECT_EQ(date.WithDay(29), std::nullopt);
  EXPECT_EQ(date.WithMonth(13), std::nullopt);
  EXPECT_EQ(date.WithYear(0), std::nullopt);
  EXPECT_EQ(date.Format("%F"), "2001-02-12");
  EXPECT_TRUE(DateType::TodayUtc().IsValid());
  std::ostringstream printed;
  date.PrintDate(printed);
  printed << date;
  EXPECT_EQ(printed.str(), "2/12/2001\n2/12/2001");
  std::istringstream typed("13 5 2001\n");
  std::ostringstream prompts;
  DateType read;
  read.ReadDate(typed, prompts);
  EXPECT_FALSE(prompts.str().empty());
  std::istringstream text("2/30/2001");
  text >> read;
  EXPECT_TRUE(text.fail());
  EXPECT_EQ(console.Output(), "");
  EXPECT_EQ(console.Errors(), "");
  std::string unread;
  std::getline(std::cin, unread);
  EXPECT_EQ(unread, "2 12 2001");
}

// The operations are constant expressions.
static_assert(DateType(1, 1, 1970).Weekday() == std::chrono::Thursday);
static_assert(DateType(12, 31, 2000).DayOfYear() == 366);
static_assert(DateType(1, 1, 2005).ToIsoWeekDate() == IsoWeekDate{2004, 53, 6});
static_assert(DateType::FromIsoWeekDate({2004, 53, 6}) == DateType(1, 1, 2005));
static_assert(DateType(1, 31, 2000).AddMonths(1) == DateType(2, 29, 2000));
static_assert(DateType(2, 29, 2000).AddYears(1) == DateType(2, 28, 2001));
static_assert(DateType(12, 31, 1999) + Days{1} == DateType(1, 1, 2000));
static_assert(DateType::FromIsoString("2001-02-12") == DateType(2, 12, 2001));
static_assert(DateType::FromString("12/31/-5") == DateType(12, 31, -5));
static_assert(DateType(2, 12, 2001).NextWeekday(std::chrono::Monday) == DateType(2, 19, 2001));

#if defined(DATEDRIVER_HAS_FORMAT)
TEST(DateTools, FormatWritesWhatStreamOutputWritesWithFillAlignAndWidth) {
  const DateType date(2, 12, 2001);
  EXPECT_EQ(std::format("{}", date), "2/12/2001");
  EXPECT_EQ(std::format("{:>12}", date), "   2/12/2001");
  EXPECT_EQ(std::format("{:<11}|", date), "2/12/2001  |");
  EXPECT_EQ(std::format("{:*^13}", date), "**2/12/2001**");
  EXPECT_EQ(std::format("{:i}", date), "2001-02-12");
  EXPECT_EQ(std::format("{:*>14i}", DateType(12, 31, -5)), "*-000005-12-31");
  EXPECT_EQ(std::format("{:4}", date), "2/12/2001");
  DateType yearZero(1, 1, 1);
  yearZero.BackDays(1);
  EXPECT_EQ(std::format("{}", yearZero), "ERROR: This is not a valid date.");
}
#endif

}  // namespace
