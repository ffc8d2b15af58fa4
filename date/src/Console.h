// The console rules shared by the date type and the driver: how a line end is
// written, how integers and characters are read from standard input, and what
// the console knows about the session (input has ended, the last line is still
// open, output has failed). Every read and every write of the program goes
// through here, so these rules live in one place.
//
// Not installed: the library's own, shared with this project's program and
// tests. Safe to call from several threads: what the console knows about the
// session is kept in atomics.
//
// Example:
//   console::Write("The month is: ");
//   std::int32_t month = 0;
//   if (console::ReadInteger(month) == console::ReadStatus::kEnded) return;
//
// Two edges of a console session are handled here for every caller:
// - An answer that the end of input completed ("2001" and Ctrl-D, with no
//   Enter) leaves its line open on the screen, so the next output starts with
//   a line end; when that output is a line end itself, it is the one written.
// - Once a write or flush of standard output fails, nothing more is written or
//   read: every read reports kEnded, and Finish reports the failure.
#ifndef DATEDRIVER_SRC_CONSOLE_H_
#define DATEDRIVER_SRC_CONSOLE_H_

#include <cstdint>
#include <string_view>

namespace datedriver::console {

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
  kEnded,       // nothing more can be read: input has ended, or output failed
};

// Reads one signed 32-bit integer from standard input: skips white space
// (blanks, tabs, line ends), then takes an optional sign and decimal digits.
// What follows the digits stays unread ("12abc" gives 12 and leaves "abc").
//
// On letters, a lone sign or a number outside [-2147483648, 2147483647] the
// rest of the typed line is discarded, `value` is left as it was and the
// result is kNotANumber, so the caller can ask again. If the input ends before
// a number is complete, or while the bad line is being discarded, the result
// is kEnded and standard input is left failed. A number that the end of input
// itself terminates ("5" with no line end after it) is complete: it is read,
// and Finished() is true from then on. On a terminal, an answer taken from
// text typed before the read began is shown after the prompt (UseTerminal).
ReadStatus ReadInteger(std::int32_t& value);

// Reads one character: skips white space, then takes exactly one character
// and leaves the rest of the line for the next read. It looks at the next
// character without taking it, as a number read does, so that an answer the
// end of input completed is known as such. Returns false, leaving `value` as
// it was, when nothing more can be read.
bool ReadCharacter(char& value);

// True when no further read can be answered, because input has ended or
// output has failed. Callers check it before they write a prompt, or a
// heading that only leads into a read, so that nothing is written that could
// never be answered. Changes nothing.
bool Finished();

// True when the last read could not be completed: it found the end of input,
// or output had failed. Changes nothing.
bool ReadFailed();

// Ends the session on the console and returns the program's exit status.
// When output has failed, or reading input failed (rather than found its
// end), writes one line on standard error that says so (and why, where the
// system gave a reason) and returns 1. Otherwise ends the last line if it is
// still open, so that whatever runs next starts on a line of its own, and
// returns 0.
int Finish();

// For the program, before any other use of the console: when standard input
// is a terminal, an answer taken from text typed ahead of its prompt (several
// numbers typed on one line, say) is shown after that prompt, as if typed
// there. Elsewhere nothing changes.
void UseTerminal();

// Forgets what the console knows about the session, for a new session on
// fresh streams (tests and fuzzing redirect std::cin and std::cout between
// sessions in one process).
void Reset();

}  // namespace datedriver::console

#endif  // DATEDRIVER_SRC_CONSOLE_H_
