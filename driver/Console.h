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
//   On a terminal that shows the output too, any read that returned without
//   a line end (Ctrl-D after "x") leaves the typed line open, and the next
//   output starts with the line end the user did not type, whatever follows.
// - The session stops at the first write or flush of standard output that
//   fails: nothing more is written, and nothing more is read.
// - A read of standard input that fails (rather than finds the end) ends the
//   input: std::cin is put in its bad state, so no answer is taken from a
//   field the failure cut short, and nothing more is read.
// - What was written is flushed when a read begins, so it is on the screen
//   before the program waits.
// - With both streams on a terminal, an answer taken from text typed before
//   its prompt was written (several numbers typed on one line) is shown after
//   that prompt, as if typed there, with the line end its Enter would have
//   given.
// - Finish ends the last line if it is open, says on standard error what
//   failed, and gives the exit status.
//
// Example (Ask and ReadCharacter are the prompts of Prompts.h):
//   Session session(input, output);
//   while (Ask([] { Write("Your choice is: "); },
//              [&] { return ReadCharacter(choice); })) { ... }
//   return session.Finish();
#ifndef DATEDRIVER_DRIVER_CONSOLE_H_
#define DATEDRIVER_DRIVER_CONSOLE_H_

#include <cstdint>
#include <iostream>
#include <optional>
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
  // Both streams are on one terminal, whose screen shows the typing among the
  // output: typed-ahead answers are shown, and a line the typing left open
  // is ended before the next output.
  bool sameTerminal = false;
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

  // Ends the session and returns the program's exit status: ends the last
  // line if it is open (or the typing left it open) and flushes. When reading
  // input failed (rather than found its end), or output failed, this final
  // flush included, writes one line on standard error that says which failed
  // first (and why, where the system gave a reason) and returns 1; otherwise
  // 0.
  int Finish();

 private:
  using int_type = std::streambuf::int_type;

  // Standard output: hands every write to the session at once.
  class Output : public std::streambuf {
   public:
    explicit Output(Session& session) : session_(session) {}

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

   private:
    Session& session_;
  };

  // Standard input: hands on one character at a time from the session, so
  // that the session sees each one looked at and taken.
  class Input : public std::streambuf {
   public:
    explicit Input(Session& session) : session_(session) {}

   protected:
    int_type underflow() override;
    int_type uflow() override;
    // How many characters can be looked at without waiting for a person: on
    // a terminal, what has arrived; elsewhere a look waits for no person, and
    // is made (-1 at the end of input).
    std::streamsize showmanyc() override;

   private:
    Session& session_;
  };

  // The output side. Write is the program's text; ToSink is the one road to
  // the output, and Flush its one flush.
  std::streamsize Write(const char* text, std::streamsize count);
  bool ToSink(const char* text, std::streamsize count);
  bool Flush();
  // Records a refusal of the output (errno says why); returns `accepted`.
  bool OutputAccepted(bool accepted);
  // The last character shown is a typed-ahead answer's, whose line end is
  // still to come.
  [[nodiscard]] bool EchoOpen() const { return echoedUpTo_ == written_; }
  // The typing left the line open, and nothing has been written since.
  [[nodiscard]] bool LineOwed() const { return lineOwedAt_ == written_; }

  // The input side. Look and Take serve the stream's peeks and takes.
  int_type Look();
  int_type Take();
  std::streamsize Waiting();
  // False when nothing more may be read. Begins a new answer first when the
  // program has written since the last read.
  bool Ready();
  void BeginAnswer();
  // Looks at (or takes) the source's next character, noting a failure, an
  // end that completes an answer, or a terminal read that ended without a
  // line end.
  int_type FromSource(bool take);
  // What the source has ready, or -1 once it has failed.
  std::streamsize SourceAvailable();
  // Records that reading failed (errno `reason`, 0 when none was given) and
  // puts std::cin in its bad state, so that no read takes what the failure
  // cut short.
  void InputFailed(int reason);
  // Shows one character of a typed-ahead answer ('\n' ends its line).
  void ShowTyped(char c);

  static constexpr std::uint64_t kNever = ~std::uint64_t{0};

  std::streambuf& source_;
  std::streambuf& sink_;
  const SessionOptions options_;

  // What has been written: how many characters reached the output and the
  // last of them (by ToSink alone), and why the output refused, errno or 0
  // (by OutputAccepted alone).
  std::uint64_t written_ = 0;
  char lastWritten_ = '\n';
  std::optional<int> outputFailure_;
  // How many times the program has written (by Write alone).
  std::uint64_t writes_ = 0;

  // What has been read, each written by the input side alone.
  std::optional<int> inputFailure_;  // by InputFailed: errno, or 0
  int lastTaken_ = '\n';             // by FromSource: the last character taken
  std::uint64_t answerAfter_ = 0;    // by BeginAnswer: `writes_` when the answer began
  bool typedAhead_ = false;          // by BeginAnswer: it was typed before its prompt
  // By FromSource: `written_` when the typing left the line open (an answer
  // the end of input completed, or a terminal read with no line end).
  std::uint64_t lineOwedAt_ = kNever;
  std::uint64_t echoedUpTo_ = kNever;  // by ShowTyped: `written_` after the last echo

  // The buffers installed on std::cin and std::cout, and what they replaced.
  Input input_{*this};
  Output output_{*this};
  std::streambuf* earlierInput_;
  std::streambuf* earlierOutput_;
  std::ostream* earlierTie_;
};

}  // namespace datedriver::driver

#endif  // DATEDRIVER_DRIVER_CONSOLE_H_
