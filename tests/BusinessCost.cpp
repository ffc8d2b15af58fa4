// The moves and counts whose cost BusinessCost.cmake compares under
// callgrind: MeasuredMoves moves 1000 dates by one count of business days,
// or counts the business days from each to a day the given days after it,
// in a calendar of 300 holidays. The dates and the calendar are the same
// whatever the count, so that only the count can change the instructions
// the measured function runs.
//   business_cost add 1           # 1000 moves by 1 business day
//   business_cost add 2147483648  # 1000 moves by 2^31
//   business_cost between 1       # 1000 counts over 1 day
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "datedriver/BusinessDays.h"
#include "datedriver/DateType.h"

namespace {

// Which operation, and by how much.
struct Work {
  bool move;
  std::int64_t amount;
};

}  // namespace

// Out of line and outside any namespace, so that callgrind's toggle finds it
// by its plain name and counts its instructions alone.
__attribute__((noinline)) std::int64_t MeasuredMoves(const datedriver::BusinessCalendar& calendar,
                                                     const std::vector<datedriver::DateType>& dates,
                                                     const std::vector<datedriver::DateType>& ends,
                                                     Work work) {
  std::int64_t sum = 0;
  for (std::size_t index = 0; index < dates.size(); ++index) {
    const datedriver::DateType& date = dates[index];
    if (work.move) {
      const std::optional<datedriver::DateType> moved =
          calendar.AddBusinessDays(date, work.amount, datedriver::Roll::kFollowing);
      sum += moved ? moved->DayIs() : 0;
    } else {
      sum += calendar.BusinessDaysBetween(date, ends[index]);
    }
  }
  return sum;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    return 2;
  }
  const Work work{std::string_view(argv[1]) == "add", std::strtoll(argv[2], nullptr, 10)};
  std::vector<datedriver::DateType> holidays;
  // 300 holidays, every 13th day from 1/1/2000, a fifth of them on weekends.
  for (datedriver::DateType day(1, 1, 2000); holidays.size() < 300; day.AdvanceDays(13)) {
    holidays.push_back(day);
  }
  const datedriver::BusinessCalendar calendar =
      *datedriver::BusinessCalendar::FromWeekmask("1111100", holidays).calendar;
  std::vector<datedriver::DateType> dates;
  for (datedriver::DateType day(3, 1, 1990); dates.size() < 1000; day.AdvanceDays(17)) {
    dates.push_back(day);
  }
  // The counts' second days, made here so that their moves are not counted.
  std::vector<datedriver::DateType> ends;
  ends.reserve(dates.size());
  for (const datedriver::DateType& date : dates) {
    ends.push_back(date + datedriver::Days{work.amount});
  }
  // The sum is the exit status's only use: the calls cannot be left out.
  return MeasuredMoves(calendar, dates, ends, work) == 42 ? 1 : 0;
}
