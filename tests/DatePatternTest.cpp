// DateType::Format and DateType::Parse: every conversion against glibc's
// strftime for every day of years 1000 to 9999 (one 400-year era under the
// sanitizers), glibc's flags and widths against strftime on random
// patterns, the year rules beyond them, Parse against strptime on a table
// of texts and on generated ones, Parse of Format for random patterns that
// determine the date over the whole 32-bit range of years, ParseFront's
// reasons, the pattern check and wide text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "ConsoleCapture.h"
#include "Sanitized.h"
#include "datedriver/Calendar.h"
#include "datedriver/DateType.h"

using datedriver::DateType;
namespace chrono = std::chrono;

namespace {

// Every conversion of Format, one after another, with the GNU flag '-' on
// the numeric ones.
constexpr const char* kEveryConversion =
    "%Y|%C|%y|%m|%d|%e|%j|%a|%A|%b|%h|%B|%u|%w|%G|%g|%V|%U|%W|%F|%D|%x|%n|%t|%%|"
    "%-Y|%-C|%-y|%-m|%-d|%-e|%-j|%-u|%-w|%-G|%-g|%-V|%-U|%-W";

// Dereferences the optional unchecked, so the caller must name a real date. Year 0 is refused by
// FromMonthDayYear; its days come from FromChrono.
DateType Date(int month, int day, int year) {
  return *DateType::FromMonthDayYear(month, day, year);
}

// A date of std::chrono's calendar (year 0 included), through FromSysDays.
DateType FromChrono(chrono::year_month_day date) {
  return *DateType::FromSysDays(datedriver::SysDays{chrono::sys_days{date}});
}

std::string Streamed(const DateType& date) {
  std::ostringstream out;
  out << date;
  return out.str();
}

// One of `choices`, drawn from `random`.
template <typename T>
T Pick(std::mt19937_64& random, std::initializer_list<T> choices) {
  std::uniform_int_distribution<std::size_t> index(0, choices.size() - 1);
  return choices.begin()[index(random)];
}

#if !defined(_WIN32)
using testbuild::Years;

// What the C library's strftime writes for the day `day`, in the C locale;
// the weekday and day of the year come from std::chrono.
std::string Strftime(const char* pattern, chrono::sys_days day) {
  const chrono::year_month_day date{day};
  // Zeroed first, so that the time fields, which are not set below, have defined values.
  std::tm fields{};
  // std::tm counts years from 1900 and months from 0, while days of the month start at 1. For 12
  // February 2001 the fields are 101, 1 and 12, with weekday 1 and day of the year 42.
  fields.tm_year = static_cast<int>(date.year()) - 1900;
  fields.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  fields.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
  // c_encoding counts from 0 for Sunday, as tm_wday does.
  fields.tm_wday = static_cast<int>(chrono::weekday{day}.c_encoding());
  // Counts the days since 1 January, so that day itself is 0, as tm_yday wants.
  fields.tm_yday = static_cast<int>((day - chrono::sys_days{date.year() / 1 / 1}).count());
  char text[512];
  // strftime returns 0 when the text does not fit. A pattern that outgrows the buffer would then
  // show up as an empty expected text.
  const std::size_t length = std::strftime(text, sizeof text, pattern, &fields);
  return {text, length};
}

class DatePatternAgainstStrftime : public testing::TestWithParam<Years> {};

TEST_P(DatePatternAgainstStrftime, EveryConversionForEveryDayOfTheYears) {
  const chrono::sys_days first{chrono::year{GetParam().first} / 1 / 1};
  const chrono::sys_days last{chrono::year{GetParam().last} / 12 / 31};
  for (chrono::sys_days day = first; day <= last; day += chrono::days{1}) {
    // All conversions go through one pattern, so each day costs one call on either side; the '|'
    // between them shows in a failure which one differs.
    const std::string expected = Strftime(kEveryConversion, day);
    const std::string written = FromChrono(chrono::year_month_day{day}).Format(kEveryConversion);
    if (written != expected) {
      // Stops at the first differing day of the range.
      FAIL() << "on " << Streamed(FromChrono(chrono::year_month_day{day}))
             << ":\n  strftime: " << expected << "\n  Format:   " << written;
    }
  }
}

// The years checked against the C library: all of 1000 to 9999 in three
// parts, or one era from 1900 where the sanitizers make every call slow.
INSTANTIATE_TEST_SUITE_P(FourDigitYears, DatePatternAgainstStrftime,
                         testing::ValuesIn(testbuild::OracleYears(3)), testbuild::YearsName);

// strptime's date for `text`, or none when it does not read the text whole.
std::optional<DateType> Strptime(const char* pattern, const char* text) {
  // strptime sets only the fields its pattern names, so the others must start from zero.
  std::tm fields{};
  const char* const end = strptime(text, pattern, &fields);
  // A null result means a mismatch; a result short of the terminator means that text was left
  // over. Both count as no date, because Parse has to read its text whole.
  if (end == nullptr || *end != '\0') {
    return std::nullopt;
  }
  // Turns the fields back into a plain month and year. FromMonthDayYear then refuses a combination
  // that is no date.
  return DateType::FromMonthDayYear(fields.tm_mon + 1, fields.tm_mday, fields.tm_year + 1900);
}

TEST(DatePattern, ParseReadsWhatStrptimeReads) {
  // What strptime does with the text, and Parse with it: the same, but for
  // a weekday that is not the date's, which strptime takes and Parse refuses.
  enum Reading { kRefused, kTaken, kTakenByStrptimeAlone };
  struct Case {
    const char* pattern;
    const char* text;
    Reading reading;
  };
  const Case cases[] = {
      {"%d.%m.%Y", "12.02.2001", kTaken},
      {"%d.%m.%Y", "12.2.2001", kTaken},
      {"%m/%d/%Y", " 2/12/2001", kTaken},
      {"%m/%d/%Y", "02/ 5/2001", kTaken},
      {"%Y-%m-%d", "2001-2-3", kTaken},
      {"%F", "2001-02-12", kTaken},
      {"%d %B %Y", "12 february 2001", kTaken},
      {"%d %b %Y", "12 FEB 2001", kTaken},
      {"%d %B %Y", "12 Feb 2001", kTaken},
      {"%A %d %B %Y", "mon 12 February 2001", kTaken},
      {"%A, %B %e, %Y", "Monday, February 12, 2001", kTaken},
      {"%A, %B %e, %Y", "Monday,February 12,2001", kTaken},
      {"%d %m %Y", "12 \t\n 02    2001", kTaken},
      {"%d\r%m\f%Y", "12\v\r02 2001", kTaken},
      {"%D", "02/12/01", kTaken},
      {"%D", "02/12/99", kTaken},
      {"%x", "12/31/68", kTaken},
      {"%m/%d/%y", "1/1/69", kTaken},
      {"%d%%%m%%%Y", "12%02%2001", kTaken},
      {"%d.%m.%Y", "12.13.2001", kRefused},
      {"%d.%m.%Y", "32.01.2001", kRefused},
      {"%d.%m.%Y", "00.01.2001", kRefused},
      {"%d.%m.%Y", "12-02-2001", kRefused},
      {"%d.%m.%Y", "12.02.2001x", kRefused},
      {"%d.%m.%Y", "12.02.", kRefused},
      {"%d.%m.%Y", "", kRefused},
      {"%m/%d/%Y", "002/12/2001", kRefused},
      {"%m/%d/%Y", "2/123/2001", kRefused},
      {"%d %B %Y", "12 Febr 2001", kRefused},
      {"%d %B %Y", "12 Fe 2001", kRefused},
      {"%d %B %Y", "12 Sun 2001", kRefused},
      {"%A %d %B %Y", "Thu 12 February 2001", kTakenByStrptimeAlone},
      {"%Y-%m-%d", "2001--02-12", kRefused},
      {"%Y-%m-%d", "2001-02-12 ", kRefused},
      // White space before a number, of any kind and length, as strptime
      // skips it; none before a name or a literal.
      {"%F", " 2001-02-12", kTaken},
      {"%m/%d/%Y", "2/12/ 2001", kTaken},
      {"%d.%m.%Y", "12.\t2.2001", kTaken},
      {"%j %Y", "  43 2001", kTaken},
      {"%Y-%m-%d", "2001- 2-12", kTaken},
      {"%Y-%m-%d", "\n\t 2001-\r02-\v\f12", kTaken},
      {"%A", " monday", kRefused},
      {"%d %B %Y", "12  February 2001", kTaken},
      {"%d-%B-%Y", "12- February-2001", kRefused},
      {"%Y-%m-%d", "2001 -02-12", kRefused},
      // A blank-padded field right before digits, and a literal digit after
      // a year: each field stops where strptime's does.
      {"%e%m%Y", " 5122001", kTaken},
      {"%Y1%j", "20011156", kTaken},
      {"%Y%-m%-d", "20010212", kTaken},
      {"%C %m %d", "20 02 12", kTaken},
      // A field stops before a digit that would take it past its largest
      // value, as strptime's does.
      {"%d%m%Y", "5122001", kTaken},
      {"%j%Y", "432001", kTaken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " on \"" + c.text + '"');
    const std::optional<DateType> expected = Strptime(c.pattern, c.text);
    ASSERT_EQ(expected.has_value(), c.reading != kRefused) << "the table disagrees with strptime";
    const std::optional<DateType> parsed = DateType::Parse(c.pattern, c.text);
    EXPECT_EQ(parsed, c.reading == kTakenByStrptimeAlone ? std::nullopt : expected);
  }
}

// A day of years 1000 to 32767 (std::chrono's last), drawn from `random`.
chrono::sys_days RandomDay(std::mt19937_64& random, int firstYear) {
  const chrono::sys_days first{chrono::year{firstYear} / 1 / 1};
  const chrono::sys_days last{chrono::year{32767} / 12 / 31};
  std::uniform_int_distribution<long> days(0, (last - first).count());
  return first + chrono::days{days(random)};
}

// A conversion of every letter, with glibc's flags and a width drawn at
// random, as strftime takes them.
std::string RandomFlaggedConversion(std::mt19937_64& random) {
  std::string conversion = "%";
  std::uniform_int_distribution<int> flagCount(0, 2);
  for (int i = flagCount(random); i > 0; --i) {
    conversion += Pick(random, {'-', '_', '0', '^', '#'});
  }
  if (std::uniform_int_distribution<int>(0, 2)(random) == 0) {
    conversion += std::to_string(std::uniform_int_distribution<int>(1, 24)(random));
  }
  conversion += Pick(random, {'Y', 'C', 'y', 'm', 'd', 'e', 'j', 'a', 'A', 'b', 'h', 'B', 'u',
                              'w', 'G', 'g', 'V', 'U', 'W', 'F', 'D', 'x', 'n', 't', '%'});
  return conversion;
}

// glibc's flags and widths on every conversion, for days of the years whose
// unflagged text is strftime's (1000 to 32767): random patterns of random
// conversions, each on a random day.
TEST(DatePattern, FlagsAndWidthsWriteWhatStrftimeWrites) {
  std::mt19937_64 random(20010212);
  for (int i = 0; i < 20000; ++i) {
    std::string pattern;
    for (int piece = std::uniform_int_distribution<int>(1, 4)(random); piece > 0; --piece) {
      pattern += RandomFlaggedConversion(random) + "|";
    }
    const chrono::sys_days day = RandomDay(random, 1000);
    const DateType date = FromChrono(chrono::year_month_day{day});
    ASSERT_EQ(date.Format(pattern), Strftime(pattern.c_str(), day))
        << pattern << " on " << Streamed(date);
  }
}

// A field of `date` as a text strptime reads, as a user might have typed
// it: a number padded (or, before no digit, not), a name in full or
// abbreviated in any case.
std::string TypedField(std::mt19937_64& random, char letter, const DateType& date, bool inRun) {
  const auto number = [&](int value, int places) {
    std::string digits = std::to_string(value);
    if (inRun || std::uniform_int_distribution<int>(0, 1)(random) == 0) {
      digits.insert(
          0, static_cast<std::size_t>(places) - std::min<std::size_t>(digits.size(), places), '0');
    }
    return digits;
  };
  const auto name = [&](std::string_view full) {
    std::string text(std::uniform_int_distribution<int>(0, 1)(random) == 0 ? full
                                                                           : full.substr(0, 3));
    for (char& c : text) {
      if (std::uniform_int_distribution<int>(0, 1)(random) == 0) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      } else {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
    }
    return text;
  };
  switch (letter) {
    case 'Y':
      return number(date.YearIs(), 4);
    case 'C':
      return number(date.YearIs() / 100, 2);
    case 'y':
      return number(date.YearIs() % 100, 2);
    case 'm':
      return number(date.MonthIs(), 2);
    case 'd':
    case 'e':
      return number(date.DayIs(), 2);
    case 'j':
      return number(date.DayOfYear(), 3);
    case 'b':
      return name(datedriver::MonthName(date.MonthIs()));
    case 'A':
      return name(datedriver::WeekdayName(date.Weekday()));
    default:
      return "?";
  }
}

// Texts of dates by patterns that strptime reads into a date, typed as a
// user would (blanks, tabs and line ends before numbers, numbers with and
// without their zeros, names in any case), and spoiled at random (white
// space before a name or a literal, a letter for a digit): Parse gives the
// date strptime gives, or none where it gives none.
TEST(DatePattern, ParseReadsGeneratedTextsAsStrptimeDoes) {
  // Each pattern: its conversions, a letter after '%', with the separators
  // between them; "%C%y" and "%Y%m%d" as adjacent numbers.
  const char* const patterns[] = {
      "%Y-%m-%d", "%d.%m.%Y",   "%m/%d/%Y", "%e %b %Y",    "%b %e, %Y", "%A, %d %b %Y",
      "%Y%m%d",   "%C%y-%m-%d", "%j %Y",    "%Y/%j",       "%d%m%Y",    "%A %e.%m.%Y",
      "%y%m%d",   "%m-%d-%y",   "%d %b %y", "%Y %m %d %A", "%e%m%Y",    "%Y-%m-%e",
  };
  std::mt19937_64 random(12022001);
  int accepted = 0;
  for (int i = 0; i < 40000; ++i) {
    const std::string_view pattern = patterns[i % std::size(patterns)];
    // %y reads 1969 to 2068; strptime's %Y four digits at most.
    const bool twoDigitYear = pattern.find("%y") != std::string_view::npos &&
                              pattern.find("%C") == std::string_view::npos;
    const int year = twoDigitYear ? std::uniform_int_distribution<int>(1969, 2068)(random)
                                  : std::uniform_int_distribution<int>(1, 9999)(random);
    const DateType date =
        *DateType::FromMonthDayYear(std::uniform_int_distribution<int>(1, 12)(random), 1, year);
    const DateType day =
        date.AddDays(datedriver::Days{std::uniform_int_distribution<int>(0, 27)(random)});
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
      if (pattern[at] != '%') {
        if (pattern[at] == ' ') {
          // At least one character, so that two numbers stay apart as
          // they are typed (unpadded, "1" "21" and "12" "1" run together).
          text += Pick<const char*>(random, {" ", "  ", "\t", " \n"});
        } else {
          text += pattern[at];
        }
        continue;
      }
      const char letter = pattern[++at];
      const bool numeric = letter != 'b' && letter != 'A';
      // White space as a user types it, but where %e's own blank stands
      // before a number (" 5122001" by "%e%m%Y"), which is %e's place.
      const bool blankPlace = letter == 'e' && at + 1 < pattern.size() && pattern[at + 1] == '%';
      if (numeric && !blankPlace && std::uniform_int_distribution<int>(0, 3)(random) == 0) {
        text += Pick<const char*>(random, {" ", "\t", "  ", "\n\r ", "\v\f"});
      }
      // A number in a run of numbers keeps its zeros.
      const bool inRun = (at + 1 < pattern.size() && pattern[at + 1] == '%') ||
                         (at >= 3 && pattern[at - 3] == '%');
      text += TypedField(random, letter, day, inRun);
    }
    // Spoiled: white space before a name or a literal, or a letter for a
    // digit, at a random place.
    if (std::uniform_int_distribution<int>(0, 4)(random) == 0) {
      const std::size_t place = std::uniform_int_distribution<std::size_t>(0, text.size())(random);
      if (place < text.size() && std::isdigit(static_cast<unsigned char>(text[place])) != 0) {
        text[place] = 'x';
      } else {
        text.insert(place, " ");
      }
    }
    const std::string patternText(pattern);
    const std::optional<DateType> expected = Strptime(patternText.c_str(), text.c_str());
    accepted += expected.has_value() ? 1 : 0;
    ASSERT_EQ(DateType::Parse(pattern, text), expected) << pattern << " on \"" << text << '"';
  }
  // Most texts are read, some are not.
  EXPECT_GT(accepted, 30000);
  EXPECT_LT(accepted, 39000);
}
#endif

