// DateType as a value among the standard library's: ==, <=> and std::hash,
// operator<<, the conversions to and from std::chrono, and DaysSince.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <iomanip>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>

#include "CivilSteps.h"
#include "ConsoleCapture.h"
#include "TestDates.h"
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

// The order of time itself: dates listed from the earliest to the latest,
// pairs that differ in one field with the other fields pulling the other way,
// at the ends of the years and around year 0. Every comparison agrees with
// their places in the list.
TEST(DateValue, ComparisonsFollowTime) {
  const DateType dates[] = {
      DateType(1, 1, kMinYear),   DateType(12, 31, kMinYear), DateType(1, 31, -2),
      DateType(12, 1, -1),        DateType(12, 31, -1),       YearZeroEnd(),
      DateType(1, 1, 1),          DateType(12, 1, 1999),      DateType(1, 31, 2000),
      DateType(2, 1, 2000),       DateType(2, 29, 2000),      DateType(3, 1, 2000),
      DateType(12, 31, kMaxYear),
  };
  const int count = static_cast<int>(std::size(dates));
  for (int i = 0; i < count; ++i) {
    for (int j = 0; j < count; ++j) {
      const DateType& a = dates[i];
      const DateType& b = dates[j];
      SCOPED_TRACE(testing::Message() << a << " against " << b);
      const int expected = i < j ? -1 : (i > j ? 1 : 0);
      EXPECT_EQ(Sign(a <=> b), expected);
      EXPECT_EQ(a.ComparedTo(b), expected);
      EXPECT_EQ(a == b, i == j);
      EXPECT_EQ(a != b, i != j);
      EXPECT_EQ(a < b, i < j);
      EXPECT_EQ(a <= b, i <= j);
      EXPECT_EQ(a > b, i > j);
      EXPECT_EQ(a >= b, i >= j);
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

// The hash is SplitMix64's finaliser of (year << 32) ^ (month << 16) ^ day.
// Fields that pack to multiples of its increment 0x9E3779B97F4A7C15 give the
// generator's published first outputs from seed 0: 0xE220A8397B1DCDAF and
// 0x6E789E6AA1B965F4. Only a date ReadDate left half-read holds such fields.
TEST(DateValue, HashIsSplitMixOfTheFields) {
  struct Case {
    std::string typed;
    std::uint64_t hash;
  };
  // 0x9E3779B9 is year -1640531527, 0x7F4A month 32586, 0x7C15 day 31765;
  // twice the increment, 0x3C6EF372FE94F82A: year 1013904242, month 65172,
  // day 63530.
  for (const Case& c : {Case{"32586 31765 -1640531527\n", 0xE220'A839'7B1D'CDAF},
                        Case{"65172 63530 1013904242\n", 0x6E78'9E6A'A1B9'65F4}}) {
    EXPECT_EQ(std::hash<DateType>{}(testdates::HalfRead(c.typed)), static_cast<std::size_t>(c.hash))
        << c.typed;
  }
}

// Every bit of the hash depends on every bit of the year: for each bit of
// the year and each bit of the hash, flipping that year bit of some date
// flips that hash bit.
TEST(DateValue, EveryHashBitDependsOnEveryYearBit) {
  constexpr int kHashBits = static_cast<int>(8 * sizeof(std::size_t));
  const std::hash<DateType> hash;
  std::mt19937 random(2001);
  std::uniform_int_distribution<std::int32_t> anyYear(kMinYear, kMaxYear);
  std::size_t flipped[32] = {};  // per year bit, the hash bits seen to flip
  for (int sample = 0; sample < 64; ++sample) {
    const std::int32_t year = anyYear(random);
    const auto month = static_cast<std::int32_t>(sample % 12 + 1);
    const auto day = static_cast<std::int32_t>(sample % 28 + 1);
    for (int bit = 0; bit < 32; ++bit) {
      const auto other = static_cast<std::int32_t>(static_cast<std::uint32_t>(year) ^ (1U << bit));
      if (year == 0 || other == 0) {
        continue;
      }
      flipped[bit] |= hash(DateType(month, day, year)) ^ hash(DateType(month, day, other));
    }
  }
  for (int bit = 0; bit < 32; ++bit) {
    for (int hashBit = 0; hashBit < kHashBits; ++hashBit) {
      EXPECT_NE((flipped[bit] >> hashBit) & 1, 0U)
          << "hash bit " << hashBit << " never depends on year bit " << bit;
    }
  }
}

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
