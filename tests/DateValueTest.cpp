// DateType as a value among the standard library's: ==, <=> and std::hash,
// operator<<, the conversions to and from std::chrono, and DaysSince.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>

#include "CivilSteps.h"
#include "ConsoleCapture.h"
#include "datedriver/DateType.h"

using datedriver::DateType;
using datedriver::Days;
using datedriver::SysDays;

namespace {

using civil::kMaxYear;
using civil::kMinYear;

using civil::kFirstDay;
using civil::kLastDay;

// 12/31/0, the day before 1/1/1: a date only the moves and conversions reach.
DateType YearZeroEnd() {
  DateType date(1, 1, 1);
  date.BackDays(1);
  return date;
}

// A std::chrono date as month/day/year (g++ 12's chrono has no operator<<).
std::string Shown(const std::chrono::year_month_day& date) {
  return std::to_string(static_cast<unsigned>(date.month())) + "/" +
         std::to_string(static_cast<unsigned>(date.day())) + "/" +
         std::to_string(static_cast<int>(date.year()));
}

// The sign of a std::strong_ordering as -1, 0 or 1.
int Sign(std::strong_ordering order) {
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Compile-time use: constructors, comparisons, moves and distances.
static_assert(DateType(3, 1, 2000) > DateType(2, 29, 2000));
static_assert(DateType(2, 12, 2001).ComparedTo(DateType(2, 12, 2001)) == 0);
static_assert(DateType(3, 1, 2001).DaysSince(DateType(2, 12, 2001)) == 17);
static_assert(DateType::IsValidDate(2, 29, -400) && !DateType::IsValidDate(2, 29, -100));
static_assert([] {
  DateType date(12, 31, 1999);
  date.AdvanceDays(1);
  return date == DateType(1, 1, 2000);
}());

TEST(DateValue, OrderOperatorsAgreeWithComparedTo) {
  // Pairs that differ in one field, with the other fields pulling the other
  // way, at the ends of the years and around year 0.
  const DateType dates[] = {
      DateType(1, 1, kMinYear),   DateType(12, 31, kMinYear),
      DateType(12, 31, -1),       YearZeroEnd(),
      DateType(1, 1, 1),          DateType(12, 1, 1999),
      DateType(1, 31, 2000),      DateType(2, 1, 2000),
      DateType(2, 29, 2000),      DateType(3, 1, 2000),
      DateType(12, 31, kMaxYear),
  };
  for (const DateType& a : dates) {
    for (const DateType& b : dates) {
      SCOPED_TRACE(testing::Message() << a << " against " << b);
      EXPECT_EQ(Sign(a <=> b), a.ComparedTo(b));
      EXPECT_EQ(a == b, a.ComparedTo(b) == 0);
      EXPECT_EQ(a < b, a.ComparedTo(b) == -1);
    }
  }
}

TEST(DateValue, SetOrdersDatesByTime) {
  const std::set<DateType> dates{DateType(3, 1, 2000), DateType(12, 31, 1999),
                                 DateType(2, 29, 2000), DateType(1, 1, 2000)};
  std::ostringstream order;
  for (const DateType& date : dates) {
    order << date << ' ';
  }
  EXPECT_EQ(order.str(), "12/31/1999 1/1/2000 2/29/2000 3/1/2000 ");
}

TEST(DateValue, HashAgreesWithEqualityAndSpreadsDates) {
  DateType set;
  set.SetDate(2, 12, 2001);
  DateType moved(2, 11, 2001);
  moved.AdvanceDays(1);
  const std::hash<DateType> hash;
  EXPECT_EQ(hash(set), hash(DateType(2, 12, 2001)));
  EXPECT_EQ(hash(moved), hash(DateType(2, 12, 2001)));

  // Every day of four years, and the same day of consecutive years.
  std::unordered_set<std::size_t> hashes;
  std::unordered_set<DateType> dates;
  DateType day(1, 1, 2000);
  for (int i = 0; i < 1461; ++i, day.AdvanceDays(1)) {
    hashes.insert(hash(day));
    dates.insert(day);
  }
  for (std::int32_t year = -1000; year < 1000; ++year) {
    hashes.insert(hash(DateType(6, 15, year == 0 ? 1 : year)));
  }
  EXPECT_EQ(dates.size(), 1461U);
  EXPECT_GE(hashes.size(), 1461U + 1999U - 20U) << "too many dates share a hash";
}

struct StreamCase {
  DateType date;
  std::string text;
};

// A table that takes the hash's low bits (open addressing with a power-of-two
// size) must spread dates that differ only in their years' high bits: the low
// 16 bits of January 1 of the years k * 2^20 take nearly as many values as
// there are years, as random values would (2016 expected of 2048).
TEST(DateValue, HashSpreadsHighYearBitsIntoItsLowBits) {
  const std::hash<DateType> hash;
  std::set<std::size_t> lowBits;
  for (std::int32_t k = -1024; k < 1024; ++k) {
    const std::int32_t year = k == 0 ? 1 : k * (1 << 20);
    lowBits.insert(hash(DateType(1, 1, year)) & 0xFFFF);
  }
  EXPECT_GT(lowBits.size(), 1950U);
}

static_assert(std::hash<DateType>{}(DateType(2, 12, 2001)) ==
                  std::hash<DateType>{}(DateType(2, 12, 2001)),
              "the hash is a constant expression");

TEST(DateValue, StreamOutputIsWhatPrintDateWritesWithoutTheLineEnd) {
  const StreamCase cases[] = {
      {DateType(), "1/1/2000"},
      {DateType(2, 12, 2001), "2/12/2001"},
      {DateType(12, 31, -1), "12/31/-1"},
      {DateType(1, 1, kMinYear), "1/1/-2147483648"},
      {DateType(12, 31, kMaxYear), "12/31/2147483647"},
      {YearZeroEnd(), "ERROR: This is not a valid date."},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::ostringstream out;
    out << c.date;
    EXPECT_EQ(out.str(), c.text);
  }
}

TEST(DateValue, StreamOutputIgnoresNumberFlagsAndPadsTheWholeDate) {
  std::ostringstream out;
  out << std::hex << std::showpos << std::uppercase << DateType(12, 31, 1999) << '|'
      << std::setw(12) << DateType(2, 12, 2001) << '|' << std::left << std::setw(11)
      << DateType(8, 8, 2005) << '|';
  EXPECT_EQ(out.str(), "12/31/1999|   2/12/2001|8/8/2005   |");
}

TEST(DateValue, StreamFlagsReachNeitherStreamOutputNorPrintDate) {
  ConsoleCapture console;
  std::cout << std::hex << DateType(12, 31, 1999);
  DateType(12, 31, 1999).PrintDate();
  std::cout << std::dec;
  EXPECT_EQ(console.Output(), "12/31/199912/31/1999\n");
}

TEST(DateValue, ChronoConversionsAgreeWithChronoOverItsWholeRange) {
  using namespace std::chrono;
  const sys_days first = year_month_day{year::min() / January / 1};
  const sys_days last = year_month_day{year::max() / December / 31};
  for (sys_days day = first; day <= last; day += days{1}) {
    const year_month_day civil{day};
    const std::optional<DateType> date = DateType::FromSysDays(day);
    const std::optional<DateType> fromCivil = DateType::FromYearMonthDay(civil);
    const bool same = date.has_value() && date->YearIs() == static_cast<int>(civil.year()) &&
                      date->MonthIs() == static_cast<std::int32_t>(unsigned{civil.month()}) &&
                      date->DayIs() == static_cast<std::int32_t>(unsigned{civil.day()});
    // FromYearMonthDay checks its input, and gives no day of year 0.
    const std::optional<DateType> expectedFromCivil = civil.year() != year{0} ? date : std::nullopt;
    // One plain test per day; the assertions say what differs.
    if (!same || fromCivil != expectedFromCivil || date->ToSysDays() != day) {
      ASSERT_TRUE(date.has_value()) << "FromSysDays refused " << Shown(civil);
      ASSERT_EQ(fromCivil, expectedFromCivil) << "FromYearMonthDay of " << Shown(civil);
      ASSERT_TRUE(same) << "FromSysDays gave " << *date << " for " << Shown(civil);
      ASSERT_EQ(date->ToSysDays().time_since_epoch().count(), day.time_since_epoch().count())
          << "ToSysDays of " << Shown(civil);
    }
  }
}

TEST(DateValue, FromSysDaysRefusesDaysOutsideTheYears) {
  const std::int64_t outside[] = {kFirstDay - 1, kLastDay + 1,
                                  std::numeric_limits<std::int64_t>::min(),
                                  std::numeric_limits<std::int64_t>::max()};
  for (const std::int64_t number : outside) {
    EXPECT_FALSE(DateType::FromSysDays(SysDays{Days{number}}).has_value()) << "day " << number;
  }
  EXPECT_EQ(DateType::FromSysDays(SysDays{Days{kFirstDay}}), DateType(1, 1, kMinYear));
  EXPECT_EQ(DateType::FromSysDays(SysDays{Days{kLastDay}}), DateType(12, 31, kMaxYear));
  EXPECT_EQ(DateType(1, 1, kMinYear).ToSysDays().time_since_epoch().count(), kFirstDay);
  EXPECT_EQ(DateType(12, 31, kMaxYear).ToSysDays().time_since_epoch().count(), kLastDay);
}

TEST(DateValue, FromYearMonthDayRefusesWhatIsNotOk) {
  using namespace std::chrono;
  const year_month_day notOk[] = {
      year{2001} / February / 29, year{1900} / February / 29, year{2005} / April / 31,
      year{2005} / month{13} / 1, year{2005} / month{0} / 1,  year{2005} / January / 0,
      year{-32768} / January / 1,
  };
  for (const year_month_day& date : notOk) {
    EXPECT_FALSE(DateType::FromYearMonthDay(date).has_value()) << Shown(date);
  }
  // Year 0 is the year before 1 in both calendars; the factory that checks
  // gives no day of it, the conversion from days keeps it.
  EXPECT_EQ(DateType::FromYearMonthDay(year{0} / December / 31), std::nullopt);
  EXPECT_EQ(DateType::FromSysDays(sys_days{year{0} / December / 31}), YearZeroEnd());
}

struct DistanceCase {
  DateType to;
  DateType from;
  std::int64_t days;
};

TEST(DateValue, DaysSinceCountsTheDaysBetween) {
  const DistanceCase cases[] = {
      {DateType(3, 1, 2001), DateType(2, 12, 2001), 17},
      {DateType(2, 12, 2001), DateType(3, 1, 2001), -17},
      {DateType(8, 8, 2005), DateType(8, 8, 2005), 0},
      {DateType(1, 1, 2001), DateType(1, 1, 2000), 366},
      {DateType(1, 1, 1901), DateType(1, 1, 1900), 365},
      {DateType(1, 1, 1), DateType(12, 31, -1), 367},  // through the leap year 0
      {DateType(12, 31, kMaxYear), DateType(1, 1, kMinYear), kLastDay - kFirstDay},
      {DateType(1, 1, kMinYear), DateType(12, 31, kMaxYear), kFirstDay - kLastDay},
  };
  for (const DistanceCase& c : cases) {
    EXPECT_EQ(c.to.DaysSince(c.from), c.days) << c.to << " since " << c.from;
  }
}

TEST(DateValue, DaysSinceUndoesAMove) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<std::int32_t> anyYear(kMinYear, kMaxYear);
  std::uniform_int_distribution<std::int32_t> anyCount(std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max());
  for (int i = 0; i < 10000; ++i) {
    const std::int32_t year = anyYear(random);
    const DateType start(1 + i % 12, 1 + i % 28, year == 0 ? 1 : year);
    const std::int32_t count = anyCount(random);
    DateType moved = start;
    moved.AdvanceDays(count);
    // A move that reached an end stopped there.
    if (moved == DateType(12, 31, kMaxYear) || moved == DateType(1, 1, kMinYear)) {
      continue;
    }
    ASSERT_EQ(moved.DaysSince(start), count) << start << " advanced by " << count;
  }
}

}  // namespace
