// The pattern engine behind DateType's Format and Parse and its formatters.
// A pattern is literal characters and conversions, each
//
//   %[flags][width]letter
//
// the flags any of '-' (no padding), '_' (pad with blanks), '0' (pad with
// zeros), '^' and '#' (names in upper case), the width a number from 1 to
// kWidestField (the places the field takes at least). This header holds the
// one table of conversions (kConversionList) and the one walk of a pattern
// (NextPiece), which the checker (PatternEnd, CheckPattern), the writer
// (GatherPattern, WriteConversion: DatePattern.cpp) and the reader
// (ParsePattern, ReadByPattern: DatePatternReader.cpp) all take their
// pieces from, and the public names of patterns and their errors
// (DatePattern, PatternError, ParseError). The rest is not for callers:
// DateType::Format, Parse, ParseFront and the formatters are its public
// face.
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
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "datedriver/detail/CalendarArithmetic.h"

namespace datedriver {

class DateType;

// Why DateType::ParseFront read no date from a text.
enum class ParseError : unsigned char {
  kNone,               // a date was read
  kUnknownConversion,  // the pattern has a piece that is no conversion ("%Q", a lone '%')
  kMismatch,           // the text does not match the pattern where reading stopped
  kOutOfRange,         // a field's number lies outside its range (month 13, day 32)
  kContradiction,      // fields disagree with each other or with the date (a wrong weekday)
  kIncomplete,         // the fields read do not determine a day ("%Y-%m")
  kNoDay,              // the fields name no day of the calendar (2/29/2001, year 0)
};

// What a ParseError means, in a few words.
//   Describe(ParseError::kOutOfRange);  // "a field is out of range"
constexpr std::string_view Describe(ParseError error) noexcept {
  switch (error) {
    case ParseError::kNone:
      return "a date was read";
    case ParseError::kUnknownConversion:
      return "the pattern has an unknown conversion";
    case ParseError::kMismatch:
      return "the text does not match the pattern";
    case ParseError::kOutOfRange:
      return "a field is out of range";
    case ParseError::kContradiction:
      return "the fields contradict each other";
    case ParseError::kIncomplete:
      return "the fields do not determine a day";
    default:
      return "the fields name no day of the calendar";  // kNoDay
  }
}

namespace detail {

// What a conversion letter stands for: none, a number, a text of digits
// first (%F, %D, %x), a name (%a, %A, %b, %h, %B, which '^' and '#' write in
// upper case), or another text (%n, %t, %%).
enum class ConversionKind : unsigned char { kNone, kNumber, kDigitsFirst, kName, kText };

// What the table says of a conversion: its kind and, for a number, the
// places it takes unflagged, whether a minus sign stands apart from them (%Y
// and %G pad the magnitude to four digits, "-0001"; %C counts the sign among
// its two places, "-1"), whether it pads with blanks (%e), and whether its
// number is unbounded: a sign, then as many digits as it has (%Y, %G, %C),
// which the reader reads greedily.
struct ConversionTraits {
  ConversionKind kind;
  unsigned char places;
  bool signApart;
  bool blankPad;
  bool unbounded;
};

// The one table of conversions: each letter and what it is. The next
// conversion is one line here, one case of the writer and one of the reader.
struct ConversionEntry {
  char letter;
  ConversionTraits traits;
};
inline constexpr ConversionEntry kConversionList[] = {
    {'Y', {ConversionKind::kNumber, 4, true, false, true}},    // the year
    {'C', {ConversionKind::kNumber, 2, false, false, true}},   // the year / 100, rounded down
    {'y', {ConversionKind::kNumber, 2, false, false, false}},  // the year modulo 100
    {'m', {ConversionKind::kNumber, 2, false, false, false}},  // the month
    {'d', {ConversionKind::kNumber, 2, false, false, false}},  // the day
    {'e', {ConversionKind::kNumber, 2, false, true, false}},   // the day, blank-padded
    {'j', {ConversionKind::kNumber, 3, false, false, false}},  // the day of the year
    {'u', {ConversionKind::kNumber, 1, false, false, false}},  // the weekday, 1 Monday to 7 Sunday
    {'w', {ConversionKind::kNumber, 1, false, false, false}},  // the weekday, 0 Sunday to 6
    {'G', {ConversionKind::kNumber, 4, true, false, true}},    // the ISO 8601 week-year
    {'g', {ConversionKind::kNumber, 2, false, false, false}},  // the week-year modulo 100
    {'V', {ConversionKind::kNumber, 2, false, false, false}},  // the ISO 8601 week
    {'U', {ConversionKind::kNumber, 2, false, false, false}},  // the week from the first Sunday
    {'W', {ConversionKind::kNumber, 2, false, false, false}},  // the week from the first Monday
    {'F', {ConversionKind::kDigitsFirst, 0, false, false, false}},  // %Y-%m-%d
    {'D', {ConversionKind::kDigitsFirst, 0, false, false, false}},  // %m/%d/%y
    {'x', {ConversionKind::kDigitsFirst, 0, false, false, false}},  // %m/%d/%y
    {'a', {ConversionKind::kName, 0, false, false, false}},  // the weekday's name, abbreviated
    {'A', {ConversionKind::kName, 0, false, false, false}},  // the weekday's name
    {'b', {ConversionKind::kName, 0, false, false, false}},  // the month's name, abbreviated
    {'h', {ConversionKind::kName, 0, false, false, false}},  // the month's name, abbreviated
    {'B', {ConversionKind::kName, 0, false, false, false}},  // the month's name
    {'n', {ConversionKind::kText, 0, false, false, false}},  // a line end
    {'t', {ConversionKind::kText, 0, false, false, false}},  // a tab
    {'%', {ConversionKind::kText, 0, false, false, false}},  // a '%'
};

// What %letter is, by the table.
//   TraitsOf('m');  // a number of two places
//   TraitsOf('Q');  // kNone
constexpr ConversionTraits TraitsOf(char letter) noexcept {
  for (const ConversionEntry& entry : kConversionList) {
    if (entry.letter == letter) {
      return entry.traits;
    }
  }
  return {ConversionKind::kNone, 0, false, false, false};
}

// The table for every ASCII character, looked up where a pattern is walked:
// one load where the switch costs a dozen instructions.
struct ConversionTable {
  ConversionTraits traits[128];
};
constexpr ConversionTable MakeConversionTable() noexcept {
  ConversionTable table{};
  for (int c = 0; c < 128; ++c) {
    table.traits[c] = TraitsOf(static_cast<char>(c));
  }
  return table;
}
inline constexpr ConversionTable kConversions = MakeConversionTable();

// The traits of any character of CharT as a letter: kNone past ASCII (a
// negative char too, which the unsigned cast takes past 127).
template <typename CharT>
constexpr ConversionTraits TraitsOfChar(CharT letter) noexcept {
  if (static_cast<unsigned long>(letter) > 127U) {
    return {ConversionKind::kNone, 0, false, false, false};
  }
  return kConversions.traits[static_cast<unsigned char>(letter)];
}

// The widest field width a pattern takes ("%64A").
inline constexpr unsigned kWidestField = 64;

// A conversion as a pattern spells it. `pad` is the last of the flags '-',
// '_' and '0' ('\0' for none), `upper` is set by '^' or '#', `width` is 0
// when none is given. Aligned as one 32-bit word, so that it is stored and
// read back whole (a formatter stores it as it parses and reads it as it
// writes).
struct alignas(4) Conversion {
  char letter = '\0';
  char pad = '\0';
  bool upper = false;
  std::uint8_t width = 0;

