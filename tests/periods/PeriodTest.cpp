// Periods in use: a date moved by a Period, == on periods, the ISO 8601
// duration text both ways, and "{}" in the formatters. The moves are checked
// against dateutil and Temporal, and the texts against Temporal, by the
// differential runs (period_oracle.py, temporal_oracle.mjs); here the texts
// of the issue's own examples, java.time's mixed signs, the calendar's ends
// and the fields' extremes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "datedriver/DateType.h"
#include "datedriver/Period.h"
#if defined(DATEDRIVER_TEST_FMT)
#include <fmt/xchar.h>

#include "datedriver/fmt.h"
#endif

using datedriver::DateType;
using datedriver::Days;
using datedriver::Period;
using datedriver::PeriodFromIsoString;
using datedriver::ToIsoString;

namespace {

// The least 64-bit value is one further from zero than the most, so its magnitude,
// 9223372036854775808, does not fit a signed 64-bit count. The same holds for the 32-bit pair that
// bounds the months. The tests below lean on this one-off difference.
constexpr std::int64_t kMost64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLeast64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int32_t kLeast32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMost32 = std::numeric_limits<std::int32_t>::max();

// Writes the raw fields without going through ToIsoString, so a failure message still shows the
// true period when the text itself is what went wrong.
std::string Show(const Period& period) {
  return "{" + std::to_string(period.years) + ", " + std::to_string(period.months) + ", " +
         std::to_string(period.days) + "}";
}

// A period beside one text for it. The view does not own its characters; here it points at string
// literals, which live as long as the program.
struct PeriodText {
  Period period;
  std::string_view text;
};

// Each written as it is and read back as the same period.
constexpr PeriodText kTexts[] = {
    {{3, 11, 30}, "P3Y11M30D"},
    {{-1, -4, 0}, "-P1Y4M"},
    {{0, 0, 0}, "P0D"},
    {{0, 0, -5}, "-P5D"},
    {{0, 7, 0}, "P7M"},
    {{2, 0, 1}, "P2Y1D"},
    {{1, -2, 0}, "P1Y-2M"},
    {{-1, 0, 3}, "P-1Y3D"},
    {{kLeast64, 0, 0}, "-P9223372036854775808Y"},
    {{kLeast64, kLeast32, kLeast64}, "-P9223372036854775808Y2147483648M9223372036854775808D"},
    {{kMost64, kLeast32, kLeast64}, "P9223372036854775807Y-2147483648M-9223372036854775808D"},
    {{kMost64, kMost32, kMost64}, "P9223372036854775807Y2147483647M9223372036854775807D"},
};

// One minus before the P stands for the whole period when no field is positive, so {-1, -4, 0} is
// "-P1Y4M". With mixed signs each number carries its own, so {-1, 0, 3} is "P-1Y3D". Zero fields
// are left out, except that the zero period still needs one and is written "P0D".
TEST(Periods, WriteTheIsoDurationTextAndReadItBack) {
  for (const PeriodText& entry : kTexts) {
    EXPECT_EQ(ToIsoString(entry.period), entry.text) << Show(entry.period);
    const std::optional<Period> read = PeriodFromIsoString(entry.text);
    // Stops the test before an empty optional would be dereferenced on the next line.
    ASSERT_TRUE(read.has_value()) << entry.text;
    EXPECT_EQ(*read, entry.period) << entry.text << ": got " << Show(*read);
    // The stream operator must give the same text as ToIsoString.
    std::ostringstream out;
    out << entry.period;
    EXPECT_EQ(out.str(), entry.text);
  }
}

// These are checked in the reading direction only, since the writer gives each period one
// spelling. A leading minus flips the sign of each field: in "-P-1Y" the two cancel to 1 year, and
// "-P0D" is plain zero.
TEST(Periods, ReadOtherSpellingsOfTheSamePeriod) {
  const PeriodText spellings[] = {
      {{1, 0, 0}, "+P1Y"},     {{1, 0, 0}, "P01Y"},
      {{0, 0, 0}, "-P0D"},     {{0, 0, 0}, "P0Y0M0D"},
      {{1, 0, 0}, "-P-1Y"},    {{2, 3, 4}, "P+2Y+3M+4D"},
      {{0, -14, 0}, "P-14M"},  {{0, 0, 400}, "P400D"},
      {{-5, 0, -2}, "-P5Y2D"}, {{0, kLeast32, 0}, "P-2147483648M"},
  };
  for (const PeriodText& entry : spellings) {
    const std::optional<Period> read = PeriodFromIsoString(entry.text);
    ASSERT_TRUE(read.has_value()) << entry.text;
    EXPECT_EQ(*read, entry.period) << entry.text << ": got " << Show(*read);
  }
}

// The limits depend on the sign: 9223372036854775808 years are refused here, yet the same digits
// after "-P" are read in kTexts. 2147483648 months would fit 64 bits but not the 32-bit field.
// 18446744073709551616 is 2^64, which would wrap round to 0 in unchecked 64-bit arithmetic.
TEST(Periods, RefuseTextsThatAreNoPeriodOfYearsMonthsAndDays) {
  for (const std::string_view text : {"",
                                      "P",
                                      "-P",
                                      "+",
                                      "3Y",
                                      "p1y",
                                      "P1y",
                                      "P1M1Y",
                                      "P1Y1Y",
                                      "P1D2M",
                                      "P2W",
                                      "PT1H",
                                      "P1DT1H",
                                      "P1.5Y",
                                      "P1,5Y",
                                      " P1Y",
                                      "P1Y ",
                                      "P 1Y",
                                      "--P1Y",
                                      "P--1Y",
                                      "P1",
                                      "PY",
                                      "P-Y",
                                      "P1YM",
                                      "P9223372036854775808Y",
                                      "-P9223372036854775809Y",
                                      "P2147483648M",
                                      "-P2147483649M",
                                      "P99999999999999999999D",
                                      "P18446744073709551616D",
                                      "Q1Y",
                                      "1P"}) {
    // Compares with nullopt, so a text misread as the zero period fails too.
    EXPECT_EQ(PeriodFromIsoString(text), std::nullopt) << text;
  }
}

TEST(Periods, EveryPeriodsTextReadsBackAsItself) {
  std::mt19937_64 random(35);
  std::uniform_int_distribution<std::int64_t> any64(kLeast64, kMost64);
  std::uniform_int_distribution<std::int32_t> any32(kLeast32, kMost32);
  std::uniform_int_distribution<int> small(-3, 3);
  // The divisors 3, 5 and 7 share no factor, so every mix of small and wide fields comes up within
  // 105 rounds: round 0 has three small fields, round 1 none, and round 15 only the days wide.
  for (int i = 0; i < 20000; ++i) {
    // Fields of every size, zeros and small ones among them.
    const Period period{i % 3 == 0 ? small(random) : any64(random),
                        i % 5 == 0 ? small(random) : any32(random),
                        i % 7 == 0 ? small(random) : any64(random)};
    const std::string text = ToIsoString(period);
    const std::optional<Period> read = PeriodFromIsoString(text);
    ASSERT_TRUE(read.has_value()) << Show(period) << " wrote " << text;
    ASSERT_EQ(*read, period) << Show(period) << " wrote " << text << ", read " << Show(*read);
  }
}

// Each unequal pair differs in a single field, so a comparison that skipped that field would fail.
// The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
TEST(Periods, CompareEqualFieldByField) {
  EXPECT_TRUE((Period{1, 2, 3} == Period{1, 2, 3}));
  EXPECT_FALSE((Period{1, 2, 3} == Period{1, 2, 4}));
  EXPECT_FALSE((Period{1, 2, 3} == Period{1, 3, 3}));
  EXPECT_FALSE((Period{1, 2, 3} == Period{2, 2, 3}));
  // Periods of the same length in days are not the same period.
  EXPECT_TRUE((Period{0, 12, 0} != Period{1, 0, 0}));
}

// Both results are counted from the same starting date; minus is not the way back from plus.
struct Move {
  DateType from;
  Period period;
  DateType plus;
  DateType minus;
};

// The order shows in 2/29/2000 plus {3, 11, 30}: 47 months lead to 1/29/2004, and 30 days more to
// 2/28/2004. Days first would give 3/30/2000 and then 2/29/2004. Years and months move as one
// count, with the day limited once: limiting it after the 3 years, at 2/28/2003, would end a day
// short.
TEST(Periods, MoveADateByTheMonthsFirstThenTheDays) {
  // 2/29/0, the leap day of year 0, which the moves count.
  const DateType kLeapDayOfYearZero = *DateType::FromSysDays(
      std::chrono::sys_days{std::chrono::year{0} / std::chrono::February / 29});
  // The months by the month-end rule (the day limited to the new month's
  // length), then the days, as dateutil's date + relativedelta does.
  const Move moves[] = {
      {DateType(1, 31, 2001), {0, 1, 1}, DateType(3, 1, 2001), DateType(12, 30, 2000)},
      {DateType(3, 31, 2001), {0, 1, 0}, DateType(4, 30, 2001), DateType(2, 28, 2001)},
      {DateType(2, 29, 2000), {1, 0, 0}, DateType(2, 28, 2001), DateType(2, 28, 1999)},
      {DateType(2, 29, 2000), {3, 11, 30}, DateType(2, 28, 2004), DateType(2, 28, 1996)},
      {DateType(2, 29, 2000), {0, 12, 0}, DateType(2, 28, 2001), DateType(2, 28, 1999)},
      {DateType(2, 12, 2001), {1, 1, 3}, DateType(3, 15, 2002), DateType(1, 9, 2000)},
      {DateType(2, 12, 2001), {1, -1, 0}, DateType(1, 12, 2002), DateType(3, 12, 2000)},
      {DateType(2, 12, 2001), {0, 0, 0}, DateType(2, 12, 2001), DateType(2, 12, 2001)},
      {DateType(12, 31, -1), {0, 2, 0}, kLeapDayOfYearZero, DateType(10, 31, -1)},
      // Past the calendar's ends the moves stop at its first or last day.
      {DateType::Max(), {1, 0, 0}, DateType::Max(), DateType(12, 31, 2147483646)},
      {DateType::Min(), {0, 0, 1}, DateType(1, 2, kLeast32), DateType::Min()},
      {DateType(6, 15, 2001), {kMost64, kMost32, kMost64}, DateType::Max(), DateType::Min()},
      {DateType(6, 15, 2001), {kLeast64, kLeast32, kLeast64}, DateType::Min(), DateType::Max()},
  };
  for (const Move& move : moves) {
    EXPECT_EQ(move.from + move.period, move.plus) << move.from << " + " << Show(move.period);
    // Subtraction cannot simply negate the fields and add: the least 64-bit value has no positive
    // counterpart, yet taking it away must stop at the calendar's last day.
    EXPECT_EQ(move.from - move.period, move.minus) << move.from << " - " << Show(move.period);
    DateType moved = move.from;
    moved += move.period;
    EXPECT_EQ(moved, move.plus);
    // Starts again from the first date, because a move limited at a month's end does not undo
    // itself: 3/31/2001 plus a month is 4/30, and a month back from there is 3/30.
    moved = move.from;
    moved -= move.period;
    EXPECT_EQ(moved, move.minus);
  }
  // Moving a date also has to work in a constant expression, where signed overflow would not
  // compile.
  static_assert(DateType(1, 31, 2001) + Period{0, 1, 0} == DateType(2, 28, 2001));
}

// PeriodUntil and + must agree on month ends and on the order of months and days, or the sum
// misses the other date. The second date may come before the first, so negative periods are
// covered as well.
TEST(Periods, AddingPeriodUntilReachesTheOtherDateAcrossTheCalendar) {
  std::mt19937_64 random(2001);
  const std::int64_t first = DateType::Min().ToSysDays().time_since_epoch().count();
  const std::int64_t last = DateType::Max().ToSysDays().time_since_epoch().count();
  std::uniform_int_distribution<std::int64_t> anyDay(first, last);
  std::uniform_int_distribution<std::int64_t> near(-5000, 5000);
  // Even rounds take two days from anywhere in the calendar. Odd rounds stay within 5000 days,
  // under 14 years, where months and days weigh more. The clamp keeps the second day inside the
  // calendar, so FromSysDays has a date to return.
  for (int i = 0; i < 20000; ++i) {
    const std::int64_t from = anyDay(random);
    const std::int64_t to =
        i % 2 == 0 ? anyDay(random) : std::clamp(from + near(random), first, last);
    const DateType a = *DateType::FromSysDays(datedriver::SysDays{Days{from}});
    const DateType b = *DateType::FromSysDays(datedriver::SysDays{Days{to}});
    ASSERT_EQ(a + a.PeriodUntil(b), b) << a << " + " << Show(a.PeriodUntil(b));
  }
  // End to end the calendar spans 4294967295 years and some months, more than a 32-bit field of
  // years could hold.
  EXPECT_EQ(DateType::Min() + DateType::Min().PeriodUntil(DateType::Max()), DateType::Max());
  EXPECT_EQ(DateType::Max() + DateType::Max().PeriodUntil(DateType::Min()), DateType::Min());
}

#if defined(DATEDRIVER_HAS_FORMAT)
// Width, fill and alignment apply to the finished text, not to each number: "-P1Y4M" has 6
// characters, so a width of 8 puts two spaces before it. In the next case the width, 5, comes from
// an argument and leaves two stars after "P0D".
TEST(Periods, StdFormatWritesTheDurationText) {
  EXPECT_EQ(std::format("{}", Period{3, 11, 30}), "P3Y11M30D");
  EXPECT_EQ(std::format("[{:>8}]", Period{-1, -4, 0}), "[  -P1Y4M]");
  EXPECT_EQ(std::format("[{:*<{}}]", Period{0, 0, 0}, 5), "[P0D**]");
  EXPECT_EQ(std::format(L"{}", Period{1, -2, 0}), L"P1Y-2M");
  EXPECT_EQ(std::format("{}", Period{kLeast64, kLeast32, kLeast64}),
            "-P9223372036854775808Y2147483648M9223372036854775808D");
}
#endif

#if defined(DATEDRIVER_TEST_FMT)
// The same cases as for std::format, so that both formatters are held to one output.
TEST(Periods, FmtWritesTheDurationText) {
  EXPECT_EQ(fmt::format("{}", Period{3, 11, 30}), "P3Y11M30D");
  EXPECT_EQ(fmt::format("[{:>8}]", Period{-1, -4, 0}), "[  -P1Y4M]");
  EXPECT_EQ(fmt::format("[{:*<{}}]", Period{0, 0, 0}, 5), "[P0D**]");
  EXPECT_EQ(fmt::format(L"{}", Period{1, -2, 0}), L"P1Y-2M");
  EXPECT_EQ(fmt::format("{}", Period{kLeast64, kLeast32, kLeast64}),
            "-P9223372036854775808Y2147483648M9223372036854775808D");
}
#endif

}  // namespace
