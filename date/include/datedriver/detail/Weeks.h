// The week arithmetic behind DateType's weekdays and ISO 8601 week dates. Not
// for callers: DateType's Weekday, the weekday moves, ToIsoWeekDate and
// FromIsoWeekDate are its public face.
//
// Example:
//   detail::IsoWeekdayIndex(0);   // 3: 1/1/1970 was a Thursday
//   detail::FirstWeekMonday(0);   // -3: week 1 of 1970 began on 12/29/1969
//
// Years here are 64-bit, so that the ISO week-years one before and one after
// the 32-bit years (-2147483649 and 2147483648) are handled as any other;
// WeekdayOfDate alone takes a date's own 32-bit fields.
#ifndef DATEDRIVER_DETAIL_WEEKS_H_
#define DATEDRIVER_DETAIL_WEEKS_H_

#include "datedriver/detail/Config.h"

#if DATEDRIVER_CPLUSPLUS >= 202002L  // otherwise Config.h has stopped with its #error

#include <cstddef>
#include <cstdint>

#include "datedriver/Calendar.h"
#include "datedriver/detail/CalendarArithmetic.h"
#include "datedriver/detail/Years.h"

namespace datedriver::detail {

// A day number's weekday counted from 1970's Thursday: 1/1/1970 is day 0 and
// a Thursday. kWeekdayShift is a multiple of 7 above every day number's
// magnitude plus the shift itself, so the sum below is non-negative for every
// day of the calendar (|day number| < 7.9e11 < 7 * 2^40) and the remainder
// needs no floor; for any other 64-bit input the unsigned sum wraps and the
// result is meaningless but defined.
inline constexpr std::uint64_t kWeekdayShift = 7 * (std::uint64_t{1} << 40);

// 0 for Sunday to 6 for Saturday (std::chrono::weekday's C encoding).
//   WeekdayOfDayNumber(0);  // 4, Thursday
constexpr unsigned WeekdayOfDayNumber(std::int64_t dayNumber) noexcept {
  return static_cast<unsigned>((static_cast<std::uint64_t>(dayNumber) + kWeekdayShift + 4) % 7);
}

// 0 for Sunday to 6 for Saturday of month/day/year, for every date of the
// calendar; for a date ReadDate left half-read meaningless but in [0, 6]
// and defined (every step is unsigned). The day number's terms mod 7 with
// no multiply wider than 32 bits, so that a compiler can run it on several
// dates at once: counted from 3/1 of year -kShiftYears (a whole number of
// 400-year eras before 3/1/0, so a Wednesday), a date is
//   365 * y + y / 4 - c + c / 4 + daysBeforeMonth + day - 1
// days on (y the years from there counted from March, c = y / 100), and
// 365 = 1 (mod 7), so its weekday is that sum without the factor 365, plus
// 2. 2^30 = 1 (mod 7), so the sum's bits from 30 up are added to the rest,
// and the quotient by 7 of what is left is one 32-by-32-bit product with
// ceil(2^32 / 7), exact below 2^30 + 2^5 (its excess 3/7 over 2^32 / 7
// moves the quotient by less than 0.11).
//   WeekdayOfDate(1970, 1, 1);  // 4, Thursday
constexpr unsigned WeekdayOfDate(std::int32_t year, std::int32_t month, std::int32_t day) noexcept {
  const std::uint32_t janOrFeb = month <= 2 ? 1 : 0;
  const auto marchYear = static_cast<std::uint64_t>(
      std::int64_t{year} + static_cast<std::int64_t>(kShiftYears) - janOrFeb);  // [351, 2^32 + 352)
  const std::uint64_t quarter = marchYear >> 2;                                 // [87, 2^30 + 89)
  const std::uint32_t century = static_cast<std::uint32_t>(quarter) / 25;       // [3, 2^26)
  // DaysBack's month term (March 0 to February 337; any 32-bit value for a
  // month out of range).
  const std::uint32_t daysBeforeMonth = (kMonthTermMultiplier * static_cast<std::uint32_t>(month) +
                                         12 * kMonthTermMultiplier * janOrFeb - kMonthTermOffset) >>
                                        kMonthTermShift;
  const std::uint64_t sum = marchYear + quarter - century + (century >> 2) + daysBeforeMonth +
                            static_cast<std::uint32_t>(day) + 2;  // [0, 2^34)
  const std::uint32_t folded = static_cast<std::uint32_t>(sum >> 30) +
                               static_cast<std::uint32_t>(sum & 0x3FFF'FFFF);  // [0, 2^30 + 2^4)
  const auto weeks = static_cast<std::uint32_t>((std::uint64_t{folded} * 613'566'757) >> 32);
  return folded - 7 * weeks;
}

// ISO 8601's number of a weekday, 1 (Monday) to 7 (Sunday), from its C
// encoding, 0 (Sunday) to 6: the one place where Sunday becomes 7.
//   IsoWeekdayNumber(0);  // 7, Sunday
constexpr std::int32_t IsoWeekdayNumber(unsigned cWeekday) noexcept {
  return cWeekday == 0 ? 7 : static_cast<std::int32_t>(cWeekday);
}

// 0 for Monday to 6 for Sunday (ISO 8601's order, from 0).
//   IsoWeekdayIndex(0);  // 3, Thursday
constexpr std::int64_t IsoWeekdayIndex(std::int64_t dayNumber) noexcept {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(dayNumber) + kWeekdayShift + 3) % 7);
}

