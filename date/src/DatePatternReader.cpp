// The pattern engine's reader: a text read back by a pattern (Parse), as
// glibc's strptime reads it, and where and why a text gives no date. The
// pattern's pieces come from the one walk in detail/DatePattern.h.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

#include "datedriver/Calendar.h"
#include "datedriver/DateType.h"
#include "datedriver/detail/CalendarArithmetic.h"
#include "datedriver/detail/DatePattern.h"
#include "datedriver/detail/DateText.h"
#include "datedriver/detail/Weeks.h"

namespace datedriver {
namespace {

using detail::Conversion;
using detail::ConversionKind;
using detail::ConversionTraits;

// Floor division and remainder by 100: 100 * FloorHundreds(y) + y mod 100 is
// y, the remainder always in [0, 99].
constexpr std::int64_t FloorHundreds(std::int64_t year) noexcept {
  return (year >= 0 ? year : year - 99) / 100;
}
constexpr std::int64_t ModHundred(std::int64_t year) noexcept {
  return year - FloorHundreds(year) * 100;  // [0, 99]
}

// The week of the year whose first week starts on its first `firstWeekday`
// (0 Sunday, 1 Monday), as %U and %W count it.
constexpr std::int32_t WeekOfYear(std::int32_t dayOfYear, std::int32_t weekday,
                                  std::int32_t firstWeekday) noexcept {
  const std::int32_t intoWeek = (weekday - firstWeekday + 7) % 7;  // [0, 6]
  return (dayOfYear - 1 + 7 - intoWeek) / 7;                       // [0, 53]
}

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
  unsigned others = 0;               // set when a field but the year, month and day was read
};

// Sets `field` to `value`; false when it already holds another.
bool Set(std::int64_t& field, std::int64_t value) noexcept {
  if (field != kUnset && field != value) {
    return false;
  }
  field = value;
  return true;
}

// A blank, or one of '\t', '\n', '\v', '\f' and '\r' (9 to 13): white space
// as the C locale's isspace says.
template <typename CharT>
constexpr bool IsSpace(CharT c) noexcept {
  return c == CharT(' ') || (c >= CharT('\t') && c <= CharT('\r'));
}

template <typename CharT>
constexpr bool IsDigit(CharT c) noexcept {
  return c >= CharT('0') && c <= CharT('9');
}

template <typename CharT>
constexpr CharT Lower(CharT c) noexcept {
  return c >= CharT('A') && c <= CharT('Z') ? static_cast<CharT>(c - CharT('A') + CharT('a')) : c;
}

// The names Parse reads, as ranges of Calendar.h's names: no table of
// pointers of its own, which would be data the library holds.
struct NameRange {
  unsigned first;
  unsigned count;
};
constexpr NameRange kWeekdayNames{0, 7};
constexpr NameRange kMonthNames{7, 12};

// What a number field reads: at most `most` digits, at most `high` (glibc's
// rule: a digit more is read only while the value read times ten stays
// within `high`), at least `low`, into `field`.
struct NumberField {
  std::int64_t low;
  std::int64_t high;
  std::size_t most;
  std::int64_t ReadFields::*field;
  bool other;           // a field but the year (%Y), month and day
  bool greedy = false;  // a sign, and as many digits as the text has: the table's unbounded
};

// A numeric conversion's field, but whether it is greedy.
constexpr NumberField RangeOfLetter(char letter) noexcept {
  switch (letter) {
    case 'Y':
      return {kMinYear, kMaxYear, 10, &ReadFields::year, false};
    case 'G':
      return {std::int64_t{kMinYear} - 1, std::int64_t{kMaxYear} + 1, 10, &ReadFields::weekYear,
              true};
    case 'C':
      return {-21474837, 21474836, 8, &ReadFields::century, true};
    case 'y':
      return {0, 99, 2, &ReadFields::yearInCentury, true};
    case 'g':
      return {0, 99, 2, &ReadFields::weekYearInCentury, true};
    case 'm':
      return {1, 12, 2, &ReadFields::month, false};
    case 'd':
    case 'e':
      return {1, 31, 2, &ReadFields::day, false};
    case 'j':
      return {1, 366, 3, &ReadFields::dayOfYear, true};
    case 'u':
      return {1, 7, 1, &ReadFields::isoWeekday, true};
    case 'w':
      return {0, 6, 1, &ReadFields::isoWeekday, true};
    case 'V':
      return {1, 53, 2, &ReadFields::isoWeek, true};
    case 'U':
      return {0, 53, 2, &ReadFields::sundayWeek, true};
    default:
      return {0, 53, 2, &ReadFields::mondayWeek, true};  // 'W'
  }
}

// A numeric conversion's field: greedy as the table of conversions says.
constexpr NumberField FieldOfLetter(char letter) noexcept {
  NumberField field = RangeOfLetter(letter);
  field.greedy = detail::TraitsOf(letter).unbounded;
  return field;
}

// FieldOfLetter for every letter from 'A' to 'z', looked up where a text
// is read: a load where the switch costs a dozen instructions.
struct NumberFields {
  NumberField fields['z' - 'A' + 1];
};
constexpr NumberFields MakeNumberFields() noexcept {
  NumberFields table{};
  for (char c = 'A'; c <= 'z'; ++c) {
    table.fields[c - 'A'] = FieldOfLetter(c);
  }
  return table;
}
constexpr NumberFields kNumberFields = MakeNumberFields();

// The field of a numeric conversion's letter.
constexpr const NumberField& FieldOf(char letter) noexcept {
  return kNumberFields.fields[letter - 'A'];
}

// Sets the field of `fields` that a numeric conversion's letter reads, as
// Set does: a switch of named members, so that the fields of a text being
// read can stay in registers.
DATEDRIVER_ALWAYS_INLINE bool SetField(ReadFields& fields, char letter,
                                       std::int64_t value) noexcept {
  switch (letter) {
    case 'Y':
      return Set(fields.year, value);
    case 'G':
      return Set(fields.weekYear, value);
    case 'C':
      return Set(fields.century, value);
    case 'y':
      return Set(fields.yearInCentury, value);
    case 'g':
      return Set(fields.weekYearInCentury, value);
    case 'm':
      return Set(fields.month, value);
    case 'd':
    case 'e':
      return Set(fields.day, value);
    case 'j':
      return Set(fields.dayOfYear, value);
    case 'u':
    case 'w':
      return Set(fields.isoWeekday, value);
    case 'V':
      return Set(fields.isoWeek, value);
    case 'U':
      return Set(fields.sundayWeek, value);
    default:  // 'W'
      return Set(fields.mondayWeek, value);
  }
}

// The most digits a field of %Y reads past its places: beyond ten the value
// is out of every range; it stays there, well inside 64 bits.
constexpr std::int64_t kSaturated = 100'000'000'000;

// What the numeric fields right after a greedy one (%Y, %G, %C) take of the
// same run of digits: `all` places when every one of them lies in it, or
// `before[i]` when the run ends at the i-th field that may start with a
// blank (%e, a blank-padded width).
struct Followers {
  bool any = false;
  std::size_t all = 0;
  std::size_t splits = 0;
  std::size_t before[4] = {};
  std::size_t slack = 0;  // the places fewer that unpadded ones may take
  std::size_t slackBefore[4] = {};

