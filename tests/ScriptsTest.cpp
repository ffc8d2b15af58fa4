// The six scripts, each run on its own against typed input, with the whole
// transcript it must write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "SessionCapture.h"
#include "Transcript.h"
#include "datedriver/DateType.h"
#include "driver/Scripts.h"

using datedriver::DateType;
using datedriver::driver::ScriptResult;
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

// Test 3 from the typed dates to its last line.
std::string ReadAndCompare(const std::string& input, ScriptResult* result = nullptr) {
  SessionCapture console(input);
  DateType taxDay;
  DateType groundHogDay(2, 12, 2001);
  const ScriptResult got = TestReadAndCompare(groundHogDay, taxDay);
  if (result != nullptr) {
    *result = got;
  }
  return console.Output();
}

TEST(TestReadAndCompareScript, WritesTheWholeTranscript) {
  EXPECT_EQ(ReadAndCompare("2 2 2000\n4 15 1999\n"),
            transcript::Test3("2/2/2000", "4/15/1999",
                              transcript::kTaxLess + transcript::kHogGreater + transcript::kLater));
}

TEST(TestReadAndCompareScript, RetriesAnInvalidDateBeforeGoingOn) {
  EXPECT_EQ(ReadAndCompare("2 30 2001\n2 28 2001\n3 1 2001\n"),
            transcript::Test3Banner() + "\n" + Line("Get a new groundHogDay") + DateEntry(1) +
                "\n" + Line("Got the groundHogDay as") + Line("2/28/2001") + "\n" +
                Line("Get a new taxDay") + DateEntry() + "\n" + Line("Got the taxDay as") +
                Line("3/1/2001") + transcript::kTaxGreater + transcript::kHogLess +
                transcript::kSame);
}

struct CompareCase {
  std::string groundHogDay;  // typed as month day year
  std::string taxDay;
  std::string outcome;  // the three lines that end the test
};

void PrintTo(const CompareCase& c, std::ostream* os) {
  *os << c.groundHogDay << " vs " << c.taxDay;
}

class ComparisonOutcomeTest : public testing::TestWithParam<CompareCase> {};

TEST_P(ComparisonOutcomeTest, EndsWithTheThreeComparisonLines) {
  const CompareCase& c = GetParam();
  const std::string output = ReadAndCompare(c.groundHogDay + "\n" + c.taxDay + "\n");
  ASSERT_GE(output.size(), c.outcome.size());
  EXPECT_EQ(output.substr(output.size() - c.outcome.size()), c.outcome);
}

using transcript::kEarlier;
using transcript::kHogEqual;
using transcript::kHogGreater;
using transcript::kHogLess;
using transcript::kLater;
using transcript::kSame;
using transcript::kTaxEqual;
using transcript::kTaxGreater;
using transcript::kTaxLess;

INSTANTIATE_TEST_SUITE_P(
    LessEqualGreaterAndCenturies, ComparisonOutcomeTest,
    testing::Values(CompareCase{"2 2 2000", "4 15 1999", kTaxLess + kHogGreater + kLater},
                    CompareCase{"4 15 1999", "2 2 2000", kTaxGreater + kHogLess + kEarlier},
                    CompareCase{"7 4 1776", "7 4 1776", kTaxEqual + kHogEqual + kSame},
                    CompareCase{"1 1 2000", "12 31 2099", kTaxGreater + kHogLess + kSame},
                    CompareCase{"12 31 2099", "1 1 2000", kTaxLess + kHogGreater + kSame},
                    CompareCase{"12 31 1999", "1 1 2000", kTaxGreater + kHogLess + kEarlier},
                    CompareCase{"3 1 2000", "2 29 2000", kTaxLess + kHogGreater + kSame},
                    CompareCase{"1 1 -150", "1 1 -50", kTaxGreater + kHogLess + kEarlier},
                    CompareCase{"1 1 50", "1 1 -50", kTaxLess + kHogGreater + kSame}));

// Test 4 or 5 on `input`, returning the transcript.
std::string Move(bool advance, const std::string& input, ScriptResult* result = nullptr) {
  SessionCapture console(input);
  DateType date;
  std::int32_t numDays = 0;
  const ScriptResult got = advance ? TestAdvanceDays(date, numDays) : TestBackDays(date, numDays);
  if (result != nullptr) {
    *result = got;
  }
  return console.Output();
}

