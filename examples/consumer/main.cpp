// A program of someone else's that uses DateType: it builds dates, moves,
// compares, hashes, prints and converts them, with names of its own that the
// library must leave alone. It writes a line for each check and ends with
// status 1 when one fails.
#include <datedriver/BusinessDays.h>
#include <datedriver/Calendar.h>
#include <datedriver/DateType.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <unordered_map>
#include <vector>

#include "Countdown.h"

// Only the public headers are reachable.
#if __has_include("StreamConventions.h") || __has_include("datedriver/StreamConventions.h")
#error "a header that is not part of the library's interface is reachable"
#endif
#if __has_include("date/internal/StreamConventions.h") || \
                  __has_include("internal/StreamConventions.h")
#error "a header that is not part of the library's interface is reachable"
#endif
#if __has_include("date/src/DateType.cpp") || __has_include("src/DateType.cpp")
#error "the library's sources are reachable"
#endif
#if __has_include("driver/MenuLoop.h") || __has_include("driver/Console.h")
#error "a header that is not part of the library's interface is reachable"
#endif
#if __has_include("tests/Transcript.h") || __has_include("Transcript.h")
#error "a header that is not part of the library's interface is reachable"
#endif

// Names of this program's own that the library must not clash with.
namespace console {
// Check ends its lines through this function, so the namespace is used as well as declared beside
// the library's headers.
void EndLine() {
  std::cout << '\n';
}
}  // namespace console
namespace calendar {
constexpr int kTaxMonth = 4;
}  // namespace calendar
// In main, the plain name DateType means this struct until the using-declaration there; from that
// point the library's class hides it for the rest of the function.
struct DateType {
  // This initializer is what lets main declare a const DateType without giving it a value.
  int unused = 0;
};

namespace {

using Date = datedriver::DateType;

// Dates and their distances work at compile time.
constexpr Date kGroundHogDay(2, 12, 2001);
// 2001 is no leap year: 16 days lead from 2/12 to 2/28, and one more to 3/1.
static_assert(Date(3, 1, 2001).DaysSince(kGroundHogDay) == 17);
// The earlier date has the larger day, so the month has to decide before the day does.
static_assert(Date(2, 29, 2000) < Date(3, 1, 2000));
// 2000 is divisible by 400 and so a leap year; 1900 is divisible by 100 but not by 400.
static_assert(Date::IsValidDate(2, 29, 2000) && !Date::IsValidDate(2, 29, 1900));
static_assert(datedriver::IsLeapYear(2000) && datedriver::DaysPerMonth(2001, 2) == 28);

// Writes `label`, then `ok` or "FAILED", and counts the failures.
int Check(const char* label, bool ok) {
  std::cout << label << ": " << (ok ? "ok" : "FAILED");
  console::EndLine();
  // Returning 1 rather than stopping lets main add up the results and still run the remaining
  // checks.
  return ok ? 0 : 1;
}

}  // namespace

