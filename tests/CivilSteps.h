// Test support: the one-day steps of the calendar, written as plainly as they
// can be said, as the reference that day arithmetic is checked against. Years
// are astronomical (year 0 is the leap year before year 1).
#ifndef DATEDRIVER_TESTS_CIVILSTEPS_H_
#define DATEDRIVER_TESTS_CIVILSTEPS_H_

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace civil {

// The years of the calendar: every signed 32-bit year.
inline constexpr std::int32_t kMinYear = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kMaxYear = std::numeric_limits<std::int32_t>::max();

// The days of a 400-year era: 400 years of 365 days and their 97 leap days.
inline constexpr std::int64_t kDaysPerEra = 400 * 365 + 97;

// The day numbers (days from 1/1/1970) of 1/1/-2147483648 and
// 12/31/2147483647, counted in whole eras from dates near 1970:
//   1/1/-2147483648 is 5368714 eras before 1/1/1952, day -6575 (18 years of
//   365 days and the 5 leap days of 1952 to 1968);
//   12/31/2147483647 is 5368704 eras after 12/31/2047, day 28488 (10957 for
//   1/1/2000, 48 years of 365 days and the 12 leap days of 2000 to 2044, less 1).
inline constexpr std::int64_t kFirstDay = -6575 - 5368714 * kDaysPerEra;
inline constexpr std::int64_t kLastDay = 28488 + 5368704 * kDaysPerEra;

// A date as plain numbers.
struct Ymd {
  std::int64_t year;
  std::int32_t month;
  std::int32_t day;
  bool operator==(const Ymd&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Ymd& d) {
  return os << d.month << "/" << d.day << "/" << d.year;
}

// The date as the program shows it: month/day/year.
inline std::string Shown(const Ymd& d) {
  return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year);
}

// The weekday of a day number (days from 1/1/1970, a Thursday): 0 for
// Sunday to 6 for Saturday, as std::chrono::weekday's c_encoding counts.
inline unsigned WeekdayOfDay(std::int64_t dayNumber) {
  return static_cast<unsigned>(((dayNumber % 7) + 7 + 4) % 7);
}

inline bool Leap(std::int64_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

inline std::int32_t MonthLength(std::int64_t y, std::int32_t m) {
  if (m == 2) {
    return Leap(y) ? 29 : 28;
  }
  if (m == 4 || m == 6 || m == 9 || m == 11) {
    return 30;
  }
  return 31;
}

inline Ymd StepForward(Ymd d) {
  if (d.day < MonthLength(d.year, d.month)) {
    ++d.day;
  } else if (d.month < 12) {
    d.day = 1;
    ++d.month;
  } else {
    d = Ymd{d.year + 1, 1, 1};
  }
  return d;
}

inline Ymd StepBack(Ymd d) {
  if (d.day > 1) {
    --d.day;
  } else if (d.month > 1) {
    --d.month;
    d.day = MonthLength(d.year, d.month);
  } else {
    d = Ymd{d.year - 1, 12, 31};
  }
  return d;
}

// `count` one-day steps, forward for a positive count and back for a negative.
inline Ymd Stepped(Ymd d, std::int64_t count) {
  for (; count > 0; --count) {
    d = StepForward(d);
  }
  for (; count < 0; ++count) {
    d = StepBack(d);
  }
  return d;
}

}  // namespace civil

#endif  // DATEDRIVER_TESTS_CIVILSTEPS_H_
