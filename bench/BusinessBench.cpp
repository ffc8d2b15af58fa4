// Business days per date, on a million random dates of 2000 to 2039 with 300
// holidays on working days among them (Monday to Friday): BusinessCalendar
// beside what a user writes by hand without it, one-day steps over a sorted
// vector of holidays. bench/BusinessNumpy.py times numpy's busday functions
// on the same kind of data; bench/compare.sh runs both.
//
// Each operation runs over the whole array, results stored in an array, as
// many rounds as asked (default 9); the best round's time per date is
// printed. The one-day steps are timed for the small counts they suit.
//   business_bench       # 9 rounds
//   business_bench 25    # 25 rounds
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "datedriver/BusinessDays.h"
#include "datedriver/DateType.h"

using datedriver::BusinessCalendar;
using datedriver::DateType;
using datedriver::Roll;

namespace {

constexpr std::size_t kDates = 1'000'000;
constexpr std::size_t kHolidays = 300;

std::uint64_t Next(std::uint64_t& state) {
  state = state * 6364136223846793005ULL + 1442695040888963407ULL;  // Knuth's MMIX LCG
  return state >> 33;
}

DateType DateOfDay(std::int64_t day) {
  return *DateType::FromSysDays(datedriver::SysDays{datedriver::Days{day}});
}

// What a user writes by hand: a sorted vector of holidays, and a date's
// weekday and a binary search for each day stepped over.
struct HandCalendar {
  std::vector<DateType> holidays;

  [[nodiscard]] bool Busy(const DateType& date) const {
    const unsigned weekday = date.Weekday().c_encoding();
    return weekday != 0 && weekday != 6 &&
           !std::binary_search(holidays.begin(), holidays.end(), date);
  }
  [[nodiscard]] DateType Add(DateType date, int count) const {
    while (!Busy(date)) {
      date.AdvanceDays(1);
    }
    for (; count > 0; --count) {
      do {
        date.AdvanceDays(1);
      } while (!Busy(date));
    }
    return date;
  }
  [[nodiscard]] std::int64_t Between(DateType from, const DateType& to) const {
    std::int64_t count = 0;
    for (; from < to; from.AdvanceDays(1)) {
      count += Busy(from) ? 1 : 0;
    }
    return count;
  }
};

// The best of `rounds` runs of `work` over the dates, in nanoseconds a date.
template <typename Work>
double Best(int rounds, Work work) {
  work();  // once untimed, so that the caches and the clock's speed are warm
  double best = 1e300;
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count() / static_cast<double>(kDates));
  }
  return best;
}

// The holidays, the calendar, the dates and the results' arrays.
struct Data {
  HandCalendar hand;
  BusinessCalendar calendar;
  std::vector<DateType> dates;
  std::vector<DateType> ends;
  std::vector<DateType> moved = std::vector<DateType>(kDates);
  std::vector<std::int64_t> counted = std::vector<std::int64_t>(kDates);
};

Data MakeData() {
  Data data;
  const std::int64_t first = DateType(1, 1, 2000).ToSysDays().time_since_epoch().count();
  std::uint64_t state = 20010212;
  std::vector<DateType>& holidays = data.hand.holidays;
  while (holidays.size() < kHolidays) {
    const DateType day = DateOfDay(first + static_cast<std::int64_t>(Next(state) % 14600));
    const unsigned weekday = day.Weekday().c_encoding();
    if (weekday != 0 && weekday != 6) {
      holidays.push_back(day);
    }
  }
  std::sort(holidays.begin(), holidays.end());
  holidays.erase(std::unique(holidays.begin(), holidays.end()), holidays.end());
  data.calendar = *BusinessCalendar::FromWeekmask("1111100", holidays).calendar;
  data.dates.reserve(kDates);
  data.ends.reserve(kDates);
  for (std::size_t index = 0; index < kDates; ++index) {
    const std::int64_t day = first + static_cast<std::int64_t>(Next(state) % 14600);
    data.dates.push_back(DateOfDay(day));
    // The counts' second days 0 to 30 days on, where one-day steps are short.
    data.ends.push_back(DateOfDay(day + static_cast<std::int64_t>(Next(state) % 31)));
  }
  return data;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  Data data = MakeData();
  const BusinessCalendar& calendar = data.calendar;
  const HandCalendar& hand = data.hand;
  const std::vector<DateType>& dates = data.dates;
  const std::vector<DateType>& ends = data.ends;
  std::vector<DateType>& moved = data.moved;
  std::vector<std::int64_t>& counted = data.counted;
  std::printf("Business days, ns a date (best of %d rounds over %zu dates, %zu holidays)\n\n",
              rounds, kDates, hand.holidays.size());
  std::printf("| operation | BusinessCalendar | one-day steps by hand |\n|---|---:|---:|\n");
  for (const int count : {1, 2, 10, 250}) {
    const double ours = Best(rounds, [&] {
      for (std::size_t index = 0; index < kDates; ++index) {
        moved[index] =
            calendar.AddBusinessDays(dates[index], count, Roll::kFollowing).value_or(DateType());
      }
    });
    const double steps = Best(rounds, [&] {
      for (std::size_t index = 0; index < kDates; ++index) {
        moved[index] = hand.Add(dates[index], count);
      }
    });
    std::printf("| AddBusinessDays by %d, following | %.1f | %.1f |\n", count, ours, steps);
  }
  const double far = Best(rounds, [&] {
    for (std::size_t index = 0; index < kDates; ++index) {
      moved[index] = calendar.AddBusinessDays(dates[index], std::int64_t{1} << 31, Roll::kFollowing)
                         .value_or(DateType());
    }
  });
  std::printf("| AddBusinessDays by 2^31, following | %.1f | |\n", far);
  const double between = Best(rounds, [&] {
    for (std::size_t index = 0; index < kDates; ++index) {
      counted[index] = calendar.BusinessDaysBetween(dates[index], ends[index]);
    }
  });
  const double betweenSteps = Best(rounds, [&] {
    for (std::size_t index = 0; index < kDates; ++index) {
      counted[index] = hand.Between(dates[index], ends[index]);
    }
  });
  std::printf("| BusinessDaysBetween, 0 to 30 days | %.1f | %.1f |\n", between, betweenSteps);
  const double busy = Best(rounds, [&] {
    for (std::size_t index = 0; index < kDates; ++index) {
      counted[index] = calendar.IsBusinessDay(dates[index]) ? 1 : 0;
    }
  });
  const double busyHand = Best(rounds, [&] {
    for (std::size_t index = 0; index < kDates; ++index) {
      counted[index] = hand.Busy(dates[index]) ? 1 : 0;
    }
  });
  std::printf("| IsBusinessDay | %.1f | %.1f |\n", busy, busyHand);
  // The results are used, so that no loop is left out.
  std::int64_t sum = 0;
  for (std::size_t index = 0; index < kDates; index += 997) {
    sum += moved[index].DayIs() + counted[index];
  }
  std::printf("\n(checksum %lld)\n", static_cast<long long>(sum));
  return 0;
}