struct MoveCase {
  bool advance;
  std::string date;   // typed as month day year
  std::string count;  // typed
  std::string shown;  // the date as PrintDate shows it
  std::string moved;  // what follows "The new date is: "
};

void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << (c.advance ? "advance " : "back ") << c.date << " by " << c.count;
}

class MoveScriptTest : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveScriptTest, WritesTheWholeTranscript) {
  const MoveCase& c = GetParam();
  ScriptResult result = ScriptResult::kStopped;
  EXPECT_EQ(Move(c.advance, c.date + "\n" + c.count + "\n", &result),
            transcript::MoveStart(c.advance, c.shown) + transcript::NewDate(c.moved));
  EXPECT_EQ(result, ScriptResult::kDone);
}

constexpr bool kAdvance = true;
constexpr bool kBack = false;

INSTANTIATE_TEST_SUITE_P(
    AcrossMonthYearAndLeapEnds, MoveScriptTest,
    testing::Values(
        MoveCase{kAdvance, "12 31 1999", "1", "12/31/1999", "1/1/2000"},
        MoveCase{kAdvance, "2 28 2000", "1", "2/28/2000", "2/29/2000"},
        MoveCase{kAdvance, "2 28 2001", "1", "2/28/2001", "3/1/2001"},
        MoveCase{kAdvance, "3 3 2001", "-5", "3/3/2001", "2/26/2001"},
        MoveCase{kAdvance, "6 15 2005", "0", "6/15/2005", "6/15/2005"},
        MoveCase{kAdvance, "12 31 -1", "1", "12/31/-1", "ERROR: This is not a valid date."},
        MoveCase{kAdvance, "12 31 -1", "367", "12/31/-1", "1/1/1"},
        MoveCase{kAdvance, "1 1 2000", "2147483647", "1/1/2000", "7/11/5881610"},
        MoveCase{kAdvance, "1 1 2000", "-2147483648", "1/1/2000", "6/22/-5877611"},
        MoveCase{kAdvance, "12 31 2147483647", "1", "12/31/2147483647", "12/31/2147483647"},
        MoveCase{kBack, "3 1 2000", "1", "3/1/2000", "2/29/2000"},
        MoveCase{kBack, "1 1 2000", "1", "1/1/2000", "12/31/1999"},
        MoveCase{kBack, "8 8 2005", "0", "8/8/2005", "8/8/2005"},
        MoveCase{kBack, "2 27 2001", "-3", "2/27/2001", "3/2/2001"},
        MoveCase{kBack, "1 1 1", "1", "1/1/1", "ERROR: This is not a valid date."},
        MoveCase{kBack, "2 14 2007", "365", "2/14/2007", "2/14/2006"},
        MoveCase{kBack, "1 1 2000", "-2147483648", "1/1/2000", "7/12/5881610"},
        MoveCase{kBack, "1 1 -2147483648", "1", "1/1/-2147483648", "1/1/-2147483648"}));

TEST(MoveScript, CountThatIsNotANumberIsAskedForAgain) {
  const std::string prompt = "How many days to advence into the future?";
  for (const std::string bad : {"abc", "-", "+ 3", "2147483648", "-2147483649", "99999999999"}) {
    // A bad count loses the rest of its line; "+ 3" must not count as 3.
    EXPECT_EQ(Move(kAdvance, "2 12 2001\n" + bad + "\n4\n"),
              transcript::MoveStart(kAdvance, "2/12/2001") + transcript::kBadCount + prompt +
                  transcript::NewDate("2/16/2001"))
        << bad;
  }
  EXPECT_EQ(Move(kBack, "2 12 2001\nx\ny\n4\n"),
            transcript::MoveStart(kBack, "2/12/2001") + transcript::kBadCount +
                "How many days to set back into hte past?" + transcript::kBadCount +
                "How many days to set back into hte past?" + transcript::NewDate("2/8/2001"));
}

TEST(MoveScript, TrailingCharactersAfterACountAreLeftForTheNextRead) {
  EXPECT_EQ(Move(kAdvance, "2 12 2001\n3x\n"),
            transcript::MoveStart(kAdvance, "2/12/2001") + transcript::NewDate("2/15/2001"));
}

