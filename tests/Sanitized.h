// Whether this build runs under AddressSanitizer, which makes the oracle
// sweeps several times slower: they then cover one era instead of every day
// of years 1000 to 9999, so that they end well within their limit. The years
// of a sweep, and its tests' names, are given here for every sweep alike.
#ifndef DATEDRIVER_TESTS_SANITIZED_H_
#define DATEDRIVER_TESTS_SANITIZED_H_

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace testbuild {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// A run of whole years, first to last, both included.
struct Years {
  int first;
  int last;
};

// The years an oracle sweep checks, one test a part: all of 1000 to 9999 in
// `parts` runs of equal length (the last takes what a division leaves), or
// the one era 1900 to 2299 under AddressSanitizer. `parts` is 1 to 9000:
// OracleYears(3) is {1000, 3999}, {4000, 6999}, {7000, 9999}.
inline std::vector<Years> OracleYears(int parts) {
  constexpr int kFirst = 1000;
  constexpr int kLast = 9999;
  if (kSanitized) {
    return {{1900, 2299}};
  }
  const int length = (kLast - kFirst + 1) / parts;  // [1, 9000]
  std::vector<Years> years;
  for (int part = 0; part < parts; ++part) {
    const int first = kFirst + part * length;  // [1000, 9999]
    years.push_back({first, part + 1 == parts ? kLast : first + length - 1});
  }
  return years;
}

// A run of years as its sweep's test is named and as GoogleTest prints the
// parameter: "1000To3999".
inline std::string YearsText(const Years& years) {
  return std::to_string(years.first) + "To" + std::to_string(years.last);
}
inline void PrintTo(const Years& years, std::ostream* out) {
  *out << YearsText(years);
}
inline std::string YearsName(const testing::TestParamInfo<Years>& info) {
  return YearsText(info.param);
}

}  // namespace testbuild

#endif  // DATEDRIVER_TESTS_SANITIZED_H_
