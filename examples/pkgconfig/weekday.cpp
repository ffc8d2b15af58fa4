// Prints the weekday and ISO 8601 text of a date read as month/day/year,
// through the library's compiled operations (operator>>, ToIsoString).
#include <datedriver/DateType.h>

#include <iostream>
#include <sstream>

int main() {
  std::istringstream typed("2/12/2001");
  datedriver::DateType date;
  if (!(typed >> date)) {
    return 1;
  }
  std::cout << date.ToIsoString() << " is weekday " << date.Weekday().iso_encoding() << '\n';
  return date.Weekday() == std::chrono::Monday ? 0 : 1;
}
