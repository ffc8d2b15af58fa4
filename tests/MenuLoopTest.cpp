// Whole sessions: the menu loop run in-process on typed input.
#include <gtest/gtest.h>

#include <string>

#include "driver/MenuLoop.h"
#include "tests/ConsoleCapture.h"
#include "tests/Transcript.h"

namespace {

using transcript::DateEntry;
using transcript::kQuit;
using transcript::kUnknown;
using transcript::Line;
using transcript::Menu;

// The transcript of a session typed as `input`; the loop must return 0.
std::string Session(const std::string& input) {
  ConsoleCapture console(input);
  EXPECT_EQ(RunMenuLoop(), 0) << input;
  return console.Output();
}

TEST(MenuLoop, WritesTheMenuAndQuits) {
  EXPECT_EQ(Session("q\n"), Menu() + kQuit);
  EXPECT_EQ(Session("Q\n"), Menu() + kQuit);
}

TEST(MenuLoop, NothingFollowsTheQuitLine) {
  EXPECT_EQ(Session("q\nc\nc\n"), Menu() + kQuit);
  // The word quit quits at its first letter.
  EXPECT_EQ(Session("quit\n"), Menu() + kQuit);
}

TEST(MenuLoop, UnknownCharactersGetTheUnknownCommandLine) {
  for (const std::string key : {"x", "1", "?", "D", "U", "\x01", "\xff"}) {
    EXPECT_EQ(Session(key + "\nq\n"), Menu() + kUnknown + Menu() + kQuit) << key;
  }
}

TEST(MenuLoop, UpperAndLowerCaseSelectTheSameEntry) {
  EXPECT_EQ(Session("c\nC\nq\n"),
            Menu() + transcript::Test1() + Menu() + transcript::Test1() + Menu() + kQuit);
  EXPECT_EQ(Session("S\ns\nq\n"),
            Menu() + transcript::Test2() + Menu() + transcript::Test2() + Menu() + kQuit);
}

TEST(MenuLoop, TwoChoicesOnOneLineRunOneAfterTheOther) {
  EXPECT_EQ(Session("cs\nq"),
            Menu() + transcript::Test1() + Menu() + transcript::Test2() + Menu() + kQuit);
}

TEST(MenuLoop, BlankLinesBeforeAChoiceAreSkipped) {
  EXPECT_EQ(Session("\n\n  \t\n  c\n\nq\n"), Menu() + transcript::Test1() + Menu() + kQuit);
}

// R changes both dates, S changes groundHogDay and A its date; every later
// turn starts again from 1/1/2000 and 2/12/2001.
TEST(MenuLoop, EveryTurnStartsFromFreshDates) {
  const std::string output = Session("r 3 3 2003 4 4 1904\nc\ns\na 5 5 2005 1\nq\n");
  const std::string compare =
      transcript::Test3Banner() + "\n" + Line("Get a new groundHogDay") + DateEntry() + "\n" +
      Line("Got the groundHogDay as") + Line("3/3/2003") + "\n" + Line("Get a new taxDay") +
      DateEntry() + "\n" + Line("Got the taxDay as") + Line("4/4/1904") +
      Line("taxDay is less than groundHogDay") + Line("groundHogDay is greater than taxDay") +
      Line("groundHogDay is in a later century");
  EXPECT_EQ(output, Menu() + compare + Menu() + transcript::Test1() + Menu() + transcript::Test2() +
                        Menu() + transcript::MoveStart(true, "5/5/2005") +
                        transcript::NewDate("5/6/2005") + Menu() + kQuit);
}

TEST(MenuLoop, EachTestRunsFromItsLetter) {
  EXPECT_EQ(Session("b\n3 1 2000\n1\nq\n"), Menu() + transcript::MoveStart(false, "3/1/2000") +
                                                transcript::NewDate("2/29/2000") + Menu() + kQuit);
  const std::string yearBack = Session("t c c c c c c c c c c c\nq\n");
  EXPECT_EQ(yearBack.substr(0, Menu().size() + transcript::Test6Banner().size()),
            Menu() + transcript::Test6Banner());
  const std::string tail =
      Line("365 days back from Feb 14, 2007 is :") + Line("2/14/2006") + Menu() + kQuit;
  ASSERT_GE(yearBack.size(), tail.size());
  EXPECT_EQ(yearBack.substr(yearBack.size() - tail.size()), tail);
}

// At end of input the program stops at the read that found it, writing at
// most one line end after it.
TEST(MenuLoop, EndOfInputAtEachKindOfReadEndsTheSession) {
  struct Case {
    std::string input;
    std::string output;
  };
  const std::string advance = transcript::MoveStart(true, "2/12/2001");
  const std::string dateStart = transcript::Test4Banner() + "\n" + Line("Set the initial date:") +
                                "\nRead in the information of a date: \nThe month is: ";
  for (const Case& c : {
           Case{"", Menu() + "\n"},
           Case{"\n \n", Menu() + "\n"},
           Case{"c", Menu() + transcript::Test1() + Menu() + "\n"},
           Case{"x\n", Menu() + kUnknown + Menu() + "\n"},
           Case{"a", Menu() + dateStart + "\n"},
           Case{"a 2", Menu() + dateStart + "\n"},
           Case{"a 2\n", Menu() + dateStart + "\nThe day is: \n"},
           Case{"a 2 30 2001\n", Menu() + transcript::Test4Banner() + "\n" +
                                     Line("Set the initial date:") + DateEntry() +
                                     transcript::kRetry + "\nThe month is: \n"},
           Case{"a 2 12 2001\n", Menu() + advance + "\n"},
           Case{"a 2 12 2001 zz", Menu() + advance + "\n"},
           // A count typed completely before the end is still taken.
           Case{"a 2 12 2001 3", Menu() + advance + transcript::NewDate("2/15/2001") + "\n"},
           Case{"r 2 2 2000\n", Menu() + transcript::Test3Banner() + "\n" +
                                    Line("Get a new groundHogDay") + DateEntry() + "\n" +
                                    Line("Got the groundHogDay as") + Line("2/2/2000") + "\n" +
                                    Line("Get a new taxDay") +
                                    "\nRead in the information of a date: \nThe month is: \n"},
       }) {
    EXPECT_EQ(Session(c.input), c.output) << '"' << c.input << '"';
  }
}

TEST(MenuLoop, EndOfInputAtAContinuePromptEndsTheSession) {
  // Two prompts answered; the third read finds the end.
  const std::string output = Session("t c c\n");
  const std::string tail = "\n11/14/2006\n\n\nEnter c to continue:\n";
  ASSERT_GE(output.size(), tail.size());
  EXPECT_EQ(output.substr(output.size() - tail.size()), tail);
}

TEST(MenuLoop, BadCountIsNeverReplacedByAnEarlierOne) {
  EXPECT_EQ(Session("a 1 1 2000 40\na 1 1 2000 forty\n0\nq\n"),
            Menu() + transcript::MoveStart(true, "1/1/2000") + transcript::NewDate("2/10/2000") +
                Menu() + transcript::MoveStart(true, "1/1/2000") + transcript::kBadCount +
                "How many days to advence into the future?" + transcript::NewDate("1/1/2000") +
                Menu() + kQuit);
}

}  // namespace
