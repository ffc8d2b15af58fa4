// DateType: one calendar date, held as month, day and year under the Gregorian
// leap-year rule, with console entry and display, comparison, conversion to and
// from std::chrono, and day arithmetic.
//
// Example:
//   datedriver::DateType groundHogDay(2, 12, 2001);
//   groundHogDay.AdvanceDays(16);
//   groundHogDay.PrintDate();  // writes "2/28/2001" and a line end
//
// Years are signed 32-bit numbers, so the calendar reaches from 1/1/-2147483648
// to 12/31/2147483647. Any year but 0 is a valid year; negative years follow
// the leap rule of their positive mirror (-4 and -400 are leap years, -100 is
// not). Every operation that takes a whole date takes it as month, day, year.
//
// Year 0: the constructor, SetDate and every factory that checks its input
// (FromMonthDayYear, FromString, FromIsoString, FromYearMonthDay,
// FromIsoWeekDate) give only valid dates, so never a day of year 0. The
// conversions and moves count days as one-day steps do, through year 0 (the
// leap year between -1 and 1): FromSysDays, AdvanceDays, BackDays, AddDays,
// AddMonths, AddYears and the weekday moves keep its days, as IsValid says.
//
// The class declares its operations grouped by topic, each with its contract
// and an example; their inline definitions follow the class.
//
// Threads: every operation but PrintDate and ReadDate touches only its own
// objects, so distinct dates may be used from any threads at once, like ints.
// PrintDate, the constructor and SetDate write to std::cout and ReadDate
// reads std::cin, and keep no state of their own: they are as free of data
// races as the standard streams are, and their lines interleave as the
// threads' writes do.
#ifndef DATEDRIVER_DATETYPE_H_
#define DATEDRIVER_DATETYPE_H_

#include "datedriver/detail/Config.h"

#if DATEDRIVER_CPLUSPLUS >= 202002L  // otherwise Config.h has stopped with its #error

#include <chrono>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#if __has_include(<format>)
#include <format>
#endif

#include "datedriver/Calendar.h"
#include "datedriver/Version.h"
#include "datedriver/detail/CalendarArithmetic.h"
#include "datedriver/detail/DatePattern.h"
#include "datedriver/detail/DateText.h"
#include "datedriver/detail/TimePoints.h"
#include "datedriver/detail/Weeks.h"
#include "datedriver/detail/Years.h"

namespace datedriver {

// A count of days wide enough for the whole calendar (about 3.1e12 days end to
// end), and a day on std::chrono's system clock counted in it. With libstdc++
// SysDays is std::chrono::sys_days itself; where std::chrono::days is
// narrower (libc++ counts it in 32 bits), each converts to the other
// implicitly, exactly while the narrower count holds the day.
using Days = std::chrono::duration<std::int64_t, std::chrono::days::period>;
using SysDays = std::chrono::sys_time<Days>;

// An ISO 8601 week date: the week-year, the week from 1 to 53 (week 1 holds
// the year's first Thursday), and the day from 1 (Monday) to 7 (Sunday). The
// week-year of a day near New Year may be one more or one less than its
// calendar year, also beyond the 32-bit years at the calendar's ends, hence
// 64 bits.
//   IsoWeekDate{2009, 1, 1}  // Monday 12/29/2008
struct IsoWeekDate {
  std::int64_t year;
  std::int32_t week;
  std::int32_t weekday;
  friend constexpr bool operator==(const IsoWeekDate&, const IsoWeekDate&) noexcept = default;
};

// A span from one date to another in years, months and days, all three of
// one sign, as DateType::PeriodUntil counts them: the months from -11 to 11,
// and the days what is left after the whole months.
//   Period{1, 1, 3}  // from 2/12/2001 to 3/15/2002
struct Period {
  std::int64_t years;
  std::int32_t months;
  std::int64_t days;
  friend constexpr bool operator==(const Period&, const Period&) noexcept = default;
};

struct ParsedDate;

class DateType {
 public:
  // ---- Making a date: the default, a checked date, the calendar's ends

  // The default date, 1/1/2000.
  //   DateType taxDay;  // 1/1/2000
  constexpr DateType() noexcept = default;

  // The date newMonth/newDay/newYear when it is valid. Otherwise writes
  // "ERROR: This is not a valid date for DateType::DateType( , , ).  Date will
  // be set to default." and a line end on std::cout, and holds 1/1/2000. In a
  // constant expression an invalid date does not compile. Explicit, so that
  // three bare numbers never become a date unseen; FromMonthDayYear checks a
  // date without writing anything.
  //   constexpr DateType groundHogDay(2, 12, 2001);  // 2/12/2001
  constexpr explicit DateType(std::int32_t newMonth, std::int32_t newDay, std::int32_t newYear);

  // The date month/day/year when it is valid, or no date; writes nothing.
  //   DateType::FromMonthDayYear(2, 29, 2001);  // no date
  [[nodiscard]] static constexpr std::optional<DateType> FromMonthDayYear(
      std::int32_t month, std::int32_t day, std::int32_t year) noexcept;

  // Stores newMonth/newDay/newYear and returns true when it is valid.
  // Otherwise writes "ERROR: This is not a valid date for DateType::SetDate.
  // Date unchanged." and a line end on std::cout, changes nothing and returns
  // false.
  //   date.SetDate(8, 8, 2005);  // true
  constexpr bool SetDate(std::int32_t newMonth, std::int32_t newDay, std::int32_t newYear);

  // The first and last days of the calendar, 1/1/-2147483648 and
  // 12/31/2147483647.
  //   DateType::Max().AddDays(Days{1});  // 12/31/2147483647: the moves stop there
  [[nodiscard]] static constexpr DateType Min() noexcept { return FromCivil({kMinYear, 1, 1}); }
  [[nodiscard]] static constexpr DateType Max() noexcept { return FromCivil({kMaxYear, 12, 31}); }

  // ---- The fields and the calendar rule

  // The stored fields, as they are.
  [[nodiscard]] constexpr std::int32_t YearIs() const noexcept { return year; }
  [[nodiscard]] constexpr std::int32_t MonthIs() const noexcept { return month; }
  [[nodiscard]] constexpr std::int32_t DayIs() const noexcept { return day; }

  // Whether month/day/year is a calendar date: the year is not 0, the month is
  // 1 to 12 and the day lies within that month (February has 29 days in a leap
  // year). Reads only its arguments; callable on a date or on the type.
  //   DateType::IsValidDate(2, 29, 1900);  // false: 1900 is not a leap year
  [[nodiscard]] static constexpr bool IsValidDate(std::int32_t month, std::int32_t day,
                                                  std::int32_t year) noexcept;

  // Whether this date is valid: false only for a day of year 0 (which the
  // moves and FromSysDays reach), or a date that ReadDate left half-read.
  //   DateType(1, 1, 1).IsValid();  // true
  [[nodiscard]] constexpr bool IsValid() const noexcept { return IsValidDate(month, day, year); }

  // ---- Order: dates and centuries

  // Orders this date against `other` by year, then month, then day, on the
  // stored numbers: -1 if earlier, 0 if the same, 1 if later. The same order
  // as <=>.
  //   DateType(3, 1, 2000).ComparedTo(DateType(2, 29, 2000));  // 1
  [[nodiscard]] constexpr std::int32_t ComparedTo(DateType other) const noexcept;

  // Orders the centuries of the two years, a century being the year divided by
  // 100 and truncated toward zero (2000 and 2099 are both in century 20, every
  // year from -99 to 99 in century 0): -1, 0 or 1. Equal years give 0.
  //   DateType(1, 1, 1999).ComparedCentury(DateType(1, 1, 2000));  // -1
  [[nodiscard]] constexpr std::int32_t ComparedCentury(DateType other) const noexcept;

  // Equality and order, field by field in storage order: by year, then month,
  // then day, exactly as ComparedTo.
  //   DateType(2, 29, 2000) < DateType(3, 1, 2000);  // true
  friend constexpr bool operator==(const DateType&, const DateType&) noexcept = default;
  friend constexpr std::strong_ordering operator<=>(const DateType&,
                                                    const DateType&) noexcept = default;

  // ---- Moves by days, and the days between dates

  // Moves the date `numDays` days into the future; a negative count moves it
  // back. The result is that of `numDays` one-day steps in the proleptic
  // Gregorian calendar with astronomical years (year 0 lies between -1 and 1
  // and is a leap year), computed in constant time for every count, including
  // -2147483648. A move past the calendar's ends stops at 12/31/2147483647 or
  // 1/1/-2147483648. A date whose month or day is out of range is not moved.
  //   DateType(12, 31, 1999).AdvanceDays(1);  // now 1/1/2000
  DATEDRIVER_CLANG_ALWAYS_INLINE constexpr void AdvanceDays(std::int32_t numDays) noexcept {
    MoveDays(numDays);
  }

