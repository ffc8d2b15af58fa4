// The column operations, vectorised with Google Highway: this file is compiled
// once for every instruction set Highway targets (foreach_target.h includes it
// again for each), and HWY_DYNAMIC_DISPATCH calls the widest one the
// processor has. Below SSSE3 (Highway's portable targets) each operation is
// the scalar loop.
//
// Each vector path takes a whole vector of dates (or counts) at once, as
// 32-bit lanes: year, month and day deinterleaved from the records. It works
// in 32 bits, which hold a day number for the years -1000000 to 1000000 with
// room to spare, and tests first that every lane lies where its arithmetic is
// exact; a vector with a lane outside (a far year, a huge count, a half-read
// date where the scalar result has no formula) takes the scalar operation for
// all its elements, as does the tail shorter than a vector. So every element
// gets what the scalar operation gives, and the common dates stay in vectors.
//
// The 32-bit arithmetic: a civil date to a day number is the sum of the
// Gregorian day count from 3/1 of a year shifted by whole 400-year eras
// (DaysBack's terms, calendar-arithmetic.md), taken modulo 2^32; the day
// number to a civil date is Neri and Schneider's 32-bit algorithm
// ("Euclidean affine functions and their application to calendar
// algorithms", Software: Practice and Experience, 2022; arXiv 2102.06959),
// its quotients by constants as products' high halves.

// NOLINTBEGIN(readability-function-cognitive-complexity)
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "ColumnKernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
// foreach_target.h comes first, and includes this file again per target.
#include <hwy/highway.h>

#include <bit>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "ColumnKernels.h"
#include "datedriver/DateType.h"

