#include "date/Console.h"

#include <iostream>
#include <limits>

namespace console {

void EndLine() {
  std::cout.put('\n');
  std::cout.flush();
}

void Write(std::string_view text) {
  std::cout << text;
}

void WriteLine(std::string_view text) {
  Write(text);
  EndLine();
}

void WriteInteger(std::int32_t value) {
  std::cout << value;
}

ReadStatus ReadInteger(std::int32_t& value) {
  // A prompt is on the console before the program waits for its answer.
  std::cout.flush();
  std::int32_t number = 0;
  if (std::cin >> number) {
    value = number;
    return ReadStatus::kOk;
  }
  // A failed read that reached the end (a lone sign, say, or nothing at all)
  // can never be completed.
  if (std::cin.eof() || std::cin.bad()) {
    return ReadStatus::kEnded;
  }
  // Letters or a number too large: drop what is left of the typed line, so
  // that the next read starts on a line the user types afresh.
  std::cin.clear();
  std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  if (InputEnded()) {
    return ReadStatus::kEnded;
  }
  return ReadStatus::kNotANumber;
}

bool ReadCharacter(char& value) {
  std::cout.flush();
  char character = '\0';
  if (std::cin >> character) {
    value = character;
    return true;
  }
  return false;
}

bool InputFailed() {
  return std::cin.fail();
}

bool InputEnded() {
  if (std::cin.good()) {
    return false;
  }
  // End of input seen while a number was being completed leaves only the
  // eof flag; mark the stream failed so that every caller sees the same state.
  std::cin.setstate(std::ios::failbit);
  return true;
}

}  // namespace console
