#include "Console.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>

namespace datedriver::console {
namespace {

// What the console knows beyond the streams' own state. Atomics, so that
// threads printing dates at once do not race on it; each flag is read and
// changed on its own, and no order between them is needed.
struct Session {
  // The written output's last line has no line end yet.
  std::atomic<bool> lineOpen = false;
  // The last answer was completed by the end of input, so its line is still
  // open on the screen: the next output starts a new line.
  std::atomic<bool> answerOpen = false;
  std::atomic<bool> outputFailed = false;
  // The system's reason for the output failure; 0 when it gave none.
  std::atomic<int> outputError = 0;
  // Reading standard input failed (not merely ended), and why.
  std::atomic<bool> inputFailed = false;
  std::atomic<int> inputError = 0;
  // Standard input is a terminal: answers typed ahead are shown after their
  // prompts.
  std::atomic<bool> echoTypedAhead = false;
  // The stream has looked at the next character of standard input without
  // taking it (a number read looks past its digits), so looking again cannot
  // wait.
  std::atomic<bool> nextLookedAt = false;

  void Clear() {
    lineOpen = false;
    answerOpen = false;
    outputFailed = false;
    outputError = 0;
    inputFailed = false;
    inputError = 0;
    echoTypedAhead = false;
    nextLookedAt = false;
  }
};

Session session;

// True once standard input is known to have ended (or failed beyond
// recovery): no later read can succeed.
bool InputEnded() {
  return std::cin.eof() || std::cin.bad();
}

// Records the first failure of standard output, with the system's reason.
void CheckOutput() {
  if (std::cout.bad() && !session.outputFailed.exchange(true)) {
    session.outputError = errno;
  }
}

// The one write path: writes `text` to standard output, first ending the line
// of an answer the end of input completed (unless `text` is that line end
// itself), and keeps the session's record of the last line. Unformatted, so
// that no stream flag of a caller's changes what is written.
void Put(std::string_view text, bool flush) {
  if (session.outputFailed || text.empty()) {
    return;
  }
  errno = 0;
  if (session.answerOpen.exchange(false) && text.front() != '\n') {
    std::cout.put('\n');
  }
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (flush) {
    std::cout.flush();
  }
  session.lineOpen = text.back() != '\n';
  CheckOutput();
}

// After a read that found the end of standard input: when it was a failure
// of the read itself (the stream's bad state, or C's error flag on stdin,
// which standard input reads through), records it with `readError`, the
// system's reason. An end of input proper records nothing.
void CheckInput(int readError) {
  if (!InputEnded()) {
    return;
  }
  if ((std::cin.bad() || std::ferror(stdin) != 0) && !session.inputFailed.exchange(true)) {
    session.inputError = readError;
  }
}

// Whether the terminal has typed text that no read has taken yet. Standard
// input is unbuffered on a terminal, so what the user typed ahead stays with
// the terminal until a read takes it.
bool TerminalHasInput() {
  pollfd terminal{0, POLLIN, 0};
  return ::poll(&terminal, 1, 0) == 1 && (terminal.revents & POLLIN) != 0;
}

// On a terminal, whether the next read will take an answer the user typed
// before its prompt was written; asked before the prompt is flushed. Skips
// the blanks and line ends that have already arrived and tells whether more
// has. It waits for nothing: it looks at a character only when one has
// arrived (a terminal hands over a typed line once Enter ends it).
bool AnswerTypedAhead() {
  if (!session.echoTypedAhead) {
    return false;
  }
  // Through the stream buffer, not the stream: a stream read would first
  // flush the prompt to the screen (std::cin is tied to std::cout).
  std::streambuf* input = std::cin.rdbuf();
  while (session.nextLookedAt || TerminalHasInput()) {
    const std::streambuf::int_type next = input->sgetc();
    session.nextLookedAt = true;
    if (std::streambuf::traits_type::eq_int_type(next, std::streambuf::traits_type::eof())) {
      return false;
    }
    if (std::isspace(static_cast<unsigned char>(std::streambuf::traits_type::to_char_type(next))) ==
        0) {
      return true;
    }
    input->sbumpc();
    session.nextLookedAt = false;
  }
  return false;
}

// Writes the one line on standard error that says what failed and, where the
// system gave a reason, why; returns the exit status for it, 1.
int ReportFailure(std::string_view what, int reason) {
  std::cerr << "datedriver: " << what;
  if (reason != 0) {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): called once, as the program ends.
    std::cerr << ": " << std::strerror(reason);
  }
  std::cerr << '\n';
  return 1;
}

// Flushes what has been written, so that it is on the console before the
// program waits for input. False when output has failed.
bool FlushForRead() {
  errno = 0;
  std::cout.flush();
  CheckOutput();
  return !session.outputFailed;
}

// After an answer: when the input ended right behind it, its line is still
// open on the screen.
void NoteAnswerEnd() {
  if (std::cin.eof()) {
    session.answerOpen = true;
  }
}

}  // namespace

