// Finds again the searched constants of the calendar arithmetic
// (date/include/datedriver/detail/CalendarArithmetic.h) and prints the window
// in which each one works, as docs/calendar-arithmetic.md states them. Exits
// with status 1 when a constant of the library lies outside its window, so
// that a changed constant comes with evidence.
//
//   calendar_constants            prints the windows and checks the constants
//
// Built with DATEDRIVER_BUILD_TOOLS=ON; it needs a compiler with a 128-bit
// integer (g++ or clang on a 64-bit target) for its exact arithmetic.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <limits>

#include "datedriver/detail/CalendarArithmetic.h"

#if !defined(__SIZEOF_INT128__)
#error "calendar_constants needs a 128-bit integer for its exact arithmetic"
#endif

namespace {

namespace detail = datedriver::detail;

__extension__ using Uint128 = unsigned __int128;

constexpr Uint128 kTwo64 = Uint128{1} << 64;

int failures = 0;

void Check(bool ok, const char* what) {
  std::printf("  %s: %s\n", what, ok ? "ok" : "FAILED");
  failures += ok ? 0 : 1;
}

// A closed interval of integers, empty when low > high.
struct Window {
  std::int64_t low = std::numeric_limits<std::int64_t>::min();
  std::int64_t high = std::numeric_limits<std::int64_t>::max();
  void Meet(std::int64_t otherLow, std::int64_t otherHigh) {
    low = otherLow > low ? otherLow : low;
    high = otherHigh < high ? otherHigh : high;
  }
  bool Empty() const { return low > high; }
  bool Holds(std::int64_t value) const { return low <= value && value <= high; }
};

// Checks both ends of a window printed for a rule against `works`, that rule
// evaluated afresh: each end works and the value one beyond it does not, so
// that a window found too wide or too narrow at either end fails.
template <typename Works>
void CheckEnds(const Window& window, Works works) {
  Check(works(window.low) && !works(window.low - 1),
        "the window's lower end works and the value below it does not");
  Check(works(window.high) && !works(window.high + 1),
        "the window's upper end works and the value above it does not");
}

// The days before the first of each month, counted from March 1, for the
// months counted from 3 (March) to 14 (February): the calendar's own table.
constexpr std::int64_t kDaysBefore[12] = {0, 31, 61, 92, 122, 153, 184, 214, 245, 275, 306, 337};

// 1. The month term of DaysBack: (a * m + b) >> s equal to the days before
// month m for m from 3 to 14. The first shift s at which some multiplier
// below 40 * 2^s works, each such multiplier, and its window of offsets b.
void MonthTerm() {
  std::printf("Month term of DaysBack, (a * m + b) >> s for m in [3, 14]:\n");
  for (int shift = 1; shift <= 12; ++shift) {
    int found = 0;
    const std::int64_t scale = std::int64_t{1} << shift;
    for (std::int64_t a = 1; a < 40 * scale; ++a) {
      Window offsets;
      for (std::int64_t m = 3; m <= 14; ++m) {
        const std::int64_t target = kDaysBefore[m - 3];
        offsets.Meet(target * scale - a * m, (target + 1) * scale - 1 - a * m);
      }
      if (!offsets.Empty()) {
        std::printf("  shift %d: multiplier %" PRId64 ", offsets %" PRId64 " to %" PRId64 "\n",
                    shift, a, offsets.low, offsets.high);
        ++found;
        CheckEnds(offsets, [&](std::int64_t b) {
          for (std::int64_t m = 3; m <= 14; ++m) {
            if (((a * m + b) >> shift) != kDaysBefore[m - 3]) {
              return false;
            }
          }
          return true;
        });
        Check(shift == static_cast<int>(detail::kMonthTermShift) &&
                  a == detail::kMonthTermMultiplier &&
                  offsets.Holds(-static_cast<std::int64_t>(detail::kMonthTermOffset)),
              "the library's kMonthTermShift, kMonthTermMultiplier and kMonthTermOffset (with 12 "
              "times the multiplier for January and February)");
      }
    }
    if (found > 0) {
      return;
    }
  }
  Check(false, "a shift at which some multiplier works");
}

// The excess of ceil(2^66 / d) over 2^66 / d, as a fraction of one, and the
// bound below which floor(4 * x / d) is the high half of x * ceil(2^66 / d):
// x * excess must stay below 2^64 / d.
void Reciprocal(const char* name, std::uint64_t divisor, std::uint64_t value,
                std::uint64_t largestArgument) {
  const Uint128 two66 = kTwo64 * 4;
  const auto reciprocal = static_cast<std::uint64_t>((two66 + divisor - 1) / divisor);
  const double excess = static_cast<double>(static_cast<Uint128>(reciprocal) * divisor - two66) /
                        static_cast<double>(divisor);
  const double bound = 18446744073709551616.0 / (static_cast<double>(divisor) * excess);
  std::printf("%s = ceil(2^66 / %" PRIu64 ") = %" PRIu64 ", %.4f above 2^66 / %" PRIu64
              ": exact below %.3g; the calendar needs %.3g\n",
              name, divisor, reciprocal, excess, divisor, bound,
              static_cast<double>(largestArgument));
  Check(value == reciprocal && static_cast<double>(largestArgument) < bound,
        "the library's value, exact over the calendar");
}

// The century multiply of DaysBack: (y * m) >> s equals floor(y / 100), and
// shifted two more floor(y / 400), for every March-based year y the calendar
// has, [351, 2^32 + 352). With m = ceil(2^s / 100) lying e / 100 above
// 2^s / 100, the quotient is exact while y * e < 2^s, and the product must
// fit in 64 bits. Prints the bound, checks it and the product against the
// largest year, and checks the quotients at both ends of the range and at
// every century year within 4000 years of either end.
void CenturyOfYear() {
  const unsigned shift = detail::kCenturyOfYearShift;
  const std::uint64_t multiplier = ((std::uint64_t{1} << shift) + 99) / 100;
  const std::uint64_t excess = multiplier * 100 - (std::uint64_t{1} << shift);
  const std::uint64_t largestYear =
      detail::kShiftYears + static_cast<std::uint64_t>(datedriver::kMaxYear);  // December's
  const auto smallestYear = static_cast<std::uint64_t>(
      static_cast<std::int64_t>(detail::kShiftYears) + datedriver::kMinYear - 1);  // January's
  const std::uint64_t exactBelow = (std::uint64_t{1} << shift) / excess;
  std::printf("kCenturyOfYearMultiplier = ceil(2^%u / 100) = %" PRIu64 ", %" PRIu64
              " / 100 above 2^%u / 100: exact below %" PRIu64 "; the largest year is %" PRIu64 "\n",
              shift, multiplier, excess, shift, exactBelow, largestYear);
  Check(detail::kCenturyOfYearMultiplier == multiplier && largestYear < exactBelow &&
            static_cast<Uint128>(largestYear) * multiplier < kTwo64,
        "the library's multiplier, exact and within 64 bits over the calendar's years");
  bool ends = true;
  const auto quotientsHold = [&](std::uint64_t year) {
    const std::uint64_t product = year * detail::kCenturyOfYearMultiplier;
    ends = ends && (product >> shift) == year / 100 && (product >> (shift + 2)) == year / 400;
  };
  for (std::uint64_t year = smallestYear; year < smallestYear + 4000; ++year) {
    quotientsHold(year);
  }
  for (std::uint64_t year = largestYear - 4000; year <= largestYear; ++year) {
    quotientsHold(year);
  }
  Check(ends, "the century and era quotients at both ends of the calendar's years");
}

// The largest Julian day count back that the inverse meets: at the first day.
std::uint64_t LargestJulianDaysBack() {
  const auto back = static_cast<std::uint64_t>(detail::kFirstDaysBack);
  const std::uint64_t centuries = detail::MulHigh(back, detail::kCenturyReciprocal);
  return back + centuries - centuries / 4;
}

// The low half of the year product for r = 4j mod 1461: from r * 2^64 / 1461
// up to that plus j times the reciprocal's excess.
struct LowHalf {
  std::uint64_t low;
  std::uint64_t high;
};

LowHalf LowHalfOf(std::int64_t r, std::uint64_t julianMax) {
  const Uint128 start = static_cast<Uint128>(r) * kTwo64 / 1461;
  const Uint128 slack = static_cast<Uint128>(julianMax) *
                            (static_cast<Uint128>(detail::kYearReciprocal) * 1461 - kTwo64 * 4) /
                            1461 +
                        1;
  return {static_cast<std::uint64_t>(start), static_cast<std::uint64_t>(start + slack)};
}

// 2. January and February by the low half alone: the window of thresholds
// that split r <= 236 (days 306 on, from March 1) from r >= 237.
void MarchFraction(std::uint64_t julianMax) {
  const LowHalf lastOfFebruary = LowHalfOf(236, julianMax);
  const LowHalf firstBefore = LowHalfOf(237, julianMax);
  const std::uint64_t low = lastOfFebruary.high + 1;
  const std::uint64_t high = firstBefore.low;
  std::printf("kMarchFraction: thresholds %" PRIu64 " to %" PRIu64
              " work; the library's is %" PRIu64
              ", %.3g from the lower end and %.3g from the upper\n",
              low, high, detail::kMarchFraction, static_cast<double>(detail::kMarchFraction - low),
              static_cast<double>(high - detail::kMarchFraction));
  // A threshold works when it lies above both ends of the low half of every
  // r up to 236 and at or below both ends of every r from 237 on.
  CheckEnds(Window{static_cast<std::int64_t>(low), static_cast<std::int64_t>(high)},
            [julianMax](std::int64_t threshold) {
              for (std::int64_t r = 0; r <= 1460; ++r) {
                const LowHalf half = LowHalfOf(r, julianMax);
                const bool above = half.low >= static_cast<std::uint64_t>(threshold) &&
                                   half.high >= static_cast<std::uint64_t>(threshold);
                const bool below = half.low < static_cast<std::uint64_t>(threshold) &&
                                   half.high < static_cast<std::uint64_t>(threshold);
                if (r <= 236 ? !below : !above) {
                  return false;
                }
              }
              return true;
            });
  Check(low <= detail::kMarchFraction && detail::kMarchFraction <= high,
        "the library's threshold lies in the window");
}

// The window of first year starts S with which position = S - spacing * k -
// ((h * scale) >> 32) decodes every day of every kind of year k (y mod 4) at
// both ends of its low half: month = position >> 16 and day of the month =
// (position & 0xFFFF) / perDay.
Window StartWindow(std::uint64_t scale, std::int64_t spacing, std::int64_t perDay,
                   std::uint64_t julianMax) {
  Window starts;
  for (std::int64_t kind = 0; kind < 4 && !starts.Empty(); ++kind) {
    const std::int64_t days = kind == 0 ? 366 : 365;  // kind 0 ends on a leap day
    for (std::int64_t dayOfYear = 0; dayOfYear < days && !starts.Empty(); ++dayOfYear) {
      std::int64_t month = 14;
      while (kDaysBefore[month - 3] > dayOfYear) {
        --month;
      }
      const std::int64_t dayOfMonth = dayOfYear - kDaysBefore[month - 3];
      const std::int64_t targetLow = month * 65536 + dayOfMonth * perDay;
      const std::int64_t targetHigh =
          month * 65536 +
          (dayOfMonth * perDay + perDay - 1 < 65535 ? dayOfMonth * perDay + perDay - 1 : 65535);
      const LowHalf half = LowHalfOf(1460 - 4 * dayOfYear - kind, julianMax);
      for (const std::uint64_t lowHalf : {half.low, half.high}) {
        const auto taken = static_cast<std::int64_t>(((lowHalf >> 32) * scale) >> 32);
        starts.Meet(targetLow + spacing * kind + taken, targetHigh + spacing * kind + taken);
      }
    }
  }
  return starts;
}

// Whether the first year start `start` decodes, as StartWindow's rule says,
// every day of every kind of year at both ends of its low half: the rule
// evaluated forward, day by day.
bool Decodes(std::int64_t start, std::uint64_t scale, std::int64_t spacing, std::int64_t perDay,
             std::uint64_t julianMax) {
  for (std::int64_t kind = 0; kind < 4; ++kind) {
    const std::int64_t days = kind == 0 ? 366 : 365;
    for (std::int64_t dayOfYear = 0; dayOfYear < days; ++dayOfYear) {
      const LowHalf half = LowHalfOf(1460 - 4 * dayOfYear - kind, julianMax);
      for (const std::uint64_t lowHalf : {half.low, half.high}) {
        const std::int64_t position =
            start - spacing * kind - static_cast<std::int64_t>(((lowHalf >> 32) * scale) >> 32);
        if (position < 0) {
          return false;
        }
        const std::int64_t month = position >> 16;
        const std::int64_t day = (position & 0xFFFF) / perDay;
        if (month < 3 || month > 14 || kDaysBefore[month - 3] + day != dayOfYear ||
            (month < 14 && kDaysBefore[month - 2] <= dayOfYear)) {
          return false;
        }
      }
    }
  }
  return true;
}

// 3. The month and day of the position: for each divisor per day from 2100
// to 2184, the multipliers near 1461 * perDay / 4 and year-start spacings
// near perDay / 4 that work, and the widest window of first starts among
// them. The library's choice is the widest of all, with the first start in
// its middle.
void Position(std::uint64_t julianMax) {
  std::printf("Position multiply, scale and year starts (per day 2100 to 2184):\n");
  Window widestOfAll{0, -1};
  std::int64_t bestPerDay = 0;
  std::int64_t bestScale = 0;
  std::int64_t bestSpacing = 0;
  for (std::int64_t perDay = 2100; perDay <= 2184; ++perDay) {
    const std::int64_t nominal = 1461 * perDay / 4;
    int working = 0;
    Window widest{0, -1};
    std::int64_t widestScale = 0;
    std::int64_t widestSpacing = 0;
    for (std::int64_t scale = nominal - 8; scale <= nominal + 8; ++scale) {
      for (std::int64_t spacing = perDay / 4 - 2; spacing <= perDay / 4 + 2; ++spacing) {
        const Window starts =
            StartWindow(static_cast<std::uint64_t>(scale), spacing, perDay, julianMax);
        if (!starts.Empty()) {
          ++working;
          if (starts.high - starts.low > widest.high - widest.low) {
            widest = starts;
            widestScale = scale;
            widestSpacing = spacing;
          }
        }
      }
    }
    if (working > 0) {
      std::printf("  per day %" PRId64 ": %d choices work; the widest, scale %" PRId64
                  " and spacing %" PRId64 ", takes first starts %" PRId64 " to %" PRId64 "\n",
                  perDay, working, widestScale, widestSpacing, widest.low, widest.high);
      if (widest.high - widest.low > widestOfAll.high - widestOfAll.low) {
        widestOfAll = widest;
        bestPerDay = perDay;
        bestScale = widestScale;
        bestSpacing = widestSpacing;
      }
    }
  }
  const std::int64_t middle = (widestOfAll.low + widestOfAll.high) / 2;
  std::printf("  the widest of all: per day %" PRId64 ", scale %" PRId64 ", spacing %" PRId64
              ", first starts %" PRId64 " to %" PRId64 ", middle %" PRId64 "\n",
              bestPerDay, bestScale, bestSpacing, widestOfAll.low, widestOfAll.high, middle);
  CheckEnds(widestOfAll, [&](std::int64_t start) {
    return Decodes(start, static_cast<std::uint64_t>(bestScale), bestSpacing, bestPerDay,
                   julianMax);
  });
  std::printf("  the library's: per day %u, scale %" PRIu64 ", spacing %u, first start %u\n",
              detail::kPositionPerDay, detail::kPositionScale, detail::kYearStartSpacing,
              detail::kYearStarts[0]);
  Check(detail::kPositionPerDay == bestPerDay &&
            detail::kPositionScale == static_cast<std::uint64_t>(bestScale) &&
            detail::kYearStartSpacing == bestSpacing && detail::kYearStarts[0] == middle,
        "the library's kPositionPerDay, kPositionScale, kYearStartSpacing and first start are "
        "the widest window's, with the start in its middle");
  bool evenlySpaced = true;
  for (int kind = 1; kind < 4; ++kind) {
    evenlySpaced = evenlySpaced && detail::kYearStarts[kind - 1] - detail::kYearStarts[kind] ==
                                       detail::kYearStartSpacing;
  }
  Check(evenlySpaced, "the library's year starts are kYearStartSpacing apart");
}

}  // namespace

int main() {
  MonthTerm();
  CenturyOfYear();
  Reciprocal("kCenturyReciprocal", 146097, detail::kCenturyReciprocal,
             static_cast<std::uint64_t>(detail::kFirstDaysBack));
  const std::uint64_t julianMax = LargestJulianDaysBack();
  Reciprocal("kYearReciprocal", 1461, detail::kYearReciprocal, julianMax);
  MarchFraction(julianMax);
  Position(julianMax);
  std::printf(failures == 0 ? "All constants lie in their windows.\n"
                            : "%d constants lie outside their windows.\n",
              failures);
  return failures == 0 ? 0 : 1;
}
