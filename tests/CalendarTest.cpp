// The calendar conversions under DateType's day arithmetic: day numbers of
// consecutive dates are consecutive, and the two conversions invert each
// other, over whole 400-year eras at the middle and both ends of the 32-bit
// years.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "CivilSteps.h"
#include "datedriver/Calendar.h"
#include "datedriver/detail/CalendarArithmetic.h"
#include "datedriver/detail/Weeks.h"

namespace {

using civil::kMaxYear;
using civil::kMinYear;

using civil::kFirstDay;
using civil::kLastDay;

TEST(Calendar, DayNumbersOfKnownDates) {
  EXPECT_EQ(datedriver::detail::DayNumber(1970, 1, 1), 0);
  EXPECT_EQ(datedriver::detail::DayNumber(1969, 12, 31), -1);
  EXPECT_EQ(datedriver::detail::DayNumber(2000, 1, 1), 10957);  // 30 years, 7 leap days
  EXPECT_EQ(datedriver::detail::DayNumber(2000, 2, 29), 10957 + 31 + 28);
  EXPECT_EQ(datedriver::detail::DayNumber(kMinYear, 1, 1), kFirstDay);
  EXPECT_EQ(datedriver::detail::DayNumber(kMaxYear, 12, 31), kLastDay);
  EXPECT_EQ(datedriver::detail::kFirstDayNumber, kFirstDay);
  EXPECT_EQ(datedriver::detail::kLastDayNumber, kLastDay);
  // Days back are counted from 2/29/2147484000: from 12/31/2147483647, 352
  // years to 12/31/2147483999, 85 of them leap years (the 88 divisible by 4
  // from 2147483648 on, less the centuries 2147483700, 2147483800 and
  // 2147483900), then 31 + 29 days.
  EXPECT_EQ(datedriver::detail::DaysBack(kMaxYear, 12, 31), 352 * 365 + 85 + 31 + 29);
  EXPECT_EQ(datedriver::detail::DaysBack(kMaxYear, 12, 30),
            datedriver::detail::DaysBack(kMaxYear, 12, 31) + 1);
  EXPECT_EQ(datedriver::detail::kFirstDaysBack - datedriver::detail::kLastDaysBack,
            kLastDay - kFirstDay);
}

TEST(Calendar, LeapYearsFollowTheGregorianRule) {
  for (const std::int32_t year : {0, 2000, -4, -400, 2004, kMinYear}) {
    EXPECT_TRUE(datedriver::IsLeapYear(year)) << year;
  }
  for (const std::int32_t year : {1900, -100, -1, 2001, 2100, kMaxYear}) {
    EXPECT_FALSE(datedriver::IsLeapYear(year)) << year;
  }
  // Every 400 years hold 97 leap years, at both ends, around year 0 and
  // where C++'s truncating remainder turns from negative to positive.
  for (const std::int64_t first : {std::int64_t{kMinYear}, std::int64_t{-200},
                                   std::int64_t{kMaxYear} - 399, std::int64_t{1601}}) {
    int leapYears = 0;
    for (std::int64_t year = first; year < first + 400; ++year) {
      leapYears += datedriver::IsLeapYear(static_cast<std::int32_t>(year)) ? 1 : 0;
    }
    EXPECT_EQ(leapYears, 97) << "400 years from " << first;
  }
}

// The one leap rule agrees with the reference's at both widths: the 32-bit
// years, and the 64-bit ones beyond them that the week dates reach.
TEST(Calendar, LeapRuleAgreesWithTheReferenceAtBothWidths) {
  for (const std::int64_t first :
       {std::int64_t{kMinYear} - 401, std::int64_t{-401}, std::int64_t{kMaxYear} - 400}) {
    for (std::int64_t year = first; year <= first + 802; ++year) {
      ASSERT_EQ(datedriver::detail::FollowsLeapRule(year), civil::Leap(year)) << year;
      ASSERT_EQ(datedriver::detail::DaysInYear(year), civil::Leap(year) ? 366 : 365) << year;
      if (year >= kMinYear && year <= kMaxYear) {
        ASSERT_EQ(datedriver::IsLeapYear(static_cast<std::int32_t>(year)), civil::Leap(year))
            << year;
      }
    }
  }
}

// The days before each month of a common year are the reference's month
// lengths summed; no month is 0.
TEST(Calendar, DaysBeforeEachMonthSumTheMonthLengths) {
  std::int32_t before = 0;
  for (std::int32_t month = 1; month <= 12; ++month) {
    EXPECT_EQ(datedriver::detail::kDaysBeforeMonth[static_cast<std::size_t>(month)], before)
        << month;
    before += civil::MonthLength(2001, month);
  }
  EXPECT_EQ(before, 365);
  for (const std::size_t noMonth : {0U, 13U, 14U, 15U}) {
    EXPECT_EQ(datedriver::detail::kDaysBeforeMonth[noMonth], 0) << noMonth;
  }
}

// Walks 400 years from 1/1 of `firstYear`, one date at a time with the plain
// month lengths of the tests' reference, checking each date's day number
// against the one before it and converting it back.
void ExpectCycleConsistent(std::int32_t firstYear) {
  SCOPED_TRACE(testing::Message() << "400 years from " << firstYear);
  std::int64_t expected = datedriver::detail::DayNumber(firstYear, 1, 1);
  for (std::int32_t offset = 0; offset < 400; ++offset) {
    const std::int32_t year = firstYear + offset;
    for (std::int32_t month = 1; month <= 12; ++month) {
      for (std::int32_t day = 1; day <= civil::MonthLength(year, month); ++day) {
        const std::int64_t number = datedriver::detail::DayNumber(year, month, day);
        ASSERT_EQ(number, expected) << month << "/" << day << "/" << year;
        const datedriver::detail::CivilDate civil = datedriver::detail::CivilFromDayNumber(number);
        ASSERT_TRUE(civil.year == year && civil.month == month && civil.day == day)
            << "day " << number << " converted back to " << civil.month << "/" << civil.day << "/"
            << civil.year << ", not " << month << "/" << day << "/" << year;
        ++expected;
      }
    }
  }
  EXPECT_EQ(expected - datedriver::detail::DayNumber(firstYear, 1, 1), civil::kDaysPerEra);
}

// The high 64 bits of a * b by schoolbook multiplication in 16-bit digits:
// a reference that shares no step with the library's 32-bit halves.
std::uint64_t HighProductByDigits(std::uint64_t a, std::uint64_t b) {
  std::uint64_t digits[8] = {};
  for (int i = 0; i < 4; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < 4; ++j) {
      const std::uint64_t term =
          ((a >> (16 * i)) & 0xFFFF) * ((b >> (16 * j)) & 0xFFFF) + digits[i + j] + carry;
      digits[i + j] = term & 0xFFFF;
      carry = term >> 16;
    }
    digits[i + 4] += carry;
  }
  return digits[4] | digits[5] << 16 | digits[6] << 32 | digits[7] << 48;
}

