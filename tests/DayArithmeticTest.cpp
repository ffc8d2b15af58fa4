// AdvanceDays and BackDays against independent references: the plain one-day
// steps of CivilSteps.h, std::chrono where its years reach, and the
// 400-year era of the Gregorian calendar for counts too large to step.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>

#include "CivilSteps.h"
#include "TestDates.h"
#include "datedriver/DateType.h"

using datedriver::DateType;

namespace {

using civil::MonthLength;
using civil::StepForward;
using civil::Stepped;
using civil::Ymd;

using civil::kMaxYear;
using civil::kMinYear;
constexpr std::int32_t kMinCount = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMaxCount = std::numeric_limits<std::int32_t>::max();

// 400 Gregorian years hold exactly this many days.
using civil::kDaysPerEra;

using testdates::Fields;
using testdates::Make;

Ymd Advanced(const Ymd& start, std::int32_t count) {
  DateType date = Make(start);
  date.AdvanceDays(count);
  return Fields(date);
}

Ymd MovedBack(const Ymd& start, std::int32_t count) {
  DateType date = Make(start);
  date.BackDays(count);
  return Fields(date);
}

struct MoveCase {
  Ymd start;
  std::int32_t count;
  Ymd advanced;  // after AdvanceDays(count)
};

void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.start << " + " << c.count;
}

class KnownMovesTest : public testing::TestWithParam<MoveCase> {};

TEST_P(KnownMovesTest, AdvanceAndBackAgreeWithTheCalendar) {
  const MoveCase& c = GetParam();
  EXPECT_EQ(Advanced(c.start, c.count), c.advanced);
  EXPECT_EQ(Stepped(c.start, c.count), c.advanced);
  if (c.count != kMinCount) {
    EXPECT_EQ(MovedBack(c.start, -c.count), c.advanced);
  }
  EXPECT_EQ(MovedBack(c.advanced, c.count), c.start);
}

INSTANTIATE_TEST_SUITE_P(
    MonthYearAndLeapDayEnds, KnownMovesTest,
    testing::Values(
        MoveCase{{1999, 12, 31}, 1, {2000, 1, 1}}, MoveCase{{2000, 2, 28}, 1, {2000, 2, 29}},
        MoveCase{{2001, 2, 28}, 1, {2001, 3, 1}}, MoveCase{{1900, 2, 28}, 1, {1900, 3, 1}},
        MoveCase{{2400, 2, 28}, 1, {2400, 2, 29}}, MoveCase{{2005, 7, 31}, 1, {2005, 8, 1}},
        MoveCase{{2005, 4, 30}, 1, {2005, 5, 1}}, MoveCase{{2005, 11, 30}, 1, {2005, 12, 1}},
        MoveCase{{2005, 1, 31}, 1, {2005, 2, 1}}, MoveCase{{2001, 3, 3}, -5, {2001, 2, 26}},
        MoveCase{{2001, 3, 2}, -3, {2001, 2, 27}}, MoveCase{{2006, 2, 14}, 365, {2007, 2, 14}},
        MoveCase{{2007, 3, 2}, 365, {2008, 3, 1}}, MoveCase{{2005, 6, 15}, 0, {2005, 6, 15}},
        // Into and through year 0, a leap year.
        MoveCase{{0, 12, 31}, 1, {1, 1, 1}}, MoveCase{{-1, 12, 31}, 1, {0, 1, 1}},
        MoveCase{{0, 2, 29}, 1, {0, 3, 1}}, MoveCase{{-1, 12, 31}, 367, {1, 1, 1}}));

TEST(DayArithmetic, ZeroCountChangesNothing) {
  EXPECT_EQ(Advanced({2000, 2, 29}, 0), (Ymd{2000, 2, 29}));
  EXPECT_EQ(MovedBack({2000, 2, 29}, 0), (Ymd{2000, 2, 29}));
}

// Only counts of at most 30 either way may take the move within a month;
// from every day of a leap year and of a common year, the counts on both
// sides of that limit agree with one-day steps.
TEST(DayArithmetic, CountsAroundTheWithinMonthLimitMatchOneDaySteps) {
  for (const std::int32_t year : {2000, 2001}) {
    for (Ymd start{year, 1, 1}; start.year == year; start = StepForward(start)) {
      for (const std::int32_t count : {-31, -30, -29, 29, 30, 31}) {
        ASSERT_EQ(Advanced(start, count), Stepped(start, count)) << start << " + " << count;
        ASSERT_EQ(MovedBack(start, -count), Stepped(start, count)) << start << " + " << count;
      }
    }
  }
}

// Every day of the two 400-year eras around year 0, reached from one start
// by the stepping reference and by a single move.
TEST(DayArithmetic, MatchesOneDayStepsOverTwoCyclesAroundYearZero) {
  const Ymd start{-400, 1, 1};
  Ymd stepped = start;
  for (std::int32_t count = 0; count <= 2 * kDaysPerEra; ++count) {
    ASSERT_EQ(Advanced(start, count), stepped) << "count " << count;
    ASSERT_EQ(MovedBack(stepped, count), start) << "from " << stepped;
    stepped = StepForward(stepped);
  }
  EXPECT_EQ(stepped, (Ymd{400, 1, 2}));
}

// A valid date drawn evenly from the months of years `firstYear` to `lastYear`
// (year 0 included).
Ymd RandomDate(std::mt19937_64& random, std::int32_t firstYear, std::int32_t lastYear) {
  const std::int32_t year =
      std::uniform_int_distribution<std::int32_t>(firstYear, lastYear)(random);
  const std::int32_t month = std::uniform_int_distribution<std::int32_t>(1, 12)(random);
  const std::int32_t day =
      std::uniform_int_distribution<std::int32_t>(1, MonthLength(year, month))(random);
  return {year, month, day};
}