  // The run may end here (at white space of the pattern, or before a number
  // that may start with a blank).
  constexpr void Split() noexcept {
    if (splits < 4) {
      slackBefore[splits] = slack;
      before[splits++] = all;
    }
  }

  // A literal of the pattern follows: a digit, or white space.
  constexpr void AddLiteral(bool digit) noexcept {
    if (digit) {
      Add(1, false);
    } else {
      Split();
    }
  }

  // A number of `places` follows; `unpadded` when it may take fewer.
  constexpr void Add(std::size_t places, bool unpadded) noexcept {
    any = true;
    all += places;
    if (unpadded) {
      slack += places - 1U;
    }
  }
};

// How the reading of a text by a pattern went, the furthest failure kept.
struct Failure {
  std::size_t textAt = 0;
  std::size_t patternAt = 0;
  ParseError error = ParseError::kNone;
};

// Reads a text by a pattern: a walk of the pattern's pieces (NextPiece) with
// the text's place and the fields read. Where a greedy field runs into the
// next number ("%Y%m%d", "%C%y") it tries the few lengths the fields after
// it allow, each with the rest of the pattern, within a budget of tries.
// With kExplain it keeps why a text gives no date, and where.
template <typename CharT, bool kExplain>
class PatternReader {
 public:
  using View = std::basic_string_view<CharT>;

  PatternReader(View pattern, View text, bool whole) noexcept
      : pattern_(pattern), text_(text), whole_(whole) {}

  // The date alone, for Parse.
  DATEDRIVER_ALWAYS_INLINE detail::CivilDate ReadDate() noexcept {
    ReadFields fields;
    std::size_t end = 0;
    return ReadFrom(0, 0, fields, end);
  }

  detail::ParseOutcome Read() noexcept {
    ReadFields fields;
    std::size_t end = 0;
    const detail::CivilDate date = ReadFrom(0, 0, fields, end);
    if (date.month != 0) {
      return {date, end, pattern_.size(), ParseError::kNone};
    }
    return {detail::kNoDate, failure_.textAt, failure_.patternAt, failure_.error};
  }

 private:
  detail::CivilDate NoDate(ParseError error, std::size_t textAt, std::size_t patternAt) noexcept {
    Fail(error, textAt, patternAt);
    return detail::kNoDate;
  }

  // Keeps the failure that reached furthest into the text, where the
  // caller asks why (kExplain); false.
  bool Fail(ParseError error, std::size_t textAt, std::size_t patternAt) noexcept {
    if constexpr (kExplain) {
      Keep(error, textAt, patternAt);
    } else {
      static_cast<void>(error);
      static_cast<void>(textAt);
      static_cast<void>(patternAt);
    }
    return false;
  }
  DATEDRIVER_NOINLINE void Keep(ParseError error, std::size_t textAt,
                                std::size_t patternAt) noexcept {
    if (failure_.error == ParseError::kNone || textAt > failure_.textAt) {
      failure_ = {textAt, patternAt, error};
    }
  }

  void SkipSpace(std::size_t& at) const noexcept {
    while (at < text_.size() && IsSpace(text_[at])) {
      ++at;
    }
  }

  // One to `most` digits at `at` while the value stays within `high`
  // (glibc's rule), saturating past kSaturated; how many were read.
  std::size_t Digits(std::size_t& at, std::size_t most, std::int64_t high,
                     std::int64_t& value) const noexcept {
    const std::size_t left = text_.size() - at;
    const std::size_t room = most < left ? most : left;
    std::size_t length = 0;
    std::int64_t read = 0;  // [0, kSaturated]
    while (length < room) {
      const auto digit = static_cast<unsigned long>(text_[at + length]) - 48UL;
      if (digit > 9 || (length != 0 && read * 10 > high)) {
        break;
      }
      read = read < kSaturated ? read * 10 + static_cast<std::int64_t>(digit) : kSaturated;
      ++length;
    }
    at += length;
    value = read;
    return length;
  }

  // One to `most` digits at `at`, of a greedy field: its value, saturated
  // at kSaturated (ten digits at most are in range, after any zeros); how
  // many were read.
  std::size_t GreedyDigits(std::size_t& at, std::size_t most, std::int64_t& value) const noexcept {
    const std::size_t left = text_.size() - at;
    const std::size_t room = most < left ? most : left;
    const CharT* const digits = text_.data() + at;
    std::size_t length = 0;
    std::int64_t read = 0;  // [0, 10 * kSaturated)
    // Four digits at once, the common case of a year: far below kSaturated.
    if (room >= 4) {
      const auto d0 = static_cast<unsigned long>(digits[0]) - 48UL;
      const auto d1 = static_cast<unsigned long>(digits[1]) - 48UL;
      const auto d2 = static_cast<unsigned long>(digits[2]) - 48UL;
      const auto d3 = static_cast<unsigned long>(digits[3]) - 48UL;
      if (d0 <= 9 && d1 <= 9 && d2 <= 9 && d3 <= 9) {
        read = static_cast<std::int64_t>(((d0 * 10 + d1) * 10 + d2) * 10 + d3);
        length = 4;
      }
    }
    while (length < room) {
      const auto digit = static_cast<unsigned long>(digits[length]) - 48UL;
      if (digit > 9) {
        break;
      }
      read = read < kSaturated ? read * 10 + static_cast<std::int64_t>(digit) : kSaturated;
      ++length;
    }
    at += length;
    value = read;
    return length;
  }

