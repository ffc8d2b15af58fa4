#include "driver/Console.h"

#include <cctype>
#include <cerrno>
#include <cstring>

namespace datedriver::driver {
namespace {

using Traits = std::streambuf::traits_type;

bool IsSpace(Traits::int_type c) {
  return std::isspace(static_cast<unsigned char>(Traits::to_char_type(c))) != 0;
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
    : output_(output, record_),
      input_(input, record_, output_),
      earlierInput_(std::cin.rdbuf(&input_)),
      earlierOutput_(std::cout.rdbuf(&output_)),
      // What is written is flushed when a read begins (Input::BeginAnswer),
      // after the session has looked for a typed-ahead answer.
      earlierTie_(std::cin.tie(nullptr)) {
  record_.options = options;
}

Session::~Session() {
  std::cin.tie(earlierTie_);
  std::cin.rdbuf(earlierInput_);
  std::cout.rdbuf(earlierOutput_);
}

int Session::Finish() {
  if (record_.echoOpen) {
    output_.EndEcho();
  } else if (record_.lineOpen || record_.answerOpen) {
    output_.Put("\n", 1);
  }
  output_.pubsync();
  if (record_.outputFailed) {
    return ReportFailure("standard output could not be written", record_.outputError);
  }
  if (record_.inputFailed) {
    return ReportFailure("standard input could not be read", record_.inputError);
  }
  return 0;
}

bool Session::Output::ToSink(const char* text, std::streamsize count) {
  if (record_.outputFailed) {
    return false;
  }
  errno = 0;
  if (sink_.sputn(text, count) != count) {
    record_.outputFailed = true;
    record_.outputError = errno;
    return false;
  }
  return true;
}

std::streamsize Session::Output::Put(const char* text, std::streamsize count) {
  if (count <= 0) {
    return 0;
  }
  record_.wroteSinceRead = true;
  if (record_.echoOpen) {
    EndEcho();
  }
  if (record_.answerOpen) {
    record_.answerOpen = false;
    if (text[0] != '\n' && !ToSink("\n", 1)) {
      return 0;
    }
  }
  if (!ToSink(text, count)) {
    return 0;
  }
  record_.lineOpen = text[count - 1] != '\n';
  return count;
}

void Session::Output::Echo(char c) {
  if (ToSink(&c, 1)) {
    record_.echoOpen = true;
  }
}

void Session::Output::EndEcho() {
  record_.echoOpen = false;
  // The shown answer's line end is its Enter: it ends the answer's line too.
  record_.answerOpen = false;
  if (ToSink("\n", 1)) {
    record_.lineOpen = false;
  }
}

Session::Output::int_type Session::Output::overflow(int_type c) {
  if (Traits::eq_int_type(c, Traits::eof())) {
    return record_.outputFailed ? Traits::eof() : Traits::not_eof(c);
  }
  const char character = Traits::to_char_type(c);
  return Put(&character, 1) == 1 ? c : Traits::eof();
}

std::streamsize Session::Output::xsputn(const char* text, std::streamsize count) {
  return Put(text, count);
}

int Session::Output::sync() {
  if (record_.outputFailed) {
    return -1;
  }
  errno = 0;
  if (sink_.pubsync() == -1) {
    record_.outputFailed = true;
    record_.outputError = errno;
    return -1;
  }
  return 0;
}

bool Session::Input::Ready() {
  if (record_.outputFailed || record_.inputFailed) {
    return false;
  }
  if (record_.wroteSinceRead) {
    BeginAnswer();
  }
  return !record_.outputFailed && !record_.inputFailed;
}

void Session::Input::BeginAnswer() {
  record_.wroteSinceRead = false;
  record_.typedAhead = false;
  // Looked for before the prompt reaches the screen: what has arrived by then
  // was typed before the prompt was written. Skips the white space that has
  // arrived (every read skips it) and tells whether more has.
  if (record_.options.echoTypedAhead) {
    while (SourceAvailable() > 0) {
      const int_type next = FromSource(false);
      if (Traits::eq_int_type(next, Traits::eof())) {
        break;
      }
      if (!IsSpace(next)) {
        record_.typedAhead = true;
        break;
      }
      FromSource(true);
    }
  }
  output_.pubsync();
}

template <typename Call>
std::streamsize Session::Input::Guarded(const Call& call, std::streamsize onFailure) {
  // A source that throws fails as one that reports an error: the standard
  // streams turn a stream buffer's exception into their bad state, and not
  // every library does so for every read, so the session does it here, once.
  try {
    return call();
  } catch (...) {
    record_.inputFailed = true;
    record_.inputError = errno;
    return onFailure;
  }
}

std::streamsize Session::Input::SourceAvailable() {
  return Guarded([&] { return source_.in_avail(); }, -1);
}

Session::Input::int_type Session::Input::FromSource(bool take) {
  errno = 0;
  const auto c = static_cast<int_type>(Guarded(
      [&] { return static_cast<std::streamsize>(take ? source_.sbumpc() : source_.sgetc()); },
      Traits::eof()));
  if (record_.inputFailed) {
    return Traits::eof();
  }
  if (!Traits::eq_int_type(c, Traits::eof())) {
    if (take) {
      record_.lastTaken = c;
    }
    return c;
  }
  if (errno != 0) {
    // The source reports a failure, with the system's reason: the input is
    // over, and nothing more is read from it.
    record_.inputFailed = true;
    record_.inputError = errno;
  } else if (!IsSpace(record_.lastTaken)) {
    // The end right behind an answer: its line is still open.
    record_.answerOpen = true;
    record_.lastTaken = '\n';
  }
  return c;
}

Session::Input::int_type Session::Input::underflow() {
  return Ready() ? FromSource(false) : Traits::eof();
}

Session::Input::int_type Session::Input::uflow() {
  if (!Ready()) {
    return Traits::eof();
  }
  const int_type c = FromSource(true);
  if (Traits::eq_int_type(c, Traits::eof()) || !record_.typedAhead) {
    return c;
  }
  // A typed-ahead answer is shown as it is taken, from its first character
  // that is not white space to its line end.
  if (c == '\n' || c == '\r') {
    if (record_.echoOpen) {
      output_.EndEcho();
    }
  } else if (record_.echoOpen || !IsSpace(c)) {
    output_.Echo(Traits::to_char_type(c));
  }
  return c;
}

std::streamsize Session::Input::showmanyc() {
  if (!Ready()) {
    return -1;
  }
  if (record_.options.inputIsTerminal) {
    return SourceAvailable() > 0 ? 1 : 0;
  }
  return Traits::eq_int_type(FromSource(false), Traits::eof()) ? -1 : 1;
}

bool ReadCharacter(char& value) {
  char character = '\0';
  if (!(std::cin >> character)) {
    return false;
  }
  value = character;
  if (std::cin.rdbuf()->in_avail() != 0) {
    std::cin.peek();
  }
  return true;
}

bool ReadDate(DateType& date) {
  date.ReadDate();
  return !std::cin.fail();
}

}  // namespace datedriver::driver
