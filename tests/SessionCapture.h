// Test support: runs code in the program's console session, installed over
// the standard streams redirected by ConsoleCapture, so that the session's
// rules (the line an answer at the end leaves open, the stop at a failed
// write, typed-ahead answers, the exit status) apply as in the program.
#ifndef DATEDRIVER_TESTS_SESSIONCAPTURE_H_
#define DATEDRIVER_TESTS_SESSIONCAPTURE_H_

#include <iostream>
#include <string>
#include <utility>

#include "Console.h"
#include "ConsoleCapture.h"

// While alive, std::cin and std::cout pass through a console session that
// reads `input` (or a stream buffer the test supplies) and writes into a
// string (or into a stream buffer the test supplies); std::cerr writes into
// another string.
class SessionCapture {
 public:
  explicit SessionCapture(std::string input = "", datedriver::driver::SessionOptions options = {})
      : console_(std::move(input)), session_(*std::cin.rdbuf(), *std::cout.rdbuf(), options) {}
  SessionCapture(std::streambuf* input, std::streambuf* output,
                 datedriver::driver::SessionOptions options = {})
      : console_(input, output), session_(*std::cin.rdbuf(), *std::cout.rdbuf(), options) {}

  datedriver::driver::Session& Session() { return session_; }
  std::string Output() const { return console_.Output(); }
  std::string Errors() const { return console_.Errors(); }

 private:
  ConsoleCapture console_;
  datedriver::driver::Session session_;
};

#endif  // DATEDRIVER_TESTS_SESSIONCAPTURE_H_
