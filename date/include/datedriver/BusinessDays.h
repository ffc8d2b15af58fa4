// Business days: a calendar of working weekdays and holidays, and the date
// arithmetic of settlement, payroll and delivery dates over it, as numpy's
// busday functions and the finance conventions name it.
//
// Example:
//   const std::vector<datedriver::DateType> holidays{datedriver::DateType(12, 25, 2001)};
//   const datedriver::BusinessCalendar calendar =
//       *datedriver::BusinessCalendar::FromWeekmask("Mon Tue Wed Thu Fri", holidays).calendar;
//   calendar.AddBusinessDays(datedriver::DateType(12, 21, 2001), 2,
//                            datedriver::Roll::kFollowing);  // 12/26/2001
//
// The range is the whole calendar, 1/1/-2147483648 to 12/31/2147483647, with
// the days of year 0 that the moves pass through (as numpy's datetime64
// counts them); a result beyond either end is no date. AddBusinessDays and
// BusinessDaysBetween cost time logarithmic in the number of holidays at
// most, and the same for a count of 1 as for one of 2^31: whole weeks by
// division, the holidays by a bitmap or a guided binary search
// (docs/business-days.md says how).
//
// Threads: a BusinessCalendar is immutable; its copies share one table of
// holidays, and any number of threads may read one calendar or its copies at
// once.
#ifndef DATEDRIVER_BUSINESSDAYS_H_
#define DATEDRIVER_BUSINESSDAYS_H_

#include "datedriver/DateType.h"

