// Test support: the texts the program writes, assembled from its fixed
// strings, so that whole transcripts can be written down in a test.
#ifndef DATEDRIVER_TESTS_TRANSCRIPT_H_
#define DATEDRIVER_TESTS_TRANSCRIPT_H_

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "CivilSteps.h"

namespace transcript {

// `text` and a line end.
inline std::string Line(std::string_view text) {
  return std::string(text) + "\n";
}

// A rule of `width` asterisks and a line end.
inline std::string Rule(std::size_t width) {
  return std::string(width, '*') + "\n";
}

// The prompts after which the program waits for an answer, and the headings
// that lead into one.
inline constexpr std::string_view kChoicePrompt = "Your choice is: ";
inline constexpr std::string_view kContinuePrompt = "Enter c to continue:";
inline constexpr std::string_view kAdvancePrompt = "How many days to advence into the future?";
inline constexpr std::string_view kBackPrompt = "How many days to set back into hte past?";
inline constexpr std::string_view kInitialDate = "Set the initial date:";
inline constexpr std::string_view kAdvanceHeading = "Advance the date:";
inline constexpr std::string_view kBackHeading = "Set back the date:";
inline constexpr std::string_view kGetGroundHogDay = "Get a new groundHogDay";
inline constexpr std::string_view kGetTaxDay = "Get a new taxDay";
// ReadDate's opening, its three field prompts and its retry line.
inline constexpr std::string_view kReadDateOpening = "Read in the information of a date: ";
inline constexpr std::string_view kMonthField = "The month is: ";
inline constexpr std::string_view kDayField = "The day is: ";
inline constexpr std::string_view kYearField = "The year is: ";
inline constexpr std::string_view kReadDateRetry = "Not a valid date!, Try it again: ";
// Every text after which the program waits for an answer, and the headings
// that lead only into a read.
inline constexpr std::array<std::string_view, 14> kLeadsIntoARead = {
    kChoicePrompt,   kContinuePrompt, kAdvancePrompt,   kBackPrompt,    kInitialDate,
    kAdvanceHeading, kBackHeading,    kGetGroundHogDay, kGetTaxDay,     kReadDateOpening,
    kMonthField,     kDayField,       kYearField,       kReadDateRetry,
};
// What Test 3 writes before each date it read.
inline constexpr std::string_view kGotGroundHogDay = "Got the groundHogDay as";
inline constexpr std::string_view kGotTaxDay = "Got the taxDay as";
// What Test 1 writes before the date it prints, and the head of Test 4's and
// Test 5's last line.
inline constexpr std::string_view kPrintsTaxDay =
    " PrintDate methos prints the contents of taxDay as:";
inline constexpr std::string_view kNewDateHead = "The new date is: ";

// The menu screen, up to and including the choice prompt.
inline std::string Menu() {
  return "\n\n\n" + Rule(52) + Line("**  MENU:(press a character to select an option)  **") +
         Rule(52) + Line("Q. [QUIT]     Quit.") +
         Line("C. [Constructor]\tTest the default constructor and more") +
         Line("S. [Set ]     Test the other constructor and the SetDate method,") +
         Line("R. [Read date]  Test the ReadDate, ComparedTo, and ComparedCentury methods") + "\n" +
         Line("A. [Advance date]    Test the AdvanceDate method") +
         Line("B. [Move back date]  Test the BackDate method") +
         Line("T. [Test]   Test how well the date more back") + Rule(52) + "\n" +
         std::string(kChoicePrompt);
}

// A test's banner with the given title lines.
inline std::string Banner(std::initializer_list<std::string_view> titles) {
  std::string text = "\n\n" + Rule(66);
  for (std::string_view title : titles) {
    text += Line(title);
  }
  return text + Rule(66);
}

// ReadDate's opening, its retry line and its three field prompts, each with
// the line end written before it.
inline const std::string kOpening = "\n" + std::string(kReadDateOpening);
inline const std::string kMonthPrompt = "\n" + std::string(kMonthField);
inline const std::string kDayPrompt = "\n" + std::string(kDayField);
inline const std::string kYearPrompt = "\n" + std::string(kYearField);
inline const std::string kRetry = "\n" + std::string(kReadDateRetry);

// The three field prompts of one attempt at reading a date.
inline std::string FieldPrompts() {
  return kMonthPrompt + kDayPrompt + kYearPrompt;
}

// What ReadDate writes for a date typed correctly after `retries` invalid ones.
inline std::string DateEntry(int retries = 0) {
  std::string text = kOpening + FieldPrompts();
  for (int i = 0; i < retries; ++i) {
    text += kRetry + FieldPrompts();
  }
  return text;
}

// ReadDate's opening and its first `prompts` field prompts (1 or 2): what it
// writes when the input ends before the later fields.
inline std::string DateEntryUpTo(int prompts) {
  return kOpening + kMonthPrompt + (prompts > 1 ? kDayPrompt : "");
}
inline const std::string kNotADate = "ERROR: This is not a valid date.\n";

// The error lines of the three-argument constructor and of SetDate.
inline const std::string kConstructorError =
    "ERROR: This is not a valid date for DateType::DateType( , , ).  Date will be set to "
    "default.\n";
inline const std::string kSetDateError =
    "ERROR: This is not a valid date for DateType::SetDate.  Date unchanged.\n";

// Test 3's comparison lines: taxDay against groundHogDay, groundHogDay
// against taxDay, and their centuries.
inline const std::string kTaxLess = Line("taxDay is less than groundHogDay");
inline const std::string kTaxEqual = Line("taxDay is equal to groundHogDay");
inline const std::string kTaxGreater = Line("taxDay is greater than groundHogDay");
inline const std::string kHogLess = Line("groundHogDay is less than taxDay");
inline const std::string kHogEqual = Line("groundHogDay is equal to taxDay");
inline const std::string kHogGreater = Line("groundHogDay is greater than taxDay");
inline const std::string kEarlier = Line("groundHogDay is in an earlier century");
inline const std::string kSame = Line("groundHogDay and taxday are in the same century");
inline const std::string kLater = Line("groundHogDay is in a later century");
inline const std::string kQuit = "[QUIT]:\n";

// The line on standard error for a failed standard input or output, with the
// system's reason when one is given.
inline std::string FailureLine(bool input, std::string_view reason) {
  return std::string(input ? "datedriver: standard input could not be read"
                           : "datedriver: standard output could not be written") +
         (reason.empty() ? "" : ": " + std::string(reason)) + "\n";
}
inline constexpr bool kInput = true;
inline constexpr bool kOutput = false;
inline const std::string kUnknown = "[?? UNKNOWN COMMAND]:\n";
inline const std::string kBadCount =
    "\nNot a number of days. Type a whole number from -2147483648 to 2147483647.\n";

// The six banners.
inline std::string Test1Banner() {
  return Banner({"***   Test 1: test taxDay, a DateType object declared in the main function,",
                 "***   to see how the defualt constructor, and YearIs(), MonthIs() ",
                 "***   DayIs() and the PrintDate() methods work on taxDay"});
}
inline std::string Test2Banner() {
  return Banner({"***   Test 2: test the second constructor,  SetDate() and",
                 "***  and the PrintDate() method ***"});
}
inline std::string Test3Banner() {
  return Banner(
      {"***   Test 3: test ReadDate(), ComparedTo( ) and ", "***   ComparedCentury methods "});
}
inline std::string Test4Banner() {
  return Banner({"*** Test 4: test the AdvanceDays( )  method "});
}
inline std::string Test5Banner() {
  return Banner({"*** Test 5: test the BackDays( ) method "});
}
inline std::string Test6Banner() {
  return Banner({"*** Test 6: Check the BackDays( ) method 365 times and verify ",
                 "*** it can correctly set Feb 14, 2007 back into Feb 14, 2006."});
}

// Test 1 in full, run on a taxDay of month/day/year; the menu always runs
// it on the default date, 1/1/2000.
inline std::string Test1(int month = 1, int day = 1, int year = 2000) {
  return Test1Banner() + Line("taxDay is initialized by the default constructor method:") +
         Line("taxDay: year is " + std::to_string(year)) +
         Line("taxDay: day is " + std::to_string(day)) +
         Line("taxDay: month is " + std::to_string(month)) + "\n" + Line(kPrintsTaxDay) +
         Line(std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year));
}

