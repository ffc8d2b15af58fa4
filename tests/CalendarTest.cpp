// The calendar conversions under DateType's day arithmetic: day numbers of
// consecutive dates are consecutive, and the two conversions invert each
// other, over whole 400-year cycles at the middle and both ends of the 32-bit
// years.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "datedriver/Calendar.h"
#include "datedriver/detail/CalendarArithmetic.h"

namespace {

constexpr std::int32_t kMinYear = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMaxYear = std::numeric_limits<std::int32_t>::max();

TEST(Calendar, DayNumbersOfKnownDates) {
  EXPECT_EQ(datedriver::detail::DayNumber(1970, 1, 1), 0);
  EXPECT_EQ(datedriver::detail::DayNumber(1969, 12, 31), -1);
  EXPECT_EQ(datedriver::detail::DayNumber(2000, 1, 1), 10957);
  EXPECT_EQ(datedriver::detail::DayNumber(2000, 2, 29), 11016);
  // Counted in whole 400-year cycles of 146097 days from 2000.
  EXPECT_EQ(datedriver::detail::kFirstDayNumber, -784353015833);
  EXPECT_EQ(datedriver::detail::kLastDayNumber, 784351576776);
  // Counted back from 2/29/2147484000, 128625 days after the last one.
  EXPECT_EQ(datedriver::detail::DaysBack(kMaxYear, 12, 31), 128625);
  EXPECT_EQ(datedriver::detail::DaysBack(kMaxYear, 12, 30), 128626);
  EXPECT_EQ(datedriver::detail::kLastDaysBack, 128625);
  EXPECT_EQ(datedriver::detail::kFirstDaysBack, 784351705401 + 784353015833);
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
  std::vector<std::uint64_t> values = {
      0,
      1,
      0xFFFF'FFFF,
      0x1'0000'0000,
      0xFFFF'FFFF'FFFF'FFFF,
      0x8000'0000'0000'0000,
      datedriver::detail::kCenturyReciprocal,
      datedriver::detail::kYearReciprocal,
      static_cast<std::uint64_t>(datedriver::detail::kFirstDaysBack)};
  std::mt19937_64 random(146097);
  for (int i = 0; i < 2000; ++i) {
    values.push_back(random() >> (i % 64));
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    for (std::size_t j = 0; j < values.size(); j += 1 + i % 7) {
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

TEST(Calendar, LeapYearsFollowTheGregorianRuleForEveryYear) {
  EXPECT_TRUE(datedriver::IsLeapYear(0));
  EXPECT_TRUE(datedriver::IsLeapYear(2000));
  EXPECT_TRUE(datedriver::IsLeapYear(-4));
  EXPECT_TRUE(datedriver::IsLeapYear(-400));
  EXPECT_TRUE(datedriver::IsLeapYear(kMinYear));
  EXPECT_FALSE(datedriver::IsLeapYear(1900));
  EXPECT_FALSE(datedriver::IsLeapYear(-100));
  EXPECT_FALSE(datedriver::IsLeapYear(-1));
  EXPECT_FALSE(datedriver::IsLeapYear(kMaxYear));
}

// Walks 400 years from 1/1 of `firstYear`, one date at a time, checking
// each date's day number against the one before it and converting it back.
void ExpectCycleConsistent(std::int32_t firstYear) {
  std::int64_t expected = datedriver::detail::DayNumber(firstYear, 1, 1);
  for (std::int32_t offset = 0; offset < 400; ++offset) {
    const std::int32_t year = firstYear + offset;
    for (std::int32_t month = 1; month <= 12; ++month) {
      for (std::int32_t day = 1; day <= datedriver::DaysPerMonth(year, month); ++day) {
        const std::int64_t number = datedriver::detail::DayNumber(year, month, day);
        ASSERT_EQ(number, expected) << month << "/" << day << "/" << year;
        const datedriver::detail::CivilDate civil = datedriver::detail::CivilFromDayNumber(number);
        ASSERT_EQ(civil.year, year) << number;
        ASSERT_EQ(civil.month, month) << number;
        ASSERT_EQ(civil.day, day) << number;
        ++expected;
      }
    }
  }
  EXPECT_EQ(expected - datedriver::detail::DayNumber(firstYear, 1, 1), 146097);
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