#if DATEDRIVER_CPLUSPLUS >= 202002L  // otherwise Config.h has stopped with its #error

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace datedriver {

// What to do with a date that is no business day, before a move: numpy's
// `roll` and the finance conventions.
//   kFollowing           the next business day ("forward")
//   kPreceding           the business day before ("backward")
//   kModifiedFollowing   the next one, unless it lies in another month: then
//                        the one before
//   kModifiedPreceding   the one before, unless it lies in another month: then
//                        the next one
//   kNone                no date (numpy's "nat")
enum class Roll : std::uint8_t {
  kFollowing,
  kPreceding,
  kModifiedFollowing,
  kModifiedPreceding,
  kNone,
};

// Why a calendar, or the holidays of its rules, could not be made.
// BusinessCalendarErrorText gives each in words.
enum class CalendarError : std::uint8_t {
  kNone,               // the calendar was made
  kNoWorkingDay,       // the weekmask names no working day
  kBadWeekmask,        // digits, but not seven of 0 and 1
  kUnknownDayName,     // a name that is not Mon, Tue, Wed, Thu, Fri, Sat or Sun
  kDayTwice,           // a weekday named twice
  kInvalidWeekday,     // a std::chrono::weekday that is not ok()
  kInvalidHoliday,     // a holiday that is no valid date
  kNoSuchMonth,        // a rule's month outside 1 to 12
  kNoSuchDay,          // a fixed rule's day that its month never has
  kNoSuchWeekOfMonth,  // an nth-weekday rule's n outside 1 to 5 and -1 to -5
  kOffsetOutOfRange,   // an Easter offset beyond 366 days either way
  kYearsReversed,      // a first year after the last
  kTooManyHolidays,    // rules over more years than kMaxRuleYears allows
};

// The reason in words, for a message: "the weekmask names no working day".
//   BusinessCalendarErrorText(CalendarError::kDayTwice);  // "the weekmask names a day twice"
[[nodiscard]] constexpr std::string_view BusinessCalendarErrorText(CalendarError error) noexcept {
  switch (error) {
    case CalendarError::kNone:
      return "no error";
    case CalendarError::kNoWorkingDay:
      return "the weekmask names no working day";
    case CalendarError::kBadWeekmask:
      return "a weekmask of digits has seven, 0 or 1, from Monday to Sunday";
    case CalendarError::kUnknownDayName:
      return "the weekmask has a name other than Mon, Tue, Wed, Thu, Fri, Sat and Sun";
    case CalendarError::kDayTwice:
      return "the weekmask names a day twice";
    case CalendarError::kInvalidWeekday:
      return "a working weekday is not a day of the week";
    case CalendarError::kInvalidHoliday:
      return "a holiday is not a valid date";
    case CalendarError::kNoSuchMonth:
      return "a holiday rule's month is not 1 to 12";
    case CalendarError::kNoSuchDay:
      return "a holiday rule's day is not a day of its month";
    case CalendarError::kNoSuchWeekOfMonth:
      return "a holiday rule's weekday of the month is not the 1st to 5th or the last to 5th last";
    case CalendarError::kOffsetOutOfRange:
      return "a holiday rule's offset from Easter is more than 366 days";
    case CalendarError::kYearsReversed:
      return "a first year comes after the last";
    case CalendarError::kTooManyHolidays:
      return "holiday rules over more years than a calendar takes";
  }
  return "unknown error";
}

// The day of Western Easter in `year` by the Gregorian computus, for every
// year of the calendar; no date for year 0. Meeus's arithmetic (below, in
// the library's source), which repeats every 5700000 years.
//   Easter(2001);  // 4/15/2001
[[nodiscard]] DATEDRIVER_EXPORT std::optional<DateType> Easter(std::int32_t year) noexcept;

// The day of Orthodox Easter of `year` by the Julian computus, as a
// Gregorian date: 4/15/2001, 5/5/2024. The Julian calendar falls a day
// behind about every 133 years, so from about year 33000 on the Easter of
// Julian year `year` lies in a later Gregorian year (and before about year
// -33000 in an earlier one). No date for year 0, or where the day lies
// beyond the calendar (in the 44000 years or so at either end).
//   OrthodoxEaster(2024);  // 5/5/2024
[[nodiscard]] DATEDRIVER_EXPORT std::optional<DateType> OrthodoxEaster(std::int32_t year) noexcept;

// How a fixed holiday that falls on a weekend or a day off is kept.
//   kNone             on its day, whatever the day
//   kNearestWeekday   Saturday's on the Friday before, Sunday's on the Monday
//                     after (the U.S. federal rule)
//   kSundayToMonday   Sunday's on the Monday after
//   kNextWorkingDay   on a day that is no working weekday, the next working
//                     weekday that is no other holiday (the U.K. rule: a
//                     Christmas on Saturday is kept on Monday, and Boxing Day
//                     then on Tuesday)
enum class Observance : std::uint8_t {
  kNone,
  kNearestWeekday,
  kSundayToMonday,
  kNextWorkingDay,
};

// A holiday by rule: a fixed month and day with its observance, the nth or
// last weekday of a month, or a number of days from Easter; each within a
// first and last year (every year unless Years says otherwise). A plain
// value; BusinessCalendar::FromRules checks it and finds its days.
//   HolidayRule::Fixed(12, 25, Observance::kNextWorkingDay)      // Christmas
//   HolidayRule::NthWeekday(11, std::chrono::Thursday, 4)        // Thanksgiving
//   HolidayRule::NthWeekday(5, std::chrono::Monday, -1)          // Memorial Day
//   HolidayRule::EasterOffset(1)                                 // Easter Monday
//   HolidayRule::Fixed(6, 19, Observance::kNearestWeekday).Years(2021, kMaxYear)
class HolidayRule {
 public:
  enum class Kind : std::uint8_t { kFixed, kNthWeekday, kEaster, kOrthodoxEaster };

  // month/day every year, kept as `observance` says. February 29 is a
  // holiday of the leap years alone.
  [[nodiscard]] static constexpr HolidayRule Fixed(
      std::int32_t month, std::int32_t day, Observance observance = Observance::kNone) noexcept {
    return {Kind::kFixed, month, day, std::chrono::Monday, observance};
  }

  // The `n`th `weekday` of `month`, n from 1 to 5 counted from the month's
  // start, -1 (the last) to -5 from its end; a fifth one only in the years
  // whose month has it.
  [[nodiscard]] static constexpr HolidayRule NthWeekday(std::int32_t month,
                                                        std::chrono::weekday weekday,
                                                        std::int32_t n) noexcept {
    return {Kind::kNthWeekday, month, n, weekday, Observance::kNone};
  }

  // `days` from Western Easter: Good Friday -2, Easter Monday 1, Ascension
  // 39, Whit Monday 50, Corpus Christi 60.
  [[nodiscard]] static constexpr HolidayRule EasterOffset(std::int32_t days) noexcept {
    return {Kind::kEaster, 0, days, std::chrono::Monday, Observance::kNone};
  }

  // `days` from Orthodox Easter (OrthodoxEaster).
  [[nodiscard]] static constexpr HolidayRule OrthodoxEasterOffset(std::int32_t days) noexcept {
    return {Kind::kOrthodoxEaster, 0, days, std::chrono::Monday, Observance::kNone};
  }

  // The same rule, from `first` to `last` only (both included).
  //   HolidayRule::Fixed(1, 1).Years(1971, 2000)
  [[nodiscard]] constexpr HolidayRule Years(std::int32_t first, std::int32_t last) const noexcept {
    HolidayRule limited = *this;
    limited.firstYear_ = first;
    limited.lastYear_ = last;
    return limited;
  }

  // Why the rule names no day, or CalendarError::kNone: a month outside 1
  // to 12, a day its month never has (February 30), an n outside 1 to 5
  // and -1 to -5 (a 6th Monday), an Easter offset beyond 366 days, or a
  // first year after the last.
  //   HolidayRule::NthWeekday(5, std::chrono::Monday, 6).Check();  // kNoSuchWeekOfMonth
  [[nodiscard]] constexpr CalendarError Check() const noexcept {
    if (firstYear_ > lastYear_) {
      return CalendarError::kYearsReversed;
    }
    switch (kind_) {
      case Kind::kFixed:
        if (month_ < 1 || month_ > 12) {
          return CalendarError::kNoSuchMonth;
        }
        // A leap year's month: February 29 is a day of it.
        return value_ >= 1 && value_ <= DaysPerMonth(2000, month_) ? CalendarError::kNone
                                                                   : CalendarError::kNoSuchDay;
      case Kind::kNthWeekday:
        if (month_ < 1 || month_ > 12) {
          return CalendarError::kNoSuchMonth;
        }
        if (!weekday_.ok()) {
          return CalendarError::kInvalidWeekday;
        }
        return value_ != 0 && value_ >= -5 && value_ <= 5 ? CalendarError::kNone
                                                          : CalendarError::kNoSuchWeekOfMonth;
      case Kind::kEaster:
      case Kind::kOrthodoxEaster:
        return value_ >= -366 && value_ <= 366 ? CalendarError::kNone
                                               : CalendarError::kOffsetOutOfRange;
    }
    return CalendarError::kNone;
  }

  // The rule's day in `year` before its observance, or no date: a year
  // outside the rule's years, year 0, a year whose month lacks the day
  // (February 29, a fifth weekday), a day beyond the calendar, or a rule
  // that Check refuses.
  //   HolidayRule::NthWeekday(11, std::chrono::Thursday, 4).InYear(2001);  // 11/22/2001
  [[nodiscard]] DATEDRIVER_EXPORT std::optional<DateType> InYear(std::int32_t year) const noexcept;

  [[nodiscard]] constexpr Kind RuleKind() const noexcept { return kind_; }
  [[nodiscard]] constexpr Observance RuleObservance() const noexcept { return observance_; }
  [[nodiscard]] constexpr std::int32_t FirstYear() const noexcept { return firstYear_; }
  [[nodiscard]] constexpr std::int32_t LastYear() const noexcept { return lastYear_; }

 private:
  constexpr HolidayRule(Kind kind, std::int32_t month, std::int32_t value,
                        std::chrono::weekday weekday, Observance observance) noexcept
      : kind_(kind), observance_(observance), weekday_(weekday), month_(month), value_(value) {}

  Kind kind_;
  Observance observance_;
  std::chrono::weekday weekday_;
  std::int32_t month_;
  // The fixed rule's day, the nth weekday's n, or the offset from Easter.
  std::int32_t value_;
  std::int32_t firstYear_ = kMinYear;
  std::int32_t lastYear_ = kMaxYear;
};

class BusinessCalendar;
struct BusinessCalendarResult;

namespace detail {

// A sorted column of numbers and its guide, for BusinessCalendar's searches:
// guide[b] is the index of the first value at or above first + b * 2^shift,
// for b from 0 to buckets (where it is the column's size), so that a search
// for a key looks only among the values of the key's bucket. The width of a
// bucket is the least power of two that keeps the buckets at most twice the
// values and 16 more: the guide's size is that of the column, and a bucket
// holds a value or two, unless the values crowd into a few.
struct GuidedColumn {
  const std::int64_t* values = nullptr;
  const std::int64_t* guide = nullptr;
  std::int64_t first = 0;
  std::int64_t buckets = 0;
  unsigned shift = 0;
};

// The holidays' days as one bit a day from the first, 64 days a word, with
// the count of holidays before each word: the holidays before a day, and
// whether it is one, without a search. Made where the words would be at most
// four times the holidays and 64 more (all but calendars whose holidays lie
// centuries apart, which the guided search serves); `bits` is null otherwise.
struct HolidayBitmap {
  const std::int64_t* bits = nullptr;
  const std::int64_t* before = nullptr;
  std::int64_t first = 0;
  // The days the words cover: 64 times their number.
  std::int64_t days = 0;
};

}  // namespace detail

// A working-day calendar: the weekdays that are worked, and holidays. A
// value, cheap to copy (its copies share the holidays), immutable, and safe
// to read from any number of threads at once. Made by FromWeekmask,
// FromWeekdays or FromRules, which say why when they cannot; the default
// calendar works Monday to Friday and has no holidays, as numpy's default.
class BusinessCalendar {
 public:
  // Monday to Friday, no holidays.
  //   BusinessCalendar().IsBusinessDay(DateType(2, 12, 2001));  // true: a Monday
  constexpr BusinessCalendar() noexcept = default;

  // The calendar of `weekmask` and `holidays`, or the reason there is none.
  // The weekmask in numpy's forms: seven digits 0 or 1 from Monday to Sunday
  // ("1111100"), or the names Mon Tue Wed Thu Fri Sat Sun, each once, in any
  // order, with or without white space between ("Mon Tue Wed Thu Fri",
  // "SunMonTue"). Holidays in any order; duplicates and holidays on days off
  // are allowed and change nothing; each must be a valid date.
  //   BusinessCalendar::FromWeekmask("1111100", holidays).calendar  // the calendar
  //   BusinessCalendar::FromWeekmask("Mon Mon").error              // kDayTwice
  [[nodiscard]] DATEDRIVER_EXPORT static BusinessCalendarResult FromWeekmask(
      std::string_view weekmask, std::span<const DateType> holidays = {});

  // The calendar whose working weekdays are `workingDays` (each once, in any
  // order), with `holidays` as FromWeekmask takes them.
  //   BusinessCalendar::FromWeekdays(std::array{std::chrono::Sunday, std::chrono::Monday})
  [[nodiscard]] DATEDRIVER_EXPORT static BusinessCalendarResult FromWeekdays(
      std::span<const std::chrono::weekday> workingDays, std::span<const DateType> holidays = {});

  // The calendar of `weekmask` with the holidays of `rules` in the years
  // `firstYear` to `lastYear` (both included; year 0 has none) and the
  // holidays `extra`. Each rule's days lie within its own years too, kept as
  // its observance says (kNextWorkingDay by this calendar's working days).
  // No calendar for a rule that HolidayRule::Check refuses, reversed years,
  // or more than kMaxRuleYears rule-years (rules times years).
  //   BusinessCalendar::FromRules("1111100", rules, 2020, 2030)
  [[nodiscard]] DATEDRIVER_EXPORT static BusinessCalendarResult FromRules(
      std::string_view weekmask, std::span<const HolidayRule> rules, std::int32_t firstYear,
      std::int32_t lastYear, std::span<const DateType> extra = {});

  // The most rule-years (rules times years) FromRules expands: 2^24.
  static constexpr std::int64_t kMaxRuleYears = std::int64_t{1} << 24;

  // Whether `date` is a working weekday and no holiday; false for a date
  // ReadDate left half-read.
  //   BusinessCalendar().IsBusinessDay(DateType(2, 17, 2001));  // false: a Saturday
  [[nodiscard]] DATEDRIVER_EXPORT bool IsBusinessDay(DateType date) const noexcept;

  // `date` itself when it is a business day; otherwise the business day
  // that `roll` names, or no date for Roll::kNone, for a day beyond the
  // calendar, or for a date ReadDate left half-read.
  //   BusinessCalendar().Adjust(DateType(3, 31, 2001), Roll::kModifiedFollowing);  // 3/30/2001
  [[nodiscard]] DATEDRIVER_EXPORT std::optional<DateType> Adjust(DateType date,
                                                                 Roll roll) const noexcept;

  // numpy's busday_offset: `date` adjusted by `roll`, then moved `count`
  // business days (back for a negative count). No date where Adjust gives
  // none or the result lies beyond the calendar; any 64-bit count.
  //   BusinessCalendar().AddBusinessDays(DateType(2, 16, 2001), 1, Roll::kFollowing);  // 2/19/2001
  [[nodiscard]] DATEDRIVER_EXPORT std::optional<DateType> AddBusinessDays(DateType date,
                                                                          std::int64_t count,
                                                                          Roll roll) const noexcept;

  // numpy's busday_count: the business days from `from` to `to`, `from`
  // included and `to` not; negative, the count from `to` to `from`, when
  // `to` comes first. Exact over the whole calendar; 0 when either is a
  // date ReadDate left half-read.
  //   BusinessCalendar().BusinessDaysBetween(DateType(2, 12, 2001), DateType(2, 19, 2001));  // 5
  [[nodiscard]] DATEDRIVER_EXPORT std::int64_t BusinessDaysBetween(DateType from,
                                                                   DateType to) const noexcept;

  // The first business day of month/year, Adjust(1st of the month,
  // kFollowing), and the last, Adjust(last of the month, kPreceding); no
  // date for a month outside 1 to 12, year 0, or a day beyond the calendar.
  //   BusinessCalendar().FirstBusinessDayOfMonth(2001, 9);  // 9/3/2001
  //   BusinessCalendar().LastBusinessDayOfMonth(2001, 3);   // 3/30/2001
  [[nodiscard]] DATEDRIVER_EXPORT std::optional<DateType> FirstBusinessDayOfMonth(
      std::int32_t year, std::int32_t month) const noexcept;
  [[nodiscard]] DATEDRIVER_EXPORT std::optional<DateType> LastBusinessDayOfMonth(
      std::int32_t year, std::int32_t month) const noexcept;

  // Whether `weekday` is a working weekday.
  //   BusinessCalendar().IsWorkingWeekday(std::chrono::Saturday);  // false
  [[nodiscard]] constexpr bool IsWorkingWeekday(std::chrono::weekday weekday) const noexcept {
    // Monday is bit 0.
    return weekday.ok() && ((mask_ >> ((weekday.c_encoding() + 6) % 7)) & 1U) != 0;
  }

  // The weekmask as seven digits from Monday: "1111100".
  [[nodiscard]] std::string Weekmask() const {
    std::string digits(7, '0');
    for (unsigned day = 0; day < 7; ++day) {
      digits[day] = ((mask_ >> day) & 1U) != 0 ? '1' : '0';
    }
    return digits;
  }

  // The holidays that fall on working weekdays, in order, each once: those
  // that change the calendar.
  [[nodiscard]] DATEDRIVER_EXPORT std::vector<DateType> Holidays() const;

 private:
  friend struct BusinessCalendarAccess;

  // The working weekdays, bit 0 Monday.
  std::uint8_t mask_ = 0x1F;
  // Working weekdays in a week.
  std::uint8_t perWeek_ = 5;
  // The working weekdays before each day of the week, from Monday: [0, 7].
  std::array<std::uint8_t, 7> before_ = {0, 1, 2, 3, 4, 5, 5};
  // The day of the week, from Monday, of the nth working weekday: [0, 6].
  std::array<std::uint8_t, 7> nth_ = {0, 1, 2, 3, 4, 0, 0};
  // ceil(2^61 / perWeek_), so that a count k below 2^43 divides by the
  // working weekdays of a week as the high half of (k * 8) * this, exactly
  // (the error, k * (this * perWeek_ - 2^61) / 2^61, stays below 1/perWeek_).
  std::uint64_t weekReciprocal_ = ((std::uint64_t{1} << 61) + 4) / 5;
  // The holidays on working weekdays as day numbers, in order, and each
  // one's working-day count (the working weekdays before it) less its own
  // index: two columns of holidayCount_ numbers, each with its guide, and
  // the days' bitmap where there is one, all owned by holidayTable_.
  std::shared_ptr<const std::vector<std::int64_t>> holidayTable_;
  detail::GuidedColumn holidayDays_;
  detail::GuidedColumn holidayShifted_;
  detail::HolidayBitmap holidayBitmap_;
  std::size_t holidayCount_ = 0;
};

// A calendar, or the reason there is none.
//   const BusinessCalendarResult made = BusinessCalendar::FromWeekmask("Mon Tue Fri Sat Sun Mon");
//   made.calendar.has_value();                  // false
//   BusinessCalendarErrorText(made.error);      // "the weekmask names a day twice"
struct BusinessCalendarResult {
  std::optional<BusinessCalendar> calendar;
  CalendarError error = CalendarError::kNone;
};

}  // namespace datedriver

#endif  // DATEDRIVER_CPLUSPLUS >= 202002L

#endif  // DATEDRIVER_BUSINESSDAYS_H_