// The Monday that begins week 1 of the ISO year whose January 1 is day
// `januaryFirst`: the week that holds the year's first Thursday, so it begins
// from 3 days before to 3 days after January 1.
//   FirstWeekMonday(0);  // -3: 12/29/1969
constexpr std::int64_t FirstWeekMonday(std::int64_t januaryFirst) noexcept {
  const std::int64_t weekday = IsoWeekdayIndex(januaryFirst);  // [0, 6]
  return januaryFirst - weekday + (weekday <= 3 ? 0 : 7);
}

// The day number of January 1 of `year`, for every year from kMinYear - 1 to
// kMaxYear + 1 (the two beyond the calendar are counted from its ends).
constexpr std::int64_t JanuaryFirst(std::int64_t year) noexcept {
  if (year > kMaxYear) {
    return kLastDayNumber + 1;
  }
  if (year < kMinYear) {
    return kFirstDayNumber - DaysInYear(year);
  }
  return DayNumber(static_cast<std::int32_t>(year), 1, 1);
}

static_assert(WeekdayOfDayNumber(0) == 4 && IsoWeekdayIndex(0) == 3 && FirstWeekMonday(0) == -3);
// WeekdayOfDate's quotient by 7: 613566757 is ceil(2^32 / 7), 3 / 7 above
// 2^32 / 7, so floor(x * 613566757 / 2^32) is floor(x / 7) while 3 * x < 2^32,
// which holds for every folded sum (below 2^30 + 2^4); 2^30 is 1 mod 7.
static_assert(613'566'757 == (std::uint64_t{1} << 32) / 7 + 1 &&
              7 * std::uint64_t{613'566'757} - (std::uint64_t{1} << 32) == 3 &&
              3 * ((std::uint64_t{1} << 30) + 16) < (std::uint64_t{1} << 32) &&
              (std::uint64_t{1} << 30) % 7 == 1);
static_assert(WeekdayOfDate(1970, 1, 1) == 4 && WeekdayOfDate(2000, 3, 1) == 3 &&
              WeekdayOfDate(2000, 2, 29) == 2 && WeekdayOfDate(2001, 2, 12) == 1 &&
              WeekdayOfDate(kMaxYear, 12, 31) == WeekdayOfDayNumber(kLastDayNumber) &&
              WeekdayOfDate(kMinYear, 1, 1) == WeekdayOfDayNumber(kFirstDayNumber) &&
              WeekdayOfDate(kMinYear, 2, 29) == WeekdayOfDayNumber(kFirstDayNumber + 59));
static_assert(JanuaryFirst(1970) == 0 &&
              JanuaryFirst(std::int64_t{kMaxYear} + 1) == kLastDayNumber + 1 &&
              JanuaryFirst(std::int64_t{kMinYear} - 1) == kFirstDayNumber - 365);
static_assert(kWeekdayShift % 7 == 0 &&
              kWeekdayShift > static_cast<std::uint64_t>(-kFirstDayNumber) + 366 + 7);

}  // namespace datedriver::detail

#endif  // DATEDRIVER_CPLUSPLUS >= 202002L

#endif  // DATEDRIVER_DETAIL_WEEKS_H_
