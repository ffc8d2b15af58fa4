// Whole sessions: the menu loop run in-process on typed input.
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MenuLoop.h"
#include "SessionCapture.h"
#include "Transcript.h"

using datedriver::driver::RunMenuLoop;

namespace {

using transcript::DateEntry;
using transcript::kQuit;
using transcript::kUnknown;
using transcript::Line;
using transcript::Menu;

// The transcript of a session typed as `input`; the loop must return 0.
std::string Session(const std::string& input) {
  SessionCapture console(input);
  EXPECT_EQ(RunMenuLoop(console.Session()), 0) << input;
  return console.Output();
}

// q or Q quits with the quit line, and nothing follows it: neither what is
// typed after it nor the rest of the word quit.
TEST(MenuLoop, EitherCaseOfQQuitsAndNothingFollows) {
  for (const std::string typed : {"q\nc\nc\n", "Q\nc\n", "quit\n"}) {
    EXPECT_EQ(Session(typed), Menu() + kQuit) << typed;
  }
}

TEST(MenuLoop, UnknownCharactersGetTheUnknownCommandLine) {
  for (const std::string key : {"x", "1", "?", "D", "U", "\x01", "\xff"}) {
    EXPECT_EQ(Session(key + "\nq\n"), Menu() + kUnknown + Menu() + kQuit) << key;
  }
}

// Every letter of the menu, in upper and lower case, runs its own entry.
TEST(MenuLoop, EachLetterInEitherCaseSelectsItsEntry) {
  struct Case {
    char letter;
    std::string typed;       // what the entry reads after the letter
    std::string transcript;  // what the entry writes
  };
  const std::string compared = transcript::kTaxLess + transcript::kHogGreater + transcript::kLater;
  for (const Case& c : {
           Case{'c', "", transcript::Test1()},
           Case{'s', "", transcript::Test2()},
           Case{'r', "2 2 2000 4 15 1999", transcript::Test3("2/2/2000", "4/15/1999", compared)},
           Case{'a', "12 31 1999 1",
                transcript::MoveStart(true, "12/31/1999") + transcript::NewDate("1/1/2000")},
           Case{'b', "3 1 2000 1",
                transcript::MoveStart(false, "3/1/2000") + transcript::NewDate("2/29/2000")},
           Case{'t', "c c c c c c c c c c c", transcript::Test6()},
       }) {
    for (const char letter : {c.letter, static_cast<char>(std::toupper(c.letter))}) {
      EXPECT_EQ(Session(std::string(1, letter) + "\n" + c.typed + "\nq\n"),
                Menu() + c.transcript + Menu() + kQuit)
          << "letter " << letter;
    }
  }
}

TEST(MenuLoop, TwoChoicesOnOneLineRunOneAfterTheOther) {
  EXPECT_EQ(Session("cs\nq\n"),
            Menu() + transcript::Test1() + Menu() + transcript::Test2() + Menu() + kQuit);
}

// Lines may end in "\r" alone, as in "\r\n": a bad field's discard takes one
// line either way.
TEST(MenuLoop, LinesEndedByCarriageReturnsAloneOrWithNewlines) {
  for (const std::string end : {"\r", "\r\n"}) {
    SCOPED_TRACE(testing::Message() << "line end of " << end.size() << " characters");
    const std::string typed =
        "a" + end + "x 1" + end + "2 12 2001" + end + "3" + end + "c" + end + "q" + end;
    EXPECT_EQ(Session(typed), Menu() + transcript::MoveHead(true) + transcript::DateEntryUpTo(1) +
                                  transcript::kRetry + transcript::FieldPrompts() +
                                  transcript::MoveCount(true, "2/12/2001") +
                                  transcript::NewDate("2/15/2001") + Menu() + transcript::Test1() +
                                  Menu() + kQuit);
  }
}

TEST(MenuLoop, BlankLinesBeforeAChoiceAreSkipped) {
  EXPECT_EQ(Session("\n\n  \t\n  c\n\nq\n"), Menu() + transcript::Test1() + Menu() + kQuit);
}

// R changes both dates, S changes groundHogDay and A its date; every later
// turn starts again from 1/1/2000 and 2/12/2001.
TEST(MenuLoop, EveryTurnStartsFromFreshDates) {
  const std::string output = Session("r 3 3 2003 4 4 1904\nc\ns\na 5 5 2005 1\nq\n");
  const std::string compare = transcript::Test3(
      "3/3/2003", "4/4/1904", transcript::kTaxLess + transcript::kHogGreater + transcript::kLater);
  EXPECT_EQ(output, Menu() + compare + Menu() + transcript::Test1() + Menu() + transcript::Test2() +
                        Menu() + transcript::MoveStart(true, "5/5/2005") +
                        transcript::NewDate("5/6/2005") + Menu() + kQuit);
}

// At end of input the program stops at the read that found it. An answer
// the end completed (no Enter after it) still has its result shown, on a line
// of its own, and nothing follows that would lead into another read. The last
// line is ended once, only if it is still open.
TEST(MenuLoop, EndOfInputAtEachKindOfReadEndsTheSession) {
  struct Case {
    std::string input;
    std::string output;
  };
  const std::string advance = transcript::MoveStart(true, "2/12/2001");
  const std::string dateStart = transcript::MoveHead(true) + transcript::DateEntryUpTo(1);
  const std::string compared = transcript::kTaxLess + transcript::kHogGreater + transcript::kLater;
  const std::string firstDate = transcript::CompareHead() + DateEntry() + "\n" +
                                Line(transcript::kGotGroundHogDay) + Line("2/2/2000");
  for (const Case& c : {
           Case{"", Menu() + "\n"},
           Case{"\n \n", Menu() + "\n"},
           Case{"x\n", Menu() + kUnknown + Menu() + "\n"},
           Case{"c\n", Menu() + transcript::Test1() + Menu() + "\n"},
           // A choice the end completed: its result starts a line of its own,
           // and no menu follows it.
           Case{"c", Menu() + transcript::Test1()},
           Case{"x", Menu() + "\n" + kUnknown},
           Case{"q", Menu() + "\n" + kQuit},
           // Tests 3 and 4 chosen last lead only into a read: nothing of them
           // is shown.
           Case{"a", Menu() + "\n"},
           Case{"r", Menu() + "\n"},
           Case{"a\n", Menu() + dateStart + "\n"},
           Case{"a 2", Menu() + dateStart + "\n"},
           Case{"a 2\n", Menu() + dateStart + transcript::kDayPrompt + "\n"},
           Case{"a 2 30 2001\n", Menu() + transcript::MoveHead(true) + DateEntry() +
                                     transcript::kRetry + transcript::kMonthPrompt + "\n"},
           // The last thing written is the year's prompt: the session's end
           // ends its line.
           Case{"a 2 30 2001", Menu() + transcript::MoveHead(true) + DateEntry() + "\n"},
           Case{"a 2 12 2001\n", Menu() + advance + "\n"},
           Case{"a 2 12 2001 zz", Menu() + advance + "\n"},
           // A year completed by the end itself: the date is shown on a line
           // of its own, and no count is asked for.
           Case{"a\n2 12 2001",
                Menu() + transcript::MoveHead(true) + DateEntry() + "\n" + Line("2/12/2001")},
           // A count typed completely before the end is still taken.
           Case{"a 2 12 2001 3", Menu() + advance + "\n" + transcript::NewDate("2/15/2001")},
           Case{"r 2 2 2000\n", Menu() + firstDate + "\n" + Line(transcript::kGetTaxDay) +
                                    transcript::DateEntryUpTo(1) + "\n"},
           // The line end after the year's prompt is the one that ends the
           // answer's line: no empty line appears.
           Case{"r 2 2 2000", Menu() + firstDate},
           Case{"r 2 2 2000 4 15 1999",
                Menu() + transcript::Test3("2/2/2000", "4/15/1999", compared)},
       }) {
    EXPECT_EQ(Session(c.input), c.output) << '"' << c.input << '"';
  }
}

TEST(MenuLoop, EndOfInputAtAContinuePromptEndsTheSession) {
  // Two prompts answered; the third read finds the end.
  const std::string output = Session("t c c\n");
  const std::string tail = "\n11/14/2006\n\n\n" + std::string(transcript::kContinuePrompt) + "\n";
  ASSERT_GE(output.size(), tail.size());
  EXPECT_EQ(output.substr(output.size() - tail.size()), tail);
}

TEST(MenuLoop, BadCountIsNeverReplacedByAnEarlierOne) {
  EXPECT_EQ(Session("a 1 1 2000 40\na 1 1 2000 forty\n0\nq\n"),
            Menu() + transcript::MoveStart(true, "1/1/2000") + transcript::NewDate("2/10/2000") +
                Menu() + transcript::MoveStart(true, "1/1/2000") + transcript::kBadCount +
                transcript::CountPrompt(true) + transcript::NewDate("1/1/2000") + Menu() + kQuit);
}

// Standard output that takes `limit` characters and then fails, as a full disk
// does: every later write and flush is refused, with errno saying why. One
// that `recovers` refuses only once and takes what comes after, as a disk
// that got room again would: the session must still write nothing more.
class FailingOutput : public std::streambuf {
 public:
  explicit FailingOutput(std::size_t limit, bool recovers = false)
      : limit_(limit), recovers_(recovers) {}
  const std::string& Written() const { return written_; }
  bool Full() {
    if (written_.size() < limit_ || (recovers_ && refused_)) {
      return false;
    }
    refused_ = true;
    return true;
  }
  bool Failed() const { return refused_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof()) || Full()) {
      errno = ENOSPC;
      return traits_type::eof();
    }
    written_.push_back(traits_type::to_char_type(c));
    return c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    std::streamsize put = 0;
    for (; put < count && !Full(); ++put) {
      written_.push_back(text[put]);
    }
    if (put < count) {
      errno = ENOSPC;
    }
    return put;
  }
  int sync() override {
    if (Full()) {
      errno = ENOSPC;
      return -1;
    }
    return 0;
  }

 private:
  std::size_t limit_;
  bool recovers_;
  bool refused_ = false;
  std::string written_;
};

