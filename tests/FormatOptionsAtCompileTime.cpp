// Compiled, never run: a literal format string with one date field whose options
// are DATE_OPTIONS, through std::format (DATE_FORMAT_STD) or fmt. The tests expect
// options outside the grammar not to compile, and options within it to compile.
#include <datedriver/DateType.h>

#include <string>
#if defined(DATE_FORMAT_STD)
#include <format>
#define DATE_FORMAT std::format
#else
#include <datedriver/fmt.h>
#define DATE_FORMAT fmt::format
#endif

#define DATE_TEXT(options) #options
#define DATE_OPTIONS_TEXT(options) DATE_TEXT(options)

int main() {
  const std::string text = DATE_FORMAT(DATE_OPTIONS_TEXT(DATE_OPTIONS), datedriver::DateType(), 12);
  return text.empty() ? 1 : 0;
}