TEST(MoveScript, CountTypedBeforeTheEndOfInputIsStillTaken) {
  ScriptResult result = ScriptResult::kStopped;
  // The new date starts a line of its own, since no Enter ended the count.
  EXPECT_EQ(Move(kAdvance, "2 12 2001\n3", &result),
            transcript::MoveStart(kAdvance, "2/12/2001") + "\n" + transcript::NewDate("2/15/2001"));
  EXPECT_EQ(result, ScriptResult::kDone);
}

TEST(MoveScript, EndOfInputStopsAtTheReadThatFoundIt) {
  struct Case {
    std::string input;
    std::string output;
  };
  const std::string start = transcript::Test4Banner() + "\n" + Line("Set the initial date:");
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
                counted + transcript::kBadCount + "How many days to advence into the future?"},
       }) {
    ScriptResult result = ScriptResult::kDone;
    EXPECT_EQ(Move(kAdvance, c.input, &result), c.output) << '"' << c.input << '"';
    EXPECT_EQ(result, ScriptResult::kStopped) << '"' << c.input << '"';
  }
}

TEST(TestReadAndCompareScript, EndOfInputAtEitherDateStops) {
  const std::string head = transcript::Test3Banner() + "\n" + Line("Get a new groundHogDay");
  ScriptResult result = ScriptResult::kDone;
  EXPECT_EQ(ReadAndCompare("2 2", &result), head + transcript::DateEntryUpTo(2));
  EXPECT_EQ(result, ScriptResult::kStopped);
  result = ScriptResult::kDone;
  EXPECT_EQ(ReadAndCompare("2 2 2000\n", &result),
            head + DateEntry() + "\n" + Line("Got the groundHogDay as") + Line("2/2/2000") + "\n" +
                Line("Get a new taxDay") + transcript::DateEntryUpTo(1));
  EXPECT_EQ(result, ScriptResult::kStopped);
}

TEST(TestYearBackScript, WritesEveryDateAndElevenPrompts) {
  SessionCapture console("c x\nccc\n?!.\n5 y z\n");
  DateType x;
  char chr = '\0';
  std::int32_t daysBack = -7;
  EXPECT_EQ(TestYearBack(x, chr, daysBack), ScriptResult::kDone);
  const std::string output = console.Output();
  EXPECT_EQ(output, transcript::Test6());
  EXPECT_EQ(daysBack, 365);
  EXPECT_EQ(chr, 'z');

  // The expected transcript above, checked for its 367 dates and 11 prompts.
  std::size_t dateLines = 0;
  std::size_t at = 0;
  while (at < output.size()) {
    const std::size_t end = std::min(output.find('\n', at), output.size());
    dateLines += output.substr(at, end - at).find('/') != std::string::npos ? 1 : 0;
    at = end + 1;
  }
  EXPECT_EQ(dateLines, 367U);
  std::size_t prompts = 0;
  for (std::size_t found = output.find("Enter c to continue:"); found != std::string::npos;
       found = output.find("Enter c to continue:", found + 1)) {
    ++prompts;
  }
  EXPECT_EQ(prompts, 11U);
}

// Test 6 on `input`, which ends before its last prompt is answered.
std::string YearBackCutOff(const std::string& input) {
  SessionCapture console(input);
  DateType x;
  char chr = '\0';
  std::int32_t daysBack = 0;
  EXPECT_EQ(TestYearBack(x, chr, daysBack), ScriptResult::kStopped) << '"' << input << '"';
  return console.Output();
}

TEST(TestYearBackScript, EndOfInputAtAContinuePromptStops) {
  const std::string whole = transcript::Test6();
  const std::string prompt = "Enter c to continue:";
  const std::size_t second = whole.find(prompt, whole.find(prompt) + 1);
  ASSERT_NE(second, std::string::npos);
  // Up to the second prompt, whose read found the end, and nothing after it.
  EXPECT_EQ(YearBackCutOff("c\n \n"), whole.substr(0, second + prompt.size()));
}

// A continue answer the end completed: the block it asked for is still
// written, starting on a line of its own, and no further prompt follows.
TEST(TestYearBackScript, AnswerEndedByTheEndOfInputShowsItsBlockThenStops) {
  const std::string output = YearBackCutOff("c");
  const std::string whole = transcript::Test6();
  const std::string prompt = "Enter c to continue:";
  const std::size_t first = whole.find(prompt) + prompt.size();
  const std::size_t second = whole.find(prompt, first);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(output, whole.substr(0, first) + "\n" + whole.substr(first, second - first));
}

}  // namespace