// A pattern that determines the date: its conversions and separators at
// random, numbers adjacent or apart, glibc's flags and widths where a text
// of them reads back alone (no flag '-' where a number follows), and fields
// beside the date that must agree with it.
std::string RandomDatePattern(std::mt19937_64& random) {
  const auto number = [&](const char* letter, bool adjacent) {
    std::string conversion = "%";
    const int kind = std::uniform_int_distribution<int>(0, 5)(random);
    if (kind == 1 && !adjacent) {
      conversion += '-';
    } else if (kind == 2) {
      conversion += '0';
      conversion += std::to_string(std::uniform_int_distribution<int>(1, 64)(random));
    } else if (kind == 3 && !adjacent) {
      conversion += '_';
    }
    return conversion + letter;
  };
  const auto separator = [&](bool numbers) {
    return numbers && std::uniform_int_distribution<int>(0, 2)(random) == 0
               ? std::string()
               : std::string(Pick<const char*>(random, {"-", "/", ".", " ", ", ", "T", "|", "  "}));
  };
  std::string pattern;
  switch (std::uniform_int_distribution<int>(0, 6)(random)) {
    case 0: {
      const std::string first = separator(true);
      const std::string second = separator(true);
      pattern = number("Y", first.empty()) + first + number("m", first.empty() || second.empty()) +
                second + number("d", second.empty());
      break;
    }
    case 1: {
      const std::string first = separator(true);
      pattern = number("d", first.empty()) + first + number("m", true) + number("Y", false);
      break;
    }
    case 2: {
      const std::string first = separator(true);
      const std::string second = separator(true);
      pattern = number("C", true) + number("y", true) + first + "%m" + second +
                number("e", second.empty());
      break;
    }
    case 3:
      pattern = number("Y", false) + separator(false) + number("j", false);
      break;
    case 4:
      pattern = number("G", false) + "-W" + number("V", false) + "-" + number("u", false);
      break;
    case 5:
      pattern = Pick<const char*>(random, {"%F", "%10F", "%_12F", "%^F"});
      break;
    default:
      pattern = "%A, %B " + number("e", false) + ", " + number("Y", false);
      break;
  }
  // Fields beside the date, which Parse checks against it.
  if (std::uniform_int_distribution<int>(0, 1)(random) == 0) {
    pattern += " " + std::string(Pick<const char*>(
                         random, {"%a", "%^A", "%w", "%U", "%W", "%V", "%g", "%j", "%C", "%y", "%D",
                                  "%G", "%#b", "%10B", "%n%%", "%t"}));
  }
  return pattern;
}