  // Moves the date `numDays` days into the past; a negative count moves it
  // forward. Otherwise as AdvanceDays.
  //   DateType(3, 1, 2000).BackDays(1);  // now 2/29/2000
  DATEDRIVER_CLANG_ALWAYS_INLINE constexpr void BackDays(std::int32_t numDays) noexcept;

  // The date `count` days on (back for a negative count), for any 64-bit
  // count; past the calendar's ends it stops at its first or last day, as the
  // moves do, and like them it steps through year 0. A date ReadDate left
  // half-read is not moved.
  //   DateType(2, 28, 2000).AddDays(Days{1});  // 2/29/2000
  [[nodiscard]] DATEDRIVER_ALWAYS_INLINE constexpr DateType AddDays(Days count) const noexcept;

  // AddDays as operators: date + days, days + date, date - days, and in place.
  //   DateType(12, 31, 1999) + Days{1};  // 1/1/2000
  friend DATEDRIVER_CLANG_ALWAYS_INLINE constexpr DateType operator+(DateType date,
                                                                     Days count) noexcept {
    return date.AddDays(count);
  }
  friend DATEDRIVER_CLANG_ALWAYS_INLINE constexpr DateType operator+(Days count,
                                                                     DateType date) noexcept {
    return date.AddDays(count);
  }
  friend DATEDRIVER_CLANG_ALWAYS_INLINE constexpr DateType operator-(DateType date,
                                                                     Days count) noexcept {
    // Limited first, so that the most negative count negates safely.
    return date.AddDays(Days{-detail::LimitedCount(count.count())});
  }
  DATEDRIVER_CLANG_ALWAYS_INLINE constexpr DateType& operator+=(Days count) noexcept {
    return *this = *this + count;
  }
  DATEDRIVER_CLANG_ALWAYS_INLINE constexpr DateType& operator-=(Days count) noexcept {
    return *this = *this - count;
  }

  // The days from `other` to this date: positive when this date is later.
  // Exact for every two dates of the calendar (at most 3.1e12 either way).
  //   DateType(3, 1, 2001).DaysSince(DateType(2, 12, 2001));  // 17
  [[nodiscard]] constexpr std::int64_t DaysSince(DateType other) const noexcept;

  // The days from `earlier` to `later`, as later.DaysSince(earlier).
  //   DateType(3, 1, 2001) - DateType(2, 12, 2001);  // Days{17}
  friend constexpr Days operator-(DateType later, DateType earlier) noexcept {
    return Days{later.DaysSince(earlier)};
  }

  // ---- Moves by months and years, and the months, years and periods between dates

  // The date `count` calendar months on (back for a negative count), on the
  // same day of the month, or on the new month's last day when the day lies
  // past its end (1/31/2001 + 1 month = 2/28/2001). Year 0 counts as a year,
  // as in the moves. Past the calendar's ends, its first or last day. A date
  // ReadDate left half-read is not moved.
  //   DateType(1, 31, 2000).AddMonths(1);  // 2/29/2000
  [[nodiscard]] constexpr DateType AddMonths(std::int64_t count) const noexcept;

  // The date `count` years on (back for a negative count), as AddMonths with
  // 12 * count: 2/29/2000 + 1 year = 2/28/2001.
  //   DateType(2, 29, 2000).AddYears(4);  // 2/29/2004
  [[nodiscard]] constexpr DateType AddYears(std::int64_t count) const noexcept;

  // The whole calendar months from this date to `other`, under the month-end
  // rule of AddMonths: for a later `other` the largest n with AddMonths(n) <=
  // other, for an earlier one the negative of the largest n with
  // AddMonths(-n) >= other, counting only moves that stay within the calendar
  // (its ends stop AddMonths). 1/31/2001 to 2/28/2001 is 1 month, 2/28/2001
  // to 1/31/2001 is 0. Exact over the whole calendar (at most 51539607551
  // either way); 0 when either date is one ReadDate left half-read.
  //   DateType(1, 31, 2001).MonthsUntil(DateType(3, 30, 2001));  // 1
  [[nodiscard]] constexpr std::int64_t MonthsUntil(DateType other) const noexcept;

  // The whole calendar years from this date to `other`, by the rule of
  // MonthsUntil in steps of 12 months (AddYears): someone born 2/29/2000 is
  // 1 year old on 2/28/2001, and 4 on 2/29/2004. Exact over the whole
  // calendar (at most 4294967295 either way); 0 for a half-read date.
  //   DateType(2, 29, 2000).YearsUntil(DateType(2, 28, 2001));  // 1
  [[nodiscard]] constexpr std::int64_t YearsUntil(DateType other) const noexcept;

  // The span from this date to `other` as dateutil's relativedelta counts
  // it: the whole months of MonthsUntil, split by 12 into years and months
  // (months from -11 to 11, both of the count's sign), and the days left from
  // AddMonths(12 * years + months) to `other`, of the same sign. So
  // AddMonths(12 * years + months) + Days{days} == other, and the years are
  // YearsUntil(other): 2/29/2000 to 2/28/2004 is {3, 11, 30} (47 months reach
  // 1/29/2004), to 3/28/2001 {1, 0, 28}. {0, 0, 0} when either date is one
  // ReadDate left half-read.
  //   DateType(2, 12, 2001).PeriodUntil(DateType(3, 15, 2002));  // {1, 1, 3}
  [[nodiscard]] constexpr Period PeriodUntil(DateType other) const noexcept;

  // ---- Weekdays, the day of the year and the ISO 8601 week date

  // The day of the week, for every date of the calendar (1/1/1970 is a
  // Thursday); for a date ReadDate left half-read, some weekday (ok(), but
  // meaningless).
  //   DateType(2, 12, 2001).Weekday();  // std::chrono::Monday
  [[nodiscard]] constexpr std::chrono::weekday Weekday() const noexcept {
    return std::chrono::weekday{detail::WeekdayOfDate(year, month, day)};
  }

  // The nearest date strictly after this one that falls on `weekday`; where
  // the calendar ends first, its last day. A weekday that is not ok(), or a
  // date ReadDate left half-read, gives the date itself.
  //   DateType(2, 12, 2001).NextWeekday(std::chrono::Monday);  // 2/19/2001
  [[nodiscard]] DATEDRIVER_CLANG_ALWAYS_INLINE constexpr DateType NextWeekday(
      std::chrono::weekday weekday) const noexcept;

  // The nearest date strictly before this one that falls on `weekday`; where
  // the calendar ends first, its first day. Otherwise as NextWeekday.
  //   DateType(2, 12, 2001).PrevWeekday(std::chrono::Monday);  // 2/5/2001
  [[nodiscard]] DATEDRIVER_CLANG_ALWAYS_INLINE constexpr DateType PrevWeekday(
      std::chrono::weekday weekday) const noexcept;

  // The latest date on or before this one that falls on `first` (Monday
  // unless given): the first day of this date's week when weeks begin on
  // `first`. Where the calendar begins first (its first days, before the
  // Monday of 1/1/-2147483648's week), its first day. A weekday that is not
  // ok(), or a half-read date, gives the date itself.
  //   DateType(2, 15, 2001).StartOfWeek();                      // 2/12/2001
  //   DateType(2, 15, 2001).StartOfWeek(std::chrono::Sunday);   // 2/11/2001
  [[nodiscard]] DATEDRIVER_CLANG_ALWAYS_INLINE constexpr DateType StartOfWeek(
      std::chrono::weekday first = std::chrono::Monday) const noexcept;

  // The `n`th `weekday` of month/year: n from 1 to 5 counts from the month's
  // start, -1 to -5 from its end (-1 is the last). No date when the month has
  // no such day (a fifth one, mostly), for any other n, a weekday that is not
  // ok(), a month outside 1 to 12, or year 0. Arguments in the order the
  // calendar reads: year, month, then the day. Every date it gives is valid.
  //   DateType::NthWeekday(2001, 11, std::chrono::Thursday, 4);  // 11/22/2001
  //   DateType::NthWeekday(2001, 5, std::chrono::Monday, -1);    // 5/28/2001
  [[nodiscard]] static constexpr std::optional<DateType> NthWeekday(std::int32_t year,
                                                                    std::int32_t month,
                                                                    std::chrono::weekday weekday,
                                                                    std::int32_t n) noexcept;

  // The day of the year: 1 for January 1, up to 365, or 366 in a leap year;
  // 0 for a date ReadDate left half-read, which is no day of the calendar.
  //   DateType(12, 31, 2000).DayOfYear();  // 366
  [[nodiscard]] constexpr std::int32_t DayOfYear() const noexcept;

  // The ISO 8601 week date of this day. A date ReadDate left half-read, which
  // is no day of the calendar, gives week 0 and weekday 0.
  //   DateType(1, 1, 2005).ToIsoWeekDate();  // {2004, 53, 6}
  [[nodiscard]] DATEDRIVER_CLANG_ALWAYS_INLINE constexpr IsoWeekDate ToIsoWeekDate() const noexcept;

