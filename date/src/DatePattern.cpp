// The pattern engine: a date written by a pattern (GatherPattern, which
// Format and the formatters share), and a text read back by a pattern
// (Parse).
#include "datedriver/detail/DatePattern.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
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

// Writes `value` at `at` in decimal, its magnitude zero-padded to `digits`
// digits (none when 0), with a leading '-' when negative; returns the end.
char* WriteNumber(char* at, std::int64_t value, int digits) noexcept {
  // The magnitude as unsigned, so that the most negative value has one.
  const bool negative = value < 0;
  std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char reversed[20];
  int length = 0;
  do {
    reversed[length++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) {
    *at++ = '-';
  }
  for (int pad = length; pad < digits; ++pad) {
    *at++ = '0';
  }
  while (length > 0) {
    *at++ = reversed[--length];
  }
  return at;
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
  return WriteNumber(at, year, unpadded ? 1 : 4);
}

// The century as %C writes it: two places at least, the sign counted ("20",
// "00", "-1").
char* WriteCentury(char* at, std::int64_t year, bool unpadded) noexcept {
  const std::int64_t century = FloorHundreds(year);
  return WriteNumber(at, century, unpadded || century < 0 ? 1 : 2);
}

// The week of the year whose first week starts on its first `firstWeekday`
// (0 Sunday, 1 Monday); days before it lie in week 0. `dayOfYear` counts from
// 1, `weekday` from Sunday = 0.
constexpr std::int32_t WeekOfYear(std::int32_t dayOfYear, std::int32_t weekday,
                                  std::int32_t firstWeekday) noexcept {
  const std::int32_t intoWeek = (weekday - firstWeekday + 7) % 7;  // [0, 6]
  return (dayOfYear - 1 + 7 - intoWeek) / 7;                       // [0, 53]
}

// The day number of 1/1 of `year`, then of its `dayOfYear`th day.
constexpr std::int64_t DayNumberOfYearDay(std::int32_t year, std::int32_t dayOfYear) noexcept {
  return detail::DayNumber(year, 1, 1) + (dayOfYear - 1);
}

// The ISO week date of `date`, out of line: only %G, %g and %V need it, and
// Parse's check of a week date. Inlined into the conversion switch three
// times (clang inlines ToIsoWeekDate wherever it is called), it made every
// other conversion slower (Format("%F") with clang 19.5 to 36.6 ns).
//   IsoWeekOf(DateType(1, 1, 2005));  // {2004, 53, 6}
DATEDRIVER_NOINLINE IsoWeekDate IsoWeekOf(const DateType& date) noexcept {
  return date.ToIsoWeekDate();
}

// Writes conversion %letter (known to IsConversion) of `date`, which must be
// a day of the calendar, at `out`, which has room for kConversionRoom
// characters; returns the text's length. ASCII only.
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
  for (; next < size && length <= detail::kGatherText; ++next) {
    const CharT c = pattern[next];
    if (c != CharT('%')) {
      out[length++] = c;
      continue;
    }
    const bool unpadded = next + 1 < size && pattern[next + 1] == CharT('-');
    const std::size_t letterAt = next + (unpadded ? 2 : 1);
    if (letterAt >= size || !detail::IsConversion(pattern[letterAt], unpadded)) {
      at = next;
      return detail::kNoPattern;
    }
    const auto letter = static_cast<char>(pattern[letterAt]);
    if constexpr (std::is_same_v<CharT, char>) {
      length += Convert(day, letter, unpadded, out + length);
    } else {
      char text[detail::kConversionRoom];
      const std::size_t written = Convert(day, letter, unpadded, text);
      for (std::size_t i = 0; i < written; ++i) {
        out[length++] = static_cast<CharT>(text[i]);
      }
    }
    next = letterAt;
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

// Convert out of line: WriteConversion's other letters, whose switch saves
// registers that its %F does not need.
//   ConvertOutOfLine(DateType(2, 12, 2001), 'd', false, out);  // 2: "12"
DATEDRIVER_NOINLINE std::size_t ConvertOutOfLine(const DateType& date, char letter, bool unpadded,
                                                 char* out) noexcept {
  return Convert(date, letter, unpadded, out);
}

}  // namespace

namespace detail {

std::size_t WriteConversion(const DateType& date, char letter, bool unpadded, char* out) noexcept {
  // %F of a four-digit year, the commonest pattern of one conversion, ahead
  // of the switch and the registers its other cases save.
  const std::int32_t year = date.YearIs();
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
  return ConvertOutOfLine(date, letter, unpadded, out);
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

std::string DateType::Format(std::string_view pattern) const {
  std::string text;
  if (!detail::HasCalendarDay(year, month, day)) {
    return text;
  }
  // The text gathers on the stack and goes to the string in as few appends
  // as may be (one for a short pattern), which cost more than writing it.
  char gathered[detail::kGatherRoom];
  std::size_t at = 0;
  do {
    const std::size_t length = Gather(*this, pattern, at, gathered);
    if (length == detail::kNoPattern) {
      return {};
    }
    text.append(gathered, length);
  } while (at < pattern.size());
  return text;
}

namespace {

// The fields a text gives, each unset until read. A field read twice must
// read the same both times.
constexpr std::int64_t kUnset = std::numeric_limits<std::int64_t>::min();

struct ReadFields {
  std::int64_t year = kUnset;
  std::int64_t century = kUnset;
  std::int64_t yearInCentury = kUnset;
  std::int64_t weekYear = kUnset;
  std::int64_t weekYearInCentury = kUnset;
  std::int64_t month = kUnset;
  std::int64_t day = kUnset;
  std::int64_t dayOfYear = kUnset;
  std::int64_t isoWeek = kUnset;
  std::int64_t isoWeekday = kUnset;  // 1 (Monday) to 7 (Sunday), from %u, %w, %a or %A
  std::int64_t sundayWeek = kUnset;  // %U
  std::int64_t mondayWeek = kUnset;  // %W
};

// Sets `field` to `value`; false when it already holds another.
bool Set(std::int64_t& field, std::int64_t value) noexcept {
  if (field != kUnset && field != value) {
    return false;
  }
  field = value;
  return true;
}

// A blank, or one of '\t', '\n', '\v', '\f' and '\r' (9 to 13).
constexpr bool IsSpace(char c) noexcept {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr char Lower(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The names Parse reads, as ranges of Calendar.h's names: no table of
// pointers of its own, which would be data the library holds.
struct NameRange {
  unsigned first;
  unsigned count;
};
constexpr NameRange kWeekdayNames{0, 7};
constexpr NameRange kMonthNames{7, 12};

// The text being read, and how far.
class Reader {
 public:
  explicit Reader(std::string_view text) noexcept
      : at_(text.data()), end_(text.data() + text.size()) {}

  [[nodiscard]] bool AtEnd() const noexcept { return at_ == end_; }

  void SkipSpace() noexcept {
    while (at_ != end_ && IsSpace(*at_)) {
      ++at_;
    }
  }

  bool Take(char c) noexcept {
    if (at_ != end_ && *at_ == c) {
      ++at_;
      return true;
    }
    return false;
  }

  // A field of at most `places` characters: blanks, then at least one digit
  // (so "2", "02" and " 2" for two places).
  DATEDRIVER_ALWAYS_INLINE bool Field(std::size_t places, std::int64_t& value) noexcept {
    // Two digits, the common case of a two-place field, at once.
    if (places == 2 && end_ - at_ >= 2) {
      const unsigned tens = static_cast<unsigned char>(at_[0]) - unsigned{'0'};
      const unsigned ones = static_cast<unsigned char>(at_[1]) - unsigned{'0'};
      if (tens <= 9 && ones <= 9) {
        value = std::int64_t{tens} * 10 + ones;  // [0, 99]
        at_ += 2;
        return true;
      }
    }
    std::size_t blanks = 0;
    while (at_ != end_ && *at_ == ' ' && blanks + 1 < places) {
      ++at_;
      ++blanks;
    }
    return Digits(places - blanks, value);
  }

  // An optional sign and one to `digits` digits.
  DATEDRIVER_ALWAYS_INLINE bool Signed(std::size_t digits, std::int64_t& value) noexcept {
    const bool negative = Take('-');
    if (!negative) {
      Take('+');
    }
    if (!Digits(digits, value)) {
      return false;
    }
    value = negative ? -value : value;
    return true;
  }

  // The index of the name in `names` (full, or its first three letters) that
  // the text spells here in any case, or -1.
  std::int64_t Name(NameRange names) noexcept {
    for (unsigned i = 0; i < names.count; ++i) {
      const std::string_view name = detail::Name(names.first + i);
      for (const std::size_t length : {name.size(), std::size_t{3}}) {
        if (Spells(name.substr(0, length))) {
          at_ += length;
          return static_cast<std::int64_t>(i);
        }
      }
    }
    return -1;
  }

 private:
  // One to `most` digits (at most ten: below 10^10, no overflow).
  DATEDRIVER_ALWAYS_INLINE bool Digits(std::size_t most, std::int64_t& value) noexcept {
    const auto left = static_cast<std::size_t>(end_ - at_);
    const std::size_t room = most < left ? most : left;
    std::size_t length = 0;
    std::int64_t read = 0;  // [0, 10^10)
    while (length < room) {
      const unsigned digit = static_cast<unsigned char>(at_[length]) - unsigned{'0'};
      if (digit > 9) {
        break;
      }
      read = read * 10 + digit;
      ++length;
    }
    at_ += length;
    value = read;
    return length != 0;
  }

  [[nodiscard]] bool Spells(std::string_view name) const noexcept {
    if (static_cast<std::size_t>(end_ - at_) < name.size()) {
      return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
      if (Lower(at_[i]) != Lower(name[i])) {
        return false;
      }
    }
    return true;
  }

  const char* at_;
  const char* end_;
};

// Whether `pattern` has a conversion that reads digits first at `at`.
DATEDRIVER_ALWAYS_INLINE bool NumberAt(std::string_view pattern, std::size_t at) noexcept {
  if (at + 1 >= pattern.size() || pattern[at] != '%') {
    return false;
  }
  const char letter = pattern[at + 1];
  return letter == '-' || detail::StartsWithDigits(letter);
}

// A field of at most `places` characters whose value lies in [low, high],
// into `field`.
DATEDRIVER_ALWAYS_INLINE bool ReadRanged(Reader& reader, std::size_t places, std::int64_t low,
                                         std::int64_t high, std::int64_t& field) noexcept {
  std::int64_t value = 0;
  return reader.Field(places, value) && value >= low && value <= high && Set(field, value);
}

// An optional sign and digits, at most `digits` of them, or `adjacentDigits`
// when a number follows at once.
DATEDRIVER_ALWAYS_INLINE bool ReadSigned(Reader& reader, bool adjacent, std::size_t digits,
                                         std::size_t adjacentDigits, std::int64_t& field) noexcept {
  std::int64_t value = 0;
  return reader.Signed(adjacent ? adjacentDigits : digits, value) && Set(field, value);
}

// Reads one numeric conversion; `adjacent` when a number follows it in the
// pattern with nothing between, so that an open-ended field stops at its
// padded width.
DATEDRIVER_ALWAYS_INLINE bool ReadNumber(char letter, bool adjacent, Reader& reader,
                                         ReadFields& fields) noexcept {
  switch (letter) {
    case 'Y':
      return ReadSigned(reader, adjacent, 10, 4, fields.year);
    case 'G':
      return ReadSigned(reader, adjacent, 10, 4, fields.weekYear);
    case 'C':
      return ReadSigned(reader, adjacent, 8, 2, fields.century);
    case 'y':
      return ReadRanged(reader, 2, 0, 99, fields.yearInCentury);
    case 'g':
      return ReadRanged(reader, 2, 0, 99, fields.weekYearInCentury);
    case 'm':
      return ReadRanged(reader, 2, 1, 12, fields.month);
    case 'd':
    case 'e':
      return ReadRanged(reader, 2, 1, 31, fields.day);
    case 'j':
      return ReadRanged(reader, 3, 1, 366, fields.dayOfYear);
    case 'u':
      return ReadRanged(reader, 1, 1, 7, fields.isoWeekday);
    case 'w': {
      std::int64_t sundayFirst = kUnset;
      return ReadRanged(reader, 1, 0, 6, sundayFirst) &&
             Set(fields.isoWeekday, sundayFirst == 0 ? 7 : sundayFirst);
    }
    case 'V':
      return ReadRanged(reader, 2, 1, 53, fields.isoWeek);
    case 'U':
      return ReadRanged(reader, 2, 0, 53, fields.sundayWeek);
    default:  // 'W'
      return ReadRanged(reader, 2, 0, 53, fields.mondayWeek);
  }
}

// Three numeric conversions with `separator` between them, as %F and %D
// stand for; the last is followed by what follows them (`adjacent`).
//   ReadSeparated({'Y', 'm', 'd'}, '-', false, reader, fields);  // "2001-02-12"
struct ThreeLetters {
  char first;
  char second;
  char third;
};
DATEDRIVER_ALWAYS_INLINE bool ReadSeparated(ThreeLetters letters, char separator, bool adjacent,
                                            Reader& reader, ReadFields& fields) noexcept {
  return ReadNumber(letters.first, false, reader, fields) && reader.Take(separator) &&
         ReadNumber(letters.second, false, reader, fields) && reader.Take(separator) &&
         ReadNumber(letters.third, adjacent, reader, fields);
}

// Reads one conversion that is not a number (ReadNumber reads those), as
// ReadNumber.
DATEDRIVER_ALWAYS_INLINE bool ReadConversion(char letter, bool adjacent, Reader& reader,
                                             ReadFields& fields) noexcept {
  switch (letter) {
    case 'a':
    case 'A': {
      const std::int64_t sundayFirst = reader.Name(kWeekdayNames);
      return sundayFirst >= 0 && Set(fields.isoWeekday, sundayFirst == 0 ? 7 : sundayFirst);
    }
    case 'b':
    case 'h':
    case 'B': {
      const std::int64_t fromJanuary = reader.Name(kMonthNames);
      return fromJanuary >= 0 && Set(fields.month, fromJanuary + 1);
    }
    // What %F and %D stand for; their last field is followed by what follows
    // them.
    case 'F':
      return ReadSeparated({'Y', 'm', 'd'}, '-', adjacent, reader, fields);
    case 'D':
    case 'x':
      return ReadSeparated({'m', 'd', 'y'}, '/', adjacent, reader, fields);
    case 'n':
    case 't':
      reader.SkipSpace();
      return true;
    default:  // '%'
      return reader.Take('%');
  }
}

// Reads `text` by `pattern` into `fields`. (Character by character rather
// than by NextPatternStep's runs, which costs a third more on a short
// pattern; IsConversion decides the conversions all the same.)
bool ReadPattern(std::string_view pattern, Reader& reader, ReadFields& fields) noexcept {
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    const char c = pattern[at];
    if (c != '%') {
      if (IsSpace(c)) {
        reader.SkipSpace();
      } else if (!reader.Take(c)) {
        return false;
      }
      continue;
    }
    const bool unpadded = at + 1 < pattern.size() && pattern[at + 1] == '-';
    at += unpadded ? 2 : 1;
    if (at >= pattern.size() || !detail::IsConversion(pattern[at], unpadded)) {
      return false;
    }
    // Numbers straight to their reader: one dispatch on the letter.
    const char letter = pattern[at];
    const bool adjacent = NumberAt(pattern, at + 1);
    const bool read = detail::kConversionKinds.kinds[static_cast<unsigned char>(letter)] ==
                              detail::ConversionKind::kNumber
                          ? ReadNumber(letter, adjacent, reader, fields)
                          : ReadConversion(letter, adjacent, reader, fields);
    if (!read) {
      return false;
    }
  }
  return true;
}

// A year from a century and a year in it: 100 * century + year, or with no
// century the POSIX rule, 1969 to 2068.
std::int64_t YearOfCentury(std::int64_t century, std::int64_t inCentury) noexcept {
  if (century != kUnset) {
    return century * 100 + (inCentury == kUnset ? 0 : inCentury);
  }
  return inCentury + (inCentury < 69 ? 2000 : 1900);
}

// Completes the year (and the week-year) from its century and the year in
// it, or checks them against the year read whole; false when they disagree.
bool CompleteYears(ReadFields& fields) noexcept {
  if (fields.year == kUnset) {
    if (fields.century != kUnset || fields.yearInCentury != kUnset) {
      fields.year = YearOfCentury(fields.century, fields.yearInCentury);
    }
  } else if ((fields.century != kUnset && fields.century != FloorHundreds(fields.year)) ||
             (fields.yearInCentury != kUnset && fields.yearInCentury != ModHundred(fields.year))) {
    return false;
  }
  if (fields.weekYear == kUnset) {
    if (fields.weekYearInCentury != kUnset) {
      fields.weekYear = YearOfCentury(kUnset, fields.weekYearInCentury);
    }
  } else if (fields.weekYearInCentury != kUnset &&
             fields.weekYearInCentury != ModHundred(fields.weekYear)) {
    return false;
  }
  return true;
}

// The date that the year with a month and day, the year with a day of the
// year, or the week date gives (in that order), or kNoDate. Year 0 is a day
// of the calendar but no valid date: kNoDate too.
detail::CivilDate DateOfFields(const ReadFields& fields) noexcept {
  if (fields.year != kUnset && (fields.year < kMinYear || fields.year > kMaxYear)) {
    return detail::kNoDate;
  }
  const auto year = static_cast<std::int32_t>(fields.year);
  if (fields.year != kUnset && fields.month != kUnset && fields.day != kUnset) {
    const auto month = static_cast<std::int32_t>(fields.month);
    const auto day = static_cast<std::int32_t>(fields.day);
    return DateType::IsValidDate(month, day, year) ? detail::CivilDate{year, month, day}
                                                   : detail::kNoDate;
  }
  std::optional<DateType> date;
  if (fields.year != kUnset && fields.dayOfYear != kUnset) {
    if (fields.dayOfYear > detail::DaysInYear(year)) {
      return detail::kNoDate;
    }
    date = DateType::FromSysDays(
        SysDays{Days{DayNumberOfYearDay(year, static_cast<std::int32_t>(fields.dayOfYear))}});
  } else if (fields.weekYear != kUnset && fields.isoWeek != kUnset && fields.isoWeekday != kUnset) {
    date = DateType::FromIsoWeekDate({fields.weekYear, static_cast<std::int32_t>(fields.isoWeek),
                                      static_cast<std::int32_t>(fields.isoWeekday)});
  }
  if (!date || !date->IsValid()) {
    return detail::kNoDate;
  }
  return {date->YearIs(), date->MonthIs(), date->DayIs()};
}

// Whether every field read is the date's own. The weekday, week and day of
// the year are worked out only when a field of them was read.
bool AgreesWith(const ReadFields& fields, detail::CivilDate civil) noexcept {
  const auto agrees = [](std::int64_t field, std::int64_t actual) {
    return field == kUnset || field == actual;
  };
  if (!agrees(fields.year, civil.year) || !agrees(fields.month, civil.month) ||
      !agrees(fields.day, civil.day)) {
    return false;
  }
  const bool weekFields =
      fields.weekYear != kUnset || fields.isoWeek != kUnset || fields.isoWeekday != kUnset;
  const bool yearDayFields =
      fields.dayOfYear != kUnset || fields.sundayWeek != kUnset || fields.mondayWeek != kUnset;
  if (!weekFields && !yearDayFields) {
    return true;
  }
  const DateType date = *DateType::FromMonthDayYear(civil.month, civil.day, civil.year);
  if (weekFields) {
    const IsoWeekDate week = IsoWeekOf(date);
    if (!agrees(fields.weekYear, week.year) || !agrees(fields.isoWeek, week.week) ||
        !agrees(fields.isoWeekday, week.weekday)) {
      return false;
    }
  }
  const std::int32_t dayOfYear = date.DayOfYear();
  const auto weekday = static_cast<std::int32_t>(date.Weekday().c_encoding());
  return agrees(fields.dayOfYear, dayOfYear) &&
         agrees(fields.sundayWeek, WeekOfYear(dayOfYear, weekday, 0)) &&
         agrees(fields.mondayWeek, WeekOfYear(dayOfYear, weekday, 1));
}

}  // namespace

namespace detail {

CivilDate ParsePattern(std::string_view pattern, std::string_view text) noexcept {
  Reader reader(text);
  ReadFields fields;
  if (!ReadPattern(pattern, reader, fields) || !reader.AtEnd() || !CompleteYears(fields)) {
    return kNoDate;
  }
  const CivilDate civil = DateOfFields(fields);
  if (civil.month == 0 || !AgreesWith(fields, civil)) {
    return kNoDate;
  }
  return civil;
}

}  // namespace detail

}  // namespace datedriver
