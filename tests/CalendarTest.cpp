// The calendar conversions under DateType's day arithmetic: day numbers of
// consecutive dates are consecutive, and the two conversions invert each
// other, over whole 400-year cycles at the middle and both ends of the 32-bit
// years.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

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
