// The machinery behind DateType's day arithmetic: the conversion between a
// civil date and a serial day number, in the proleptic Gregorian calendar with
// astronomical years (year 0 is the year before year 1, and a leap year).
// Not for callers: DateType's conversions and moves are the public face of
// this header (ToSysDays, FromSysDays, DaysSince, AdvanceDays, BackDays).
//
// Example:
//   detail::DayNumber(1970, 1, 1);         // 0
//   detail::CivilFromDayNumber(11016);     // {2000, 2, 29}
//
// The conversions are exact for every date of the 32-bit years, in 64-bit
// unsigned arithmetic and 64-by-64-bit products that cannot overflow there;
// their precise domains are stated on each function, and calendar_exhaustive
// checks them on the first and last day of every month of all 2^32 years.
// docs/calendar-arithmetic.md derives them, and tools/CalendarConstants.cpp
// finds every searched constant again.
#ifndef DATEDRIVER_DETAIL_CALENDARARITHMETIC_H_
#define DATEDRIVER_DETAIL_CALENDARARITHMETIC_H_

#include "datedriver/detail/Config.h"

#if DATEDRIVER_CPLUSPLUS >= 202002L  // otherwise Config.h has stopped with its #error

#include <cstdint>

#include "datedriver/Calendar.h"

