// BusinessCalendar against one-day steps written plainly, its errors, the
// holiday rules on the holidays of real calendars, and the Easter computus
// against an independent formulation over the whole calendar. numpy's busday
// functions are compared in BusinessNumpy.py, dateutil's easter in
// EasterDateutil.py.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "CivilSteps.h"
#include "TestDates.h"
#include "datedriver/BusinessDays.h"
#include "datedriver/DateType.h"

namespace {

using datedriver::BusinessCalendar;
using datedriver::BusinessCalendarResult;
using datedriver::CalendarError;
using datedriver::DateType;
using datedriver::HolidayRule;
using datedriver::Observance;
using datedriver::Roll;

constexpr std::array<Roll, 5> kRolls = {Roll::kFollowing, Roll::kPreceding,
                                        Roll::kModifiedFollowing, Roll::kModifiedPreceding,
                                        Roll::kNone};

std::int64_t DayOf(const DateType& date) {
  return date.ToSysDays().time_since_epoch().count();
}

DateType DateOfDay(std::int64_t day) {
  return *DateType::FromSysDays(datedriver::SysDays{datedriver::Days{day}});
}

std::string Shown(const std::optional<DateType>& date) {
  return date ? civil::Shown(testdates::Fields(*date)) : "no date";
}

// The calendar a test needs, which it must be able to make.
BusinessCalendar Made(const BusinessCalendarResult& made) {
  EXPECT_EQ(made.error, CalendarError::kNone) << BusinessCalendarErrorText(made.error);
  return made.calendar.value_or(BusinessCalendar());
}

// A business calendar said plainly: a set of working weekdays (Monday 0) and
// a set of holidays, and every answer found by one-day steps.
struct Plain {
  unsigned mask;
  std::set<std::int64_t> holidays;

  static constexpr std::int64_t kFirst = civil::kFirstDay;
  static constexpr std::int64_t kLast = civil::kLastDay;

