// The program's console session: what it does when standard input fails, the
// line end it owes to a line the typing left open, how it writes integers,
// typed-ahead answers, and that it leaves the standard streams as it found
// them.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "Console.h"
#include "MenuLoop.h"
#include "Prompts.h"
#include "SessionCapture.h"
#include "Transcript.h"

using datedriver::driver::RunMenuLoop;

namespace {

// How a failing standard input fails.
enum class Failure {
  kReportsError,    // underflow returns the end with errno set, as a failed read does
  kThrows,          // underflow throws, with errno set
  kThrowsNoReason,  // underflow throws, and errno says nothing
};

// Standard input that hands out `text` one character at a time, then fails
// instead of ending, and counts the reads tried after the failure.
class FailingInput : public std::streambuf {
 public:
  FailingInput(std::string text, Failure failure) : text_(std::move(text)), failure_(failure) {}
  std::size_t ReadsAfterFailure() const { return readsAfterFailure_; }
  bool Failed() const { return failed_; }

 protected:
  int_type underflow() override {
    if (next_ < text_.size()) {
      char* at = &text_[next_++];
      setg(at, at, at + 1);
      return traits_type::to_int_type(*at);
    }
    if (failed_) {
      ++readsAfterFailure_;
    }
    failed_ = true;
    errno = failure_ == Failure::kThrowsNoReason ? 0 : EIO;
    if (failure_ != Failure::kReportsError) {
      throw std::ios::failure("the device failed");
    }
    return traits_type::eof();
  }

 private:
  std::string text_;
  Failure failure_;
  std::size_t next_ = 0;
  bool failed_ = false;
  std::size_t readsAfterFailure_ = 0;
};

// Standard output that takes everything until `input` has failed and then
// refuses every write with EIO, as a terminal that hangs up fails both.
class OutputFailingAfterInput : public std::streambuf {
 public:
  explicit OutputFailingAfterInput(const FailingInput& input) : input_(input) {}
  bool Refused() const { return refused_; }

 protected:
  int_type overflow(int_type c) override {
    if (Refuse()) {
      return traits_type::eof();
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* /*text*/, std::streamsize count) override {
    return Refuse() ? 0 : count;
  }

 private:
  bool Refuse() {
    if (input_.Failed()) {
      refused_ = true;
      errno = EIO;
    }
    return refused_;
  }

  const FailingInput& input_;
  bool refused_ = false;
};

// Wherever standard input fails (at the menu choice, inside a number, while
// the rest of a bad line is discarded), the session stops there, says why in
// one line on standard error, and ends with status 1, reading nothing more;
// it is never taken for the end of input.
TEST(ConsoleSession, InputThatFailsEndsTheSessionWithStatusOne) {
  struct Case {
    const char* where;
    std::string typed;
  };
  for (const Failure failure :
       {Failure::kReportsError, Failure::kThrows, Failure::kThrowsNoReason}) {
    for (const Case& c :
         {Case{"at the menu choice", "c\n"}, Case{"inside a number", "a 12 3"},
          Case{"while a bad line is discarded", "a 12 x y"}, Case{"at a count", "b 1 1 2000 "}}) {
      SCOPED_TRACE(testing::Message()
                   << c.where
                   << (failure == Failure::kThrows ? ", by throwing" : ", by reporting an error"));
      FailingInput input(c.typed, failure);
      std::stringbuf output;
      int status = -1;
      std::string errors;
      {
        SessionCapture console(&input, &output);
        status = RunMenuLoop(console.Session());
        errors = console.Errors();
      }
      EXPECT_EQ(status, 1);
      EXPECT_EQ(errors, transcript::FailureLine(
                            transcript::kInput,
                            failure == Failure::kThrowsNoReason ? "" : "Input/output error"));
      EXPECT_EQ(input.ReadsAfterFailure(), 0U) << "input was read again after it failed";
      EXPECT_EQ(output.str().back(), '\n') << "the last line is ended";
      // The next session in the same process starts afresh.
      SessionCapture next("q\n");
      EXPECT_EQ(RunMenuLoop(next.Session()), 0);
      EXPECT_EQ(next.Errors(), "");
      EXPECT_EQ(next.Output(), transcript::Menu() + transcript::kQuit);
    }
  }
}

// When output fails too once input has failed, the failure that came first
// is the one reported: the input's.
TEST(ConsoleSession, TheFailureThatCameFirstIsTheOneReported) {
  FailingInput input("a 12 3", Failure::kReportsError);
  OutputFailingAfterInput output(input);
  int status = -1;
  std::string errors;
  {
    SessionCapture console(&input, &output);
    status = RunMenuLoop(console.Session());
    errors = console.Errors();
  }
  ASSERT_TRUE(output.Refused()) << "nothing was written after the input failed";
  EXPECT_EQ(status, 1);
  EXPECT_EQ(errors, transcript::FailureLine(transcript::kInput, "Input/output error"));
}

// A number that a failure of standard input cut short is never an answer:
// the session ends where the read failed, and no result is shown for it (a
// count of 36, a year of 1), whichever way the source fails.
TEST(ConsoleSession, NumberCutShortByAFailureIsNoAnswer) {
  struct Case {
    std::string typed;
    std::string output;
  };
  const std::string menu = transcript::Menu();
  for (const Failure failure :
       {Failure::kReportsError, Failure::kThrows, Failure::kThrowsNoReason}) {
    for (const Case& c : {
             Case{"a\n12\n31\n1999\n36", menu + transcript::MoveStart(true, "12/31/1999") + "\n"},
             Case{"r\n2\n2\n2000\n4\n15\n1",
                  menu + transcript::CompareHead() + transcript::DateEntry() + "\n" +
                      transcript::Line(transcript::kGotGroundHogDay) +
                      transcript::Line("2/2/2000") + "\n" +
                      transcript::Line(transcript::kGetTaxDay) + transcript::DateEntry() + "\n"},
             // A one-letter answer whose look at what follows fails is no
             // answer either.
             Case{"c", menu + "\n"},
         }) {
      SCOPED_TRACE(testing::Message()
                   << '"' << c.typed << "\", failure " << static_cast<int>(failure));
      FailingInput input(c.typed, failure);
      std::stringbuf output;
      SessionCapture console(&input, &output);
      EXPECT_EQ(RunMenuLoop(console.Session()), 1);
      EXPECT_EQ(output.str(), c.output);
      EXPECT_NE(console.Errors(), "");
    }
  }
}

// The session's end writes the line end that an answer the end of input
// completed left open, when nothing was written after it: here the prompt
// had ended its own line.
TEST(ConsoleSession, EndWritesTheLineEndAnAnswerAtTheEndLeftOpen) {
  SessionCapture console("12");
  datedriver::driver::WriteLine("Type a number:");
  std::int32_t number = 0;
  EXPECT_TRUE(datedriver::driver::ReadCount(number));
  EXPECT_EQ(number, 12);
  EXPECT_EQ(console.Session().Finish(), 0);
  EXPECT_EQ(console.Output(), "Type a number:\n\n");
}

// Standard input as a terminal delivers it: each chunk once the program has
// read all of the one before (a person typing at the prompt), with nothing
// waiting in between.
class TypedChunks : public std::streambuf {
 public:
  explicit TypedChunks(std::vector<std::string> chunks) : chunks_(std::move(chunks)) {}

