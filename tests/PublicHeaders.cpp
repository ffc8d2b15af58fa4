// Compiled on its own (not linked) with a strict user's warnings as errors:
// every public header, included as a user includes it, with -I rather than
// as a system header, so that no warning of the headers' is hidden.
#include <datedriver/Calendar.h>
#include <datedriver/DateType.h>
#include <datedriver/DayRange.h>
#include <datedriver/Period.h>
#include <datedriver/Version.h>
#include <datedriver/detail/CalendarArithmetic.h>
#include <datedriver/detail/Config.h>
#include <datedriver/detail/DatePattern.h>
#include <datedriver/detail/DateText.h>
#include <datedriver/detail/TimePoints.h>
#include <datedriver/detail/Weeks.h>
#if __has_include(<fmt/format.h>)
#include <datedriver/fmt.h>
#endif
#if defined(DATEDRIVER_HAS_FORMAT) || __has_include(<fmt/format.h>)
#include <string>
#endif

// Instantiates what the headers define inline, so that its bodies are checked.
int main() {
  constexpr datedriver::DateType date(2, 12, 2001);
  datedriver::DateType moved = date;
  moved.AdvanceDays(16);
  moved.BackDays(-1);
  moved = moved - datedriver::Period{0, 0, 0} + date.PeriodUntil(moved);
  moved = datedriver::DaysFrom(date, moved).back();
#if defined(DATEDRIVER_HAS_FORMAT)
  const std::string viaStd = std::format("{:*^{}%A %F}", date, 30) + std::format("{:>12i}", date);
#endif
#if __has_include(<fmt/format.h>)
  const std::string viaFmt = fmt::format("{:*^{}%A %F}", date, 30) + fmt::format("{:>12i}", date);
#endif
  return static_cast<int>(moved.DaysSince(date)) - 17 + (DATEDRIVER_VERSION > 0 ? 0 : 1);
}
