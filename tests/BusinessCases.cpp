// Answers business-day questions for the numpy comparison
// (BusinessNumpy.py), which sends them on standard input and reads the
// answers on standard output, both as native 64-bit integers.
//
// Input, repeated until it ends: a weekmask's bits (Monday bit 0), a count of
// holidays and their day numbers (days from 1/1/1970), a count of questions
// and each question as a day, a count of business days and a second day.
// Output, for each question: whether the day is a business day (1 or 0),
// Adjust under each of the five rolls, AddBusinessDays by the count under
// each, and BusinessDaysBetween the two days; kNoDate for no date. Rolls in
// the order of datedriver::Roll: following, preceding, modified following,
// modified preceding, none.
//
// With the arguments "easter FIRST LAST" it writes instead, for each year
// from FIRST to LAST, the day numbers of Easter and Orthodox Easter
// (EasterDateutil.py compares them with dateutil's).
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "datedriver/BusinessDays.h"
#include "datedriver/DateType.h"

namespace {

using datedriver::BusinessCalendar;
using datedriver::DateType;
using datedriver::Roll;

constexpr std::int64_t kNoDate = INT64_MAX;
constexpr std::array<Roll, 5> kRolls = {Roll::kFollowing, Roll::kPreceding,
                                        Roll::kModifiedFollowing, Roll::kModifiedPreceding,
                                        Roll::kNone};

bool Read(std::int64_t& value) {
  return std::fread(&value, sizeof value, 1, stdin) == 1;
}

DateType DateOfDay(std::int64_t day) {
  return *DateType::FromSysDays(datedriver::SysDays{datedriver::Days{day}});
}

std::int64_t DayOf(const std::optional<DateType>& date) {
  return date ? date->ToSysDays().time_since_epoch().count() : kNoDate;
}

constexpr std::array<std::chrono::weekday, 7> kFromMonday = {
    std::chrono::Monday, std::chrono::Tuesday,  std::chrono::Wednesday, std::chrono::Thursday,
    std::chrono::Friday, std::chrono::Saturday, std::chrono::Sunday};

// Writes the Easter days of the years `first` to `last` as 64-bit numbers.
int WriteEasters(std::int32_t first, std::int32_t last) {
  for (std::int32_t year = first; year <= last; ++year) {
    const std::array<std::int64_t, 2> days = {DayOf(datedriver::Easter(year)),
                                              DayOf(datedriver::OrthodoxEaster(year))};
    if (std::fwrite(days.data(), sizeof days[0], days.size(), stdout) != days.size()) {
      return 2;
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "easter") {
    return WriteEasters(static_cast<std::int32_t>(std::strtol(argv[2], nullptr, 10)),
                        static_cast<std::int32_t>(std::strtol(argv[3], nullptr, 10)));
  }
  std::int64_t mask = 0;
  while (Read(mask)) {
    std::int64_t holidayCount = 0;
    if (!Read(holidayCount)) {
      return 2;
    }
    std::vector<DateType> holidays;
    for (std::int64_t index = 0; index < holidayCount; ++index) {
      std::int64_t day = 0;
      if (!Read(day)) {
        return 2;
      }
      holidays.push_back(DateOfDay(day));
    }
    // The weekmask by weekdays on odd masks, by its digits on even ones, so
    // that both ways of making a calendar are compared.
    std::vector<std::chrono::weekday> working;
    char digits[8] = "0000000";
    for (unsigned day = 0; day < 7; ++day) {
      if (((mask >> day) & 1) != 0) {
        working.push_back(kFromMonday[day]);
        digits[day] = '1';
      }
    }
    const datedriver::BusinessCalendarResult made =
        (mask & 1) != 0 ? BusinessCalendar::FromWeekdays(working, holidays)
                        : BusinessCalendar::FromWeekmask(digits, holidays);
    if (!made.calendar) {
      std::fprintf(stderr, "no calendar: %s\n",
                   datedriver::BusinessCalendarErrorText(made.error).data());
      return 2;
    }
    const BusinessCalendar& calendar = *made.calendar;
    std::int64_t questions = 0;
    if (!Read(questions)) {
      return 2;
    }
    std::vector<std::int64_t> answers;
    answers.reserve(12);
    for (std::int64_t question = 0; question < questions; ++question) {
      std::int64_t day = 0;
      std::int64_t count = 0;
      std::int64_t end = 0;
      if (!Read(day) || !Read(count) || !Read(end)) {
        return 2;
      }
      const DateType date = DateOfDay(day);
      answers.clear();
      answers.push_back(calendar.IsBusinessDay(date) ? 1 : 0);
      for (const Roll roll : kRolls) {
        answers.push_back(DayOf(calendar.Adjust(date, roll)));
      }
      for (const Roll roll : kRolls) {
        answers.push_back(DayOf(calendar.AddBusinessDays(date, count, roll)));
      }
      answers.push_back(calendar.BusinessDaysBetween(date, DateOfDay(end)));
      if (std::fwrite(answers.data(), sizeof answers[0], answers.size(), stdout) !=
          answers.size()) {
        return 2;
      }
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 2;
}
