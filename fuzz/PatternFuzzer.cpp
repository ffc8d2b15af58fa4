// Fuzzes the pattern engine: Parse with a fuzzed pattern and text, Format
// with the fuzzed pattern, and fmt's formatter with the fuzzed options at run
// time. The input is five bytes that choose a day of the calendar, then the
// pattern, a NUL byte, and the text. Besides the sanitizers it checks that a
// refusal is clear (no date, an empty text, a format_error), that every date
// Parse accepts is valid and reads back, and that the formatter writes what
// Format writes.
#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "datedriver/DateType.h"
#include "datedriver/detail/CalendarArithmetic.h"
#include "datedriver/fmt.h"

using datedriver::DateType;

namespace {

constexpr fuzzcheck::Checker Check{"pattern"};

// Whether a text written by `pattern` reads back by it: no conversion is
// followed at once by a letter or digit of the pattern's own (a name that a
// longer name begins, a number that runs on into literal digits), and no flag
// '-' lets two numbers run together.
bool ReadsBack(std::string_view pattern) {
  bool afterConversion = false;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    const char c = pattern[at];
    if (c == '%' && at + 1 < pattern.size()) {
      // Its flags and width, then its letter.
      std::size_t letter = at + 1;
      while (letter < pattern.size() &&
             std::string_view("_0^#123456789").find(pattern[letter]) != std::string_view::npos) {
        ++letter;
      }
      if (letter < pattern.size() && pattern[letter] == '-') {
        return false;
      }
      afterConversion = letter < pattern.size() && pattern[letter] != '%';
      at = letter;
      continue;
    }
    const bool alphanumeric =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (afterConversion && alphanumeric) {
      return false;
    }
    afterConversion = false;
  }
  return true;
}

// Whether "{:" + options + "}" is a pattern alone: it starts with '%' that is no
// fill before an align mark.
bool IsPlainPatternOptions(std::string_view options) {
  return !options.empty() && options[0] == '%' &&
         (options.size() < 2 || (options[1] != '<' && options[1] != '>' && options[1] != '^'));
}

// Patterns every date reads back by.
constexpr std::string_view kPlainPatterns[] = {"%F", "%-m/%-d/%-Y", "%A, %B %e, %Y", "%G-W%V-%u",
                                               "%Y-%j"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) {
    return 0;
  }
  // A day of the calendar from the first five bytes.
  std::uint64_t choice = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    choice = choice << 8 | data[i];
  }
  const auto days = static_cast<std::uint64_t>(datedriver::detail::kLastDayNumber -
                                               datedriver::detail::kFirstDayNumber + 1);
  const std::int64_t dayNumber =
      datedriver::detail::kFirstDayNumber + static_cast<std::int64_t>(choice % days);
  const DateType date = *DateType::FromSysDays(datedriver::SysDays{datedriver::Days{dayNumber}});

  const std::string_view input(reinterpret_cast<const char*>(data) + 5, size - 5);
  const std::size_t nul = input.find('\0');
  const std::string_view pattern = input.substr(0, nul);
  const std::string_view text = nul == std::string_view::npos ? input : input.substr(nul + 1);

  if (const std::optional<DateType> parsed = DateType::Parse(pattern, text)) {
    Check(parsed->IsValid(), "Parse gives valid dates only");
    for (const std::string_view plain : kPlainPatterns) {
      Check(DateType::Parse(plain, parsed->Format(plain)) == parsed,
            "an accepted date reads back by the plain patterns");
    }
    if (ReadsBack(pattern)) {
      Check(DateType::Parse(pattern, parsed->Format(pattern)) == parsed,
            "an accepted date reads back by its pattern");
    }
  }

  const std::string written = date.Format(pattern);
  const bool checked =
      datedriver::DatePattern::Check(pattern).error == datedriver::PatternError::kNone;
  Check(checked == (pattern.empty() || !written.empty()),
        "Format writes every pattern that the check passes, and no other");

  // ParseFront: a date exactly when there is no error, within the text and
  // the pattern; an unknown conversion exactly when the check finds one.
  const datedriver::ParsedDate front = DateType::ParseFront(pattern, text);
  Check(front.date.has_value() == (front.error == datedriver::ParseError::kNone),
        "ParseFront gives a date or an error");
  Check(front.end <= text.size() && front.patternAt <= pattern.size(),
        "ParseFront stops within the text and the pattern");
  Check((front.error == datedriver::ParseError::kUnknownConversion) == !checked,
        "ParseFront refuses exactly the patterns the check refuses");
  if (front.date) {
    Check(front.date->IsValid(), "ParseFront gives valid dates only");
  }

  // The same in wide characters, for a pattern and text of ASCII.
  if (std::all_of(input.begin(), input.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    const std::wstring widePattern(pattern.begin(), pattern.end());
    const std::wstring wideText(text.begin(), text.end());
    Check(date.Format(widePattern) == std::wstring(written.begin(), written.end()),
          "Format of a wide pattern writes the narrow text widened");
    Check(DateType::Parse(widePattern, wideText) == DateType::Parse(pattern, text),
          "Parse of a wide text reads the narrow one's date");
  }

  // The same pattern as a formatter's options, and the text as one whole.
  if (pattern.find_first_of("{}") == std::string_view::npos) {
    const std::string format = "{:" + std::string(pattern) + "}";
    try {
      const std::string formatted = fmt::vformat(format, fmt::make_format_args(date));
      if (IsPlainPatternOptions(pattern)) {
        Check(formatted == written, "the formatter writes what Format writes");
      }
    } catch (const fmt::format_error&) {
      Check(!IsPlainPatternOptions(pattern) || written.empty(),
            "the formatter refuses only a pattern Format refuses");
    }
  }
  // The text as a whole format string; a second date stands where a width
  // argument may be asked for (and is refused), so that no field of fmt's
  // own runs to a width of billions.
  try {
    const std::string formatted = fmt::vformat(text, fmt::make_format_args(date, date));
    Check(formatted.size() < text.size() * 4100 + 64, "a formatted text is bounded");
  } catch (const fmt::format_error&) {
    // A clear refusal.
  }
  return 0;
}