// Parse of what Format writes is the date again, for patterns that
// determine the date, over days of the whole 32-bit range of years (around
// year 0, the four-digit years and the widest ones, both signs).
TEST(DatePattern, ParseOfFormatIsTheDateForEveryYear) {
  std::mt19937_64 random(29022000);
  std::uniform_int_distribution<std::int64_t> anyYear(std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max());
  for (int i = 0; i < 60000; ++i) {
    const std::string pattern = RandomDatePattern(random);
    std::int64_t year = anyYear(random);
    switch (i % 4) {
      case 0:
        year = year % 1000;
        break;  // -999 to 999
      case 1:
        year = year % 100000;
        break;  // five digits and fewer
      default:
        break;
    }
    if (year == 0) {
      continue;
    }
    const DateType first = *DateType::FromMonthDayYear(1, 1, static_cast<std::int32_t>(year));
    const std::int32_t days = std::uniform_int_distribution<std::int32_t>(0, 364)(random);
    const std::optional<DateType> date = first.AddDays(datedriver::Days{days}).IsValid()
                                             ? std::optional(first.AddDays(datedriver::Days{days}))
                                             : std::nullopt;
    if (!date || date->YearIs() != year) {
      continue;
    }
    const std::string text = date->Format(pattern);
    ASSERT_EQ(DateType::Parse(pattern, text), date) << pattern << " on \"" << text << '"';
  }
}

