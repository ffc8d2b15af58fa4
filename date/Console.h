// The console rules shared by the date type and the driver: how a line end is
// written, how integers and characters are read from standard input, and how
// the end of input is recognised. Every read and every line end of the program
// goes through here, so these rules live in one place.
//
// Example:
//   console::Write("The month is: ");
//   std::int32_t month = 0;
//   if (console::ReadInteger(month) == console::ReadStatus::kEnded) return;
#ifndef DATE_CONSOLE_H_
#define DATE_CONSOLE_H_

#include <cstdint>
#include <string_view>

namespace console {

// Writes a newline to standard output and flushes it at once.
void EndLine();

// Writes `text` to standard output with no line end.
void Write(std::string_view text);

// Writes `text`, then a line end.
void WriteLine(std::string_view text);

// Writes `value` in plain decimal: a leading minus sign when negative, no
// leading zeros, no digit grouping.
void WriteInteger(std::int32_t value);

// The outcome of one integer read.
enum class ReadStatus {
  kOk,          // a number was read into the target
  kNotANumber,  // no 32-bit number was there; the rest of that line was discarded
  kEnded,       // standard input has ended; it is left in its failed state
};

// Reads one signed 32-bit integer from standard input: skips white space
// (blanks, tabs, line ends), then takes an optional sign and decimal digits.
// What follows the digits stays unread ("12abc" gives 12 and leaves "abc").
//
// On letters, a lone sign or a number outside [-2147483648, 2147483647] the
// rest of the typed line is discarded, `value` is left as it was and the
// result is kNotANumber, so the caller can ask again. If the input ends before
// a number is complete, or while the bad line is being discarded, the result
// is kEnded. A number that the end of input itself terminates ("5" with no
// line end after it) is complete: it is read, and the next read ends.
ReadStatus ReadInteger(std::int32_t& value);

// Reads one character: skips white space, then takes exactly one character
// and leaves the rest of the line for the next read. Returns false, leaving
// `value` as it was, when standard input ends first.
bool ReadCharacter(char& value);

// True when standard input is in its failed state: a read has found the end
// of input. (A read that found something other than a number, but not the
// end, clears that state again before it returns.)
bool InputFailed();

// True once standard input is known to have ended (or to have failed beyond
// recovery), so that no later read can succeed. Callers check it before they
// write a prompt, so that no prompt is written that could never be answered.
// When it returns true standard input is left in its failed state.
bool InputEnded();

}  // namespace console

#endif  // DATE_CONSOLE_H_
