// The console conventions, on any standard stream: text is written
// unformatted, a line end is a newline flushed at once, integers are written
// and read in plain decimal, and a prompt is written only when it can still be
// answered. DateType's console operations and the program's scripts both
// follow them, so they live here once.
//
// Not installed: the library's own, shared with this project's program.
// Every function is a plain operation on the streams it is given, with their
// own semantics (a stream in a failed state writes or reads nothing); none
// keeps any state of its own.
//
// Example:
//   if (detail::CanAsk(std::cin, std::cout)) {
//     detail::Write(std::cout, "The month is: ");
//     detail::ReadInteger(std::cin, month);
//   }
#ifndef DATEDRIVER_SRC_STREAMCONVENTIONS_H_
#define DATEDRIVER_SRC_STREAMCONVENTIONS_H_

#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace datedriver::detail {

// Writes `text` with no line end. Unformatted: no flag or width of the
// stream's changes it.
void Write(std::ostream& out, std::string_view text);

// Writes a newline and flushes the stream at once.
void WriteLineEnd(std::ostream& out);

// Writes `text`, then a line end.
void WriteLine(std::ostream& out, std::string_view text);

// Writes `value` in plain decimal: a leading minus sign when negative, no
// leading zeros, no digit grouping, whatever the stream's flags.
void WriteInteger(std::ostream& out, std::int32_t value);

// Whether a prompt written now could still be answered: `in` has neither
// ended nor failed, and `out` has not failed. Reads only the streams' state.
[[nodiscard]] bool CanAsk(const std::istream& in, const std::ostream& out);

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
// the result is kEnded.
ReadStatus ReadInteger(std::istream& in, std::int32_t& value);

}  // namespace datedriver::detail

#endif  // DATEDRIVER_SRC_STREAMCONVENTIONS_H_