  // The digits from `at` on, up to the first that is none.
  [[nodiscard]] std::size_t RunOfDigits(std::size_t at) const noexcept {
    std::size_t length = 0;
    while (at + length < text_.size() && IsDigit(text_[at + length])) {
      ++length;
    }
    return length;
  }

  // Sets the field of `letter` to `value`, checking its range; `at` is
  // where its text began, `patternAt` its '%'.
  DATEDRIVER_ALWAYS_INLINE bool Store(char letter, const NumberField& field, std::int64_t value,
                                      ReadFields& fields, std::size_t at,
                                      std::size_t patternAt) noexcept {
    if (value < field.low || value > field.high) {
      return Fail(ParseError::kOutOfRange, at, patternAt);
    }
    // %w counts Sunday 0, %u and the names 7.
    const std::int64_t stored =
        letter == 'w' ? detail::IsoWeekdayNumber(static_cast<unsigned>(value)) : value;
    fields.others |= field.other ? 1U : 0U;
    if (!SetField(fields, letter, stored)) {
      return Fail(ParseError::kContradiction, at, patternAt);
    }
    return true;
  }

  // A number field that is not greedy, or a greedy one that no number
  // follows at once: white space, then (for a greedy one) a sign, then its
  // digits.
  DATEDRIVER_ALWAYS_INLINE bool ReadNumber(Conversion conversion, std::size_t& at,
                                           ReadFields& fields, std::size_t patternAt,
                                           bool afterNumber = false,
                                           bool numberNext = false) noexcept {
    // One dispatch on the letter, each case its field's constants.
    switch (conversion.letter) {
      case 'Y':
        return ReadInto<FieldOfLetter('Y')>(conversion, at, fields, patternAt, afterNumber,
                                            numberNext);
      case 'G':
        return ReadInto<FieldOfLetter('G')>(conversion, at, fields, patternAt, afterNumber,
                                            numberNext);
      case 'C':
        return ReadInto<FieldOfLetter('C')>(conversion, at, fields, patternAt, afterNumber,
                                            numberNext);
      case 'y':
        return ReadInto<FieldOfLetter('y')>(conversion, at, fields, patternAt, afterNumber,
                                            numberNext);
      case 'g':
        return ReadInto<FieldOfLetter('g')>(conversion, at, fields, patternAt, afterNumber,
                                            numberNext);
      case 'm':
        return ReadInto<FieldOfLetter('m')>(conversion, at, fields, patternAt, afterNumber,
                                            numberNext);
      case 'd':
      case 'e':
        return ReadInto<FieldOfLetter('d')>(conversion, at, fields, patternAt, afterNumber,
                                            numberNext);
      case 'j':
        return ReadInto<FieldOfLetter('j')>(conversion, at, fields, patternAt, afterNumber,
                                            numberNext);
      case 'u':
        return ReadInto<FieldOfLetter('u')>(conversion, at, fields, patternAt, afterNumber,
                                            numberNext);
      case 'w':
        return ReadInto<FieldOfLetter('w')>(conversion, at, fields, patternAt, afterNumber,
                                            numberNext);
      case 'V':
        return ReadInto<FieldOfLetter('V')>(conversion, at, fields, patternAt, afterNumber,
                                            numberNext);
      case 'U':
        return ReadInto<FieldOfLetter('U')>(conversion, at, fields, patternAt, afterNumber,
                                            numberNext);
      default:  // 'W'
        return ReadInto<FieldOfLetter('W')>(conversion, at, fields, patternAt, afterNumber,
                                            numberNext);
    }
  }

  // ReadNumber of the field kField.
  template <NumberField kField>
  DATEDRIVER_ALWAYS_INLINE bool ReadInto(Conversion conversion, std::size_t& at, ReadFields& fields,
                                         std::size_t patternAt, bool afterNumber,
                                         bool numberNext) noexcept {
    const std::size_t start = at;
    std::int64_t value = 0;
    if (!ReadValue(conversion, kField, at, value, patternAt, afterNumber, numberNext)) {
      return false;
    }
    if (value < kField.low || value > kField.high) {
      return Fail(ParseError::kOutOfRange, start, patternAt);
    }
    if constexpr (kField.other) {
      fields.others = 1;
    }
    // %w counts Sunday 0, %u and the names 7.
    if constexpr (kField.low == 0 && kField.high == 6) {
      value = detail::IsoWeekdayNumber(static_cast<unsigned>(value));
    }
    if (!Set(fields.*kField.field, value)) {
      return Fail(ParseError::kContradiction, start, patternAt);
    }
    return true;
  }

  // The number of a numeric field at `at`, as ReadNumber reads it, into
  // `value`; `at` then stands where its text began (after white space).
  DATEDRIVER_ALWAYS_INLINE bool ReadValue(Conversion conversion, const NumberField& field,
                                          std::size_t& at, std::int64_t& value,
                                          std::size_t patternAt, bool afterNumber,
                                          bool numberNext) noexcept {
    // Two digits at once, the common case (not for a field whose blanks the
    // pattern's white space may have taken, which ReadSpaced counts).
    const bool blanksCount = numberNext && BlankFirst(conversion);
    if (!field.greedy && field.most == 2 && conversion.width == 0 && !blanksCount &&
        text_.size() - at >= 2) {
      const auto tens = static_cast<unsigned long>(text_[at]) - 48UL;
      const auto ones = static_cast<unsigned long>(text_[at + 1]) - 48UL;
      if (tens <= 9 && ones <= 9 && static_cast<std::int64_t>(tens) * 10 <= field.high) {
        at += 2;
        value = static_cast<std::int64_t>(tens * 10 + ones);
        return true;
      }
    }
    const std::size_t most = conversion.width > field.most ? conversion.width : field.most;
    if (afterNumber && !field.greedy && conversion.pad != '-' && at != 0 && at < text_.size() &&
        IsDigit(text_[at - 1]) &&
        (IsDigit(text_[at]) || (text_[at] == CharT(' ') && BlankFirst(conversion)))) {
      const InRun run = ReadInRun(most, at, patternAt);
      at = run.at;
      value = run.value;
      return run.read;
    }
    return ReadSpaced(field, most, at, value, patternAt, blanksCount);
  }

