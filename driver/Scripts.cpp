#include "driver/Scripts.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "Console.h"
#include "driver/Banner.h"

namespace datedriver::driver {

namespace {

// Reads a date with ReadDate; kStopped when nothing more could be read before
// a valid date was complete.
ScriptResult ReadDateOf(DateType& date) {
  date.ReadDate();
  return console::ReadFailed() ? ScriptResult::kStopped : ScriptResult::kDone;
}

// Asks for a count of days with `prompt` until a 32-bit number is typed. The
// prompt ends without a line end; the answer is typed after it. The caller
// asks only while input can still be read; a bad count leaves it readable.
ScriptResult ReadDayCount(std::string_view prompt, std::int32_t& numDays) {
  for (;;) {
    console::Write(prompt);
    switch (console::ReadInteger(numDays)) {
      case console::ReadStatus::kOk:
        return ScriptResult::kDone;
      case console::ReadStatus::kEnded:
        return ScriptResult::kStopped;
      case console::ReadStatus::kNotANumber:
        console::EndLine();
        console::WriteLine(
            "Not a number of days. Type a whole number from -2147483648 to 2147483647.");
        break;
    }
  }
}

// Test 3's reading of one date: an empty line and `heading`, ReadDate, then a
// line end for the year prompt's line, `gotLine` and the date.
ScriptResult GetNewDate(DateType& date, std::string_view heading, std::string_view gotLine) {
  if (console::Finished()) {
    return ScriptResult::kStopped;
  }
  console::EndLine();
  console::WriteLine(heading);
  if (ReadDateOf(date) == ScriptResult::kStopped) {
    return ScriptResult::kStopped;
  }
  console::EndLine();
  console::WriteLine(gotLine);
  date.PrintDate();
  return ScriptResult::kDone;
}

// Writes the line for a three-way comparison's result: `less` for -1, `equal`
// for 0, and `greater` for anything else.
void WriteOrder(std::int32_t order, std::string_view less, std::string_view equal,
                std::string_view greater) {
  if (order == -1) {
    console::WriteLine(less);
  } else if (order == 0) {
    console::WriteLine(equal);
  } else {
    console::WriteLine(greater);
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
ScriptResult TestMove(const MoveScript& script, DateType& date, std::int32_t& numDays) {
  // The banner and heading lead only into reading the date.
  if (console::Finished()) {
    return ScriptResult::kStopped;
  }
  WriteBanner({script.title});
  console::EndLine();
  console::WriteLine("Set the initial date:");
  if (ReadDateOf(date) == ScriptResult::kStopped) {
    return ScriptResult::kStopped;
  }
  date.PrintDate();
  if (console::Finished()) {
    return ScriptResult::kStopped;
  }
  console::EndLine();
  console::WriteLine(script.heading);
  if (ReadDayCount(script.prompt, numDays) == ScriptResult::kStopped) {
    return ScriptResult::kStopped;
  }
  (date.*script.move)(numDays);
  console::Write("The new date is: ");
  date.PrintDate();
  return ScriptResult::kDone;
}

}  // namespace

void TestDefaultConstructor(const DateType& taxDay) {
  WriteBanner({"***   Test 1: test taxDay, a DateType object declared in the main function,",
               "***   to see how the defualt constructor, and YearIs(), MonthIs() ",
               "***   DayIs() and the PrintDate() methods work on taxDay"});
  console::WriteLine("taxDay is initialized by the default constructor method:");
  console::Write("taxDay: year is ");
  console::WriteInteger(taxDay.YearIs());
  console::EndLine();
  console::Write("taxDay: day is ");
  console::WriteInteger(taxDay.DayIs());
  console::EndLine();
  console::Write("taxDay: month is ");
  console::WriteInteger(taxDay.MonthIs());
  console::EndLine();
  console::EndLine();
  console::WriteLine(" PrintDate methos prints the contents of taxDay as:");
  taxDay.PrintDate();
}

void TestSetDate(DateType& groundHogDay) {
  WriteBanner({"***   Test 2: test the second constructor,  SetDate() and",
               "***  and the PrintDate() method ***"});
  console::WriteLine("groundHogDay is initialized by the second constructor:");
  console::WriteLine("groundHogDay(2,12,2001)");
  console::WriteLine("The result is ");
  groundHogDay.PrintDate();
  // 8/8/2005 is valid, so SetDate writes nothing and its result says nothing new.
  static_cast<void>(groundHogDay.SetDate(8, 8, 2005));
  console::EndLine();
  console::WriteLine("groundHogDay is reset now: groundHogDay.SetDate(8,8,2005)");
  console::WriteLine("The result is");
  groundHogDay.PrintDate();
}

ScriptResult TestReadAndCompare(DateType& groundHogDay, DateType& taxDay) {
  // The banner leads only into reading the first date.
  if (console::Finished()) {
    return ScriptResult::kStopped;
  }
  WriteBanner(
      {"***   Test 3: test ReadDate(), ComparedTo( ) and ", "***   ComparedCentury methods "});
  if (GetNewDate(groundHogDay, "Get a new groundHogDay", "Got the groundHogDay as") ==
          ScriptResult::kStopped ||
      GetNewDate(taxDay, "Get a new taxDay", "Got the taxDay as") == ScriptResult::kStopped) {
    return ScriptResult::kStopped;
  }
  WriteOrder(taxDay.ComparedTo(groundHogDay), "taxDay is less than groundHogDay",
             "taxDay is equal to groundHogDay", "taxDay is greater than groundHogDay");
  WriteOrder(groundHogDay.ComparedTo(taxDay), "groundHogDay is less than taxDay",
             "groundHogDay is equal to taxDay", "groundHogDay is greater than taxDay");
  WriteOrder(groundHogDay.ComparedCentury(taxDay), "groundHogDay is in an earlier century",
             "groundHogDay and taxday are in the same century",
             "groundHogDay is in a later century");
  return ScriptResult::kDone;
}

ScriptResult TestAdvanceDays(DateType& AdvancedDate, std::int32_t& numDays) {
  static constexpr MoveScript kAdvance{
      "*** Test 4: test the AdvanceDays( )  method ",
      "Advance the date:", "How many days to advence into the future?", &DateType::AdvanceDays};
  return TestMove(kAdvance, AdvancedDate, numDays);
}

ScriptResult TestBackDays(DateType& BackDate, std::int32_t& numDays) {
  static constexpr MoveScript kBack{
      "*** Test 5: test the BackDays( ) method ",
      "Set back the date:", "How many days to set back into hte past?", &DateType::BackDays};
  return TestMove(kBack, BackDate, numDays);
}

ScriptResult TestYearBack(DateType& x, char& chr, std::int32_t& daysBack) {
  WriteBanner({"*** Test 6: Check the BackDays( ) method 365 times and verify ",
               "*** it can correctly set Feb 14, 2007 back into Feb 14, 2006."});
  static_cast<void>(x.SetDate(2, 14, 2007));
  x.PrintDate();
  console::EndLine();
  console::EndLine();
  daysBack = 0;
  // Each block takes the date back one calendar month, from the 14th to the
  // 14th: 365 days in all.
  static constexpr std::array<std::int32_t, 12> kBlockDays = {31, 31, 30, 31, 30, 31,
                                                              31, 30, 31, 30, 31, 28};
  for (std::size_t block = 0; block < kBlockDays.size(); ++block) {
    for (std::int32_t step = 0; step < kBlockDays[block]; ++step) {
      x.BackDays(1);
      x.PrintDate();
      console::EndLine();
      console::EndLine();
    }
    daysBack += kBlockDays[block];
    if (block + 1 < kBlockDays.size()) {
      // Any character but white space continues; it is not examined.
      if (console::Finished()) {
        return ScriptResult::kStopped;
      }
      console::Write("Enter c to continue:");
      if (!console::ReadCharacter(chr)) {
        return ScriptResult::kStopped;
      }
    }
  }
  console::WriteInteger(daysBack);
  console::WriteLine(" days back from Feb 14, 2007 is :");
  x.PrintDate();
  return ScriptResult::kDone;
}

}  // namespace datedriver::driver
