// The lengths of years and of the months before each month, and the limit
// that keeps a count of days or months within reach of the calendar's ends.
// Not for callers: DateType's DayOfYear, DaysInYear and its moves are their
// public face.
//
// Example:
//   detail::DaysInYear(2000);     // 366
//   detail::kDaysBeforeMonth[3];  // 59
#ifndef DATEDRIVER_DETAIL_YEARS_H_
#define DATEDRIVER_DETAIL_YEARS_H_

#include "datedriver/detail/Config.h"

#if DATEDRIVER_CPLUSPLUS >= 202002L  // otherwise Config.h has stopped with its #error

#include <cstddef>
#include <cstdint>

#include "datedriver/Calendar.h"

namespace datedriver::detail {

// 365 or 366, for any 64-bit year.
constexpr std::int64_t DaysInYear(std::int64_t year) noexcept {
  return FollowsLeapRule(year) ? 366 : 365;
}

// Days of a common year before the first of each month, indexed by the month
// (sixteen entries, so that a month's low four bits index it safely; 0 where
// no month is): the month lengths summed.
// (A plain table, for the headers' cost: detail/Config.h.)
struct DaysBeforeMonthTable {
  std::int32_t days[16];
  constexpr std::int32_t operator[](std::size_t month) const noexcept { return days[month]; }
};
inline constexpr DaysBeforeMonthTable kDaysBeforeMonth = [] {
  DaysBeforeMonthTable before{};
  for (std::size_t month = 2; month <= 12; ++month) {
    before.days[month] = before.days[month - 1] + kCommonMonthLengths[month - 1];
  }
  return before;
}();
static_assert(kDaysBeforeMonth[1] == 0 && kDaysBeforeMonth[3] == 31 + 28 &&
              kDaysBeforeMonth[12] == 365 - 31 && kDaysBeforeMonth[13] == 0);

// `count` limited to [-kMoveLimit, kMoveLimit]: farther than from one end of
// the calendar to the other (1.57e12 days, or 5.2e10 months), so a limited
// count ends beyond the calendar exactly when the full one does.
inline constexpr std::int64_t kMoveLimit = std::int64_t{1} << 42;
constexpr std::int64_t LimitedCount(std::int64_t count) noexcept {
  return count < -kMoveLimit ? -kMoveLimit : (count > kMoveLimit ? kMoveLimit : count);
}

}  // namespace datedriver::detail

#endif  // DATEDRIVER_CPLUSPLUS >= 202002L

#endif  // DATEDRIVER_DETAIL_YEARS_H_