  // The day of an ISO 8601 week date, or no date when the week or weekday is
  // out of range (a week 53 in a year of 52 weeks included), the day lies
  // outside the calendar or in year 0.
  //   DateType::FromIsoWeekDate({2004, 53, 6});  // 1/1/2005
  [[nodiscard]] static constexpr std::optional<DateType> FromIsoWeekDate(
      IsoWeekDate weekDate) noexcept;

  // ---- Months and years: lengths, bounds, quarters, fields replaced

  // The days of this date's month: 28 to 31, or 0 for a month outside 1 to
  // 12 (a date ReadDate left half-read).
  //   DateType(2, 12, 2000).DaysInMonth();  // 29
  [[nodiscard]] constexpr std::int32_t DaysInMonth() const noexcept {
    return DaysPerMonth(year, month);
  }

  // The days of this date's year: 366 in a leap year (year 0 included), 365
  // in any other. Reads the year alone, so a half-read date has one too.
  //   DateType(7, 4, 1900).DaysInYear();  // 365
  [[nodiscard]] constexpr std::int32_t DaysInYear() const noexcept {
    return IsInLeapYear() ? 366 : 365;
  }

  // Whether this date's year is a leap year, by IsLeapYear. Reads the year
  // alone.
  //   DateType(2, 12, 2000).IsInLeapYear();  // true
  [[nodiscard]] constexpr bool IsInLeapYear() const noexcept { return IsLeapYear(year); }

  // The first day of this date's month. A date ReadDate left half-read gives
  // the date itself, as the moves leave it.
  //   DateType(2, 12, 2001).StartOfMonth();  // 2/1/2001
  [[nodiscard]] constexpr DateType StartOfMonth() const noexcept;

  // The last day of this date's month. A half-read date gives itself.
  //   DateType(2, 12, 2000).EndOfMonth();  // 2/29/2000
  [[nodiscard]] constexpr DateType EndOfMonth() const noexcept;

  // January 1 of this date's year. A half-read date gives itself.
  //   DateType(2, 12, 2001).StartOfYear();  // 1/1/2001
  [[nodiscard]] constexpr DateType StartOfYear() const noexcept;

  // December 31 of this date's year. A half-read date gives itself.
  //   DateType(2, 12, 2001).EndOfYear();  // 12/31/2001
  [[nodiscard]] constexpr DateType EndOfYear() const noexcept;

  // The quarter of the year this date lies in: 1 (January to March) to 4, or
  // 0 for a month outside 1 to 12 (a half-read date).
  //   DateType(8, 8, 2005).Quarter();  // 3
  [[nodiscard]] constexpr std::int32_t Quarter() const noexcept {
    return month >= 1 && month <= 12 ? (month + 2) / 3 : 0;
  }

  // This date in year `newYear`, on the same month and day, or on the month's
  // last day when the day lies past its end (2/29/2000 in 2001 is 2/28/2001).
  // No date for year 0 (which IsValidDate rejects), nor when the stored month
  // is outside 1 to 12 or the day below 1; a day above the month's length (a
  // half-read date) becomes its last day like any other. Every date it gives
  // is valid.
  //   DateType(2, 29, 2000).WithYear(2001);  // 2/28/2001
  [[nodiscard]] constexpr std::optional<DateType> WithYear(std::int32_t newYear) const noexcept;

  // This date in month `newMonth` of its year, on the same day or on the new
  // month's last day when the day lies past its end (1/31/2001 in February is
  // 2/28/2001). No date for a month outside 1 to 12, a date in year 0, or a
  // stored day below 1; a stored month out of range (a half-read date) is
  // simply replaced. Every date it gives is valid.
  //   DateType(1, 31, 2001).WithMonth(2);  // 2/28/2001
  [[nodiscard]] constexpr std::optional<DateType> WithMonth(std::int32_t newMonth) const noexcept;

  // This date on day `newDay` of its month, or no date when the month has no
  // such day, when the date is in year 0, or when the stored month is outside
  // 1 to 12; a stored day out of range (a half-read date) is simply replaced.
  // Every date it gives is valid.
  //   DateType(2, 12, 2001).WithDay(28);  // 2/28/2001
  //   DateType(2, 12, 2001).WithDay(29);  // no date
  [[nodiscard]] constexpr std::optional<DateType> WithDay(std::int32_t newDay) const noexcept {
    return FromMonthDayYear(month, newDay, year);
  }

  // ---- std::chrono: days, time points and today

  // This date as a day of std::chrono's calendar, for every date the type
  // holds, year 0 included (the year before year 1, as in std::chrono).
  //   std::chrono::year_month_day{DateType(2, 12, 2001).ToSysDays()};  // 2001-02-12
  [[nodiscard]] constexpr SysDays ToSysDays() const noexcept {
    return SysDays{Days{ToDayNumber()}};
  }

  // The date of a day of std::chrono's calendar, or no date when the day lies
  // outside the 32-bit years. Unlike the factories that check their input, it
  // keeps a day of year 0: a date the moves reach too, which IsValidDate
  // rejects and PrintDate writes as an error.
  //   DateType::FromSysDays(std::chrono::sys_days{});  // 1/1/1970
  [[nodiscard]] static constexpr std::optional<DateType> FromSysDays(SysDays day) noexcept;

  // The same date as `date`, or no date when `date` is not ok() or lies in
  // year 0 (every ok() date of std::chrono lies within the 32-bit years).
  //   DateType::FromYearMonthDay(2001y / 2 / 12);   // 2/12/2001
  //   DateType::FromYearMonthDay(2001y / 2 / 29);   // no date
  [[nodiscard]] static constexpr std::optional<DateType> FromYearMonthDay(
      std::chrono::year_month_day date) noexcept;

  // Today's date on the local clock, as Python's date.today() gives it: the
  // C library's local time (the TZ setting, as the C library has read it;
  // after changing TZ a program calls tzset, or _tzset on Windows), through
  // localtime_r (localtime_s on Windows), which shares no buffer between
  // threads: any threads may call it at once, while none changes TZ (a race
  // in the C library itself). Where the C library has no local time for now
  // (a 32-bit time_t after 2038), the date in UTC.
  //   DateType::TodayLocal();  // e.g. 12/25/2026 in Tokyo while TodayUtc() is 12/24
  [[nodiscard]] DATEDRIVER_EXPORT static DateType TodayLocal() noexcept;

  // The local date at instant `time`, by the C library's local time as
  // TodayLocal takes it; no date where the C library has none (beyond its
  // time_t, before 1970 on Windows) or the year lies outside the 32-bit years.
  //   DateType::LocalDateOf(std::chrono::sys_days{std::chrono::year{2001} / 2 / 12});
  //   // 2/11/2001 where TZ is "EST5"
  [[nodiscard]] DATEDRIVER_EXPORT static std::optional<DateType> LocalDateOf(
      std::chrono::sys_seconds time) noexcept;

  // The day the instant `time` falls on, in UTC: rounded down to whole days,
  // so that a time before 1970 lands on its own day (one second before 1970
  // is 12/31/1969). For any duration with an arithmetic count of up to 64
  // bits, exact for integer counts; no date outside the 32-bit years. A day
  // of year 0 is a date as FromSysDays gives it.
  //   DateType::FromTimePoint(std::chrono::sys_seconds{std::chrono::seconds{-1}});
  //   // 12/31/1969
  template <typename Duration>
  [[nodiscard]] static constexpr std::optional<DateType> FromTimePoint(
      std::chrono::sys_time<Duration> time) noexcept;

  // The day of a local time, as FromTimePoint for a system time: with a time
  // zone library, FromLocalTime(zone->to_local(now)) is today's local date.
  //   DateType::FromLocalTime(std::chrono::local_days{} + std::chrono::hours{25});
  //   // 1/2/1970
  template <typename Duration>
  [[nodiscard]] static constexpr std::optional<DateType> FromLocalTime(
      std::chrono::local_time<Duration> time) noexcept;

  // Today's date in UTC, from std::chrono::system_clock.
  //   DateType::TodayUtc();  // e.g. 12/24/2026
  [[nodiscard]] DATEDRIVER_EXPORT static DateType TodayUtc() noexcept;

  // ---- The console: printing and reading a date

  // Writes the date on std::cout as month/day/year in plain decimal and a
  // line end, and flushes
  // ("2/12/2001"), or "ERROR: This is not a valid date." and a line end when the
  // fields are not a valid date (a date moved into year 0). A plain stream
  // operation: on a failed std::cout it writes nothing.
  DATEDRIVER_EXPORT void PrintDate() const;

