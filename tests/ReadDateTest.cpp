// ReadDate on the console: its prompts, its retries, and what it does with
// input that is not a date or that ends.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

#include "ConsoleCapture.h"
#include "Transcript.h"
#include "datedriver/DateType.h"

using datedriver::DateType;

namespace {

using transcript::DateEntry;
using transcript::FieldPrompts;
using transcript::kRetry;

struct Read {
  std::string output;
  DateType date;
  bool inputFailed;
};

// Runs ReadDate on a default date with `input` typed.
Read ReadFrom(const std::string& input) {
  ConsoleCapture console(input);
  DateType date;
  date.ReadDate();
  return {console.Output(), date, std::cin.fail()};
}

void ExpectHolds(const DateType& date, int month, int day, int year) {
  EXPECT_EQ(date.MonthIs(), month);
  EXPECT_EQ(date.DayIs(), day);
  EXPECT_EQ(date.YearIs(), year);
}

TEST(ReadDate, PromptsForEachFieldOnALineOfItsOwn) {
  const Read read = ReadFrom("2\n12\n2001\n");
  EXPECT_EQ(read.output, transcript::DateEntry());
  ExpectHolds(read.date, 2, 12, 2001);
  EXPECT_FALSE(read.inputFailed);
}

TEST(ReadDate, TakesSeveralNumbersFromOneLineAndStillWritesEveryPrompt) {
  const Read read = ReadFrom("  2 12\t2001\n");
  EXPECT_EQ(read.output, DateEntry());
  ExpectHolds(read.date, 2, 12, 2001);
}

TEST(ReadDate, AsksForAllThreeFieldsAgainAfterAnInvalidDate) {
  const Read read = ReadFrom("2 30 2001\n2 28 2001\n");
  EXPECT_EQ(read.output, DateEntry(1));
  ExpectHolds(read.date, 2, 28, 2001);
}

TEST(ReadDate, RetriesUntilValidAndRejectsYearZero) {
  const Read read = ReadFrom("13 1 2001\n1 1 0\n2 29 1900\n-3 1 1\n2 29 -4\n");
  EXPECT_EQ(read.output, DateEntry(4));
  ExpectHolds(read.date, 2, 29, -4);
}

TEST(ReadDate, TakesTheExtremeYears) {
  ExpectHolds(ReadFrom("12 31 2147483647\n").date, 12, 31, 2147483647);
  ExpectHolds(ReadFrom("1 1 -2147483648\n").date, 1, 1, -2147483648);
}

// A field that is not a 32-bit number loses the rest of its line, and the
// whole date is asked again.
TEST(ReadDate, FieldThatIsNotANumberDiscardsItsLineAndAsksAgain) {
  struct Case {
    std::string input;
    std::string output;
  };
  const std::string month = transcript::DateEntryUpTo(1);
  const std::string monthDay = transcript::DateEntryUpTo(2);
  const std::string all = DateEntry();
  for (const Case& c : {
           Case{"x 5 5\n2 12 2001\n", month + kRetry + FieldPrompts()},
           Case{"- 5\n2 12 2001\n", month + kRetry + FieldPrompts()},
           Case{"+\n2 12 2001\n", month + kRetry + FieldPrompts()},
           Case{"2147483648 1 1\n2 12 2001\n", month + kRetry + FieldPrompts()},
           Case{"2 -2147483649\n2 12 2001\n", monthDay + kRetry + FieldPrompts()},
           Case{"2 12 99999999999\n2 12 2001\n", all + kRetry + FieldPrompts()},
           // "12abc": the month is 12, and "abc" fails the day.
           Case{"12abc 7 7\n2 12 2001\n", monthDay + kRetry + FieldPrompts()},
       }) {
    SCOPED_TRACE('"' + c.input + '"');
    const Read read = ReadFrom(c.input);
    EXPECT_EQ(read.output, c.output);
    ExpectHolds(read.date, 2, 12, 2001);
    EXPECT_FALSE(read.inputFailed);
  }
}

// At end of input ReadDate returns at once, writes no prompt it cannot have
// answered, and leaves standard input failed for its caller.
TEST(ReadDate, EndOfInputReturnsAtOnceWithInputFailed) {
  struct Case {
    std::string input;
    std::string output;
  };
  const std::string opening = transcript::kOpening;
  for (const Case& c : {
           Case{"", opening + transcript::kMonthPrompt},
           Case{"   \n\n", opening + transcript::kMonthPrompt},
           Case{"2\n", opening + transcript::kMonthPrompt + transcript::kDayPrompt},
           Case{"2 12", opening + transcript::kMonthPrompt + transcript::kDayPrompt},
           Case{"2 12 ", DateEntry()},
           Case{"2 12 -", DateEntry()},
           // The typed year ends the input: no retry prompt follows.
           Case{"2 30 2001", DateEntry()},
           Case{"2 30 2001\n", DateEntry() + kRetry + transcript::kMonthPrompt},
           Case{"2 abc", opening + transcript::kMonthPrompt + transcript::kDayPrompt},
           Case{"x\n", opening + transcript::kMonthPrompt + kRetry + transcript::kMonthPrompt},
       }) {
    const Read read = ReadFrom(c.input);
    EXPECT_EQ(read.output, c.output) << '"' << c.input << '"';
    EXPECT_TRUE(read.inputFailed) << '"' << c.input << '"';
  }
}

TEST(ReadDate, DateCompletedByTheEndOfInputIsTaken) {
  const Read read = ReadFrom("2 12 2001");
  EXPECT_EQ(read.output, DateEntry());
  ExpectHolds(read.date, 2, 12, 2001);
}

TEST(ReadDate, WritesNothingWhenInputHasAlreadyEnded) {
  ConsoleCapture console("");
  DateType date(2, 12, 2001);
  date.ReadDate();
  console.TakeOutput();
  date.ReadDate();
  EXPECT_EQ(console.Output(), "");
  ExpectHolds(date, 2, 12, 2001);
}

TEST(ReadDate, StoresEachFieldAsSoonAsItIsRead) {
  ExpectHolds(ReadFrom("7").date, 7, 1, 2000);
  ExpectHolds(ReadFrom("7 9").date, 7, 9, 2000);
}

// A field whose read fails keeps the value it had: the failed read stores
// nothing (a stream read would store 0, or the largest or smallest number).
TEST(ReadDate, FieldWhoseReadFailsKeepsItsValue) {
  struct Case {
    std::string input;
    int month;
    int day;
    int year;
  };
  for (const Case& c : {
           Case{"7 x", 7, 1, 2000},
           Case{"7 2147483648", 7, 1, 2000},
           Case{"7 -2147483649", 7, 1, 2000},
           Case{"7 4 99999999999", 7, 4, 2000},
           Case{"7 4 -99999999999", 7, 4, 2000},
           Case{"99999999999", 1, 1, 2000},
       }) {
    SCOPED_TRACE('"' + c.input + '"');
    ExpectHolds(ReadFrom(c.input).date, c.month, c.day, c.year);
  }
}

// PrintDate and operator<< apply the whole validity rule, not only the ban on
// year 0, to a date the end of input left half-read.
TEST(ReadDate, HalfReadDateThatIsNoDatePrintsTheErrorLine) {
  for (const std::string input : {"2 30", "13 5", "4 31", "2 29 1900", "0 5", "6 0"}) {
    SCOPED_TRACE('"' + input + '"');
    const DateType halfRead = ReadFrom(input).date;
    ConsoleCapture console;
    halfRead.PrintDate();
    EXPECT_EQ(console.Output(), transcript::kNotADate);
    std::ostringstream streamed;
    streamed << halfRead;
    EXPECT_EQ(streamed.str() + "\n", transcript::kNotADate);
  }
}

// A date left half-read by the end of input may be no date at all; moving it
// must neither crash nor invent one. Each move is tried on its own.
TEST(ReadDate, HalfReadInvalidDateIsNotMoved) {
  // 2/29/2001, 2/29/1900 and 2/30 lie past February's end, the 31sts past
  // the ends of the 30-day months, and the rest have a day or month below 1
  // or a month above 12 (0/29 and -3/29 would be days in any month from 1;
  // months 17 and -15 have January's low four bits).
  for (const std::string input :
       {"2 29 2001", "2 29 1900", "2 30", "4 31", "6 31", "9 31", "11 31", "2 0", "1 -5", "13",
        "0 5", "0 29", "-3 29", "-1 -1", "17 5", "-15 5"}) {
    const DateType halfRead = ReadFrom(input).date;
    for (const std::int32_t count : {1, -1, 2147483647, -2147483647 - 1}) {
      DateType advanced = halfRead;
      advanced.AdvanceDays(count);
      EXPECT_EQ(advanced.ComparedTo(halfRead), 0)
          << "half-read \"" << input << "\" moved by AdvanceDays(" << count << ")";
      DateType movedBack = halfRead;
      movedBack.BackDays(count);
      EXPECT_EQ(movedBack.ComparedTo(halfRead), 0)
          << "half-read \"" << input << "\" moved by BackDays(" << count << ")";
    }
  }
}

}  // namespace