namespace datedriver::detail {

// The high 64 bits of the 128-bit product a * b, from four 32-bit by 32-bit
// products, in standard C++ on any target.
//   MulHighPortable(1ULL << 63, 4);  // 2
constexpr std::uint64_t MulHighPortable(std::uint64_t a, std::uint64_t b) noexcept {
  const std::uint64_t aLow = a & 0xFFFF'FFFF;
  const std::uint64_t aHigh = a >> 32;
  const std::uint64_t bLow = b & 0xFFFF'FFFF;
  const std::uint64_t bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow;    // [0, 2^64)
  const std::uint64_t lowHigh = aLow * bHigh;  // [0, 2^64)
  const std::uint64_t highLow = aHigh * bLow;  // [0, 2^64)
  // The carry into the high half: three terms below 2^32 each.
  const std::uint64_t middle =
      (lowLow >> 32) + (lowHigh & 0xFFFF'FFFF) + (highLow & 0xFFFF'FFFF);  // [0, 3 * 2^32)
  return aHigh * bHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
}

// The 128-bit product of two 64-bit numbers, as its two halves.
struct WideProduct {
  std::uint64_t high;
  std::uint64_t low;
};

// a * b in full: one multiply instruction where the compiler has a 128-bit
// integer (g++ and clang on 64-bit targets; __extension__ keeps -Wpedantic
// quiet about it), MulHighPortable and a 64-bit multiply elsewhere. Both
// give the same halves for every a and b.
constexpr WideProduct MulWide(std::uint64_t a, std::uint64_t b) noexcept {
#if defined(__SIZEOF_INT128__)
  __extension__ using Uint128 = unsigned __int128;
  const Uint128 product = Uint128{a} * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  return {MulHighPortable(a, b), a * b};
#endif
}

// The high 64 bits of a * b.
constexpr std::uint64_t MulHigh(std::uint64_t a, std::uint64_t b) noexcept {
  return MulWide(a, b).high;
}

// Every division below is of a non-negative number by a constant, so none
// has to be floored toward minus infinity, and compilers turn each into a
// multiply.

// Whether month/day is a day of a common year: month in [1, 12] and day from
// 1 to its length there, for any 32-bit month and day. One load and one
// comparison: the month, as unsigned, limited to 15, so that one outside 1 to
// 12 (0, or above 12 as negative ones are) reads entry 0, 13 or 14, or 15 for
// every month above 14, each of length 0, which no day passes.
//   IsCommonYearDay(4, 31);  // false
constexpr bool IsCommonYearDay(std::int32_t month, std::int32_t day) noexcept {
  const auto m = static_cast<std::uint32_t>(month);
  const std::uint32_t length = kCommonMonthLengths[m < 15 ? m : 15];  // [0, 31]
  return static_cast<std::uint32_t>(day) - 1 < length;
}

// The day of the month `numDays` days on from month/day (back for a negative
// count) when both days lie within that month as a common year has it, or 0:
// the move's fast path, which changes only the day (a one-day step but at
// the month's end, and in February of a leap year beyond its 28th). Any
// 32-bit month and day, |numDays| <= 2^42. No branch: the three tests are
// made and combined bitwise, the length found by one load.
//   DayInCommonMonth(1, 30, 1);  // 31
//   DayInCommonMonth(1, 31, 1);  // 0: February
constexpr std::int32_t DayInCommonMonth(std::int32_t month, std::int32_t day,
                                        std::int64_t numDays) noexcept {
  const auto m = static_cast<std::uint32_t>(month);
  const std::uint32_t length = kCommonMonthLengths[m & 15];
  const std::uint64_t newDayFrom0 = static_cast<std::uint64_t>(day + numDays - 1);
  const bool inMonth = (static_cast<std::uint32_t>(m - 1 < 12) &
                        static_cast<std::uint32_t>(static_cast<std::uint32_t>(day) - 1 < length) &
                        static_cast<std::uint32_t>(newDayFrom0 < length)) != 0;
  return inMonth ? static_cast<std::int32_t>(newDayFrom0 + 1) : 0;
}

// The one day a common year lacks: whether month/day/year is February 29 of
// a leap year. Out of line: the rare case of HasCalendarDay.
//   IsLeapDay(2000, 2, 29);  // true
DATEDRIVER_NOINLINE constexpr bool IsLeapDay(std::int32_t year, std::int32_t month,
                                             std::int32_t day) noexcept {
  return month == 2 && day == 29 && IsLeapYear(year);
}

// Whether month/day is a day of `year`'s calendar: the one home of the
// validity rule, which IsValidDate completes with its ban on year 0, and the
// guard of every operation that needs a day of the calendar. Costs one load
// and no mispredicted branch but on leap days, which alone take the full rule.
//   HasCalendarDay(1900, 2, 29);  // false
constexpr bool HasCalendarDay(std::int32_t year, std::int32_t month, std::int32_t day) noexcept {
  if (IsCommonYearDay(month, day)) [[likely]] {
    return true;
  }
  return IsLeapDay(year, month, day);
}

// Days are counted in an unsigned frame that starts on 3/1 of year
// -400 * kShiftEras, before every date the conversions accept. Years are
// counted from March, so that the leap day ends a year.
inline constexpr std::uint64_t kShiftEras = 5'368'710;
inline constexpr std::uint64_t kShiftYears = 400 * kShiftEras;
inline constexpr std::uint64_t kDaysPerEra = 146'097;  // 400 Gregorian years
static_assert(kShiftYears == 2'147'484'000 && kShiftYears > (std::uint64_t{1} << 31) + 1);

// The century of DaysBack's March-based year y, floor(y / 100), as
// (y * kCenturyOfYearMultiplier) >> kCenturyOfYearShift in one 64-bit
// product, and floor(y / 400) from the same product shifted two more: the
// multiplier is ceil(2^37 / 100), 28 / 100 above 2^37 / 100, so the quotient
// is exact for y below 2^37 / 28 (4.9e9), and the product fits in 64 bits for
// y below 1.3e10; y stays below 2^32 + 352.
inline constexpr std::uint64_t kCenturyOfYearMultiplier = 1'374'389'535;
inline constexpr unsigned kCenturyOfYearShift = 37;
static_assert(kCenturyOfYearMultiplier == ((std::uint64_t{1} << kCenturyOfYearShift) + 99) / 100);

// The month term of DaysBack, (kMonthTermMultiplier * m - kMonthTermOffset)
// >> kMonthTermShift: the days from March 1 to the first of month m (3 to
// 14), the Euclidean affine form of Neri and Schneider ("Euclidean affine
// functions and their application to calendar algorithms", Software:
// Practice and Experience, 2022; arXiv 2102.06959). Shift 5 is the least that
// admits a multiplier, 979 its only one, and offsets 2918 to 2922 work with it
// (tools/CalendarConstants.cpp finds them).
inline constexpr std::uint32_t kMonthTermMultiplier = 979;
inline constexpr std::uint32_t kMonthTermOffset = 2920;
inline constexpr unsigned kMonthTermShift = 5;

// The month term of every month as a date holds it, indexed by the month's
// low four bits: (kMonthTermMultiplier * m - kMonthTermOffset) >>
// kMonthTermShift with m counted from March, so 13 and 14 for January and
// February. DaysBack reads it in one load that waits for the month alone,
// in place of the product and the choice of January's and February's
// offset, which cost every move more instructions. Entries 0 and 13 to 15,
// which only a date ReadDate left half-read reads, are 0.
struct MonthTermTable {
  std::uint16_t days[16];
};
inline constexpr MonthTermTable kDaysFromMarch = [] {
  MonthTermTable table{};
  for (std::uint32_t month = 1; month <= 12; ++month) {
    const std::uint32_t fromMarch = month <= 2 ? month + 12 : month;  // [3, 14]
    table.days[month] = static_cast<std::uint16_t>(
        (kMonthTermMultiplier * fromMarch - kMonthTermOffset) >> kMonthTermShift);
  }
  return table;
}();
// Checked against the month lengths: each month starts where the month
// before it ends, from March 1 on.
static_assert(
    [] {
      std::uint32_t start = 0;
      for (std::uint32_t k = 0; k < 12; ++k) {
        const std::uint32_t month = (k + 2) % 12 + 1;  // 3, 4, ..., 12, 1, 2
        if (kDaysFromMarch.days[month] != start) {
          return false;
        }
        start += kCommonMonthLengths[month];
      }
      return kDaysFromMarch.days[0] == 0 && kDaysFromMarch.days[13] == 0 &&
             kDaysFromMarch.days[15] == 0;
    }(),
    "kDaysFromMarch");

// The inverse below counts days backwards, from 2/29 of year kShiftYears: the
// last day of the 400-year era that ends after 12/31/2147483647. kBackEpoch is
// that day's number, and a date's "days back" is kBackEpoch less its number.
// kEpochFromMarchOfYear0 is the days from 3/1/0 to 1/1/1970, 719468, the
// constant of Howard Hinnant's "chrono-Compatible Low-Level Date Algorithms"
// (its days_from_civil counts from 3/1/0 too): 1969 years of 365 days and 477
// leap days from 0000-03-01 to 1969-03-01, and the 306 days from 1969-03-01.
inline constexpr std::int64_t kEpochFromMarchOfYear0 = 1969 * 365 + 477 + 306;
static_assert(kEpochFromMarchOfYear0 == 719'468);
inline constexpr std::int64_t kBackEpoch =
    static_cast<std::int64_t>(kShiftEras * kDaysPerEra) - 1 - kEpochFromMarchOfYear0;
static_assert(kBackEpoch == 784'351'705'401);

// Days from month/day/year back to 2/29/2147484000 (kBackEpoch less the day
// number): what a move works in, so that it feeds the inverse with no
// conversion between.
// Domain: year in [-2147483648, 2147483647], month in [1, 12], day in [1, 31].
// The result lies in [128625, 1568704721234] for valid dates.
//   DaysBack(2147483647, 12, 31);  // 128625
// Outside the domain the result is meaningless but defined: every step is
// unsigned.
constexpr std::int64_t DaysBack(std::int32_t year, std::int32_t month, std::int32_t day) noexcept {
  const std::uint64_t janOrFeb = month <= 2 ? 1 : 0;
  // Years since the frame began, counted from March: this year's for March
  // to December, the one before for January and February. One quotient of
  // the year that January and February select arithmetically: a choice
  // between two quotients becomes a branch on the month, which dates that do
  // not repeat mispredict.
  const std::uint64_t marchYear =
      static_cast<std::uint64_t>(std::int64_t{year} + static_cast<std::int64_t>(kShiftYears) -
                                 static_cast<std::int64_t>(janOrFeb));
  // [351, 2^32 + 352)
  const std::uint64_t centuryProduct = marchYear * kCenturyOfYearMultiplier;
  const std::uint64_t century = centuryProduct >> kCenturyOfYearShift;     // [0, 2^26)
  const std::uint64_t eras = centuryProduct >> (kCenturyOfYearShift + 2);  // [0, 2^24)
  // Days from March 1 to the first of the month: floor((153 * (m - 3) + 2) /
  // 5) with the month counted from 3 (March) to 14 (February), read from
  // kDaysFromMarch.
  const std::uint64_t daysBeforeMonth =
      kDaysFromMarch.days[static_cast<std::uint32_t>(month) & 15];  // [0, 337]
  // The frame's day of 2/29/2147484000, 2 * kShiftEras * kDaysPerEra - 1,
  // less the date's, 1461 * marchYear / 4 - century + century / 4 +
  // daysBeforeMonth + day - 1; the century terms, which come last, added
  // last. Unsigned: the partial sum may wrap, the total cannot.
  const std::uint64_t beforeCenturies = 2 * kShiftEras * kDaysPerEra - 1461 * marchYear / 4 -
                                        daysBeforeMonth - static_cast<std::uint32_t>(day);
  return static_cast<std::int64_t>(beforeCenturies + (century - eras));
}

// Days from 1/1/1970 to month/day/year (negative before it).
// Domain: year in [-2147483648, 2147483647], month in [1, 12], day in [1, 31].
// The result lies in [-784353015833, 784351576776] for valid dates; outside
// the domain it is meaningless but defined (the difference is unsigned).
//   DayNumber(2000, 1, 1);  // 10957
constexpr std::int64_t DayNumber(std::int32_t year, std::int32_t month, std::int32_t day) noexcept {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(kBackEpoch) -
                                   static_cast<std::uint64_t>(DaysBack(year, month, day)));
}

// A date as the day-number conversion returns it.
struct CivilDate {
  std::int32_t year;
  std::int32_t month;  // [1, 12]
  std::int32_t day;    // [1, 31]
};

// The inverse counts days backwards from 2/29/2147484000, where the century
// and the year come out of plain quotients: centuries back
// c = floor(4 * daysBack / 146097), Julian days back j = daysBack + c - c / 4,
// years back y = floor(4 * j / 1461), and the year, counted from March, is
// kShiftYears - 1 - y. Each quotient is the high half of a product with a
// reciprocal rounded up; the low half of the year product places the day in
// its year.

// ceil(2^66 / 146097): exact for daysBack below 1.39e14.
inline constexpr std::uint64_t kCenturyReciprocal = 505'054'698'555'332;
// ceil(2^66 / 1461): exact for j below 5.82e16.
inline constexpr std::uint64_t kYearReciprocal = 50'504'432'782'230'121;

// position = kYearStarts[y mod 4] - ((high 32 bits of the low half *
// kPositionScale) >> 32) is the month (3 to 14) times 2^16 plus the day of the
// month (from 0) times kPositionPerDay, plus a remainder. Of the divisors per
// day, scales and year-start spacings that work, these three give the widest
// window of first starts (979254 to 979620), and the first start is its
// middle (tools/CalendarConstants.cpp searches them all).
inline constexpr std::uint64_t kPositionScale = 782'357;
inline constexpr std::uint32_t kYearStartSpacing = 536;
inline constexpr std::uint32_t kYearStarts[4] = {979'437, 979'437 - kYearStartSpacing,
                                                 979'437 - 2 * kYearStartSpacing,
                                                 979'437 - 3 * kYearStartSpacing};
inline constexpr std::uint32_t kPositionPerDay = 2'142;

// Low halves below this are January and February (thresholds from
// 2979761874527763244 to 2992387642347134656 work; this is the middle).
inline constexpr std::uint64_t kMarchFraction = 2'986'074'588'249'355'891;

// The date `daysBack` days before 2/29/2147484000; the inverse of DaysBack.
// Domain: daysBack in [kLastDaysBack, kFirstDaysBack] (below), the days of the
// 32-bit years. There j stays below 1.6e12, well inside the ranges where the
// reciprocals above are exact.
//   CivilFromDaysBack(128625);  // {2147483647, 12, 31}
constexpr CivilDate CivilFromDaysBack(std::int64_t daysBack) noexcept {
  const auto back = static_cast<std::uint64_t>(daysBack);                         // [0, 2^41)
  const std::uint64_t centuriesBack = MulHigh(back, kCenturyReciprocal);          // [0, 2^26)
  const std::uint64_t julianDaysBack = back + centuriesBack - centuriesBack / 4;  // [0, 2^41)
  const WideProduct yearProduct = MulWide(julianDaysBack, kYearReciprocal);
  const std::uint64_t yearsBack = yearProduct.high;  // [0, 2^33)
  const std::uint64_t inYear = yearProduct.low;
  const std::uint32_t janOrFeb = inYear < kMarchFraction ? 1 : 0;
  const std::uint32_t position =
      kYearStarts[yearsBack & 3] -
      static_cast<std::uint32_t>(((inYear >> 32) * kPositionScale) >> 32);
  // [3 * 2^16, 15 * 2^16)
  const std::uint32_t monthFrom3 = position >> 16;                         // [3, 14]
  const std::uint32_t dayOfMonth = (position & 0xFFFF) / kPositionPerDay;  // [0, 30]
  return CivilDate{static_cast<std::int32_t>(static_cast<std::int64_t>(kShiftYears - 1 + janOrFeb) -
                                             static_cast<std::int64_t>(yearsBack)),
                   static_cast<std::int32_t>(monthFrom3 - 12 * janOrFeb),
                   static_cast<std::int32_t>(dayOfMonth + 1)};
}

// The date `dayNumber` days after 1/1/1970; the inverse of DayNumber.
// Domain: dayNumber in [kFirstDayNumber, kLastDayNumber] (below), the days of
// the 32-bit years.
//   CivilFromDayNumber(-1);  // {1969, 12, 31}
constexpr CivilDate CivilFromDayNumber(std::int64_t dayNumber) noexcept {
  return CivilFromDaysBack(kBackEpoch - dayNumber);
}

// The first and last days a DateType can hold: 1/1/-2147483648 and
// 12/31/2147483647.
inline constexpr std::int64_t kFirstDayNumber = DayNumber(kMinYear, 1, 1);
inline constexpr std::int64_t kLastDayNumber = DayNumber(kMaxYear, 12, 31);

// The same two days counted back from 2/29/2147484000.
inline constexpr std::int64_t kFirstDaysBack = kBackEpoch - kFirstDayNumber;
inline constexpr std::int64_t kLastDaysBack = kBackEpoch - kLastDayNumber;
static_assert(kFirstDayNumber == -784'353'015'833 && kLastDayNumber == 784'351'576'776);
static_assert(kFirstDaysBack == 1'568'704'721'234 && kLastDaysBack == 128'625);

// The examples above, checked as the header is compiled.
static_assert(MulHighPortable(std::uint64_t{1} << 63, 4) == 2);
static_assert(DayInCommonMonth(1, 30, 1) == 31 && DayInCommonMonth(1, 31, 1) == 0 &&
              DayInCommonMonth(3, 1, -1) == 0 && DayInCommonMonth(2, 28, -27) == 1 &&
              DayInCommonMonth(13, 1, 1) == 0 && DayInCommonMonth(4, 31, -1) == 0);
static_assert(!IsCommonYearDay(4, 31) && !HasCalendarDay(1900, 2, 29) &&
              HasCalendarDay(2000, 2, 29));
static_assert(DaysBack(kMaxYear, 12, 31) == 128'625 && DayNumber(1970, 1, 1) == 0 &&
              DayNumber(2000, 1, 1) == 10'957);
static_assert(CivilFromDaysBack(128'625).year == kMaxYear && CivilFromDayNumber(-1).year == 1969 &&
              CivilFromDayNumber(-1).month == 12 && CivilFromDayNumber(-1).day == 31);
static_assert(CivilFromDayNumber(11'016).month == 2 && CivilFromDayNumber(11'016).day == 29);

}  // namespace datedriver::detail

#endif  // DATEDRIVER_CPLUSPLUS >= 202002L

#endif  // DATEDRIVER_DETAIL_CALENDARARITHMETIC_H_
