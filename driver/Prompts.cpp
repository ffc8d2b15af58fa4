#include "Prompts.h"

namespace datedriver::driver {

bool ReadCharacter(char& value) {
  char character = '\0';
  if (!(std::cin >> character)) {
    return false;
  }
  if (std::cin.rdbuf()->in_avail() != 0) {
    std::cin.peek();
  }
  // A read that failed at that look ends the session where it failed.
  if (std::cin.bad()) {
    return false;
  }
  value = character;
  return true;
}

bool ReadDate(DateType& date) {
  date.ReadDate();
  return !std::cin.fail();
}

bool ReadCount(std::int32_t& numDays) {
  return detail::ReadInteger(std::cin, numDays) == detail::ReadStatus::kOk;
}

}  // namespace datedriver::driver
