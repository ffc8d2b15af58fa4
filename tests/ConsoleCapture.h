// Test support: runs code against standard input and output redirected to
// string streams, so that what the program writes can be compared with the
// texts it must write.
#ifndef DATEDRIVER_TESTS_CONSOLECAPTURE_H_
#define DATEDRIVER_TESTS_CONSOLECAPTURE_H_

#include <iostream>
#include <sstream>
#include <string>
#include <utility>

// While alive, std::cin reads `input` (or a stream buffer the test supplies),
// std::cout writes into a string (or into a stream buffer the test supplies)
// and std::cerr into another, all three cleared: the plain standard streams, as
// a user of the library has them. The one place where tests, fuzzers and
// benchmarks redirect the standard streams.
class ConsoleCapture {
 public:
  explicit ConsoleCapture(std::string input = "", std::streambuf* output = nullptr)
      : ConsoleCapture(std::move(input), nullptr, output) {}
  explicit ConsoleCapture(std::streambuf* input, std::streambuf* output = nullptr)
      : ConsoleCapture("", input, output) {}
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;
  ~ConsoleCapture() {
    std::cin.rdbuf(oldIn_);
    std::cout.rdbuf(oldOut_);
    std::cerr.rdbuf(oldErr_);
    std::cin.clear();
    std::cout.clear();
  }

  // Everything written so far.
  std::string Output() const { return output_.str(); }

  // Everything written on standard error.
  std::string Errors() const { return errors_.str(); }

  // Everything written since the last call.
  std::string TakeOutput() {
    std::string text = output_.str();
    output_.str("");
    return text;
  }

 private:
  ConsoleCapture(std::string text, std::streambuf* input, std::streambuf* output)
      : input_(std::move(text)),
        oldIn_(std::cin.rdbuf(input != nullptr ? input : input_.rdbuf())),
        oldOut_(std::cout.rdbuf(output != nullptr ? output : output_.rdbuf())),
        oldErr_(std::cerr.rdbuf(errors_.rdbuf())) {
    std::cin.clear();
    std::cout.clear();
  }

  std::istringstream input_;
  std::ostringstream output_;
  std::ostringstream errors_;
  std::streambuf* oldIn_;
  std::streambuf* oldOut_;
  std::streambuf* oldErr_;
};

#endif  // DATEDRIVER_TESTS_CONSOLECAPTURE_H_
