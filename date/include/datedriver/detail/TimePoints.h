// The day a time point falls on: its count of ticks divided into days and
// rounded toward minus infinity, for any tick length and any arithmetic count,
// exact for integer counts and with no overflow anywhere. Not for callers:
// DateType's FromTimePoint, FromLocalTime and TodayUtc are its public face.
//
// Example:
//   detail::FloorDays(std::chrono::seconds{-1});     // -1: 12/31/1969
//   detail::FloorDays(std::chrono::hours{24 * 365});  // 365: 1/1/1971
//
// The result is the day number (days from the epoch) when it lies within
// [-kTimePointDayLimit, kTimePointDayLimit], which holds every day of the
// calendar, and kNoTimePointDay otherwise (a NaN or infinite count included).
#ifndef DATEDRIVER_DETAIL_TIMEPOINTS_H_
#define DATEDRIVER_DETAIL_TIMEPOINTS_H_

#include "datedriver/detail/Config.h"

#if DATEDRIVER_CPLUSPLUS >= 202002L  // otherwise Config.h has stopped with its #error

#include <chrono>
#include <cstdint>
#include <limits>
#include <ratio>
#include <type_traits>

#include "datedriver/detail/CalendarArithmetic.h"

namespace datedriver::detail {

// Farther from the epoch than either end of the calendar (7.9e11 days).
inline constexpr std::int64_t kTimePointDayLimit = std::int64_t{1} << 42;
static_assert(kTimePointDayLimit > -kFirstDayNumber && kTimePointDayLimit > kLastDayNumber);

// What FloorDays gives for a time beyond kTimePointDayLimit. (A sentinel, not
// a std::optional, for the headers' cost: detail/Config.h.)
inline constexpr std::int64_t kNoTimePointDay = std::numeric_limits<std::int64_t>::min();

// The 128-bit number high * 2^64 + low divided by `divisor`, for high <
// divisor <= 2^63 (so the quotient fits in 64 bits); the remainder goes to
// `remainder`. Long division, one bit at a time: rem stays below divisor, so
// 2 * rem + 1 stays below 2^64. (A std::ratio's terms are below 2^63.)
//   DivideWide(1, 0, 2, r);  // 2^63, r == 0
constexpr std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                   std::uint64_t& remainder) noexcept {
  std::uint64_t rem = high;  // [0, divisor)
  std::uint64_t quotient = 0;
  for (int bit = 63; bit >= 0; --bit) {
    rem = (rem << 1) | ((low >> bit) & 1);  // [0, 2 * divisor)
    quotient <<= 1;
    if (rem >= divisor) {
      rem -= divisor;
      quotient |= 1;
    }
  }
  remainder = rem;
  return quotient;
}

// The day number of `time` after the epoch, rounded toward minus infinity, or
// kNoTimePointDay beyond kTimePointDayLimit. Integer counts (of at most 64 bits) are
// divided exactly; a floating count is divided in long double. Every tick
// length std::ratio can state is taken, attoseconds included.
//   FloorDays(std::chrono::milliseconds{-86'400'000});  // -1
template <typename Rep, typename Period>
constexpr std::int64_t FloorDays(std::chrono::duration<Rep, Period> time) noexcept {
  static_assert(std::is_arithmetic_v<Rep> && sizeof(Rep) <= 8,
                "datedriver: a time point's count must be an arithmetic type of at most 64 bits");
  // A tick is Period::num / Period::den seconds, so a count is
  // count * kMultiplier / (kTickDivisor * kDayDivisor) days, a reduced
  // fraction: kMultiplier / kDayDivisor is Period::num / 86400 reduced, which
  // std::ratio forms without a product. (The ticks per day, 86400 *
  // Period::den / Period::num, pass 2^63 for femto- and attoseconds.)
  using NumeratorInDays = std::ratio<Period::num, 86'400>;
  constexpr auto kMultiplier = static_cast<std::uint64_t>(NumeratorInDays::num);
  constexpr auto kTickDivisor = static_cast<std::uint64_t>(Period::den);
  constexpr auto kDayDivisor = static_cast<std::uint64_t>(NumeratorInDays::den);  // [1, 86400]
  // Whether the divisors' product is below 2^63 (as DivideWide needs), and
  // then the product.
  constexpr bool kOneDivisor =
      kTickDivisor <=
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) / kDayDivisor;
  constexpr std::uint64_t kNum = kOneDivisor ? kTickDivisor * kDayDivisor : 0;
  constexpr std::uint64_t kDen = kMultiplier;
  const Rep count = time.count();
  if constexpr (std::is_floating_point_v<Rep>) {
    const long double scaled = static_cast<long double>(count) * static_cast<long double>(kDen);
    const long double days = kOneDivisor ? scaled / static_cast<long double>(kNum)
                                         : scaled / static_cast<long double>(kTickDivisor) /
                                               static_cast<long double>(kDayDivisor);
    // Written so that a NaN fails it too.
    if (!(days >= -static_cast<long double>(kTimePointDayLimit) &&
          days <= static_cast<long double>(kTimePointDayLimit))) {
      return kNoTimePointDay;
    }
    auto whole = static_cast<std::int64_t>(days);  // toward zero
    if (static_cast<long double>(whole) > days) {
      whole -= 1;
    }
    return whole;
  } else {
    bool negative = false;
    if constexpr (std::is_signed_v<Rep>) {
      negative = count < 0;
    }
    // The count's magnitude, in unsigned arithmetic (the most negative count
    // included).
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
    if constexpr (kOneDivisor && kDen == 1) {
      // A tick that divides a day (seconds, milliseconds, hours, days): one
      // division by a constant.
      quotient = magnitude / kNum;
      remainder = magnitude % kNum;
    } else if constexpr (kOneDivisor) {
      // magnitude * kDen / kNum in 128 bits; a quotient beyond 64 bits is far
      // beyond the calendar.
      const WideProduct ticks = MulWide(magnitude, kDen);
      if (ticks.high >= kNum) {
        return kNoTimePointDay;
      }
      quotient = DivideWide(ticks.high, ticks.low, kNum, remainder);
    } else {
      // The divisors one after the other: floor(floor(x / a) / b) is
      // floor(x / (a * b)), and x / (a * b) is whole exactly when both steps
      // are. A first quotient beyond 64 bits is beyond the calendar.
      const WideProduct ticks = MulWide(magnitude, kDen);
      if (ticks.high >= kTickDivisor) {
        return kNoTimePointDay;
      }
      std::uint64_t tickRemainder = 0;
      const std::uint64_t seconds =
          DivideWide(ticks.high, ticks.low, kTickDivisor, tickRemainder);  // in kDayDivisor units
      quotient = seconds / kDayDivisor;
      remainder = (seconds % kDayDivisor) | tickRemainder;
    }
    if (quotient > static_cast<std::uint64_t>(kTimePointDayLimit)) {
      return kNoTimePointDay;
    }
    const auto whole = static_cast<std::int64_t>(quotient);  // [0, 2^42]
    // A negative time with a remainder lies in the day before the whole days.
    return negative ? -whole - (remainder != 0 ? 1 : 0) : whole;
  }
}

}  // namespace datedriver::detail

#endif  // DATEDRIVER_CPLUSPLUS >= 202002L

#endif  // DATEDRIVER_DETAIL_TIMEPOINTS_H_
