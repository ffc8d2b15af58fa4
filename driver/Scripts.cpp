#include "Scripts.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "Banner.h"
#include "Prompts.h"

namespace datedriver::driver {

namespace {

// Test 3's reading of one date: an empty line and `heading` (after `lead`),
// ReadDate, then a line end for the year prompt's line, `gotLine` and the
// date. False when no date could be read: nothing more can be read.
template <typename Lead>
bool GetNewDate(const Lead& lead, DateType& date, std::string_view heading,
                std::string_view gotLine) {
  const bool read = Ask(
      [&] {
        lead();
        EndLine();
        WriteLine(heading);
      },
      [&] { return ReadDate(date); });
  if (!read) {
    return false;
  }
  EndLine();
  WriteLine(gotLine);
  date.PrintDate();
  return true;
}

// Writes the line for a three-way comparison's result: `less` for -1, `equal`
// for 0, and `greater` for anything else.
void WriteOrder(std::int32_t order, std::string_view less, std::string_view equal,
                std::string_view greater) {
  if (order == -1) {
    WriteLine(less);
  } else if (order == 0) {
    WriteLine(equal);
  } else {
    WriteLine(greater);
  }
}

// The texts that tell Test 4 from Test 5.
struct MoveScript {
  std::string_view title;
  std::string_view heading;
  std::string_view prompt;
  void (DateType::*move)(std::int32_t);
};

// Tests 4 and 5: reads a date and a count, moves the date by the count and
// shows the new date.
void TestMove(const MoveScript& script, DateType& date, std::int32_t& numDays) {
  const bool read = Ask(
      [&] {
        WriteBanner({script.title});
        EndLine();
        WriteLine("Set the initial date:");
      },
      [&] { return ReadDate(date); });
  if (!read) {
    return;
  }
  date.PrintDate();
  const bool counted = AskCount(
      [&] {
        EndLine();
        WriteLine(script.heading);
      },
      script.prompt, numDays);
  if (!counted) {
    return;
  }
  (date.*script.move)(numDays);
  Write("The new date is: ");
  date.PrintDate();
}

}  // namespace

void TestDefaultConstructor(const DateType& taxDay) {
  WriteBanner({"***   Test 1: test taxDay, a DateType object declared in the main function,",
               "***   to see how the defualt constructor, and YearIs(), MonthIs() ",
               "***   DayIs() and the PrintDate() methods work on taxDay"});
  WriteLine("taxDay is initialized by the default constructor method:");
  Write("taxDay: year is ");
  WriteInteger(taxDay.YearIs());
  EndLine();
  Write("taxDay: day is ");
  WriteInteger(taxDay.DayIs());
  EndLine();
  Write("taxDay: month is ");
  WriteInteger(taxDay.MonthIs());
  EndLine();
  EndLine();
  WriteLine(" PrintDate methos prints the contents of taxDay as:");
  taxDay.PrintDate();
}

void TestSetDate(DateType& groundHogDay) {
  WriteBanner({"***   Test 2: test the second constructor,  SetDate() and",
               "***  and the PrintDate() method ***"});
  WriteLine("groundHogDay is initialized by the second constructor:");
  WriteLine("groundHogDay(2,12,2001)");
  WriteLine("The result is ");
  groundHogDay.PrintDate();
  // 8/8/2005 is valid, so SetDate writes nothing and its result says nothing new.
  static_cast<void>(groundHogDay.SetDate(8, 8, 2005));
  EndLine();
  WriteLine("groundHogDay is reset now: groundHogDay.SetDate(8,8,2005)");
  WriteLine("The result is");
  groundHogDay.PrintDate();
}

void TestReadAndCompare(DateType& groundHogDay, DateType& taxDay) {
  // The banner leads only into reading the first date.
  const auto banner = [] {
    WriteBanner(
        {"***   Test 3: test ReadDate(), ComparedTo( ) and ", "***   ComparedCentury methods "});
  };
  if (!GetNewDate(banner, groundHogDay, "Get a new groundHogDay", "Got the groundHogDay as") ||
      !GetNewDate([] {}, taxDay, "Get a new taxDay", "Got the taxDay as")) {
    return;
  }
  WriteOrder(taxDay.ComparedTo(groundHogDay), "taxDay is less than groundHogDay",
             "taxDay is equal to groundHogDay", "taxDay is greater than groundHogDay");
  WriteOrder(groundHogDay.ComparedTo(taxDay), "groundHogDay is less than taxDay",
             "groundHogDay is equal to taxDay", "groundHogDay is greater than taxDay");
  WriteOrder(groundHogDay.ComparedCentury(taxDay), "groundHogDay is in an earlier century",
             "groundHogDay and taxday are in the same century",
             "groundHogDay is in a later century");
}

void TestAdvanceDays(DateType& AdvancedDate, std::int32_t& numDays) {
  static constexpr MoveScript kAdvance{
      "*** Test 4: test the AdvanceDays( )  method ",
      "Advance the date:", "How many days to advence into the future?", &DateType::AdvanceDays};
  TestMove(kAdvance, AdvancedDate, numDays);
}

void TestBackDays(DateType& BackDate, std::int32_t& numDays) {
  static constexpr MoveScript kBack{
      "*** Test 5: test the BackDays( ) method ",
      "Set back the date:", "How many days to set back into hte past?", &DateType::BackDays};
  TestMove(kBack, BackDate, numDays);
}

void TestYearBack(DateType& x, char& chr, std::int32_t& daysBack) {
  WriteBanner({"*** Test 6: Check the BackDays( ) method 365 times and verify ",
               "*** it can correctly set Feb 14, 2007 back into Feb 14, 2006."});
  static_cast<void>(x.SetDate(2, 14, 2007));
  x.PrintDate();
  EndLine();
  EndLine();
  daysBack = 0;
  // Each block takes the date back one calendar month, from the 14th to the
  // 14th: 365 days in all.
  static constexpr std::array<std::int32_t, 12> kBlockDays = {31, 31, 30, 31, 30, 31,
                                                              31, 30, 31, 30, 31, 28};
  for (std::size_t block = 0; block < kBlockDays.size(); ++block) {
    for (std::int32_t step = 0; step < kBlockDays[block]; ++step) {
      x.BackDays(1);
      x.PrintDate();
      EndLine();
      EndLine();
    }
    daysBack += kBlockDays[block];
    if (block + 1 < kBlockDays.size()) {
      // Any character but white space continues; it is not examined.
      if (!Ask([] { Write("Enter c to continue:"); }, [&] { return ReadCharacter(chr); })) {
        return;
      }
    }
  }
  WriteInteger(daysBack);
  WriteLine(" days back from Feb 14, 2007 is :");
  x.PrintDate();
}

}  // namespace datedriver::driver
