// The pattern engine's writer: a date written by a pattern (GatherPattern,
// which Format and the formatters share). The pattern's pieces come from the
// one walk in detail/DatePattern.h; the reader is DatePatternReader.cpp.
#include "datedriver/detail/DatePattern.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "datedriver/Calendar.h"
#include "datedriver/DateType.h"
#include "datedriver/detail/CalendarArithmetic.h"
#include "datedriver/detail/DateText.h"
#include "datedriver/detail/Weeks.h"

namespace datedriver {
namespace {

// Floor division and remainder by 100: 100 * FloorHundreds(y) + y mod 100 is
// y, the remainder always in [0, 99] ("-1" and "99" for -1).
constexpr std::int64_t FloorHundreds(std::int64_t year) noexcept {
  return (year >= 0 ? year : year - 99) / 100;
}
constexpr std::int64_t ModHundred(std::int64_t year) noexcept {
  return year - FloorHundreds(year) * 100;  // [0, 99]
}

// Every pair of DateText's table is its number's two digits.
constexpr bool DigitPairsAreTheirNumbers() noexcept {
  for (std::size_t value = 0; value < 100; ++value) {
    if (detail::kDigitPairs.chars[2 * value] != static_cast<char>('0' + value / 10) ||
        detail::kDigitPairs.chars[2 * value + 1] != static_cast<char>('0' + value % 10)) {
      return false;
    }
  }
  return detail::kDigitPairs.chars[200] == '\0';
}
static_assert(DigitPairsAreTheirNumbers());

// Writes `value` (0 to 999) in at most `digits` places (2 or 3), padded
// with `pad`, or without padding when `unpadded`.
DATEDRIVER_ALWAYS_INLINE char* WriteField(char* at, std::int32_t value, int digits, char pad,
                                          bool unpadded) noexcept {
  if (digits == 2 && !unpadded) {
    // The common case without a branch on the value, whose tens digit the
    // dates' order does not foretell: value in [0, 99].
    const char* const pair = detail::kDigitPairs.chars + std::ptrdiff_t{2} * value;  // [0, 99]
    const char tens = pair[0];
    at[0] = value < 10 ? pad : tens;
    at[1] = pair[1];
    return at + 2;
  }
  if (!unpadded) {
    if (digits == 3 && value < 100) {
      *at++ = pad;
    }
    if (value < 10) {
      *at++ = pad;
    }
  }
  if (value >= 100) {
    *at++ = static_cast<char>('0' + value / 100);
  }
  if (value >= 10) {
    *at++ = static_cast<char>('0' + value / 10 % 10);
  }
  *at++ = static_cast<char>('0' + value % 10);
  return at;
}

char* WriteText(char* at, std::string_view text) noexcept {
  for (const char c : text) {
    *at++ = c;
  }
  return at;
}

// A year as %Y and %G write it: at least four digits, '-' when negative.
DATEDRIVER_ALWAYS_INLINE char* WriteYear(char* at, std::int64_t year, bool unpadded) noexcept {
  if (year >= 1000 && year <= 9999) {
    // The common case at once.
    const auto y = static_cast<std::int32_t>(year);
    const char* const high = detail::kDigitPairs.chars + std::ptrdiff_t{2} * (y / 100);  // [10, 99]
    const char* const low = detail::kDigitPairs.chars + std::ptrdiff_t{2} * (y % 100);   // [0, 99]
    at[0] = high[0];
    at[1] = high[1];
    at[2] = low[0];
    at[3] = low[1];
    return at + 4;
  }
  return detail::WriteDecimal(at, year, unpadded ? 1 : 4);
}

// The century as %C writes it: two places at least, the sign counted ("20",
// "00", "-1").
char* WriteCentury(char* at, std::int64_t year, bool unpadded) noexcept {
  const std::int64_t century = FloorHundreds(year);
  return detail::WriteDecimal(at, century, unpadded || century < 0 ? 1 : 2);
}

// The week of the year whose first week starts on its first `firstWeekday`
// (0 Sunday, 1 Monday); days before it lie in week 0. `dayOfYear` counts from
// 1, `weekday` from Sunday = 0.
constexpr std::int32_t WeekOfYear(std::int32_t dayOfYear, std::int32_t weekday,
                                  std::int32_t firstWeekday) noexcept {
  const std::int32_t intoWeek = (weekday - firstWeekday + 7) % 7;  // [0, 6]
  return (dayOfYear - 1 + 7 - intoWeek) / 7;                       // [0, 53]
}

// The ISO week date of `date`, out of line: only %G, %g and %V need it, and
// inlined into the conversion switch three times (clang inlines
// ToIsoWeekDate wherever it is called) it makes every other conversion
// slower.
//   IsoWeekOf(DateType(1, 1, 2005));  // {2004, 53, 6}
DATEDRIVER_NOINLINE IsoWeekDate IsoWeekOf(const DateType& date) noexcept {
  return date.ToIsoWeekDate();
}

// Writes conversion %letter (a known one) of `date`, which must be a day of
// the calendar, at `out`, which has room for kConversionRoom characters;
// returns the text's length. ASCII only. `unpadded` (the flag '-') drops a
// number's padding and changes no other text.
//   Convert(DateType(2, 12, 2001), 'F', false, out);  // 10: "2001-02-12"
DATEDRIVER_ALWAYS_INLINE std::size_t Convert(const DateType& date, char letter, bool unpadded,
                                             char* out) noexcept {
  char* const start = out;
  char* at = start;
  const std::int32_t year = date.YearIs();
  const std::int32_t month = date.MonthIs();
  const std::int32_t day = date.DayIs();
  switch (letter) {
    case 'Y':
      at = WriteYear(at, year, unpadded);
      break;
    case 'C':
      at = WriteCentury(at, year, unpadded);
      break;
    case 'y':
      at = WriteField(at, static_cast<std::int32_t>(ModHundred(year)), 2, '0', unpadded);
      break;
    case 'm':
      at = WriteField(at, month, 2, '0', unpadded);
      break;
    case 'd':
      at = WriteField(at, day, 2, '0', unpadded);
      break;
    case 'e':
      at = WriteField(at, day, 2, ' ', unpadded);
      break;
    case 'j':
      at = WriteField(at, date.DayOfYear(), 3, '0', unpadded);
      break;
    case 'a':
      at = WriteText(at, WeekdayName(date.Weekday()).substr(0, 3));
      break;
    case 'A':
      at = WriteText(at, WeekdayName(date.Weekday()));
      break;
    case 'b':
    case 'h':
      at = WriteText(at, MonthName(month).substr(0, 3));
      break;
    case 'B':
      at = WriteText(at, MonthName(month));
      break;
    case 'u':
      at = WriteField(at, static_cast<std::int32_t>(date.Weekday().iso_encoding()), 1, '0', true);
      break;
    case 'w':
      at = WriteField(at, static_cast<std::int32_t>(date.Weekday().c_encoding()), 1, '0', true);
      break;
    case 'G':
      at = WriteYear(at, IsoWeekOf(date).year, unpadded);
      break;
    case 'g':
      at = WriteField(at, static_cast<std::int32_t>(ModHundred(IsoWeekOf(date).year)), 2, '0',
                      unpadded);
      break;
    case 'V':
      at = WriteField(at, IsoWeekOf(date).week, 2, '0', unpadded);
      break;
    case 'U':
    case 'W':
      at = WriteField(
          at,
          WeekOfYear(date.DayOfYear(), static_cast<std::int32_t>(date.Weekday().c_encoding()),
                     letter == 'U' ? 0 : 1),
          2, '0', unpadded);
      break;
    case 'F':
      at = WriteYear(at, year, false);
      *at++ = '-';
      at = WriteField(at, month, 2, '0', false);
      *at++ = '-';
      at = WriteField(at, day, 2, '0', false);
      break;
    case 'D':
    case 'x':
      at = WriteField(at, month, 2, '0', false);
      *at++ = '/';
      at = WriteField(at, day, 2, '0', false);
      *at++ = '/';
      at = WriteField(at, static_cast<std::int32_t>(ModHundred(year)), 2, '0', false);
      break;
    case 'n':
      *at++ = '\n';
      break;
    case 't':
      *at++ = '\t';
      break;
    default:  // '%'
      *at++ = '%';
      break;
  }
  return static_cast<std::size_t>(at - start);
}

// How a field is padded: to `places` at least, with `fill`, after the
// first `sign` characters (a number's sign, which zeros follow).
struct Padding {
  std::size_t places;
  char fill;
  std::size_t sign;
};

// The padding of a number (`negative` when its text starts with '-'): its
// places unflagged (a sign standing apart added) or the width if wider, none
// but the width for '-'; zeros unless the flags or the conversion say
// blanks, which go before the sign.
constexpr Padding NumberPadding(bool negative, detail::Conversion conversion,
                                detail::ConversionTraits traits) noexcept {
  const std::size_t width = conversion.width;  // [0, kWidestField]
  const std::size_t natural =
      std::size_t{traits.places} + (traits.signApart && negative ? std::size_t{1} : std::size_t{0});
  const std::size_t places = conversion.pad == '-' ? width : (width > natural ? width : natural);
  char fill = conversion.pad == '0' ? '0' : ' ';
  if (conversion.pad == '\0') {
    fill = traits.blankPad ? ' ' : '0';
  }
  return {places, fill, fill == '0' && negative ? std::size_t{1} : std::size_t{0}};
}

// Writes `text` (of `length` characters at `at`) again in `columns`
// places at least, the fill before it: what the flags and the width of
// `conversion` make of the text it writes unflagged. A number pads to
// its places (or the width) with zeros after its sign or with blanks before
// it; a text pads to the width with blanks, or zeros for the flag '0'; names
// go to upper case for '^' and '#'. As glibc's strftime writes them. Returns
// the new length (at most kConversionRoom).
std::size_t Pad(char* at, std::size_t length, detail::Conversion conversion,
                detail::ConversionTraits traits) noexcept {
  if (traits.kind == detail::ConversionKind::kName && conversion.upper) {
    for (std::size_t i = 0; i < length; ++i) {
      if (at[i] >= 'a' && at[i] <= 'z') {
        at[i] = static_cast<char>(at[i] - 'a' + 'A');
      }
    }
  }
  const Padding padding = traits.kind == detail::ConversionKind::kNumber
                              ? NumberPadding(at[0] == '-', conversion, traits)
                              : Padding{conversion.width, conversion.pad == '0' ? '0' : ' ', 0};
  if (padding.places <= length) {
    return length;
  }
  const std::size_t shift = padding.places - length;
  for (std::size_t i = length; i-- > padding.sign;) {
    at[i + shift] = at[i];
  }
  for (std::size_t i = padding.sign; i < padding.sign + shift; ++i) {
    at[i] = padding.fill;
  }
  return padding.places;
}

// Writes `conversion` of `date` at `out`: the unflagged text (the flag
// '-' alone, which only numbers heed, included) at once, any other flag or a
// width as Pad makes of that text unpadded.
DATEDRIVER_ALWAYS_INLINE std::size_t ConvertWithFlags(const DateType& date,
                                                      detail::Conversion conversion,
                                                      char* out) noexcept {
  const bool unpadded = conversion.pad == '-';
  if (conversion.width == 0 && !conversion.upper && (conversion.pad == '\0' || unpadded))
      [[likely]] {
    return Convert(date, conversion.letter, unpadded, out);
  }
  const detail::ConversionTraits traits = detail::TraitsOfChar(conversion.letter);
  const bool number = traits.kind == detail::ConversionKind::kNumber;
  return Pad(out, Convert(date, conversion.letter, number, out), conversion, traits);
}

// Writes `date` by `pattern` from `at` into `out`, as GatherPattern says:
// a plain walk of the pattern, each conversion written in place (a step at a
// time through runs of literals costs a third more on a short pattern).
template <typename CharT>
DATEDRIVER_ALWAYS_INLINE std::size_t Gather(const DateType& date,
                                            std::basic_string_view<CharT> pattern, std::size_t& at,
                                            CharT* out) noexcept {
  // Local copies: what `out` points to may alias anything, so a date or a
  // place read through a reference would be read again after every
  // character written.
  const DateType day = date;
  std::size_t next = at;
  std::size_t length = 0;  // [0, kGatherRoom]
  const std::size_t size = pattern.size();
  detail::PatternPiece piece;
  while (next < size && length <= detail::kGatherText) {
    const CharT c = pattern[next];
    if (c != CharT('%')) {
      out[length++] = c;
      ++next;
      continue;
    }
    // The letter at once, the common case, written unflagged; otherwise
    // the walk's piece.
    if (next + 1 < size &&
        detail::TraitsOfChar(pattern[next + 1]).kind != detail::ConversionKind::kNone) {
      if constexpr (std::is_same_v<CharT, char>) {
        length += Convert(day, pattern[next + 1], false, out + length);
        next += 2;
        continue;
      }
      piece.conversion = detail::Conversion{static_cast<char>(pattern[next + 1])};
      piece.next = next + 2;
    } else if (detail::NextPiece(pattern, next, piece) != detail::PatternError::kNone) {
      at = next;
      return detail::kNoPattern;
    }
    if constexpr (std::is_same_v<CharT, char>) {
      length += ConvertWithFlags(day, piece.conversion, out + length);
    } else {
      char text[detail::kConversionRoom];
      const std::size_t written = ConvertWithFlags(day, piece.conversion, text);
      for (std::size_t i = 0; i < written; ++i) {
        out[length++] = static_cast<CharT>(text[i]);
      }
    }
    next = piece.next;
  }
  at = next;
  return length;
}

// The two digits of `value` (0 to 99) as the low 16 bits of a number whose
// bytes, stored on a little-endian machine, are the digits in order.
//   DigitPairBits(7);  // '0' | '7' << 8
std::uint64_t DigitPairBits(std::uint32_t value) noexcept {
  std::uint16_t pair = 0;
  std::memcpy(&pair, detail::kDigitPairs.chars + std::size_t{2} * value, sizeof pair);
  return pair;
}

// ConvertWithFlags out of line: WriteConversion's other conversions, whose
// switch saves registers that its %F does not need.
//   ConvertOutOfLine(DateType(2, 12, 2001), {'d'}, out);  // 2: "12"
DATEDRIVER_NOINLINE std::size_t ConvertOutOfLine(const DateType& date,
                                                 detail::Conversion conversion,
                                                 char* out) noexcept {
  return ConvertWithFlags(date, conversion, out);
}

}  // namespace

namespace detail {

std::size_t WriteConversion(const DateType& date, detail::Conversion conversion,
                            char* out) noexcept {
  // %F of a four-digit year, the commonest pattern of one conversion, ahead
  // of the switch and the registers its other cases save (its flags change
  // nothing without a width).
  const std::int32_t year = date.YearIs();
  const char letter = conversion.width == 0 ? conversion.letter : '\0';
  if (letter == 'F' && year >= 1000 && year <= 9999) {
    WriteTwoDigits(out, static_cast<std::uint32_t>(year / 100));  // [10, 99]
    if constexpr (std::endian::native == std::endian::little) {
      // "YY-MM-DD" in one 8-byte store, which the copy that reads the text
      // back in 8-byte loads (a string's or a formatter's) can take whole;
      // from six smaller stores it waits for them to reach the cache.
      const std::uint64_t tail = DigitPairBits(static_cast<std::uint32_t>(year % 100)) |
                                 (std::uint64_t{'-'} << 16) |
                                 (DigitPairBits(static_cast<std::uint32_t>(date.MonthIs())) << 24) |
                                 (std::uint64_t{'-'} << 40) |
                                 (DigitPairBits(static_cast<std::uint32_t>(date.DayIs())) << 48);
      std::memcpy(out + 2, &tail, sizeof tail);
    } else {
      WriteTwoDigits(out + 2, static_cast<std::uint32_t>(year % 100));  // [0, 99]
      out[4] = '-';
      WriteTwoDigits(out + 5, static_cast<std::uint32_t>(date.MonthIs()));  // [1, 12]
      out[7] = '-';
      WriteTwoDigits(out + 8, static_cast<std::uint32_t>(date.DayIs()));  // [1, 31]
    }
    return 10;
  }
  return ConvertOutOfLine(date, conversion, out);
}

std::size_t GatherPattern(const DateType& date, std::string_view pattern, std::size_t& at,
                          char* out) noexcept {
  return Gather(date, pattern, at, out);
}

std::size_t GatherPattern(const DateType& date, std::wstring_view pattern, std::size_t& at,
                          wchar_t* out) noexcept {
  return Gather(date, pattern, at, out);
}

}  // namespace detail

namespace {

// Format of `date` by `pattern` into a string of CharT.
template <typename CharT>
std::basic_string<CharT> FormatText(const DateType& date, std::basic_string_view<CharT> pattern) {
  std::basic_string<CharT> text;
  if (!detail::HasCalendarDay(date.YearIs(), date.MonthIs(), date.DayIs())) {
    return text;
  }
  // The text gathers on the stack and goes to the string in as few appends
  // as may be (one for a short pattern), which cost more than writing it.
  CharT gathered[detail::kGatherRoom];
  std::size_t at = 0;
  do {
    const std::size_t length = Gather(date, pattern, at, gathered);
    if (length == detail::kNoPattern) {
      // Emptied, its storage given back as a new string's would be, but
      // still `text`: with every return naming `text` the compiler builds it
      // in the caller's string, and no string is moved at the end.
      std::basic_string<CharT>().swap(text);
      return text;
    }
    text.append(gathered, length);
  } while (at < pattern.size());
  return text;
}

}  // namespace

std::string DateType::FormatUnchecked(std::string_view pattern) const {
  return FormatText(*this, pattern);
}

std::wstring DateType::FormatUnchecked(std::wstring_view pattern) const {
  return FormatText(*this, pattern);
}

}  // namespace datedriver
