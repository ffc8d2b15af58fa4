// The calendar rules of DateType: the range of its years, the Gregorian
// leap-year rule, the length of each month, and the English names of the
// weekdays and months. Negative years follow the rule
// of their positive mirror, and year 0 (which day arithmetic passes through)
// is a leap year.
//
// Example:
//   datedriver::IsLeapYear(1900);        // false
//   datedriver::DaysPerMonth(2004, 2);   // 29
#ifndef DATEDRIVER_CALENDAR_H_
#define DATEDRIVER_CALENDAR_H_

#include "datedriver/detail/Config.h"

#if DATEDRIVER_CPLUSPLUS >= 202002L  // otherwise Config.h has stopped with its #error

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace datedriver {

// The years a DateType holds: every signed 32-bit year, from 1/1/-2147483648
// to 12/31/2147483647.
inline constexpr std::int32_t kMinYear = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kMaxYear = std::numeric_limits<std::int32_t>::max();

namespace detail {

// Days of each month of a common year, indexed by the month (0 where no month
// is; sixteen entries, so that a month's low four bits index it safely). The
// one home of the month lengths: DaysPerMonth, the validity rule and the moves
// all read it.
inline constexpr std::uint8_t kCommonMonthLengths[16] = {0,  31, 28, 31, 30, 31, 30, 31,
                                                         31, 30, 31, 30, 31, 0,  0,  0};

// The Gregorian rule for a year of any signed width: divisible by 400, or by
// 4 and not by 100. C++ remainder truncates toward zero, which is exactly the
// positive mirror, and no remainder by a positive constant can overflow. The
// one home of the rule: IsLeapYear takes the 32-bit years, the week
// arithmetic the 64-bit ones one beyond them.
//   FollowsLeapRule(std::int64_t{2147483648});  // true
template <typename Year>
constexpr bool FollowsLeapRule(Year year) noexcept {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

}  // namespace detail

// Whether `year` has a February 29.
//   IsLeapYear(2000);  // true
//   IsLeapYear(-100);  // false
[[nodiscard]] constexpr bool IsLeapYear(std::int32_t year) noexcept {
  return detail::FollowsLeapRule(year);
}

// Days in `month` of `year`: 28 to 31 for a month from 1 to 12, 0 for any
// other month.
//   DaysPerMonth(2004, 2);  // 29
//   DaysPerMonth(2005, 13);  // 0
[[nodiscard]] constexpr std::int32_t DaysPerMonth(std::int32_t year, std::int32_t month) noexcept {
  if (month < 1 || month > 12) {
    return 0;
  }
  const std::int32_t leapDay = month == 2 && IsLeapYear(year) ? 1 : 0;
  return detail::kCommonMonthLengths[month] + leapDay;
}

namespace detail {

// The English names of the weekdays, from Sunday (std::chrono's c_encoding),
// then of the months, from January, one after another, and where each
// begins (the last entry is the end); the first three letters of each are
// its abbreviation ("Mon", "Feb"). One text rather than an array of
// string_views, for the headers' cost (detail/Config.h).
inline constexpr char kNames[] =
    "SundayMondayTuesdayWednesdayThursdayFridaySaturday"
    "JanuaryFebruaryMarchAprilMayJuneJulyAugustSeptemberOctoberNovemberDecember";
inline constexpr unsigned char kNameStarts[20] = {0,  6,  12, 19, 28, 36, 42,  50,  57,  65,
                                                  70, 75, 78, 82, 86, 92, 101, 108, 116, 124};

// Name `index` of kNames: 0 to 6 the weekdays, 7 to 18 the months.
constexpr std::string_view Name(unsigned index) noexcept {
  return {kNames + kNameStarts[index],
          static_cast<std::size_t>(kNameStarts[index + 1] - kNameStarts[index])};
}

}  // namespace detail

// The English name of `weekday`, or an empty text for a weekday that is not
// ok() (8 and above).
//   WeekdayName(std::chrono::Monday);  // "Monday"
[[nodiscard]] constexpr std::string_view WeekdayName(std::chrono::weekday weekday) noexcept {
  return weekday.ok() ? detail::Name(weekday.c_encoding()) : std::string_view{};
}

// The English name of month 1 to 12, or an empty text for any other number.
//   MonthName(2);   // "February"
//   MonthName(13);  // ""
[[nodiscard]] constexpr std::string_view MonthName(std::int32_t month) noexcept {
  return month >= 1 && month <= 12 ? detail::Name(static_cast<unsigned>(month) + 6)
                                   : std::string_view{};
}

}  // namespace datedriver

#endif  // DATEDRIVER_CPLUSPLUS >= 202002L

#endif  // DATEDRIVER_CALENDAR_H_
