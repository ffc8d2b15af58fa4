// The days between two dates when one of them is a date ReadDate left
// half-read: meaningless, but defined for any month and day the date holds,
// the most negative and most positive 32-bit months included (their day
// count reads a table of the month terms, which must stay inside it).
#include <gtest/gtest.h>

#include <string>

#include "TestDates.h"
#include "datedriver/DateType.h"

namespace {

using datedriver::DateType;
using datedriver::Days;

TEST(HalfReadDayCount, DaysBetweenAreDefinedForAnyMonthAndDay) {
  for (const std::string input : {"13 5", "16 1", "17 5", "0 5", "-1 -1", "-15 5", "2147483647 1",
                                  "-2147483648 31", "4 2147483647", "2 -2147483648"}) {
    const DateType halfRead = testdates::HalfRead(input);
    ASSERT_FALSE(halfRead.IsValid()) << input;
    EXPECT_EQ(halfRead - halfRead, Days{0}) << "half-read \"" << input << "\"";
    const DateType other(2, 12, 2001);
    EXPECT_EQ((halfRead - other).count(), -(other - halfRead).count())
        << "half-read \"" << input << "\"";
  }
}

}  // namespace
