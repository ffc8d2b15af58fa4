#include "Console.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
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

  void Clear() {
    lineOpen = false;
    answerOpen = false;
    outputFailed = false;
    outputError = 0;
  }
};

Session session;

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
  if (!FlushForRead()) {
    return ReadStatus::kEnded;
  }
  std::int32_t number = 0;
  if (std::cin >> number) {
    value = number;
    NoteAnswerEnd();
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
  std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  if (InputEnded()) {
    // The line had no end: this read found the end of input, and failed.
    std::cin.setstate(std::ios::failbit);
    return ReadStatus::kEnded;
  }
  return ReadStatus::kNotANumber;
}

bool ReadCharacter(char& value) {
  if (!FlushForRead()) {
    return false;
  }
  char character = '\0';
  if (!(std::cin >> character)) {
    return false;
  }
  value = character;
  // A number read looks one character past its digits; a character read
  // looks too, so that either kind of answer knows when the input ends behind
  // it. The look takes nothing: a typed line is still there to be read.
  std::cin.peek();
  NoteAnswerEnd();
  return true;
}

bool InputEnded() {
  return std::cin.eof() || std::cin.bad();
}

bool OutputFailed() {
  return session.outputFailed;
}

bool Finished() {
  return InputEnded() || OutputFailed();
}

bool ReadFailed() {
  return OutputFailed() || std::cin.fail();
}

int Finish() {
  if (!session.outputFailed && (session.lineOpen || session.answerOpen)) {
    EndLine();
  }
  if (session.outputFailed) {
    std::cerr << "datedriver: standard output could not be written";
    if (session.outputError != 0) {
      // NOLINTNEXTLINE(concurrency-mt-unsafe): the program has one thread.
      std::cerr << ": " << std::strerror(session.outputError);
    }
    std::cerr << '\n';
    return 1;
  }
  return 0;
}

void Reset() {
  session.Clear();
}

}  // namespace datedriver::console
