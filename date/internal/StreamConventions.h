// The console conventions, on any standard stream: text is written
// unformatted, a line end is a newline flushed at once, integers are written
// and read in plain decimal, and a prompt is written only when it can still be
// answered. DateType's console operations and the program's scripts both
// follow them, so they live here once.
//
// Not installed, and no part of the library's interface: the one home of
// these rules, which DateType's sources and the program both include. Inline,
// so that the program uses them without a second build of the library and
// without anything exported for them. Every function is a plain operation on
// the streams it is given, with their own semantics (a stream in a failed
// state writes or reads nothing); none keeps any state of its own.
//
// Example:
//   if (detail::CanAsk(std::cin, std::cout)) {
//     detail::Write(std::cout, "The month is: ");
//     detail::ReadInteger(std::cin, month);
//   }
#ifndef DATEDRIVER_INTERNAL_STREAMCONVENTIONS_H_
#define DATEDRIVER_INTERNAL_STREAMCONVENTIONS_H_

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <limits>
#include <ostream>
#include <string_view>

namespace datedriver::detail {

// Writes `text` with no line end. Unformatted: no flag or width of the
// stream's changes it.
inline void Write(std::ostream& out, std::string_view text) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Writes a newline and flushes the stream at once.
inline void WriteLineEnd(std::ostream& out) {
  out.put('\n');
  out.flush();
}

// Writes `text`, then a line end.
inline void WriteLine(std::ostream& out, std::string_view text) {
  Write(out, text);
  WriteLineEnd(out);
}

// Writes `value` in plain decimal: a leading minus sign when negative, no
// leading zeros, no digit grouping, whatever the stream's flags.
inline void WriteInteger(std::ostream& out, std::int32_t value) {
  // A sign and every digit of the widest value, -2147483648.
  std::array<char, 1 + std::numeric_limits<std::int32_t>::digits10 + 1> digits{};
  const std::to_chars_result end =
      std::to_chars(digits.data(), digits.data() + digits.size(), value);
  Write(out, std::string_view(digits.data(), static_cast<std::size_t>(end.ptr - digits.data())));
}

// Whether a prompt written now could still be answered: `in` has neither
// ended nor failed, and `out` has not failed. Reads only the streams' state.
[[nodiscard]] inline bool CanAsk(const std::istream& in, const std::ostream& out) {
  return in.good() && out.good();
}

// ReadInteger's steps, on the character type of the standard streams.
using StreamTraits = std::istream::traits_type;

// Whether `c` is one of the decimal digits 0 to 9.
inline bool IsDecimalDigit(StreamTraits::int_type c) {
  return c >= '0' && c <= '9';
}

// Takes the rest of the line, up to and including its end: "\n" or "\r" (a
// "\r\n" leaves its "\n", which the next read skips as white space). False
// when the input ends or fails first.
inline bool DiscardLine(std::istream& in) {
  for (;;) {
    const StreamTraits::int_type c = in.get();
    if (StreamTraits::eq_int_type(c, StreamTraits::eof())) {
      return false;
    }
    if (c == '\n' || c == '\r') {
      return true;
    }
  }
}

// The outcome of one integer read.
enum class ReadStatus {
  kOk,          // a number was read into the target
  kNotANumber,  // no 32-bit number was there; the rest of that line was discarded
  kEnded,       // nothing more can be read: `in` has ended or failed
};

// Reads one signed 32-bit integer: skips white space (blanks, tabs, line
// ends), then takes an optional sign and decimal digits, in decimal whatever
// the stream's flags, and in constant memory however many digits are typed.
// What follows the digits stays unread ("12abc" gives 12 and leaves "abc");
// when the input ends right behind the digits, `in.eof()` is true and the
// number is read.
//
// On letters, a lone sign or a number outside [-2147483648, 2147483647] the
// rest of the line is discarded (a line ends at "\n" or "\r"), `value` is left
// as it was and the result is kNotANumber, so that the caller can ask again.
// When the input ends or fails before a number is complete, or while the bad
// line is being discarded, `value` is left as it was, `in.fail()` is true and
// the result is kEnded; so too when the stream buffer fails (reports an error
// by throwing) inside the digits: a number a failure cut short is never taken.
inline ReadStatus ReadInteger(std::istream& in, std::int32_t& value) {
  // White space is skipped whatever the stream's skipws flag says.
  in >> std::ws;
  if (!in.good()) {
    in.setstate(std::ios::failbit);
    return ReadStatus::kEnded;
  }
  // Each character through peek and ignore, which turn a failure of the
  // stream buffer into the stream's bad state, as every standard read does.
  StreamTraits::int_type c = in.peek();
  const bool negative = c == '-';
  if (c == '-' || c == '+') {
    in.ignore();
    c = in.peek();
  }
  // The magnitude stops growing once it passes the largest one allowed,
  // 2147483648 for a negative number: the digits after that are taken and
  // counted for nothing, so no number, however long, needs more room.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  std::uint64_t magnitude = 0;  // [0, limit + 1]
  bool anyDigit = false;
  while (IsDecimalDigit(c)) {
    anyDigit = true;
    if (magnitude <= limit) {
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    }
    in.ignore();
    c = in.peek();
  }
  if (in.bad()) {
    in.setstate(std::ios::failbit);
    return ReadStatus::kEnded;
  }
  if (anyDigit && magnitude <= limit) {
    // In range: |value| <= 2^31 for a negative number, < 2^31 otherwise.
    value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                     : static_cast<std::int32_t>(magnitude);
    return ReadStatus::kOk;
  }
  if (in.eof()) {
    // A lone sign or a number too large that the end itself cut off can never
    // be completed.
    in.setstate(std::ios::failbit);
    return ReadStatus::kEnded;
  }
  // Letters, a lone sign or a number too large: drop what is left of the
  // line, so that the next read starts on a line typed afresh.
  if (!DiscardLine(in)) {
    return ReadStatus::kEnded;
  }
  return ReadStatus::kNotANumber;
}

}  // namespace datedriver::detail

#endif  // DATEDRIVER_INTERNAL_STREAMCONVENTIONS_H_
