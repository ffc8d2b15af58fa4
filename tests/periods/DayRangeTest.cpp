// Ranges of days: their lengths and days against std::chrono's day numbers
// and calendar, the standard range concepts, algorithms and views on them,
// empty ranges, and the whole 32-bit calendar.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <ranges>
#include <sstream>
#include <type_traits>
#include <vector>

#include "datedriver/DateType.h"
#include "datedriver/DayRange.h"

using datedriver::DateType;
using datedriver::DayRange;
using datedriver::Days;
using datedriver::DaysFrom;

namespace {

namespace chr = std::chrono;

static_assert(std::ranges::random_access_range<DayRange>);
static_assert(std::ranges::sized_range<DayRange>);
static_assert(std::ranges::common_range<DayRange>);
static_assert(std::ranges::view<DayRange>);
static_assert(std::ranges::borrowed_range<DayRange>);
static_assert(std::random_access_iterator<DayRange::Iterator>);
static_assert(std::same_as<std::ranges::range_reference_t<DayRange>, DateType>);
// Plain values: nothing to allocate or free, copied as their bytes.
static_assert(std::is_trivially_copyable_v<DayRange> &&
              std::is_trivially_copyable_v<DayRange::Iterator>);

bool IsWeekend(DateType day) {
  return day.Weekday() == chr::Saturday || day.Weekday() == chr::Sunday;
}

// The whole range, and its algorithms, in a constant expression.
static_assert(std::ranges::count_if(DaysFrom(DateType(1, 1, 2001), DateType(12, 31, 2001)),
                                    [](DateType day) { return day.Weekday() == chr::Sunday; }) ==
              52);

DateType FromChrono(chr::sys_days day) {
  return *DateType::FromSysDays(datedriver::SysDays{Days{day.time_since_epoch().count()}});
}

chr::sys_days ChronoDay(chr::year_month_day date) {
  return chr::sys_days{date};
}

// The days of every `step`th day from `from` through `to`, by chrono's
// count of the days between them.
std::int64_t ChronoLength(chr::sys_days from, chr::sys_days to, std::int64_t step) {
  const std::int64_t span = (to - from).count();
  return span < 0 ? 0 : span / step + 1;
}

TEST(DayRanges, LengthsAndDaysAgreeWithChrono) {
  std::mt19937_64 random(35);
  // chrono's years, around its ends and everywhere between.
  std::uniform_int_distribution<std::int64_t> anyDay(
      ChronoDay(chr::year{-32767} / 1 / 1).time_since_epoch().count(),
      ChronoDay(chr::year{32767} / 12 / 31).time_since_epoch().count());
  std::uniform_int_distribution<std::int64_t> near(-800, 800);
  std::uniform_int_distribution<std::int64_t> steps(1, 400);
  for (int i = 0; i < 3000; ++i) {
    const chr::sys_days from{chr::days{anyDay(random)}};
    const chr::sys_days to =
        i % 2 == 0 ? chr::sys_days{chr::days{anyDay(random)}} : from + chr::days{near(random)};
    const std::int64_t step = i % 3 == 0 ? 1 : steps(random);
    const DayRange days = DaysFrom(FromChrono(from), FromChrono(to), Days{step});
    const std::int64_t length = ChronoLength(from, to, step);
    ASSERT_EQ(days.size(), static_cast<std::uint64_t>(length))
        << FromChrono(from) << " to " << FromChrono(to) << " by " << step;
    ASSERT_EQ(std::ranges::distance(days), length);
    ASSERT_EQ(days.empty(), length == 0);
    if (length == 0) {
      continue;
    }
    ASSERT_EQ(days.front(), FromChrono(from));
    ASSERT_EQ(days.back(), FromChrono(from + chr::days{(length - 1) * step}));
    // Near ranges read whole, day by day against chrono's calendar.
    if (length <= 200) {
      std::int64_t k = 0;
      for (const DateType day : days) {
        const chr::year_month_day expected{from + chr::days{k * step}};
        ASSERT_EQ(day.YearIs(), static_cast<int>(expected.year()));
        ASSERT_EQ(day.MonthIs(), static_cast<int>(static_cast<unsigned>(expected.month())));
        ASSERT_EQ(day.DayIs(), static_cast<int>(static_cast<unsigned>(expected.day())));
        ++k;
      }
      ASSERT_EQ(k, length);
    }
  }
}

TEST(DayRanges, IncludeBothEndsAndStepByTheirStep) {
  const std::vector<DateType> leapWeek(
      std::ranges::begin(DaysFrom(DateType(2, 27, 2000), DateType(3, 1, 2000))),
      std::ranges::end(DaysFrom(DateType(2, 27, 2000), DateType(3, 1, 2000))));
  EXPECT_EQ(leapWeek, (std::vector<DateType>{DateType(2, 27, 2000), DateType(2, 28, 2000),
                                             DateType(2, 29, 2000), DateType(3, 1, 2000)}));
  std::vector<DateType> weekly;
  for (const DateType day : DaysFrom(DateType(1, 1, 2001), DateType(1, 31, 2001), Days{7})) {
    weekly.push_back(day);
  }
  EXPECT_EQ(weekly, (std::vector<DateType>{DateType(1, 1, 2001), DateType(1, 8, 2001),
                                           DateType(1, 15, 2001), DateType(1, 22, 2001),
                                           DateType(1, 29, 2001)}));
  // One day: the range of a date to itself.
  EXPECT_EQ(DaysFrom(DateType(2, 12, 2001), DateType(2, 12, 2001)).size(), 1U);
  // A step past the span: the first day alone.
  EXPECT_EQ(DaysFrom(DateType(2, 12, 2001), DateType(2, 13, 2001), Days{2}).size(), 1U);
  EXPECT_EQ(DaysFrom(DateType(2, 12, 2001), DateType(2, 13, 2001), Days{1}).size(), 2U);
}

TEST(DayRanges, AreEmptyWhenTheEndComesFirstOrTheStepIsNoStep) {
  const DateType later(2, 13, 2001);
  const DateType earlier(2, 12, 2001);
  EXPECT_TRUE(DaysFrom(later, earlier).empty());
  EXPECT_TRUE(DaysFrom(DateType::Max(), DateType::Min()).empty());
  EXPECT_TRUE(DaysFrom(earlier, later, Days{0}).empty());
  EXPECT_TRUE(DaysFrom(earlier, later, Days{-1}).empty());
  EXPECT_TRUE(DaysFrom(earlier, later, Days{std::numeric_limits<std::int64_t>::min()}).empty());
  EXPECT_TRUE(DayRange().empty());
  EXPECT_EQ(std::ranges::distance(DaysFrom(later, earlier)), 0);
  // A date ReadDate left half-read is no day of the calendar.
  std::istringstream typed("2 30 2001");
  std::ostringstream prompts;
  DateType halfRead;
  halfRead.ReadDate(typed, prompts);
  ASSERT_EQ(halfRead.DayIs(), 30);
  EXPECT_TRUE(DaysFrom(halfRead, DateType(3, 30, 2001)).empty());
  EXPECT_TRUE(DaysFrom(DateType(1, 30, 2001), halfRead).empty());
}

TEST(DayRanges, WorkWithTheStandardAlgorithmsAndViews) {
  const DayRange year2001 = DaysFrom(DateType(1, 1, 2001), DateType(12, 31, 2001));
  // Saturdays and Sundays of 2001 as chrono counts them.
  std::int64_t weekend = 0;
  for (chr::sys_days day = ChronoDay(chr::year{2001} / 1 / 1);
       day <= ChronoDay(chr::year{2001} / 12 / 31); day += chr::days{1}) {
    const chr::weekday weekday{day};
    weekend += weekday == chr::Saturday || weekday == chr::Sunday ? 1 : 0;
  }
  EXPECT_EQ(std::ranges::count_if(year2001, IsWeekend), weekend);
  EXPECT_EQ(std::count_if(year2001.begin(), year2001.end(), IsWeekend), weekend);
  // Sorted: a binary search finds a day's place.
  const auto found = std::ranges::lower_bound(year2001, DateType(2, 12, 2001));
  EXPECT_EQ(found - year2001.begin(), 42);
  EXPECT_EQ(*found, DateType(2, 12, 2001));
  EXPECT_EQ(year2001[42], DateType(2, 12, 2001));
  // A borrowed range: the position outlives the temporary range.
  EXPECT_EQ(*std::ranges::find(DaysFrom(DateType(1, 1, 2001), DateType(1, 31, 2001)),
                               DateType(1, 9, 2001)),
            DateType(1, 9, 2001));
#if !(defined(__clang__) && __clang_major__ < 16 && defined(__GLIBCXX__))
  // Views: reversed, filtered, taken, transformed. (clang before 16 cannot
  // compile libstdc++'s views at all: their view_interface; clang-tidy 14
  // reads this file so.)
  std::vector<DateType> lastWeekend;
  for (const DateType day :
       year2001 | std::views::reverse | std::views::filter(IsWeekend) | std::views::take(2)) {
    lastWeekend.push_back(day);
  }
  EXPECT_EQ(lastWeekend, (std::vector<DateType>{DateType(12, 30, 2001), DateType(12, 29, 2001)}));
  auto months = year2001 | std::views::transform([](DateType day) { return day.MonthIs(); });
  EXPECT_EQ(std::ranges::count(months, 2), 28);
  EXPECT_EQ(std::ranges::size(year2001 | std::views::drop(300)), 65U);
#endif
  // Random access in both directions.
  auto at = year2001.begin();
  at += 59;
  EXPECT_EQ(*at, DateType(3, 1, 2001));
  --at;
  EXPECT_EQ(*at, DateType(2, 28, 2001));
  EXPECT_EQ(at[-27], DateType(2, 1, 2001));
  at -= 31;
  EXPECT_EQ(*at, DateType(1, 28, 2001));
  EXPECT_EQ(*(year2001.end() - 10), DateType(12, 22, 2001));
  at += 31;
  EXPECT_EQ(year2001.end() - at, 365 - 58);
  EXPECT_TRUE(at < year2001.end() && year2001.begin() <= at);
}

TEST(DayRanges, SpanTheWholeCalendarWithoutOverflow) {
  // 2^32 years: 10737418 whole cycles of 400 years (146097 days each) and
  // 96 years more, from a year 352 into a cycle (-2^31 = -5368710 * 400 +
  // 352), whose days chrono counts over years 352 to 447.
  const std::int64_t extra =
      (ChronoDay(chr::year{448} / 1 / 1) - ChronoDay(chr::year{352} / 1 / 1)).count();
  const std::int64_t allDays = std::int64_t{10'737'418} * 146'097 + extra;
  const DayRange all = DaysFrom(DateType::Min(), DateType::Max());
  EXPECT_EQ(all.size(), static_cast<std::uint64_t>(allDays));
  EXPECT_EQ(all.end() - all.begin(), allDays);
  EXPECT_EQ(all.front(), DateType::Min());
  EXPECT_EQ(all.back(), DateType::Max());
  EXPECT_EQ(all[allDays - 1], DateType::Max());
  EXPECT_EQ(*(all.end() - 1), DateType::Max());
  // Steps of every size, the largest included.
  const std::int64_t span = allDays - 1;
  struct Stepped {
    std::int64_t step;
    std::uint64_t size;
    DateType back;
  };
  const Stepped steps[] = {
      {span, 2, DateType::Max()},
      {span + 1, 1, DateType::Min()},
      {std::numeric_limits<std::int64_t>::max(), 1, DateType::Min()},
      {span / 2 + 1, 2, DateType::Min() + Days{span / 2 + 1}},
      {7, static_cast<std::uint64_t>(span / 7 + 1), DateType::Min() + Days{span / 7 * 7}},
  };
  for (const Stepped& stepped : steps) {
    const DayRange days = DaysFrom(DateType::Min(), DateType::Max(), Days{stepped.step});
    EXPECT_EQ(days.size(), stepped.size) << stepped.step;
    EXPECT_EQ(days.back(), stepped.back) << stepped.step;
    EXPECT_EQ(std::ranges::distance(days.begin(), days.end()),
              static_cast<std::int64_t>(stepped.size))
        << stepped.step;
    std::uint64_t walked = 0;
    for (auto at = days.begin(); at != days.end() && walked < 3; ++at) {
      ++walked;
    }
    EXPECT_EQ(walked, std::min<std::uint64_t>(stepped.size, 3)) << stepped.step;
  }
  // The largest step from a day after 1970, whose day number is positive.
  const DayRange once = DaysFrom(DateType(1, 1, 2001), DateType::Max(),
                                 Days{std::numeric_limits<std::int64_t>::max()});
  EXPECT_EQ(once.size(), 1U);
  EXPECT_EQ(once.end() - once.begin(), 1);
  EXPECT_EQ(once.back(), DateType(1, 1, 2001));
  // At the calendar's last days.
  EXPECT_EQ(DaysFrom(DateType::Max() - Days{2}, DateType::Max()).size(), 3U);
  EXPECT_EQ(DaysFrom(DateType::Max() - Days{2}, DateType::Max()).back(), DateType::Max());
}

}  // namespace