int main() {
  using namespace std::chrono;
  int failures = 0;
  const DateType own;
  failures += Check("own names", own.unused == 0 && calendar::kTaxMonth == 4);

  using datedriver::DateType;

  DateType groundHogDay = kGroundHogDay;
  groundHogDay.AdvanceDays(16);
  // Kept now, because the next move changes the same object.
  const bool advanced = groundHogDay == DateType(2, 28, 2001);
  // A negative count moves forward: no February 29 lies between, so 365 days on from 2/28/2001 is
  // 2/28/2002.
  groundHogDay.BackDays(-365);
  failures += Check("AdvanceDays and BackDays", advanced && groundHogDay == DateType(2, 28, 2002));

  DateType taxDay;
  // The checks below rely on this call having left 4/15/2002 in taxDay.
  failures += Check("SetDate", taxDay.SetDate(calendar::kTaxMonth, 15, 2002));
  failures +=
      Check("accessors", taxDay.MonthIs() == 4 && taxDay.DayIs() == 15 && taxDay.YearIs() == 2002);
  failures +=
      Check("ComparedTo and <=>", taxDay.ComparedTo(groundHogDay) == 1 &&
                                      (taxDay <=> groundHogDay) > 0 && taxDay != groundHogDay);
  failures += Check("ComparedCentury", taxDay.ComparedCentury(DateType(1, 1, 1999)) == 1);

  std::ostringstream text;
  text << groundHogDay << ' ' << DateType(12, 31, 1999);
  failures += Check("operator<<", text.str() == "2/28/2002 12/31/1999");

  const std::set<DateType> ordered{taxDay, groundHogDay, DateType()};
  failures += Check("std::set", *ordered.begin() == DateType() && *ordered.rbegin() == taxDay);
  // Two equal dates built separately must share one entry, which needs equal hashes. The size is
  // tested before count[taxDay], since a lookup by [] could add an entry.
  std::unordered_map<DateType, int> count;
  ++count[taxDay];
  ++count[DateType(4, 15, 2002)];
  failures += Check("std::hash", count.size() == 1 && count[taxDay] == 2);

  // 31 days from 2/28 to 3/31, then 15 to 4/15, make 46.
  failures += Check("DaysSince", taxDay.DaysSince(groundHogDay) == 46);
  const sys_days unixEpoch{};
  failures += Check("ToSysDays",
                    DateType(1, 1, 1970).ToSysDays() == unixEpoch &&
                        year_month_day{sys_days{taxDay.ToSysDays()}} == year{2002} / April / 15);
  failures +=
      Check("FromSysDays", DateType::FromSysDays(unixEpoch + days{31}) == DateType(2, 1, 1970));
  // An empty optional never equals a date, so the first comparison also fails if no date comes
  // back.
  failures += Check("FromYearMonthDay",
                    DateType::FromYearMonthDay(year{2001} / February / 12) == kGroundHogDay &&
                        !DateType::FromYearMonthDay(year{2001} / February / 29).has_value());
  const std::vector<DateType> christmas = {DateType(12, 25, 2001)};
  const datedriver::BusinessCalendarResult made =
      datedriver::BusinessCalendar::FromWeekmask("Mon Tue Wed Thu Fri", christmas);
  // 12/21/2001 is a Friday: Monday the 24th counts as the first business day, Tuesday the 25th is
  // the holiday, and Wednesday the 26th is the second. The calendar is tested before it is
  // dereferenced.
  failures += Check(
      "business days",
      made.calendar &&
          made.calendar->AddBusinessDays(DateType(12, 21, 2001), 2, datedriver::Roll::kFollowing) ==
              DateType(12, 26, 2001) &&
          datedriver::Easter(2001) == DateType(4, 15, 2001));
  // The operations that write and read the standard streams, on streams of
  // the consumer's own: every one the library compiles out of line.
  std::istringstream typed("2 12 2001\n");
  std::ostringstream shown;
  // rdbuf returns the buffer it replaces, kept here to be put back. Until then std::cout writes
  // into `shown`, so Check must not be called in between or its line would be captured too.
  std::streambuf* const input = std::cin.rdbuf(typed.rdbuf());
  std::streambuf* const output = std::cout.rdbuf(shown.rdbuf());
  DateType read;
  read.ReadDate();
  read.PrintDate();
  const DateType invalid(2, 30, 2001);
  DateType set = invalid;
  // Held in a variable so that it can be checked once the output is back.
  const bool setInvalid = set.SetDate(2, 30, 2001);
  // Both buffers go back before `typed` and `shown` are destroyed; otherwise the standard streams
  // would be left pointing at dead buffers.
  std::cin.rdbuf(input);
  std::cout.rdbuf(output);
  const std::string written = shown.str();
  failures += Check("ReadDate and the error lines",
                    read == kGroundHogDay && invalid == DateType() && !setInvalid &&
                        written.find("The year is: 2/12/2001\n") != std::string::npos &&
                        written.find("DateType::DateType( , , ).") != std::string::npos &&
                        written.find("DateType::SetDate.") != std::string::npos);
  // 12/31/1999 is one day before 1/1/2000, and 2/29/1900 is no date, hence -1.
  failures += Check("a shared library of the consumer's",
                    DaysToNewYear(12, 31, 1999) == 1 && DaysToNewYear(2, 29, 1900) == -1);
  // The count is reduced to 0 or 1 because a POSIX parent usually sees only the low eight bits of
  // a status, where 256 failures would read as success.
  return failures == 0 ? 0 : 1;
}
