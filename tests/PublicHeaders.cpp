// Compiled on its own (not linked) with a strict user's warnings as errors:
// every public header, included as a user includes it, with -I rather than
// as a system header, so that no warning of the headers' is hidden.
#include <datedriver/BusinessDays.h>
#include <datedriver/Calendar.h>
#include <datedriver/DateType.h>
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
#if defined(DATEDRIVER_HAS_FORMAT)
  const std::string viaStd = std::format("{:*^{}%A %F}", date, 30) + std::format("{:>12i}", date);
#endif
#if __has_include(<fmt/format.h>)
  const std::string viaFmt = fmt::format("{:*^{}%A %F}", date, 30) + fmt::format("{:>12i}", date);
#endif
  constexpr datedriver::HolidayRule sixthMonday =
      datedriver::HolidayRule::NthWeekday(5, std::chrono::Monday, 6).Years(2000, 2001);
  static_assert(sixthMonday.Check() == datedriver::CalendarError::kNoSuchWeekOfMonth);
  const bool weekmask = datedriver::BusinessCalendar().Weekmask() == "1111100" &&
                        datedriver::BusinessCalendar().IsWorkingWeekday(std::chrono::Friday) &&
                        !datedriver::BusinessCalendarErrorText(sixthMonday.Check()).empty();
  return static_cast<int>(moved.DaysSince(date)) - 17 + (DATEDRIVER_VERSION > 0 ? 0 : 1) +
         (weekmask ? 0 : 1);
}