 protected:
  int_type underflow() override {
    if (next_ == chunks_.size()) {
      return traits_type::eof();
    }
    std::string& chunk = chunks_[next_++];
    setg(chunk.data(), chunk.data(), chunk.data() + chunk.size());
    return traits_type::to_int_type(chunk[0]);
  }

 private:
  std::vector<std::string> chunks_;
  std::size_t next_ = 0;
};

// On a terminal that shows the output, an answer ended by Ctrl-D instead of
// Enter leaves the typed line open: the next output starts with the line end
// the user did not type, even where that output starts with a line end of its
// own (Test 2's banner keeps both of its empty lines).
TEST(ConsoleSession, TerminalReadWithoutALineEndLeavesTheTypedLineOpen) {
  datedriver::driver::SessionOptions terminal;
  terminal.inputIsTerminal = true;
  terminal.sameTerminal = true;
  TypedChunks typed({"c\n", "s", "x", "q"});
  std::stringbuf output;
  {
    SessionCapture console(&typed, &output, terminal);
    EXPECT_EQ(RunMenuLoop(console.Session()), 0);
  }
  const std::string menu = transcript::Menu();
  EXPECT_EQ(output.str(), menu + transcript::Test1() + menu + "\n" + transcript::Test2() + menu +
                              "\n" + transcript::kUnknown + menu + "\n" + transcript::kQuit);
}

// The session's end ends the last line only where it is open, looking at the
// last character written, however it was written: a write that ends with its
// own line end gets no further one.
TEST(ConsoleSession, EndEndsTheLastLineOnlyWhereItIsOpen) {
  struct Case {
    std::string written;
    std::string output;
  };
  for (const Case& c :
       {Case{"abc\n", "abc\n"}, Case{"abc", "abc\n"}, Case{"\nabc", "\nabc\n"}, Case{"", ""}}) {
    SCOPED_TRACE(testing::Message() << "written: \"" << c.written << '"');
    SessionCapture console;
    std::cout << c.written;
    EXPECT_EQ(console.Session().Finish(), 0);
    EXPECT_EQ(console.Output(), c.output);
  }
}

// The end of input found right after a line end leaves no line open: what is
// written after it starts where it stands. An answer the end completed ("x"
// and the end) leaves its line open, and what follows starts with its line
// end.
TEST(ConsoleSession, EndOfInputRightAfterALineEndLeavesNoLineOpen) {
  struct Case {
    std::string typed;
    std::string output;
  };
  for (const Case& c :
       {Case{"x\n", "a written line\nlast\n"}, Case{"x", "\na written line\nlast\n"}}) {
    SCOPED_TRACE(testing::Message() << "typed: \"" << c.typed << '"');
    SessionCapture console(c.typed);
    char choice = '\0';
    EXPECT_TRUE(datedriver::driver::ReadCharacter(choice));
    EXPECT_EQ(choice, 'x');
    datedriver::driver::WriteLine("a written line");
    EXPECT_FALSE(datedriver::driver::ReadCharacter(choice)) << "input has ended";
    datedriver::driver::Write("last");
    EXPECT_EQ(console.Session().Finish(), 0);
    EXPECT_EQ(console.Output(), c.output);
  }
}

// Standard input on a terminal whose in_avail() throws (its showmanyc does),
// after handing out `text` one character at a time, with errno `reason`.
class AvailabilityThrows : public std::streambuf {
 public:
  AvailabilityThrows(std::string text, int reason) : text_(std::move(text)), reason_(reason) {}