// Beyond the four-digit years the rules are these: %Y (and %G) four digits
// at least and a '-' for a negative year; %C and %y the year divided by 100
// rounded down and the remainder, so that 100 * C + y is the year.
TEST(DatePattern, YearsBeyondFourDigitsFollowTheFloorRule) {
  struct Case {
    DateType date;
    const char* pattern;
    const char* expected;
  };
  const Case cases[] = {
      {Date(2, 12, 2001), "%Y %C %y", "2001 20 01"},
      {Date(6, 15, 5), "%Y %C %y %G %g", "0005 00 05 0005 05"},
      {Date(6, 15, -1), "%Y %C %y %G %g", "-0001 -1 99 -0001 99"},
      {Date(6, 15, -100), "%Y %C %y", "-0100 -1 00"},
      {Date(6, 15, -101), "%Y %C %y", "-0101 -2 99"},
      {Date(6, 15, -12345), "%Y %C %y %F", "-12345 -124 55 -12345-06-15"},
      {Date(1, 1, 10000), "%Y %C %y %F", "10000 100 00 10000-01-01"},
      {FromChrono(chrono::year{0} / 6 / 15), "%Y %C %y %G %g %F", "0000 00 00 0000 00 0000-06-15"},
      {FromChrono(chrono::year{0} / 2 / 29), "%j %a %A %D", "060 Tue Tuesday 02/29/00"},
      {Date(1, 1, -2147483647 - 1), "%Y %C %y %F", "-2147483648 -21474837 52 -2147483648-01-01"},
      {Date(12, 31, 2147483647), "%Y %C %y %F", "2147483647 21474836 47 2147483647-12-31"},
      {Date(12, 31, -5), "%-m/%-d/%-Y %-C", "12/31/-5 -1"},
      {Date(2, 12, 500), "%-Y|%-G|%Y", "500|500|0500"},
      {Date(2, 12, 99), "%-Y|%-G|%_Y", "99|99|  99"},
      {Date(3, 7, 2001), "%-m %-d %-e %-j %-y %-C %-U", "3 7 7 66 1 20 9"},
      {Date(3, 7, 2001), "%e|%n|%t|%%|100%", ""},
      {Date(3, 7, 2001), "%e|%n|%t|%%", " 7|\n|\t|%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Streamed(c.date) + " by \"" + c.pattern + '"');
    EXPECT_EQ(c.date.Format(c.pattern), c.expected);
  }
}