  // A number after any white space: a sign for a greedy field, then its
  // digits. For a field that pads with blanks and that a number follows at
  // once (`blanksCount`), the blanks right before its digits count among its
  // places, as Format writes them (" 5" for %e), so that it leaves the next
  // number its digits.
  DATEDRIVER_ALWAYS_INLINE bool ReadSpaced(const NumberField& field, std::size_t most,
                                           std::size_t& at, std::int64_t& value,
                                           std::size_t patternAt, bool blanksCount) noexcept {
    // A digit at once, the common case, has no white space or sign before it.
    const bool digitFirst = at < text_.size() && IsDigit(text_[at]);
    if (!digitFirst) {
      SkipSpace(at);
    }
    if (blanksCount && !field.greedy) {
      // Back from the digits over blanks, which white space of the pattern
      // before the field may have taken: a field ends in no blank, so they
      // are this field's padding.
      std::size_t blanks = 0;
      while (blanks + 1 < most && blanks < at && text_[at - 1 - blanks] == CharT(' ')) {
        ++blanks;
      }
      most -= blanks;
    }
    const std::size_t start = at;
    bool negative = false;
    if (field.greedy && !digitFirst && at < text_.size() &&
        (text_[at] == CharT('-') || text_[at] == CharT('+'))) {
      negative = text_[at] == CharT('-');
      ++at;
    }
    const std::size_t read =
        field.greedy ? GreedyDigits(at, most, value) : Digits(at, most, field.high, value);
    if (read == 0) {
      return Fail(ParseError::kMismatch, start, patternAt);
    }
    value = negative ? -value : value;
    return true;
  }

  // Whether a number written by `conversion` (of the letter whose traits
  // are `traits`) may start with a blank: unflagged as the letter pads (%e),
  // with the flag '_', with a width and the flag '-', never with the flag
  // '0'.
  static constexpr bool BlankFirst(Conversion conversion, ConversionTraits traits) noexcept {
    switch (conversion.pad) {
      case '_':
        return true;
      case '-':
        return conversion.width != 0;
      case '0':
        return false;
      default:
        return traits.blankPad;
    }
  }
  static constexpr bool BlankFirst(Conversion conversion) noexcept {
    return BlankFirst(conversion, detail::TraitsOfChar(conversion.letter));
  }

  // A field that starts right after a digit, in a run of numbers: exactly
  // `width` characters, blanks (for a field that pads with them) then
  // digits, as Format writes it, so that where each number of the run ends
  // is not in doubt.
  // Out of line and given the place by value, so that the walk's place
  // and value stay in registers.
  struct InRun {
    bool read;
    std::size_t at;  // after the field
    std::int64_t value;
  };
  DATEDRIVER_NOINLINE InRun ReadInRun(std::size_t width, std::size_t at,
                                      std::size_t patternAt) noexcept {
    if (text_.size() - at < width) {
      Fail(ParseError::kMismatch, at, patternAt);
      return {false, at, 0};
    }
    std::size_t blanks = 0;
    while (blanks + 1 < width && text_[at + blanks] == CharT(' ')) {
      ++blanks;
    }
    std::size_t digitsAt = at + blanks;
    std::int64_t value = 0;
    if (Digits(digitsAt, width - blanks, kSaturated, value) != width - blanks) {
      Fail(ParseError::kMismatch, at, patternAt);
      return {false, at, 0};
    }
    return {true, digitsAt, value};
  }

  // The numeric fields that follow the piece ending at `from` at once.
  [[nodiscard]] Followers FollowersFrom(std::size_t from) const noexcept {
    Followers followers;
    detail::PatternPiece piece;
    for (std::size_t at = from; at < pattern_.size(); at = piece.next) {
      // White space of the pattern may match none: the numbers after it
      // may run on from this one, or the run end there.
      if (IsSpace(pattern_[at]) || IsDigit(pattern_[at])) {
        followers.AddLiteral(IsDigit(pattern_[at]));
        piece.next = at + 1;
        continue;
      }
      if (pattern_[at] != CharT('%') ||
          detail::NextPiece(pattern_, at, piece) != detail::PatternError::kNone) {
        break;
      }
      const Conversion conversion = piece.conversion;
      const ConversionTraits traits = detail::TraitsOfChar(conversion.letter);
      if (traits.kind == ConversionKind::kDigitsFirst && conversion.width == 0) {
        followers.Add(conversion.letter == 'F' ? 4 : 2, false);
        break;
      }
      if (traits.kind != ConversionKind::kNumber) {
        break;
      }
      if (BlankFirst(conversion)) {
        followers.Split();
      }
      followers.Add(conversion.width > traits.places ? conversion.width : traits.places,
                    conversion.pad == '-' && conversion.width == 0);
      if (FieldOf(conversion.letter).greedy) {
        break;
      }
    }
    return followers;
  }

  // The lengths a greedy field's digits may take where numbers follow it at
  // once (`followers`): all of them in its run of digits, or the run ending
  // at one that starts with a blank; those of the field's places or more
  // first, then its places.
  struct Lengths {
    std::size_t start;   // where the field's text begins
    std::size_t digits;  // where its digits begin
    bool negative;
    std::size_t count;  // kAlone: no number follows the field at once
    std::size_t length[24];

    // Adds `taken` once.
    constexpr void Add(std::size_t taken) noexcept {
      for (std::size_t i = 0; i < count; ++i) {
        if (length[i] == taken) {
          return;
        }
      }
      if (count < std::size(length)) {
        length[count++] = taken;
      }
    }

