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
#include <functional>
#include <iosfwd>
#include <optional>

#include "datedriver/Calendar.h"
#include "datedriver/Version.h"
#include "datedriver/detail/CalendarArithmetic.h"

namespace datedriver {

// A count of days wide enough for the whole calendar (about 3.1e12 days end to
// end), and a day on std::chrono's system clock counted in it. With libstdc++
// SysDays is std::chrono::sys_days itself; where std::chrono::days is
// narrower (libc++ counts it in 32 bits), each converts to the other
// implicitly, exactly while the narrower count holds the day.
using Days = std::chrono::duration<std::int64_t, std::chrono::days::period>;
using SysDays = std::chrono::sys_time<Days>;

namespace detail {

// Write the error lines of the three-argument constructor and of SetDate.
DATEDRIVER_EXPORT void ReportInvalidConstruction();
DATEDRIVER_EXPORT void ReportInvalidSetDate();

}  // namespace detail

class DateType {
 public:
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
  constexpr explicit DateType(std::int32_t newMonth, std::int32_t newDay, std::int32_t newYear) {
    if (IsValidDate(newMonth, newDay, newYear)) {
      year = newYear;
      month = newMonth;
      day = newDay;
    } else {
      detail::ReportInvalidConstruction();
    }
  }

  // The date month/day/year when it is valid, or no date; writes nothing.
  //   DateType::FromMonthDayYear(2, 29, 2001);  // no date
  [[nodiscard]] static constexpr std::optional<DateType> FromMonthDayYear(
      std::int32_t month, std::int32_t day, std::int32_t year) noexcept {
    if (!IsValidDate(month, day, year)) {
      return std::nullopt;
    }
    return FromCivil({year, month, day});
  }

  // Stores newMonth/newDay/newYear and returns true when it is valid.
  // Otherwise writes "ERROR: This is not a valid date for DateType::SetDate.
  // Date unchanged." and a line end on std::cout, changes nothing and returns
  // false.
  //   date.SetDate(8, 8, 2005);  // true
  constexpr bool SetDate(std::int32_t newMonth, std::int32_t newDay, std::int32_t newYear) {
    if (!IsValidDate(newMonth, newDay, newYear)) {
      detail::ReportInvalidSetDate();
      return false;
    }
    year = newYear;
    month = newMonth;
    day = newDay;
    return true;
  }

  // The stored fields, as they are.
  [[nodiscard]] constexpr std::int32_t YearIs() const noexcept { return year; }
  [[nodiscard]] constexpr std::int32_t MonthIs() const noexcept { return month; }
  [[nodiscard]] constexpr std::int32_t DayIs() const noexcept { return day; }

  // Whether month/day/year is a calendar date: the year is not 0, the month is
  // 1 to 12 and the day lies within that month (February has 29 days in a leap
  // year). Reads only its arguments; callable on a date or on the type.
  //   DateType::IsValidDate(2, 29, 1900);  // false: 1900 is not a leap year
  [[nodiscard]] static constexpr bool IsValidDate(std::int32_t month, std::int32_t day,
                                                  std::int32_t year) noexcept {
    return year != 0 && day >= 1 && day <= DaysPerMonth(year, month);
  }

  // Whether this date is valid: false only for a date moved into year 0, or
  // one that ReadDate left half-read.
  //   DateType(1, 1, 1).IsValid();  // true
  [[nodiscard]] constexpr bool IsValid() const noexcept { return IsValidDate(month, day, year); }

  // Writes the date on std::cout as month/day/year in plain decimal and a
  // line end, and flushes
  // ("2/12/2001"), or "ERROR: This is not a valid date." and a line end when the
  // fields are not a valid date (a date moved into year 0). A plain stream
  // operation: on a failed std::cout it writes nothing.
  DATEDRIVER_EXPORT void PrintDate() const;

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

  // Orders this date against `other` by year, then month, then day, on the
  // stored numbers: -1 if earlier, 0 if the same, 1 if later. The same order
  // as <=>.
  //   DateType(3, 1, 2000).ComparedTo(DateType(2, 29, 2000));  // 1
  [[nodiscard]] constexpr std::int32_t ComparedTo(DateType other) const noexcept {
    const std::strong_ordering order = *this <=> other;
    return (order > 0 ? 1 : 0) - (order < 0 ? 1 : 0);
  }