  // PrintDate on a stream the caller names (a file, a string stream, a
  // socket's stream): writes what PrintDate() writes on std::cout, with its
  // line end and flush, on `out`. PrintDate() is PrintDate(std::cout).
  //   date.PrintDate(file);  // "2/12/2001" and a line end in file
  DATEDRIVER_EXPORT void PrintDate(std::ostream& out) const;

  // Asks for a date on the console until a valid one is typed: writes "Read in
  // the information of a date: ", then the prompts "The month is: ",
  // "The day is: " and "The year is: ", each on a line of its own, storing each
  // field as soon as it is read. After an invalid date, or a field that is not a
  // number (the rest of that line is discarded), writes "Not a valid date!, Try
  // it again: " and asks for all three fields again.
  //
  // Numbers are read in decimal whatever the flags of std::cin, in constant
  // memory however long. Prompts go to std::cout; what it writes is flushed
  // before each read as std::cin's tie says.
  //
  // When nothing more can be read (std::cin has ended or failed, or std::cout
  // has failed) it writes no further prompt and returns with std::cin.fail()
  // true; the fields hold whatever was read so far, which may not be a valid
  // date. It decides that from the streams' state alone: on a std::cin that
  // has already failed it writes nothing. A date whose year the end of input
  // completed is read as usual, with std::cin.eof() true and std::cin.fail()
  // false.
  DATEDRIVER_EXPORT void ReadDate();

  // ReadDate on streams the caller names: prompts on `out` and reads `in`
  // exactly as ReadDate() does on std::cout and std::cin, and when nothing
  // more can be read returns with in.fail() true. What it writes is flushed
  // before each read as `in`'s tie says (std::cin is tied to std::cout; tie
  // a socket's input to its output the same way). ReadDate() is
  // ReadDate(std::cin, std::cout).
  //   std::istringstream typed("2 12 2001");
  //   date.ReadDate(typed, log);  // 2/12/2001
  DATEDRIVER_EXPORT void ReadDate(std::istream& in, std::ostream& out);

  // ---- Text: ISO 8601, month/day/year, and strftime patterns

  // The ISO 8601 extended calendar date: "2001-02-12" for years 0 to 9999;
  // outside them a sign and at least six digits ("-000001-12-31",
  // "+010000-01-01", "+2147483647-12-31"), the expanded form of ISO 8601 and
  // of JavaScript's dates. Year 0 (the year before 1, as the moves count) is
  // "0000". A date ReadDate left half-read has its three fields written in
  // full as they are ("-2147483648--2147483648--2147483648"). Allocates only
  // where the string's own buffer is too small.
  //   DateType(2, 12, 2001).ToIsoString();  // "2001-02-12"
  [[nodiscard]] inline std::string ToIsoString() const;

  // The date of a text ToIsoString writes, for every valid date; no date for
  // anything else: other digit counts, a missing or extra character, blanks,
  // an impossible month or day, year 0, a year outside the 32-bit years.
  //   DateType::FromIsoString("2001-02-12");  // 2/12/2001
  [[nodiscard]] static constexpr std::optional<DateType> FromIsoString(
      std::string_view text) noexcept;

  // The date of a text operator<< writes for a valid date: month/day/year in
  // plain decimal ("2/12/2001", "12/31/-5"), no leading zeros or blanks; no
  // date for anything else.
  //   DateType::FromString("2/12/2001");  // 2/12/2001
  [[nodiscard]] static constexpr std::optional<DateType> FromString(std::string_view text) noexcept;

  // The date written by `pattern`: its conversions replaced by
  // the date's fields, every other character as it is. The conversions
  // are those of strftime in the C locale: %Y (the year, four digits at least
  // and a '-' when negative: "2001", "0005", "-0001"), %C and %y (the year
  // divided by 100 rounded down and the remainder 00 to 99, so that 100 * C +
  // y is the year), %m, %d, %e (the day, blank-padded), %j (the day of the
  // year), %a, %A, %b (or %h), %B (English names, abbreviated to three
  // letters and in full), %u (1 Monday to 7 Sunday), %w (0 Sunday to 6), %G,
  // %g, %V (the ISO 8601 week-year as %Y, %C..%y's y of it, and the week),
  // %U and %W (the week of the year counted from its first Sunday or Monday,
  // 00 before it), %F (%Y-%m-%d), %D and %x (%m/%d/%y), %n, %t (a line end
  // and a tab) and %% (a '%'). glibc's flags and a width come between the
  // '%' and the letter, as its strftime writes them: '-' drops a number's
  // padding ("%-m/%-d/%-Y" writes what operator<< writes for a valid date),
  // '_' pads it with blanks, '0' with zeros, '^' and '#' write names in upper
  // case, and a width of 1 to 64 pads the field to that many places ("%10A"
  // "    Monday", "%_5d" "    5", "%010Y" "0000002001"). A literal pattern
  // is checked when it compiles (an unknown conversion does not compile;
  // DatePattern says more); one known only at run time that has an unknown
  // conversion or a lone '%' at the end gives an empty text, and
  // DatePattern::Check says what and where. A date that is no day of the
  // calendar (one ReadDate left half-read) gives an empty text. Year 0 is
  // written as any other ("0000"). A wchar_t pattern gives a std::wstring.
  // Allocates only the text it returns.
  //   DateType(2, 12, 2001).Format("%A, %B %e, %Y");  // "Monday, February 12, 2001"
  //   DateType(2, 12, 2001).Format("%d.%m.%Y");       // "12.02.2001"
  //   DateType(2, 12, 2001).Format(L"%d.%m.%Y");      // L"12.02.2001"
  [[nodiscard]] std::string Format(DatePattern pattern) const {
    return FormatUnchecked(pattern.Text());
  }
  [[nodiscard]] std::wstring Format(WDatePattern pattern) const {
    return FormatUnchecked(pattern.Text());
  }
  template <typename Pattern>
  requires detail::RuntimePattern<Pattern, char>
  [[nodiscard]] std::string Format(Pattern&& pattern) const {
    return FormatUnchecked(std::string_view(pattern));
  }
  template <typename Pattern>
  requires detail::RuntimePattern<Pattern, wchar_t>
  [[nodiscard]] std::wstring Format(Pattern&& pattern) const {
    return FormatUnchecked(std::wstring_view(pattern));
  }

  // The date that `text` spells under `pattern`, read as glibc's strptime
  // reads: each conversion of Format reads what it writes, for every year
  // (numeric fields after any white space, with or without their zeros, up
  // to their places or width; %Y and %G an optional sign and up to ten
  // digits, %C up to eight; a field in a run of numbers, "%Y%m%d" or
  // "%C%y", takes what the numbers after it leave), names in any case in
  // full or abbreviated and with no white space before them, a blank (or
  // %n, %t) any run of white space, none included, and every other
  // character itself. Flags and widths read as numbers do. The year is %Y, or %C
  // and %y (a %y alone gives 1969 to 2068, as POSIX says); a date is a year
  // with a month and day or a day of the year (%j), or a week date (%G, %V
  // and a weekday). No date when the text does not match the pattern whole,
  // a field is out of range, fields contradict each other or the date (a
  // weekday, week or day of the year that is not that date's), the fields
  // make no date, or it is not valid (year 0 included). Allocates nothing.
  //   DateType::Parse("%d.%m.%Y", "12.02.2001");        // 2/12/2001
  //   DateType::Parse("%G-W%V-%u", "2004-W53-6");       // 1/1/2005
  // A literal pattern is checked when it compiles, as for Format; wchar_t
  // patterns read wchar_t texts.
  //   DateType::Parse("%A %F", "Tuesday 2001-02-12");   // no date: a Monday
  [[nodiscard]] static std::optional<DateType> Parse(DatePattern pattern,
                                                     std::string_view text) noexcept {
    return ParseUnchecked(pattern.Text(), text);
  }
  [[nodiscard]] static std::optional<DateType> Parse(WDatePattern pattern,
                                                     std::wstring_view text) noexcept {
    return ParseUnchecked(pattern.Text(), text);
  }
  template <typename Pattern>
  requires detail::RuntimePattern<Pattern, char>
  [[nodiscard]] static std::optional<DateType> Parse(Pattern&& pattern,
                                                     std::string_view text) noexcept {
    return ParseUnchecked(std::string_view(pattern), text);
  }
  template <typename Pattern>
  requires detail::RuntimePattern<Pattern, wchar_t>
  [[nodiscard]] static std::optional<DateType> Parse(Pattern&& pattern,
                                                     std::wstring_view text) noexcept {
    return ParseUnchecked(std::wstring_view(pattern), text);
  }