    // The run of `run` digits ending after `taken` places of the followers,
    // of which unpadded ones may have taken up to `slack` fewer: the lengths
    // left to the field, those of `natural` digits or more (`longEnough`)
    // or those of fewer.
    constexpr void AddEndings(std::size_t run, std::size_t taken, std::size_t slack,
                              std::size_t natural, bool longEnough) noexcept {
      for (std::size_t fewer = 0; fewer <= slack && fewer < 4; ++fewer) {
        if (run > taken - fewer && (run - (taken - fewer) >= natural) == longEnough) {
          Add(run - (taken - fewer));
        }
      }
    }
  };
  static constexpr std::size_t kAlone = static_cast<std::size_t>(-1);
  [[nodiscard]] Lengths GreedyLengths(char letter, const Followers& followers,
                                      std::size_t at) const noexcept {
    Lengths lengths{at, at, false, 0, {}};
    if (at < text_.size() && (text_[at] == CharT('-') || text_[at] == CharT('+'))) {
      lengths.negative = text_[at] == CharT('-');
      lengths.digits = at + 1;
    }
    const std::size_t run = RunOfDigits(lengths.digits);
    // The digits it takes unflagged: %C's two places count its sign.
    const std::size_t places = detail::TraitsOfChar(letter).places;
    const std::size_t natural = letter == 'C' && lengths.negative ? places - 1 : places;
    const bool endsInSpace =
        lengths.digits + run < text_.size() && IsSpace(text_[lengths.digits + run]);
    for (const bool longEnough : {true, false}) {
      lengths.AddEndings(run, followers.all, followers.slack, natural, longEnough);
      if (longEnough && run != 0) {
        lengths.Add(run < natural ? run : natural);
      }
      for (std::size_t i = followers.splits; i-- > 0 && endsInSpace;) {
        lengths.AddEndings(run, followers.before[i], followers.slackBefore[i], natural, longEnough);
      }
    }
    return lengths;
  }

  // A greedy field (%Y, %G, %C) that numbers follow at once, its '%' at
  // `patternAt` and the rest of the pattern from `next`: the lengths of its
  // digits to try (none when the text has no digits there).
  DATEDRIVER_NOINLINE Lengths PlanGreedy(Conversion conversion, std::size_t next,
                                         std::size_t at) const noexcept {
    const Followers followers = FollowersFrom(next);
    if (!followers.any) {
      Lengths alone{at, at, false, 0, {}};
      alone.count = kAlone;
      return alone;
    }
    std::size_t start = at;
    SkipSpace(start);
    Lengths lengths = GreedyLengths(conversion.letter, followers, start);
    // Those past the field's widest are none.
    const NumberField& field = FieldOf(conversion.letter);
    const std::size_t most = conversion.width > field.most ? conversion.width : field.most;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < lengths.count; ++i) {
      if (lengths.length[i] <= most) {
        lengths.length[kept++] = lengths.length[i];
      }
    }
    lengths.count = kept;
    return lengths;
  }

  // What a step of the walk did.
  enum class Step : unsigned char { kRead, kFailed, kFinished };

  // What TakeGreedy did: the field's number read (kRead: its value, where
  // its text began and ended), the rest tried (kFinished: the outcome), or
  // no number there (kFailed).
  struct GreedyStep {
    Step step;
    std::size_t start;
    std::size_t at;
    std::int64_t value;
    detail::CivilDate branched;
  };

  // A greedy field that numbers may follow at once, its '%' at `patternAt`
  // and the rest of the pattern from `next`: with one length to take, or
  // no tries left, it is taken and stored into `fields`; with more, each is
  // tried with the rest of the pattern on a copy of `fields`. Out of line,
  // so that the walk's common paths stay small.
  DATEDRIVER_NOINLINE GreedyStep TakeGreedy(Conversion conversion, std::size_t patternAt,
                                            std::size_t next, std::size_t at, ReadFields& fields,
                                            std::size_t& end) noexcept {
    const GreedyStep step = PlanAndTakeGreedy(conversion, patternAt, next, at, fields, end);
    if (step.step == Step::kRead && !Store(conversion.letter, FieldOf(conversion.letter),
                                           step.value, fields, step.start, patternAt)) {
      return {Step::kFailed, at, at, 0, detail::kNoDate};
    }
    return step;
  }
  DATEDRIVER_ALWAYS_INLINE GreedyStep PlanAndTakeGreedy(Conversion conversion,
                                                        std::size_t patternAt, std::size_t next,
                                                        std::size_t at, const ReadFields& fields,
                                                        std::size_t& end) noexcept {
    const Lengths lengths = PlanGreedy(conversion, next, at);
    if (lengths.count == 0) {
      Fail(ParseError::kMismatch, at, patternAt);
      return {Step::kFailed, at, at, 0, detail::kNoDate};
    }
    if (lengths.count == kAlone) {
      std::int64_t value = 0;
      const std::size_t start = at;
      const bool read =
          ReadValue(conversion, FieldOf(conversion.letter), at, value, patternAt, false, false);
      return {read ? Step::kRead : Step::kFailed, start, at, value, detail::kNoDate};
    }
    if (lengths.count == 1 || tries_ == 0) {
      std::size_t after = lengths.digits;
      std::int64_t value = 0;
      Digits(after, lengths.length[0], kSaturated, value);
      return {Step::kRead, lengths.start, after, lengths.negative ? -value : value,
              detail::kNoDate};
    }
    --tries_;
    return {Step::kFinished, at, at, 0, Branch(conversion, patternAt, next, lengths, fields, end)};
  }

  // A number field that pads with blanks and that a number follows at once,
  // as ReadNumber reads it: its place after it, or none. Out of line, so
  // that the walk's common paths stay small.
  struct Moved {
    bool read;
    std::size_t at;
  };
  DATEDRIVER_NOINLINE Moved ReadNumberBeforeNumber(Conversion conversion, std::size_t at,
                                                   ReadFields& fields, std::size_t patternAt,
                                                   bool afterNumber) noexcept {
    const bool read = ReadNumber(conversion, at, fields, patternAt, afterNumber, true);
    return {read, at};
  }

  // Whether what stands at `next` in the pattern may be a number running on
  // from the one before: a conversion, a digit, white space that may match
  // none.
  [[nodiscard]] DATEDRIVER_ALWAYS_INLINE bool MayRunOn(std::size_t next) const noexcept {
    return next < pattern_.size() &&
           (pattern_[next] == CharT('%') || IsDigit(pattern_[next]) || IsSpace(pattern_[next]));
  }

