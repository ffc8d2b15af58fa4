// Answers period questions one line at a time, for the differential runs
// against dateutil (period_oracle.py) and Temporal (temporal_oracle.mjs):
// reads lines of the form
//   until Y M D Y M D      -> "years months days" of PeriodUntil
//   plus Y M D years months days, minus Y M D years months days
//                          -> "Y M D" of date + period, date - period
//   text years months days -> ToIsoString of the period
//   read TEXT              -> "years months days" of PeriodFromIsoString, or "none"
// and writes one answer line for each. Exit status 2 on a line it cannot
// read, so that a broken run is never taken for agreement.
#include <cstdint>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "datedriver/DateType.h"
#include "datedriver/Period.h"

using datedriver::DateType;

namespace {

std::optional<DateType> ReadDate(std::istream& in) {
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
  if (!(in >> year >> month >> day)) {
    return std::nullopt;
  }
  return DateType::FromMonthDayYear(month, day, year);
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream fields(line);
    std::string command;
    fields >> command;
    if (command == "text" || command == "read") {
      datedriver::Period period{0, 0, 0};
      std::string text;
      if (command == "text" ? !(fields >> period.years >> period.months >> period.days)
                            : !(fields >> text)) {
        std::cerr << "unreadable line: " << line << '\n';
        return 2;
      }
      if (command == "text") {
        std::cout << datedriver::ToIsoString(period) << '\n';
      } else if (const std::optional<datedriver::Period> read =
                     datedriver::PeriodFromIsoString(text)) {
        std::cout << read->years << ' ' << read->months << ' ' << read->days << '\n';
      } else {
        std::cout << "none\n";
      }
      continue;
    }
    const std::optional<DateType> from = ReadDate(fields);
    if (!from) {
      std::cerr << "unreadable line: " << line << '\n';
      return 2;
    }
    if (command == "until") {
      const std::optional<DateType> to = ReadDate(fields);
      if (!to) {
        std::cerr << "unreadable line: " << line << '\n';
        return 2;
      }
      const datedriver::Period period = from->PeriodUntil(*to);
      std::cout << period.years << ' ' << period.months << ' ' << period.days << '\n';
    } else if (command == "plus" || command == "minus") {
      datedriver::Period period{0, 0, 0};
      if (!(fields >> period.years >> period.months >> period.days)) {
        std::cerr << "unreadable line: " << line << '\n';
        return 2;
      }
      const DateType moved = command == "plus" ? *from + period : *from - period;
      std::cout << moved.YearIs() << ' ' << moved.MonthIs() << ' ' << moved.DayIs() << '\n';
    } else {
      std::cerr << "unknown command: " << line << '\n';
      return 2;
    }
  }
  return std::cout.flush() ? 0 : 1;
}
