// Compiled, never run, with -DDATE_PATTERN=...: a literal pattern of Format
// and Parse is checked when it compiles. The compile is the check: the tests
// expect a pattern with an unknown conversion, a lone '%' or a width out of
// range to fail the pattern's constant-expression check, and one of literals
// and known conversions to compile. What Format and Parse do with a pattern
// is checked where they run, in DatePatternTest.cpp.
#include <datedriver/DateType.h>

#ifndef DATE_PATTERN
#define DATE_PATTERN "%d.%m.%Y"  // the tests name the pattern; this one reads alone
#endif

void FormatAndParseOnePattern() {
  static_cast<void>(datedriver::DateType(2, 12, 2001).Format(DATE_PATTERN));
  static_cast<void>(datedriver::DateType::Parse(DATE_PATTERN, "12.02.2001"));
}