  // Whether a number or a digit of the pattern stands at `next`.
  [[nodiscard]] DATEDRIVER_ALWAYS_INLINE bool NumberFollows(std::size_t next) const noexcept {
    if (next >= pattern_.size() || (pattern_[next] != CharT('%') && !IsDigit(pattern_[next]))) {
      return false;
    }
    if (IsDigit(pattern_[next])) {
      return true;
    }
    detail::PatternPiece piece;
    if (detail::NextPiece(pattern_, next, piece) != detail::PatternError::kNone) {
      return false;
    }
    const ConversionKind kind = detail::TraitsOfChar(piece.conversion.letter).kind;
    return kind == ConversionKind::kNumber ||
           (kind == ConversionKind::kDigitsFirst && piece.conversion.width == 0);
  }

  // A literal character of the pattern: white space reads any run of it,
  // any other character itself.
  DATEDRIVER_ALWAYS_INLINE bool ReadLiteral(CharT c, std::size_t& at) const noexcept {
    if (IsSpace(c)) {
      SkipSpace(at);
      return true;
    }
    return Take(c, at);
  }

  // Each of the greedy field's `lengths` in turn, with the rest of the
  // pattern from `next` on a copy of `fields`: the date of the first that
  // gives one, or kNoDate.
  DATEDRIVER_NOINLINE detail::CivilDate Branch(Conversion conversion, std::size_t patternAt,
                                               std::size_t next, const Lengths& lengths,
                                               ReadFields fields, std::size_t& end) noexcept {
    const NumberField& field = FieldOf(conversion.letter);
    for (std::size_t i = 0; i < lengths.count; ++i) {
      std::size_t after = lengths.digits;
      std::int64_t value = 0;
      Digits(after, lengths.length[i], kSaturated, value);
      ReadFields tried = fields;
      if (Store(conversion.letter, field, lengths.negative ? -value : value, tried, lengths.start,
                patternAt)) {
        const detail::CivilDate date = ReadFrom(next, after, tried, end, true);
        if (date.month != 0) {
          return date;
        }
      }
    }
    return detail::kNoDate;
  }

  // The names of `names` (full, or their first three letters) the text
  // spells at `at` in any case: the index, or -1.
  std::int64_t Name(NameRange names, std::size_t& at) const noexcept {
    for (unsigned i = 0; i < names.count; ++i) {
      const std::string_view name = detail::Name(names.first + i);
      for (const std::size_t length : {name.size(), std::size_t{3}}) {
        if (Spells(name.substr(0, length), at)) {
          at += length;
          return static_cast<std::int64_t>(i);
        }
      }
    }
    return -1;
  }

  [[nodiscard]] bool Spells(std::string_view name, std::size_t at) const noexcept {
    if (text_.size() - at < name.size()) {
      return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
      if (Lower(text_[at + i]) != static_cast<CharT>(Lower(name[i]))) {
        return false;
      }
    }
    return true;
  }

  bool Take(CharT c, std::size_t& at) const noexcept {
    if (at < text_.size() && text_[at] == c) {
      ++at;
      return true;
    }
    return false;
  }

  // A conversion that is not a number: names, %F and %D (their fields as
  // numbers are read), %n, %t and %%. A width lets blanks (zeros for the
  // flag '0') stand before the text.
  DATEDRIVER_ALWAYS_INLINE bool ReadText(Conversion conversion, std::size_t& at, ReadFields& fields,
                                         std::size_t patternAt) noexcept {
    if (conversion.width != 0) {
      const CharT fill = conversion.pad == '0' ? CharT('0') : CharT(' ');
      while (at < text_.size() && text_[at] == fill) {
        ++at;
      }
    }
    const std::size_t start = at;
    switch (conversion.letter) {
      case 'a':
      case 'A': {
        const std::int64_t sundayFirst = Name(kWeekdayNames, at);
        if (sundayFirst < 0) {
          return Fail(ParseError::kMismatch, start, patternAt);
        }
        fields.others = 1;
        return Set(fields.isoWeekday,
                   detail::IsoWeekdayNumber(static_cast<unsigned>(sundayFirst))) ||
               Fail(ParseError::kContradiction, start, patternAt);
      }
      case 'b':
      case 'h':
      case 'B': {
        const std::int64_t fromJanuary = Name(kMonthNames, at);
        if (fromJanuary < 0) {
          return Fail(ParseError::kMismatch, start, patternAt);
        }
        return Set(fields.month, fromJanuary + 1) ||
               Fail(ParseError::kContradiction, start, patternAt);
      }
      // What %F and %D stand for.
      case 'F':
        return ReadSeparated({'Y', 'm', 'd'}, '-', at, fields, patternAt);
      case 'D':
      case 'x':
        return ReadSeparated({'m', 'd', 'y'}, '/', at, fields, patternAt);
      case 'n':
      case 't':
        SkipSpace(at);
        return true;
      default:  // '%'
        return Take(CharT('%'), at) || Fail(ParseError::kMismatch, at, patternAt);
    }
  }

  // Three numeric conversions with `separator` between them, as %F and %D
  // stand for.
  //   ReadSeparated({'Y', 'm', 'd'}, '-', at, fields, patternAt);  // "2001-02-12"
  struct ThreeLetters {
    char first;
    char second;
    char third;
  };
  DATEDRIVER_ALWAYS_INLINE bool ReadSeparated(ThreeLetters letters, char separator, std::size_t& at,
                                              ReadFields& fields, std::size_t patternAt) noexcept {
    if (!ReadNumber({letters.first}, at, fields, patternAt)) {
      return false;
    }
    if (!Take(CharT(separator), at)) {
      return Fail(ParseError::kMismatch, at, patternAt);
    }
    if (!ReadNumber({letters.second}, at, fields, patternAt)) {
      return false;
    }
    if (!Take(CharT(separator), at)) {
      return Fail(ParseError::kMismatch, at, patternAt);
    }
    return ReadNumber({letters.third}, at, fields, patternAt);
  }

  // What reading a conversion did: read it (kRead: the text's place after
  // it, the pattern's, and whether it is a number), failed, or read the rest
  // of the pattern too (kFinished: a greedy field's branches, the outcome).
  struct Stepped {
    Step step;
    bool number;
    std::size_t at;
    std::size_t next;
    detail::CivilDate outcome;
  };

