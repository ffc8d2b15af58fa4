// Compiled on its own (not linked) with a strict user's warnings as errors:
// every public header, included as a user includes it, with -I rather than
// as a system header, so that no warning of the headers' is hidden. What it
// checks, it checks with static_assert; what the formatters write is checked
// where they run, in DateFormatterTest.cpp.
#include <datedriver/BusinessDays.h>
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

#include <cstdint>
#if defined(DATEDRIVER_HAS_FORMAT) || __has_include(<fmt/format.h>)
#include <string>
#endif

static_assert(DATEDRIVER_VERSION > 0);

// The inline moves and count, in a constant expression: 2/12/2001 moved 16
// days on and 1 more (back by -1) is 17 days later, and so are the date
// plus its period to that day and the last day of the range between them.
constexpr std::int64_t DaysMoved() {
  constexpr datedriver::DateType date(2, 12, 2001);
  datedriver::DateType moved = date;
  moved.AdvanceDays(16);
  moved.BackDays(-1);
  moved = date + date.PeriodUntil(moved) - datedriver::Period{0, 0, 0};
  moved = datedriver::DaysFrom(date, moved).back();
  return moved.DaysSince(date);
}
static_assert(DaysMoved() == 17);

// Instantiates the formatters' inline bodies, so that the warnings see them.
#if defined(DATEDRIVER_HAS_FORMAT)
std::string FormattedByStd(const datedriver::DateType& date) {
  return std::format("{:*^{}%A %F}", date, 30) + std::format("{:>12i}", date);
}
#endif
#if __has_include(<fmt/format.h>)
std::string FormattedByFmt(const datedriver::DateType& date) {
  return fmt::format("{:*^{}%A %F}", date, 30) + fmt::format("{:>12i}", date);
}
#endif

// A holiday rule is checked in a constant expression: there is no sixth
// Monday in any month.
constexpr datedriver::HolidayRule kSixthMonday =
    datedriver::HolidayRule::NthWeekday(5, std::chrono::Monday, 6).Years(2000, 2001);
static_assert(kSixthMonday.Check() == datedriver::CalendarError::kNoSuchWeekOfMonth);

// Instantiates the business calendar's inline bodies, so that the warnings
// see them.
bool BusinessCalendarCompiles() {
  return datedriver::BusinessCalendar().Weekmask() == "1111100" &&
         datedriver::BusinessCalendar().IsWorkingWeekday(std::chrono::Friday) &&
         !datedriver::BusinessCalendarErrorText(kSixthMonday.Check()).empty();
}
