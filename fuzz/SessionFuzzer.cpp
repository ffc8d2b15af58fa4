// Fuzzes the whole program: the bytes are standard input to the menu loop, its
// scripts, ReadDate and the count reads. Besides the sanitizers it checks that
// nothing goes to standard error, that the output stays in proportion to the
// input, and that a session cut off by the end of input stops the way a
// longer session goes on, with no prompt or heading after the end and its
// last line ended.
#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "MenuLoop.h"
#include "SessionCapture.h"
#include "Transcript.h"

using datedriver::driver::RunMenuLoop;

namespace {

// Hands out a fixed text as standard input and remembers how much output had
// been written when a read first found its end.
class WatchedInput : public std::streambuf {
 public:
  explicit WatchedInput(std::string_view text) {
    // std::streambuf takes a mutable range but never writes to a get area.
    char* begin = const_cast<char*>(text.data());
    setg(begin, begin, begin + text.size());
  }

  // The session whose output is measured.
  void Watch(const SessionCapture& console) { console_ = &console; }

  // Output length when the end was first reached; npos until then.
  std::size_t OutputAtEnd() const { return outputAtEnd_; }

 protected:
  int_type underflow() override {
    if (outputAtEnd_ == std::string::npos && console_ != nullptr) {
      outputAtEnd_ = console_->Output().size();
    }
    return traits_type::eof();
  }

 private:
  const SessionCapture* console_ = nullptr;
  std::size_t outputAtEnd_ = std::string::npos;
};

struct Session {
  std::string output;
  std::string errors;
  std::size_t outputAtEnd;
  int status;
};

Session Run(std::string_view input) {
  WatchedInput watched(input);
  SessionCapture console(&watched, nullptr);
  watched.Watch(console);
  const int status = RunMenuLoop(console.Session());
  return {console.Output(), console.Errors(), watched.OutputAtEnd(), status};
}

constexpr fuzzcheck::Checker Check{"session"};

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const Session session = Run(input);
  Check(session.status == 0, "exit status is 0");
  Check(session.errors.empty(), "nothing is written to standard error");
  // Test 6, the longest turn, writes under 8 KiB; every turn takes at least
  // one byte of input.
  Check(session.output.size() <= (size + 1) * 8192, "output in proportion to input");
  if (EndsWith(session.output, "[QUIT]:\n")) {
    return 0;
  }

  // The input ended before a quit.
  Check(session.outputAtEnd != std::string::npos, "only the end of input stops a session");
  Check(EndsWith(session.output, "\n"), "one line end closes a session cut off");
  const std::string_view afterEnd = std::string_view(session.output).substr(session.outputAtEnd);
  for (const std::string_view prompt : transcript::kLeadsIntoARead) {
    Check(afterEnd.find(prompt) == std::string_view::npos, "no prompt after the end of input");
  }
  // Up to the end, the output is what the same session with more input
  // writes. After it comes what the typed input still produces: the longer
  // session's next output, with at most one line end before it (ending the
  // line of an answer the end completed) and one after it (ending an open
  // last line).
  const Session longer = Run(std::string(input) + "\nq\n");
  const std::string_view shortOut(session.output);
  const std::string_view longOut(longer.output);
  Check(longOut.substr(0, session.outputAtEnd) == shortOut.substr(0, session.outputAtEnd),
        "up to the end of input, a cut-off session is the start of a longer one");
  bool continues = false;
  for (const bool lineEndBefore : {false, true}) {
    for (const bool lineEndAfter : {false, true}) {
      std::string_view rest = afterEnd;
      if (lineEndBefore && !rest.empty() && rest.front() == '\n') {
        rest.remove_prefix(1);
      }
      if (lineEndAfter && !rest.empty() && rest.back() == '\n') {
        rest.remove_suffix(1);
      }
      continues = continues || longOut.substr(session.outputAtEnd, rest.size()) == rest;
    }
  }
  Check(continues, "after the end of input, a cut-off session writes what a longer one writes");
  return 0;
}
