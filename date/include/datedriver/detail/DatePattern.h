// The pattern engine behind DateType's Format and Parse and its formatters: a
// pattern is literal characters and conversions ("%Y", "%-d"); GatherPattern
// writes a date by a pattern, a piece at a time into a caller's buffer. Not
// for callers: DateType::Format, DateType::Parse, std::formatter<DateType>
// and fmt::formatter<DateType> are its public face.
//
// Example:
//   char text[detail::kGatherRoom];
//   std::size_t at = 0;
//   detail::GatherPattern(DateType(2, 12, 2001), std::string_view("%d.%m.%Y"), at, text);
//   // 10: "12.02.2001", and at is 8, the pattern's end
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

// What a conversion letter stands for: none, a number (which takes the flag
// '-'), a text of digits first that takes no flag (%F, %D, %x), or any other
// text (names, %n, %t, %%).
enum class ConversionKind : unsigned char { kNone, kNumber, kDigitsFirst, kText };

// The kind of %letter.
//   KindOfConversion('m');  // kNumber
//   KindOfConversion('Q');  // kNone
constexpr ConversionKind KindOfConversion(char letter) noexcept {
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
      return ConversionKind::kNumber;
    case 'F':
    case 'D':
    case 'x':
      return ConversionKind::kDigitsFirst;
    case 'a':
    case 'b':
    case 'A':
    case 'h':
    case 'B':
    case 'n':
    case 't':
    case '%':
      return ConversionKind::kText;
    default:
      return ConversionKind::kNone;
  }
}

// The kind of every ASCII character as a conversion letter, looked up where
// a pattern is walked: one load where the switch costs a dozen instructions.
struct ConversionKinds {
  ConversionKind kinds[128];
};
constexpr ConversionKinds MakeConversionKinds() noexcept {
  ConversionKinds table{};
  for (int c = 0; c < 128; ++c) {
    table.kinds[c] = KindOfConversion(static_cast<char>(c));
  }
  return table;
}
inline constexpr ConversionKinds kConversionKinds = MakeConversionKinds();

// Whether %letter is a conversion this engine knows (`unpadded` for the
// flag '-', which only the numeric ones take); any character of CharT.
//   IsConversion('F', false);  // true
//   IsConversion('F', true);   // false: %-F is no conversion
template <typename CharT>
constexpr bool IsConversion(CharT letter, bool unpadded) noexcept {
  // Conversions are ASCII letters (and '%'); anything wider is none (a
  // negative char too, which the unsigned cast takes past 127).
  if (static_cast<unsigned long>(letter) > 127U) {
    return false;
  }
  const ConversionKind kind = kConversionKinds.kinds[static_cast<unsigned char>(letter)];
  return kind == ConversionKind::kNumber || (kind != ConversionKind::kNone && !unpadded);
}

// Whether %letter writes (and reads) digits first, so that a field of its
// own before it must stop at its padded width ("%Y%m%d").
//   StartsWithDigits('F');  // true
//   StartsWithDigits('B');  // false
constexpr bool StartsWithDigits(char letter) noexcept {
  if (static_cast<unsigned char>(letter) > 127U) {
    return false;
  }
  const ConversionKind kind = kConversionKinds.kinds[static_cast<unsigned char>(letter)];
  return kind == ConversionKind::kNumber || kind == ConversionKind::kDigitsFirst;
}

// Whether `pattern`, up to the first '}' or its end, is literals and known
// conversions, and where it ends: the first '}', or pattern.size(). The
// formatters' options end there; '{' is no literal of theirs.
//   PatternEnd(std::string_view("%d.%m.%Y}x"));  // 8
//   PatternEnd(std::string_view("%Q"));          // kNoPattern
inline constexpr std::size_t kNoPattern = static_cast<std::size_t>(-1);
template <typename CharT>
constexpr std::size_t PatternEnd(std::basic_string_view<CharT> pattern) noexcept {
  const std::size_t size = pattern.size();
  for (std::size_t at = 0; at < size; ++at) {
    const CharT c = pattern[at];
    if (c != CharT('%')) {
      if (c == CharT('}')) {
        return at;
      }
      if (c == CharT('{')) {
        return kNoPattern;
      }
      continue;
    }
    const bool unpadded = at + 1 < size && pattern[at + 1] == CharT('-');
    at += unpadded ? 2 : 1;
    if (at >= size || !IsConversion(pattern[at], unpadded)) {
      return kNoPattern;
    }
  }
  return size;
}

// The room GatherPattern writes in: it stops once more than kGatherText
// characters are written, and one conversion writes at most kConversionRoom
// ("-2147483648-12-31", %F, is seventeen).
inline constexpr std::size_t kGatherText = 64;
inline constexpr std::size_t kConversionRoom = 24;
inline constexpr std::size_t kGatherRoom = kGatherText + kConversionRoom;

// Writes conversion %letter (known to IsConversion; `unpadded` for the flag
// '-') of `date`, a day of the calendar, at `out` (kConversionRoom
// characters), and returns the text's length: a pattern of one conversion,
// written without a walk.
//   WriteConversion(DateType(2, 12, 2001), 'F', false, out);  // 10: "2001-02-12"
DATEDRIVER_EXPORT std::size_t WriteConversion(const DateType& date, char letter, bool unpadded,
                                              char* out) noexcept;

// Writes `date` (a day of the calendar) by `pattern` from its character `at`
// into `out` (kGatherRoom characters), until the pattern ends or more than
// kGatherText characters are written; moves `at` past what it wrote and
// returns the count. kNoPattern for an unknown conversion or a lone '%' at
// the end (`at` then stands before it). Every character of the pattern but
// its conversions is copied as it is.
//   GatherPattern(DateType(2, 12, 2001), std::string_view("%F"), at = 0, out);  // 10
DATEDRIVER_EXPORT std::size_t GatherPattern(const DateType& date, std::string_view pattern,
                                            std::size_t& at, char* out) noexcept;
DATEDRIVER_EXPORT std::size_t GatherPattern(const DateType& date, std::wstring_view pattern,
                                            std::size_t& at, wchar_t* out) noexcept;

}  // namespace detail
}  // namespace datedriver

#endif  // DATEDRIVER_CPLUSPLUS >= 202002L

#endif  // DATEDRIVER_DETAIL_DATEPATTERN_H_
