// The fuzz targets' checks: a property that does not hold stops the run with
// a line on standard error naming the target and the property, and libFuzzer
// keeps the input that broke it.
#ifndef DATEDRIVER_FUZZ_FUZZCHECK_H_
#define DATEDRIVER_FUZZ_FUZZCHECK_H_

#include <cstdlib>
#include <iostream>

namespace fuzzcheck {

// A target's check, named after the target: with `constexpr Checker
// Check{"text"};`, Check(date.IsValid(), "operator>> gives valid dates only")
// writes "text check failed: operator>> gives valid dates only" and aborts
// when the date is not valid, and does nothing when it is.
class Checker {
 public:
  explicit constexpr Checker(const char* target) : target_(target) {}

  void operator()(bool condition, const char* what) const {
    if (!condition) {
      std::cerr << target_ << " check failed: " << what << '\n';
      std::abort();
    }
  }

 private:
  const char* target_;
};

}  // namespace fuzzcheck

#endif  // DATEDRIVER_FUZZ_FUZZCHECK_H_