// Test 2 in full: it always shows 2/12/2001, then 8/8/2005.
inline std::string Test2() {
  return Test2Banner() + Line("groundHogDay is initialized by the second constructor:") +
         Line("groundHogDay(2,12,2001)") + Line("The result is ") + Line("2/12/2001") + "\n" +
         Line("groundHogDay is reset now: groundHogDay.SetDate(8,8,2005)") + Line("The result is") +
         Line("8/8/2005");
}

// Test 3 in full, for the two dates as shown and the three lines that end it.
inline std::string Test3(std::string_view groundHogDay, std::string_view taxDay,
                         std::string_view outcome) {
  return Test3Banner() + "\n" + Line(kGetGroundHogDay) + DateEntry() + "\n" +
         Line(kGotGroundHogDay) + Line(groundHogDay) + "\n" + Line(kGetTaxDay) + DateEntry() +
         "\n" + Line(kGotTaxDay) + Line(taxDay) + std::string(outcome);
}

// Test 6 in full: 2/14/2007, then every date one step back at a time, a
// continue prompt after each block, the total and 2/14/2006 again. The blocks
// end on the 14th of each month, from 1/14/2007 back to 2/14/2006; the dates
// in between come from the plain one-day step.
inline std::string Test6() {
  const civil::Ymd kBlockEnds[] = {{2007, 1, 14}, {2006, 12, 14}, {2006, 11, 14}, {2006, 10, 14},
                                   {2006, 9, 14}, {2006, 8, 14},  {2006, 7, 14},  {2006, 6, 14},
                                   {2006, 5, 14}, {2006, 4, 14},  {2006, 3, 14},  {2006, 2, 14}};
  std::string text = Test6Banner() + Line("2/14/2007") + "\n\n";
  civil::Ymd date{2007, 2, 14};
  for (const civil::Ymd& blockEnd : kBlockEnds) {
    // A block is at most a month long; the bound keeps a faulty step finite.
    for (int step = 0; step < 31 && date != blockEnd; ++step) {
      date = civil::StepBack(date);
      text += Line(civil::Shown(date)) + "\n\n";
    }
    if (&blockEnd != &kBlockEnds[11]) {
      text += kContinuePrompt;
    }
  }
  return text + Line("365 days back from Feb 14, 2007 is :") + Line("2/14/2006");
}