  // Reads a date at the front of `text` by `pattern`, as Parse reads, and
  // says where reading stopped: the date and the place in the text after
  // it, the rest being the caller's; or, when there is no date, why and
  // where (ParsedDate). Allocates nothing.
  //   DateType::ParseFront("%F", "2001-02-12T10:00:00Z");  // 2/12/2001, end 10
  //   DateType::ParseFront("%d.%m.%Y", "12.13.2001");      // kOutOfRange at 3
  [[nodiscard]] static ParsedDate ParseFront(DatePattern pattern, std::string_view text) noexcept;
  [[nodiscard]] static ParsedDate ParseFront(WDatePattern pattern, std::wstring_view text) noexcept;
  template <typename Pattern>
  requires detail::RuntimePattern<Pattern, char>
  [[nodiscard]] static ParsedDate ParseFront(Pattern&& pattern, std::string_view text) noexcept;
  template <typename Pattern>
  requires detail::RuntimePattern<Pattern, wchar_t>
  [[nodiscard]] static ParsedDate ParseFront(Pattern&& pattern, std::wstring_view text) noexcept;

 private:
  // Format and Parse of a pattern as it is, checked or not.
  [[nodiscard]] DATEDRIVER_EXPORT std::string FormatUnchecked(std::string_view pattern) const;
  [[nodiscard]] DATEDRIVER_EXPORT std::wstring FormatUnchecked(std::wstring_view pattern) const;
  template <typename CharT>
  static std::optional<DateType> ParseUnchecked(std::basic_string_view<CharT> pattern,
                                                std::basic_string_view<CharT> text) noexcept {
    // The engine gives the date's fields, so that the optional is built here,
    // in registers.
    const detail::CivilDate civil = detail::ParsePattern(pattern, text);
    if (civil.month == 0) {
      return std::nullopt;
    }
    return FromCivil(civil);
  }
  template <typename CharT>
  static ParsedDate ParseFrontUnchecked(std::basic_string_view<CharT> pattern,
                                        std::basic_string_view<CharT> text) noexcept;

  // The date of `civil` as it is: for the conversions and moves, whose days
  // include those of year 0.
  static constexpr DateType FromCivil(detail::CivilDate civil) noexcept;

  // The date of `civil` when it is valid, or no date: the one check of the
  // constructor, SetDate and every factory that checks its input.
  static constexpr std::optional<DateType> IfValid(detail::CivilDate civil) noexcept;

  // AddYears' rare cases: month/day/oldYear `count` years on, as InCalendar
  // limits it, or the date itself when it is one ReadDate left half-read.
  // The fields one by one, so that the caller need not assemble a date in
  // memory or in a vector register to pass it.
  DATEDRIVER_NOINLINE static constexpr DateType AddYearsRarely(std::int32_t oldYear,
                                                               std::int32_t oldMonth,
                                                               std::int32_t oldDay,
                                                               std::int64_t count) noexcept {
    if (!detail::HasCalendarDay(oldYear, oldMonth, oldDay)) [[unlikely]] {
      return FromCivil({oldYear, oldMonth, oldDay});
    }
    return InCalendar(std::int64_t{oldYear} + detail::LimitedCount(count), oldMonth, oldDay);
  }

  // The years before year 0 that AddMonths' month index starts from.
  static constexpr std::int64_t kMonthIndexShift = std::int64_t{1} << 44;

  // AddMonths' 32-bit path: counts from -kSmallMonthCount to below it, and
  // the whole years added to them, the fewest whose months reach
  // kSmallMonthCount (12 * 89478486 = 2^30 + 8), so that every month it
  // counts, month - 1 + count + 12 * kSmallMonthShift, lies in
  // [8, 11 + 2^30 - 1 + 2^30 + 8] = [8, 2^31 + 18], positive and below 2^32.
  static constexpr std::uint64_t kSmallMonthCount = std::uint64_t{1} << 30;
  static constexpr std::uint32_t kSmallMonthShift = 89'478'486;
  static_assert(12 * std::uint64_t{kSmallMonthShift} == kSmallMonthCount + 8 &&
                12 * std::uint64_t{kSmallMonthShift - 1} < kSmallMonthCount &&
                11 + (kSmallMonthCount - 1) + 12 * std::uint64_t{kSmallMonthShift} ==
                    (std::uint64_t{1} << 31) + 18);

  // AddMonths' rare cases: month/day/oldYear `count` months on, as
  // InCalendar limits it, or the date itself when it is one ReadDate left
  // half-read. The fields one by one, as AddYearsRarely takes them; any
  // 64-bit count (LimitedCount keeps the index within [0, 2^48)).
  //   AddMonthsRarely(2000, 2, 29, 12);  // 2/28/2001
  DATEDRIVER_NOINLINE static constexpr DateType AddMonthsRarely(std::int32_t oldYear,
                                                                std::int32_t oldMonth,
                                                                std::int32_t oldDay,
                                                                std::int64_t count) noexcept {
    if (!detail::HasCalendarDay(oldYear, oldMonth, oldDay)) [[unlikely]] {
      return FromCivil({oldYear, oldMonth, oldDay});
    }
    // Months since January of year -kMonthIndexShift, before every month the
    // limited count can reach (|year * 12 + count| < 2^44), so that the
    // quotient and remainder by 12 need no floor: [0, 2^48).
    const std::uint64_t index =
        static_cast<std::uint64_t>(std::int64_t{oldYear} * 12 + (oldMonth - 1) +
                                   detail::LimitedCount(count) + kMonthIndexShift * 12);
    const std::int64_t newYear = static_cast<std::int64_t>(index / 12) - kMonthIndexShift;
    return InCalendar(newYear, static_cast<std::int32_t>(index % 12) + 1, oldDay);
  }

  // month/day/year with the day limited to the month's length, or the
  // calendar's first or last day for a year beyond it. Only a day past the
  // 28th needs the month's length: both branches are predicted.
  static constexpr DateType InCalendar(std::int64_t newYear, std::int32_t newMonth,
                                       std::int32_t newDay) noexcept;

  // newDay, or the month's last day when it lies past it. Out of line: the
  // rare case of InCalendar.
  DATEDRIVER_NOINLINE static constexpr std::int32_t DayWithinMonth(std::int32_t newYear,
                                                                   std::int32_t newMonth,
                                                                   std::int32_t newDay) noexcept {
    const std::int32_t length = DaysPerMonth(newYear, newMonth);
    return newDay < length ? newDay : length;
  }

  // Weekday's C encoding, 0 for Sunday to 6 for Saturday, from the day
  // number: for the weekday moves, whose day-number conversion it shares
  // (Weekday's own sum would be work done twice there). Meaningless but in
  // [0, 6] for a date ReadDate left half-read.
  //   DateType(1, 1, 1970).DayNumberWeekday();  // 4, Thursday
  constexpr unsigned DayNumberWeekday() const noexcept {
    return detail::WeekdayOfDayNumber(ToDayNumber());
  }

  // Days from 1/1/1970 to this date, in [kFirstDayNumber, kLastDayNumber]
  // for every date with its month and day in range; meaningless but defined
  // for a date ReadDate left half-read.
  constexpr std::int64_t ToDayNumber() const noexcept {
    return detail::DayNumber(year, month, day);
  }

  // Moves the date by a signed count of days, stopping at the calendar's ends.
  // |numDays| <= 2^42 (the moves' 32-bit counts, and AddDays' limited ones),
  // so both public moves map onto it without negating the most negative
  // 32-bit count. A move that stays within the month changes the day alone;
  // any other takes the full conversion, behind a predicted branch.
  DATEDRIVER_ALWAYS_INLINE constexpr void MoveDays(std::int64_t numDays) noexcept;

