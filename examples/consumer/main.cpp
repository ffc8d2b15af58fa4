// Builds a date, moves it and prints it: the whole use of DateType by a
// program of its own.
#include "datedriver/Calendar.h"
#include "datedriver/DateType.h"
#include "datedriver/detail/CalendarArithmetic.h"

// The calendar conversions work at compile time too.
static_assert(datedriver::detail::DayNumber(2001, 3, 1) -
                  datedriver::detail::DayNumber(2001, 2, 12) ==
              17);

int main() {
  DateType groundHogDay(2, 12, 2001);
  groundHogDay.AdvanceDays(16);
  groundHogDay.PrintDate();  // 2/28/2001
  groundHogDay.BackDays(-365);
  groundHogDay.PrintDate();  // 2/28/2002
  return 0;
}
