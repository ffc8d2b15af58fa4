// Test support: runs code against standard input and output redirected to
// string streams, so that what the program writes can be compared with the
// texts it must write.
#ifndef TESTS_CONSOLECAPTURE_H_
#define TESTS_CONSOLECAPTURE_H_

#include <iostream>
#include <sstream>
#include <string>
#include <utility>

// While alive, std::cin reads `input` and std::cout writes into a string.
class ConsoleCapture {
 public:
  explicit ConsoleCapture(std::string input = "")
      : input_(std::move(input)),
        oldIn_(std::cin.rdbuf(input_.rdbuf())),
        oldOut_(std::cout.rdbuf(output_.rdbuf())) {
    std::cin.clear();
  }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;
  ~ConsoleCapture() {
    std::cin.rdbuf(oldIn_);
    std::cout.rdbuf(oldOut_);
    std::cin.clear();
  }

  // Everything written so far.
  std::string Output() const { return output_.str(); }

  // Everything written since the last call.
  std::string TakeOutput() {
    std::string text = output_.str();
    output_.str("");
    return text;
  }

 private:
  std::istringstream input_;
  std::ostringstream output_;
  std::streambuf* oldIn_;
  std::streambuf* oldOut_;
};

#endif  // TESTS_CONSOLECAPTURE_H_
