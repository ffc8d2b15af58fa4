// Compiled, never run: a literal format string with one date field whose options
// are DATE_OPTIONS, through std::format (DATE_FORMAT_STD) or fmt. The compile is
// the check: the tests expect options outside the grammar to fail the format
// string's constant-expression check, and options within it to compile. What
// the formatters write is checked where they run, in DateFormatterTest.cpp.
#include <datedriver/DateType.h>

#if defined(DATE_FORMAT_STD)
#include <format>
#define DATE_FORMAT std::format
#else
#include <datedriver/fmt.h>
#define DATE_FORMAT fmt::format
#endif

#define DATE_TEXT(options) #options
#define DATE_OPTIONS_TEXT(options) DATE_TEXT(options)

void FormatOneDate() {
  static_cast<void>(DATE_FORMAT(DATE_OPTIONS_TEXT(DATE_OPTIONS), datedriver::DateType(), 12));
}