// Random dates anywhere in the 32-bit years, away from the ends, and random
// counts small enough to step.
TEST(DayArithmetic, MatchesOneDayStepsFromRandomDates) {
  std::mt19937_64 random(20261222);
  std::uniform_int_distribution<std::int32_t> counts(-200000, 200000);
  for (int trial = 0; trial < 200; ++trial) {
    const Ymd start = RandomDate(random, kMinYear + 1000, kMaxYear - 1000);
    const std::int32_t count = counts(random);
    const Ymd expected = Stepped(start, count);
    ASSERT_EQ(Advanced(start, count), expected) << start << " + " << count;
    ASSERT_EQ(MovedBack(start, -count), expected) << start << " + " << count;
    ASSERT_EQ(MovedBack(expected, count), start) << expected << " - " << count;
  }
}

// std::chrono's civil calendar is the same proleptic Gregorian calendar with
// astronomical years, within years -32767 to 32767.
TEST(DayArithmetic, MatchesChronoOverItsYearRange) {
  using std::chrono::days;
  using std::chrono::sys_days;
  using std::chrono::year_month_day;
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::int32_t> counts(-4000000, 4000000);
  for (int trial = 0; trial < 20000; ++trial) {
    const Ymd date = RandomDate(random, -20000, 20000);
    const std::int32_t count = counts(random);
    const year_month_day start{std::chrono::year{static_cast<int>(date.year)},
                               std::chrono::month{static_cast<unsigned>(date.month)},
                               std::chrono::day{static_cast<unsigned>(date.day)}};
    const year_month_day moved{sys_days{start} + days{count}};
    const Ymd expected{static_cast<int>(moved.year()),
                       static_cast<std::int32_t>(unsigned{moved.month()}),
                       static_cast<std::int32_t>(unsigned{moved.day()})};
    ASSERT_EQ(Advanced(date, count), expected) << date << " + " << count;
    ASSERT_EQ(MovedBack(date, -count), expected) << date << " + " << count;
  }
}

// Counts too large to step: whole 400-year eras move the year by 400 and
// keep month and day, and the remainder is stepped.
Ymd ByCycles(const Ymd& start, std::int64_t count) {
  const std::int64_t eras = count / kDaysPerEra;
  const Ymd shifted{start.year + 400 * eras, start.month, start.day};
  return Stepped(shifted, count % kDaysPerEra);
}

TEST(DayArithmetic, LargestCountsMoveExactly) {
  for (const Ymd& start :
       {Ymd{2000, 1, 1}, Ymd{1, 2, 28}, Ymd{-5000000, 2, 28}, Ymd{-4000000, 12, 31}}) {
    const Ymd forward = ByCycles(start, kMaxCount);
    EXPECT_EQ(Advanced(start, kMaxCount), forward) << start;
    EXPECT_EQ(MovedBack(start, -kMaxCount), forward) << start;
    EXPECT_EQ(MovedBack(forward, kMaxCount), start) << start;
  }
  for (const Ymd& start : {Ymd{2000, 1, 1}, Ymd{6000000, 3, 1}, Ymd{-20000, 7, 4}}) {
    // -2147483648 moves exactly 2147483648 days, in either operation.
    const Ymd back = ByCycles(start, std::int64_t{kMinCount});
    EXPECT_EQ(Advanced(start, kMinCount), back) << start;
    const Ymd forward = ByCycles(start, -static_cast<std::int64_t>(kMinCount));
    EXPECT_EQ(MovedBack(start, kMinCount), forward) << start;
  }
}

TEST(DayArithmetic, LastAndFirstDaysAreReachedExactly) {
  EXPECT_EQ(Advanced({kMaxYear, 12, 30}, 1), (Ymd{kMaxYear, 12, 31}));
  EXPECT_EQ(MovedBack({kMinYear, 1, 2}, 1), (Ymd{kMinYear, 1, 1}));
  EXPECT_EQ(Advanced({kMaxYear - 1, 2, 28}, 365), Stepped({kMaxYear - 1, 2, 28}, 365));
  EXPECT_EQ(MovedBack({kMinYear + 1, 3, 1}, 400), Stepped({kMinYear + 1, 3, 1}, -400));
}

TEST(DayArithmetic, StopsAtTheLastDayGoingForward) {
  const Ymd last{kMaxYear, 12, 31};
  EXPECT_EQ(Advanced(last, 1), last);
  EXPECT_EQ(Advanced({kMaxYear, 12, 1}, 100), last);
  EXPECT_EQ(Advanced({kMaxYear - 5000000, 1, 1}, kMaxCount), last);
  EXPECT_EQ(MovedBack({kMaxYear, 6, 1}, kMinCount), last);
  EXPECT_EQ(MovedBack(last, -1), last);
}

TEST(DayArithmetic, StopsAtTheFirstDayGoingBack) {
  const Ymd first{kMinYear, 1, 1};
  EXPECT_EQ(MovedBack(first, 1), first);
  EXPECT_EQ(MovedBack({kMinYear, 2, 1}, 100), first);
  EXPECT_EQ(Advanced({kMinYear + 5000000, 12, 31}, kMinCount), first);
  EXPECT_EQ(MovedBack({kMinYear, 6, 1}, kMaxCount), first);
  EXPECT_EQ(Advanced(first, -1), first);
}

}  // namespace
