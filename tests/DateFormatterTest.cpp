// The formatters of DateType: fmt::formatter (datedriver/fmt.h) where fmt is
// found, std::formatter where the standard library has <format>, one grammar
// for both, and in char and wchar_t. Where std::chrono formats
// year_month_day, every conversion against it for every day of years 1000 to
// 9999.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "ConsoleCapture.h"
#include "Sanitized.h"
#include "datedriver/DateType.h"
#if defined(DATEDRIVER_TEST_FMT)
#include <fmt/xchar.h>

#include "datedriver/fmt.h"
#endif
#if defined(DATEDRIVER_HAS_FORMAT)
#include <format>
#endif

using datedriver::DateType;
namespace chrono = std::chrono;

// Every allocation through the global operator new in this program is
// counted, so that a test sees whether formatting allocates.
namespace {
std::atomic<std::size_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) {
    return memory;
  }
  throw std::bad_alloc();
}
// Out of line, so that no caller sees free() given what operator new gave
// (which g++ would warn of).
[[gnu::noinline]] void operator delete(void* memory) noexcept {
  std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t /*size*/) noexcept {
  std::free(memory);
}

namespace {

const DateType kGroundHogDay(2, 12, 2001);

// Each library formats at run time, so that a refused format string is seen as the
// library's own format error.
#if defined(DATEDRIVER_TEST_FMT)
struct Fmt {
  template <typename... Args>
  static std::string Format(std::string_view format, const Args&... args) {
    return fmt::vformat(format, fmt::make_format_args(args...));
  }
  template <typename... Args>
  static std::wstring Wide(std::wstring_view format, const Args&... args) {
    return fmt::vformat(fmt::wstring_view(format.data(), format.size()),
                        fmt::make_wformat_args(args...));
  }
  // Writes into `out`, which has room for `room` characters, and gives the
  // length written.
  template <typename... Args>
  static std::size_t FormatTo(char* out, std::size_t room, std::string_view format,
                              const Args&... args) {
    return fmt::vformat_to_n(out, room, format, fmt::make_format_args(args...)).size;
  }
  using Error = fmt::format_error;
};
#endif
#if defined(DATEDRIVER_HAS_FORMAT)
struct Std {
  template <typename... Args>
  static std::string Format(std::string_view format, const Args&... args) {
    return std::vformat(format, std::make_format_args(args...));
  }
  template <typename... Args>
  static std::wstring Wide(std::wstring_view format, const Args&... args) {
    return std::vformat(format, std::make_wformat_args(args...));
  }
  // Writes into `out`, which has room for every text written here.
  template <typename... Args>
  static std::size_t FormatTo(char* out, std::size_t /*room*/, std::string_view format,
                              const Args&... args) {
    return static_cast<std::size_t>(std::vformat_to(out, format, std::make_format_args(args...)) -
                                    out);
  }
  using Error = std::format_error;
};
#endif

// Holds no state; the type parameter only selects the library that a test calls.
template <typename Library>
class DateFormatter : public testing::Test {};

using Libraries = testing::Types<
#if defined(DATEDRIVER_TEST_FMT)
    Fmt
#if defined(DATEDRIVER_HAS_FORMAT)
    ,
#endif
#endif
#if defined(DATEDRIVER_HAS_FORMAT)
    Std
#endif
    >;

#if defined(DATEDRIVER_TEST_FMT) || defined(DATEDRIVER_HAS_FORMAT)
// Stands inside the #if because Libraries would be an empty type list with neither library
// present.
TYPED_TEST_SUITE(DateFormatter, Libraries);

// One format string of one date field and what it writes.
struct FormatCase {
  std::string_view format;
  DateType date;
  std::string_view text;
};

TYPED_TEST(DateFormatter, PlainFieldWritesWhatStreamOutputWritesInAnyText) {
  const DateType yearZero =
      *DateType::FromSysDays(datedriver::SysDays{chrono::sys_days{chrono::year{0} / 6 / 15}});
  const FormatCase cases[] = {
      {"{}", kGroundHogDay, "2/12/2001"},
      {"<td>{}</td>", kGroundHogDay, "<td>2/12/2001</td>"},
      {"{}<br>", kGroundHogDay, "2/12/2001<br>"},
      {"{}^_^", kGroundHogDay, "2/12/2001^_^"},
      {"{:}<br>", kGroundHogDay, "2/12/2001<br>"},
      {"{:}^_^", kGroundHogDay, "2/12/2001^_^"},
      {"{0}<{0}", kGroundHogDay, "2/12/2001<2/12/2001"},
      {"{:i}", kGroundHogDay, "2001-02-12"},
      {"{:*>14i}", DateType(12, 31, -5), "*-000005-12-31"},
      {"{}", yearZero, "ERROR: This is not a valid date."},
      {"{:%F}", yearZero, "0000-06-15"},
  };
  for (const auto& [format, date, text] : cases) {
    EXPECT_EQ(TypeParam::Format(format, date), text) << format;
  }
}

TYPED_TEST(DateFormatter, PatternWritesWhatFormatWrites) {
  using L = TypeParam;
  EXPECT_EQ(L::Format("{:%A, %B %e, %Y}", kGroundHogDay), "Monday, February 12, 2001");
  EXPECT_EQ(L::Format("{:%d.%m.%Y}", kGroundHogDay), "12.02.2001");
  EXPECT_EQ(L::Format("{:>20%A %e %B}", kGroundHogDay), "  Monday 12 February");
  EXPECT_EQ(L::Format("{:%-m/%-d/%-Y}", DateType(12, 31, -5)), "12/31/-5");
  // A pattern of one conversion, with the flag and without.
  EXPECT_EQ(L::Format("{:%-d}|{:%d}|{:%A}", DateType(2, 5, 2001), DateType(2, 5, 2001),
                      DateType(2, 5, 2001)),
            "5|05|Monday");
  EXPECT_EQ(L::Format("{:*>12%F}", kGroundHogDay), "**2001-02-12");
  EXPECT_EQ(L::Format("[{:%G-W%V-%u}]", DateType(1, 1, 2005)), "[2004-W53-6]");
  EXPECT_EQ(L::Format("{:%%|%n|%t}", kGroundHogDay), "%|\n|\t");
  EXPECT_EQ(L::Format("{:%Y\xe2\x86\x92%m}", kGroundHogDay),
            "2001\xe2\x86\x92"
            "02");
}

TYPED_TEST(DateFormatter, LoneFullDateHasTheYearsRuleBeyondFourDigits) {
  using L = TypeParam;
  // %F alone, at the ends of the four-digit years and past them: a year of
  // four digits at least, with a minus sign when negative.
  const struct {
    DateType date;
    std::string_view text;
  } cases[] = {{DateType(1, 1, 1000), "1000-01-01"},  {DateType(12, 31, 9999), "9999-12-31"},
               {DateType(12, 31, 999), "0999-12-31"}, {DateType(1, 1, 10000), "10000-01-01"},
               {DateType(12, 31, -1), "-0001-12-31"}, {DateType::Min(), "-2147483648-01-01"},
               {DateType::Max(), "2147483647-12-31"}};
  for (const auto& [date, text] : cases) {
    EXPECT_EQ(L::Format("{:%F}", date), text);
  }
}

TYPED_TEST(DateFormatter, FillAlignAndWidthApplyToTheWholeText) {
  const FormatCase cases[] = {
      {"{:>12}", kGroundHogDay, "   2/12/2001"},
      {"{:12}|", kGroundHogDay, "2/12/2001   |"},
      {"{:<11}|", kGroundHogDay, "2/12/2001  |"},
      {"{:0>12}", kGroundHogDay, "0002/12/2001"},
      {"{:*<14%F}", kGroundHogDay, "2001-02-12****"},
      // A '%' before an align mark is a fill, not a pattern.
      {"{:%<12}", kGroundHogDay, "2/12/2001%%%"},
      // A fill of several UTF-8 bytes is one character, and so is a pattern's.
      {"{:\xe2\x86\x92>12}", kGroundHogDay,
       "\xe2\x86\x92\xe2\x86\x92\xe2\x86\x92"
       "2/12/2001"},
      {"{:_^10%d\xe2\x86\x92%m}", kGroundHogDay,
       "__12\xe2\x86\x92"
       "02___"},
  };
  for (const auto& [format, date, text] : cases) {
    EXPECT_EQ(TypeParam::Format(format, date), text) << format;
  }
}

TYPED_TEST(DateFormatter, PatternLongerThanOneGatheringAlignsAsAWhole) {
  using L = TypeParam;
  std::string pattern;
  std::string text;
  for (int i = 0; i < 9; ++i) {
    pattern += "%d.%m.%Y, ";
    text += "12.02.2001, ";
  }
  EXPECT_EQ(L::Format("{:" + pattern + "}", kGroundHogDay), text);
  EXPECT_EQ(L::Format("{:*>120" + pattern + "}", kGroundHogDay), std::string(12, '*') + text);
  EXPECT_EQ(L::Format("{:*^111" + pattern + "}", kGroundHogDay),
            std::string(1, '*') + text + std::string(2, '*'));
}

TYPED_TEST(DateFormatter, CentredTextPutsTheOddFillOnTheRight) {
  using L = TypeParam;
  // Of the 12 - 9 = 3 fills, one goes to the left and two to the right.
  EXPECT_EQ(L::Format("{:*^12}", kGroundHogDay), "*2/12/2001**");
  EXPECT_EQ(L::Format("{:*^13}", kGroundHogDay), "**2/12/2001**");
  EXPECT_EQ(L::Format("{:*^11%F}", kGroundHogDay), "2001-02-12*");
}

TYPED_TEST(DateFormatter, TextThatFillsItsWidthGetsNoFill) {
  using L = TypeParam;
  // The widths equal the text's 9 characters or fall below them. A width is a minimum, so the text
  // is not cut either.
  for (const char* format : {"{:*<9}|", "{:*>9}|", "{:*^9}|", "{:*^4}|", "{:*<1}|"}) {
    EXPECT_EQ(L::Format(format, kGroundHogDay), "2/12/2001|") << format;
  }
  EXPECT_EQ(L::Format("{:*^10%F}|", kGroundHogDay), "2001-02-12|");
}

TYPED_TEST(DateFormatter, WidestWidthIsTakenStaticAndDynamic) {
  using L = TypeParam;
  // The limit comes from the library, but the formats below spell it as 4096 and 4097. A change of
  // kWidestDate has to be carried into them.
  const std::size_t widest = datedriver::detail::kWidestDate;
  const std::string padded = std::string(widest - 9, ' ') + "2/12/2001";
  EXPECT_EQ(L::Format("{:>4096}", kGroundHogDay), padded);
  EXPECT_EQ(L::Format("{:>{}}", kGroundHogDay, 4096), padded);
  EXPECT_EQ(L::Format("{0:>{1}}", kGroundHogDay, 4096), padded);
  // One past the limit is an error and is not clipped to the limit, whether the width is written
  // in the format or passed as an argument.
  EXPECT_THROW(L::Format("{:>4097}", kGroundHogDay), typename L::Error);
  EXPECT_THROW(L::Format("{:>{}}", kGroundHogDay, 4097), typename L::Error);
  EXPECT_EQ(L::Format("{:>{}}", kGroundHogDay, 12), "   2/12/2001");
  // An unsigned width is taken as well: 13 - 10 leaves three fills, one left and two right.
  EXPECT_EQ(L::Format("{:*^{}%F}", kGroundHogDay, 13U), "*2001-02-12**");
  EXPECT_THROW(L::Format("{:>{}}", kGroundHogDay, -1), typename L::Error);
  EXPECT_THROW(L::Format("{:>{}}", kGroundHogDay, "12"), typename L::Error);
  EXPECT_THROW(L::Format("{:>{}}", kGroundHogDay, 1.5), typename L::Error);
}

TYPED_TEST(DateFormatter, EveryFormatOutsideTheGrammarIsRefused) {
  using L = TypeParam;
  for (const char* format :
       {"{:=12}",  "{:*=12}", "{:*v12}", "{:I}",   "{:s}",   "{:.3}",   "{:12.3}",
        "{:+}",    "{:#}",    "{:010}",  "{:L}",   "{:ii}",  "{:i%F}",  "{:%Q}",
        "{:%}",    "{:%+F}",  "{:%Ey}",  "{:12%}", "{:%Y%}", "{:{<12}", "{:>{x}}",
        "{:>{}x}", "{:12 }",  "{: 12}",  "{:%d{}"}) {
    EXPECT_THROW(L::Format(format, kGroundHogDay, 12), typename L::Error) << format;
  }
}

// The fill is one code point, never '{' or '}': in UTF-8 for char, checked
// whole (its lead byte, each continuation byte, no overlong form, surrogate
// or value past U+10FFFF), so that nothing of the options is taken for it.
TYPED_TEST(DateFormatter, FillIsOneWholeCodePoint) {
  using L = TypeParam;
  struct Case {
    const char* format;
    const char* expected;  // nullptr: a format error
  };
  const Case cases[] = {
      {"{:\xC3\xA9>12}",
       "\xC3\xA9\xC3\xA9\xC3\xA9"
       "2/12/2001"},                                                // U+00E9
      {"{:\xE2\x82\xAC<11}", "2/12/2001\xE2\x82\xAC\xE2\x82\xAC"},  // U+20AC
      {"{:\xF0\x9F\x98\x80^11}",
       "\xF0\x9F\x98\x80"
       "2/12/2001\xF0\x9F\x98\x80"},  // U+1F600
      {"{:\xF4\x8F\xBF\xBF>10}",
       "\xF4\x8F\xBF\xBF"
       "2/12/2001"},                        // U+10FFFF
      {"{:\xF0}}}>12}", nullptr},           // a lead byte whose continuation is '}'
      {"{:\xC3>>12}", nullptr},             // a lead byte whose continuation is '>'
      {"{:\xC3\xC3>12}", nullptr},          // a lead byte where a continuation byte belongs
      {"{:\xFF\xFF\xFF\xFF>12}", nullptr},  // no lead byte
      {"{:\xA9>12}", nullptr},              // a continuation byte alone
      {"{:\xC0\xAF>12}", nullptr},          // '/' written overlong
      {"{:\xE0\x80\xAF>12}", nullptr},      // '/' written overlong in three bytes
      {"{:\xED\xA0\x80>12}", nullptr},      // a surrogate, U+D800
      {"{:\xF4\x90\x80\x80>12}", nullptr},  // U+110000
      {"{:\xC3\xA9"
       "12}",
       nullptr},  // a code point that no align mark follows
      {"{:{>12}", nullptr},
      {"{:}>12}", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    if (c.expected == nullptr) {
      EXPECT_THROW(L::Format(c.format, kGroundHogDay), typename L::Error);
    } else {
      EXPECT_EQ(L::Format(c.format, kGroundHogDay), c.expected);
    }
  }
}

// A width argument is an integer from 0 to 4096 of any type: a bool is none,
// and one above the limit is refused whatever its width in bits, a 128-bit
// one whose low 64 bits would be in range included.
TYPED_TEST(DateFormatter, WidthArgumentIsAnIntegerWithinTheLimitOfAnyType) {
  using L = TypeParam;
  EXPECT_THROW(L::Format("{:>{}}", kGroundHogDay, true), typename L::Error);
  EXPECT_EQ(L::Format("{:>{}}", kGroundHogDay, static_cast<unsigned char>(12)), "   2/12/2001");
  EXPECT_EQ(L::Format("{:>{}}", kGroundHogDay, 12ULL), "   2/12/2001");
  EXPECT_THROW(L::Format("{:>{}}", kGroundHogDay, (1ULL << 32) + 12), typename L::Error);
  EXPECT_THROW(L::Format("{:>{}}", kGroundHogDay, -1LL), typename L::Error);
#if defined(__SIZEOF_INT128__)
  __extension__ using Int128 = __int128;
  __extension__ using Uint128 = unsigned __int128;
  // libc++ hands a 128-bit argument to the visitor as a handle, which is no
  // width; elsewhere a 128-bit width within the limit is taken.
  for (const std::string_view format : {"{:>{}}", "{:>{}%F}"}) {
    for (const bool isSigned : {true, false}) {
      try {
        const std::string written = isSigned ? L::Format(format, kGroundHogDay, Int128{12})
                                             : L::Format(format, kGroundHogDay, Uint128{12});
        EXPECT_EQ(written.size(), 12U) << written;
      } catch (const typename L::Error& error) {
        EXPECT_STREQ(error.what(), "datedriver::DateType: the width argument is not an integer");
      }
    }
  }
  EXPECT_THROW(L::Format("{:>{}}", kGroundHogDay, (Uint128{1} << 64) + 12), typename L::Error);
  EXPECT_THROW(L::Format("{:>{}}", kGroundHogDay, (Int128{1} << 64) + 12), typename L::Error);
  EXPECT_THROW(L::Format("{:>{}}", kGroundHogDay, Int128{-1}), typename L::Error);
#endif
}

// One conversion followed by a literal is a pattern of its own, not the
// conversion alone; glibc's flags and widths go through the formatters as
// Format writes them.
TYPED_TEST(DateFormatter, PatternOfOneConversionAndALiteralWritesBoth) {
  using L = TypeParam;
  EXPECT_EQ(L::Format("{:%d.}", kGroundHogDay), "12.");
  EXPECT_EQ(L::Format("{:%Y!}", kGroundHogDay), "2001!");
  EXPECT_EQ(L::Format("{:%_5d}", kGroundHogDay), "   12");
  EXPECT_EQ(L::Format("{:%^a}|{:%10A}", kGroundHogDay, kGroundHogDay), "MON|    Monday");
  EXPECT_EQ(L::Format("{:>8%-A}", kGroundHogDay), "  Monday");
  EXPECT_THROW(L::Format("{:%65d}", kGroundHogDay), typename L::Error);
}

TYPED_TEST(DateFormatter, PatternOfADateThatIsNoDayIsAFormatError) {
  using L = TypeParam;
  DateType halfRead;
  {
    // The input stops before the year, so ReadDate leaves 30 February behind. The capture must be
    // alive during the read, and its scope ends before the checks.
    ConsoleCapture console("2 30");
    halfRead.ReadDate();
  }
  // Only the pattern throws; the plain field still writes the error text.
  EXPECT_THROW(L::Format("{:%F}", halfRead), typename L::Error);
  EXPECT_EQ(L::Format("{}", halfRead), "ERROR: This is not a valid date.");
}

TYPED_TEST(DateFormatter, DatesOwnTextAllocatesNothing) {
  using L = TypeParam;
  // The longest texts: of the calendar's first day, and of a date ReadDate
  // left half-read, whose ISO text has all three fields in full.
  DateType halfRead;
  {
    ConsoleCapture console("-2147483648 -2147483648 -2147483648");
    halfRead.ReadDate();
  }
  char out[64];
  for (const char* format : {"{}", "{:i}", "{:*>40i}", "{:%A, %B %e, %Y}", "{:^50%F}"}) {
    const std::size_t before = allocations.load();
    const std::size_t length = L::FormatTo(out, sizeof out, format, DateType::Min());
    EXPECT_EQ(allocations.load(), before) << format;
    EXPECT_GT(length, 0U) << format;
  }
  const std::size_t before = allocations.load();
  EXPECT_EQ(std::string_view(out, L::FormatTo(out, sizeof out, "{:i}", halfRead)),
            "-2147483648--2147483648--2147483648");
  EXPECT_EQ(allocations.load(), before);
  // The count sees an allocation where there is one.
  EXPECT_EQ(L::Format("{:>30i}", DateType::Min()), "             -2147483648-01-01");
  EXPECT_GT(allocations.load(), before);
}

TYPED_TEST(DateFormatter, WideTextAsNarrow) {
  using L = TypeParam;
  EXPECT_EQ(L::Wide(L"{}", kGroundHogDay), L"2/12/2001");
  EXPECT_EQ(L::Wide(L"{:>12%d.%m.%Y}", kGroundHogDay), L"  12.02.2001");
  EXPECT_EQ(L::Wide(L"{:%F}|{:%-e}", kGroundHogDay, DateType(2, 5, 2001)), L"2001-02-12|5");
  EXPECT_EQ(L::Wide(L"{:\u2192^11i}", kGroundHogDay), L"2001-02-12\u2192");
  EXPECT_EQ(L::Wide(L"{:%A %d\u20ac}", kGroundHogDay), L"Monday 12\u20ac");
  EXPECT_EQ(L::Wide(L"{:>{}}", kGroundHogDay, 10), L" 2/12/2001");
  EXPECT_THROW(L::Wide(L"{:%\u00e9}", kGroundHogDay), typename L::Error);
  EXPECT_THROW(L::Wide(L"{:I}", kGroundHogDay), typename L::Error);
}
#endif

// Literal format strings are checked at compile time; these compile.
#if defined(DATEDRIVER_TEST_FMT)
TEST(DateFormatterAtCompileTime, FmtTakesTheGrammar) {
  EXPECT_EQ(fmt::format("<td>{}</td>", kGroundHogDay), "<td>2/12/2001</td>");
  EXPECT_EQ(fmt::format("{:>{}}", kGroundHogDay, 10), " 2/12/2001");
  EXPECT_EQ(fmt::format("{:%A, %B %e, %Y}", kGroundHogDay), "Monday, February 12, 2001");
  EXPECT_EQ(fmt::format(L"{:%d.%m.%Y}", kGroundHogDay), L"12.02.2001");
}
#endif
#if defined(DATEDRIVER_HAS_FORMAT)
TEST(DateFormatterAtCompileTime, StdTakesTheGrammar) {
  EXPECT_EQ(std::format("<td>{}</td>", kGroundHogDay), "<td>2/12/2001</td>");
  EXPECT_EQ(std::format("{:>{}}", kGroundHogDay, 10), " 2/12/2001");
  EXPECT_EQ(std::format("{:%A, %B %e, %Y}", kGroundHogDay), "Monday, February 12, 2001");
  EXPECT_EQ(std::format(L"{:%d.%m.%Y}", kGroundHogDay), L"12.02.2001");
}

// std::chrono's formatter of year_month_day as the oracle: every conversion
// it has (all of Format's but the flag '-') for every day of years 1000 to
// 9999 in four parts (one era from 1900 under the sanitizers).
using testbuild::Years;

class DateFormatterAgainstChrono : public testing::TestWithParam<Years> {};

TEST_P(DateFormatterAgainstChrono, EveryConversionForEveryDayOfTheYears) {
  const chrono::sys_days first{chrono::year{GetParam().first} / 1 / 1};
  const chrono::sys_days last{chrono::year{GetParam().last} / 12 / 31};
  for (chrono::sys_days day = first; day <= last; day += chrono::days{1}) {
    const chrono::year_month_day date{day};
    // This format string and the one for DateType below must stay identical, or every day would
    // differ.
    const std::string expected = std::format(
        "{:%Y|%C|%y|%m|%d|%e|%j|%a|%A|%b|%h|%B|%u|%w|%G|%g|%V|%U|%W|%F|%D|%x|%n|%t|%%}", date);
    // The optional is dereferenced unchecked, which holds because each day from year 1000 on is a
    // valid date.
    const std::string written =
        std::format("{:%Y|%C|%y|%m|%d|%e|%j|%a|%A|%b|%h|%B|%u|%w|%G|%g|%V|%U|%W|%F|%D|%x|%n|%t|%%}",
                    *DateType::FromYearMonthDay(date));
    if (written != expected) {
      // FAIL leaves the test at the first differing day, so one wrong rule does not print a
      // message for every day.
      FAIL() << "chrono: " << expected << "\nours:   " << written;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FourDigitYears, DateFormatterAgainstChrono,
                         testing::ValuesIn(testbuild::OracleYears(4)), testbuild::YearsName);
#endif

}  // namespace
