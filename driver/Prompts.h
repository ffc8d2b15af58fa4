// The words the scripts and the menu speak in at the console: their writes on
// std::cout, the one prompt-then-read operation Ask, and the reads of a
// menu choice, a date and a count of days. They use the standard streams
// alone, so they work the same in the program's console session (Console.h),
// which installs its stream buffers under std::cin and std::cout, and on any
// streams a test puts there.
//
// Example:
//   char choice = 0;
//   if (Ask([] { Write("Your choice is: "); }, [&] { return ReadCharacter(choice); })) { ... }
#ifndef DATEDRIVER_DRIVER_PROMPTS_H_
#define DATEDRIVER_DRIVER_PROMPTS_H_

#include <cstdint>
#include <iostream>
#include <string_view>

#include "StreamConventions.h"
#include "datedriver/DateType.h"

namespace datedriver::driver {

// The program's writes, all on std::cout, by the console conventions.
inline void Write(std::string_view text) {
  detail::Write(std::cout, text);
}
inline void EndLine() {
  detail::WriteLineEnd(std::cout);
}
inline void WriteLine(std::string_view text) {
  detail::WriteLine(std::cout, text);
}
inline void WriteInteger(std::int32_t value) {
  detail::WriteInteger(std::cout, value);
}

// The one home of "write no prompt that can never be answered", and the one
// road of "nothing more can be read": the streams' state. Writes what `lead`
// writes (a menu, a heading, a prompt) and then returns what `read` returns,
// whether an answer was read; unless nothing more can be read (input has
// ended or failed, or output failed): then it writes nothing, reads nothing
// and returns false.
template <typename Lead, typename Read>
bool Ask(const Lead& lead, const Read& read) {
  if (!detail::CanAsk(std::cin, std::cout)) {
    return false;
  }
  lead();
  return read();
}

// Reads one character: skips white space, then takes exactly one character
// and leaves the rest of the line for the next read. It then looks at the
// next character, where that waits for no person, so that an answer the end
// of input completed is known as such. False, leaving `value` as it was, when
// nothing more can be read or reading failed at that look.
bool ReadCharacter(char& value);

// Reads a date with ReadDate; false when no valid date could be read.
bool ReadDate(DateType& date);

// Reads a count of days; false when no 32-bit number was typed (the rest of
// its line is then discarded) or nothing more can be read.
bool ReadCount(std::int32_t& numDays);

// Asks for a count of days with `prompt` (after `lead`) until a 32-bit number
// is typed; after one that is not, writes an empty line and "Not a number of
// days. Type a whole number from -2147483648 to 2147483647." and asks again.
// False when nothing more can be read.
template <typename Lead>
bool AskCount(const Lead& lead, std::string_view prompt, std::int32_t& numDays) {
  const auto count = [&] { return ReadCount(numDays); };
  if (Ask(
          [&] {
            lead();
            Write(prompt);
          },
          count)) {
    return true;
  }
  while (detail::CanAsk(std::cin, std::cout)) {
    EndLine();
    WriteLine("Not a number of days. Type a whole number from -2147483648 to 2147483647.");
    if (Ask([&] { Write(prompt); }, count)) {
      return true;
    }
  }
  return false;
}

}  // namespace datedriver::driver

#endif  // DATEDRIVER_DRIVER_PROMPTS_H_