  // Orders the centuries of the two years, a century being the year divided by
  // 100 and truncated toward zero (2000 and 2099 are both in century 20, every
  // year from -99 to 99 in century 0): -1, 0 or 1. Equal years give 0.
  //   DateType(1, 1, 1999).ComparedCentury(DateType(1, 1, 2000));  // -1
  [[nodiscard]] constexpr std::int32_t ComparedCentury(DateType other) const noexcept {
    // Division truncates toward zero, which is the century rule.
    const std::int32_t century = year / 100;
    const std::int32_t otherCentury = other.year / 100;
    return (century > otherCentury ? 1 : 0) - (century < otherCentury ? 1 : 0);
  }

  // Equality and order, field by field in storage order: by year, then month,
  // then day, exactly as ComparedTo.
  //   DateType(2, 29, 2000) < DateType(3, 1, 2000);  // true
  friend constexpr bool operator==(const DateType&, const DateType&) noexcept = default;
  friend constexpr std::strong_ordering operator<=>(const DateType&,
                                                    const DateType&) noexcept = default;

  // Moves the date `numDays` days into the future; a negative count moves it
  // back. The result is that of `numDays` one-day steps in the proleptic
  // Gregorian calendar with astronomical years (year 0 lies between -1 and 1
  // and is a leap year), computed in constant time for every count, including
  // -2147483648. A move past the calendar's ends stops at 12/31/2147483647 or
  // 1/1/-2147483648. A date whose month or day is out of range is not moved.
  //   DateType(12, 31, 1999).AdvanceDays(1);  // now 1/1/2000
  DATEDRIVER_ALWAYS_INLINE constexpr void AdvanceDays(std::int32_t numDays) noexcept {
    MoveDays(numDays);
  }

  // Moves the date `numDays` days into the past; a negative count moves it
  // forward. Otherwise as AdvanceDays.
  //   DateType(3, 1, 2000).BackDays(1);  // now 2/29/2000
  DATEDRIVER_ALWAYS_INLINE constexpr void BackDays(std::int32_t numDays) noexcept {
    // Negated in 64 bits: -(-2147483648) is 2147483648 there.
    MoveDays(-static_cast<std::int64_t>(numDays));
  }

  // The days from `other` to this date: positive when this date is later.
  // Exact for every two dates of the calendar (at most 3.1e12 either way).
  //   DateType(3, 1, 2001).DaysSince(DateType(2, 12, 2001));  // 17
  [[nodiscard]] constexpr std::int64_t DaysSince(DateType other) const noexcept {
    // Unsigned, so that even a date ReadDate left half-read gives a defined
    // (if meaningless) answer.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ToDayNumber()) -
                                     static_cast<std::uint64_t>(other.ToDayNumber()));
  }

  // This date as a day of std::chrono's calendar, for every date the type
  // holds, year 0 included (the year before year 1, as in std::chrono).
  //   std::chrono::year_month_day{DateType(2, 12, 2001).ToSysDays()};  // 2001-02-12
  [[nodiscard]] constexpr SysDays ToSysDays() const noexcept {
    return SysDays{Days{ToDayNumber()}};
  }

  // The date of a day of std::chrono's calendar, or no date when the day lies
  // outside the 32-bit years. A day of year 0 gives a date the moves can
  // reach too, which IsValidDate rejects and PrintDate writes as an error.
  //   DateType::FromSysDays(std::chrono::sys_days{});  // 1/1/1970
  [[nodiscard]] static constexpr std::optional<DateType> FromSysDays(SysDays day) noexcept {
    const std::int64_t dayNumber = day.time_since_epoch().count();
    if (dayNumber < detail::kFirstDayNumber || dayNumber > detail::kLastDayNumber) {
      return std::nullopt;
    }
    return FromCivil(detail::CivilFromDayNumber(dayNumber));
  }

