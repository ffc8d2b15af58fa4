// Calendar arithmetic behind DateType: the leap-year rule, month lengths, and
// the conversion between a civil date and a serial day number, in the
// proleptic Gregorian calendar with astronomical years (year 0 is the year
// before year 1, and a leap year).
//
// Example:
//   calendar::DayNumber(1970, 1, 1);         // 0
//   calendar::CivilFromDayNumber(11016);     // {2000, 2, 29}
//
// The conversions are exact for every date of the 32-bit years, in 64-bit
// unsigned arithmetic that cannot overflow there; their precise domains are
// stated on each function.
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
constexpr bool IsLeapYear(std::int32_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Days in `month` (1 to 12) of `year`; 0 for any other month.
//   DaysPerMonth(2004, 2);  // 29
constexpr std::int32_t DaysPerMonth(std::int32_t year, std::int32_t month) {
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

// Both conversions below count days in an unsigned frame that starts on
// 3/1 of year -400 * kShiftEras, before every date they accept, so that no
// quotient has to be floored toward minus infinity: every division is of a
// non-negative number by a constant, which compilers turn into a multiply,
// and most of them fit in 32 bits. Years are counted from March, so that the
// leap day ends a year. January and February are kept as a 0 or 1 in the
// arithmetic rather than a branch, since months arrive in no order a
// processor could predict.
inline constexpr std::uint64_t kShiftEras = 5'368'710;  // 400 * this > 2^31 + 1
inline constexpr std::uint64_t kShiftYears = 400 * kShiftEras;
inline constexpr std::uint64_t kDaysPerEra = 146'097;  // 400 Gregorian years
// Days from the start of the frame to 1/1/1970: the frame's eras, and the
// 719468 days from 3/1/0 to 1/1/1970.
inline constexpr std::int64_t kFrameToEpoch =
    static_cast<std::int64_t>(kShiftEras * kDaysPerEra) + 719'468;

// Days from 1/1/1970 to month/day/year (negative before it).
// Domain: year in [-2147483648, 2147483647], month in [1, 12], day in [1, 31].
// The result lies in [-784353015833, 784351576776] for valid dates.
//   DayNumber(2000, 1, 1);  // 10957
constexpr std::int64_t DayNumber(std::int32_t year, std::int32_t month, std::int32_t day) {
  const std::uint32_t janOrFeb = month <= 2 ? 1 : 0;
  // Years since the frame began, counted from March.
  const std::uint64_t y =
      static_cast<std::uint64_t>(std::int64_t{year} + static_cast<std::int64_t>(kShiftYears)) -
      janOrFeb;                                                 // [0, 2^33)
  const auto century = static_cast<std::uint32_t>(y / 4) / 25;  // [0, 2^27)
  const std::uint32_t monthFromMarch = static_cast<std::uint32_t>(month) + 12 * janOrFeb - 3;
  // [0, 11]
  const std::uint32_t dayOfYear =
      (153 * monthFromMarch + 2) / 5 + static_cast<std::uint32_t>(day) - 1;  // [0, 365]
  // 1461 days in four years; a century year is not a leap year unless its
  // century is divisible by 4.
  const std::uint64_t frameDays = 1461 * y / 4 - century + century / 4 + dayOfYear;  // [0, 2^42)
  return static_cast<std::int64_t>(frameDays) - kFrameToEpoch;
}

// A date as the day-number conversion returns it.
struct CivilDate {
  std::int32_t year;
  std::int32_t month;  // [1, 12]
  std::int32_t day;    // [1, 31]
};

// The date `dayNumber` days after 1/1/1970; the inverse of DayNumber.
// Domain: dayNumber in [kFirstDayNumber, kLastDayNumber] (below), the days of
// the 32-bit years.
//   CivilFromDayNumber(-1);  // {1969, 12, 31}
constexpr CivilDate CivilFromDayNumber(std::int64_t dayNumber) {
  const auto n = static_cast<std::uint64_t>(dayNumber + kFrameToEpoch);  // [0, 2^42)
  // Centuries of 36524 days, every fourth one a day longer: scaled by 4 and
  // offset by 3, one division finds the century and the day within it.
  const std::uint64_t scaledDays = 4 * n + 3;
  const std::uint64_t century = scaledDays / kDaysPerEra;  // [0, 2^27)
  const auto scaledDayOfCentury =
      static_cast<std::uint32_t>(scaledDays % kDaysPerEra) | 3;  // 4 * [0, 36524] + 3
  // Years of 365 days, every fourth one a day longer, the same way. The
  // division by 1461 is a multiply by 2939745, 2^32 / 1461 rounded down: the
  // high half of the product is the year and the low half, scaled back, the
  // day within it, exactly for every scaled day of a century.
  const std::uint64_t yearProduct = std::uint64_t{2'939'745} * scaledDayOfCentury;
  const auto yearOfCentury = static_cast<std::uint32_t>(yearProduct >> 32);  // [0, 99]
  const std::uint32_t dayOfYear =
      static_cast<std::uint32_t>(yearProduct) / 2'939'745 / 4;  // [0, 365]
  // Months from March in the same way, scaled by 2^16: 2141 / 2^16 is close
  // to 5 / 153, one month in the 153-day rhythm of five months, and 197913
  // places March 1 at 3 * 2^16. The high part is the month (3 for March up to
  // 14 for February) and the low part, scaled back, the day, exactly for every
  // day of the year.
  const std::uint32_t monthProduct = 2141 * dayOfYear + 197'913;
  const std::uint32_t month = monthProduct >> 16;                    // [3, 14]
  const std::uint32_t dayOfMonth = (monthProduct & 0xFFFF) / 2141;   // [0, 30]
  const std::uint32_t janOrFeb = dayOfYear >= 306 ? 1 : 0;           // 306 days March to December
  const std::uint64_t y = 100 * century + yearOfCentury + janOrFeb;  // [0, 2^33)
  return CivilDate{static_cast<std::int32_t>(static_cast<std::int64_t>(y) -
                                             static_cast<std::int64_t>(kShiftYears)),
                   static_cast<std::int32_t>(month - 12 * janOrFeb),
                   static_cast<std::int32_t>(dayOfMonth + 1)};
}

// The first and last days a DateType can hold: 1/1/-2147483648 and
// 12/31/2147483647.
inline constexpr std::int64_t kFirstDayNumber =
    DayNumber(std::numeric_limits<std::int32_t>::min(), 1, 1);
inline constexpr std::int64_t kLastDayNumber =
    DayNumber(std::numeric_limits<std::int32_t>::max(), 12, 31);

}  // namespace calendar

#endif  // DATE_CALENDAR_H_