namespace {

// ReadDate is a plain operation on std::cin and std::cout: what it writes and
// reads follows from their state alone.
TEST(ReadDate, WritesNothingOnAFailedStream) {
  {
    ConsoleCapture console("2 12 2001\n");
    std::cin.setstate(std::ios::failbit);
    DateType date;
    date.ReadDate();
    EXPECT_EQ(console.Output(), "") << "std::cin had failed";
    ExpectHolds(date, 1, 1, 2000);
  }
  {
    ConsoleCapture console("2 12 2001\n");
    std::cout.setstate(std::ios::badbit);
    DateType date;
    date.ReadDate();
    std::cout.clear();
    EXPECT_EQ(console.Output(), "") << "std::cout had failed";
    EXPECT_TRUE(std::cin.fail()) << "a ReadDate that read no date fails std::cin";
  }
}

// ReadDate on streams it is given follows their state alone: a failed
// std::cin or std::cout stops nothing, and neither is read or written.
TEST(ReadDate, NamedStreamsAreUsedWhateverTheConsolesState) {
  for (const bool inputFailed : {true, false}) {
    SCOPED_TRACE(inputFailed ? "std::cin had failed" : "std::cout had failed");
    ConsoleCapture console("9 9 1999\n");
    if (inputFailed) {
      std::cin.setstate(std::ios::failbit);
    } else {
      std::cout.setstate(std::ios::badbit);
    }
    std::istringstream in("2 30 2001\n2 28 2001\n");
    std::ostringstream out;
    DateType date;
    date.ReadDate(in, out);
    EXPECT_EQ(out.str(), DateEntry(1));
    ExpectHolds(date, 2, 28, 2001);
    EXPECT_FALSE(in.fail());
    std::cout.clear();
    EXPECT_EQ(console.Output(), "");
  }
}

// A year the end of input completed leaves no mark on what is written next:
// the caller's own text and the date follow each other directly.
TEST(ReadDate, LeavesNothingBehindForTheNextWrite) {
  ConsoleCapture console("2 12 2001");
  DateType date;
  date.ReadDate();
  EXPECT_TRUE(std::cin.eof());
  EXPECT_FALSE(std::cin.fail());
  console.TakeOutput();
  std::cout << "Got: ";
  date.PrintDate();
  EXPECT_EQ(console.Output(), "Got: 2/12/2001\n");
}

// Numbers are decimal whatever the flags of std::cin say, and white space is
// skipped even with skipws off.
TEST(ReadDate, ReadsDecimalWhateverTheStreamsFlags) {
  for (const auto flags : {std::ios::fmtflags(std::ios::oct), std::ios::fmtflags(std::ios::hex),
                           std::ios::fmtflags(std::ios::dec)}) {
    ConsoleCapture console(" 12 31\n1999\n");
    std::cin.setf(flags, std::ios::basefield);
    std::cin.unsetf(std::ios::skipws);
    DateType date;
    date.ReadDate();
    ExpectHolds(date, 12, 31, 1999);
    EXPECT_EQ(console.Output(), DateEntry());
  }
}

// Hands out "7 ", then `digits` digits of a number far too large, then
// "\n2 12 2001\n", without ever holding the long number.
class LongNumber : public std::streambuf {
 public:
  explicit LongNumber(std::size_t digits) : digits_(digits) {}

