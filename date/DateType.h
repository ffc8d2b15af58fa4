// DateType: one calendar date, held as month, day and year under the Gregorian
// leap-year rule, with console entry and display, comparison and day
// arithmetic.
//
// Example:
//   DateType groundHogDay(2, 12, 2001);
//   groundHogDay.AdvanceDays(16);
//   groundHogDay.PrintDate();  // writes "2/28/2001" and a line end
//
// Years are signed 32-bit numbers, so the calendar reaches from 1/1/-2147483648
// to 12/31/2147483647. Any year but 0 is a valid year; negative years follow
// the leap rule of their positive mirror (-4 and -400 are leap years, -100 is
// not). Every operation that takes a whole date takes it as month, day, year.
#ifndef DATE_DATETYPE_H_
#define DATE_DATETYPE_H_

#include <cstdint>

#include "date/Calendar.h"

// The moves are defined here, in the header, and always inlined, so that a
// move costs what its arithmetic costs: called out of line, every move would
// store the date, call and reload it, which costs more than the arithmetic
// itself. (g++ and clang both read the attribute; left to itself g++ declines
// to inline a body of this size in some callers.)
#define DATETYPE_ALWAYS_INLINE [[gnu::always_inline]] inline

class DateType {
 public:
  // The default date, 1/1/2000.
  //   DateType taxDay;  // 1/1/2000
  DateType() = default;

  // The date month/day/year when it is valid. Otherwise writes
  // "ERROR: This is not a valid date for DateType::DateType( , , ).  Date will
  // be set to default." and a line end, and holds 1/1/2000.
  //   DateType groundHogDay(2, 12, 2001);  // 2/12/2001
  DateType(std::int32_t month, std::int32_t day, std::int32_t year);

  // Stores month/day/year and returns true when it is valid. Otherwise writes
  // "ERROR: This is not a valid date for DateType::SetDate.  Date unchanged."
  // and a line end, changes nothing and returns false.
  //   date.SetDate(8, 8, 2005);  // true
  bool SetDate(std::int32_t month, std::int32_t day, std::int32_t year);

  // The stored fields, as they are.
  std::int32_t YearIs() const { return year; }
  std::int32_t MonthIs() const { return month; }
  std::int32_t DayIs() const { return day; }

  // Whether month/day/year is a calendar date: the year is not 0, the month is
  // 1 to 12 and the day lies within that month (February has 29 days in a leap
  // year). Reads only its arguments, never the object's fields.
  //   date.IsValidDate(2, 29, 1900);  // false: 1900 is not a leap year
  bool IsValidDate(std::int32_t month, std::int32_t day, std::int32_t year) const;

  // Writes the date as month/day/year in plain decimal and a line end
  // ("2/12/2001"), or "ERROR: This is not a valid date." and a line end when the
  // fields are not a valid date (a date moved into year 0).
  void PrintDate() const;

  // Asks for a date on the console until a valid one is typed: writes "Read in
  // the information of a date: ", then the prompts "The month is: ",
  // "The day is: " and "The year is: ", each on a line of its own, storing each
  // field as soon as it is read. After an invalid date, or a field that is not a
  // number (the rest of that line is discarded), writes "Not a valid date!, Try
  // it again: " and asks for all three fields again.
  //
  // When nothing more can be read (input has ended, or output has failed) it
  // returns at once, writing no further prompt, and console::ReadFailed() is
  // true so that the caller can stop; the fields then hold whatever was read
  // so far. A date whose year the end of input completed is read as usual.
  void ReadDate();

  // Orders this date against `other` by year, then month, then day, on the
  // stored numbers: -1 if earlier, 0 if the same, 1 if later.
  //   DateType(3, 1, 2000).ComparedTo(DateType(2, 29, 2000));  // 1
  std::int32_t ComparedTo(DateType other) const;

  // Orders the centuries of the two years, a century being the year divided by
  // 100 and truncated toward zero (2000 and 2099 are both in century 20, every
  // year from -99 to 99 in century 0): -1, 0 or 1. Equal years give 0.
  //   DateType(1, 1, 1999).ComparedCentury(DateType(1, 1, 2000));  // -1
  std::int32_t ComparedCentury(DateType other) const;

  // Moves the date `numDays` days into the future; a negative count moves it
  // back. The result is that of `numDays` one-day steps in the proleptic
  // Gregorian calendar with astronomical years (year 0 lies between -1 and 1
  // and is a leap year), computed in constant time for every count, including
  // -2147483648. A move past the calendar's ends stops at 12/31/2147483647 or
  // 1/1/-2147483648. A date whose month or day is out of range is not moved.
  //   DateType(12, 31, 1999).AdvanceDays(1);  // now 1/1/2000
  DATETYPE_ALWAYS_INLINE void AdvanceDays(std::int32_t numDays) { MoveDays(numDays); }

  // Moves the date `numDays` days into the past; a negative count moves it
  // forward. Otherwise as AdvanceDays.
  //   DateType(3, 1, 2000).BackDays(1);  // now 2/29/2000
  DATETYPE_ALWAYS_INLINE void BackDays(std::int32_t numDays) {
    // Negated in 64 bits: -(-2147483648) is 2147483648 there.
    MoveDays(-static_cast<std::int64_t>(numDays));
  }

 private:
  // Moves the date by a signed count of days, stopping at the calendar's ends.
  // |numDays| <= 2^31, so both public operations map onto it without negating
  // the most negative 32-bit count.
  DATETYPE_ALWAYS_INLINE void MoveDays(std::int64_t numDays);

  std::int32_t year = 2000;
  std::int32_t month = 1;
  std::int32_t day = 1;
};

void DateType::MoveDays(std::int64_t numDays) {
  // Only a date left half-read by ReadDate at end of input can be out of
  // range; there is no day number for it, so it stays as it is. The test has
  // no branch but for leap days, so that days late in a month cost no
  // mispredicted branch.
  if (!calendar::IsCommonYearDay(month, day)) [[unlikely]] {
    if (month != 2 || day != 29 || !calendar::IsLeapYear(year)) {
      return;
    }
  }
  // Counted back from 2/29/2147484000, a move forward is a subtraction.
  // DaysBack < 2^41 and |numDays| <= 2^31: the difference cannot overflow.
  std::int64_t back = calendar::DaysBack(year, month, day) - numDays;
  // A move past the calendar's ends stops at its last or first day. Rare, so
  // a branch the processor predicts, rather than a clamp on every move; and no
  // call, which would make the date's address escape and keep its fields in
  // memory in every caller.
  if (back < calendar::kLastDaysBack || back > calendar::kFirstDaysBack) [[unlikely]] {
    back = back < calendar::kLastDaysBack ? calendar::kLastDaysBack : calendar::kFirstDaysBack;
  }
  const calendar::CivilDate civil = calendar::CivilFromDaysBack(back);
  year = civil.year;
  month = civil.month;
  day = civil.day;
}

#undef DATETYPE_ALWAYS_INLINE

#endif  // DATE_DATETYPE_H_