// Test 4 or 5 up to and including "Set the initial date:".
inline std::string MoveHead(bool advance) {
  return (advance ? Test4Banner() : Test5Banner()) + "\n" + Line(kInitialDate);
}

// Test 4's or Test 5's count prompt.
inline std::string CountPrompt(bool advance) {
  return std::string(advance ? kAdvancePrompt : kBackPrompt);
}

// Test 4 or 5 from the date read, shown as `shown`, up to and including the
// count prompt.
inline std::string MoveCount(bool advance, std::string_view shown) {
  return Line(shown) + "\n" + Line(advance ? kAdvanceHeading : kBackHeading) + CountPrompt(advance);
}

// Test 4 or 5 up to and including the count prompt, for a date typed at the
// first attempt and shown as `shown`.
inline std::string MoveStart(bool advance, std::string_view shown) {
  return MoveHead(advance) + DateEntry() + MoveCount(advance, shown);
}

// The line that ends Test 4 or 5.
inline std::string NewDate(std::string_view shown) {
  return std::string(kNewDateHead) + Line(shown);
}

// Test 3 up to and including "Get a new groundHogDay".
inline std::string CompareHead() {
  return Test3Banner() + "\n" + Line(kGetGroundHogDay);
}

}  // namespace transcript

#endif  // DATEDRIVER_TESTS_TRANSCRIPT_H_