 protected:
  int_type underflow() override {
    if (taken_ < kHead.size()) {
      return Give(kHead[taken_]);
    }
    if (taken_ < kHead.size() + digits_) {
      return Give('9');
    }
    const std::size_t tail = taken_ - kHead.size() - digits_;
    return tail < kTail.size() ? Give(kTail[tail]) : traits_type::eof();
  }

 private:
  static constexpr std::string_view kHead = "7 ";
  static constexpr std::string_view kTail = "\n2 12 2001\n";
  int_type Give(char c) {
    ++taken_;
    current_ = c;
    setg(&current_, &current_, &current_ + 1);
    return traits_type::to_int_type(c);
  }
  std::size_t digits_;
  std::size_t taken_ = 0;
  char current_ = '\0';
};

TEST(ReadDate, NumberOfAnyLengthIsRefusedInConstantMemory) {
  LongNumber input(10'000'000);
  ConsoleCapture console(&input);
  DateType date;
  date.ReadDate();
  ExpectHolds(date, 2, 12, 2001);
  EXPECT_EQ(console.Output(), transcript::DateEntryUpTo(2) + kRetry + FieldPrompts());
}

// Hands out `text`, then throws at the next read, as a stream buffer whose
// device fails may.
class ThrowingInput : public std::streambuf {
 public:
  explicit ThrowingInput(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw std::ios::failure("the device failed"); }

 private:
  std::string text_;
};

// A stream buffer that throws in the middle of a number leaves that field
// unread, with no console session to help: a number a failure cut short is
// never taken, and std::cin is left bad.
TEST(ReadDate, FieldThatAThrowingSourceCutShortIsLeftUnread) {
  ThrowingInput input("7 3");
  ConsoleCapture console(&input);
  DateType date;
  date.ReadDate();
  ExpectHolds(date, 7, 1, 2000);
  EXPECT_TRUE(std::cin.bad());
  EXPECT_EQ(console.Output(), transcript::DateEntryUpTo(2));
}

// A line ends at "\n", at "\r" and at "\r\n": the discard after a bad field
// takes one line, whichever end it has.
TEST(ReadDate, BadFieldDiscardsOneLineWhateverItsEnd) {
  for (const std::string end : {"\n", "\r", "\r\n"}) {
    SCOPED_TRACE(testing::Message() << "line end of " << end.size() << " characters");
    const Read read = ReadFrom("x y" + end + "2 12 2001" + end);
    EXPECT_EQ(read.output, transcript::DateEntryUpTo(1) + kRetry + FieldPrompts());
    ExpectHolds(read.date, 2, 12, 2001);
  }
}

}  // namespace
