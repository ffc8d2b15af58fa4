// The two texts of a date that DateType reads: the ISO 8601 extended calendar
// date ("2001-02-12", "-000001-12-31", "+2147483647-12-31") and the
// month/day/year text that operator<< writes ("2/12/2001", "12/31/-5"). Not
// for callers: DateType's FromIsoString, FromString and operator>> are its
// public face.
//
// Example:
//   detail::ParseIsoDate("2001-02-12");    // {2001, 2, 12}
//   detail::ParseMonthDayYear("2/30/2001");  // kNoDate
//
// Each parser takes exactly the text its writer writes, for every date the
// writer can write, and nothing else: no blank, no sign or zero the writer
// would not put there, no impossible month or day, no year outside the 32-bit
// years.
#ifndef DATEDRIVER_DETAIL_DATETEXT_H_
#define DATEDRIVER_DETAIL_DATETEXT_H_

#include "datedriver/detail/Config.h"

#if DATEDRIVER_CPLUSPLUS >= 202002L  // otherwise Config.h has stopped with its #error

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "datedriver/Calendar.h"
#include "datedriver/detail/CalendarArithmetic.h"

namespace datedriver::detail {

// The longest texts the writers write: "-2147483648-12-31" and
// "12/31/-2147483648".
inline constexpr std::size_t kLongestIsoText = 17;
inline constexpr std::size_t kLongestMonthDayYearText = 17;

// Room for the longest text operator<< writes: the error text, or
// "-2147483648/-2147483648/-2147483648" for a date ReadDate left half-read.
// (A plain array: std::array's header alone costs a user more to compile
// than this one.)
struct DateTextBuffer {
  char chars[40];
  [[nodiscard]] constexpr char* data() noexcept { return chars; }
  [[nodiscard]] static constexpr std::size_t size() noexcept { return sizeof(chars); }
};

// The text operator<< and PrintDate write for month/day/year: the three in
// plain decimal, or "ERROR: This is not a valid date." when they are not a
// valid date (`valid`, by DateType's validity rule). The one home of that
// text; it lies in `buffer` or is a literal. Its home is DateType.cpp: out
// of line, so that no includer compiles it.
//   FormatMonthDayYear(true, 2, 12, 2001, buffer);  // "2/12/2001"
DATEDRIVER_EXPORT std::string_view FormatMonthDayYear(bool valid, std::int32_t month,
                                                      std::int32_t day, std::int32_t year,
                                                      DateTextBuffer& buffer) noexcept;

// The two digits of every number from 0 to 99, in order ("00", "01", ...,
// "99"), so that a field of two digits is one table read. (A plain array:
// std::array's header costs a user more to compile than this one; a literal,
// where a loop run at compile time costs every includer more. The library
// checks every pair once, in DatePattern.cpp.)
struct DigitPairTable {
  char chars[201];  // and the literal's '\0'
};
inline constexpr DigitPairTable kDigitPairs = {
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899"};
static_assert(kDigitPairs.chars[0] == '0' && kDigitPairs.chars[19] == '9' &&
              kDigitPairs.chars[120] == '6' && kDigitPairs.chars[199] == '9');

// The one writer of decimal numbers that the date texts, the patterns and the
// periods share: the digits of `magnitude` at `at`, zero-padded to
// `minDigits` places, and the end.
//   WriteDigits(at, 5, 2);  // "05"
constexpr char* WriteDigits(char* at, std::uint64_t magnitude, int minDigits = 1) noexcept {
  char reversed[20];  // 2^64 - 1 has 20 digits
  int length = 0;
  do {
    reversed[length++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  for (int pad = length; pad < minDigits; ++pad) {
    *at++ = '0';
  }
  while (length > 0) {
    *at++ = reversed[--length];
  }
  return at;
}

// `value` in decimal at `at`, with a '-' before a negative one, its magnitude
// zero-padded to `minDigits` places; the end.
//   WriteDecimal(at, -5, 4);  // "-0005"
constexpr char* WriteDecimal(char* at, std::int64_t value, int minDigits = 1) noexcept {
  if (value < 0) {
    *at++ = '-';
  }
  // The magnitude in unsigned arithmetic, which holds the most negative one.
  const auto bits = static_cast<std::uint64_t>(value);
  return WriteDigits(at, value < 0 ? ~bits + 1 : bits, minDigits);
}

// Writes `value` (0 to 99) as two digits at `at` and at + 1.
//   WriteTwoDigits(at, 7);  // "07"
constexpr void WriteTwoDigits(char* at, std::uint32_t value) noexcept {
  const std::size_t first = std::size_t{2} * value;  // [0, 198]
  at[0] = kDigitPairs.chars[first];
  at[1] = kDigitPairs.chars[first + 1];
}

// The text ToIsoString writes, for every date the type holds (a date
// ReadDate left half-read too, its fields in full as they are); it lies in
// `buffer`, so that the formatters write it without allocating. Its home is
// DateType.cpp.
//   FormatIsoDate(-5, 12, 31, buffer);  // "-000005-12-31"
DATEDRIVER_EXPORT std::string_view FormatIsoDate(std::int32_t year, std::int32_t month,
                                                 std::int32_t day, DateTextBuffer& buffer) noexcept;

// What a parser gives for a text that is no date: month 0, which no date
// has. (Not a std::optional: its instances cost every user's compile more
// than the parsers themselves.)
inline constexpr CivilDate kNoDate{0, 0, 0};

// A run of decimal digits at the front of a text, and its value while it has
// at most ten digits (ten digits reach 9999999999, past every 32-bit year).
struct DigitRun {
  std::size_t length;  // how many digits
  std::int64_t value;  // meaningful while length <= 10
};

constexpr DigitRun LeadingDigits(std::string_view text) noexcept {
  DigitRun run{0, 0};
  while (run.length < text.size() && text[run.length] >= '0' && text[run.length] <= '9') {
    if (run.length < 10) {
      run.value = run.value * 10 + (text[run.length] - '0');
    }
    ++run.length;
  }
  return run;
}

// Exactly two digits at `at` ("01" to "99"), or -1.
constexpr std::int32_t TwoDigits(std::string_view text, std::size_t at) noexcept {
  if (at + 2 > text.size()) {
    return -1;
  }
  const DigitRun run = LeadingDigits(text.substr(at, 2));
  return run.length == 2 ? static_cast<std::int32_t>(run.value) : -1;
}

// The ISO 8601 extended calendar date: four digits for years 0 to 9999,
// otherwise a sign and at least six digits, with no zero before the first
// digit that matters beyond those six. Year 0 is a day of the calendar
// ("0000-01-01"), as the moves count it.
constexpr CivilDate ParseIsoDate(std::string_view text) noexcept {
  if (text.empty() || text.size() > kLongestIsoText) {
    return kNoDate;
  }
  const bool sign = text[0] == '+' || text[0] == '-';
  const bool negative = text[0] == '-';
  const std::string_view yearText = text.substr(sign ? 1 : 0);
  const DigitRun digits = LeadingDigits(yearText);
  if (sign) {
    // Six digits at least, and only as many more as the year needs.
    if (digits.length < 6 || digits.length > 10 || (digits.length > 6 && yearText[0] == '0')) {
      return kNoDate;
    }
    // A sign is written only for years outside 0 to 9999.
    if (negative ? digits.value == 0 : digits.value <= 9999) {
      return kNoDate;
    }
  } else if (digits.length != 4) {
    return kNoDate;
  }
  const std::int64_t year = negative ? -digits.value : digits.value;
  if (year < kMinYear || year > kMaxYear) {
    return kNoDate;
  }
  const std::size_t dash = (sign ? 1 : 0) + digits.length;
  if (text.size() != dash + 6 || text[dash] != '-' || text[dash + 3] != '-') {
    return kNoDate;
  }
  const std::int32_t month = TwoDigits(text, dash + 1);
  const std::int32_t day = TwoDigits(text, dash + 4);
  if (!HasCalendarDay(static_cast<std::int32_t>(year), month, day)) {
    return kNoDate;
  }
  return CivilDate{static_cast<std::int32_t>(year), month, day};
}

// A number as operator<< writes it: digits with no leading zero, at most
// `maxDigits` of them, then `end` (or the end of the text for '\0'). Its
// value and the rest of the text after `end`, or -1 as the value.
struct Field {
  std::int64_t value;
  std::string_view rest;
};

constexpr Field PlainNumber(std::string_view text, std::size_t maxDigits, char end) noexcept {
  const DigitRun run = LeadingDigits(text);
  if (run.length == 0 || run.length > maxDigits || text[0] == '0') {
    return {-1, {}};
  }
  const std::string_view rest = text.substr(run.length);
  if (end == '\0') {
    return rest.empty() ? Field{run.value, rest} : Field{-1, {}};
  }
  if (rest.empty() || rest[0] != end) {
    return {-1, {}};
  }
  return {run.value, rest.substr(1)};
}

// month/day/year in plain decimal, the year with a leading '-' when negative;
// a valid date only (year 0 is not one).
constexpr CivilDate ParseMonthDayYear(std::string_view text) noexcept {
  if (text.size() > kLongestMonthDayYearText) {
    return kNoDate;
  }
  const Field month = PlainNumber(text, 2, '/');
  if (month.value < 0) {
    return kNoDate;
  }
  const Field day = PlainNumber(month.rest, 2, '/');
  if (day.value < 0) {
    return kNoDate;
  }
  const bool negative = !day.rest.empty() && day.rest[0] == '-';
  const Field year = PlainNumber(day.rest.substr(negative ? 1 : 0), 10, '\0');
  if (year.value < 0) {
    return kNoDate;
  }
  const std::int64_t signedYear = negative ? -year.value : year.value;
  if (signedYear < kMinYear || signedYear > kMaxYear || signedYear == 0) {
    return kNoDate;
  }
  const auto civilYear = static_cast<std::int32_t>(signedYear);
  const auto civilMonth = static_cast<std::int32_t>(month.value);
  const auto civilDay = static_cast<std::int32_t>(day.value);
  if (!HasCalendarDay(civilYear, civilMonth, civilDay)) {
    return kNoDate;
  }
  return CivilDate{civilYear, civilMonth, civilDay};
}

}  // namespace datedriver::detail

#endif  // DATEDRIVER_CPLUSPLUS >= 202002L

#endif  // DATEDRIVER_DETAIL_DATETEXT_H_
