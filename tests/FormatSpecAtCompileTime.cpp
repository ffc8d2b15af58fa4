// Compiled, never run: a literal format string with one date field whose spec
// is DATE_SPEC, through std::format (DATE_FORMAT_STD) or fmt. The tests expect
// a spec outside the grammar not to compile, and one within it to compile.
#include <datedriver/DateType.h>

#include <string>
#if defined(DATE_FORMAT_STD)
#include <format>
#define DATE_FORMAT std::format
#else
#include <datedriver/fmt.h>
#define DATE_FORMAT fmt::format
#endif

#define DATE_TEXT(spec) #spec
#define DATE_SPEC_TEXT(spec) DATE_TEXT(spec)

int main() {
  const std::string text = DATE_FORMAT(DATE_SPEC_TEXT(DATE_SPEC), datedriver::DateType(), 12);
  return text.empty() ? 1 : 0;
}