// The ISO week-year reaches one year past each end of the 32-bit years.
TEST(DatePattern, WeekYearPastTheCalendarsEnds) {
  const DateType first = Date(1, 1, -2147483647 - 1);
  // This day is a Tuesday whose week has its Thursday in the next January, so its week-year is
  // 2147483648, which no 32-bit int holds.
  const DateType last = Date(12, 31, 2147483647);
  const datedriver::IsoWeekDate firstWeek = first.ToIsoWeekDate();
  const datedriver::IsoWeekDate lastWeek = last.ToIsoWeekDate();
  EXPECT_EQ(first.Format("%G"), std::to_string(firstWeek.year));
  EXPECT_EQ(last.Format("%G"), std::to_string(lastWeek.year));
  // The week-year is not limited to the calendar's years when read back; what counts is that the
  // day it leads to lies within the calendar.
  EXPECT_EQ(DateType::Parse("%G-W%V-%u", first.Format("%G-W%V-%u")), first);
  EXPECT_EQ(DateType::Parse("%G-W%V-%u", last.Format("%G-W%V-%u")), last);
}

TEST(DatePattern, DashedPatternWritesWhatStreamOutputWrites) {
  for (const DateType date : {Date(2, 12, 2001), Date(12, 31, -5), Date(1, 1, 1),
                              Date(1, 1, -2147483647 - 1), Date(12, 31, 2147483647)}) {
    // The flag '-' drops the padding, which %m, %d and %Y would otherwise write: year -5 gives
    // "-5" and not "-0005".
    EXPECT_EQ(date.Format("%-m/%-d/%-Y"), Streamed(date));
  }
}

TEST(DatePattern, UnknownConversionGivesNoTextAndNoDate) {
  const DateType date = Date(2, 12, 2001);
  for (const std::string_view pattern :
       {"%Q", "%", "%Y%", "%-", "%+F", "%-5", "%65d", "%Ey", "%Od", "%H", "%c", "%E", "%\xe9"}) {
    SCOPED_TRACE(std::string(pattern));
    EXPECT_EQ(date.Format(pattern), "");
    EXPECT_EQ(DateType::Parse(pattern, "2001"), std::nullopt);
  }
  EXPECT_EQ(date.Format(""), "");
  EXPECT_EQ(date.Format("no conversion"), "no conversion");
}

TEST(DatePattern, PatternLongerThanOneGatheringIsWrittenWhole) {
  // 9/12/2001 is a Wednesday, the 255th day of its year.
  std::string pattern;
  std::string expected;
  for (int i = 0; i < 8; ++i) {
    pattern += "%A, %B %e, %Y | %j ";
    expected += "Wednesday, September 12, 2001 | 255 ";
  }
  const DateType date(9, 12, 2001);
  EXPECT_EQ(date.Format(pattern), expected);
  // A fault at the end refuses the whole pattern.
  EXPECT_EQ(date.Format(pattern + "%Q"), "");
  const std::string literal(200, 'x');
  EXPECT_EQ(date.Format(literal), literal);
}

TEST(DatePattern, HalfReadDateGivesNoText) {
  DateType halfRead;
  {
    // Only month and day are supplied. The capture has to outlive the ReadDate call, and it ends
    // before the checks.
    ConsoleCapture console("2 30");
    halfRead.ReadDate();
  }
  // Confirms that the read did leave 30 February; with a valid date the two checks below would not
  // test this case.
  ASSERT_EQ(halfRead.DayIs(), 30);
  EXPECT_EQ(halfRead.Format("%F"), "");
  // The date is judged before the pattern counts, so even a text without conversions is not
  // written.
  EXPECT_EQ(halfRead.Format("plain"), "");
}

TEST(DatePattern, NamesFromCalendar) {
  EXPECT_EQ(datedriver::WeekdayName(chrono::Monday), "Monday");
  EXPECT_EQ(datedriver::WeekdayName(chrono::Sunday), "Sunday");
  EXPECT_EQ(datedriver::WeekdayName(chrono::weekday{7}), "Sunday");  // 7 is Sunday too
  // Values past 7 are no weekday and get an empty name; they are not reduced modulo 7.
  EXPECT_EQ(datedriver::WeekdayName(chrono::weekday{8}), "");
  EXPECT_EQ(datedriver::MonthName(1), "January");
  EXPECT_EQ(datedriver::MonthName(2), "February");
  EXPECT_EQ(datedriver::MonthName(12), "December");
  // Months count from 1, so both 0 and 13 lie outside and give an empty name.
  EXPECT_EQ(datedriver::MonthName(0), "");
  EXPECT_EQ(datedriver::MonthName(13), "");
  // Also shows that MonthName can be used in constant expressions.
  static_assert(datedriver::MonthName(9) == "September");
}

