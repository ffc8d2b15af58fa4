// Construction, validity, accessors, display and comparison of DateType.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <iostream>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

#include "CivilSteps.h"
#include "ConsoleCapture.h"
#include "Transcript.h"
#include "datedriver/DateType.h"

using datedriver::DateType;

namespace {

using civil::kMaxYear;
using civil::kMinYear;

using transcript::kConstructorError;
using transcript::kSetDateError;

// What PrintDate writes for a date.
std::string Printed(const DateType& date) {
  // The capture has to be in place before PrintDate runs. Tests such as DefaultIsJanuaryFirst2000
  // already hold a capture when they call this helper, so the two nest; those tests check their
  // own capture first and call Printed last.
  ConsoleCapture console;
  date.PrintDate();
  return console.Output();
}

// All three numbers are 32-bit, so the extreme values kMinYear and kMaxYear can also be tried as a
// month or a day.
struct ValidityCase {
  std::int32_t month;
  std::int32_t day;
  std::int32_t year;
  bool valid;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as ValidityCase. Without it a failing parameter would be listed as raw bytes rather
// than as 4/31/2005.
void PrintTo(const ValidityCase& c, std::ostream* os) {
  *os << c.month << "/" << c.day << "/" << c.year;
}

// The fixture has no state; it exists to tie the parameter type to the TEST_P below.
class ValidityRuleTest : public testing::TestWithParam<ValidityCase> {};

TEST_P(ValidityRuleTest, DecidesExactlyTheCalendarDates) {
  const ValidityCase& c = GetParam();
  // IsValidDate judges its arguments, not the object it is called on, so one fixed valid date
  // serves for every case.
  const DateType any(7, 4, 1776);
  EXPECT_EQ(any.IsValidDate(c.month, c.day, c.year), c.valid)
      << c.month << "/" << c.day << "/" << c.year;
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, ValidityRuleTest,
    testing::Values(
        // Month lengths, at both ends of every month.
        ValidityCase{1, 31, 2005, true}, ValidityCase{1, 32, 2005, false},
        ValidityCase{3, 31, 2005, true}, ValidityCase{4, 30, 2005, true},
        ValidityCase{4, 31, 2005, false}, ValidityCase{5, 31, 2005, true},
        ValidityCase{6, 31, 2005, false}, ValidityCase{7, 31, 2005, true},
        ValidityCase{8, 31, 2005, true}, ValidityCase{9, 31, 2005, false},
        ValidityCase{10, 31, 2005, true}, ValidityCase{11, 31, 2005, false},
        ValidityCase{12, 31, 2005, true}, ValidityCase{12, 32, 2005, false},
        ValidityCase{1, 1, 2005, true}, ValidityCase{1, 0, 2005, false},
        ValidityCase{5, -1, 2005, false},
        // Months outside 1 to 12, those whose low four bits name a month
        // (17, 31, -15) and those past the table's last entry among them.
        ValidityCase{0, 1, 2005, false}, ValidityCase{13, 1, 2005, false},
        ValidityCase{14, 1, 2005, false}, ValidityCase{15, 1, 2005, false},
        ValidityCase{16, 1, 2005, false}, ValidityCase{17, 1, 2005, false},
        ValidityCase{31, 1, 2005, false}, ValidityCase{-15, 1, 2005, false},
        ValidityCase{kMaxYear, 1, 2005, false}, ValidityCase{-1, 1, 2005, false},
        ValidityCase{kMinYear, 1, 2005, false}, ValidityCase{1, kMaxYear, 2005, false},
        // The leap rule on February 29.
        ValidityCase{2, 28, 1900, true}, ValidityCase{2, 29, 1900, false},
        ValidityCase{2, 29, 2000, true}, ValidityCase{2, 29, 2004, true},
        ValidityCase{2, 29, 2001, false}, ValidityCase{2, 29, 2400, true},
        ValidityCase{2, 29, 2100, false}, ValidityCase{2, 30, 2000, false},
        // Year 0 is never valid; negative years mirror the positive ones.
        ValidityCase{1, 1, 0, false}, ValidityCase{6, 15, 0, false}, ValidityCase{12, 31, 0, false},
        ValidityCase{12, 31, -1, true}, ValidityCase{2, 29, -1, false},
        ValidityCase{2, 29, -4, true}, ValidityCase{2, 29, -100, false},
        ValidityCase{2, 29, -400, true},
        // The ends of the 32-bit years: 2147483647 is a common year, -2147483648
        // is divisible by 400.
        ValidityCase{12, 31, kMaxYear, true}, ValidityCase{2, 29, kMaxYear, false},
        ValidityCase{1, 1, kMinYear, true}, ValidityCase{2, 29, kMinYear, true}));

TEST(DateTypeConstruction, DefaultIsJanuaryFirst2000) {
  ConsoleCapture console;
  const DateType taxDay;
  EXPECT_EQ(taxDay.YearIs(), 2000);
  EXPECT_EQ(taxDay.MonthIs(), 1);
  EXPECT_EQ(taxDay.DayIs(), 1);
  EXPECT_EQ(console.Output(), "");
  EXPECT_EQ(Printed(taxDay), "1/1/2000\n");
}

TEST(DateTypeConstruction, ValidDateIsStoredSilently) {
  ConsoleCapture console;
  // Both 2/12 and 12/2 are real dates, so swapping month and day would pass the validity check and
  // be noticed only through the accessors and the printed line.
  const DateType groundHogDay(2, 12, 2001);
  EXPECT_EQ(console.Output(), "");
  EXPECT_EQ(groundHogDay.YearIs(), 2001);
  EXPECT_EQ(groundHogDay.MonthIs(), 2);
  EXPECT_EQ(groundHogDay.DayIs(), 12);
  EXPECT_EQ(Printed(groundHogDay), "2/12/2001\n");
}

TEST(DateTypeConstruction, InvalidDateWritesErrorAndFallsBackToDefault) {
  // Each date fails for a different reason: 1900 is not a leap year, April has 30 days, there is
  // no month 13, and there is no year 0.
  for (const auto& [month, day, year] : {std::array{2, 29, 1900}, std::array{4, 31, 2005},
                                         std::array{13, 1, 2005}, std::array{1, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << month << "/" << day << "/" << year);
    // A fresh capture in each round keeps the expected output to a single error line instead of a
    // growing pile of them.
    ConsoleCapture console;
    const DateType date(month, day, year);
    EXPECT_EQ(console.Output(), kConstructorError);
    EXPECT_EQ(date.YearIs(), 2000);
    EXPECT_EQ(date.MonthIs(), 1);
    EXPECT_EQ(date.DayIs(), 1);
  }
}

TEST(DateTypeSetDate, StoresValidDateAndReturnsTrue) {
  // The date is built before the capture starts, so the output checked below comes from SetDate
  // alone.
  DateType groundHogDay(2, 12, 2001);
  ConsoleCapture console;
  EXPECT_TRUE(groundHogDay.SetDate(8, 8, 2005));
  EXPECT_EQ(console.Output(), "");
  EXPECT_EQ(Printed(groundHogDay), "8/8/2005\n");
}

// Each rejected date differs from 2/12/2001 in a field of its own, so a field
// stored before the check shows.
TEST(DateTypeSetDate, RejectsInvalidDateAndLeavesEveryField) {
  // 2/30/2001, 13/12/2001 and 2/12/0 each change one field of 2/12/2001, while the first and last
  // entries change all three.
  for (const auto& [month, day, year] :
       {std::array{4, 31, 2005}, std::array{2, 30, 2001}, std::array{13, 12, 2001},
        std::array{2, 12, 0}, std::array{0, 0, 0}}) {
    // The object is rebuilt in each round, so a field wrongly stored by one rejected date cannot
    // carry over into the next.
    DateType groundHogDay(2, 12, 2001);
    ConsoleCapture console;
    EXPECT_FALSE(groundHogDay.SetDate(month, day, year)) << month << "/" << day << "/" << year;
    EXPECT_EQ(console.Output(), kSetDateError);
    EXPECT_EQ(groundHogDay.YearIs(), 2001) << month << "/" << day << "/" << year;
    EXPECT_EQ(groundHogDay.MonthIs(), 2) << month << "/" << day << "/" << year;
    EXPECT_EQ(groundHogDay.DayIs(), 12) << month << "/" << day << "/" << year;
  }
}

TEST(DateTypePrintDate, WritesPlainDecimalMonthFirst) {
  EXPECT_EQ(Printed(DateType(12, 31, 1999)), "12/31/1999\n");
  EXPECT_EQ(Printed(DateType(3, 5, 7)), "3/5/7\n");
  EXPECT_EQ(Printed(DateType(2, 29, -4)), "2/29/-4\n");
  EXPECT_EQ(Printed(DateType(12, 31, kMaxYear)), "12/31/2147483647\n");
  EXPECT_EQ(Printed(DateType(1, 1, kMinYear)), "1/1/-2147483648\n");
}

TEST(DateTypePrintDate, DateInYearZeroPrintsTheErrorLine) {
  DateType date(1, 1, 1);
  // Stepping back one day from 1/1/1 lands in year 0. The constructor and SetDate both refuse that
  // year, so day arithmetic is what brings the object into this state.
  date.BackDays(1);
  EXPECT_EQ(Printed(date), "ERROR: This is not a valid date.\n");
}

// The expected results are exactly -1, 0 or 1, as seen from the left date; a comparison returning
// some other number of the right sign would fail.
struct ComparisonCase {
  DateType left;
  DateType right;
  std::int32_t comparedTo;
  std::int32_t comparedCentury;
};

// The fields are written through the accessors because PrintDate writes to standard output and
// could not fill the stream GoogleTest passes in.
void PrintTo(const ComparisonCase& c, std::ostream* os) {
  *os << c.left.MonthIs() << "/" << c.left.DayIs() << "/" << c.left.YearIs() << " vs "
      << c.right.MonthIs() << "/" << c.right.DayIs() << "/" << c.right.YearIs();
}

class ComparisonTest : public testing::TestWithParam<ComparisonCase> {};

TEST_P(ComparisonTest, OrdersDatesAndCenturies) {
  const ComparisonCase& c = GetParam();
  EXPECT_EQ(c.left.ComparedTo(c.right), c.comparedTo);
  // Swapping the operands must flip the sign, so each table row checks both directions, and an
  // equal pair must give 0 both ways.
  EXPECT_EQ(c.right.ComparedTo(c.left), -c.comparedTo);
  EXPECT_EQ(c.left.ComparedCentury(c.right), c.comparedCentury);
  EXPECT_EQ(c.right.ComparedCentury(c.left), -c.comparedCentury);
}

// The century results agree with year / 100 truncated toward zero. 2000 and 2099 both give 20,
// while 1999 gives 19 and 2100 gives 21. Years -50 and 50 both give 0, so they share a century,
// but -150 gives -1 and comes earlier. The last row puts the two extreme years side by side: their
// difference does not fit in 32 bits, so comparing by subtraction would overflow.
INSTANTIATE_TEST_SUITE_P(
    Examples, ComparisonTest,
    testing::Values(ComparisonCase{DateType(2, 2, 2000), DateType(4, 15, 1999), 1, 1},
                    ComparisonCase{DateType(2, 2, 2000), DateType(2, 2, 2000), 0, 0},
                    ComparisonCase{DateType(3, 1, 2000), DateType(2, 29, 2000), 1, 0},
                    ComparisonCase{DateType(5, 1, 2000), DateType(5, 2, 2000), -1, 0},
                    ComparisonCase{DateType(12, 31, 1999), DateType(1, 1, 2000), -1, -1},
                    ComparisonCase{DateType(1, 1, 2000), DateType(12, 31, 2099), -1, 0},
                    ComparisonCase{DateType(1, 1, 2100), DateType(12, 31, 2099), 1, 1},
                    ComparisonCase{DateType(1, 1, 2001), DateType(12, 31, 2001), -1, 0},
                    ComparisonCase{DateType(1, 1, -50), DateType(1, 1, 50), -1, 0},
                    ComparisonCase{DateType(1, 1, -150), DateType(1, 1, -50), -1, -1},
                    ComparisonCase{DateType(1, 1, kMinYear), DateType(12, 31, kMaxYear), -1, -1}));

}  // namespace

namespace {

// Standard output that counts its flushes.
class CountedFlushes : public std::stringbuf {
 public:
  int Flushes() const { return flushes_; }