 protected:
  int_type underflow() override {
    if (next_ == text_.size()) {
      return traits_type::eof();
    }
    char* at = &text_[next_++];
    setg(at, at, at + 1);
    return traits_type::to_int_type(*at);
  }
  std::streamsize showmanyc() override {
    errno = reason_;
    throw std::ios::failure("the device failed");
  }

 private:
  std::string text_;
  int reason_;
  std::size_t next_ = 0;
};

// A look at what a terminal has ready that throws is a failure of standard
// input, wherever the session looks (for a typed-ahead answer before the
// prompt, or after an answer): the session stops there with status 1 and the
// input's failure line, and takes nothing as an answer.
TEST(ConsoleSession, InputWhoseAvailabilityThrowsFailsTheSession) {
  for (const bool sameTerminal : {false, true}) {
    for (const int reason : {EIO, 0}) {
      SCOPED_TRACE(testing::Message() << (sameTerminal ? "one terminal" : "input on a terminal")
                                      << ", errno " << reason);
      datedriver::driver::SessionOptions terminal;
      terminal.inputIsTerminal = true;
      terminal.sameTerminal = sameTerminal;
      AvailabilityThrows input("c\n", reason);
      std::stringbuf output;
      SessionCapture console(&input, &output, terminal);
      EXPECT_EQ(RunMenuLoop(console.Session()), 1);
      EXPECT_EQ(output.str(), transcript::Menu() + "\n") << "an answer was taken";
      EXPECT_EQ(console.Errors(), transcript::FailureLine(transcript::kInput,
                                                          reason != 0 ? "Input/output error" : ""));
    }
  }
}

// Every 32-bit integer is written in full through the session.
TEST(ConsoleSession, WritesEveryIntegerInFull) {
  SessionCapture console;
  for (const std::int32_t value :
       {0, 7, -7, 2147483647, -2147483647 - 1, -1000000000, 1000000000}) {
    datedriver::driver::WriteInteger(value);
    datedriver::driver::EndLine();
  }
  EXPECT_EQ(console.Output(), "0\n7\n-7\n2147483647\n-2147483648\n-1000000000\n1000000000\n");
}

// A session gives std::cin and std::cout back as it found them: their own
// buffers, cleared, and std::cin tied to std::cout again.
TEST(ConsoleSession, LeavesTheStandardStreamsAsItFoundThem) {
  std::streambuf* const input = std::cin.rdbuf();
  std::streambuf* const output = std::cout.rdbuf();
  {
    SessionCapture console("");
    EXPECT_EQ(RunMenuLoop(console.Session()), 0);
  }
  EXPECT_EQ(std::cin.rdbuf(), input);
  EXPECT_EQ(std::cout.rdbuf(), output);
  EXPECT_EQ(std::cin.tie(), &std::cout);
  EXPECT_TRUE(std::cin.good());
  EXPECT_TRUE(std::cout.good());
}

// With both streams on a terminal, an answer taken from a line typed ahead is
// shown after its prompt with the line end its Enter would have given; so is
// a bad one, whose line is discarded.
TEST(ConsoleSession, TypedAheadAnswersAreShownAfterTheirPrompts) {
  datedriver::driver::SessionOptions terminal;
  terminal.inputIsTerminal = true;
  terminal.sameTerminal = true;
  SessionCapture console("a\n2 x y\n2 12 2001 3\nq\n", terminal);
  EXPECT_EQ(RunMenuLoop(console.Session()), 0);
  // Typed input that is all there before the first prompt is typed ahead
  // from the first answer on.
  EXPECT_EQ(console.Output(),
            transcript::Menu() + "a\n" + transcript::MoveHead(true) + transcript::kOpening +
                transcript::kMonthPrompt + "2\n" + transcript::kDayPrompt + "x y\n" +
                transcript::kRetry + transcript::kMonthPrompt + "2\n" + transcript::kDayPrompt +
                "12\n" + transcript::kYearPrompt + "2001\n" +
                transcript::MoveCount(true, "2/12/2001") + "3\n" +
                transcript::NewDate("2/15/2001") + transcript::Menu() + "q\n" + transcript::kQuit);
}

}  // namespace
