// What a user without a date library writes: a date as three numbers, and
// its ISO 8601 text digit by digit. The "hand" peer of DayArithmeticBench.cpp
// and of LibcxxTextBench.cpp, one code for both, so that the libc++ timing
// program's peer is the one the g++ and clang tables show.
#ifndef DATEDRIVER_BENCH_HANDWRITTEN_H
#define DATEDRIVER_BENCH_HANDWRITTEN_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace bench {

struct Plain {
  std::int32_t year;
  std::int32_t month;
  std::int32_t day;
};

// The ISO 8601 text of a date of the years 1000 to 9999, digit by digit:
//   PlainIsoText({2001, 2, 12});  // "2001-02-12"
inline std::string PlainIsoText(Plain d) {
  std::string text(10, '-');
  const auto two = [&](std::size_t at, std::int32_t value) {
    text[at] = static_cast<char>('0' + value / 10);
    text[at + 1] = static_cast<char>('0' + value % 10);
  };
  two(0, d.year / 100);
  two(2, d.year % 100);
  two(5, d.month);
  two(8, d.day);
  return text;
}

}  // namespace bench

#endif  // DATEDRIVER_BENCH_HANDWRITTEN_H
