// Calendar arithmetic behind DateType: the leap-year rule, month lengths, and
// the conversion between a civil date and a serial day number, in the
// proleptic Gregorian calendar with astronomical years (year 0 is the year
// before year 1, and a leap year).
//
// Example:
//   calendar::DayNumber(1970, 1, 1);         // 0
//   calendar::CivilFromDayNumber(11016);     // {2000, 2, 29}
//
// The conversions use 64-bit arithmetic throughout and are exact for every
// year of the 32-bit range and far beyond; their precise domains are stated
// on each function.
#ifndef DATE_CALENDAR_H_
#define DATE_CALENDAR_H_

#include <cstdint>
#include <limits>

namespace calendar {

// Gregorian rule: divisible by 400, or by 4 and not by 100. Negative years
// behave like their positive mirror, and year 0 is a leap year. C++ remainder
// truncates toward zero, which is exactly that mirror, and no remainder by a
// positive constant can overflow.
//   IsLeapYear(2000);  // true
//   IsLeapYear(-100);  // false
constexpr bool IsLeapYear(std::int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Days in `month` (1 to 12) of `year`; 0 for any other month.
//   DaysPerMonth(2004, 2);  // 29
constexpr std::int32_t DaysPerMonth(std::int64_t year, std::int32_t month) {
  switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
      return 31;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return IsLeapYear(year) ? 29 : 28;
    default:
      return 0;
  }
}

// Days from 1/1/1970 to month/day/year (negative before it).
// Domain: |year| <= 2^40, month in [1, 12], day in [1, 31]. Within the 32-bit
// year range the result lies in [-784353015833, 784351576776].
//   DayNumber(2000, 1, 1);  // 10957
constexpr std::int64_t DayNumber(std::int64_t year, std::int32_t month, std::int32_t day) {
  // Count years from March, so that the leap day ends a year.
  const std::int64_t y = month <= 2 ? year - 1 : year;
  // 400-year eras, floored so that negative years fall in the era below them.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;                             // [0, 399]
  const std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;    // [0, 11]
  const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;  // [0, 365]
  const std::int64_t dayOfEra =
      yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;  // [0, 146096]
  // 719468 days lie between 3/1/0, where era 0 starts, and 1/1/1970.
  return era * 146097 + dayOfEra - 719468;
}

// A date as the day-number conversion returns it: the year may lie outside
// the 32-bit range when the day number does.
struct CivilDate {
  std::int64_t year;
  std::int32_t month;  // [1, 12]
  std::int32_t day;    // [1, 31]
};

// The date `dayNumber` days after 1/1/1970; the inverse of DayNumber.
// Domain: |dayNumber| <= 2^48.
//   CivilFromDayNumber(-1);  // {1969, 12, 31}
constexpr CivilDate CivilFromDayNumber(std::int64_t dayNumber) {
  const std::int64_t z = dayNumber + 719468;  // days since 3/1/0
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t dayOfEra = z - era * 146097;  // [0, 146096]
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;  // [0, 399]
  const std::int64_t dayOfYear =
      dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);  // [0, 365]
  const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;       // [0, 11]
  const auto day = static_cast<std::int32_t>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  const auto month =
      static_cast<std::int32_t>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return CivilDate{year, month, day};
}

// The first and last days a DateType can hold: 1/1/-2147483648 and
// 12/31/2147483647.
inline constexpr std::int64_t kFirstDayNumber =
    DayNumber(std::numeric_limits<std::int32_t>::min(), 1, 1);
inline constexpr std::int64_t kLastDayNumber =
    DayNumber(std::numeric_limits<std::int32_t>::max(), 12, 31);

}  // namespace calendar

#endif  // DATE_CALENDAR_H_
