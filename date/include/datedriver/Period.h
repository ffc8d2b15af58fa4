// Periods in use: a date moved by a Period (the span PeriodUntil gives), and
// a period's ISO 8601 duration text both ways ("P3Y11M30D", "-P1Y4M", "P0D"),
// on streams and in std::format ("{}"); datedriver/fmt.h gives fmt the same.
//
// Example:
//   const datedriver::DateType born(2, 29, 2000);
//   const datedriver::Period age = born.PeriodUntil(datedriver::DateType(2, 28, 2004));
//   datedriver::ToIsoString(age);  // "P3Y11M30D"
//   born + age;                    // 2/28/2004
//
// A period's fields are moved and written as they are, each with its own
// sign. PeriodUntil gives fields of one sign; one built by hand may mix them,
// and then its text carries each field's own sign, as java.time's Period
// writes it ("P1Y-2M"), so that every period's text reads back as itself.
#ifndef DATEDRIVER_PERIOD_H_
#define DATEDRIVER_PERIOD_H_

#include "datedriver/detail/Config.h"

#if DATEDRIVER_CPLUSPLUS >= 202002L  // otherwise Config.h has stopped with its #error

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

#include "datedriver/DateType.h"
#include "datedriver/detail/Weeks.h"

namespace datedriver {

// The date `period` on from `date`, by the rule of PeriodUntil: first
// AddMonths(12 * years + months), then the days, so that
// date + date.PeriodUntil(other) == other for every two dates. Past the
// calendar's ends each step stops at its first or last day, as AddMonths and
// AddDays do; any field values (counts beyond the calendar's length are
// limited first, so that nothing overflows). A date ReadDate left half-read
// is not moved.
//   DateType(1, 31, 2001) + Period{0, 1, 1};  // 3/1/2001: 2/28/2001, then a day
[[nodiscard]] constexpr DateType operator+(DateType date, const Period& period) noexcept {
  // |12 * 2^42 + 2^31| < 2^46: no overflow.
  const std::int64_t months = 12 * detail::LimitedCount(period.years) + period.months;
  return date.AddMonths(months) + Days{period.days};
}

// The date `period` back from `date`: date + {-years, -months, -days}, by
// the same rule (the months first, then the days). Not the inverse of +:
// 3/31/2001 + {0, 1, 0} is 4/30/2001, and 4/30/2001 - {0, 1, 0} is
// 3/30/2001.
//   DateType(3, 31, 2001) - Period{0, 1, 0};  // 2/28/2001
[[nodiscard]] constexpr DateType operator-(DateType date, const Period& period) noexcept {
  // Limited and widened first, so that the most negative fields negate safely.
  const std::int64_t months =
      -12 * detail::LimitedCount(period.years) - std::int64_t{period.months};
  return date.AddMonths(months) + Days{-detail::LimitedCount(period.days)};
}

// + and - in place.
//   date += Period{1, 0, 0};  // a year on
constexpr DateType& operator+=(DateType& date, const Period& period) noexcept {
  return date = date + period;
}
constexpr DateType& operator-=(DateType& date, const Period& period) noexcept {
  return date = date - period;
}

namespace detail {

// The longest duration text: "-P9223372036854775808Y-2147483648M-...D" has
// at most 1 + 1 + 3 * (1 + 19 + 1) characters.
inline constexpr std::size_t kLongestPeriodText = 65;

// Room for a period's text, filled from the front.
struct PeriodTextBuffer {
  char chars[kLongestPeriodText];
};

// The magnitude of `value`, in unsigned arithmetic, where the most negative
// value has one too.
constexpr std::uint64_t Magnitude(std::int64_t value) noexcept {
  const auto bits = static_cast<std::uint64_t>(value);
  return value < 0 ? ~bits + 1 : bits;
}

// The duration text of `period` in `buffer`; the one writer of ToIsoString,
// operator<< and the formatters.
constexpr std::string_view PeriodText(const Period& period, PeriodTextBuffer& buffer) noexcept {
  char* at = buffer.chars;
  const std::int64_t fields[3] = {period.years, period.months, period.days};
  const char units[3] = {'Y', 'M', 'D'};
  // One sign in front when no field is positive and one is negative; then
  // the fields are written by their magnitudes.
  const bool negative = (period.years < 0 || period.months < 0 || period.days < 0) &&
                        period.years <= 0 && period.months <= 0 && period.days <= 0;
  if (negative) {
    *at++ = '-';
  }
  *at++ = 'P';
  bool any = false;
  for (std::size_t i = 0; i < 3; ++i) {
    if (fields[i] == 0) {
      continue;
    }
    if (fields[i] < 0 && !negative) {
      *at++ = '-';
    }
    at = WriteDigits(at, Magnitude(fields[i]));
    *at++ = units[i];
    any = true;
  }
  if (!any) {
    *at++ = '0';
    *at++ = 'D';
  }
  return {buffer.chars, static_cast<std::size_t>(at - buffer.chars)};
}

// Reads the field of a duration text at `at`: an optional sign of its own,
// decimal digits and a unit ('Y', 'M' or 'D', no earlier than the unit
// `nextUnit`), into fields[unit], negated when exactly one of `negateAll` and
// its own sign says so, and moves `at` past it. The unit's index (0 years, 1
// months, 2 days), or 3 when the text there is no such field or its value does
// not fit the field's type (years and days 64 bits, months 32).
//   ReadPeriodField("P3Y11M", at = 1, false, 0, fields);  // 0, fields[0] 3, at 3
constexpr std::size_t ReadPeriodField(std::string_view text, std::size_t& at, bool negateAll,
                                      std::size_t nextUnit, std::int64_t (&fields)[3]) noexcept {
  constexpr char kUnits[3] = {'Y', 'M', 'D'};
  bool negative = negateAll;
  if (text[at] == '+' || text[at] == '-') {
    negative = negative != (text[at] == '-');
    ++at;
  }
  std::uint64_t magnitude = 0;
  const std::size_t digitsStart = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    const auto digit = static_cast<std::uint64_t>(text[at] - '0');
    // Above 2^63 no field can hold it, either way.
    if (magnitude > ((std::uint64_t{1} << 63) - digit) / 10) {
      return 3;
    }
    magnitude = magnitude * 10 + digit;
    ++at;
  }
  if (at == digitsStart || at == text.size()) {
    return 3;
  }
  std::size_t unit = nextUnit;
  while (unit < 3 && kUnits[unit] != text[at]) {
    ++unit;
  }
  if (unit == 3) {
    return 3;
  }
  ++at;
  // The largest magnitude either way.
  const std::uint64_t positiveLimit =
      unit == 1 ? std::uint64_t{2147483647} : (std::uint64_t{1} << 63) - 1;
  if (magnitude > positiveLimit + (negative ? 1 : 0)) {
    return 3;
  }
  // Negated in unsigned arithmetic, which holds the most negative value.
  fields[unit] = static_cast<std::int64_t>(negative ? ~magnitude + 1 : magnitude);
  return unit;
}

}  // namespace detail

