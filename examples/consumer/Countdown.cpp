/*
 * Validates the date, then subtracts it from the following 1/1.
 */
#include "Countdown.h"

#include <datedriver/DateType.h>

std::int64_t DaysToNewYear(std::int32_t month, std::int32_t day, std::int32_t year) {
  // A valid date in kMaxYear also gives -1, because year + 1 would exceed it.
  if (!datedriver::DateType::IsValidDate(month, day, year) || year == datedriver::kMaxYear) {
    return -1;
  }
  const datedriver::DateType date(month, day, year);
  return datedriver::DateType(1, 1, year + 1).DaysSince(date);
}
