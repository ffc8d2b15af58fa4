// The program's console session: the rules of a session at a console that are
// the program's, not the date type's. A Session installs its stream buffers on
// std::cin and std::cout for its lifetime, over the program's real standard
// streams (SystemStreams.h) or over any stream buffers a test or fuzzer
// supplies, so that every read and write of the program and of DateType
// passes through them:
//
// - An answer that the end of input completed ("2001" and Ctrl-D, with no
//   Enter) leaves its line open on the screen, so the next output starts with
//   a line end; when that output is a line end itself, it is the one written.
// - The session stops at the first write or flush of standard output that
//   fails: nothing more is written, and nothing more is read.
// - A read of standard input that fails (rather than finds the end) ends the
//   input, and nothing more is read.
// - What was written is flushed when a read begins, so it is on the screen
//   before the program waits.
// - With both streams on a terminal, an answer taken from text typed before
//   its prompt was written (several numbers typed on one line) is shown after
//   that prompt, as if typed there, with the line end its Enter would have
//   given.
// - Finish ends the last line if it is open, says on standard error what
//   failed, and gives the exit status.
//
// Example:
//   Session session(input, output);
//   if (!Ask([] { Write("Your choice is: "); },
//            [&] { return ReadCharacter(choice); })) { ... }
//   return session.Finish();
#ifndef DATEDRIVER_DRIVER_CONSOLE_H_
#define DATEDRIVER_DRIVER_CONSOLE_H_

#include <cstdint>
#include <iostream>
#include <streambuf>
#include <string_view>

#include "StreamConventions.h"
#include "datedriver/DateType.h"

namespace datedriver::driver {

// What a session knows of where its streams lead.
struct SessionOptions {
  // Standard input is a terminal: a read may wait for a person, so nothing is
  // looked at before it has arrived.
  bool inputIsTerminal = false;
  // Both streams are on a terminal: typed-ahead answers are shown.
  bool echoTypedAhead = false;
};

class Session {
 public:
  // Installs the session on std::cin (reading `input`) and std::cout (writing
  // `output`), with both streams cleared.
  Session(std::streambuf& input, std::streambuf& output, SessionOptions options = {});
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  // Gives std::cin and std::cout back their earlier buffers, cleared.
  ~Session();

  // Ends the session and returns the program's exit status. When output
  // failed, or reading input failed (rather than found its end), writes one
  // line on standard error that says so (and why, where the system gave a
  // reason) and returns 1. Otherwise ends the last line if it is still open
  // and returns 0.
  int Finish();

 private:
  // What the two buffers know of the session beyond the streams' own state.
  struct Record {
    SessionOptions options;
    // The written output's last line has no line end yet.
    bool lineOpen = false;
    // The last answer was completed by the end of input: its line is open.
    bool answerOpen = false;
    // A typed-ahead answer is being shown; its line end is still to come.
    bool echoOpen = false;
    bool outputFailed = false;
    int outputError = 0;  // errno of the failure; 0 when none was given
    bool inputFailed = false;
    int inputError = 0;
    // Something was written since input was last read: the next read begins
    // a new answer.
    bool wroteSinceRead = false;
    // The answer now being read was typed before its prompt was written.
    bool typedAhead = false;
    // The last character taken from the input; the end of input right behind
    // one that is not white space completes an answer.
    int lastTaken = '\n';
  };

  // Standard output: passes every write on at once, under the rules above.
  class Output : public std::streambuf {
   public:
    Output(std::streambuf& sink, Record& record) : sink_(sink), record_(record) {}
    // Shows one character of a typed-ahead answer.
    void Echo(char c);
    // Ends a shown answer's line, as its Enter would have.
    void EndEcho();
    // Writes `count` characters; how many were written.
    std::streamsize Put(const char* text, std::streamsize count);

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

   private:
    // Writes to the sink; false, with the failure recorded, when it refuses.
    bool ToSink(const char* text, std::streamsize count);
    std::streambuf& sink_;
    Record& record_;
  };

  // Standard input: hands on one character at a time, so that the session
  // sees each one taken.
  class Input : public std::streambuf {
   public:
    Input(std::streambuf& source, Record& record, Output& output)
        : source_(source), record_(record), output_(output) {}

   protected:
    int_type underflow() override;
    int_type uflow() override;
    // How many characters can be looked at without waiting for a person: on
    // a terminal, what has arrived; elsewhere a look waits for no person, and
    // is made (-1 at the end of input).
    std::streamsize showmanyc() override;

   private:
    // False when nothing more may be read. Begins a new answer first when
    // something was written since the last read.
    bool Ready();
    void BeginAnswer();
    // Looks at (or takes) the source's next character, noting a failure or
    // an end that completes an answer.
    int_type FromSource(bool take);
    // What the source has ready, or -1 once it has failed.
    std::streamsize SourceAvailable();
    // Runs `call` on the source; when the source throws, the input has failed
    // (errno says why) and the result is `onFailure`.
    template <typename Call>
    std::streamsize Guarded(const Call& call, std::streamsize onFailure);
    std::streambuf& source_;
    Record& record_;
    Output& output_;
  };

  Record record_;
  Output output_;
  Input input_;
  std::streambuf* earlierInput_;
  std::streambuf* earlierOutput_;
  std::ostream* earlierTie_;
};

// The program's writes, all on std::cout, by the console conventions.
inline void Write(std::string_view text) {
  detail::Write(std::cout, text);
}
inline void EndLine() {
  detail::WriteLineEnd(std::cout);
}
inline void WriteLine(std::string_view text) {
  detail::WriteLine(std::cout, text);
}
inline void WriteInteger(std::int32_t value) {
  detail::WriteInteger(std::cout, value);
}

// The one home of "write no prompt that can never be answered": writes what
// `lead` writes (a menu, a heading, a prompt) and then runs `read`, unless
// nothing more can be read (input has ended or failed, or output failed);
// then it writes nothing, reads nothing and returns false. Otherwise returns
// what `read` returns: whether an answer was read.
template <typename Lead, typename Read>
bool Ask(const Lead& lead, const Read& read) {
  if (!detail::CanAsk(std::cin, std::cout)) {
    return false;
  }
  lead();
  return read();
}

// Reads one character: skips white space, then takes exactly one character
// and leaves the rest of the line for the next read. False, leaving `value`
// as it was, when nothing more can be read. It then looks at the next
// character, where that waits for no person, so that an answer the end of
// input completed is known as such.
bool ReadCharacter(char& value);

// Reads a date with ReadDate; false when no valid date could be read.
bool ReadDate(DateType& date);

// Asks for a count of days with `prompt` (after `lead`) until a 32-bit number
// is typed; after one that is not, writes an empty line and "Not a number of
// days. Type a whole number from -2147483648 to 2147483647." and asks again.
// False when nothing more can be read.
template <typename Lead>
bool AskCount(const Lead& lead, std::string_view prompt, std::int32_t& numDays) {
  bool first = true;
  for (;;) {
    detail::ReadStatus status = detail::ReadStatus::kEnded;
    Ask(
        [&] {
          if (first) {
            lead();
          }
          Write(prompt);
        },
        [&] {
          status = detail::ReadInteger(std::cin, numDays);
          return true;
        });
    switch (status) {
      case detail::ReadStatus::kOk:
        return true;
      case detail::ReadStatus::kEnded:
        return false;
      case detail::ReadStatus::kNotANumber:
        EndLine();
        WriteLine("Not a number of days. Type a whole number from -2147483648 to 2147483647.");
        first = false;
        break;
    }
  }
}

}  // namespace datedriver::driver

#endif  // DATEDRIVER_DRIVER_CONSOLE_H_
