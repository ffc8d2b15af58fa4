// Compiled by the tests with -DDATE_PATTERN=...: a literal pattern of Format
// and Parse is checked when it compiles, so that this unit compiles only
// for a pattern of literals and known conversions.
#include "datedriver/DateType.h"

int main() {
  const datedriver::DateType date(2, 12, 2001);
  const bool formatted = !date.Format(DATE_PATTERN).empty();
  const bool parsed = datedriver::DateType::Parse(DATE_PATTERN, "12.02.2001").has_value();
  return formatted && parsed ? 0 : 1;
}
