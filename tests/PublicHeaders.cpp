// Compiled on its own (not linked) with a strict user's warnings as errors:
// every public header, included as a user includes it, with -I rather than
// as a system header, so that no warning of the headers' is hidden.
#include <datedriver/Calendar.h>
#include <datedriver/DateType.h>
#include <datedriver/Version.h>
#include <datedriver/detail/CalendarArithmetic.h>
#include <datedriver/detail/Config.h>
#include <datedriver/detail/DateText.h>
#include <datedriver/detail/TimePoints.h>
#include <datedriver/detail/Weeks.h>

// Instantiates what the headers define inline, so that its bodies are checked.
int main() {
  constexpr datedriver::DateType date(2, 12, 2001);
  datedriver::DateType moved = date;
  moved.AdvanceDays(16);
  moved.BackDays(-1);
  return static_cast<int>(moved.DaysSince(date)) - 17 + (DATEDRIVER_VERSION > 0 ? 0 : 1);
}
