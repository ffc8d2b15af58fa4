#include "Console.h"

#include <cctype>
#include <cerrno>
#include <cstring>

namespace datedriver::driver {
namespace {

using Traits = std::streambuf::traits_type;

bool IsSpace(Traits::int_type c) {
  return std::isspace(static_cast<unsigned char>(Traits::to_char_type(c))) != 0;
}

bool IsEnd(Traits::int_type c) {
  return Traits::eq_int_type(c, Traits::eof());
}

// Writes the one line on standard error that says what failed and, where the
// system gave a reason, why; returns the exit status for it, 1.
int ReportFailure(std::string_view what, int reason) {
  std::cerr << "datedriver: " << what;
  if (reason != 0) {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): the program's one thread, as it ends.
    std::cerr << ": " << std::strerror(reason);
  }
  std::cerr << '\n';
  return 1;
}

}  // namespace

Session::Session(std::streambuf& input, std::streambuf& output, SessionOptions options)
    : source_(input),
      sink_(output),
      options_(options),
      earlierInput_(std::cin.rdbuf(&input_)),
      earlierOutput_(std::cout.rdbuf(&output_)),
      // What is written is flushed when a read begins (BeginAnswer), after the
      // session has looked for a typed-ahead answer.
      earlierTie_(std::cin.tie(nullptr)) {}

Session::~Session() {
  std::cin.tie(earlierTie_);
  std::cin.rdbuf(earlierInput_);
  std::cout.rdbuf(earlierOutput_);
}

int Session::Finish() {
  // An open echo is an open line: its line end is its Enter.
  if (lastWritten_ != '\n' || LineOwed()) {
    ToSink("\n", 1);
  }
  Flush();
  // The failure that came first: nothing is read once output has failed, and
  // once input has failed only this last line end is written.
  if (inputFailure_) {
    return ReportFailure("standard input could not be read", *inputFailure_);
  }
  if (outputFailure_) {
    return ReportFailure("standard output could not be written", *outputFailure_);
  }
  return 0;
}

// The output side.

std::streamsize Session::Write(const char* text, std::streamsize count) {
  if (count <= 0) {
    return 0;
  }
  ++writes_;
  // A line the typing left open is ended first: a shown answer's by the line
  // end its Enter would have given; one the end of input left open by the
  // text's own line end where it starts with one, except where the screen
  // shows the typing, which always needs the line end the user did not type.
  const bool endTypedLine =
      EchoOpen() || (LineOwed() && (options_.sameTerminal || text[0] != '\n'));
  if (endTypedLine && !ToSink("\n", 1)) {
    return 0;
  }
  return ToSink(text, count) ? count : 0;
}

bool Session::ToSink(const char* text, std::streamsize count) {
  if (outputFailure_) {
    return false;
  }
  errno = 0;
  if (!OutputAccepted(sink_.sputn(text, count) == count)) {
    return false;
  }
  written_ += static_cast<std::uint64_t>(count);
  lastWritten_ = text[count - 1];
  return true;
}

bool Session::Flush() {
  if (outputFailure_) {
    return false;
  }
  errno = 0;
  return OutputAccepted(sink_.pubsync() != -1);
}

bool Session::OutputAccepted(bool accepted) {
  if (!accepted) {
    outputFailure_ = errno;
  }
  return accepted;
}

Session::int_type Session::Output::overflow(int_type c) {
  if (IsEnd(c)) {
    return session_.outputFailure_ ? Traits::eof() : Traits::not_eof(c);
  }
  const char character = Traits::to_char_type(c);
  return session_.Write(&character, 1) == 1 ? c : Traits::eof();
}

std::streamsize Session::Output::xsputn(const char* text, std::streamsize count) {
  return session_.Write(text, count);
}

int Session::Output::sync() {
  return session_.Flush() ? 0 : -1;
}

// The input side.

bool Session::Ready() {
  if (outputFailure_ || inputFailure_) {
    return false;
  }
  if (writes_ != answerAfter_) {
    BeginAnswer();
  }
  return !outputFailure_ && !inputFailure_;
}

void Session::BeginAnswer() {
  answerAfter_ = writes_;
  typedAhead_ = false;
  // Looked for before the prompt reaches the screen: what has arrived by then
  // was typed before the prompt was written. Skips the white space that has
  // arrived (every read skips it) and tells whether more has.
  if (options_.sameTerminal) {
    while (SourceAvailable() > 0) {
      const int_type next = FromSource(false);
      if (IsEnd(next)) {
        break;
      }
      if (!IsSpace(next)) {
        typedAhead_ = true;
        break;
      }
      FromSource(true);
    }
  }
  Flush();
}

void Session::InputFailed(int reason) {
  inputFailure_ = reason;
  std::cin.setstate(std::ios::badbit);
}

std::streamsize Session::SourceAvailable() {
  // A source that throws fails as one that reports an error: the standard
  // streams turn a stream buffer's exception into their bad state, and not
  // every library does so for every read, so the session does it here.
  errno = 0;
  try {
    return source_.in_avail();
  } catch (...) {
    InputFailed(errno);
    return -1;
  }
}

Session::int_type Session::FromSource(bool take) {
  errno = 0;
  int_type c = Traits::eof();
  try {
    c = take ? source_.sbumpc() : source_.sgetc();
  } catch (...) {
    InputFailed(errno);
    return Traits::eof();
  }
  if (IsEnd(c)) {
    if (errno != 0) {
      // The source reports a failure, with the system's reason: the input is
      // over, and nothing more is read from it.
      InputFailed(errno);
    } else if (!IsSpace(lastTaken_)) {
      // The end right behind an answer: its line is still open.
      lineOwedAt_ = written_;
      lastTaken_ = '\n';
    }
    return c;
  }
  if (take) {
    lastTaken_ = c;
    // The last character a terminal read returned, without a line end: the
    // typed line stays open on the screen.
    if (options_.sameTerminal && c != '\n' && SourceAvailable() == 0) {
      lineOwedAt_ = written_;
    }
  }
  return c;
}

void Session::ShowTyped(char c) {
  if (ToSink(&c, 1) && c != '\n') {
    echoedUpTo_ = written_;
  }
}

Session::int_type Session::Look() {
  return Ready() ? FromSource(false) : Traits::eof();
}

Session::int_type Session::Take() {
  if (!Ready()) {
    return Traits::eof();
  }
  const int_type c = FromSource(true);
  if (IsEnd(c) || !typedAhead_) {
    return c;
  }
  // A typed-ahead answer is shown as it is taken, from its first character
  // that is not white space to its line end.
  if (c == '\n' || c == '\r') {
    if (EchoOpen()) {
      ShowTyped('\n');
    }
  } else if (EchoOpen() || !IsSpace(c)) {
    ShowTyped(Traits::to_char_type(c));
  }
  return c;
}

std::streamsize Session::Waiting() {
  if (!Ready()) {
    return -1;
  }
  if (options_.inputIsTerminal) {
    return SourceAvailable() > 0 ? 1 : 0;
  }
  return IsEnd(FromSource(false)) ? -1 : 1;
}

Session::int_type Session::Input::underflow() {
  return session_.Look();
}

Session::int_type Session::Input::uflow() {
  return session_.Take();
}

std::streamsize Session::Input::showmanyc() {
  return session_.Waiting();
}

}  // namespace datedriver::driver