  std::int32_t year = 2000;
  std::int32_t month = 1;
  std::int32_t day = 1;
};

#if defined(__cpp_lib_chrono) && __cpp_lib_chrono >= 201907L
// Today's date in `zone` of the standard library's time zone database, where
// it has one: the system's own zone unless given (which a standard library
// may or may not take from TZ; DateType::TodayLocal always does).
//   TodayIn(std::chrono::locate_zone("Asia/Tokyo"));
[[nodiscard]] inline std::optional<DateType> TodayIn(
    const std::chrono::time_zone* zone = std::chrono::current_zone()) {
  return DateType::FromLocalTime(zone->to_local(std::chrono::system_clock::now()));
}
#endif

// What DateType::ParseFront read: the date, or why there is none, and where
// reading stopped in the text and in the pattern.
//   ParsedDate{DateType(2, 12, 2001), 10, 2, ParseError::kNone}
struct ParsedDate {
  std::optional<DateType> date;  // none unless error is kNone
  std::size_t end = 0;           // the text's place after the date, or where it stopped matching
  std::size_t patternAt = 0;     // the pattern's end, or the '%' of the piece that failed
  ParseError error = ParseError::kNone;
};

template <typename CharT>
ParsedDate DateType::ParseFrontUnchecked(std::basic_string_view<CharT> pattern,
                                         std::basic_string_view<CharT> text) noexcept {
  const detail::ParseOutcome outcome = detail::ReadByPattern(pattern, text, false);
  ParsedDate parsed;
  if (outcome.error == ParseError::kNone) {
    parsed.date = FromCivil(outcome.date);
  }
  parsed.end = outcome.textAt;
  parsed.patternAt = outcome.patternAt;
  parsed.error = outcome.error;
  return parsed;
}

inline ParsedDate DateType::ParseFront(DatePattern pattern, std::string_view text) noexcept {
  return ParseFrontUnchecked(pattern.Text(), text);
}

inline ParsedDate DateType::ParseFront(WDatePattern pattern, std::wstring_view text) noexcept {
  return ParseFrontUnchecked(pattern.Text(), text);
}

template <typename Pattern>
requires detail::RuntimePattern<Pattern, char> ParsedDate
DateType::ParseFront(Pattern&& pattern, std::string_view text)
noexcept {
  return ParseFrontUnchecked(std::string_view(pattern), text);
}

template <typename Pattern>
requires detail::RuntimePattern<Pattern, wchar_t> ParsedDate
DateType::ParseFront(Pattern&& pattern, std::wstring_view text)
noexcept {
  return ParseFrontUnchecked(std::wstring_view(pattern), text);
}

// Writes what PrintDate writes, without its line end and flush, and without
// touching the console: "2/12/2001", or "ERROR: This is not a valid date."
// for a date that is not valid. Always plain decimal, whatever the stream's
// flags; a width set on the stream applies to the whole date.
//   std::cout << DateType(2, 12, 2001);  // 2/12/2001
DATEDRIVER_EXPORT std::ostream& operator<<(std::ostream& out, const DateType& date);

// Reads one month/day/year token, as FromString takes it: skips white space
// (as the stream's skipws flag says), then takes the characters up to the
// next white space. White space is what the stream's locale classifies as
// space (its std::ctype<char>), as for the standard extractors. On anything
// but a valid date's text sets failbit and leaves `date` unchanged.
//   std::istringstream("2/12/2001") >> date;  // 2/12/2001
DATEDRIVER_EXPORT std::istream& operator>>(std::istream& in, DateType& date);

// The same for wide streams: the text of operator<< widened, and a token
// read as FromString takes it (a character outside ASCII makes it none).
//   std::wcout << DateType(2, 12, 2001);              // 2/12/2001
//   std::wistringstream(L"2/12/2001") >> date;        // 2/12/2001
DATEDRIVER_EXPORT std::wostream& operator<<(std::wostream& out, const DateType& date);
DATEDRIVER_EXPORT std::wistream& operator>>(std::wistream& in, DateType& date);

namespace detail {

// Write the error lines of the three-argument constructor and of SetDate.
DATEDRIVER_EXPORT void ReportInvalidConstruction();
DATEDRIVER_EXPORT void ReportInvalidSetDate();

// "YYYY-MM-DD" of a day of the years 0 to 9999 (year in [0, 9999], month in
// [1, 12], day in [1, 31]), each field's two digit pairs written straight
// into its place in the string's own buffer (ten characters need no
// allocation). Inline, so that the caller builds the text where it wants it.
//   FourDigitYearIsoText(2001, 2, 12);  // "2001-02-12"
inline std::string FourDigitYearIsoText(std::uint32_t year, std::uint32_t month,
                                        std::uint32_t day) {
  std::string text(10, '-');
  char* const at = text.data();
  WriteTwoDigits(at, year / 100);  // [0, 99]
  WriteTwoDigits(at + 2, year % 100);
  WriteTwoDigits(at + 5, month);
  WriteTwoDigits(at + 8, day);
  return text;
}

// The ISO text of every other date, in full: the expanded year of ISO 8601
// for a day of the calendar ("-000001-12-31", "+010000-01-01"), or the
// fields as they are for a date ReadDate left half-read
// ("2001-17-01"). Out of line: the rare case of DateType::ToIsoString.
//   IsoTextInFull(-1, 12, 31);  // "-000001-12-31"
DATEDRIVER_EXPORT std::string IsoTextInFull(std::int32_t year, std::int32_t month,
                                            std::int32_t day);

}  // namespace detail

// ---- The definitions of the inline operations declared in the class, where a
// reader of the interface need not pass them; docs/calendar-arithmetic.md
// explains the methods and the tuning behind them.

constexpr DateType::DateType(std::int32_t newMonth, std::int32_t newDay, std::int32_t newYear) {
  if (const std::optional<DateType> valid = FromMonthDayYear(newMonth, newDay, newYear)) {
    *this = *valid;
  } else {
    detail::ReportInvalidConstruction();
  }
}

constexpr std::optional<DateType> DateType::FromMonthDayYear(std::int32_t month, std::int32_t day,
                                                             std::int32_t year) noexcept {
  return IfValid({year, month, day});
}

constexpr bool DateType::SetDate(std::int32_t newMonth, std::int32_t newDay, std::int32_t newYear) {
  const std::optional<DateType> valid = FromMonthDayYear(newMonth, newDay, newYear);
  if (!valid) {
    detail::ReportInvalidSetDate();
    return false;
  }
  *this = *valid;
  return true;
}

constexpr bool DateType::IsValidDate(std::int32_t month, std::int32_t day,
                                     std::int32_t year) noexcept {
  return year != 0 && detail::HasCalendarDay(year, month, day);
}

constexpr std::int32_t DateType::ComparedTo(DateType other) const noexcept {
  const std::strong_ordering order = *this <=> other;
  return (order > 0 ? 1 : 0) - (order < 0 ? 1 : 0);
}

constexpr std::int32_t DateType::ComparedCentury(DateType other) const noexcept {
  // Division truncates toward zero, which is the century rule.
  const std::int32_t century = year / 100;
  const std::int32_t otherCentury = other.year / 100;
  return (century > otherCentury ? 1 : 0) - (century < otherCentury ? 1 : 0);
}

DATEDRIVER_CLANG_ALWAYS_INLINE constexpr void DateType::BackDays(std::int32_t numDays) noexcept {
  // Negated in 64 bits: -(-2147483648) is 2147483648 there.
  MoveDays(-static_cast<std::int64_t>(numDays));
}

DATEDRIVER_ALWAYS_INLINE constexpr DateType DateType::AddDays(Days count) const noexcept {
  DateType moved = *this;
  moved.MoveDays(detail::LimitedCount(count.count()));
  return moved;
}

constexpr std::int64_t DateType::DaysSince(DateType other) const noexcept {
  // Counted back from one day, the days between are the other way round.
  // Unsigned, so that even a date ReadDate left half-read gives a defined
  // (if meaningless) answer.
  return static_cast<std::int64_t>(
      static_cast<std::uint64_t>(detail::DaysBack(other.year, other.month, other.day)) -
      static_cast<std::uint64_t>(detail::DaysBack(year, month, day)));
}

constexpr DateType DateType::AddMonths(std::int64_t count) const noexcept {
  // A day of a common year moved by fewer than 2^30 months either way
  // (count in [-2^30, 2^30)), the common case, in 32 bits: the months from
  // this date's January, month - 1 + count, shifted by kSmallMonthShift
  // whole years so that they are positive ([8, 2^31 + 19)), give the years
  // on and the new month with one quotient by 12. One predicted branch for
  // both tests; the rest (a leap day, a larger count, a half-read date)
  // lies out of line.
  const auto inRange = static_cast<std::uint32_t>(
      static_cast<std::uint64_t>(count) + kSmallMonthCount < 2 * kSmallMonthCount);
  if ((static_cast<std::uint32_t>(detail::IsCommonYearDay(month, day)) & inRange) != 0) [[likely]] {
    const std::uint32_t months = static_cast<std::uint32_t>(month - 1) +
                                 static_cast<std::uint32_t>(count) +
                                 12 * kSmallMonthShift;  // [8, 2^31 + 19)
    const std::uint32_t yearsOn = months / 12;
    return InCalendar(std::int64_t{year} + yearsOn - kSmallMonthShift,
                      static_cast<std::int32_t>(months - 12 * yearsOn) + 1, day);
  }
  return AddMonthsRarely(year, month, day, count);
}

constexpr DateType DateType::AddYears(std::int64_t count) const noexcept {
  // The new year in wrapping 64-bit arithmetic: it lies in the 32-bit years
  // exactly when the true sum does, which no count of 64 bits can reach
  // again by wrapping (it would have to pass 2^63 - 2^31). A day of a
  // common year lies in every year, so then only the year changes: one
  // predicted branch for both tests. The rest (a leap day, the calendar's
  // ends, a half-read date) lies out of line.
  const std::uint64_t newYear =
      static_cast<std::uint64_t>(std::int64_t{year}) + static_cast<std::uint64_t>(count);
  const auto inYears = static_cast<std::uint32_t>((newYear + (std::uint64_t{1} << 31)) >> 32 == 0);
  if ((static_cast<std::uint32_t>(detail::IsCommonYearDay(month, day)) & inYears) != 0) [[likely]] {
    // The low half of the sum, added in 32 bits: one step on a chain of
    // moves.
    return FromCivil({static_cast<std::int32_t>(static_cast<std::uint32_t>(year) +
                                                static_cast<std::uint32_t>(count)),
                      month, day});
  }
  return AddYearsRarely(year, month, day, count);
}

constexpr std::int64_t DateType::MonthsUntil(DateType other) const noexcept {
  if (!detail::HasCalendarDay(year, month, day) ||
      !detail::HasCalendarDay(other.year, other.month, other.day)) [[unlikely]] {
    return 0;
  }
  // Months from this date's month to other's: |months| < 2^36.
  const std::int64_t months =
      (std::int64_t{other.year} - year) * 12 + (std::int64_t{other.month} - month);
  // AddMonths(months) lands in other's month, on this date's day or on the
  // month's last day; one month fewer when that passes `other`.
  const std::int32_t length = DaysPerMonth(other.year, other.month);
  const std::int32_t landed = day < length ? day : length;
  if (months > 0 && landed > other.day) {
    return months - 1;
  }
  if (months < 0 && landed < other.day) {
    return months + 1;
  }
  return months;
}

constexpr std::int64_t DateType::YearsUntil(DateType other) const noexcept {
  // AddMonths grows with its count, so the largest n with AddMonths(12 * n)
  // <= other is the whole years in the whole months (and so back).
  return MonthsUntil(other) / 12;
}

constexpr Period DateType::PeriodUntil(DateType other) const noexcept {
  if (!detail::HasCalendarDay(year, month, day) ||
      !detail::HasCalendarDay(other.year, other.month, other.day)) [[unlikely]] {
    return {0, 0, 0};
  }
  const std::int64_t months = MonthsUntil(other);  // |months| < 2^36
  // Division truncates toward zero: years and months share the sign.
  return {months / 12, static_cast<std::int32_t>(months % 12),  // months in [-11, 11]
          other.DaysSince(AddMonths(months))};
}

DATEDRIVER_CLANG_ALWAYS_INLINE constexpr DateType DateType::NextWeekday(
    std::chrono::weekday weekday) const noexcept {
  if (!weekday.ok()) {
    return *this;
  }
  // The weekday of the day number, which the move's conversion shares.
  const unsigned ahead = (weekday.c_encoding() + 7 - DayNumberWeekday()) % 7;  // [0, 6]
  return AddDays(Days{ahead == 0 ? 7 : static_cast<std::int64_t>(ahead)});
}

DATEDRIVER_CLANG_ALWAYS_INLINE constexpr DateType DateType::PrevWeekday(
    std::chrono::weekday weekday) const noexcept {
  if (!weekday.ok()) {
    return *this;
  }
  const unsigned back = (DayNumberWeekday() + 7 - weekday.c_encoding()) % 7;  // [0, 6]
  return AddDays(Days{back == 0 ? -7 : -static_cast<std::int64_t>(back)});
}

DATEDRIVER_CLANG_ALWAYS_INLINE constexpr DateType DateType::StartOfWeek(
    std::chrono::weekday first) const noexcept {
  if (!first.ok()) {
    return *this;
  }
  const unsigned back = (DayNumberWeekday() + 7 - first.c_encoding()) % 7;  // [0, 6]
  return AddDays(Days{-static_cast<std::int64_t>(back)});
}

constexpr std::optional<DateType> DateType::NthWeekday(std::int32_t year, std::int32_t month,
                                                       std::chrono::weekday weekday,
                                                       std::int32_t n) noexcept {
  // n is bounded first, so that the weeks below cannot overflow.
  if (month < 1 || month > 12 || !weekday.ok() || n == 0 || n < -5 || n > 5) {
    return std::nullopt;
  }
  const std::int32_t length = DaysPerMonth(year, month);  // [28, 31]
  const unsigned firstWeekday = detail::WeekdayOfDayNumber(detail::DayNumber(year, month, 1));
  std::int32_t found = 0;
  if (n > 0) {
    const unsigned ahead = (weekday.c_encoding() + 7 - firstWeekday) % 7;  // [0, 6]
    found = 1 + static_cast<std::int32_t>(ahead) + 7 * (n - 1);            // [1, 35]
  } else {
    const unsigned lastWeekday = (firstWeekday + static_cast<unsigned>(length) - 1) % 7;
    const unsigned back = (lastWeekday + 7 - weekday.c_encoding()) % 7;  // [0, 6]
    found = length - static_cast<std::int32_t>(back) - 7 * (-n - 1);     // [-6, 31]
  }
  // No date for a day the month does not have, or for year 0.
  return IfValid({year, month, found});
}

constexpr std::int32_t DateType::DayOfYear() const noexcept {
  // One predicted branch for a day of a common year. The clamped month
  // decides it (months outside 1 to 12 index an entry of length 0, which no
  // day fits); once it has passed, the month is 1 to 12 and reads the days
  // before it as it is, so that the processor, which runs on past the
  // predicted branch, starts that load with no clamp before it. The leap
  // day and the half-read dates come after the branch.
  const auto m = static_cast<std::uint32_t>(month);
  const std::uint32_t index = m < 15 ? m : 15;  // [0, 15]
  if (static_cast<std::uint32_t>(day) - 1 < detail::kCommonMonthLengths[index]) [[likely]] {
    return detail::kDaysBeforeMonth[m] + day + (m > 2 && IsLeapYear(year) ? 1 : 0);  // [1, 366]
  }
  return detail::IsLeapDay(year, month, day) ? 60 : 0;
}

DATEDRIVER_CLANG_ALWAYS_INLINE constexpr IsoWeekDate DateType::ToIsoWeekDate() const noexcept {
  if (!detail::HasCalendarDay(year, month, day)) {
    return {year, 0, 0};
  }
  // A week belongs to the year that holds its Thursday. From the date's
  // weekday and day of the year, in 32 bits and without a day number: the
  // Thursday's day of the year, which lies in the year before for a day of
  // January's first week that began in December, and in the year after for
  // a day of December's last week that ends in January (predicted branches:
  // six days a year at most take them).
  const unsigned cWeekday = detail::WeekdayOfDate(year, month, day);  // [0, 6], Sunday 0
  const std::int32_t weekday = detail::IsoWeekdayNumber(cWeekday);    // [1, 7]
  std::int32_t thursday = DayOfYear() + 4 - weekday;                  // [-2, 369]
  std::int64_t weekYear = year;
  if (thursday < 1) [[unlikely]] {
    weekYear -= 1;
    thursday += static_cast<std::int32_t>(detail::DaysInYear(weekYear));
  } else if (thursday > 365) [[unlikely]] {
    const auto length = static_cast<std::int32_t>(detail::DaysInYear(weekYear));
    if (thursday > length) {
      weekYear += 1;
      thursday -= length;
    }
  }
  return {weekYear, (thursday + 6) / 7, weekday};  // thursday in [1, 366]
}

constexpr std::optional<DateType> DateType::FromIsoWeekDate(IsoWeekDate weekDate) noexcept {
  if (weekDate.weekday < 1 || weekDate.weekday > 7 || weekDate.week < 1 ||
      weekDate.year < std::int64_t{kMinYear} - 1 || weekDate.year > std::int64_t{kMaxYear} + 1) {
    return std::nullopt;
  }
  const std::int64_t januaryFirst = detail::JanuaryFirst(weekDate.year);
  const std::int64_t weekStart = detail::FirstWeekMonday(januaryFirst);
  const std::int64_t weeks =
      (detail::FirstWeekMonday(januaryFirst + detail::DaysInYear(weekDate.year)) - weekStart) /
      7;  // 52 or 53
  if (weekDate.week > weeks) {
    return std::nullopt;
  }
  const std::int64_t dayNumber =
      weekStart + (std::int64_t{weekDate.week} - 1) * 7 + (weekDate.weekday - 1);
  const std::optional<DateType> day = FromSysDays(SysDays{Days{dayNumber}});
  if (!day) {
    return std::nullopt;
  }
  return IfValid({day->year, day->month, day->day});
}

constexpr DateType DateType::StartOfMonth() const noexcept {
  if (!detail::HasCalendarDay(year, month, day)) [[unlikely]] {
    return *this;
  }
  return FromCivil({year, month, 1});
}

constexpr DateType DateType::EndOfMonth() const noexcept {
  if (!detail::HasCalendarDay(year, month, day)) [[unlikely]] {
    return *this;
  }
  return FromCivil({year, month, DaysPerMonth(year, month)});
}

constexpr DateType DateType::StartOfYear() const noexcept {
  if (!detail::HasCalendarDay(year, month, day)) [[unlikely]] {
    return *this;
  }
  return FromCivil({year, 1, 1});
}

constexpr DateType DateType::EndOfYear() const noexcept {
  if (!detail::HasCalendarDay(year, month, day)) [[unlikely]] {
    return *this;
  }
  return FromCivil({year, 12, 31});
}

constexpr std::optional<DateType> DateType::WithYear(std::int32_t newYear) const noexcept {
  // A month out of range has length 0, which no day passes.
  const std::int32_t length = DaysPerMonth(newYear, month);
  return IfValid({newYear, month, day < length ? day : length});
}

constexpr std::optional<DateType> DateType::WithMonth(std::int32_t newMonth) const noexcept {
  // A month out of range has length 0, which no day passes.
  const std::int32_t length = DaysPerMonth(year, newMonth);
  return IfValid({year, newMonth, day < length ? day : length});
}

constexpr std::optional<DateType> DateType::FromSysDays(SysDays day) noexcept {
  const std::int64_t dayNumber = day.time_since_epoch().count();
  if (dayNumber < detail::kFirstDayNumber || dayNumber > detail::kLastDayNumber) {
    return std::nullopt;
  }
  return FromCivil(detail::CivilFromDayNumber(dayNumber));
}

constexpr std::optional<DateType> DateType::FromYearMonthDay(
    std::chrono::year_month_day date) noexcept {
  if (!date.ok()) {
    return std::nullopt;
  }
  return IfValid({static_cast<std::int32_t>(static_cast<int>(date.year())),
                  static_cast<std::int32_t>(static_cast<unsigned>(date.month())),
                  static_cast<std::int32_t>(static_cast<unsigned>(date.day()))});
}

template <typename Duration>
constexpr std::optional<DateType> DateType::FromTimePoint(
    std::chrono::sys_time<Duration> time) noexcept {
  const std::int64_t dayNumber = detail::FloorDays(time.time_since_epoch());
  if (dayNumber == detail::kNoTimePointDay) {
    return std::nullopt;
  }
  return FromSysDays(SysDays{Days{dayNumber}});
}

template <typename Duration>
constexpr std::optional<DateType> DateType::FromLocalTime(
    std::chrono::local_time<Duration> time) noexcept {
  return FromTimePoint(std::chrono::sys_time<Duration>{time.time_since_epoch()});
}

// Inline for a day of a common year in the four-digit years, whose digits go
// straight into place, so that the text is built in the caller with no call;
// the rest, February 29 included, is out of line.
inline std::string DateType::ToIsoString() const {
  const auto fourDigitYear = static_cast<std::uint32_t>(year);
  if (fourDigitYear <= 9999 && detail::IsCommonYearDay(month, day)) [[likely]] {
    return detail::FourDigitYearIsoText(fourDigitYear, static_cast<std::uint32_t>(month),
                                        static_cast<std::uint32_t>(day));
  }
  return detail::IsoTextInFull(year, month, day);
}

constexpr std::optional<DateType> DateType::FromIsoString(std::string_view text) noexcept {
  // kNoDate has month 0, which IfValid refuses.
  return IfValid(detail::ParseIsoDate(text));
}

constexpr std::optional<DateType> DateType::FromString(std::string_view text) noexcept {
  // kNoDate has month 0, which IfValid refuses.
  return IfValid(detail::ParseMonthDayYear(text));
}

constexpr DateType DateType::FromCivil(detail::CivilDate civil) noexcept {
  DateType result;
  result.year = civil.year;
  result.month = civil.month;
  result.day = civil.day;
  return result;
}

constexpr std::optional<DateType> DateType::IfValid(detail::CivilDate civil) noexcept {
  if (!IsValidDate(civil.month, civil.day, civil.year)) {
    return std::nullopt;
  }
  return FromCivil(civil);
}

constexpr DateType DateType::InCalendar(std::int64_t newYear, std::int32_t newMonth,
                                        std::int32_t newDay) noexcept {
  if (newYear < kMinYear || newYear > kMaxYear) [[unlikely]] {
    return newYear < kMinYear ? FromCivil({kMinYear, 1, 1}) : FromCivil({kMaxYear, 12, 31});
  }
  const auto inYear = static_cast<std::int32_t>(newYear);
  if (newDay > 28) [[unlikely]] {
    newDay = DayWithinMonth(inYear, newMonth, newDay);
  }
  return FromCivil({inYear, newMonth, newDay});
}

DATEDRIVER_ALWAYS_INLINE constexpr void DateType::MoveDays(std::int64_t numDays) noexcept {
  // Only a count of at most 30 either way can stay within a month: tested
  // first, so that a far move skips the within-month test behind one
  // predicted branch (and a constant count drops it at compile time).
  if (static_cast<std::uint64_t>(numDays + 30) <= 60) {
    const std::int32_t newDay = detail::DayInCommonMonth(month, day, numDays);
    if (newDay != 0) [[likely]] {
      day = newDay;
      return;
    }
  }
  // Only a date left half-read by ReadDate at end of input can be out of
  // range; there is no day number for it, so it stays as it is.
  if (!detail::HasCalendarDay(year, month, day)) [[unlikely]] {
    return;
  }
  // Counted back from 2/29/2147484000, a move forward is a subtraction.
  // DaysBack < 2^41 and |numDays| <= 2^42: the difference cannot overflow.
  std::int64_t back = detail::DaysBack(year, month, day) - numDays;
  // A move past the calendar's ends stops at its last or first day (a
  // predicted branch; docs/calendar-arithmetic.md says why).
  if (back < detail::kLastDaysBack || back > detail::kFirstDaysBack) [[unlikely]] {
    back = back < detail::kLastDaysBack ? detail::kLastDaysBack : detail::kFirstDaysBack;
  }
  const detail::CivilDate civil = detail::CivilFromDaysBack(back);
  year = civil.year;
  month = civil.month;
  day = civil.day;
}

}  // namespace datedriver