TEST(DatePattern, ParseOfFormatIsTheDateAgain) {
  // Each pattern carries enough to fix one day: year, month and day, or year and day of the year,
  // or week-year, week and weekday. One that lacks a part could not be read back.
  const char* const patterns[] = {
      "%F",          "%Y%m%d",    "%-m/%-d/%-Y", "%d.%m.%Y",    "%A, %B %e, %Y",
      "%a %b %d %Y", "%h %-e %Y", "%G-W%V-%u",   "%G %V %a",    "%-G-W%-V-%w",
      "%Y-%j",       "%-Y %-j",   "%C|%y|%m|%d", "%y %C %B %e", kEveryConversion,
  };
  // Holds the calendar's two ends, leap years, negative years and days whose week-year is not
  // their year: 1 January 2005 belongs to 2004, 29 December 2008 to 2009 and 3 January 2010 to
  // 2009. Year 0 is absent because Parse gives no date for it.
  const DateType dates[] = {
      Date(2, 12, 2001),        Date(1, 1, 2005),   Date(12, 31, 2000),
      Date(2, 29, 2000),        Date(12, 31, -5),   Date(1, 1, 1),
      Date(12, 31, -1),         Date(6, 15, 12345), Date(1, 1, -2147483647 - 1),
      Date(12, 31, 2147483647), Date(12, 29, 2008), Date(1, 3, 2010)};
  for (const char* pattern : patterns) {
    for (const DateType& date : dates) {
      const std::string text = date.Format(pattern);
      // "%Y%m%d" reads four year digits only: it holds for years of four.
      if (std::string_view(pattern) == "%Y%m%d" &&
          (date.YearIs() > 9999 || date.YearIs() < -9999)) {
        // For 15 June 12345 the text is "123450615", in which nothing marks the end of the year.
        continue;
      }
      // For negative years the patterns with %C and %y succeed only if Format and Parse share the
      // floor rule: year -5 is written as -1 and 95.
      EXPECT_EQ(DateType::Parse(pattern, text), date) << pattern << " on \"" << text << '"';
    }
  }
}

// ParseFront reads the date at the front of a text and says where it
// stopped; with no date, why and where in the text and the pattern.
TEST(DatePattern, ParseFrontSaysWhereReadingStoppedAndWhy) {
  using datedriver::ParseError;
  struct Case {
    const char* pattern;
    const char* text;
    std::optional<DateType> date;
    std::size_t end;
    std::size_t patternAt;
    ParseError error;
  };
  const Case cases[] = {
      {"%F", "2001-02-12T10:00:00Z", Date(2, 12, 2001), 10, 2, ParseError::kNone},
      {"%F", "2001-02-12", Date(2, 12, 2001), 10, 2, ParseError::kNone},
      {"%d.%m.%Y", "12.02.2001 and more", Date(2, 12, 2001), 10, 8, ParseError::kNone},
      {"%Y%m%d", "20010212rest", Date(2, 12, 2001), 8, 6, ParseError::kNone},
      {"%A, %B %e, %Y", "Monday, February 12, 2001.", Date(2, 12, 2001), 25, 13, ParseError::kNone},
      {"%d.%Q.%Y", "12.02.2001", std::nullopt, 0, 3, ParseError::kUnknownConversion},
      {"%d.%m.%Y%", "12.02.2001", std::nullopt, 0, 8, ParseError::kUnknownConversion},
      {"%d.%m.%Y", "12-02-2001", std::nullopt, 2, 2, ParseError::kMismatch},
      {"%d.%m.%Y", "12.02.", std::nullopt, 6, 6, ParseError::kMismatch},
      {"%F", "", std::nullopt, 0, 0, ParseError::kMismatch},
      {"%B %Y", "Febr 2001", std::nullopt, 3, 3, ParseError::kMismatch},  // "Feb" read
      {"%d.%m.%Y", "12.13.2001", std::nullopt, 3, 3, ParseError::kOutOfRange},
      {"%d.%m.%Y", "32.01.2001", std::nullopt, 0, 0, ParseError::kOutOfRange},
      {"%F", "2147483648-01-01", std::nullopt, 0, 0, ParseError::kOutOfRange},
      {"%A %F", "Tuesday 2001-02-12", std::nullopt, 18, 5, ParseError::kContradiction},
      {"%d %d %m %Y", "12 13 02 2001", std::nullopt, 3, 3, ParseError::kContradiction},
      {"%Y-%m", "2001-02", std::nullopt, 7, 5, ParseError::kIncomplete},
      {"%F", "2001-02-29", std::nullopt, 10, 2, ParseError::kNoDay},
      {"%F", "0000-01-01", std::nullopt, 10, 2, ParseError::kNoDay},
      {"%G-W%V-%u", "2010-W53-1", std::nullopt, 10, 9, ParseError::kNoDay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " on \"" + c.text + '"');
    const datedriver::ParsedDate parsed = DateType::ParseFront(c.pattern, c.text);
    EXPECT_EQ(parsed.date, c.date);
    EXPECT_EQ(parsed.end, c.end);
    EXPECT_EQ(parsed.patternAt, c.patternAt);
    EXPECT_EQ(parsed.error, c.error) << datedriver::Describe(parsed.error);
    // Parse of the whole text agrees where the date ends the text.
    if (parsed.date && parsed.end == std::string_view(c.text).size()) {
      EXPECT_EQ(DateType::Parse(c.pattern, c.text), parsed.date);
    } else {
      EXPECT_EQ(DateType::Parse(c.pattern, c.text), std::nullopt);
    }
  }
}