  // Whether it is the letter alone: written and read by the fast paths.
  [[nodiscard]] constexpr bool Plain() const noexcept {
    return pad == '\0' && !upper && width == 0;
  }
};

// The piece of a pattern at a place: a literal character (letter '\0') or a
// conversion, and the place after it.
struct PatternPiece {
  std::size_t next = 0;
  Conversion conversion;
};

// What CheckPattern finds wrong with a pattern.
enum class PatternError : unsigned char {
  kNone,
  kUnknownConversion,  // an unknown letter, or none after the flags and width
  kLonePercent,        // a '%' at the pattern's end
  kWidthTooWide,       // a width above kWidestField
};

// The one walk of a pattern: the piece that starts at `at` (< pattern.size())
// into `piece`; kNone, or what makes the '%' at `at` no conversion.
//   NextPiece(std::string_view("%-d."), 0, piece);  // kNone: {next 3, 'd', '-'}
//   NextPiece(std::string_view("%Q"), 0, piece);    // kUnknownConversion
template <typename CharT>
constexpr PatternError NextPiece(std::basic_string_view<CharT> pattern, std::size_t at,
                                 PatternPiece& piece) noexcept {
  const std::size_t size = pattern.size();
  piece.conversion = Conversion{};
  if (pattern[at] != CharT('%')) {
    piece.next = at + 1;
    return PatternError::kNone;
  }
  std::size_t next = at + 1;
  if (next == size) {
    return PatternError::kLonePercent;
  }
  // The letter at once, the common case; otherwise flags, then a width.
  ConversionTraits traits = TraitsOfChar(pattern[next]);
  if (traits.kind == ConversionKind::kNone) {
    for (; next < size; ++next) {
      const CharT c = pattern[next];
      if (c == CharT('-') || c == CharT('_') || c == CharT('0')) {
        piece.conversion.pad = static_cast<char>(c);
      } else if (c == CharT('^') || c == CharT('#')) {
        piece.conversion.upper = true;
      } else {
        break;
      }
    }
    unsigned width = 0;  // [0, kWidestField]
    for (; next < size && pattern[next] >= CharT('0') && pattern[next] <= CharT('9'); ++next) {
      width = width * 10 + static_cast<unsigned>(pattern[next] - CharT('0'));
      if (width > kWidestField) {
        return PatternError::kWidthTooWide;
      }
    }
    if (next == size) {
      return PatternError::kLonePercent;
    }
    traits = TraitsOfChar(pattern[next]);
    if (traits.kind == ConversionKind::kNone) {
      return PatternError::kUnknownConversion;
    }
    piece.conversion.width = static_cast<std::uint8_t>(width);
  }
  piece.conversion.letter = static_cast<char>(pattern[next]);
  piece.next = next + 1;
  return PatternError::kNone;
}

// Whether a pattern is literals and known conversions: kNone, or what is
// wrong and where (the '%' of the piece).
//   CheckPattern(std::string_view("%d.%m.%Y"));  // {kNone, 8}
//   CheckPattern(std::string_view("%d.%Q"));     // {kUnknownConversion, 3}
struct PatternCheck {
  PatternError error;
  std::size_t at;
};
template <typename CharT>
constexpr PatternCheck CheckPattern(std::basic_string_view<CharT> pattern) noexcept {
  PatternPiece piece;
  for (std::size_t at = 0; at < pattern.size(); at = piece.next) {
    const PatternError error = NextPiece(pattern, at, piece);
    if (error != PatternError::kNone) {
      return {error, at};
    }
  }
  return {PatternError::kNone, pattern.size()};
}

// Whether `pattern`, up to the first '}' or its end, is literals and known
// conversions, and where it ends: the first '}', or pattern.size(). The
// formatters' options end there; '{' is no literal of theirs.
//   PatternEnd(std::string_view("%d.%m.%Y}x"));  // 8
//   PatternEnd(std::string_view("%Q"));          // kNoPattern
inline constexpr std::size_t kNoPattern = static_cast<std::size_t>(-1);
template <typename CharT>
constexpr std::size_t PatternEnd(std::basic_string_view<CharT> pattern) noexcept {
  PatternPiece piece;
  for (std::size_t at = 0; at < pattern.size(); at = piece.next) {
    const CharT c = pattern[at];
    if (c == CharT('}')) {
      return at;
    }
    if (c == CharT('{')) {
      return kNoPattern;
    }
    // A literal or a letter after '%' at once, the common cases.
    if (c != CharT('%')) {
      piece.next = at + 1;
    } else if (at + 1 < pattern.size() &&
               TraitsOfChar(pattern[at + 1]).kind != ConversionKind::kNone) {
      piece.next = at + 2;
    } else if (NextPiece(pattern, at, piece) != PatternError::kNone) {
      return kNoPattern;
    }
  }
  return pattern.size();
}

// The room GatherPattern writes in: it stops once more than kGatherText
// characters are written, and one conversion writes at most kConversionRoom
// (a field of the widest width; unflagged, "-2147483648-12-31", %F, is
// seventeen).
inline constexpr std::size_t kGatherText = 64;
inline constexpr std::size_t kConversionRoom = kWidestField;
inline constexpr std::size_t kGatherRoom = kGatherText + kConversionRoom;

// Writes `conversion` (a known one, as NextPiece gives it) of `date`, a
// day of the calendar, at `out` (kConversionRoom characters), and returns
// the text's length: a pattern of one conversion, written without a walk.
//   WriteConversion(DateType(2, 12, 2001), {'F'}, out);  // 10: "2001-02-12"
DATEDRIVER_EXPORT std::size_t WriteConversion(const DateType& date, Conversion conversion,
                                              char* out) noexcept;

// Writes `date` (a day of the calendar) by `pattern` from its character `at`
// into `out` (kGatherRoom characters), until the pattern ends or more than
// kGatherText characters are written; moves `at` past what it wrote and
// returns the count. kNoPattern for a piece that is no conversion (`at` then
// stands at its '%'). Every character of the pattern but its conversions is
// copied as it is.
//   GatherPattern(DateType(2, 12, 2001), std::string_view("%F"), at = 0, out);  // 10
DATEDRIVER_EXPORT std::size_t GatherPattern(const DateType& date, std::string_view pattern,
                                            std::size_t& at, char* out) noexcept;
DATEDRIVER_EXPORT std::size_t GatherPattern(const DateType& date, std::wstring_view pattern,
                                            std::size_t& at, wchar_t* out) noexcept;

// The date that `text` spells under `pattern`, as DateType::Parse says, or
// kNoDate. Its home is the pattern engine's reader (DatePatternReader.cpp).
DATEDRIVER_EXPORT CivilDate ParsePattern(std::string_view pattern, std::string_view text) noexcept;
DATEDRIVER_EXPORT CivilDate ParsePattern(std::wstring_view pattern,
                                         std::wstring_view text) noexcept;

// What reading a text by a pattern gave: the date (kNoDate when none), where
// reading stopped in the text, and, when there is no date, why and at which
// place of the pattern.
struct ParseOutcome {
  CivilDate date;
  std::size_t textAt;
  std::size_t patternAt;
  datedriver::ParseError error;
};

// Reads `text` by `pattern`: the whole text, or with `whole` false as much
// of its front as the pattern matches. Its home is DatePatternReader.cpp.
//   ReadByPattern("%F", "2001-02-12T10:00", false);  // {2001-02-12, 10, 2, kNone}
DATEDRIVER_EXPORT ParseOutcome ReadByPattern(std::string_view pattern, std::string_view text,
                                             bool whole) noexcept;
DATEDRIVER_EXPORT ParseOutcome ReadByPattern(std::wstring_view pattern, std::wstring_view text,
                                             bool whole) noexcept;

// Stands in a constant evaluation only when a literal pattern is not one:
// the compiler then stops at its call and names it.
void UnknownConversionInThePattern();

}  // namespace detail

// What is wrong with a pattern, and where: DatePattern::Check.
using PatternError = detail::PatternError;
using PatternCheck = detail::PatternCheck;

// A pattern of DateType::Format and Parse that is known to be one: literals
// and known conversions only, so that Format of it never gives an empty
// text for a day of the calendar. A literal is checked when it compiles,
// as std::format checks its format strings: an unknown conversion, a lone
// '%' or a width above 64 does not compile. A pattern known only at run
// time goes through Check, which says what is wrong and where, or
// FromString.
//   DateType(2, 12, 2001).Format("%d.%m.%Y");           // checked at compile time
//   DateType(2, 12, 2001).Format("%d.%Q");              // does not compile
//   DatePattern::Check("%d.%Q");                        // {kUnknownConversion, 3}
//   DatePattern::FromString(userText);                  // checked at run time
template <typename CharT>
class BasicDatePattern {
 public:
  // A pattern known when the program compiles: a string literal, a
  // constexpr string_view.
  template <typename Text>
  requires std::is_convertible_v<const Text&, std::basic_string_view<CharT>>
  consteval BasicDatePattern(const Text& literal) noexcept  // NOLINT(google-explicit-constructor)
      : text_(literal) {
    if (detail::CheckPattern(text_).error != PatternError::kNone) {
      detail::UnknownConversionInThePattern();
    }
  }