// Hashes a date by its three fields, consistently with ==. Every bit of the
// result depends on every bit of the fields, so that a table which takes only
// the low bits (open addressing with a power-of-two size) spreads dates that
// differ only in their years' high bits.
//   std::unordered_set<datedriver::DateType> seen{datedriver::DateType()};
template <>
struct std::hash<datedriver::DateType> {
  constexpr std::size_t operator()(const datedriver::DateType& date) const noexcept {
    // The year in the high half, month and day in the low (they fit in 16
    // bits each in every date but a half-read one), then the finaliser of
    // SplitMix64 (Steele, Lea and Flood, "Fast splittable pseudorandom number
    // generators", 2014), a full avalanche of 64 bits.
    const auto year = static_cast<std::uint32_t>(date.YearIs());
    const auto month = static_cast<std::uint32_t>(date.MonthIs());
    const auto day = static_cast<std::uint32_t>(date.DayIs());
    std::uint64_t mixed = (std::uint64_t{year} << 32) ^ (std::uint64_t{month} << 16) ^ day;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58'476D'1CE4'E5B9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D0'49BB'1331'11EB;
    mixed ^= mixed >> 31;
    return static_cast<std::size_t>(mixed);
  }
};

// std::format support, where the standard library has <format>, for char and
// wchar_t: "{}" writes what operator<< writes, "{:i}" the ISO 8601 text of
// ToIsoString, and "{:%...}" a pattern as Format takes it, after the standard
// fill, align and width (a number up to detail::kWidestDate, or "{}" for an
// argument); text aligns left by default. Any other options are a
// std::format_error, at compile time for a literal format string.
// detail/DateFormatOptions.h has the grammar; datedriver/fmt.h gives fmt the
// same.
//   std::format("{:>12}", DateType(2, 12, 2001));          // "   2/12/2001"
//   std::format("{:i}", DateType(2, 12, 2001));            // "2001-02-12"
//   std::format("{:%A, %B %e, %Y}", DateType(2, 12, 2001));  // "Monday, February 12, 2001"
#if defined(__cpp_lib_format) || \
    (defined(_LIBCPP_VERSION) && !defined(_LIBCPP_HAS_NO_INCOMPLETE_FORMAT))
#define DATEDRIVER_HAS_FORMAT 1
#include "datedriver/detail/DateFormatOptions.h"

// One formatter for both character types.
template <typename CharT>
requires std::is_same_v<CharT, char> || std::is_same_v<CharT, wchar_t>
struct std::formatter<datedriver::DateType, CharT> {
  constexpr auto parse(std::basic_format_parse_context<CharT>& context) {
    return options_.template Parse<std::format_error>(context);
  }

  template <typename Context>
  typename Context::iterator format(const datedriver::DateType& date, Context& context) const {
    const std::size_t width =
        options_.template WidthIn<std::format_error>([&context](auto visitor, std::size_t id) {
          return std::visit_format_arg(visitor, context.arg(id));
        });
    return options_.template Write<std::format_error>(date, context.out(), width);
  }

 private:
  datedriver::detail::DateFormatOptions<CharT> options_;
};
#endif

#endif  // DATEDRIVER_CPLUSPLUS >= 202002L

#endif  // DATEDRIVER_DATETYPE_H_