void EndLine() {
  Put("\n", true);
}

void Write(std::string_view text) {
  Put(text, false);
}

void WriteLine(std::string_view text) {
  Write(text);
  EndLine();
}

void WriteInteger(std::int32_t value) {
  std::array<char, std::numeric_limits<std::int32_t>::digits10 + 2> digits{};
  const std::to_chars_result end = std::to_chars(digits.begin(), digits.end(), value);
  Write(std::string_view(digits.data(), static_cast<std::size_t>(end.ptr - digits.data())));
}

ReadStatus ReadInteger(std::int32_t& value) {
  // Asked before the prompt reaches the screen: what the terminal holds then
  // was typed before the prompt was written.
  const bool typedAhead = AnswerTypedAhead();
  if (!FlushForRead()) {
    return ReadStatus::kEnded;
  }
  std::int32_t number = 0;
  errno = 0;
  const bool read = static_cast<bool>(std::cin >> number);
  CheckInput(errno);
  // A number read looks at the character after its digits; a failed one
  // drops the rest of its line below.
  session.nextLookedAt = read && !std::cin.eof();
  if (read) {
    value = number;
    if (typedAhead) {
      // Shown after its prompt, with the line end its Enter would have given,
      // so that the screen reads as if it had been typed there.
      WriteInteger(number);
      EndLine();
    } else {
      NoteAnswerEnd();
    }
    return ReadStatus::kOk;
  }
  // A failed read that reached the end (a lone sign, say, or nothing at all)
  // can never be completed.
  if (InputEnded()) {
    return ReadStatus::kEnded;
  }
  // Letters or a number too large: drop what is left of the typed line, so
  // that the next read starts on a line the user types afresh.
  std::cin.clear();
  errno = 0;
  std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  CheckInput(errno);
  if (InputEnded()) {
    // The line had no end: this read found the end of input, and failed.
    std::cin.setstate(std::ios::failbit);
    return ReadStatus::kEnded;
  }
  return ReadStatus::kNotANumber;
}

bool ReadCharacter(char& value) {
  const bool typedAhead = AnswerTypedAhead();
  if (!FlushForRead()) {
    return false;
  }
  char character = '\0';
  errno = 0;
  if (!(std::cin >> character)) {
    CheckInput(errno);
    return false;
  }
  value = character;
  session.nextLookedAt = false;
  if (typedAhead) {
    // Shown after its prompt, as a typed-ahead number is.
    Write(std::string_view(&character, 1));
    EndLine();
    return true;
  }
  // A number read looks one character past its digits; a character read
  // looks too, so that either kind of answer knows when the input ends behind
  // it. The look takes nothing: a typed line is still there to be read.
  errno = 0;
  std::cin.peek();
  session.nextLookedAt = !std::cin.eof();
  CheckInput(errno);
  NoteAnswerEnd();
  return true;
}

bool Finished() {
  return InputEnded() || session.outputFailed;
}

bool ReadFailed() {
  return session.outputFailed || std::cin.fail();
}

int Finish() {
  if (!session.outputFailed && (session.lineOpen || session.answerOpen)) {
    EndLine();
  }
  if (session.outputFailed) {
    return ReportFailure("standard output could not be written", session.outputError);
  }
  if (session.inputFailed) {
    return ReportFailure("standard input could not be read", session.inputError);
  }
  return 0;
}

void UseTerminal() {
  // Unbuffered, standard input takes from the terminal only what a read
  // takes, so that the rest of a typed line stays there, where poll sees it.
  // Standard output, fully buffered, reaches the screen only when the console
  // flushes it (at line ends, and before a read once the typed-ahead answer
  // has been looked for); C would flush a line-buffered one at every read of
  // an unbuffered input. Both are set before any read or write, as C
  // requires.
  if (::isatty(0) == 1 && std::setvbuf(stdin, nullptr, _IONBF, 0) == 0 &&
      std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ) == 0) {
    session.echoTypedAhead = true;
  }
}

void Reset() {
  session.Clear();
}

}  // namespace datedriver::console