  // The same date as `date`, or no date when `date` is not ok() (every ok()
  // date of std::chrono lies within the 32-bit years). Year 0 as FromSysDays.
  //   DateType::FromYearMonthDay(2001y / 2 / 12);   // 2/12/2001
  //   DateType::FromYearMonthDay(2001y / 2 / 29);   // no date
  [[nodiscard]] static constexpr std::optional<DateType> FromYearMonthDay(
      std::chrono::year_month_day date) noexcept {
    if (!date.ok()) {
      return std::nullopt;
    }
    return FromCivil({static_cast<std::int32_t>(static_cast<int>(date.year())),
                      static_cast<std::int32_t>(static_cast<unsigned>(date.month())),
                      static_cast<std::int32_t>(static_cast<unsigned>(date.day()))});
  }

 private:
  static constexpr DateType FromCivil(detail::CivilDate civil) noexcept {
    DateType result;
    result.year = civil.year;
    result.month = civil.month;
    result.day = civil.day;
    return result;
  }

  // Days from 1/1/1970 to this date, in [kFirstDayNumber, kLastDayNumber]
  // for every date with its month and day in range; meaningless but defined
  // for a date ReadDate left half-read.
  constexpr std::int64_t ToDayNumber() const noexcept {
    return detail::DayNumber(year, month, day);
  }

  // Moves the date by a signed count of days, stopping at the calendar's ends.
  // |numDays| <= 2^31, so both public operations map onto it without negating
  // the most negative 32-bit count.
  DATEDRIVER_ALWAYS_INLINE constexpr void MoveDays(std::int64_t numDays) noexcept {
    // Only a date left half-read by ReadDate at end of input can be out of
    // range; there is no day number for it, so it stays as it is.
    if (!detail::HasCalendarDay(year, month, day)) [[unlikely]] {
      return;
    }
    // Counted back from 2/29/2147484000, a move forward is a subtraction.
    // DaysBack < 2^41 and |numDays| <= 2^31: the difference cannot overflow.
    std::int64_t back = detail::DaysBack(year, month, day) - numDays;
    // A move past the calendar's ends stops at its last or first day. Rare, so
    // a branch the processor predicts, rather than a clamp on every move; and
    // no call, which would make the date's address escape and keep its fields
    // in memory in every caller.
    if (back < detail::kLastDaysBack || back > detail::kFirstDaysBack) [[unlikely]] {
      back = back < detail::kLastDaysBack ? detail::kLastDaysBack : detail::kFirstDaysBack;
    }
    const detail::CivilDate civil = detail::CivilFromDaysBack(back);
    year = civil.year;
    month = civil.month;
    day = civil.day;
  }

  std::int32_t year = 2000;
  std::int32_t month = 1;
  std::int32_t day = 1;
};

// Writes what PrintDate writes, without its line end and flush, and without
// touching the console: "2/12/2001", or "ERROR: This is not a valid date."
// for a date that is not valid. Always plain decimal, whatever the stream's
// flags; a width set on the stream applies to the whole date.
//   std::cout << DateType(2, 12, 2001);  // 2/12/2001
DATEDRIVER_EXPORT std::ostream& operator<<(std::ostream& out, const DateType& date);

}  // namespace datedriver

// Hashes a date by its three fields, consistently with ==.
//   std::unordered_set<datedriver::DateType> seen{datedriver::DateType()};
template <>
struct std::hash<datedriver::DateType> {
  std::size_t operator()(const datedriver::DateType& date) const noexcept {
    // The year in the high half, month and day in the low (they fit in 16
    // bits each in every date but a half-read one). The odd multiplier keeps
    // every bit and spreads them upward; the shift folds the high half into
    // the low for a 32-bit size_t.
    const auto year = static_cast<std::uint32_t>(date.YearIs());
    const auto month = static_cast<std::uint32_t>(date.MonthIs());
    const auto day = static_cast<std::uint32_t>(date.DayIs());
    const std::uint64_t fields = (std::uint64_t{year} << 32) ^ (std::uint64_t{month} << 16) ^ day;
    const std::uint64_t mixed = fields * 0x9E37'79B9'7F4A'7C15;
    return static_cast<std::size_t>(mixed ^ (mixed >> 32));
  }
};

#endif  // DATEDRIVER_CPLUSPLUS >= 202002L

#endif  // DATEDRIVER_DATETYPE_H_