  // Whether `pattern` is one, and if not, what is wrong and where (the '%'
  // of the piece that is no conversion).
  //   DatePattern::Check("%d.%m.%Y");  // {kNone, 8}
  //   DatePattern::Check("100%");      // {kLonePercent, 3}
  static constexpr PatternCheck Check(std::basic_string_view<CharT> pattern) noexcept {
    return detail::CheckPattern(pattern);
  }

  // The pattern `pattern` when it is one (Check says why not).
  static constexpr std::optional<BasicDatePattern> FromString(
      std::basic_string_view<CharT> pattern) noexcept {
    if (Check(pattern).error != PatternError::kNone) {
      return std::nullopt;
    }
    return BasicDatePattern(pattern, Checked{});
  }

  [[nodiscard]] constexpr std::basic_string_view<CharT> Text() const noexcept { return text_; }

 private:
  struct Checked {};
  constexpr BasicDatePattern(std::basic_string_view<CharT> text, Checked /*checked*/) noexcept
      : text_(text) {}

  std::basic_string_view<CharT> text_;
};
using DatePattern = BasicDatePattern<char>;
using WDatePattern = BasicDatePattern<wchar_t>;

namespace detail {

// Whether a Pattern argument of Format or Parse is a text known at run time:
// convertible to a string_view of CharT, and not an array of const
// characters (a string literal), which goes to the checked BasicDatePattern.
template <typename Pattern, typename CharT>
concept RuntimePattern = std::is_convertible_v<const Pattern&, std::basic_string_view<CharT>> &&
                         !std::is_same_v<std::remove_cvref_t<Pattern>, BasicDatePattern<CharT>> &&
                         !(std::is_array_v<std::remove_reference_t<Pattern>> &&
                           std::is_const_v<std::remove_extent_t<std::remove_reference_t<Pattern>>>);

}  // namespace detail
}  // namespace datedriver

#endif  // DATEDRIVER_CPLUSPLUS >= 202002L

#endif  // DATEDRIVER_DETAIL_DATEPATTERN_H_