  bool Busy(std::int64_t day) const {
    // 1/5/1970, day 4, was a Monday.
    const auto weekday = static_cast<unsigned>(((day - 4) % 7 + 7) % 7);
    return ((mask >> weekday) & 1U) != 0 && !holidays.contains(day);
  }
  // The first business day from `day` on in direction `step`, or none at the
  // calendar's end.
  std::optional<std::int64_t> Seek(std::int64_t day, int step) const {
    while (day >= kFirst && day <= kLast) {
      if (Busy(day)) {
        return day;
      }
      day += step;
    }
    return std::nullopt;
  }
  static bool SameMonth(std::int64_t a, std::int64_t b) {
    const civil::Ymd x = testdates::Fields(DateOfDay(a));
    const civil::Ymd y = testdates::Fields(DateOfDay(b));
    return x.year == y.year && x.month == y.month;
  }
  std::optional<std::int64_t> Adjust(std::int64_t day, Roll roll) const {
    if (Busy(day)) {
      return day;
    }
    const std::optional<std::int64_t> next = Seek(day, 1);
    const std::optional<std::int64_t> previous = Seek(day, -1);
    switch (roll) {
      case Roll::kFollowing:
        return next;
      case Roll::kPreceding:
        return previous;
      case Roll::kModifiedFollowing:
        return next && SameMonth(*next, day) ? next : previous;
      case Roll::kModifiedPreceding:
        return previous && SameMonth(*previous, day) ? previous : next;
      case Roll::kNone:
        return std::nullopt;
    }
    return std::nullopt;
  }
  std::optional<std::int64_t> Add(std::int64_t day, std::int64_t count, Roll roll) const {
    std::optional<std::int64_t> at = Adjust(day, roll);
    const int step = count < 0 ? -1 : 1;
    for (std::int64_t left = count < 0 ? -count : count; at && left > 0; --left) {
      at = Seek(*at + step, step);
    }
    return at;
  }
  std::int64_t Between(std::int64_t from, std::int64_t to) const {
    std::int64_t count = 0;
    for (std::int64_t day = std::min(from, to); day < std::max(from, to); ++day) {
      count += Busy(day) ? 1 : 0;
    }
    return from <= to ? count : -count;
  }
};

std::optional<std::int64_t> DayOf(const std::optional<DateType>& date) {
  if (!date) {
    return std::nullopt;
  }
  return DayOf(*date);
}

// Random calendars with holidays crowded into a window, and every operation
// on the days of that window, against the one-day steps. Windows near both
// ends of the calendar and around year 0 too, where moves leave it.
TEST(BusinessCalendar, MatchesOneDayStepsOnRandomCalendars) {
  std::mt19937_64 random(20010212);
  const std::array<std::int64_t, 4> windows = {DayOf(DateType(1, 1, 2001)), Plain::kFirst,
                                               Plain::kLast - 120, DayOf(DateType(11, 1, -1))};
  for (int round = 0; round < 60; ++round) {
    Plain plain{static_cast<unsigned>(random() % 127 + 1), {}};
    const std::int64_t start = windows[static_cast<std::size_t>(round) % windows.size()];
    std::vector<DateType> holidays;
    const auto holidayCount = static_cast<int>(random() % 40);
    for (int index = 0; index < holidayCount; ++index) {
      const std::int64_t day = start + static_cast<std::int64_t>(random() % 121);
      const DateType date = DateOfDay(day);
      if (date.IsValid()) {
        holidays.push_back(date);
        plain.holidays.insert(day);
      }
    }
    std::string digits;
    for (unsigned day = 0; day < 7; ++day) {
      digits += ((plain.mask >> day) & 1U) != 0 ? '1' : '0';
    }
    const BusinessCalendar calendar = Made(BusinessCalendar::FromWeekmask(digits, holidays));
    for (std::int64_t day = start; day < start + 121; ++day) {
      const DateType date = DateOfDay(day);
      ASSERT_EQ(calendar.IsBusinessDay(date), plain.Busy(day)) << digits << " " << Shown(date);
      const auto count = static_cast<std::int64_t>(random() % 41) - 20;
      const std::int64_t other = start + static_cast<std::int64_t>(random() % 121);
      for (const Roll roll : kRolls) {
        ASSERT_EQ(DayOf(calendar.Adjust(date, roll)), plain.Adjust(day, roll))
            << digits << " " << Shown(date) << " roll " << static_cast<int>(roll);
        ASSERT_EQ(DayOf(calendar.AddBusinessDays(date, count, roll)), plain.Add(day, count, roll))
            << digits << " " << Shown(date) << " count " << count << " roll "
            << static_cast<int>(roll);
      }
      ASSERT_EQ(calendar.BusinessDaysBetween(date, DateOfDay(other)), plain.Between(day, other))
          << digits << " " << Shown(date) << " to " << Shown(DateOfDay(other));
    }
  }
}

// A move by the business days between two business days lands on the
// second, however far apart; a count past the calendar's ends is no date.
TEST(BusinessCalendar, MovesByTheCountBetweenAndStopsAtTheCalendarsEnds) {
  const std::vector<DateType> holidays = {DateType(12, 25, 2001), DateType(1, 1, -2147483648),
                                          DateType(12, 29, 2147483647)};
  const BusinessCalendar calendar = Made(BusinessCalendar::FromWeekmask("1111100", holidays));
  const DateType first = *calendar.Adjust(DateType::Min(), Roll::kFollowing);
  const DateType last = *calendar.Adjust(DateType::Max(), Roll::kPreceding);
  const std::int64_t all = calendar.BusinessDaysBetween(first, last);
  EXPECT_EQ(calendar.AddBusinessDays(first, all, Roll::kNone), last);
  EXPECT_EQ(calendar.AddBusinessDays(last, -all, Roll::kNone), first);
  EXPECT_EQ(calendar.BusinessDaysBetween(last, first), -all);
  EXPECT_EQ(calendar.AddBusinessDays(last, 1, Roll::kNone), std::nullopt);
  EXPECT_EQ(calendar.AddBusinessDays(first, -1, Roll::kNone), std::nullopt);
  for (const std::int64_t count :
       {std::int64_t{INT64_MAX}, std::int64_t{INT64_MIN}, std::int64_t{1} << 42,
        -(std::int64_t{1} << 42), std::int64_t{1} << 62, -(std::int64_t{1} << 62)}) {
    EXPECT_EQ(calendar.AddBusinessDays(DateType(2, 12, 2001), count, Roll::kFollowing),
              std::nullopt)
        << count;
  }
  // 1/1/-2147483648 is a holiday, and the first working weekday after it
  // the first business day.
  EXPECT_FALSE(calendar.IsBusinessDay(DateType::Min()));
  EXPECT_EQ(calendar.BusinessDaysBetween(DateType::Min(), first), 0);
}

TEST(BusinessCalendar, AnswersTheExamplesOfItsDocumentation) {
  const std::vector<DateType> christmas = {DateType(12, 25, 2001)};
  const BusinessCalendar calendar =
      Made(BusinessCalendar::FromWeekmask("Mon Tue Wed Thu Fri", christmas));
  EXPECT_EQ(calendar.AddBusinessDays(DateType(12, 21, 2001), 2, Roll::kFollowing),
            DateType(12, 26, 2001));
  const BusinessCalendar plain;
  EXPECT_TRUE(plain.IsBusinessDay(DateType(2, 12, 2001)));
  EXPECT_FALSE(plain.IsBusinessDay(DateType(2, 17, 2001)));
  EXPECT_EQ(plain.Adjust(DateType(3, 31, 2001), Roll::kModifiedFollowing), DateType(3, 30, 2001));
  EXPECT_EQ(plain.Adjust(DateType(3, 31, 2001), Roll::kFollowing), DateType(4, 2, 2001));
  EXPECT_EQ(plain.Adjust(DateType(9, 1, 2001), Roll::kModifiedPreceding), DateType(9, 3, 2001));
  EXPECT_EQ(plain.Adjust(DateType(9, 1, 2001), Roll::kNone), std::nullopt);
  EXPECT_EQ(plain.AddBusinessDays(DateType(2, 16, 2001), 1, Roll::kFollowing),
            DateType(2, 19, 2001));
  EXPECT_EQ(plain.BusinessDaysBetween(DateType(2, 12, 2001), DateType(2, 19, 2001)), 5);
  EXPECT_EQ(plain.BusinessDaysBetween(DateType(2, 19, 2001), DateType(2, 12, 2001)), -5);
  EXPECT_EQ(plain.FirstBusinessDayOfMonth(2001, 9), DateType(9, 3, 2001));
  EXPECT_EQ(plain.LastBusinessDayOfMonth(2001, 3), DateType(3, 30, 2001));
  EXPECT_EQ(plain.Weekmask(), "1111100");
  EXPECT_FALSE(plain.IsWorkingWeekday(std::chrono::Saturday));
  EXPECT_TRUE(plain.IsWorkingWeekday(std::chrono::Monday));
}

// The month's ends: no date for a month that is none, or for year 0; a
// month without a business day gives the neighbour's, as Adjust does.
TEST(BusinessCalendar, FindsTheMonthsFirstAndLastBusinessDays) {
  const BusinessCalendar plain;
  EXPECT_EQ(plain.FirstBusinessDayOfMonth(2001, 0), std::nullopt);
  EXPECT_EQ(plain.LastBusinessDayOfMonth(2001, 13), std::nullopt);
  EXPECT_EQ(plain.FirstBusinessDayOfMonth(0, 1), std::nullopt);
  EXPECT_EQ(plain.LastBusinessDayOfMonth(2147483647, 12), DateType(12, 31, 2147483647));
  std::vector<DateType> february;
  for (int day = 1; day <= 28; ++day) {
    february.push_back(DateType(2, day, 2001));
  }
  const BusinessCalendar closed = Made(BusinessCalendar::FromWeekmask("1111100", february));
  EXPECT_EQ(closed.FirstBusinessDayOfMonth(2001, 2), DateType(3, 1, 2001));
  EXPECT_EQ(closed.LastBusinessDayOfMonth(2001, 2), DateType(1, 31, 2001));
  EXPECT_EQ(closed.Adjust(DateType(2, 14, 2001), Roll::kModifiedFollowing), DateType(1, 31, 2001));
  EXPECT_EQ(closed.Adjust(DateType(2, 14, 2001), Roll::kModifiedPreceding), DateType(3, 1, 2001));
}

// Every form of a weekmask makes the same calendar.
TEST(BusinessCalendar, TakesEveryFormOfAWeekmask) {
  const std::array<std::chrono::weekday, 3> weekend = {std::chrono::Sunday, std::chrono::Friday,
                                                       std::chrono::Saturday};
  const std::vector<BusinessCalendarResult> forms = {
      BusinessCalendar::FromWeekmask("0000111"), BusinessCalendar::FromWeekmask("Fri Sat Sun"),
      BusinessCalendar::FromWeekmask("SunSatFri"), BusinessCalendar::FromWeekmask(" Sat\tSun Fri "),
      BusinessCalendar::FromWeekdays(weekend)};
  for (const BusinessCalendarResult& form : forms) {
    EXPECT_EQ(Made(form).Weekmask(), "0000111");
  }
}

// Bad input gets its own reason and no calendar.
TEST(BusinessCalendar, RefusesBadWeekmasksAndHolidaysWithTheReason) {
  struct Case {
    std::string_view weekmask;
    CalendarError error;
  };
  for (const Case& bad :
       {Case{"", CalendarError::kNoWorkingDay}, Case{"0000000", CalendarError::kNoWorkingDay},
        Case{"  ", CalendarError::kNoWorkingDay}, Case{"111110", CalendarError::kBadWeekmask},
        Case{"11111000", CalendarError::kBadWeekmask},
        Case{"Mon Tue Fri Sat Sun Mon", CalendarError::kDayTwice},
        Case{"Mon Tue Wex", CalendarError::kUnknownDayName},
        Case{"mon", CalendarError::kUnknownDayName}, Case{"Monday", CalendarError::kUnknownDayName},
        Case{"1111100 Sat", CalendarError::kUnknownDayName}}) {
    const BusinessCalendarResult made = BusinessCalendar::FromWeekmask(bad.weekmask);
    EXPECT_FALSE(made.calendar.has_value()) << bad.weekmask;
    EXPECT_EQ(made.error, bad.error) << bad.weekmask;
  }
  EXPECT_EQ(BusinessCalendar::FromWeekdays({}).error, CalendarError::kNoWorkingDay);
  const std::array<std::chrono::weekday, 2> twice = {std::chrono::Monday, std::chrono::Monday};
  EXPECT_EQ(BusinessCalendar::FromWeekdays(twice).error, CalendarError::kDayTwice);
  const std::array<std::chrono::weekday, 1> none = {std::chrono::weekday{8}};
  EXPECT_EQ(BusinessCalendar::FromWeekdays(none).error, CalendarError::kInvalidWeekday);
  DateType yearZero(1, 1, 1);
  yearZero.BackDays(1);
  const std::vector<DateType> invalid = {DateType(12, 25, 2001), yearZero};
  EXPECT_EQ(BusinessCalendar::FromWeekmask("1111100", invalid).error,
            CalendarError::kInvalidHoliday);
  const std::vector<DateType> halfRead = {testdates::HalfRead("13 40 2001")};
  EXPECT_EQ(BusinessCalendar::FromWeekmask("1111100", halfRead).error,
            CalendarError::kInvalidHoliday);
  // Each reason in words of its own.
  std::set<std::string_view> texts;
  for (int error = 0; error <= static_cast<int>(CalendarError::kTooManyHolidays); ++error) {
    texts.insert(datedriver::BusinessCalendarErrorText(static_cast<CalendarError>(error)));
  }
  EXPECT_EQ(texts.size(), static_cast<std::size_t>(CalendarError::kTooManyHolidays) + 1);
  EXPECT_EQ(datedriver::BusinessCalendarErrorText(CalendarError::kDayTwice),
            "the weekmask names a day twice");
}

// Holidays in any order, twice, or on days off change nothing more than
// each holiday on a working day once.
TEST(BusinessCalendar, IgnoresDuplicatesAndHolidaysOnDaysOff) {
  const std::vector<DateType> messy = {DateType(12, 26, 2001), DateType(12, 22, 2001),
                                       DateType(12, 25, 2001), DateType(12, 26, 2001),
                                       DateType(12, 23, 2001)};
  const BusinessCalendar calendar = Made(BusinessCalendar::FromWeekmask("1111100", messy));
  EXPECT_EQ(calendar.Holidays(),
            (std::vector<DateType>{DateType(12, 25, 2001), DateType(12, 26, 2001)}));
  EXPECT_EQ(calendar.BusinessDaysBetween(DateType(12, 24, 2001), DateType(12, 31, 2001)), 3);
}

// A date ReadDate left half-read is no business day and moves nowhere.
TEST(BusinessCalendar, GivesNoAnswerForAHalfReadDate) {
  const DateType halfRead = testdates::HalfRead("13 40 2001");
  const BusinessCalendar calendar;
  EXPECT_FALSE(calendar.IsBusinessDay(halfRead));
  EXPECT_EQ(calendar.Adjust(halfRead, Roll::kFollowing), std::nullopt);
  EXPECT_EQ(calendar.AddBusinessDays(halfRead, 1, Roll::kFollowing), std::nullopt);
  EXPECT_EQ(calendar.BusinessDaysBetween(halfRead, DateType(2, 12, 2001)), 0);
}

// The rules' holidays in `first` to `last`, as "m/d/y" texts.
std::vector<std::string> RuleHolidays(std::string_view weekmask,
                                      const std::vector<HolidayRule>& rules, std::int32_t first,
                                      std::int32_t last) {
  const BusinessCalendar calendar = Made(BusinessCalendar::FromRules(weekmask, rules, first, last));
  std::vector<std::string> texts;
  for (const DateType& holiday : calendar.Holidays()) {
    texts.push_back(civil::Shown(testdates::Fields(holiday)));
  }
  return texts;
}

// The U.S. federal holidays as the Office of Personnel Management lists them
// for 2021 to 2024: a Saturday's on the Friday before, a Sunday's on the
// Monday after (New Year's Day of 2022 on 12/31/2021), Juneteenth from 2021.
TEST(HolidayRules, GiveTheUsFederalHolidays) {
  using std::chrono::Monday;
  const std::vector<HolidayRule> rules = {
      HolidayRule::Fixed(1, 1, Observance::kNearestWeekday),
      HolidayRule::NthWeekday(1, Monday, 3),
      HolidayRule::NthWeekday(2, Monday, 3),
      HolidayRule::NthWeekday(5, Monday, -1),
      HolidayRule::Fixed(6, 19, Observance::kNearestWeekday).Years(2021, datedriver::kMaxYear),
      HolidayRule::Fixed(7, 4, Observance::kNearestWeekday),
      HolidayRule::NthWeekday(9, Monday, 1),
      HolidayRule::NthWeekday(10, Monday, 2),
      HolidayRule::Fixed(11, 11, Observance::kNearestWeekday),
      HolidayRule::NthWeekday(11, std::chrono::Thursday, 4),
      HolidayRule::Fixed(12, 25, Observance::kNearestWeekday)};
  const std::vector<std::string> expected = {
      "1/1/2021",   "1/18/2021",  "2/15/2021",  "5/31/2021",  "6/18/2021",  "7/5/2021",
      "9/6/2021",   "10/11/2021", "11/11/2021", "11/25/2021", "12/24/2021", "12/31/2021",
      "1/17/2022",  "2/21/2022",  "5/30/2022",  "6/20/2022",  "7/4/2022",   "9/5/2022",
      "10/10/2022", "11/11/2022", "11/24/2022", "12/26/2022", "1/2/2023",   "1/16/2023",
      "2/20/2023",  "5/29/2023",  "6/19/2023",  "7/4/2023",   "9/4/2023",   "10/9/2023",
      "11/10/2023", "11/23/2023", "12/25/2023", "1/1/2024",   "1/15/2024",  "2/19/2024",
      "5/27/2024",  "6/19/2024",  "7/4/2024",   "9/2/2024",   "10/14/2024", "11/11/2024",
      "11/28/2024", "12/25/2024"};
  EXPECT_EQ(RuleHolidays("1111100", rules, 2021, 2024), expected);
  // Before 2021 no Juneteenth.
  EXPECT_EQ(RuleHolidays("1111100", rules, 2020, 2020).size(), 10U);
}

// England's bank holidays as gov.uk lists them for 2019 to 2023, but for the
// days moved or added by proclamation (May 2020, May to September 2022, May
// 2023's coronation): Christmas and Boxing Day on the next working days that
// no holiday has taken, Good Friday and Easter Monday from Easter.
TEST(HolidayRules, GiveEnglandsBankHolidays) {
  using std::chrono::Monday;
  const std::vector<HolidayRule> rules = {HolidayRule::Fixed(1, 1, Observance::kNextWorkingDay),
                                          HolidayRule::EasterOffset(-2),
                                          HolidayRule::EasterOffset(1),
                                          HolidayRule::NthWeekday(5, Monday, 1),
                                          HolidayRule::NthWeekday(5, Monday, -1),
                                          HolidayRule::NthWeekday(8, Monday, -1),
                                          HolidayRule::Fixed(12, 25, Observance::kNextWorkingDay),
                                          HolidayRule::Fixed(12, 26, Observance::kNextWorkingDay)};
  const std::vector<std::string> expected = {
      "1/1/2019",   "4/19/2019",  "4/22/2019",  "5/6/2019",   "5/27/2019", "8/26/2019",
      "12/25/2019", "12/26/2019", "1/1/2020",   "4/10/2020",  "4/13/2020", "8/31/2020",
      "12/25/2020", "12/28/2020", "1/1/2021",   "4/2/2021",   "4/5/2021",  "5/3/2021",
      "5/31/2021",  "8/30/2021",  "12/27/2021", "12/28/2021", "1/3/2022",  "4/15/2022",
      "4/18/2022",  "12/26/2022", "12/27/2022", "1/2/2023",   "4/7/2023",  "4/10/2023",
      "5/1/2023",   "5/29/2023",  "8/28/2023",  "12/25/2023", "12/26/2023"};
  std::vector<std::string> found;
  for (const std::string& day : RuleHolidays("1111100", rules, 2019, 2023)) {
    const bool proclaimed =
        (day.starts_with("5/") && day.ends_with("/2020")) ||
        (day.ends_with("/2022") && (day.starts_with("5/") || day.starts_with("6/") ||
                                    day.starts_with("8/") || day.starts_with("9/")));
    if (!proclaimed) {
      found.push_back(day);
    }
  }
  EXPECT_EQ(found, expected);
}

// Germany's national holidays of 2024, kept on their days (Ascension and
// Whit Monday from Easter), and Greece's movable ones from Orthodox Easter.
TEST(HolidayRules, GiveHolidaysFromWesternAndOrthodoxEaster) {
  const std::vector<HolidayRule> germany = {
      HolidayRule::Fixed(1, 1),  HolidayRule::EasterOffset(-2), HolidayRule::EasterOffset(1),
      HolidayRule::Fixed(5, 1),  HolidayRule::EasterOffset(39), HolidayRule::EasterOffset(50),
      HolidayRule::Fixed(10, 3), HolidayRule::Fixed(12, 25),    HolidayRule::Fixed(12, 26)};
  EXPECT_EQ(RuleHolidays("1111100", germany, 2024, 2024),
            (std::vector<std::string>{"1/1/2024", "3/29/2024", "4/1/2024", "5/1/2024", "5/9/2024",
                                      "5/20/2024", "10/3/2024", "12/25/2024", "12/26/2024"}));
  const std::vector<HolidayRule> greece = {
      HolidayRule::OrthodoxEasterOffset(-48), HolidayRule::OrthodoxEasterOffset(-2),
      HolidayRule::OrthodoxEasterOffset(1), HolidayRule::OrthodoxEasterOffset(50)};
  EXPECT_EQ(RuleHolidays("1111100", greece, 2024, 2024),
            (std::vector<std::string>{"3/18/2024", "5/3/2024", "5/6/2024", "6/24/2024"}));
}

TEST(HolidayRules, FindTheirDaysInAYear) {
  EXPECT_EQ(HolidayRule::NthWeekday(11, std::chrono::Thursday, 4).InYear(2001),
            DateType(11, 22, 2001));
  EXPECT_EQ(HolidayRule::NthWeekday(5, std::chrono::Monday, -1).InYear(2001),
            DateType(5, 28, 2001));
  // A fifth Friday that March 2001 has, and February 29 of leap years only.
  EXPECT_EQ(HolidayRule::NthWeekday(3, std::chrono::Friday, 5).InYear(2001), DateType(3, 30, 2001));
  EXPECT_EQ(HolidayRule::NthWeekday(2, std::chrono::Friday, 5).InYear(2001), std::nullopt);
  EXPECT_EQ(HolidayRule::Fixed(2, 29).InYear(2004), DateType(2, 29, 2004));
  EXPECT_EQ(HolidayRule::Fixed(2, 29).InYear(2001), std::nullopt);
  EXPECT_EQ(HolidayRule::Fixed(1, 1).Years(1971, 2000).InYear(1970), std::nullopt);
  EXPECT_EQ(HolidayRule::Fixed(1, 1).Years(1971, 2000).InYear(2000), DateType(1, 1, 2000));
  EXPECT_EQ(HolidayRule::Fixed(1, 1).InYear(0), std::nullopt);
  EXPECT_EQ(HolidayRule::EasterOffset(1).InYear(2001), DateType(4, 16, 2001));
  EXPECT_EQ(HolidayRule::NthWeekday(5, std::chrono::Monday, 6).InYear(2001), std::nullopt);
}

// A rule that names no day is refused with the reason, never expanded.
TEST(HolidayRules, RefuseRulesThatNameNoDayWithTheReason) {
  struct Case {
    HolidayRule rule;
    CalendarError error;
  };
  for (const Case& bad :
       {Case{HolidayRule::NthWeekday(5, std::chrono::Monday, 6), CalendarError::kNoSuchWeekOfMonth},
        Case{HolidayRule::NthWeekday(5, std::chrono::Monday, 0), CalendarError::kNoSuchWeekOfMonth},
        Case{HolidayRule::NthWeekday(5, std::chrono::Monday, -6),
             CalendarError::kNoSuchWeekOfMonth},
        Case{HolidayRule::NthWeekday(13, std::chrono::Monday, 1), CalendarError::kNoSuchMonth},
        Case{HolidayRule::NthWeekday(5, std::chrono::weekday{8}, 1),
             CalendarError::kInvalidWeekday},
        Case{HolidayRule::Fixed(2, 30), CalendarError::kNoSuchDay},
        Case{HolidayRule::Fixed(4, 31), CalendarError::kNoSuchDay},
        Case{HolidayRule::Fixed(1, 0), CalendarError::kNoSuchDay},
        Case{HolidayRule::Fixed(0, 1), CalendarError::kNoSuchMonth},
        Case{HolidayRule::EasterOffset(367), CalendarError::kOffsetOutOfRange},
        Case{HolidayRule::OrthodoxEasterOffset(-367), CalendarError::kOffsetOutOfRange},
        Case{HolidayRule::Fixed(1, 1).Years(2001, 2000), CalendarError::kYearsReversed}}) {
    EXPECT_EQ(bad.rule.Check(), bad.error);
    const std::array<HolidayRule, 2> rules = {HolidayRule::Fixed(1, 1), bad.rule};
    const BusinessCalendarResult made = BusinessCalendar::FromRules("1111100", rules, 2000, 2010);
    EXPECT_FALSE(made.calendar.has_value());
    EXPECT_EQ(made.error, bad.error);
  }
  const std::array<HolidayRule, 1> newYear = {HolidayRule::Fixed(1, 1)};
  EXPECT_EQ(BusinessCalendar::FromRules("1111100", newYear, 2001, 2000).error,
            CalendarError::kYearsReversed);
  EXPECT_EQ(BusinessCalendar::FromRules("Mon Mon", newYear, 2000, 2001).error,
            CalendarError::kDayTwice);
  EXPECT_EQ(
      BusinessCalendar::FromRules("1111100", newYear, datedriver::kMinYear, datedriver::kMaxYear)
          .error,
      CalendarError::kTooManyHolidays);
  // No rules over every year is no work at all.
  EXPECT_EQ(
      BusinessCalendar::FromRules("1111100", {}, datedriver::kMinYear, datedriver::kMaxYear).error,
      CalendarError::kNone);
}

// Rules at the calendar's ends: a Sunday's holiday kept on the Monday after
// the last day is none, and year 0 has no holidays.
TEST(HolidayRules, StayWithinTheCalendar) {
  // Whatever the weekdays of the last years' holidays, their days lie in the
  // calendar.
  const std::array<HolidayRule, 2> rules = {HolidayRule::Fixed(12, 31, Observance::kNextWorkingDay),
                                            HolidayRule::Fixed(1, 1, Observance::kNearestWeekday)};
  const BusinessCalendarResult last = BusinessCalendar::FromRules(
      "1111100", rules, datedriver::kMaxYear - 20, datedriver::kMaxYear);
  ASSERT_TRUE(last.calendar.has_value());
  for (const DateType& holiday : last.calendar->Holidays()) {
    EXPECT_TRUE(holiday.IsValid());
  }
  const BusinessCalendarResult zero = BusinessCalendar::FromRules("1111111", rules, 0, 0);
  ASSERT_TRUE(zero.calendar.has_value());
  EXPECT_TRUE(zero.calendar->Holidays().empty());
}

// Easter Sunday as the published tables give it (the earliest, 3/22/1818
// and 2285, and the latest, 4/25/1943 and 2038).
TEST(Easter, GivesThePublishedDates) {
  const std::map<std::int32_t, std::string> western = {
      {1818, "3/22/1818"}, {1943, "4/25/1943"}, {1961, "4/2/1961"},  {2000, "4/23/2000"},
      {2001, "4/15/2001"}, {2024, "3/31/2024"}, {2038, "4/25/2038"}, {2285, "3/22/2285"}};
  for (const auto& [year, shown] : western) {
    EXPECT_EQ(Shown(datedriver::Easter(year)), shown);
  }
  const std::map<std::int32_t, std::string> orthodox = {{2001, "4/15/2001"},
                                                        {2010, "4/4/2010"},
                                                        {2021, "5/2/2021"},
                                                        {2023, "4/16/2023"},
                                                        {2024, "5/5/2024"}};
  for (const auto& [year, shown] : orthodox) {
    EXPECT_EQ(Shown(datedriver::OrthodoxEaster(year)), shown);
  }
  EXPECT_EQ(datedriver::Easter(0), std::nullopt);
  EXPECT_EQ(datedriver::OrthodoxEaster(0), std::nullopt);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}
std::int64_t FloorMod(std::int64_t a, std::int64_t b) {
  return a - b * FloorDiv(a, b);
}

// Western Easter by Lichtenberg's formulation of Gauss's rule (H.
// Lichtenberg, "Zur Interpretation der Gaussschen Osterformel", Historia
// Mathematica 24, 1997), in floored arithmetic on the year as it is: the
// day of March, 32 for April 1.
std::int64_t LichtenbergEaster(std::int64_t year) {
  const std::int64_t k = FloorDiv(year, 100);
  const std::int64_t m = 15 + FloorDiv(3 * k + 3, 4) - FloorDiv(8 * k + 13, 25);
  const std::int64_t s = 2 - FloorDiv(3 * k + 3, 4);
  const std::int64_t a = FloorMod(year, 19);
  const std::int64_t d = FloorMod(19 * a + m, 30);
  const std::int64_t r = FloorDiv(d + FloorDiv(a, 11), 29);
  const std::int64_t og = 21 + d - r;
  const std::int64_t sz = 7 - FloorMod(year + FloorDiv(year, 4) + s, 7);
  const std::int64_t oe = 7 - FloorMod(og - sz, 7);
  return og + oe;
}

std::int64_t DayOfMarch(const DateType& date) {
  return date.MonthIs() == 3 ? date.DayIs() : 31 + date.DayIs();
}

// Against Lichtenberg's formulation on the year as it is, over one whole
// cycle of the computus (5700000 years), within which Easter falls on 3/22
// 27550 times and on 4/19, the most, 220400 times; and on the years at both
// ends of the calendar and around year 0.
TEST(Easter, MatchesAnIndependentFormulationOverTheWholeCalendar) {
  std::map<std::int64_t, std::int64_t> days;
  for (std::int32_t year = 1; year <= 5'700'000; ++year) {
    const std::optional<DateType> easter = datedriver::Easter(year);
    ASSERT_TRUE(easter.has_value()) << year;
    ASSERT_EQ(easter->YearIs(), year);
    ASSERT_TRUE(easter->Weekday() == std::chrono::Sunday) << year;
    ASSERT_EQ(DayOfMarch(*easter), LichtenbergEaster(year)) << year;
    ++days[DayOfMarch(*easter)];
  }
  EXPECT_EQ(days.begin()->first, 22);
  EXPECT_EQ(days.begin()->second, 27550);
  EXPECT_EQ(days.rbegin()->first, 56);  // 4/25
  EXPECT_EQ(days[50], 220400);          // 4/19
  for (const auto& [day, count] : days) {
    EXPECT_LE(count, 220400) << day;
  }
  for (const std::int64_t start : {std::int64_t{datedriver::kMinYear}, std::int64_t{-200000},
                                   std::int64_t{datedriver::kMaxYear} - 200000}) {
    for (std::int64_t year = start; year <= start + 200000; ++year) {
      if (year == 0) {
        continue;
      }
      const auto inYear = static_cast<std::int32_t>(year);
      ASSERT_EQ(DayOfMarch(*datedriver::Easter(inYear)), LichtenbergEaster(year)) << year;
    }
  }
}

// Orthodox Easter by Gauss's rule for the Julian calendar (M = 15, N = 6),
// moved to the Gregorian calendar by the days the two calendars differ from
// March of a Julian year on: year/100 - year/400 - 2, floored. The day of
// the Gregorian calendar, as a day number.
std::int64_t GaussOrthodoxEaster(std::int64_t year) {
  const std::int64_t a = FloorMod(year, 19);
  const std::int64_t b = FloorMod(year, 4);
  const std::int64_t c = FloorMod(year, 7);
  const std::int64_t d = FloorMod(19 * a + 15, 30);
  const std::int64_t e = FloorMod(2 * b + 4 * c + 6 * d + 6, 7);
  const std::int64_t dayOfMarch = 22 + d + e;  // Julian
  const std::int64_t shift = FloorDiv(year, 100) - FloorDiv(year, 400) - 2;
  // The Gregorian 3/1 of `year` by whole eras from that of 2000 (day 11017),
  // then the days of March on.
  const std::int64_t eras = FloorDiv(year - 2000, 400);
  std::int64_t march = 11017 + eras * civil::kDaysPerEra;
  for (std::int64_t y = 2000 + eras * 400; y < year; ++y) {
    march += civil::Leap(y + 1) ? 366 : 365;
  }
  return march + dayOfMarch - 1 + shift;
}

// Against Gauss's Julian rule on years around year 0, today and both ends
// of the calendar; and every year 532 years (a Julian cycle of 194313 days)
// before the next, over the whole calendar but its ends' 44000 years or so,
// where the day lies beyond the calendar.
TEST(OrthodoxEaster, MatchesAnIndependentFormulationAndItsCycle) {
  for (const std::int64_t start : {std::int64_t{-3000}, std::int64_t{datedriver::kMinYear} + 50000,
                                   std::int64_t{datedriver::kMaxYear} - 60000}) {
    for (std::int64_t year = start; year <= start + 10000; ++year) {
      if (year == 0) {
        continue;
      }
      const std::optional<DateType> easter =
          datedriver::OrthodoxEaster(static_cast<std::int32_t>(year));
      ASSERT_TRUE(easter.has_value()) << year;
      ASSERT_EQ(DayOf(*easter), GaussOrthodoxEaster(year)) << year;
      ASSERT_TRUE(easter->Weekday() == std::chrono::Sunday) << year;
    }
  }
  std::int32_t reached = 0;
  for (std::int64_t year = datedriver::kMinYear; year + 532 <= datedriver::kMaxYear; year += 532) {
    const std::optional<DateType> easter =
        datedriver::OrthodoxEaster(static_cast<std::int32_t>(year));
    const std::optional<DateType> next =
        datedriver::OrthodoxEaster(static_cast<std::int32_t>(year + 532));
    if (easter && next) {
      ASSERT_EQ(DayOf(*next) - DayOf(*easter), 194313) << year;
      ++reached;
    } else {
      ASSERT_TRUE(year < -2147400000 || year > 2147400000 - 532) << year;
    }
  }
  EXPECT_GT(reached, 8'000'000);
  // The first and last years with a day in the calendar, and none beyond.
  EXPECT_EQ(datedriver::OrthodoxEaster(datedriver::kMaxYear), std::nullopt);
  EXPECT_EQ(datedriver::OrthodoxEaster(datedriver::kMinYear), std::nullopt);
}

}  // namespace
