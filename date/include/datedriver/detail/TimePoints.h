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

// The days of a count of ticks of Period seconds each: count * kMultiplier /
// (kTickDivisor * kDayDivisor), a reduced fraction. kMultiplier / kDayDivisor
// is Period::num / 86400 reduced, which std::ratio forms without a product:
// the ticks of a day, 86400 * Period::den / Period::num, pass 2^63 for femto-
// and attoseconds.
template <typename Period>
struct TickDays {
  using NumeratorInDays = std::ratio<Period::num, 86'400>;
  static constexpr auto kMultiplier = static_cast<std::uint64_t>(NumeratorInDays::num);
  static constexpr auto kTickDivisor = static_cast<std::uint64_t>(Period::den);
  static constexpr auto kDayDivisor =
      static_cast<std::uint64_t>(NumeratorInDays::den);  // [1, 86400]
  // Whether the divisors' product is below 2^63 (as DivideWide needs), and
  // then the product.
  static constexpr bool kOneDivisor =
      kTickDivisor <=
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) / kDayDivisor;
  static constexpr std::uint64_t kDivisor = kOneDivisor ? kTickDivisor * kDayDivisor : 0;
  // What Whole gives for a quotient beyond 64 bits, far beyond the calendar.
  static constexpr std::uint64_t kBeyond = std::numeric_limits<std::uint64_t>::max();

  // The whole days of `magnitude` ticks, and in `partial` whether part of a
  // day is left over; kBeyond for more days than 64 bits hold.
  //   TickDays<std::milli>::Whole(86'400'001, partial);  // 1, partial
  static constexpr std::uint64_t Whole(std::uint64_t magnitude, bool& partial) noexcept {
    if constexpr (kOneDivisor && kMultiplier == 1) {
      // A tick that divides a day (seconds, milliseconds, hours, days): one
      // division by a constant.
      partial = magnitude % kDivisor != 0;
      return magnitude / kDivisor;
    } else {
      const WideProduct ticks = MulWide(magnitude, kMultiplier);
      std::uint64_t remainder = 0;
      if constexpr (kOneDivisor) {
        // magnitude * kMultiplier / kDivisor in 128 bits.
        if (ticks.high >= kDivisor) {
          return kBeyond;
        }
        const std::uint64_t days = DivideWide(ticks.high, ticks.low, kDivisor, remainder);
        partial = remainder != 0;
        return days;
      } else {
        // The divisors one after the other: floor(floor(x / a) / b) is
        // floor(x / (a * b)), and x / (a * b) is whole exactly when both
        // steps are.
        if (ticks.high >= kTickDivisor) {
          return kBeyond;
        }
        const std::uint64_t parts = DivideWide(ticks.high, ticks.low, kTickDivisor, remainder);
        partial = remainder != 0 || parts % kDayDivisor != 0;
        return parts / kDayDivisor;
      }
    }
  }

  // The days of `count` ticks, in long double.
  static constexpr long double Days(long double count) noexcept {
    const long double scaled = count * static_cast<long double>(kMultiplier);
    if constexpr (kOneDivisor) {
      return scaled / static_cast<long double>(kDivisor);
    } else {
      return scaled / static_cast<long double>(kTickDivisor) /
             static_cast<long double>(kDayDivisor);
    }
  }
};

// The day number of `time` after the epoch, rounded toward minus infinity, or
// kNoTimePointDay beyond kTimePointDayLimit. Integer counts (of at most 64 bits) are
// divided exactly; a floating count is divided in long double. Every tick
// length std::ratio can state is taken, attoseconds included.
//   FloorDays(std::chrono::milliseconds{-86'400'000});  // -1
template <typename Rep, typename Period>
constexpr std::int64_t FloorDays(std::chrono::duration<Rep, Period> time) noexcept {
  static_assert(std::is_arithmetic_v<Rep> && sizeof(Rep) <= 8,
                "datedriver: a time point's count must be an arithmetic type of at most 64 bits");
  const Rep count = time.count();
  if constexpr (std::is_floating_point_v<Rep>) {
    const long double days = TickDays<Period>::Days(static_cast<long double>(count));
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
    bool partial = false;
    const std::uint64_t days = TickDays<Period>::Whole(magnitude, partial);
    if (days > static_cast<std::uint64_t>(kTimePointDayLimit)) {
      return kNoTimePointDay;
    }
    const auto whole = static_cast<std::int64_t>(days);  // [0, 2^42]
    // A negative time with a part of a day lies in the day before the whole days.
    return negative ? -whole - (partial ? 1 : 0) : whole;
  }
}

}  // namespace datedriver::detail

#endif  // DATEDRIVER_CPLUSPLUS >= 202002L

#endif  // DATEDRIVER_DETAIL_TIMEPOINTS_H_