  // Reads `conversion` (of `traits`, a known one), its '%' at `patternAt`
  // and the rest of the pattern from `next`, from `at`.
  DATEDRIVER_ALWAYS_INLINE Stepped ReadConversion(ConversionTraits traits, Conversion conversion,
                                                  std::size_t patternAt, std::size_t next,
                                                  std::size_t at, ReadFields& fields,
                                                  std::size_t& end, bool afterNumber) noexcept {
    const bool number = traits.kind == ConversionKind::kNumber;
    if (!number) {
      if (!ReadText(conversion, at, fields, patternAt)) {
        return {Step::kFailed, number, at, next, detail::kNoDate};
      }
    } else if (traits.unbounded && MayRunOn(next)) {
      // A greedy field that no number can follow at once reads as any other.
      const GreedyStep step = TakeGreedy(conversion, patternAt, next, at, fields, end);
      if (step.step != Step::kRead) {
        return {step.step, number, at, next, step.branched};
      }
      at = step.at;
    } else if (BlankFirst(conversion, traits) && NumberFollows(next)) {
      const Moved moved = ReadNumberBeforeNumber(conversion, at, fields, patternAt, afterNumber);
      if (!moved.read) {
        return {Step::kFailed, number, at, next, detail::kNoDate};
      }
      at = moved.at;
    } else if (!ReadNumber(conversion, at, fields, patternAt, afterNumber, false)) {
      return {Step::kFailed, number, at, next, detail::kNoDate};
    }
    return {Step::kRead, number, at, next, detail::kNoDate};
  }

  // The conversion at `patternAt` with flags or a width, by the walk's
  // piece, read as ReadConversion reads it. Out of line, so that the common
  // case keeps its constants.
  DATEDRIVER_NOINLINE Stepped ReadWalkedConversion(std::size_t patternAt, std::size_t at,
                                                   ReadFields& fields, std::size_t& end,
                                                   bool afterNumber) noexcept {
    detail::PatternPiece piece;
    if (detail::NextPiece(pattern_, patternAt, piece) != detail::PatternError::kNone) {
      return {Step::kFailed, false, at, patternAt,
              NoDate(ParseError::kUnknownConversion, at, patternAt)};
    }
    return ReadConversion(detail::TraitsOfChar(piece.conversion.letter), piece.conversion,
                          patternAt, piece.next, at, fields, end, afterNumber);
  }

  // Reads the text from `at` by the pattern from `patternAt`, then makes the
  // date of the fields: the date (and the text's place after it in `end`),
  // or kNoDate. `afterNumber` when the piece before is a number or a digit
  // (a greedy field's branch).
  DATEDRIVER_ALWAYS_INLINE detail::CivilDate ReadFrom(std::size_t patternAt, std::size_t at,
                                                      ReadFields& fields, std::size_t& end,
                                                      bool afterNumber = false) noexcept {
    const std::size_t size = pattern_.size();
    while (patternAt < size) {
      const CharT c = pattern_[patternAt];
      if (c != CharT('%')) {
        if (!ReadLiteral(c, at)) {
          return NoDate(ParseError::kMismatch, at, patternAt);
        }
        afterNumber = IsDigit(c);
        ++patternAt;
        continue;
      }
      // The letter at once, the common case: a conversion without flags or
      // width, which the reading of it then knows. Each way stays apart, so
      // that the common one's outcome stays in registers.
      const ConversionTraits traits =
          patternAt + 1 < size ? detail::TraitsOfChar(pattern_[patternAt + 1])
                               : ConversionTraits{ConversionKind::kNone, 0, false, false, false};
      if (traits.kind == ConversionKind::kNone) {
        const Stepped walked = ReadWalkedConversion(patternAt, at, fields, end, afterNumber);
        if (walked.step != Step::kRead) {
          return walked.outcome;  // kNoDate when it failed
        }
        at = walked.at;
        afterNumber = walked.number;
        patternAt = walked.next;
        continue;
      }
      const Stepped stepped =
          ReadConversion(traits, Conversion{static_cast<char>(pattern_[patternAt + 1])}, patternAt,
                         patternAt + 2, at, fields, end, afterNumber);
      if (stepped.step != Step::kRead) {
        return stepped.outcome;  // kNoDate when it failed
      }
      at = stepped.at;
      afterNumber = stepped.number;
      patternAt = stepped.next;
    }
    if (whole_ && at != text_.size()) {
      return NoDate(ParseError::kMismatch, at, size);
    }
    return Finish(at, fields, end);
  }

  DATEDRIVER_ALWAYS_INLINE detail::CivilDate Finish(std::size_t at, ReadFields& fields,
                                                    std::size_t& end) noexcept;

  View pattern_;
  View text_;
  bool whole_;
  unsigned tries_ = 32;  // the lengths of greedy fields tried beyond the first
  Failure failure_;
};

// A year from a century and a year in it: 100 * century + year, or with no
// century the POSIX rule, 1969 to 2068.
std::int64_t YearOfCentury(std::int64_t century, std::int64_t inCentury) noexcept {
  if (century != kUnset) {
    return century * 100 + (inCentury == kUnset ? 0 : inCentury);
  }
  return inCentury + (inCentury < 69 ? 2000 : 1900);
}

// The date that the year with a month and day, the year with a day of the
// year, or the week date gives (in that order), into `civil`; why there is
// none otherwise. The year is %Y, or else that of %C and %y (a lone %C its
// first year, a lone %y by the POSIX rule), used only where the week date
// does not give the date; a lone %g gives the week-year by %y's rule. Year 0
// is a day of the calendar but no valid date.
ParseError DateOfFields(ReadFields fields, detail::CivilDate& civil) noexcept {
  const std::int64_t weekYear = fields.weekYear != kUnset || fields.weekYearInCentury == kUnset
                                    ? fields.weekYear
                                    : YearOfCentury(kUnset, fields.weekYearInCentury);
  const bool weekDate =
      weekYear != kUnset && fields.isoWeek != kUnset && fields.isoWeekday != kUnset;
  std::int64_t wholeYear = fields.year;
  if (wholeYear == kUnset && !weekDate &&
      (fields.century != kUnset || fields.yearInCentury != kUnset)) {
    wholeYear = YearOfCentury(fields.century, fields.yearInCentury);
  }
  if (wholeYear != kUnset && (wholeYear < kMinYear || wholeYear > kMaxYear)) {
    return ParseError::kOutOfRange;
  }
  const auto year = static_cast<std::int32_t>(wholeYear);
  if (wholeYear != kUnset && fields.month != kUnset && fields.day != kUnset) {
    const auto month = static_cast<std::int32_t>(fields.month);
    const auto day = static_cast<std::int32_t>(fields.day);
    if (!DateType::IsValidDate(month, day, year)) {
      return ParseError::kNoDay;
    }
    civil = {year, month, day};
    return ParseError::kNone;
  }
  std::optional<DateType> date;
  if (wholeYear != kUnset && fields.dayOfYear != kUnset) {
    if (fields.dayOfYear > detail::DaysInYear(year)) {
      return ParseError::kNoDay;
    }
    date = DateType::FromSysDays(SysDays{
        Days{detail::DayNumber(year, 1, 1) + (static_cast<std::int32_t>(fields.dayOfYear) - 1)}});
  } else if (weekDate) {
    date = DateType::FromIsoWeekDate({weekYear, static_cast<std::int32_t>(fields.isoWeek),
                                      static_cast<std::int32_t>(fields.isoWeekday)});
  } else {
    return ParseError::kIncomplete;
  }
  if (!date || !date->IsValid()) {
    return ParseError::kNoDay;
  }
  civil = {date->YearIs(), date->MonthIs(), date->DayIs()};
  return ParseError::kNone;
}

