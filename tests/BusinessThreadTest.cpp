// One BusinessCalendar read from several threads at once, through the one
// object and through copies that share its holidays: every thread's answers
// are those of one thread alone. Built under ThreadSanitizer in CI, where a
// race on anything the threads share fails the run.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "datedriver/BusinessDays.h"
#include "datedriver/DateType.h"

namespace {

using datedriver::BusinessCalendar;
using datedriver::DateType;
using datedriver::Roll;

// Answers of `calendar` on `count` days from 1/1/2001: a move, a count and
// whether each is a business day, folded into one number a day.
std::vector<std::int64_t> Answers(const BusinessCalendar& calendar, int count) {
  std::vector<std::int64_t> answers;
  DateType date(1, 1, 2001);
  for (int index = 0; index < count; ++index, date.AdvanceDays(1)) {
    const std::optional<DateType> moved =
        calendar.AddBusinessDays(date, index - count / 2, Roll::kModifiedFollowing);
    answers.push_back((moved ? moved->DaysSince(date) : -1) * 4096 +
                      calendar.BusinessDaysBetween(DateType(1, 1, 2001), date) * 2 +
                      (calendar.IsBusinessDay(date) ? 1 : 0));
  }
  return answers;
}

TEST(Threads, ReadOneBusinessCalendarAndItsCopiesAtOnce) {
  std::vector<DateType> holidays;
  for (DateType day(1, 3, 2001); day.YearIs() < 2003; day.AdvanceDays(11)) {
    holidays.push_back(day);
  }
  const BusinessCalendar calendar =
      *BusinessCalendar::FromWeekmask("Mon Tue Wed Thu Sat", holidays).calendar;
  constexpr int kDays = 600;
  const std::vector<std::int64_t> alone = Answers(calendar, kDays);
  std::vector<std::vector<std::int64_t>> found(4);
  std::vector<std::thread> threads;
  for (std::size_t thread = 0; thread < found.size(); ++thread) {
    threads.emplace_back([&calendar, &found, thread] {
      // Half the threads read the one object, half a copy made in the thread.
      const BusinessCalendar copy = calendar;
      found[thread] = Answers(thread % 2 == 0 ? calendar : copy, kDays);
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (const std::vector<std::int64_t>& answers : found) {
    EXPECT_EQ(answers, alone);
  }
}

}  // namespace