#ifndef DATEDRIVER_COLUMNS_CONSTANTS_
#define DATEDRIVER_COLUMNS_CONSTANTS_
namespace datedriver::columns::detail {

// The record the vectors deinterleave: three int32_t, year first.
static_assert(sizeof(DateType) == 3 * sizeof(std::int32_t) && std::is_standard_layout_v<DateType> &&
              std::is_trivially_copyable_v<DateType>);
// The outputs written as bytes: a weekday's byte is its C encoding, a bool's
// is 0 or 1; an IsoWeekDate is the 64-bit year, low half first, then two
// int32_t.
static_assert(sizeof(std::chrono::weekday) == 1 &&
              std::bit_cast<std::uint8_t>(std::chrono::weekday{6}) == 6);
static_assert(sizeof(bool) == 1 && std::bit_cast<std::uint8_t>(true) == 1);
static_assert(sizeof(IsoWeekDate) == 16 && offsetof(IsoWeekDate, week) == 8 &&
              offsetof(IsoWeekDate, weekday) == 12);
inline constexpr bool kLittleEndian = std::endian::native == std::endian::little;
// The month lengths the vectors look up by the month's four low bits: none
// for month 0 and 13 to 15.
static_assert(sizeof(::datedriver::detail::kCommonMonthLengths) == 16 &&
              ::datedriver::detail::kCommonMonthLengths[0] == 0 &&
              ::datedriver::detail::kCommonMonthLengths[13] == 0 &&
              ::datedriver::detail::kCommonMonthLengths[14] == 0 &&
              ::datedriver::detail::kCommonMonthLengths[15] == 0);

// The years whose dates take the vector path, and the counts: a day number
// of those years moved by such a count lies within kFastDays.
inline constexpr std::uint32_t kFastYear = 1'000'000;
inline constexpr std::int64_t kFastCount = std::int64_t{1} << 27;
// The day numbers the 32-bit inverse takes: N = dayNumber + kCivilShiftDays
// must lie in [0, 2^30), so that 4 * N + 3 fits in 32 bits.
inline constexpr std::uint32_t kFastDays = (1U << 29) - (1U << 17);
// The inverse counts from 3/1 of year -kCivilShiftYears, whole eras before
// 3/1/0; kCivilShiftDays is the days from there to 1/1/1970.
inline constexpr std::uint32_t kCivilShiftYears = 3'670 * 400;
inline constexpr std::uint32_t kCivilShiftDays = 3'670 * 146'097 + 719'468;
static_assert(kCivilShiftDays >= kFastDays &&
              std::uint64_t{kCivilShiftDays} * 4 + 3 < (std::uint64_t{1} << 32) &&
              std::uint64_t{kFastDays} + kCivilShiftDays < (std::uint64_t{1} << 30));
static_assert(366 * std::uint64_t{kFastYear + 1} + kFastCount < kFastDays);
// The forward sum counts from 3/1 of year -kDayShiftYears: every year above
// -kDayShiftYears has a non-negative March-based year there, and every
// other term of the sum is exact in 32 bits, so the sum is right modulo
// 2^32, and exact wherever the day number fits in 32 bits.
inline constexpr std::uint32_t kDayShiftYears = 5'368'709 * 400;
inline constexpr std::uint32_t kDayShiftDays =
    static_cast<std::uint32_t>((std::uint64_t{5'368'709} * 146'097 + 719'468) & 0xFFFF'FFFF);

// The years wholly within date32 (whose day numbers all fit in 32 bits); the
// years of its ends take the scalar path.
inline constexpr std::int32_t kDate32FirstYear =
    datedriver::detail::CivilFromDayNumber(std::numeric_limits<std::int32_t>::min()).year + 1;
inline constexpr std::int32_t kDate32LastYear =
    datedriver::detail::CivilFromDayNumber(std::numeric_limits<std::int32_t>::max()).year - 1;
static_assert(kDate32FirstYear > -static_cast<std::int64_t>(kDayShiftYears));

// Quotients as high halves of 32-by-32-bit products: n / 100 for every
// 32-bit n (the multiplier of compilers), n / 146097 for every n (an error
// of 31405 / 2^47 per unit), n / 12 for every n.
inline constexpr std::uint32_t kBy100 = 1'374'389'535;   // ceil(2^37 / 100)
inline constexpr std::uint32_t kBy146097 = 963'315'389;  // ceil(2^47 / 146097)
inline constexpr std::uint32_t kBy12 = 2'863'311'531;    // ceil(2^35 / 12)
static_assert(kBy100 == ((std::uint64_t{1} << 37) + 99) / 100 &&
              kBy146097 == ((std::uint64_t{1} << 47) + 146'096) / 146'097 &&
              std::uint64_t{kBy146097} * 146'097 - (std::uint64_t{1} << 47) < (1U << 15) &&
              kBy12 == ((std::uint64_t{1} << 35) + 11) / 12 &&
              std::uint64_t{kBy12} * 12 - (std::uint64_t{1} << 35) < (1U << 3));
// A multiple of 25 among the signed 32-bit numbers: n * kInverse25 +
// kMultiples25 (mod 2^32) is at most 2 * kMultiples25 exactly when 25 divides
// n, since the product maps the multiples k * 25, |k| <= kMultiples25, onto
// the residues k (Hacker's Delight, 10-17).
inline constexpr std::uint32_t kInverse25 = 3'264'175'145;
inline constexpr std::uint32_t kMultiples25 = 85'899'345;  // floor((2^31 - 1) / 25)
static_assert(kInverse25 * 25U == 1 && kMultiples25 == 2'147'483'647 / 25);

}  // namespace datedriver::columns::detail
#endif  // DATEDRIVER_COLUMNS_CONSTANTS_

HWY_BEFORE_NAMESPACE();
namespace datedriver::columns::detail::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// ---- The scalar operations, for the elements the vectors leave and for the
// portable targets.

template <Move kMove>
HWY_INLINE DateType MoveOne(DateType date, std::int64_t count) {
  if constexpr (kMove == Move::kDays) {
    return date.AddDays(Days{count});
  } else if constexpr (kMove == Move::kMonths) {
    return date.AddMonths(count);
  } else {
    return date.AddYears(count);
  }
}

// One count for all (counts null) or one per date, each its own loop.
template <Move kMove>
void MoveScalar(const DateType* in, std::size_t size, const std::int64_t* counts,
                std::int64_t count, DateType* out) {
  if (counts == nullptr) {
    for (std::size_t i = 0; i < size; ++i) {
      out[i] = MoveOne<kMove>(in[i], count);
    }
    return;
  }
  for (std::size_t i = 0; i < size; ++i) {
    out[i] = MoveOne<kMove>(in[i], counts[i]);
  }
}

void ToDayNumbersScalar(const DateType* in, std::size_t size, std::int64_t* out) {
  for (std::size_t i = 0; i < size; ++i) {
    out[i] = in[i].ToSysDays().time_since_epoch().count();
  }
}

void FromDayNumbersScalar(const std::int64_t* in, std::size_t size, DateType* out,
                          std::size_t first, std::vector<std::size_t>& reports) {
  for (std::size_t i = 0; i < size; ++i) {
    if (const auto date = DateType::FromSysDays(SysDays{Days{in[i]}})) {
      out[i] = *date;
    } else {
      out[i] = DateType{};
      AddReport(reports, first + i);
    }
  }
}

void ToDate32Scalar(const DateType* in, std::size_t size, std::int32_t* out, std::size_t first,
                    std::vector<std::size_t>& reports) {
  for (std::size_t i = 0; i < size; ++i) {
    const DateType date = in[i];
    const std::int64_t day = date.ToSysDays().time_since_epoch().count();
    if (datedriver::detail::HasCalendarDay(date.YearIs(), date.MonthIs(), date.DayIs()) &&
        day >= std::numeric_limits<std::int32_t>::min() &&
        day <= std::numeric_limits<std::int32_t>::max()) {
      out[i] = static_cast<std::int32_t>(day);
    } else {
      out[i] = 0;
      AddReport(reports, first + i);
    }
  }
}

void FromDate32Scalar(const std::int32_t* in, std::size_t size, DateType* out) {
  for (std::size_t i = 0; i < size; ++i) {
    // Every 32-bit day lies within the calendar.
    out[i] = DateType::FromSysDays(SysDays{Days{in[i]}}).value_or(DateType{});
  }
}

void DaysSinceScalar(const DateType* in, const DateType* others, std::size_t size,
                     std::int64_t* out) {
  for (std::size_t i = 0; i < size; ++i) {
    out[i] = in[i].DaysSince(others[i]);
  }
}

void IsValidScalar(const DateType* in, std::size_t size, bool* out) {
  for (std::size_t i = 0; i < size; ++i) {
    out[i] = in[i].IsValid();
  }
}

void WeekdayScalar(const DateType* in, std::size_t size, std::chrono::weekday* out) {
  for (std::size_t i = 0; i < size; ++i) {
    out[i] = in[i].Weekday();
  }
}

void DayOfYearScalar(const DateType* in, std::size_t size, std::int32_t* out) {
  for (std::size_t i = 0; i < size; ++i) {
    out[i] = in[i].DayOfYear();
  }
}

void ToIsoWeekDateScalar(const DateType* in, std::size_t size, IsoWeekDate* out) {
  for (std::size_t i = 0; i < size; ++i) {
    out[i] = in[i].ToIsoWeekDate();
  }
}

// Offsets of the texts from `total` on; false past 2^31 - 1.
bool IsoTextOffsetsScalar(const DateType* in, std::size_t size, std::int64_t& total,
                          std::int32_t* offsets) {
  for (std::size_t i = 0; i < size; ++i) {
    total += static_cast<std::int64_t>(IsoTextOf(in[i], nullptr));
    if (total > std::numeric_limits<std::int32_t>::max()) {
      return false;
    }
    offsets[i] = static_cast<std::int32_t>(total);
  }
  return true;
}

void WriteIsoTextScalar(const DateType* in, std::size_t size, const std::int32_t* offsets,
                        char* chars) {
  for (std::size_t i = 0; i < size; ++i) {
    IsoTextOf(in[i], chars + offsets[i]);
  }
}

// Text i runs from offsets[i] to offsets[i + 1].
void FromIsoTextScalar(const char* chars, std::size_t length, const std::int32_t* offsets,
                       std::size_t size, DateType* out, std::size_t first,
                       std::vector<std::size_t>& reports) {
  for (std::size_t i = 0; i < size; ++i) {
    const std::int64_t begin = offsets[i];
    const std::int64_t end = offsets[i + 1];
    std::optional<DateType> date;
    if (begin >= 0 && begin <= end && end <= static_cast<std::int64_t>(length)) {
      date = DateType::FromIsoString(
          std::string_view(chars + begin, static_cast<std::size_t>(end - begin)));
    }
    if (date) {
      out[i] = *date;
    } else {
      out[i] = DateType{};
      AddReport(reports, first + i);
    }
  }
}

// ---- The vectors, on every target but the portable ones.

// (Undefined first: this file is read once per target.) The vectors write
// the records' and results' bytes in place, which assumes little-endian words.
#undef DATEDRIVER_COLUMNS_VECTORS
#if HWY_TARGET != HWY_SCALAR && HWY_TARGET != HWY_EMU128 && defined(__BYTE_ORDER__) && \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define DATEDRIVER_COLUMNS_VECTORS 1
#endif
// The fields (weekday, day of the year, ISO week) multiply full 32-bit lanes,
// which SSSE3 has no instruction for (Highway makes one of two 64-bit
// multiplies): there they lose to the scalar loop, and are that loop. The
// conversions and moves take their small products 16 bits at a time
// (MulSmall) and stay vectors there.
#undef DATEDRIVER_COLUMNS_MULTIPLYING_VECTORS
#if defined(DATEDRIVER_COLUMNS_VECTORS) && HWY_TARGET != HWY_SSSE3
#define DATEDRIVER_COLUMNS_MULTIPLYING_VECTORS 1
#endif

#if defined(DATEDRIVER_COLUMNS_VECTORS)

using DU = hn::ScalableTag<std::uint32_t>;
using DI = hn::RebindToSigned<DU>;
using VU = hn::Vec<DU>;
using MU = hn::Mask<DU>;

// The high 32 bits of a * b, lane by lane: the products of the even lanes and
// of the odd ones (shifted down) in 64 bits, their high halves put back in
// place.
HWY_INLINE VU MulHigh(DU du, VU a, std::uint32_t b) {
  const hn::RepartitionToWide<DU> dw;
  const VU multiplier = hn::Set(du, b);
  const auto even = hn::MulEven(a, multiplier);
  const auto odd = hn::MulEven(hn::BitCast(du, hn::ShiftRight<32>(hn::BitCast(dw, a))), multiplier);
  return hn::OddEven(hn::BitCast(du, odd), hn::BitCast(du, hn::ShiftRight<32>(even)));
}

// a * b, lane by lane, for a and b in [0, 2^15): one multiply of 16-bit
// pairs summed in 32 bits (pmaddwd), whose high halves are zero here, where
// the 32-bit product is several instructions on SSSE3.
HWY_INLINE VU MulSmall(DU du, VU a, std::uint32_t b) {
  const DI di;
  const hn::Repartition<std::int16_t, DU> d16;
  auto rest = hn::Zero(di);  // the products a target keeps apart (none on x86)
  const auto sum = hn::ReorderWidenMulAccumulate(
      di, hn::BitCast(d16, a), hn::BitCast(d16, hn::Set(du, b)), hn::Zero(di), rest);
  return hn::BitCast(du, hn::RearrangeToOddPlusEven(sum, rest));
}

// (a * b) >> 16, lane by lane, for a and b in [0, 2^16): the high half of a
// 16-bit product, the lanes' high halves zero.
HWY_INLINE VU MulHigh16(DU du, VU a, std::uint32_t b) {
  const hn::Repartition<std::uint16_t, DU> d16;
  return hn::BitCast(du, hn::MulHigh(hn::BitCast(d16, a), hn::BitCast(d16, hn::Set(du, b))));
}

// a <= b (Highway orders integers by < and > alone).
HWY_INLINE MU AtMost(VU a, VU b) {
  return hn::Not(hn::Gt(a, b));
}

// Whether x, a 32-bit number as unsigned, lies in [low, low + width].
HWY_INLINE MU Within(DU du, VU x, std::uint32_t low, std::uint32_t width) {
  return AtMost(hn::Sub(x, hn::Set(du, low)), hn::Set(du, width));
}

// The Gregorian rule for every signed 32-bit year: divisible by 4, and by 16
// or not by 25 (divisible by 100 is by 4 and 25; by 400, by 16 and 25).
HWY_INLINE MU IsLeap(DU du, VU year) {
  const VU zero = hn::Zero(du);
  const MU by4 = hn::Eq(hn::And(year, hn::Set(du, 3)), zero);
  const MU by16 = hn::Eq(hn::And(year, hn::Set(du, 15)), zero);
  const MU by25 = AtMost(hn::Add(hn::Mul(year, hn::Set(du, kInverse25)), hn::Set(du, kMultiples25)),
                         hn::Set(du, 2 * kMultiples25));
  return hn::And(by4, hn::Or(by16, hn::Not(by25)));
}

// The length of month 1 to 12 of `year` (meaningless for another month):
// 30 or 31 by the month's parity, which flips after July, and February's.
HWY_INLINE VU MonthLength(DU du, VU year, VU month) {
  const VU thirty =
      hn::Add(hn::Set(du, 30), hn::And(hn::Xor(month, hn::ShiftRight<3>(month)), hn::Set(du, 1)));
  const VU february =
      hn::Add(hn::Set(du, 28), hn::IfThenElseZero(IsLeap(du, year), hn::Set(du, 1)));
  return hn::IfThenElse(hn::Eq(month, hn::Set(du, 2)), february, thirty);
}

// A day of a common year: the month from 1 to 12 and the day within its
// length there (no leap rule).
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
// The length is lane m of a vector of kCommonMonthLengths, for the month's
// low four bits m (vpermd reads no others): 0 for months 0 and 13 to 15,
// so that the month needs only to be below 16.
struct MonthLengthLanes {
  alignas(64) std::uint32_t days[16];
};
constexpr MonthLengthLanes MakeMonthLengthLanes() {
  MonthLengthLanes lanes{};
  for (int month = 0; month < 16; ++month) {
    lanes.days[month] = ::datedriver::detail::kCommonMonthLengths[month];
  }
  return lanes;
}
inline constexpr MonthLengthLanes kMonthLengthLanes = MakeMonthLengthLanes();
HWY_INLINE MU CommonYearDay(DU du, VU month, VU day) {
  const VU length =
      VU{_mm512_permutexvar_epi32(month.raw, hn::Load(du, kMonthLengthLanes.days).raw)};
  const MU belowSixteen = hn::Eq(hn::And(month, hn::Set(du, ~15U)), hn::Zero(du));
  return hn::And(belowSixteen, hn::Lt(hn::Sub(day, hn::Set(du, 1)), length));
}
#else
// The length is a byte of kCommonMonthLengths looked up by the month
// (pshufb), 0 for month 0 and for any month above 12 (as 16, whose low four
// bits are 0), so that one comparison of the day checks both.
HWY_INLINE MU CommonYearDay(DU du, VU month, VU day) {
  const hn::Repartition<std::uint8_t, DU> d8;
  const auto lengths = hn::LoadDup128(d8, ::datedriver::detail::kCommonMonthLengths);
  // The other three bytes of each lane have their high bit set: 0.
  const VU index = hn::Or(hn::Min(month, hn::Set(du, 16)), hn::Set(du, 0x8080'8000U));
  const VU length = hn::BitCast(du, hn::TableLookupBytesOr0(lengths, hn::BitCast(d8, index)));
  return hn::Lt(hn::Sub(day, hn::Set(du, 1)), length);
}
#endif

// HasCalendarDay: a day of a common year, or February 29 of a leap year.
HWY_INLINE MU CalendarDay(DU du, VU year, VU month, VU day) {
  const MU leapDay = hn::And(hn::And(hn::Eq(month, hn::Set(du, 2)), hn::Eq(day, hn::Set(du, 29))),
                             IsLeap(du, year));
  return hn::Or(CommonYearDay(du, month, day), leapDay);
}

// CalendarDay, the leap rule only for a vector that holds a day no common
// year has (a leap day, or a half-read date; rare): `all` says whether every
// lane is a day of the calendar.
HWY_INLINE MU CalendarDays(DU du, VU year, VU month, VU day, bool& all) {
  const MU common = CommonYearDay(du, month, day);
  all = hn::AllTrue(du, common);
  if (all) {
    return common;
  }
  const MU valid = CalendarDay(du, year, month, day);
  all = hn::AllTrue(du, valid);
  return valid;
}

// A vector loop's step, as a lambda compiled for the target and inlined in
// its loop.
#if defined(__GNUC__) || defined(__clang__)
#define DATEDRIVER_COLUMNS_VECTOR_STEP HWY_ATTR __attribute__((always_inline))
#else
#define DATEDRIVER_COLUMNS_VECTOR_STEP HWY_ATTR
#endif

// Runs `vector(i)` on every whole vector from i = 0 on, `lanes` elements at
// a time, and `scalar(i, count)` on those it declines (false) and on the
// tail, in order of the elements. The declined vectors are gathered and done
// after each block of vectors, so that the vector loop makes no call (its
// constants stay in registers).
template <typename Vector, typename Scalar>
HWY_INLINE void ForEachVector(std::size_t size, std::size_t lanes, Vector vector, Scalar scalar) {
  constexpr std::size_t kBlock = 64;
  std::size_t declined[kBlock];
  std::size_t i = 0;
  while (i + lanes <= size) {
    std::size_t count = 0;
    for (std::size_t k = 0; k < kBlock && i + lanes <= size; ++k, i += lanes) {
      if (!vector(i)) {
        declined[count++] = i;
      }
    }
    for (std::size_t k = 0; k < count; ++k) {
      scalar(declined[k], lanes);
    }
  }
  scalar(i, size - i);
}

// Years from -kFastYear to kFastYear.
HWY_INLINE MU FastYear(DU du, VU year) {
  return Within(du, year, static_cast<std::uint32_t>(-static_cast<std::int32_t>(kFastYear)),
                2 * kFastYear);
}

// Every lane either not in `care` or in `good`.
HWY_INLINE bool AllGood(DU du, MU care, MU good) {
  return hn::AllTrue(du, hn::Or(hn::Not(care), good));
}

// DaysBack's month term: the days from March 1 to the first of the month,
// the month counted from 3 (March) to 14 (February).
HWY_INLINE VU MonthTerm(DU du, VU monthFrom3) {
  return hn::ShiftRight<5>(hn::Sub(MulSmall(du, monthFrom3, 979), hn::Set(du, 2920)));
}

// The day number of a day of the calendar modulo 2^32, exact where it fits
// in 32 bits (the years above -kDayShiftYears): the days from 3/1 of year
// -kDayShiftYears, 365 * y + y / 4 - y / 100 + y / 400 for the March-based
// year y there, the month term and the day, less those to 1/1/1970.
HWY_INLINE VU ToDay(DU du, VU year, VU month, VU day) {
  const VU janOrFeb = hn::IfThenElseZero(AtMost(month, hn::Set(du, 2)), hn::Set(du, 1));
  const VU marchYear = hn::Sub(hn::Add(year, hn::Set(du, kDayShiftYears)), janOrFeb);
  const VU century = hn::ShiftRight<5>(MulHigh(du, marchYear, kBy100));
  const VU monthFrom3 = hn::Add(month, hn::Mul(janOrFeb, hn::Set(du, 12)));
  VU days = hn::Mul(marchYear, hn::Set(du, 365));
  days = hn::Add(days, hn::ShiftRight<2>(marchYear));
  days = hn::Sub(days, century);
  days = hn::Add(days, hn::ShiftRight<2>(century));
  days = hn::Add(days, MonthTerm(du, monthFrom3));
  days = hn::Add(days, day);
  return hn::Sub(days, hn::Set(du, kDayShiftDays + 1));
}

// Day numbers from -kFastDays to kFastDays.
HWY_INLINE MU FastDay(DU du, VU dayNumber) {
  return Within(du, dayNumber, static_cast<std::uint32_t>(-static_cast<std::int32_t>(kFastDays)),
                2 * kFastDays);
}

// The civil date of a day number from -kFastDays to kFastDays (Neri and
// Schneider's algorithm): centuries and the day of the century from 4N + 3,
// the year of the century and the day of the year from 4 * that + 3, and the
// month and day from 2141 * the day of the year + 197913 (its high 16 bits
// the month from 3, its low ones / 2141 the day from 0).
HWY_INLINE void Civil(DU du, VU dayNumber, VU& year, VU& month, VU& day) {
  // 4N + 3 for N = dayNumber + kCivilShiftDays in [0, 2^30).
  const VU n1 = hn::Add(hn::ShiftLeft<2>(dayNumber), hn::Set(du, 4 * kCivilShiftDays + 3));
  const VU century = hn::ShiftRight<15>(MulHigh(du, n1, kBy146097));
  // 4 * the day of the century + 3: n1 mod 146097 with its low two bits set.
  const VU n2 = hn::Or(
      hn::Sub(n1, hn::Add(hn::ShiftLeft<17>(century), MulSmall(du, century, 146'097 - (1U << 17)))),
      hn::Set(du, 3));
  const VU yearOfCentury = MulHigh(du, n2, 2'939'745);                                  // [0, 99]
  const VU ofYear = hn::ShiftRight<2>(hn::Sub(n2, MulSmall(du, yearOfCentury, 1461)));  // [0, 365]
  const VU n3 = hn::Add(MulSmall(du, ofYear, 2141), hn::Set(du, 197'913));
  const VU monthFrom3 = hn::ShiftRight<16>(n3);
  // (n3 mod 2^16) / 2141 as a product: exact for every 16-bit number.
  const VU dayFrom0 = hn::ShiftRight<10>(MulHigh16(du, n3, 31'345));
  const VU janOrFeb = hn::IfThenElseZero(hn::Gt(ofYear, hn::Set(du, 305)), hn::Set(du, 1));
  year = hn::Sub(hn::Add(hn::Add(MulSmall(du, century, 100), yearOfCentury), janOrFeb),
                 hn::Set(du, kCivilShiftYears));
  month = hn::Sub(monthFrom3, hn::Mul(janOrFeb, hn::Set(du, 12)));
  day = hn::Add(dayFrom0, hn::Set(du, 1));
}

// The C weekday (0 Sunday) of a day number: (day + 4) mod 7, from the day
// as unsigned plus 2^31 (which is 2 mod 7), its bits from 30 up folded onto
// the rest (2^30 is 1 mod 7) and the remainder found as in WeekdayOfDate.
HWY_INLINE VU WeekdayOf(DU du, VU dayNumber) {
  const VU shifted = hn::Xor(dayNumber, hn::Set(du, 0x8000'0000U));
  const VU folded =
      hn::Add(hn::Add(hn::ShiftRight<30>(shifted), hn::And(shifted, hn::Set(du, 0x3FFF'FFFF))),
              hn::Set(du, 2));  // [2, 2^30 + 5]
  const VU weeks = MulHigh(du, folded, 613'566'757);
  return hn::Sub(folded, hn::Mul(weeks, hn::Set(du, 7)));
}

// DayOfYear for days of the calendar (meaningless for others): the month
// term from March, shifted to January.
HWY_INLINE VU DayOfYearOf(DU du, VU year, VU month, VU day) {
  const MU janOrFeb = AtMost(month, hn::Set(du, 2));
  const VU term = MonthTerm(du, hn::IfThenElse(janOrFeb, hn::Add(month, hn::Set(du, 12)), month));
  const VU leapDay = hn::IfThenElseZero(IsLeap(du, year), hn::Set(du, 1));
  const VU before = hn::IfThenElse(janOrFeb, hn::Sub(term, hn::Set(du, 306)),
                                   hn::Add(hn::Add(term, hn::Set(du, 59)), leapDay));
  return hn::Add(before, day);
}

#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
// Sixteen records as three vectors of 32-bit words and back, each vector
// made of two permutes of two sources (vpermt2d): the lanes of the first two
// vectors, then those of the third into that. Fewer shuffles than the
// general interleave.
//
// Field f of date i is word 3 * i + f of the sixteen records' 48.
constexpr int Word(int date, int field) {
  return 3 * date + field;
}

// A field's vector: lane i of the first permute takes word firstTwo[i] of
// the first two vectors (where it lies below 32); the second keeps that lane
// (third[i] = i) or takes the third vector's lane third[i] - 16.
struct FieldIndices {
  alignas(64) std::int32_t firstTwo[16];
  alignas(64) std::int32_t third[16];
};
constexpr FieldIndices LoadIndices(int field) {
  FieldIndices indices{};
  for (int i = 0; i < 16; ++i) {
    const int word = Word(i, field);
    if (word < 32) {
      indices.firstTwo[i] = word;
      indices.third[i] = i;
    } else {
      indices.third[i] = 16 + word - 32;
    }
  }
  return indices;
}
inline constexpr FieldIndices kLoadYear = LoadIndices(0);
inline constexpr FieldIndices kLoadMonth = LoadIndices(1);
inline constexpr FieldIndices kLoadDay = LoadIndices(2);

// Output vector k's lane j is word 16 * k + j: the first permute takes its
// date's year (yearOrMonth[j] = the date) or month (16 + the date); the
// second keeps that lane (day[j] = j) or takes the day of date day[j] - 16.
struct StoreIndices {
  alignas(64) std::int32_t yearOrMonth[16];
  alignas(64) std::int32_t day[16];
};
constexpr StoreIndices MakeStoreIndices(int vector) {
  StoreIndices indices{};
  for (int j = 0; j < 16; ++j) {
    const int word = 16 * vector + j;
    const int date = word / 3;
    switch (word % 3) {
      case 0:
        indices.yearOrMonth[j] = date;
        indices.day[j] = j;
        break;
      case 1:
        indices.yearOrMonth[j] = 16 + date;
        indices.day[j] = j;
        break;
      default:
        indices.day[j] = 16 + date;
    }
  }
  return indices;
}
inline constexpr StoreIndices kStore0 = MakeStoreIndices(0);
inline constexpr StoreIndices kStore1 = MakeStoreIndices(1);
inline constexpr StoreIndices kStore2 = MakeStoreIndices(2);

// The permutes as the instructions take them (an index below 16 picks the
// first source's lane, from 16 the second's), on records whose every word
// holds its own number: every lane of every field and output is the word it
// should be.
constexpr bool LoadsEveryField() {
  const FieldIndices* fields[3] = {&kLoadYear, &kLoadMonth, &kLoadDay};
  for (int field = 0; field < 3; ++field) {
    const FieldIndices& indices = *fields[field];
    for (int i = 0; i < 16; ++i) {
      const int third = indices.third[i];
      const int word = third < 16 ? indices.firstTwo[third] : 32 + third - 16;
      if (indices.firstTwo[i] < 0 || indices.firstTwo[i] > 31 || third < 0 || third > 31 ||
          word != Word(i, field)) {
        return false;
      }
    }
  }
  return true;
}
constexpr bool StoresEveryWord() {
  const StoreIndices* vectors[3] = {&kStore0, &kStore1, &kStore2};
  for (int vector = 0; vector < 3; ++vector) {
    const StoreIndices& indices = *vectors[vector];
    for (int j = 0; j < 16; ++j) {
      const int day = indices.day[j];
      const int first = day < 16 ? indices.yearOrMonth[day] : -1;
      const int word = day >= 16    ? Word(day - 16, 2)
                       : first < 16 ? Word(first, 0)
                                    : Word(first - 16, 1);
      if (indices.yearOrMonth[j] < 0 || indices.yearOrMonth[j] > 31 || day < 0 || day > 31 ||
          word != 16 * vector + j) {
        return false;
      }
    }
  }
  return true;
}
static_assert(LoadsEveryField() && StoresEveryWord());

HWY_INLINE VU LoadField(VU first, VU second, VU third, const FieldIndices& indices) {
  const __m512i two =
      _mm512_permutex2var_epi32(first.raw, _mm512_load_si512(indices.firstTwo), second.raw);
  return VU{_mm512_permutex2var_epi32(two, _mm512_load_si512(indices.third), third.raw)};
}
HWY_INLINE VU StoreVector(VU year, VU month, VU day, const StoreIndices& indices) {
  const __m512i two =
      _mm512_permutex2var_epi32(year.raw, _mm512_load_si512(indices.yearOrMonth), month.raw);
  return VU{_mm512_permutex2var_epi32(two, _mm512_load_si512(indices.day), day.raw)};
}

HWY_INLINE void LoadDates(DU du, const DateType* at, VU& year, VU& month, VU& day) {
  const auto* words = reinterpret_cast<const std::uint32_t*>(at);
  const VU first = hn::LoadU(du, words);
  const VU second = hn::LoadU(du, words + 16);
  const VU third = hn::LoadU(du, words + 32);
  year = LoadField(first, second, third, kLoadYear);
  month = LoadField(first, second, third, kLoadMonth);
  day = LoadField(first, second, third, kLoadDay);
}
HWY_INLINE void StoreDates(DU du, VU year, VU month, VU day, DateType* at) {
  auto* words = reinterpret_cast<std::uint32_t*>(at);
  hn::StoreU(StoreVector(year, month, day, kStore0), du, words);
  hn::StoreU(StoreVector(year, month, day, kStore1), du, words + 16);
  hn::StoreU(StoreVector(year, month, day, kStore2), du, words + 32);
}
#elif HWY_ARCH_X86 && HWY_TARGET == HWY_SSSE3
// Four records as three vectors of 32-bit words and back by shufps, which
// takes two words of one vector and two of another: seven shuffles to load,
// eight to store, where SSSE3 has no blend for the general interleave.
//
// (a[i], a[j], b[k], b[l]).
template <int i, int j, int k, int l>
HWY_INLINE VU Pick(VU a, VU b) {
  static_assert(i >= 0 && i < 4 && j >= 0 && j < 4 && k >= 0 && k < 4 && l >= 0 && l < 4);
  return VU{_mm_castps_si128(
      _mm_shuffle_ps(_mm_castsi128_ps(a.raw), _mm_castsi128_ps(b.raw), _MM_SHUFFLE(l, k, j, i)))};
}

// The words: first y0 m0 d0 y1, second m1 d1 y2 m2, third d2 y3 m3 d3.
HWY_INLINE void LoadDates(DU du, const DateType* at, VU& year, VU& month, VU& day) {
  const auto* words = reinterpret_cast<const std::uint32_t*>(at);
  const VU first = hn::LoadU(du, words);
  const VU second = hn::LoadU(du, words + 4);
  const VU third = hn::LoadU(du, words + 8);
  year = Pick<0, 3, 0, 2>(first, Pick<2, 2, 1, 1>(second, third));
  month = Pick<0, 2, 0, 2>(Pick<1, 1, 0, 0>(first, second), Pick<3, 3, 2, 2>(second, third));
  day = Pick<0, 2, 0, 3>(Pick<2, 2, 1, 1>(first, second), third);
}
HWY_INLINE void StoreDates(DU du, VU year, VU month, VU day, DateType* at) {
  auto* words = reinterpret_cast<std::uint32_t*>(at);
  hn::StoreU(Pick<0, 2, 0, 2>(Pick<0, 0, 0, 0>(year, month), Pick<0, 0, 1, 1>(day, year)), du,
             words);
  hn::StoreU(Pick<0, 2, 0, 2>(Pick<1, 1, 1, 1>(month, day), Pick<2, 2, 2, 2>(year, month)), du,
             words + 4);
  hn::StoreU(Pick<0, 2, 0, 2>(Pick<2, 2, 3, 3>(day, year), Pick<3, 3, 3, 3>(month, day)), du,
             words + 8);
}
#else
HWY_INLINE void LoadDates(DU du, const DateType* at, VU& year, VU& month, VU& day) {
  hn::LoadInterleaved3(du, reinterpret_cast<const std::uint32_t*>(at), year, month, day);
}
HWY_INLINE void StoreDates(DU du, VU year, VU month, VU day, DateType* at) {
  hn::StoreInterleaved3(year, month, day, du, reinterpret_cast<std::uint32_t*>(at));
}
#endif

// Stores at `at` the dates of day numbers from -kFastDays to kFastDays.
HWY_INLINE void StoreDatesOfDays(DU du, VU dayNumber, DateType* at) {
  VU year;
  VU month;
  VU day;
  Civil(du, dayNumber, year, month, day);
  StoreDates(du, year, month, day, at);
}

// Lanes(du) 64-bit numbers as 32-bit lanes (their low halves), and whether
// each lies in [-limit, limit].
HWY_INLINE bool LoadNarrow(DU du, const std::int64_t* at, std::uint32_t limit, VU& narrow) {
  const hn::Repartition<std::uint64_t, DU> d64;
  const std::size_t half = hn::Lanes(d64);
  const auto* words = reinterpret_cast<const std::uint64_t*>(at);
  const VU lower = hn::BitCast(du, hn::LoadU(d64, words));
  const VU upper = hn::BitCast(du, hn::LoadU(d64, words + half));
  narrow = hn::ConcatEven(du, upper, lower);
  const VU high = hn::ConcatOdd(du, upper, lower);
  const DI di;
  const VU sign = hn::BitCast(du, hn::ShiftRight<31>(hn::BitCast(di, narrow)));
  return hn::AllTrue(du, hn::And(hn::Eq(high, sign), Within(du, narrow, 0U - limit, 2 * limit)));
}

// Stores 32-bit signed lanes as 64-bit numbers.
HWY_INLINE void StoreWide(DU du, VU values, std::int64_t* at) {
  const DI di;
  const hn::Half<DI> dh;
  const hn::Repartition<std::int64_t, DI> d64;
  const auto signedValues = hn::BitCast(di, values);
  hn::StoreU(hn::PromoteTo(d64, hn::LowerHalf(dh, signedValues)), d64, at);
  hn::StoreU(hn::PromoteTo(d64, hn::UpperHalf(dh, signedValues)), d64, at + hn::Lanes(d64));
}

// Stores lanes holding 0 to 255 as bytes.
HWY_INLINE void StoreBytes(DU du, VU values, std::uint8_t* at) {
  const hn::Rebind<std::uint8_t, DI> d8;
  hn::StoreU(hn::DemoteTo(d8, hn::BitCast(DI(), values)), d8, at);
  (void)du;
}

// One vector moved by the counts in `counts` (each within kFastCount), or
// false when a lane needs the scalar move.
template <Move kMove>
HWY_INLINE bool MoveVector(DU du, VU& year, VU& month, VU& day, VU counts) {
  // Days of common years in the fast years, the common case, in one test.
  MU valid = hn::And(CommonYearDay(du, month, day), FastYear(du, year));
  bool all = hn::AllTrue(du, valid);
  if (!all) {
    valid = CalendarDay(du, year, month, day);
    if (!AllGood(du, valid, FastYear(du, year))) {
      return false;
    }
    all = hn::AllTrue(du, valid);
  }
  VU newYear;
  VU newMonth;
  VU newDay;
  if constexpr (kMove == Move::kDays) {
    // A day of the fast years moved by a fast count is a fast day (the
    // static_assert beside kFastDays): no lane needs checking again.
    const VU dayNumber = hn::Add(ToDay(du, year, month, day), counts);
    Civil(du, dayNumber, newYear, newMonth, newDay);
  } else {
    if constexpr (kMove == Move::kMonths) {
      // Months from January of the year kMonthShift * 12 months back, so
      // that they are positive: [8, 2^30).
      constexpr std::uint32_t kYearsBack = 22'369'622;
      static_assert(12 * std::uint64_t{kYearsBack} >= kFastCount + 11);
      const VU months =
          hn::Add(hn::Add(hn::Sub(month, hn::Set(du, 1)), counts), hn::Set(du, 12 * kYearsBack));
      const VU years = hn::ShiftRight<3>(MulHigh(du, months, kBy12));
      newYear = hn::Sub(hn::Add(year, years), hn::Set(du, kYearsBack));
      newMonth = hn::Add(hn::Sub(months, hn::Mul(years, hn::Set(du, 12))), hn::Set(du, 1));
    } else {
      newYear = hn::Add(year, counts);
      newMonth = month;
    }
    // Every month has 28 days: only a later day may need its month's length.
    newDay = day;
    if (!hn::AllTrue(du, hn::Lt(day, hn::Set(du, 29)))) {
      newDay = hn::Min(day, MonthLength(du, newYear, newMonth));
    }
  }
  if (all) {
    year = newYear;
    month = newMonth;
    day = newDay;
    return true;
  }
  year = hn::IfThenElse(valid, newYear, year);
  month = hn::IfThenElse(valid, newMonth, month);
  day = hn::IfThenElse(valid, newDay, day);
  return true;
}

// Dates of the four-digit years 0 to 9999 (their texts all ten characters
// long).
HWY_INLINE MU FourDigitDay(DU du, VU year, VU month, VU day) {
  bool all = false;
  return hn::And(AtMost(year, hn::Set(du, 9999)), CalendarDays(du, year, month, day, all));
}

// The two ASCII digits of 0 to 99, the tens in the low byte.
HWY_INLINE VU TwoDigits(DU du, VU value) {
  const VU tens = hn::ShiftRight<11>(hn::Mul(value, hn::Set(du, 205)));  // exact below 1029
  const VU ones = hn::Sub(value, hn::Mul(tens, hn::Set(du, 10)));
  return hn::Add(hn::Add(tens, hn::ShiftLeft<8>(ones)), hn::Set(du, 0x3030));
}

// Whether the bytes of `text` that `bytes` selects are all ASCII digits, 0x30
// to 0x39: the others replaced by '0', every byte's high nibble 3, and still
// so after adding 6 (which no digit carries out of its low nibble).
HWY_INLINE MU Digits(DU du, VU text, std::uint32_t bytes) {
  const VU mask = hn::Set(du, bytes);
  const VU zeros = hn::Set(du, 0x3030'3030U);
  const VU highNibbles = hn::Set(du, 0xF0F0'F0F0U);
  const VU filled = hn::Or(hn::And(text, mask), hn::AndNot(mask, zeros));
  return hn::And(hn::Eq(hn::And(filled, highNibbles), zeros),
                 hn::Eq(hn::And(hn::Add(filled, hn::Set(du, 0x0606'0606U)), highNibbles), zeros));
}

#endif  // vectors

template <Move kMove>
void MoveKernel(const DateType* in, std::size_t size, const std::int64_t* counts,
                std::int64_t count, DateType* out) {
  const auto scalar = [&](std::size_t i, std::size_t n) {
    MoveScalar<kMove>(in + i, n, counts != nullptr ? counts + i : nullptr, count, out + i);
  };
#if defined(DATEDRIVER_COLUMNS_VECTORS)
  const DU du;
  const bool fastCount = counts != nullptr || (count >= -kFastCount && count <= kFastCount);
  if (fastCount) {
    const VU same = hn::Set(du, static_cast<std::uint32_t>(count));
    ForEachVector(
        size, hn::Lanes(du),
        [&](std::size_t i) DATEDRIVER_COLUMNS_VECTOR_STEP {
          VU year;
          VU month;
          VU day;
          VU perDate = same;
          if (counts != nullptr &&
              !LoadNarrow(du, counts + i, static_cast<std::uint32_t>(kFastCount), perDate)) {
            return false;
          }
          LoadDates(du, in + i, year, month, day);
          if (!MoveVector<kMove>(du, year, month, day, perDate)) {
            return false;
          }
          StoreDates(du, year, month, day, out + i);
          return true;
        },
        scalar);
    return;
  }
#endif
  scalar(0, size);
}

void MoveDaysKernel(const DateType* in, std::size_t size, const std::int64_t* counts,
                    std::int64_t count, DateType* out) {
  MoveKernel<Move::kDays>(in, size, counts, count, out);
}
void MoveMonthsKernel(const DateType* in, std::size_t size, const std::int64_t* counts,
                      std::int64_t count, DateType* out) {
  MoveKernel<Move::kMonths>(in, size, counts, count, out);
}
void MoveYearsKernel(const DateType* in, std::size_t size, const std::int64_t* counts,
                     std::int64_t count, DateType* out) {
  MoveKernel<Move::kYears>(in, size, counts, count, out);
}

void ToDayNumbersKernel(const DateType* in, std::size_t size, std::int64_t* out) {
  const auto scalar = [&](std::size_t i, std::size_t n) { ToDayNumbersScalar(in + i, n, out + i); };
#if defined(DATEDRIVER_COLUMNS_VECTORS)
  const DU du;
  ForEachVector(
      size, hn::Lanes(du),
      [&](std::size_t i) DATEDRIVER_COLUMNS_VECTOR_STEP {
        VU year;
        VU month;
        VU day;
        LoadDates(du, in + i, year, month, day);
        bool all = false;
        const MU valid = CalendarDays(du, year, month, day, all);
        if (!all || !hn::AllTrue(du, hn::And(valid, FastYear(du, year)))) {
          return false;
        }
        StoreWide(du, ToDay(du, year, month, day), out + i);
        return true;
      },
      scalar);
#else
  scalar(0, size);
#endif
}

void FromDayNumbersKernel(const std::int64_t* in, std::size_t size, DateType* out,
                          std::vector<std::size_t>& reports) {
  const auto scalar = [&](std::size_t i, std::size_t n) {
    FromDayNumbersScalar(in + i, n, out + i, i, reports);
  };
#if defined(DATEDRIVER_COLUMNS_VECTORS)
  const DU du;
  ForEachVector(
      size, hn::Lanes(du),
      [&](std::size_t i) DATEDRIVER_COLUMNS_VECTOR_STEP {
        VU dayNumber;
        if (!LoadNarrow(du, in + i, kFastDays, dayNumber)) {
          return false;
        }
        StoreDatesOfDays(du, dayNumber, out + i);
        return true;
      },
      scalar);
#else
  scalar(0, size);
#endif
}

void ToDate32Kernel(const DateType* in, std::size_t size, std::int32_t* out,
                    std::vector<std::size_t>& reports) {
  const auto scalar = [&](std::size_t i, std::size_t n) {
    ToDate32Scalar(in + i, n, out + i, i, reports);
  };
#if defined(DATEDRIVER_COLUMNS_VECTORS)
  const DU du;
  ForEachVector(
      size, hn::Lanes(du),
      [&](std::size_t i) DATEDRIVER_COLUMNS_VECTOR_STEP {
        VU year;
        VU month;
        VU day;
        LoadDates(du, in + i, year, month, day);
        const MU inDate32 = Within(du, year, static_cast<std::uint32_t>(kDate32FirstYear),
                                   static_cast<std::uint32_t>(kDate32LastYear - kDate32FirstYear));
        bool all = false;
        const MU valid = CalendarDays(du, year, month, day, all);
        if (!all || !hn::AllTrue(du, hn::And(valid, inDate32))) {
          return false;
        }
        hn::StoreU(ToDay(du, year, month, day), du, reinterpret_cast<std::uint32_t*>(out + i));
        return true;
      },
      scalar);
#else
  scalar(0, size);
#endif
}

void FromDate32Kernel(const std::int32_t* in, std::size_t size, DateType* out) {
  const auto scalar = [&](std::size_t i, std::size_t n) { FromDate32Scalar(in + i, n, out + i); };
#if defined(DATEDRIVER_COLUMNS_VECTORS)
  const DU du;
  ForEachVector(
      size, hn::Lanes(du),
      [&](std::size_t i) DATEDRIVER_COLUMNS_VECTOR_STEP {
        const VU dayNumber = hn::LoadU(du, reinterpret_cast<const std::uint32_t*>(in + i));
        if (!hn::AllTrue(du, FastDay(du, dayNumber))) {
          return false;
        }
        StoreDatesOfDays(du, dayNumber, out + i);
        return true;
      },
      scalar);
#else
  scalar(0, size);
#endif
}

void DaysSinceKernel(const DateType* in, const DateType* others, std::size_t size,
                     std::int64_t* out) {
  const auto scalar = [&](std::size_t i, std::size_t n) {
    DaysSinceScalar(in + i, others + i, n, out + i);
  };
#if defined(DATEDRIVER_COLUMNS_VECTORS)
  const DU du;
  ForEachVector(
      size, hn::Lanes(du),
      [&](std::size_t i) DATEDRIVER_COLUMNS_VECTOR_STEP {
        VU year;
        VU month;
        VU day;
        VU otherYear;
        VU otherMonth;
        VU otherDay;
        LoadDates(du, in + i, year, month, day);
        LoadDates(du, others + i, otherYear, otherMonth, otherDay);
        bool all = false;
        bool otherAll = false;
        const MU valid = CalendarDays(du, year, month, day, all);
        const MU otherValid = CalendarDays(du, otherYear, otherMonth, otherDay, otherAll);
        if (!all || !otherAll ||
            !hn::AllTrue(du, hn::And(hn::And(valid, FastYear(du, year)),
                                     hn::And(otherValid, FastYear(du, otherYear))))) {
          return false;
        }
        StoreWide(du,
                  hn::Sub(ToDay(du, year, month, day), ToDay(du, otherYear, otherMonth, otherDay)),
                  out + i);
        return true;
      },
      scalar);
#else
  scalar(0, size);
#endif
}

void IsValidKernel(const DateType* in, std::size_t size, bool* out) {
  const auto scalar = [&](std::size_t i, std::size_t n) { IsValidScalar(in + i, n, out + i); };
#if defined(DATEDRIVER_COLUMNS_VECTORS)
  const DU du;
  ForEachVector(
      size, hn::Lanes(du),
      [&](std::size_t i) DATEDRIVER_COLUMNS_VECTOR_STEP {
        VU year;
        VU month;
        VU day;
        LoadDates(du, in + i, year, month, day);
        bool all = false;
        const MU days = CalendarDays(du, year, month, day, all);
        const MU valid = hn::AndNot(hn::Eq(year, hn::Zero(du)), days);
        StoreBytes(du, hn::IfThenElseZero(valid, hn::Set(du, 1)),
                   reinterpret_cast<std::uint8_t*>(out + i));
        return true;
      },
      scalar);
#else
  scalar(0, size);
#endif
}

void WeekdayKernel(const DateType* in, std::size_t size, std::chrono::weekday* out) {
  const auto scalar = [&](std::size_t i, std::size_t n) { WeekdayScalar(in + i, n, out + i); };
#if defined(DATEDRIVER_COLUMNS_MULTIPLYING_VECTORS)
  const DU du;
  ForEachVector(
      size, hn::Lanes(du),
      [&](std::size_t i) DATEDRIVER_COLUMNS_VECTOR_STEP {
        VU year;
        VU month;
        VU day;
        LoadDates(du, in + i, year, month, day);
        bool all = false;
        const MU valid = CalendarDays(du, year, month, day, all);
        if (!all || !hn::AllTrue(du, hn::And(valid, FastYear(du, year)))) {
          return false;
        }
        StoreBytes(du, WeekdayOf(du, ToDay(du, year, month, day)),
                   reinterpret_cast<std::uint8_t*>(out + i));
        return true;
      },
      scalar);
#else
  scalar(0, size);
#endif
}

void DayOfYearKernel(const DateType* in, std::size_t size, std::int32_t* out) {
  const auto scalar = [&](std::size_t i, std::size_t n) { DayOfYearScalar(in + i, n, out + i); };
#if defined(DATEDRIVER_COLUMNS_MULTIPLYING_VECTORS)
  const DU du;
  ForEachVector(
      size, hn::Lanes(du),
      [&](std::size_t i) DATEDRIVER_COLUMNS_VECTOR_STEP {
        VU year;
        VU month;
        VU day;
        LoadDates(du, in + i, year, month, day);
        // A half-read date is no day of any year: 0.
        bool all = false;
        const MU valid = CalendarDays(du, year, month, day, all);
        const VU dayOfYear = DayOfYearOf(du, year, month, day);
        hn::StoreU(all ? dayOfYear : hn::IfThenElseZero(valid, dayOfYear), du,
                   reinterpret_cast<std::uint32_t*>(out + i));
        return true;
      },
      scalar);
#else
  scalar(0, size);
#endif
}

void ToIsoWeekDateKernel(const DateType* in, std::size_t size, IsoWeekDate* out) {
  const auto scalar = [&](std::size_t i, std::size_t n) {
    ToIsoWeekDateScalar(in + i, n, out + i);
  };
#if defined(DATEDRIVER_COLUMNS_MULTIPLYING_VECTORS)
  const DU du;
  const DI di;
  ForEachVector(
      size, hn::Lanes(du),
      [&](std::size_t i) DATEDRIVER_COLUMNS_VECTOR_STEP {
        VU year;
        VU month;
        VU day;
        LoadDates(du, in + i, year, month, day);
        bool all = false;
        const MU valid = CalendarDays(du, year, month, day, all);
        if (!AllGood(du, valid, FastYear(du, year))) {
          return false;
        }
        // The week belongs to the year of its Thursday, as in ToIsoWeekDate.
        const VU cWeekday = WeekdayOf(du, ToDay(du, year, month, day));
        const VU weekday = hn::IfThenElse(hn::Eq(cWeekday, hn::Zero(du)), hn::Set(du, 7), cWeekday);
        const auto thursday = hn::BitCast(
            di, hn::Sub(hn::Add(DayOfYearOf(du, year, month, day), hn::Set(du, 4)), weekday));
        const auto lengthBefore = hn::BitCast(
            di,
            hn::Add(hn::Set(du, 365),
                    hn::IfThenElseZero(IsLeap(du, hn::Sub(year, hn::Set(du, 1))), hn::Set(du, 1))));
        const auto length = hn::BitCast(
            di, hn::Add(hn::Set(du, 365), hn::IfThenElseZero(IsLeap(du, year), hn::Set(du, 1))));
        const auto before = hn::Lt(thursday, hn::Set(di, 1));
        const auto after = hn::Gt(thursday, length);
        const auto inYear = hn::Sub(hn::Add(thursday, hn::IfThenElseZero(before, lengthBefore)),
                                    hn::IfThenElseZero(after, length));  // [1, 366]
        const VU weekYear = hn::BitCast(
            du, hn::Add(hn::Sub(hn::BitCast(di, year), hn::IfThenElseZero(before, hn::Set(di, 1))),
                        hn::IfThenElseZero(after, hn::Set(di, 1))));
        // (inYear + 6) / 7 for [7, 372] as a 32-bit product.
        const VU week = hn::ShiftRight<16>(
            hn::Mul(hn::Add(hn::BitCast(du, inYear), hn::Set(du, 6)), hn::Set(du, 9363)));
        // A half-read date: its year, week 0 and weekday 0.
        const VU yearLow = hn::IfThenElse(valid, weekYear, year);
        const VU yearHigh = hn::BitCast(du, hn::ShiftRight<31>(hn::BitCast(di, yearLow)));
        hn::StoreInterleaved4(yearLow, yearHigh, hn::IfThenElseZero(valid, week),
                              hn::IfThenElseZero(valid, weekday), du,
                              reinterpret_cast<std::uint32_t*>(out + i));
        return true;
      },
      scalar);
#else
  scalar(0, size);
#endif
}

bool IsoTextOffsetsKernel(const DateType* in, std::size_t size, std::int32_t* offsets) {
  std::int64_t total = 0;
  offsets[0] = 0;
  std::size_t i = 0;
#if defined(DATEDRIVER_COLUMNS_VECTORS)
  const DU du;
  const DI di;
  const std::size_t lanes = hn::Lanes(du);
  const auto tens = hn::Mul(hn::Add(hn::Iota(di, 0), hn::Set(di, 1)), hn::Set(di, 10));
  for (; i + lanes <= size; i += lanes) {
    VU year;
    VU month;
    VU day;
    LoadDates(du, in + i, year, month, day);
    if (!hn::AllTrue(du, FourDigitDay(du, year, month, day)) ||
        total + 10 * static_cast<std::int64_t>(lanes) > std::numeric_limits<std::int32_t>::max()) {
      if (!IsoTextOffsetsScalar(in + i, lanes, total, offsets + i + 1)) {
        return false;
      }
      continue;
    }
    hn::StoreU(hn::Add(tens, hn::Set(di, static_cast<std::int32_t>(total))), di, offsets + i + 1);
    total += 10 * static_cast<std::int64_t>(lanes);
  }
#endif
  return IsoTextOffsetsScalar(in + i, size - i, total, offsets + i + 1);
}

void WriteIsoTextKernel(const DateType* in, std::size_t size, const std::int32_t* offsets,
                        char* chars) {
  const auto scalar = [&](std::size_t i, std::size_t n) {
    WriteIsoTextScalar(in + i, n, offsets + i, chars);
  };
#if defined(DATEDRIVER_COLUMNS_VECTORS)
  const DU du;
  const std::size_t lanes = hn::Lanes(du);
  ForEachVector(
      size, lanes,
      [&](std::size_t i) DATEDRIVER_COLUMNS_VECTOR_STEP {
        VU year;
        VU month;
        VU day;
        LoadDates(du, in + i, year, month, day);
        if (!hn::AllTrue(du, FourDigitDay(du, year, month, day))) {
          return false;
        }
        // Each text as three words, "YYYY", "-MM-" and "DD" with two bytes
        // more, which the next text's twelve bytes overwrite (or the slack
        // after the last; a declined vector's texts are written after).
        HWY_ALIGN std::uint32_t words[3 * HWY_MAX_BYTES / sizeof(std::uint32_t)];
        // year / 100 for 0 to 9999 as a 32-bit product.
        const VU hundreds = hn::ShiftRight<19>(hn::Mul(year, hn::Set(du, 5243)));
        const VU rest = hn::Sub(year, hn::Mul(hundreds, hn::Set(du, 100)));
        const VU yearText =
            hn::Add(TwoDigits(du, hundreds), hn::ShiftLeft<16>(TwoDigits(du, rest)));
        const VU monthText =
            hn::Add(hn::ShiftLeft<8>(TwoDigits(du, month)), hn::Set(du, 0x2D00'002DU));
        hn::StoreInterleaved3(yearText, monthText, TwoDigits(du, day), du, words);
        char* at = chars + offsets[i];
        for (std::size_t k = 0; k < lanes; ++k) {
          std::memcpy(at + 10 * k, words + 3 * k, 12);
        }
        return true;
      },
      scalar);
#else
  scalar(0, size);
#endif
}

void FromIsoTextKernel(const char* chars, std::size_t length, const std::int32_t* offsets,
                       std::size_t size, DateType* out, std::vector<std::size_t>& reports) {
  const auto scalar = [&](std::size_t i, std::size_t n) {
    FromIsoTextScalar(chars, length, offsets + i, n, out + i, i, reports);
  };
#if defined(DATEDRIVER_COLUMNS_VECTORS)
  const DU du;
  const DI di;
  const std::size_t lanes = hn::Lanes(du);
  const auto* base = reinterpret_cast<const std::uint32_t*>(chars);
  ForEachVector(
      size, lanes,
      [&](std::size_t i) DATEDRIVER_COLUMNS_VECTOR_STEP {
        // A vector of ten-character texts within chars: consecutive offsets
        // ten apart, the first not negative and the last within chars.
        const auto begins = hn::LoadU(di, offsets + i);
        const auto ends = hn::LoadU(di, offsets + i + 1);
        if (offsets[i] < 0 ||
            static_cast<std::int64_t>(offsets[i + lanes]) > static_cast<std::int64_t>(length) ||
            !hn::AllTrue(di, hn::Eq(hn::Sub(ends, begins), hn::Set(di, 10)))) {
          return false;
        }
        // "YYYY", "-MM-" and "M-DD": characters 0 to 3, 4 to 7 and 6 to 9.
        const VU yearText = hn::GatherOffset(du, base, begins);
        const VU monthText = hn::GatherOffset(du, base, hn::Add(begins, hn::Set(di, 4)));
        const VU dayText = hn::GatherOffset(du, base, hn::Add(begins, hn::Set(di, 6)));
        const MU wellFormed = hn::And(
            hn::And(Digits(du, yearText, 0xFFFF'FFFFU), Digits(du, monthText, 0x00FF'FF00U)),
            hn::And(
                hn::And(Digits(du, dayText, 0xFFFF'0000U),
                        hn::Eq(hn::And(dayText, hn::Set(du, 0x0000'FF00U)), hn::Set(du, 0x2D00U))),
                hn::Eq(hn::And(monthText, hn::Set(du, 0xFF00'00FFU)), hn::Set(du, 0x2D00'002DU))));
        // The digits' values, the first character in the low byte.
        const VU y = hn::And(yearText, hn::Set(du, 0x0F0F'0F0FU));
        const VU pairs = hn::Add(hn::Mul(hn::And(y, hn::Set(du, 0x000F'000FU)), hn::Set(du, 10)),
                                 hn::And(hn::ShiftRight<8>(y), hn::Set(du, 0x000F'000FU)));
        const VU year = hn::Add(hn::Mul(hn::And(pairs, hn::Set(du, 0xFFFF)), hn::Set(du, 100)),
                                hn::ShiftRight<16>(pairs));
        const VU month = hn::Add(
            hn::Mul(hn::And(hn::ShiftRight<8>(monthText), hn::Set(du, 0xF)), hn::Set(du, 10)),
            hn::And(hn::ShiftRight<16>(monthText), hn::Set(du, 0xF)));
        const VU day = hn::Add(
            hn::Mul(hn::And(hn::ShiftRight<16>(dayText), hn::Set(du, 0xF)), hn::Set(du, 10)),
            hn::And(hn::ShiftRight<24>(dayText), hn::Set(du, 0xF)));
        bool all = false;
        const MU days = CalendarDays(du, year, month, day, all);
        const MU valid = hn::And(wellFormed, hn::AndNot(hn::Eq(year, hn::Zero(du)), days));
        if (!hn::AllTrue(du, valid)) {
          return false;
        }
        StoreDates(du, year, month, day, out + i);
        return true;
      },
      scalar);
#else
  scalar(0, size);
#endif
}

const char* InstructionSetKernel() {
  return hwy::TargetName(HWY_TARGET);
}

}  // namespace datedriver::columns::detail::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace datedriver::columns::detail {

HWY_EXPORT(MoveDaysKernel);
HWY_EXPORT(MoveMonthsKernel);
HWY_EXPORT(MoveYearsKernel);
HWY_EXPORT(ToDayNumbersKernel);
HWY_EXPORT(FromDayNumbersKernel);
HWY_EXPORT(ToDate32Kernel);
HWY_EXPORT(FromDate32Kernel);
HWY_EXPORT(DaysSinceKernel);
HWY_EXPORT(IsValidKernel);
HWY_EXPORT(WeekdayKernel);
HWY_EXPORT(DayOfYearKernel);
HWY_EXPORT(ToIsoWeekDateKernel);
HWY_EXPORT(IsoTextOffsetsKernel);
HWY_EXPORT(WriteIsoTextKernel);
HWY_EXPORT(FromIsoTextKernel);
HWY_EXPORT(InstructionSetKernel);

const char* InstructionSet() noexcept {
  return HWY_DYNAMIC_DISPATCH(InstructionSetKernel)();
}

void MoveColumn(Move move, const DateType* in, std::size_t size, const std::int64_t* counts,
                std::int64_t count, DateType* out) noexcept {
  switch (move) {
    case Move::kDays:
      HWY_DYNAMIC_DISPATCH(MoveDaysKernel)(in, size, counts, count, out);
      return;
    case Move::kMonths:
      HWY_DYNAMIC_DISPATCH(MoveMonthsKernel)(in, size, counts, count, out);
      return;
    case Move::kYears:
      HWY_DYNAMIC_DISPATCH(MoveYearsKernel)(in, size, counts, count, out);
      return;
  }
}
void ToDayNumbers(const DateType* in, std::size_t size, std::int64_t* out) noexcept {
  HWY_DYNAMIC_DISPATCH(ToDayNumbersKernel)(in, size, out);
}
void FromDayNumbers(const std::int64_t* in, std::size_t size, DateType* out,
                    std::vector<std::size_t>& reports) {
  HWY_DYNAMIC_DISPATCH(FromDayNumbersKernel)(in, size, out, reports);
}
void ToDate32(const DateType* in, std::size_t size, std::int32_t* out,
              std::vector<std::size_t>& reports) {
  HWY_DYNAMIC_DISPATCH(ToDate32Kernel)(in, size, out, reports);
}
void FromDate32(const std::int32_t* in, std::size_t size, DateType* out) noexcept {
  HWY_DYNAMIC_DISPATCH(FromDate32Kernel)(in, size, out);
}
void DaysSince(const DateType* in, const DateType* others, std::size_t size,
               std::int64_t* out) noexcept {
  HWY_DYNAMIC_DISPATCH(DaysSinceKernel)(in, others, size, out);
}
void IsValid(const DateType* in, std::size_t size, bool* out) noexcept {
  HWY_DYNAMIC_DISPATCH(IsValidKernel)(in, size, out);
}
void Weekday(const DateType* in, std::size_t size, std::chrono::weekday* out) noexcept {
  HWY_DYNAMIC_DISPATCH(WeekdayKernel)(in, size, out);
}
void DayOfYear(const DateType* in, std::size_t size, std::int32_t* out) noexcept {
  HWY_DYNAMIC_DISPATCH(DayOfYearKernel)(in, size, out);
}
void ToIsoWeekDate(const DateType* in, std::size_t size, IsoWeekDate* out) noexcept {
  HWY_DYNAMIC_DISPATCH(ToIsoWeekDateKernel)(in, size, out);
}
bool IsoTextOffsets(const DateType* in, std::size_t size, std::int32_t* offsets) {
  return HWY_DYNAMIC_DISPATCH(IsoTextOffsetsKernel)(in, size, offsets);
}
void WriteIsoText(const DateType* in, std::size_t size, const std::int32_t* offsets, char* chars) {
  HWY_DYNAMIC_DISPATCH(WriteIsoTextKernel)(in, size, offsets, chars);
}
void FromIsoText(const char* chars, std::size_t length, const std::int32_t* offsets,
                 std::size_t size, DateType* out, std::vector<std::size_t>& reports) {
  HWY_DYNAMIC_DISPATCH(FromIsoTextKernel)(chars, length, offsets, size, out, reports);
}

}  // namespace datedriver::columns::detail
#endif  // HWY_ONCE
// NOLINTEND(readability-function-cognitive-complexity)