// Whether every field read is the date's own. The weekday, week and day of
// the year are worked out only when a field of them was read.
bool AgreesWith(ReadFields fields, detail::CivilDate civil) noexcept {
  const auto agrees = [](std::int64_t field, std::int64_t actual) {
    return field == kUnset || field == actual;
  };
  if (!agrees(fields.year, civil.year) || !agrees(fields.month, civil.month) ||
      !agrees(fields.day, civil.day) || !agrees(fields.century, FloorHundreds(civil.year)) ||
      !agrees(fields.yearInCentury, ModHundred(civil.year))) {
    return false;
  }
  const bool weekFields = fields.weekYear != kUnset || fields.weekYearInCentury != kUnset ||
                          fields.isoWeek != kUnset || fields.isoWeekday != kUnset;
  const bool yearDayFields =
      fields.dayOfYear != kUnset || fields.sundayWeek != kUnset || fields.mondayWeek != kUnset;
  if (!weekFields && !yearDayFields) {
    return true;
  }
  const DateType date = *DateType::FromMonthDayYear(civil.month, civil.day, civil.year);
  if (weekFields) {
    const IsoWeekDate week = date.ToIsoWeekDate();
    if (!agrees(fields.weekYear, week.year) || !agrees(fields.isoWeek, week.week) ||
        !agrees(fields.isoWeekday, week.weekday) ||
        !agrees(fields.weekYearInCentury, ModHundred(week.year))) {
      return false;
    }
  }
  const std::int32_t dayOfYear = date.DayOfYear();
  const auto weekday = static_cast<std::int32_t>(date.Weekday().c_encoding());
  return agrees(fields.dayOfYear, dayOfYear) &&
         agrees(fields.sundayWeek, WeekOfYear(dayOfYear, weekday, 0)) &&
         agrees(fields.mondayWeek, WeekOfYear(dayOfYear, weekday, 1));
}

template <typename CharT, bool kExplain>
detail::CivilDate PatternReader<CharT, kExplain>::Finish(std::size_t at, ReadFields& fields,
                                                         std::size_t& end) noexcept {
  const std::size_t patternEnd = pattern_.size();
  // A year, a month and a day alone, the common case, at once.
  if (fields.others == 0 && fields.year != kUnset && fields.month != kUnset &&
      fields.day != kUnset) {
    const auto year = static_cast<std::int32_t>(fields.year);
    const auto month = static_cast<std::int32_t>(fields.month);
    const auto day = static_cast<std::int32_t>(fields.day);
    if (!DateType::IsValidDate(month, day, year)) {
      return NoDate(ParseError::kNoDay, at, patternEnd);
    }
    end = at;
    return {year, month, day};
  }
  detail::CivilDate civil = detail::kNoDate;
  const ParseError error = DateOfFields(fields, civil);
  if (error != ParseError::kNone) {
    return NoDate(error, at, patternEnd);
  }
  if (!AgreesWith(fields, civil)) {
    return NoDate(ParseError::kContradiction, at, patternEnd);
  }
  end = at;
  return civil;
}

}  // namespace

namespace detail {

namespace {

// `date` again, its year and month put together in 64 bits: the reader's
// paths end with them in two registers, which g++ otherwise puts together
// in memory, where the 8-byte load of the return waits on two 4-byte stores.
DATEDRIVER_ALWAYS_INLINE CivilDate Returned(CivilDate date) noexcept {
  const std::uint64_t yearAndMonth = static_cast<std::uint32_t>(date.year) |
                                     (std::uint64_t{static_cast<std::uint32_t>(date.month)} << 32);
  CivilDate returned{};
  static_assert(sizeof(CivilDate) == 12 && offsetof(CivilDate, month) == 4);
  std::memcpy(&returned, &yearAndMonth, sizeof yearAndMonth);
  returned.day = date.day;
  return returned;
}

}  // namespace

CivilDate ParsePattern(std::string_view pattern, std::string_view text) noexcept {
  return Returned(PatternReader<char, false>(pattern, text, true).ReadDate());
}

CivilDate ParsePattern(std::wstring_view pattern, std::wstring_view text) noexcept {
  return Returned(PatternReader<wchar_t, false>(pattern, text, true).ReadDate());
}

namespace {

// ReadByPattern: a pattern with a piece that is no conversion is refused
// at that piece before any of the text is read.
template <typename CharT>
ParseOutcome ReadExplained(std::basic_string_view<CharT> pattern,
                           std::basic_string_view<CharT> text, bool whole) noexcept {
  const PatternCheck check = CheckPattern(pattern);
  if (check.error != PatternError::kNone) {
    return {kNoDate, 0, check.at, ParseError::kUnknownConversion};
  }
  return PatternReader<CharT, true>(pattern, text, whole).Read();
}

}  // namespace

ParseOutcome ReadByPattern(std::string_view pattern, std::string_view text, bool whole) noexcept {
  return ReadExplained(pattern, text, whole);
}

ParseOutcome ReadByPattern(std::wstring_view pattern, std::wstring_view text, bool whole) noexcept {
  return ReadExplained(pattern, text, whole);
}

}  // namespace detail

}  // namespace datedriver
