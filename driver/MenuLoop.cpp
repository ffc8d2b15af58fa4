#include "driver/MenuLoop.h"

#include <cstdint>

#include "Console.h"
#include "datedriver/DateType.h"
#include "driver/Banner.h"
#include "driver/Scripts.h"

namespace datedriver::driver {

namespace {

constexpr std::size_t kMenuWidth = 52;

}  // namespace

void WriteMenu() {
  console::EndLine();
  console::EndLine();
  console::EndLine();
  WriteRule(kMenuWidth);
  console::WriteLine("**  MENU:(press a character to select an option)  **");
  WriteRule(kMenuWidth);
  console::WriteLine("Q. [QUIT]     Quit.");
  console::WriteLine("C. [Constructor]\tTest the default constructor and more");
  console::WriteLine("S. [Set ]     Test the other constructor and the SetDate method,");
  console::WriteLine("R. [Read date]  Test the ReadDate, ComparedTo, and ComparedCentury methods");
  console::EndLine();
  console::WriteLine("A. [Advance date]    Test the AdvanceDate method");
  console::WriteLine("B. [Move back date]  Test the BackDate method");
  console::WriteLine("T. [Test]   Test how well the date more back");
  WriteRule(kMenuWidth);
  console::EndLine();
  console::Write("Your choice is: ");
}

int RunMenuLoop() {
  bool running = true;
  char keyPressed = '\0';
  while (running) {
    // The last answer was typed at the very end of the input, or output
    // failed: a menu could never be answered.
    if (console::Finished()) {
      break;
    }
    WriteMenu();
    if (!console::ReadCharacter(keyPressed)) {
      break;
    }
    // Fresh dates for every turn: no test sees what an earlier turn did.
    DateType taxDay;
    DateType groundHogDay(2, 12, 2001);
    DateType AdvancedDate;
    DateType BackDate;
    DateType x;
    std::int32_t numDays = 0;
    std::int32_t daysBack = 0;
    char chr = '\0';

    ScriptResult result = ScriptResult::kDone;
    switch (keyPressed) {
      case 'Q':
      case 'q':
        console::WriteLine("[QUIT]:");
        running = false;
        break;
      case 'C':
      case 'c':
        TestDefaultConstructor(taxDay);
        break;
      case 'S':
      case 's':
        TestSetDate(groundHogDay);
        break;
      case 'R':
      case 'r':
        result = TestReadAndCompare(groundHogDay, taxDay);
        break;
      case 'A':
      case 'a':
        result = TestAdvanceDays(AdvancedDate, numDays);
        break;
      case 'B':
      case 'b':
        result = TestBackDays(BackDate, numDays);
        break;
      case 'T':
      case 't':
        result = TestYearBack(x, chr, daysBack);
        break;
      default:
        console::WriteLine("[?? UNKNOWN COMMAND]:");
        break;
    }
    if (result == ScriptResult::kStopped) {
      break;
    }
  }
  return console::Finish();
}

}  // namespace datedriver::driver