 protected:
  // Flushing an ostream calls its buffer's sync, so each flush lands here. Returning 0 reports
  // success; -1 would make the stream set badbit.
  int sync() override {
    ++flushes_;
    return 0;
  }

 private:
  int flushes_ = 0;
};

TEST(DateTypePrintDate, EndsItsLineAndFlushes) {
  // Declared before the capture that uses it, so the buffer is destroyed after it.
  CountedFlushes output;
  ConsoleCapture console("", &output);
  DateType(2, 12, 2001).PrintDate();
  EXPECT_EQ(output.str(), "2/12/2001\n");
  // With no flush the line could sit in the buffer, and a second flush would be wasted work, so
  // the count must be exactly one.
  EXPECT_EQ(output.Flushes(), 1);
}

// PrintDate and the error lines are plain operations on std::cout: a failed
// stream writes nothing, and once cleared it writes again. Nothing of an
// earlier call is remembered.
TEST(DateTypePrintDate, FollowsTheStateOfStandardOutput) {
  ConsoleCapture console;
  const DateType date(2, 12, 2001);
  // With badbit set, insertions into std::cout do nothing, so the date line and both error lines
  // that follow are lost.
  std::cout.setstate(std::ios::badbit);
  date.PrintDate();
  const DateType invalid(2, 30, 2001);
  DateType set = date;
  // The return value depends on the date alone: SetDate still reports the refusal when its message
  // cannot be written.
  EXPECT_FALSE(set.SetDate(2, 30, 2001));
  EXPECT_EQ(console.Output(), "");
  // The error state stays on std::cout until it is cleared. The same three steps then run again,
  // and the output must hold one line from each, with nothing left over from the first round.
  std::cout.clear();
  date.PrintDate();
  const DateType invalidAgain(2, 30, 2001);
  EXPECT_FALSE(set.SetDate(2, 30, 2001));
  EXPECT_EQ(console.Output(), "2/12/2001\n" + kConstructorError + kSetDateError);
}

// The checked factory and the validity of a date write nothing, for any input.
TEST(DateTypeFromMonthDayYear, GivesTheValidDateAndNothingElseSilently) {
  ConsoleCapture console;
  // The factory returns an optional, which equals a DateType only when it holds one with that
  // value; an empty result would fail here.
  EXPECT_EQ(DateType::FromMonthDayYear(2, 12, 2001), DateType(2, 12, 2001));
  EXPECT_EQ(DateType::FromMonthDayYear(2, 29, -4), DateType(2, 29, -4));
  EXPECT_EQ(DateType::FromMonthDayYear(12, 31, kMaxYear), DateType(12, 31, kMaxYear));
  for (const auto& [month, day, year] :
       {std::array{2, 29, 2001}, std::array{1, 1, 0}, std::array{13, 1, 1}, std::array{0, 1, 1},
        std::array{4, 31, 1}, std::array{1, 0, 1}, std::array{kMinYear, kMinYear, kMinYear},
        std::array{kMaxYear, kMaxYear, kMaxYear}}) {
    EXPECT_EQ(DateType::FromMonthDayYear(month, day, year), std::nullopt)
        << month << "/" << day << "/" << year;
  }
  // The factory refuses year 0, so IsValid is tested on a date moved there by BackDays.
  DateType yearZero(1, 1, 1);
  yearZero.BackDays(1);
  EXPECT_FALSE(yearZero.IsValid());
  EXPECT_TRUE(DateType(2, 29, 2000).IsValid());
  EXPECT_EQ(console.Output(), "");
}

// Three bare numbers never become a date unseen: the constructor is explicit.
template <typename T>
constexpr bool kCopyListInitializable = requires(void (*take)(T)) {
  // Passing a braced list to a parameter of type T is copy-list-initialization, which an explicit
  // constructor makes ill-formed. The requires expression then yields false instead of stopping
  // the build.
  take({2, 12, 2001});
};
struct ThreeInts {
  int a;
  int b;
  int c;
};
// This is the control: if the check were false for every type, the assertion on DateType below
// would pass without proving anything.
static_assert(kCopyListInitializable<ThreeInts>, "the check itself can say yes");
static_assert(!kCopyListInitializable<DateType>, "the three-number constructor is explicit");

// A valid date is a constant expression; an invalid one, which writes the
// constructor's error line, is not.
template <int kMonth, int kDay, int kYear>
concept ConstantDate = requires {
  typename std::integral_constant<int, DateType(kMonth, kDay, kYear).DayIs()>;
};
// ConstantDate uses DayIs() as a template argument, which forces the whole construction to happen
// at compile time. If that is impossible, the concept is simply false, so rejected dates can be
// asserted too.
static_assert(ConstantDate<2, 12, 2001>);
static_assert(ConstantDate<2, 29, 2000>);
static_assert(!ConstantDate<2, 30, 2001>, "an invalid date in a constant expression compiles");
static_assert(!ConstantDate<1, 1, 0>, "year 0 in a constant expression compiles");

struct Typed {
  std::string output;
  DateType date;
};

// ReadDate on a default date with `input` typed.
Typed ReadDateFrom(const std::string& input) {
  const ConsoleCapture console(input);
  DateType date;
  // ReadDate asks again after a refused entry, so each input used with this helper ends in a line
  // holding an acceptable date.
  date.ReadDate();
  return {console.Output(), date};
}

// A number past the 32-bit range is refused however long it is, even where
// its digits taken modulo 2^32 or 2^64 would make 3 (4294967299 is 2^32 + 3,
// 18446744073709551619 is 2^64 + 3): the rest of its line is dropped and the
// whole date asked again.
TEST(DateTypeReadDate, NumberPastTheThirtyTwoBitRangeIsRefusedAtEveryLength) {
  const std::string longest(40, '9');
  // The list type is spelled out because the entries mix string literals with std::string, from
  // which no common type would be deduced. The list begins one past the largest value and its
  // negative half one below the smallest. The negative entries wrap to 3 as well: -4294967293 is 3
  // - 2^32.
  for (const std::string& number : std::initializer_list<std::string>{
           "2147483648", "4294967299", "21474836470", "214748364700", "18446744073709551619",
           longest, "-2147483649", "-4294967293", "-21474836480", "-214748364800",
           "-18446744073709551613", "-" + longest}) {
    SCOPED_TRACE(number);
    const std::string retry = transcript::kRetry + transcript::FieldPrompts();
    // The refused number comes first, so one prompt has appeared. If " 1 2001" were not dropped,
    // the 1 would be taken as the month of the second attempt.
    const Typed asMonth = ReadDateFrom(number + " 1 2001\n2 12 2001\n");
    EXPECT_EQ(asMonth.output, transcript::DateEntryUpTo(1) + retry);
    EXPECT_EQ(asMonth.date, DateType(2, 12, 2001));
    // The month 3 was already accepted when the day is refused. The result 2/12/2001 shows that it
    // is discarded along with the rest of the entry.
    const Typed asDay = ReadDateFrom("3 " + number + " 2001\n2 12 2001\n");
    EXPECT_EQ(asDay.output, transcript::DateEntryUpTo(2) + retry);
    EXPECT_EQ(asDay.date, DateType(2, 12, 2001));
    const Typed asYear = ReadDateFrom("3 1 " + number + "\n2 12 2001\n");
    EXPECT_EQ(asYear.output, transcript::DateEntry() + retry);
    EXPECT_EQ(asYear.date, DateType(2, 12, 2001));
  }
}

// A leading "+" is read as the number's sign, and the widest numbers are
// taken whole.
TEST(DateTypeReadDate, TakesAPlusSignAndTheWidestNumbers) {
  // Leading zeros do not count against the range, so -0002147483648 is still the smallest year.
  // Its magnitude is one more than the largest positive 32-bit value, so reading the digits into a
  // positive 32-bit number and negating afterwards would not work.
  for (const auto& [typed, expected] :
       {std::pair{"+3 1 2001\n", DateType(3, 1, 2001)},
        std::pair{"3 +1 +2001\n", DateType(3, 1, 2001)},
        std::pair{"3 1 +2147483647\n", DateType(3, 1, kMaxYear)},
        std::pair{"3 1 2147483647\n", DateType(3, 1, kMaxYear)},
        std::pair{"3 1 -2147483648\n", DateType(3, 1, kMinYear)},
        std::pair{"+03 +0001 -0002147483648\n", DateType(3, 1, kMinYear)}}) {
    const Typed read = ReadDateFrom(typed);
    // Exactly one round of prompts means the input was accepted at the first attempt.
    EXPECT_EQ(read.output, transcript::DateEntry()) << typed;
    EXPECT_EQ(read.date, expected) << typed;
  }
}

// The package version CMake gives find_package is read from the header's
// macro; the two must name the same release (major * 10000 + minor * 100 +
// patch, as the header says).
TEST(DateTypeVersion, MacroIsThePackageVersion) {
  // Parts 1, 2 and 3 would give 10203. The encoding is unambiguous only while minor and patch stay
  // below 100: 1.100.0 and 2.0.0 would both give 20000.
  EXPECT_EQ(DATEDRIVER_VERSION, DATEDRIVER_PACKAGE_VERSION_MAJOR * 10000 +
                                    DATEDRIVER_PACKAGE_VERSION_MINOR * 100 +
                                    DATEDRIVER_PACKAGE_VERSION_PATCH);
}

}  // namespace
