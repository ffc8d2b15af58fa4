// The consumer's own shared library, which links DateType in: the days from
// a date to the next New Year's Day.
#ifndef CONSUMER_COUNTDOWN_H_
#define CONSUMER_COUNTDOWN_H_

#include <cstdint>

#if defined(_WIN32)
#define COUNTDOWN_API __declspec(dllexport)
#else
#define COUNTDOWN_API __attribute__((visibility("default")))
#endif

// Days from month/day/year to 1/1 of the next year; -1 for no valid date.
COUNTDOWN_API std::int64_t DaysToNewYear(std::int32_t month, std::int32_t day, std::int32_t year);

#endif  // CONSUMER_COUNTDOWN_H_