// A pattern known at run time goes through one check, which says what is
// wrong and where; a pattern it passes cannot fail to format.
TEST(DatePattern, CheckSaysWhatIsWrongAndWhere) {
  using datedriver::DatePattern;
  using datedriver::PatternError;
  struct Case {
    const char* pattern;
    PatternError error;
    std::size_t at;
  };
  const Case cases[] = {
      {"%d.%m.%Y", PatternError::kNone, 8},
      {"", PatternError::kNone, 0},
      {"%_10A %-d %^#b %010Y %%", PatternError::kNone, 23},
      {"%d.%Q", PatternError::kUnknownConversion, 3},
      {"%Ey", PatternError::kUnknownConversion, 0},
      {"%+F", PatternError::kUnknownConversion, 0},
      {"100%", PatternError::kLonePercent, 3},
      {"%F %-", PatternError::kLonePercent, 3},
      {"%_12", PatternError::kLonePercent, 0},
      {"%64d", PatternError::kNone, 4},
      {"x%65d", PatternError::kWidthTooWide, 1},
      {"%0100000000000000000000d", PatternError::kWidthTooWide, 0},
  };
  const DateType date = Date(2, 12, 2001);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    const datedriver::PatternCheck check = DatePattern::Check(c.pattern);
    EXPECT_EQ(check.error, c.error);
    EXPECT_EQ(check.at, c.at);
    const std::optional<DatePattern> pattern = DatePattern::FromString(c.pattern);
    ASSERT_EQ(pattern.has_value(), c.error == PatternError::kNone);
    if (pattern) {
      EXPECT_EQ(date.Format(*pattern), date.Format(std::string(c.pattern)));
      EXPECT_TRUE(std::string_view(c.pattern).empty() || !date.Format(*pattern).empty());
    } else {
      EXPECT_EQ(date.Format(std::string(c.pattern)), "");
    }
  }
  // A literal is checked when it compiles (PatternAtCompileTime.cpp shows
  // that a wrong one does not compile).
  static_assert(DatePattern::Check("%A, %B %e, %Y").error == PatternError::kNone);
  static_assert(DatePattern::Check("%A, %B %Q").at == 7);
  constexpr DatePattern kGerman = "%d.%m.%Y";
  EXPECT_EQ(date.Format(kGerman), "12.02.2001");
  EXPECT_EQ(DateType::Parse(kGerman, "12.02.2001"), date);
}

// Wide text both ways: Format and Parse of wchar_t patterns and texts, and
// the wide streams.
TEST(DatePattern, WideTextBothWays) {
  const DateType date = Date(2, 12, 2001);
  EXPECT_EQ(date.Format(L"%A, %d.%m.%Y|%^b|%10B|%-e"), L"Monday, 12.02.2001|FEB|  February|12");
  EXPECT_EQ(Date(12, 31, -5).Format(std::wstring(L"%F %C%y")), L"-0005-12-31 -195");
  EXPECT_EQ(date.Format(std::wstring(L"%Q")), L"");
  EXPECT_EQ(DateType::Parse(L"%A, %d.%m.%Y", L"monday, 12.\t2.2001"), date);
  EXPECT_EQ(DateType::Parse(L"%d %B %Y", L"12 FEBRUARY 2001"), date);
  EXPECT_EQ(DateType::Parse(L"%C%y-%m-%d", L"-199-03-04"), Date(3, 4, -1));
  EXPECT_EQ(DateType::Parse(L"%d.%m.%Y", L"12.02.2001\u00e9"), std::nullopt);
  // A wide character whose low byte is a digit or a letter is neither.
  EXPECT_EQ(DateType::Parse(L"%d.%m.%Y", L"1\u0132.02.2001"), std::nullopt);
  EXPECT_EQ(DateType::Parse(L"%d %B %Y", L"12 Febr\u0175ary 2001"), std::nullopt);
  const datedriver::ParsedDate front = DateType::ParseFront(L"%F", L"2001-02-12T10:00");
  EXPECT_EQ(front.date, date);
  EXPECT_EQ(front.end, 10U);
  EXPECT_EQ(DateType::ParseFront(std::wstring(L"%d.%Q"), L"12.").error,
            datedriver::ParseError::kUnknownConversion);

  std::wostringstream out;
  out << date << L' ' << Date(12, 31, -5) << L' ' << DateType(2, 30, 2001);
  EXPECT_EQ(out.str(), L"2/12/2001 12/31/-5 1/1/2000");
  std::wistringstream in(L"  2/12/2001 12/31/-5 2/30/2001");
  DateType read;
  in >> read;
  EXPECT_EQ(read, date);
  in >> read;
  EXPECT_EQ(read, Date(12, 31, -5));
  in >> read;
  EXPECT_TRUE(in.fail());
  EXPECT_EQ(read, Date(12, 31, -5));
  // A character outside ASCII is no digit, whatever its low byte.
  std::wistringstream wide(L"2/1\u0132/2001");
  wide >> read;
  EXPECT_TRUE(wide.fail());
}

// Numbers that run together are split by trying the lengths their fields
// allow, within a budget: a pattern of hundreds of them on a long run of
// digits ends at once, with no date and the place where reading stopped.
TEST(DatePattern, ParseOfManyNumbersRunTogetherEnds) {
  std::string pattern;
  std::string text;
  for (int i = 0; i < 200; ++i) {
    pattern += "%C%_y%e";
    text += "1234 5 6";
  }
  EXPECT_EQ(DateType::Parse(pattern, text), std::nullopt);
  EXPECT_NE(DateType::ParseFront(pattern, text).error, datedriver::ParseError::kNone);
  std::string years;
  for (int i = 0; i < 500; ++i) {
    years += "%Y%m";
  }
  const std::string digits(3000, '1');
  EXPECT_EQ(DateType::Parse(years, digits), std::nullopt);
  EXPECT_NE(DateType::ParseFront(years, digits).error, datedriver::ParseError::kNone);
}