// Standard input that hands out `text` one character at a time and counts the
// characters taken once `output` had failed.
class InputAfterFailure : public std::streambuf {
 public:
  InputAfterFailure(std::string text, FailingOutput& output)
      : text_(std::move(text)), output_(output) {}
  std::size_t TakenAfterFailure() const { return takenAfterFailure_; }

 protected:
  int_type underflow() override {
    if (next_ == text_.size()) {
      return traits_type::eof();
    }
    if (output_.Failed()) {
      ++takenAfterFailure_;
    }
    char* at = &text_[next_++];
    setg(at, at, at + 1);
    return traits_type::to_int_type(*at);
  }

 private:
  std::string text_;
  FailingOutput& output_;
  std::size_t next_ = 0;
  std::size_t takenAfterFailure_ = 0;
};

// Wherever standard output fails, the session stops there: it writes nothing
// more, reads nothing more, says so in one line on standard error and ends
// with status 1. The failure points are every 61st character, both sides of
// every line end (the newline itself refused, or taken and its flush refused,
// so a line end that is not flushed at once shows, even as the last thing a
// session writes: the line end the session's end adds, in the last input),
// and the end of every prompt, whose flush as the read begins is refused.
TEST(MenuLoop, OutputThatCannotBeWrittenStopsTheSessionWithStatusOne) {
  for (const std::string input :
       {"a\n2 12 2001\n3\nt c c c c c c c c c c c\nr 1 1 2000 1 1 2000\nq\n", "c", "a 2 30 2001"}) {
    const std::string whole = Session(input);
    std::vector<std::size_t> limits;
    for (std::size_t at = 0; at < whole.size(); ++at) {
      if (at % 61 == 0) {
        limits.push_back(at);
      }
      if (whole[at] == '\n') {
        limits.push_back(at);
        limits.push_back(at + 1);
      }
    }
    for (const std::string_view prompt : transcript::kLeadsIntoARead) {
      for (std::size_t at = whole.find(prompt); at != std::string::npos;
           at = whole.find(prompt, at + 1)) {
        limits.push_back(at + prompt.size());
      }
    }
    for (const std::size_t limit : limits) {
      for (const bool recovers : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << "input \"" << input << "\", output failing after " << limit << " of "
                     << whole.size() << " characters" << (recovers ? ", once" : ""));
        FailingOutput output(limit, recovers);
        InputAfterFailure typed(input, output);
        SessionCapture console(&typed, &output);
        ASSERT_EQ(RunMenuLoop(console.Session()), 1);
        ASSERT_EQ(output.Written(), whole.substr(0, limit));
        ASSERT_EQ(console.Errors(),
                  transcript::FailureLine(transcript::kOutput, "No space left on device"));
        ASSERT_EQ(typed.TakenAfterFailure(), 0U) << "input was read after output failed";
      }
    }
  }
}

}  // namespace
