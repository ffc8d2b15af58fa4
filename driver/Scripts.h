// The six scripted tests that the menu letters select. Each writes its banner
// and its lines on standard output, works only on the values it is handed
// (the fresh dates of the current turn), and returns when its last line is
// written.
//
// When nothing more can be read, a script writes what the input already
// typed produces and returns before any heading, prompt or empty line that
// would only lead into a read that cannot happen; the menu loop then finds
// the same in the streams' state and stops.
#ifndef DATEDRIVER_DRIVER_SCRIPTS_H_
#define DATEDRIVER_DRIVER_SCRIPTS_H_

#include <cstdint>

#include "datedriver/DateType.h"

namespace datedriver::driver {

// Test 1 (C): the default constructor and the accessors, on taxDay.
void TestDefaultConstructor(const DateType& taxDay);

// Test 2 (S): the three-argument constructor and SetDate, on groundHogDay.
void TestSetDate(DateType& groundHogDay);

// Test 3 (R): reads both dates and reports how they and their centuries compare.
void TestReadAndCompare(DateType& groundHogDay, DateType& taxDay);

// Test 4 (A): reads a date and a count of days, and advances the date by it.
void TestAdvanceDays(DateType& AdvancedDate, std::int32_t& numDays);

// Test 5 (B): reads a date and a count of days, and moves the date back by it.
void TestBackDays(DateType& BackDate, std::int32_t& numDays);

// Test 6 (T): moves 2/14/2007 back one day at a time, 365 times, writing every
// date and asking to continue after each month, and ends at 2/14/2006.
void TestYearBack(DateType& x, char& chr, std::int32_t& daysBack);

}  // namespace datedriver::driver

#endif  // DATEDRIVER_DRIVER_SCRIPTS_H_