TEST(Calendar, HighProductsAreExactOnEveryTarget) {
  // Halves of 0, 1, 2^31 and 2^32 - 1 put every carry between the partial
  // products at its edge; then the calendar's own factors and random ones.
  std::vector<std::uint64_t> values;
  for (const std::uint64_t high : {0ULL, 1ULL, 0x8000'0000ULL, 0xFFFF'FFFFULL}) {
    for (const std::uint64_t low : {0ULL, 1ULL, 0x8000'0000ULL, 0xFFFF'FFFFULL}) {
      values.push_back(high << 32 | low);
    }
  }
  values.insert(values.end(),
                {datedriver::detail::kCenturyReciprocal, datedriver::detail::kYearReciprocal,
                 static_cast<std::uint64_t>(datedriver::detail::kFirstDaysBack)});
  std::mt19937_64 random(146097);
  for (int i = 0; i < 2000; ++i) {
    values.push_back(random() >> (i % 64));
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Every pair among the edges and the calendar's factors, a sample of the rest.
    for (std::size_t j = 0; j < values.size(); j += i < 19 || j < 19 ? 1 : 1 + i % 7) {
      const std::uint64_t a = values[i];
      const std::uint64_t b = values[j];
      const std::uint64_t expected = HighProductByDigits(a, b);
      if (datedriver::detail::MulHighPortable(a, b) != expected ||
          datedriver::detail::MulHigh(a, b) != expected) {
        FAIL() << "high half of " << a << " * " << b << ": expected " << expected << ", portable "
               << datedriver::detail::MulHighPortable(a, b) << ", chosen "
               << datedriver::detail::MulHigh(a, b);
      }
    }
  }
}

TEST(Calendar, ConversionsAgreeAroundYearZero) {
  ExpectCycleConsistent(-200);
}

TEST(Calendar, ConversionsAgreeAtTheFirstYears) {
  ExpectCycleConsistent(kMinYear);
}

TEST(Calendar, ConversionsAgreeAtTheLastYears) {
  ExpectCycleConsistent(kMaxYear - 399);
}

}  // namespace
