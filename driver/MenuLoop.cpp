/*
 * Hands WriteMenu and ReadCharacter to Ask, then switches on the character read to run one test
 * per turn. The tests return nothing, so a test cut short by the end of input looks like a
 * finished one here. The next Ask finds the difference in the state of std::cin and std::cout and
 * ends the loop.
 */
#include "MenuLoop.h"

#include <cstdint>

#include "Banner.h"
#include "Console.h"
#include "Prompts.h"
#include "Scripts.h"
#include "datedriver/DateType.h"

namespace datedriver::driver {

namespace {

// Equals the length of the MENU title line (2 + 2 + 44 + 2 + 2 = 52), so the two change together.
constexpr std::size_t kMenuWidth = 52;

}  // namespace

void WriteMenu() {
  EndLine();
  EndLine();
  EndLine();
  WriteRule(kMenuWidth);
  WriteLine("**  MENU:(press a character to select an option)  **");
  WriteRule(kMenuWidth);
  WriteLine("Q. [QUIT]     Quit.");
  WriteLine("C. [Constructor]\tTest the default constructor and more");
  WriteLine("S. [Set ]     Test the other constructor and the SetDate method,");
  WriteLine("R. [Read date]  Test the ReadDate, ComparedTo, and ComparedCentury methods");
  EndLine();
  WriteLine("A. [Advance date]    Test the AdvanceDate method");
  WriteLine("B. [Move back date]  Test the BackDate method");
  WriteLine("T. [Test]   Test how well the date more back");
  WriteRule(kMenuWidth);
  EndLine();
  // No line end follows, so the answer is typed on the prompt's own line.
  Write("Your choice is: ");
}

int RunMenuLoop(Session& session) {
  bool running = true;
  char keyPressed = '\0';
  // No menu is written that could never be answered: when nothing more can
  // be read, the loop stops after what the input typed so far produces.
  while (running && Ask(WriteMenu, [&] { return ReadCharacter(keyPressed); })) {
    // Fresh dates for every turn: no test sees what an earlier turn did.
    DateType taxDay;
    DateType groundHogDay(2, 12, 2001);
    DateType AdvancedDate;
    DateType BackDate;
    DateType x;
    std::int32_t numDays = 0;
    std::int32_t daysBack = 0;
    char chr = '\0';

    switch (keyPressed) {
      case 'Q':
      case 'q':
        WriteLine("[QUIT]:");
        // The loop tests this before it calls Ask, so no further menu is written after Q.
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
        TestReadAndCompare(groundHogDay, taxDay);
        break;
      case 'A':
      case 'a':
        TestAdvanceDays(AdvancedDate, numDays);
        break;
      case 'B':
      case 'b':
        TestBackDays(BackDate, numDays);
        break;
      case 'T':
      case 't':
        TestYearBack(x, chr, daysBack);
        break;
      default:
        WriteLine("[?? UNKNOWN COMMAND]:");
        break;
    }
  }
  // Reached after Q and after the end of input alike, so even a chosen quit returns 1 when output
  // has failed.
  return session.Finish();
}

}  // namespace datedriver::driver
