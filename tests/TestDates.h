// Test support: a DateType's fields as plain numbers, a date of the calendar
// from plain numbers, a day number or chrono's date (year 0 included), and a
// date ReadDate left half-read.
#ifndef DATEDRIVER_TESTS_TESTDATES_H_
#define DATEDRIVER_TESTS_TESTDATES_H_

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "CivilSteps.h"
#include "ConsoleCapture.h"
#include "datedriver/DateType.h"

namespace testdates {

// The three fields of `date`.
inline civil::Ymd Fields(const datedriver::DateType& date) {
  return {date.YearIs(), date.MonthIs(), date.DayIs()};
}

// The date of a day number (days from 1/1/1970), which may lie in year 0.
inline datedriver::DateType FromDay(std::int64_t dayNumber) {
  return *datedriver::DateType::FromSysDays(datedriver::SysDays{datedriver::Days{dayNumber}});
}

// The date of chrono's day, through its day number: the way into year 0,
// which the constructor and the checking factories refuse.
inline datedriver::DateType FromChrono(std::chrono::year_month_day date) {
  return FromDay(std::chrono::sys_days{date}.time_since_epoch().count());
}

// The date `d` of the calendar. SetDate takes every valid date; it refuses
// year 0, whose days the moves reach: those are counted in one-day steps of
// the reference from 12/31/-1 and reached by one move from there.
inline datedriver::DateType Make(const civil::Ymd& d) {
  datedriver::DateType date;
  if (d.year != 0) {
    EXPECT_TRUE(date.SetDate(d.month, d.day, static_cast<std::int32_t>(d.year))) << d;
    return date;
  }
  std::int32_t steps = 0;
  for (civil::Ymd walk{-1, 12, 31}; walk != d && steps <= 366; walk = civil::StepForward(walk)) {
    ++steps;
  }
  date.SetDate(12, 31, -1);
  date.AdvanceDays(steps);
  return date;
}

// The date ReadDate leaves when `typed` is all the input: the fields read
// before the input ended, which need be no date at all.
inline datedriver::DateType HalfRead(const std::string& typed) {
  const ConsoleCapture console(typed);
  datedriver::DateType date;
  date.ReadDate();
  return date;
}

}  // namespace testdates

#endif  // DATEDRIVER_TESTS_TESTDATES_H_
