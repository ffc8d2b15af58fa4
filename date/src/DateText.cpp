// DateType's texts: the month/day/year and ISO 8601 writers, and the stream
// operators that write and read the month/day/year text, narrow and wide.
#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <locale>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "datedriver/DateType.h"

namespace datedriver {
namespace {

// The date as PrintDate writes it, without the line end.
std::string_view FormatDate(const DateType& date, detail::DateTextBuffer& text) {
  return detail::FormatMonthDayYear(date.IsValid(), date.MonthIs(), date.DayIs(), date.YearIs(),
                                    text);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const DateType& date) {
  detail::DateTextBuffer text;
  return out << FormatDate(date, text);
}

namespace detail {

std::string_view FormatMonthDayYear(bool valid, std::int32_t month, std::int32_t day,
                                    std::int32_t year, DateTextBuffer& buffer) noexcept {
  if (!valid) {
    return "ERROR: This is not a valid date.";
  }
  // Each field takes at most 11 characters and a '/', so the buffer always
  // has room.
  static_assert(DateTextBuffer::size() >= std::size_t{3} * (11 + 1));
  char* next = buffer.data();
  for (const std::int32_t field : {month, day, year}) {
    if (next != buffer.data()) {
      *next++ = '/';
    }
    next = WriteDecimal(next, field);
  }
  const char* const text = buffer.data();
  return {text, static_cast<std::size_t>(next - text)};
}

// The text of a date other than a day of the years 0 to 9999, in full, as
// FormatIsoDate writes it.
std::string IsoTextInFull(std::int32_t year, std::int32_t month, std::int32_t day) {
  DateTextBuffer buffer;
  return std::string(FormatIsoDate(year, month, day, buffer));
}

std::string_view FormatIsoDate(std::int32_t year, std::int32_t month, std::int32_t day,
                               DateTextBuffer& buffer) noexcept {
  // "-2147483648-12-31" at the longest for a day of the calendar; a date
  // ReadDate left half-read takes up to a sign, ten digits and two fields of
  // eleven characters, each after its dash.
  static_assert(DateTextBuffer::size() >= std::size_t{1} + 10 + std::size_t{2} * (1 + 11));
  char* next = buffer.data();
  const bool expanded = year < 0 || year > 9999;
  if (expanded) {
    *next++ = year < 0 ? '-' : '+';
  }
  // The year's digits, zero-padded to four (or to six when expanded).
  const std::int64_t magnitude = year < 0 ? -std::int64_t{year} : std::int64_t{year};
  next = WriteDigits(next, static_cast<std::uint64_t>(magnitude), expanded ? 6 : 4);
  // Month and day in two digits; a date ReadDate left half-read has its
  // fields written as they are.
  for (const std::int32_t field : {month, day}) {
    *next++ = '-';
    next = WriteDecimal(next, field, field >= 0 ? 2 : 1);
  }
  const char* const text = buffer.data();
  return {text, static_cast<std::size_t>(next - text)};
}

}  // namespace detail

namespace {

// Reads one month/day/year token from `in`, as operator>> says, for either
// character type: a wide character outside ASCII makes the token no date.
template <typename CharT>
std::basic_istream<CharT>& ReadToken(std::basic_istream<CharT>& in, DateType& date) {
  using Stream = std::basic_istream<CharT>;
  using Traits = typename Stream::traits_type;
  const typename Stream::sentry skipped(in);
  if (!skipped) {
    return in;
  }
  // One token, up to white space, taken whole. White space is what the
  // stream's locale says it is, as for the sentry above and the standard
  // extractors. No date's text is longer than the longest the writer writes,
  // so of a longer token only that much is kept (one character more, which
  // fails it): bounded memory however long the token is.
  const auto& classes = std::use_facet<std::ctype<CharT>>(in.getloc());
  std::array<char, detail::kLongestMonthDayYearText + 1> token{};
  std::size_t length = 0;
  for (;;) {
    const typename Traits::int_type c = in.peek();
    if (Traits::eq_int_type(c, Traits::eof())) {
      break;
    }
    const CharT next = Traits::to_char_type(c);
    if (classes.is(std::ctype_base::space, next)) {
      break;
    }
    if (length < token.size()) {
      const auto code = static_cast<unsigned long>(Traits::to_int_type(next));
      token[length++] = code <= 0x7FU ? static_cast<char>(code) : '?';
    }
    in.ignore();
  }
  const std::optional<DateType> read = DateType::FromString(std::string_view(token.data(), length));
  if (read) {
    date = *read;
  } else {
    in.setstate(std::ios::failbit);
  }
  return in;
}

}  // namespace

std::istream& operator>>(std::istream& in, DateType& date) {
  return ReadToken(in, date);
}

std::wistream& operator>>(std::wistream& in, DateType& date) {
  return ReadToken(in, date);
}

std::wostream& operator<<(std::wostream& out, const DateType& date) {
  detail::DateTextBuffer text;
  const std::string_view narrow = FormatDate(date, text);
  wchar_t wide[detail::DateTextBuffer::size()];
  for (std::size_t i = 0; i < narrow.size(); ++i) {
    wide[i] = static_cast<wchar_t>(narrow[i]);
  }
  return out << std::wstring_view(wide, narrow.size());
}

}  // namespace datedriver