TEST(DatePattern, ParseTakesWhatFromStringAndFromIsoStringTake) {
  for (const char* text :
       {"2/12/2001", "12/31/-5", "1/1/1", "12/31/2147483647", "1/1/-2147483648"}) {
    EXPECT_EQ(DateType::Parse("%-m/%-d/%-Y", text), DateType::FromString(text)) << text;
    // The comparison above would also hold if both functions refused the text, so this makes sure
    // that a date was read.
    ASSERT_TRUE(DateType::FromString(text).has_value()) << text;
  }
  // And leading zeros and blanks besides.
  EXPECT_EQ(DateType::Parse("%-m/%-d/%-Y", "02/12/2001"), Date(2, 12, 2001));
  // A blank before a number is skipped, but the next line shows that a trailing '\r' is not.
  EXPECT_EQ(DateType::Parse("%-m/%-d/%-Y", " 3/1/2000"), Date(3, 1, 2000));
  EXPECT_EQ(DateType::Parse("%-m/%-d/%-Y", "2/12/2001\r"), std::nullopt);
  for (const char* text :
       {"0001-01-01", "2001-02-12", "9999-12-31", "-000001-12-31", "+010000-01-01"}) {
    // %F reads the signed six-digit years of the ISO text, though Format writes them otherwise:
    // year -1 comes out as "-0001".
    EXPECT_EQ(DateType::Parse("%F", text), DateType::FromIsoString(text)) << text;
    // As above, rules out that both sides agree only by giving no date.
    ASSERT_TRUE(DateType::FromIsoString(text).has_value()) << text;
  }
}

TEST(DatePattern, ParseRefusesContradictionsAndMissingFields) {
  struct Case {
    const char* pattern;
    const char* text;
    std::optional<DateType> expected;
  };
  const Case cases[] = {
      {"%A %F", "Monday 2001-02-12", Date(2, 12, 2001)},
      {"%A %F", "Tuesday 2001-02-12", std::nullopt},
      {"%u %F", "2 2001-02-12", std::nullopt},
      {"%w %F", "1 2001-02-12", Date(2, 12, 2001)},
      {"%j %F", "043 2001-02-12", Date(2, 12, 2001)},
      {"%j %F", "044 2001-02-12", std::nullopt},
      {"%U %W %F", "06 07 2001-02-12", Date(2, 12, 2001)},
      {"%U %F", "07 2001-02-12", std::nullopt},
      {"%W %F", "06 2001-02-12", std::nullopt},
      {"%V %F", "08 2001-02-12", std::nullopt},
      {"%G %F", "2000 2001-02-12", std::nullopt},
      {"%C %F", "19 2001-02-12", std::nullopt},
      {"%y %F", "02 2001-02-12", std::nullopt},
      {"%B %F", "March 2001-02-12", std::nullopt},
      {"%d %d %m %Y", "12 13 02 2001", std::nullopt},
      {"%d %d %m %Y", "12 12 02 2001", Date(2, 12, 2001)},
      {"%Y-%j", "2001-365", Date(12, 31, 2001)},
      {"%Y-%j", "2001-366", std::nullopt},
      {"%Y-%j", "2000-366", Date(12, 31, 2000)},
      {"%Y-%m", "2001-02", std::nullopt},
      {"%m/%d", "02/12", std::nullopt},
      {"%G-W%V", "2001-W07", std::nullopt},
      {"%G-W%V-%u", "2010-W53-1", std::nullopt},
      {"%G-W%V-%u", "2004-W53-6", Date(1, 1, 2005)},
      {"%F", "2001-02-29", std::nullopt},
      {"%F", "0000-06-15", std::nullopt},
      {"%Y-%j", "0000-167", std::nullopt},
      {"%G-W%V-%u", "0000-W24-4", std::nullopt},
      {"%F", "2147483648-01-01", std::nullopt},
      {"%F", "-2147483649-12-31", std::nullopt},
      {"%F", "-2147483648-01-01", Date(1, 1, -2147483647 - 1)},
      {"%C%y-%m-%d", "2001-02-12", Date(2, 12, 2001)},
      {"%Y-%m-%d", "+2001-02-12", Date(2, 12, 2001)},
      // %C and %y split as Format writes them, for every year.
      {"%C%y-%m-%d", "-199-03-04", Date(3, 4, -1)},
      {"%C%y-%m-%d", "-201-03-04", Date(3, 4, -199)},
      {"%C%y-%m-%d", "20001-06-15", Date(6, 15, 20001)},
      {"%C%y-%m-%d", "123456-06-15", Date(6, 15, 123456)},
      {"%C %m %d", "-1 02 12", Date(2, 12, -100)},
      // A lone %g is the week-year modulo 100, whatever the century.
      {"%F %g", "2100-06-15 00", Date(6, 15, 2100)},
      {"%F %g", "1900-06-15 00", Date(6, 15, 1900)},
      {"%F %g", "2100-06-15 01", std::nullopt},
      {"%F %g", "2005-01-01 04", Date(1, 1, 2005)},
      {"%G-%g-W%V-%u", "2001-02-W07-1", std::nullopt},
      {"%G-%g-W%V-%u", "2001-01-W07-1", Date(2, 12, 2001)},
      // A literal digit after a year is the pattern's, not the year's.
      {"%Y1%j", "-1536239061156", Date(6, 5, -153623906)},
      {"%Y1%j", "200111560", std::nullopt},
      {"%Y%m%d", "123450615", Date(6, 15, 12345)},
      {"%Y%e %m", "12345 5 02", Date(2, 5, 12345)},
      // Zeros of a wide width, more digits than any year has, before a
      // number.
      {"%62C%j",
       "0000000000000000000000000000000000000000000000000000000000001"
       "9023",
       Date(1, 23, 1900)},
      {"%064Y%m%d", "00000000000000000000000000000000000000000000000000000000000020010212",
       Date(2, 12, 2001)},
      // A field in a run of numbers after a year that could take more of it
      // (found by the pattern fuzzer).
      {"%_Y%4m%e", "   50004 3", Date(4, 3, 5)},
      {"%_y%2m%e", " 004 3", Date(4, 3, 2000)},
      {"\n%_y%m%#e", "\n 109 4", Date(9, 4, 2001)},  // the blank taken by the line end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateType::Parse(c.pattern, c.text), c.expected) << c.pattern << " on " << c.text;
  }
}

}  // namespace
