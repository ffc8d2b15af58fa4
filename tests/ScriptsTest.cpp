// The six scripts, each run on its own against typed input, with the whole
// transcript it must write.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include "Scripts.h"
#include "SessionCapture.h"
#include "StreamConventions.h"
#include "Transcript.h"
#include "datedriver/DateType.h"

using datedriver::DateType;
using datedriver::driver::TestAdvanceDays;
using datedriver::driver::TestBackDays;
using datedriver::driver::TestDefaultConstructor;
using datedriver::driver::TestReadAndCompare;
using datedriver::driver::TestSetDate;
using datedriver::driver::TestYearBack;

namespace {

using transcript::DateEntry;
using transcript::Line;

TEST(TestDefaultConstructorScript, ShowsTheDefaultDateYearFirst) {
  SessionCapture console;
  const DateType taxDay;
  TestDefaultConstructor(taxDay);
  EXPECT_EQ(console.Output(), transcript::Test1());
}

// Month, day and year all differ, so each label must carry its own field.
TEST(TestDefaultConstructorScript, WritesEachFieldUnderItsOwnLabel) {
  const DateType taxDay(2, 12, 2001);
  SessionCapture console;
  TestDefaultConstructor(taxDay);
  EXPECT_EQ(console.Output(), transcript::Test1(2, 12, 2001));
}

TEST(TestSetDateScript, ShowsTheConstructedDateThenTheResetOne) {
  SessionCapture console;
  DateType groundHogDay(2, 12, 2001);
  TestSetDate(groundHogDay);
  EXPECT_EQ(console.Output(), transcript::Test2());
}

// Whether the session could still ask for more once a script returned: the
// one signal the menu loop stops on.
bool CanAskMore() {
  return datedriver::detail::CanAsk(std::cin, std::cout);
}

// What a script wrote on `input`, and whether it could still ask for more.
struct ScriptRun {
  std::string output;
  bool canAskMore;
};

// Test 3 from the typed dates to its last line.
ScriptRun ReadAndCompare(const std::string& input) {
  SessionCapture console(input);
  DateType taxDay;
  DateType groundHogDay(2, 12, 2001);
  TestReadAndCompare(groundHogDay, taxDay);
  return {console.Output(), CanAskMore()};
}

TEST(TestReadAndCompareScript, WritesTheWholeTranscript) {
  EXPECT_EQ(ReadAndCompare("2 2 2000\n4 15 1999\n").output,
            transcript::Test3("2/2/2000", "4/15/1999",
                              transcript::kTaxLess + transcript::kHogGreater + transcript::kLater));
}

TEST(TestReadAndCompareScript, RetriesAnInvalidDateBeforeGoingOn) {
  EXPECT_EQ(ReadAndCompare("2 30 2001\n2 28 2001\n3 1 2001\n").output,
            transcript::CompareHead() + DateEntry(1) + "\n" + Line(transcript::kGotGroundHogDay) +
                Line("2/28/2001") + "\n" + Line(transcript::kGetTaxDay) + DateEntry() + "\n" +
                Line(transcript::kGotTaxDay) + Line("3/1/2001") + transcript::kTaxGreater +
                transcript::kHogLess + transcript::kSame);
}

// Each of the three comparisons has three lines to choose from; one case for
// each side of each (the library's own tests cover the comparisons).
TEST(TestReadAndCompareScript, EndsWithTheLineOfEachComparisonsResult) {
  struct Case {
    std::string groundHogDay;  // typed as month day year
    std::string taxDay;
    std::string outcome;  // the three lines that end the test
  };
  using transcript::kEarlier;
  using transcript::kHogEqual;
  using transcript::kHogGreater;
  using transcript::kHogLess;
  using transcript::kLater;
  using transcript::kSame;
  using transcript::kTaxEqual;
  using transcript::kTaxGreater;
  using transcript::kTaxLess;
  for (const Case& c : {Case{"2 2 2000", "4 15 1999", kTaxLess + kHogGreater + kLater},
                        Case{"4 15 1999", "2 2 2000", kTaxGreater + kHogLess + kEarlier},
                        Case{"7 4 1776", "7 4 1776", kTaxEqual + kHogEqual + kSame}}) {
    SCOPED_TRACE(c.groundHogDay + " against " + c.taxDay);
    const std::string output = ReadAndCompare(c.groundHogDay + "\n" + c.taxDay + "\n").output;
    ASSERT_GE(output.size(), c.outcome.size());
    EXPECT_EQ(output.substr(output.size() - c.outcome.size()), c.outcome);
  }
}

constexpr bool kAdvance = true;
constexpr bool kBack = false;

// Test 4 or 5 on `input`.
ScriptRun Move(bool advance, const std::string& input) {
  SessionCapture console(input);
  DateType date;
  std::int32_t numDays = 0;
  if (advance) {
    TestAdvanceDays(date, numDays);
  } else {
    TestBackDays(date, numDays);
  }
  return {console.Output(), CanAskMore()};
}

// Test 4 moves forward and Test 5 back, and a move to no date shows the
// error line after "The new date is: " (the library's tests cover the moves).
TEST(MoveScript, WritesTheWholeTranscript) {
  struct Case {
    bool advance;
    std::string date;   // typed as month day year
    std::string count;  // typed
    std::string shown;  // the date as PrintDate shows it
    std::string moved;  // the last line: "The new date is: " and what follows it
  };
  for (const Case& c :
       {Case{kAdvance, "12 31 1999", "1", "12/31/1999", transcript::NewDate("1/1/2000")},
        Case{kBack, "3 1 2000", "1", "3/1/2000", transcript::NewDate("2/29/2000")},
        Case{kBack, "1 1 1", "1", "1/1/1",
             std::string(transcript::kNewDateHead) + transcript::kNotADate}}) {
    SCOPED_TRACE((c.advance ? "advance " : "back ") + c.date + " by " + c.count);
    const ScriptRun run = Move(c.advance, c.date + "\n" + c.count + "\n");
    EXPECT_EQ(run.output, transcript::MoveStart(c.advance, c.shown) + c.moved);
    EXPECT_TRUE(run.canAskMore);
  }
}

TEST(MoveScript, CountThatIsNotANumberIsAskedForAgain) {
  const std::string prompt = transcript::CountPrompt(kAdvance);
  for (const std::string bad : {"abc", "-", "+ 3", "2147483648", "-2147483649", "99999999999"}) {
    // A bad count loses the rest of its line; "+ 3" must not count as 3.
    EXPECT_EQ(Move(kAdvance, "2 12 2001\n" + bad + "\n4\n").output,
              transcript::MoveStart(kAdvance, "2/12/2001") + transcript::kBadCount + prompt +
                  transcript::NewDate("2/16/2001"))
        << bad;
  }
  const std::string back = transcript::CountPrompt(kBack);
  EXPECT_EQ(Move(kBack, "2 12 2001\nx\ny\n4\n").output,
            transcript::MoveStart(kBack, "2/12/2001") + transcript::kBadCount + back +
                transcript::kBadCount + back + transcript::NewDate("2/8/2001"));
}

TEST(MoveScript, TrailingCharactersAfterACountAreLeftForTheNextRead) {
  EXPECT_EQ(Move(kAdvance, "2 12 2001\n3x\n").output,
            transcript::MoveStart(kAdvance, "2/12/2001") + transcript::NewDate("2/15/2001"));
}

TEST(MoveScript, CountTypedBeforeTheEndOfInputIsStillTaken) {
  // The new date starts a line of its own, since no Enter ended the count.
  const ScriptRun run = Move(kAdvance, "2 12 2001\n3");
  EXPECT_EQ(run.output,
            transcript::MoveStart(kAdvance, "2/12/2001") + "\n" + transcript::NewDate("2/15/2001"));
  EXPECT_FALSE(run.canAskMore);
}

TEST(MoveScript, EndOfInputStopsAtTheReadThatFoundIt) {
  struct Case {
    std::string input;
    std::string output;
  };
  const std::string start = transcript::MoveHead(kAdvance);
  const std::string counted = transcript::MoveStart(kAdvance, "2/12/2001");
  for (const Case& c : {
           Case{"", start + transcript::DateEntryUpTo(1)},
           Case{"2 12", start + transcript::DateEntryUpTo(2)},
           Case{"2 30 2001", start + DateEntry()},
           // The date the end completed is shown, and nothing leads on to the
           // count.
           Case{"2 12 2001", start + DateEntry() + "\n" + Line("2/12/2001")},
           Case{"2 12 2001\n", counted},
           Case{"2 12 2001\n  \n", counted},
           Case{"2 12 2001\n-", counted},
           Case{"2 12 2001\nabc", counted},
           Case{"2 12 2001\nabc\n",
                counted + transcript::kBadCount + transcript::CountPrompt(kAdvance)},
       }) {
    const ScriptRun run = Move(kAdvance, c.input);
    EXPECT_EQ(run.output, c.output) << '"' << c.input << '"';
    EXPECT_FALSE(run.canAskMore) << '"' << c.input << '"';
  }
}

TEST(TestReadAndCompareScript, EndOfInputAtEitherDateStops) {
  const std::string head = transcript::CompareHead();
  ScriptRun run = ReadAndCompare("2 2");
  EXPECT_EQ(run.output, head + transcript::DateEntryUpTo(2));
  EXPECT_FALSE(run.canAskMore);
  run = ReadAndCompare("2 2 2000\n");
  EXPECT_EQ(run.output, head + DateEntry() + "\n" + Line(transcript::kGotGroundHogDay) +
                            Line("2/2/2000") + "\n" + Line(transcript::kGetTaxDay) +
                            transcript::DateEntryUpTo(1));
  EXPECT_FALSE(run.canAskMore);
}

// Counts `text` in `output`.
std::size_t Occurrences(const std::string& output, std::string_view text) {
  std::size_t count = 0;
  for (std::size_t found = output.find(text); found != std::string::npos;
       found = output.find(text, found + 1)) {
    ++count;
  }
  return count;
}

TEST(TestYearBackScript, WritesEveryDateAndElevenPrompts) {
  SessionCapture console("c x\nccc\n?!.\n5 y z\n");
  DateType x;
  char chr = '\0';
  std::int32_t daysBack = -7;
  TestYearBack(x, chr, daysBack);
  const std::string output = console.Output();
  EXPECT_EQ(output, transcript::Test6());
  EXPECT_EQ(daysBack, 365);
  EXPECT_EQ(chr, 'z');
  EXPECT_TRUE(CanAskMore());

  // The expected transcript above, checked for its 367 dates and 11 prompts.
  EXPECT_EQ(Occurrences(output, "/"), 2U * 367U);
  EXPECT_EQ(Occurrences(output, transcript::kContinuePrompt), 11U);
}

// Test 6 on `input`, which ends before its last prompt is answered.
std::string YearBackCutOff(const std::string& input) {
  SessionCapture console(input);
  DateType x;
  char chr = '\0';
  std::int32_t daysBack = 0;
  TestYearBack(x, chr, daysBack);
  EXPECT_FALSE(CanAskMore()) << '"' << input << '"';
  return console.Output();
}

// Where the first and second continue prompts end in Test 6.
std::size_t PromptEnd(const std::string& whole, std::size_t from) {
  const std::size_t at = whole.find(transcript::kContinuePrompt, from);
  return at == std::string::npos ? at : at + transcript::kContinuePrompt.size();
}

TEST(TestYearBackScript, EndOfInputAtAContinuePromptStops) {
  const std::string whole = transcript::Test6();
  const std::size_t second = PromptEnd(whole, PromptEnd(whole, 0));
  ASSERT_NE(second, std::string::npos);
  // Up to the second prompt, whose read found the end, and nothing after it.
  EXPECT_EQ(YearBackCutOff("c\n \n"), whole.substr(0, second));
}

// A continue answer the end completed: the block it asked for is still
// written, starting on a line of its own, and no further prompt follows.
TEST(TestYearBackScript, AnswerEndedByTheEndOfInputShowsItsBlockThenStops) {
  const std::string output = YearBackCutOff("c");
  const std::string whole = transcript::Test6();
  const std::size_t first = PromptEnd(whole, 0);
  const std::size_t second = PromptEnd(whole, first);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(output, whole.substr(0, first) + "\n" +
                        whole.substr(first, second - transcript::kContinuePrompt.size() - first));
}

}  // namespace
