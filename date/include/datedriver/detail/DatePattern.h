// The pattern engine behind DateType's Format and Parse and its formatters: a
// pattern is literal characters and conversions ("%Y", "%-d"),
// walked one step at a time by NextPatternStep; WriteConversion writes one
// conversion of a date. Not for callers: DateType::Format, DateType::Parse,
// std::formatter<DateType> and fmt::formatter<DateType> are its public face.
//
// Example:
//   std::string_view rest = "%d.%m.%Y";
//   detail::NextPatternStep(rest);  // the conversion 'd'; rest is ".%m.%Y"
//
// Conversions are ASCII letters; every other character of a pattern is
// literal, so a pattern in any character type (char, wchar_t) is walked the
// same way.
#ifndef DATEDRIVER_DETAIL_DATEPATTERN_H_
#define DATEDRIVER_DETAIL_DATEPATTERN_H_

#include "datedriver/detail/Config.h"

#if DATEDRIVER_CPLUSPLUS >= 202002L  // otherwise Config.h has stopped with its #error

#include <cstddef>
#include <string_view>

namespace datedriver {

class DateType;

namespace detail {

// Room for the longest text one conversion writes: "-2147483648-12-31" (%F),
// seventeen characters.
inline constexpr std::size_t kConversionRoom = 24;
struct ConversionBuffer {
  char chars[kConversionRoom];
  [[nodiscard]] constexpr char* data() noexcept { return chars; }
};

// Whether %letter is a conversion this engine knows (`unpadded` for the
// flag '-', which only the numeric ones take).
//   IsConversion('F', false);  // true
//   IsConversion('F', true);   // false: %-F is no conversion
constexpr bool IsConversion(char letter, bool unpadded) noexcept {
  // A switch rather than a search of a string: the walk of every pattern
  // asks this.
  switch (letter) {
    case 'Y':
    case 'C':
    case 'y':
    case 'm':
    case 'd':
    case 'e':
    case 'j':
    case 'u':
    case 'w':
    case 'G':
    case 'g':
    case 'V':
    case 'U':
    case 'W':
      return true;
    case 'a':
    case 'b':
    case 'A':
    case 'h':
    case 'B':
    case 'F':
    case 'D':
    case 'x':
    case 'n':
    case 't':
    case '%':
      return !unpadded;
    default:
      return false;
  }
}

// Whether %letter writes (and reads) digits first, so that a field of its
// own before it must stop at its padded width ("%Y%m%d").
constexpr bool StartsWithDigits(char letter) noexcept {
  switch (letter) {
    case 'Y':
    case 'C':
    case 'y':
    case 'm':
    case 'd':
    case 'e':
    case 'j':
    case 'u':
    case 'w':
    case 'G':
    case 'g':
    case 'V':
    case 'U':
    case 'W':
    case 'F':
    case 'D':
    case 'x':
      return true;
    default:
      return false;
  }
}

// Writes conversion %letter (known to IsConversion) of `date`, which must be
// a day of the calendar, at `out`, which has room for kConversionRoom
// characters; returns the text's length. ASCII only.
//   WriteConversion(DateType(2, 12, 2001), 'F', false, out);  // "2001-02-12"
DATEDRIVER_EXPORT std::size_t WriteConversion(const DateType& date, char letter, bool unpadded,
                                              char* out) noexcept;

// One step of a pattern: a run of literal characters, a conversion, the
// pattern's end, or a fault (an unknown conversion, a lone '%' at the end).
template <typename CharT>
struct PatternStep {
  enum class Kind : unsigned char { kLiteral, kConversion, kEnd, kFault };
  Kind kind;
  std::basic_string_view<CharT> literal;  // kLiteral: the run, no '%' in it
  char letter;                            // kConversion
  bool unpadded;                          // kConversion: the flag '-'
};

// The first step of `rest`, which it then leaves after that step (a fault
// leaves it as it is).
//   NextPatternStep(rest = "%-m/%d");  // conversion 'm' unpadded; rest is "/%d"
template <typename CharT>
constexpr PatternStep<CharT> NextPatternStep(std::basic_string_view<CharT>& rest) noexcept {
  using Step = PatternStep<CharT>;
  if (rest.empty()) {
    return {Step::Kind::kEnd, {}, '\0', false};
  }
  if (rest[0] != CharT('%')) {
    // Literal runs are short: a plain loop beats a library search here.
    std::size_t length = 1;
    while (length < rest.size() && rest[length] != CharT('%')) {
      ++length;
    }
    const Step step{Step::Kind::kLiteral, rest.substr(0, length), '\0', false};
    rest.remove_prefix(length);
    return step;
  }
  const bool unpadded = rest.size() > 1 && rest[1] == CharT('-');
  const std::size_t at = unpadded ? 2 : 1;
  // Conversions are ASCII letters (and '%'); anything wider is none.
  if (rest.size() <= at || rest[at] < CharT(1) || rest[at] > CharT(127) ||
      !IsConversion(static_cast<char>(rest[at]), unpadded)) {
    return {Step::Kind::kFault, {}, '\0', false};
  }
  const Step step{Step::Kind::kConversion, {}, static_cast<char>(rest[at]), unpadded};
  rest.remove_prefix(at + 1);
  return step;
}

// Whether every step of `pattern` is a literal or a known conversion.
//   IsPattern(std::string_view("%d.%m.%Y"));  // true
//   IsPattern(std::string_view("%Q"));        // false
template <typename CharT>
constexpr bool IsPattern(std::basic_string_view<CharT> pattern) noexcept {
  // What NextPatternStep decides, by a plain walk: the formatters ask this of
  // every format they parse.
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    if (pattern[at] != CharT('%')) {
      continue;
    }
    const bool unpadded = at + 1 < pattern.size() && pattern[at + 1] == CharT('-');
    at += unpadded ? 2 : 1;
    if (at >= pattern.size() || pattern[at] < CharT(1) || pattern[at] > CharT(127) ||
        !IsConversion(static_cast<char>(pattern[at]), unpadded)) {
      return false;
    }
  }
  return true;
}

// Calls `write(text)` for each piece of `date` written by `pattern`, a
// pattern IsPattern accepts and a date that is a day of the calendar: each
// literal run as a std::basic_string_view<CharT>, each conversion as a
// std::string_view of ASCII.
template <typename CharT, typename Write>
constexpr void WritePattern(const DateType& date, std::basic_string_view<CharT> pattern,
                            Write&& write) {
  ConversionBuffer buffer{};
  const char* const text = buffer.data();  // const: see FormatMonthDayYear
  for (;;) {
    const PatternStep<CharT> step = NextPatternStep(pattern);
    switch (step.kind) {
      case PatternStep<CharT>::Kind::kLiteral:
        write(step.literal);
        break;
      case PatternStep<CharT>::Kind::kConversion:
        write(std::string_view(text,
                               WriteConversion(date, step.letter, step.unpadded, buffer.data())));
        break;
      case PatternStep<CharT>::Kind::kEnd:
      case PatternStep<CharT>::Kind::kFault:
        return;
    }
  }
}

}  // namespace detail
}  // namespace datedriver

#endif  // DATEDRIVER_CPLUSPLUS >= 202002L

#endif  // DATEDRIVER_DETAIL_DATEPATTERN_H_