// The ISO 8601 duration text of `period`: "P", then each field that is not 0
// with its unit, years (Y), months (M) and days (D) in that order; "P0D" when
// all three are 0. A period whose fields are none positive is written with
// one '-' in front ("-P1Y4M"); in one that mixes signs each negative field
// carries its own ("P1Y-2M", as java.time's Period writes it). Temporal's
// Duration writes the same text for every period of one sign but the empty
// one (its "PT0S"; java.time's "P0D").
//   ToIsoString(Period{3, 11, 30});  // "P3Y11M30D"
//   ToIsoString(Period{-1, -4, 0});  // "-P1Y4M"
[[nodiscard]] inline std::string ToIsoString(const Period& period) {
  detail::PeriodTextBuffer buffer{};
  return std::string(detail::PeriodText(period, buffer));
}

// The period of an ISO 8601 duration text of years, months and days: an
// optional sign ('+' or '-', which applies to every field), "P", then one or
// more of "nY", "nM", "nD" in that order, each n decimal digits with an
// optional sign of its own (a '-' there negates that field alone, as
// java.time's Period reads it). It reads every text ToIsoString writes, as
// that period. No period for anything else: lower case, no field, a field
// twice or out of order, weeks ("P2W"), times ("PT1H"), fractions, blanks, or
// a field outside its type (years and days 64 bits, months 32).
//   PeriodFromIsoString("P3Y11M30D");  // {3, 11, 30}
//   PeriodFromIsoString("-P1Y4M");     // {-1, -4, 0}
//   PeriodFromIsoString("P1M1Y");      // no period: out of order
[[nodiscard]] constexpr std::optional<Period> PeriodFromIsoString(std::string_view text) noexcept {
  std::size_t at = 0;
  bool negateAll = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negateAll = text[at] == '-';
    ++at;
  }
  if (at == text.size() || text[at] != 'P') {
    return std::nullopt;
  }
  ++at;
  std::int64_t fields[3] = {0, 0, 0};
  std::size_t nextUnit = 0;  // the first unit that may still come, [0, 3]
  bool any = false;
  while (at < text.size()) {
    const std::size_t unit = detail::ReadPeriodField(text, at, negateAll, nextUnit, fields);
    if (unit == 3) {
      return std::nullopt;
    }
    nextUnit = unit + 1;
    any = true;
  }
  if (!any) {
    return std::nullopt;
  }
  return Period{fields[0], static_cast<std::int32_t>(fields[1]), fields[2]};
}

// Writes ToIsoString(period) on `out`; a width set on the stream applies to
// the whole text.
//   std::cout << Period{1, 1, 3};  // P1Y1M3D
inline std::ostream& operator<<(std::ostream& out, const Period& period) {
  detail::PeriodTextBuffer buffer{};
  return out << detail::PeriodText(period, buffer);
}

}  // namespace datedriver

// std::format support, where the standard library has <format> (DateType.h
// then defines DATEDRIVER_HAS_FORMAT), for char and wchar_t: the text of
// ToIsoString, under the options of a string ("{}", "{:>12}", "{:*^14}").
//   std::format("{}", datedriver::Period{3, 11, 30});  // "P3Y11M30D"
#if defined(DATEDRIVER_HAS_FORMAT)
template <typename CharT>
requires std::is_same_v<CharT, char> || std::is_same_v<CharT, wchar_t>
struct std::formatter<datedriver::Period, CharT> {
  constexpr auto parse(std::basic_format_parse_context<CharT>& context) {
    return text_.parse(context);
  }

  template <typename Context>
  typename Context::iterator format(const datedriver::Period& period, Context& context) const {
    datedriver::detail::PeriodTextBuffer buffer{};
    const std::string_view text = datedriver::detail::PeriodText(period, buffer);
    // The text is ASCII: each character widens as it is.
    CharT wide[datedriver::detail::kLongestPeriodText];
    for (std::size_t i = 0; i < text.size(); ++i) {
      wide[i] = static_cast<CharT>(text[i]);
    }
    return text_.format(std::basic_string_view<CharT>(wide, text.size()), context);
  }

 private:
  std::formatter<std::basic_string_view<CharT>, CharT> text_;
};
#endif

#endif  // DATEDRIVER_CPLUSPLUS >= 202002L

#endif  // DATEDRIVER_PERIOD_H_
