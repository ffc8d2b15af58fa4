// Fuzzes BusinessCalendar: weekmask texts and weekday lists of any bytes,
// holidays and holiday rules of any numbers, and every operation on any day
// of the calendar with any count and roll. A calendar is made exactly when
// no reason is given; a rolled day is a business day on the roll's side; a
// move by n lands n business days on (BusinessDaysBetween says so) and is
// undone by the move back; the rules' holidays are valid dates and no
// business days.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "datedriver/BusinessDays.h"
#include "datedriver/DateType.h"

using datedriver::BusinessCalendar;
using datedriver::BusinessCalendarResult;
using datedriver::CalendarError;
using datedriver::DateType;
using datedriver::HolidayRule;
using datedriver::Roll;

namespace {

constexpr fuzzcheck::Checker Check{"business"};

// Reads the input as little-endian numbers, zero once it runs out.
class Numbers {
 public:
  Numbers(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint64_t Next(int bytes) {
    std::uint64_t bits = 0;
    for (int byte = 0; byte < bytes; ++byte) {
      const std::uint64_t value = at_ < size_ ? data_[at_] : 0;
      bits |= value << (8 * byte);
      ++at_;
    }
    return bits;
  }
  std::int64_t Signed() {
    const std::uint64_t bits = Next(8);
    std::int64_t number = 0;
    std::memcpy(&number, &bits, sizeof number);
    return number;
  }
  // Up to `most` bytes of the input as text.
  std::string_view Text(std::size_t most) {
    const std::size_t start = std::min(at_, size_);
    const std::size_t length = std::min(most, size_ - start);
    at_ = start + length;
    return {reinterpret_cast<const char*>(data_ + start), length};
  }
  bool Done() const { return at_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

constexpr std::int64_t kFirstDay = -784'353'015'833;
constexpr std::int64_t kLastDay = 784'351'576'776;

std::int64_t DayOf(const DateType& date) {
  return date.ToSysDays().time_since_epoch().count();
}

// A day of the calendar from any number: near 2001 for most, anywhere for
// the rest, so that holidays and questions meet.
DateType DayFrom(std::int64_t number) {
  const auto bits = static_cast<std::uint64_t>(number);
  std::int64_t day = 0;
  if ((bits & 3U) != 0) {
    day = 11000 + static_cast<std::int64_t>((bits >> 2) % 4000);
  } else {
    day = kFirstDay + static_cast<std::int64_t>(
                          (bits >> 2) % static_cast<std::uint64_t>(kLastDay - kFirstDay + 1));
  }
  return *DateType::FromSysDays(datedriver::SysDays{datedriver::Days{day}});
}

// A count: small mostly, any 64-bit number sometimes.
std::int64_t CountFrom(std::int64_t number) {
  return (number & 7) != 0 ? (number >> 3) % 64 : number;
}

void CheckOperations(const BusinessCalendar& calendar, Numbers& numbers) {
  for (int question = 0; question < 16 && !numbers.Done(); ++question) {
    const DateType date = DayFrom(numbers.Signed());
    const std::int64_t count = CountFrom(numbers.Signed());
    const auto roll = static_cast<Roll>(numbers.Next(1) % 5);
    const bool business = calendar.IsBusinessDay(date);
    Check(calendar.Adjust(date, Roll::kNone).has_value() == business,
          "Roll::kNone adjusts a business day only");
    const std::optional<DateType> adjusted = calendar.Adjust(date, roll);
    if (business) {
      Check(adjusted == date, "a business day adjusts to itself");
    }
    if (adjusted) {
      Check(calendar.IsBusinessDay(*adjusted), "an adjusted day is a business day");
      if (roll == Roll::kFollowing) {
        Check(*adjusted >= date && calendar.BusinessDaysBetween(date, *adjusted) == 0,
              "following rolls to the next business day");
      }
      if (roll == Roll::kPreceding) {
        Check(*adjusted <= date &&
                  calendar.BusinessDaysBetween(*adjusted, date) == (business ? 0 : 1),
              "preceding rolls to the business day before");
      }
    }
    const std::optional<DateType> moved = calendar.AddBusinessDays(date, count, roll);
    if (!adjusted) {
      Check(!moved.has_value(), "no move from a day that has no adjusted day");
      continue;
    }
    if (moved) {
      Check(calendar.IsBusinessDay(*moved), "a move lands on a business day");
      Check(calendar.BusinessDaysBetween(*adjusted, *moved) == count,
            "a move by n lands n business days on");
      Check(calendar.AddBusinessDays(*moved, -count, Roll::kNone) == adjusted,
            "a move is undone by the move back");
    } else {
      Check(count != 0, "a move by 0 is the adjusted day");
    }
    const DateType other = DayFrom(numbers.Signed());
    Check(calendar.BusinessDaysBetween(date, other) == -calendar.BusinessDaysBetween(other, date),
          "the count back is the count's negative");
  }
}

// `year` moved by `shift`, within the 32-bit years.
std::int32_t YearsOn(std::int32_t year, std::int64_t shift) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(year + shift, datedriver::kMinYear, datedriver::kMaxYear));
}

// A rule of any numbers: kind, month, value, weekday, observance and years.
HolidayRule RuleFrom(Numbers& numbers) {
  const auto kind = numbers.Next(1) % 4;
  // -128 to 127: the months and far beyond them either way.
  const auto month = static_cast<std::int32_t>(numbers.Next(1)) - 128;
  const auto value = static_cast<std::int32_t>(static_cast<std::int16_t>(numbers.Next(2)));
  const std::chrono::weekday weekday{static_cast<unsigned>(numbers.Next(1) % 9)};
  const auto observance = static_cast<datedriver::Observance>(numbers.Next(1) % 4);
  HolidayRule rule = kind == 0   ? HolidayRule::Fixed(month, value, observance)
                     : kind == 1 ? HolidayRule::NthWeekday(month, weekday, value % 8)
                     : kind == 2 ? HolidayRule::EasterOffset(value)
                                 : HolidayRule::OrthodoxEasterOffset(value);
  if ((numbers.Next(1) & 1U) != 0) {
    const auto first = static_cast<std::int32_t>(numbers.Next(4));
    rule = rule.Years(first, YearsOn(first, static_cast<std::int64_t>(numbers.Next(1) % 64) - 8));
  }
  return rule;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Numbers numbers(data, size);
  const std::uint64_t form = numbers.Next(1);
  const std::string_view weekmask = numbers.Text(form / 3 % 24);
  std::vector<DateType> holidays;
  const std::uint64_t holidayCount = numbers.Next(1) % 64;
  for (std::uint64_t index = 0; index < holidayCount; ++index) {
    holidays.push_back(DayFrom(numbers.Signed()));
  }
  // Year 0's days are no valid holidays.
  const bool validHolidays = std::all_of(holidays.begin(), holidays.end(),
                                         [](const DateType& day) { return day.IsValid(); });
  BusinessCalendarResult made;
  switch (form % 3) {
    case 0:
      made = BusinessCalendar::FromWeekmask(weekmask, holidays);
      break;
    case 1: {
      std::vector<std::chrono::weekday> days;
      for (const char c : weekmask) {
        days.emplace_back(static_cast<unsigned>(static_cast<unsigned char>(c) % 9));
      }
      made = BusinessCalendar::FromWeekdays(days, holidays);
      break;
    }
    default: {
      std::vector<HolidayRule> rules;
      const std::uint64_t ruleCount = numbers.Next(1) % 6;
      for (std::uint64_t index = 0; index < ruleCount; ++index) {
        rules.push_back(RuleFrom(numbers));
      }
      const auto firstYear = static_cast<std::int32_t>(numbers.Next(4));
      const std::int32_t lastYear =
          YearsOn(firstYear, static_cast<std::int64_t>(numbers.Next(1) % 40) - 4);
      made = BusinessCalendar::FromRules(weekmask, rules, firstYear, lastYear, holidays);
      const bool rulesValid = std::all_of(rules.begin(), rules.end(), [](const HolidayRule& rule) {
        return rule.Check() == CalendarError::kNone;
      });
      if (!rulesValid) {
        Check(!made.calendar.has_value(), "a rule that Check refuses makes no calendar");
      }
      break;
    }
  }
  Check(made.calendar.has_value() == (made.error == CalendarError::kNone),
        "a calendar is made exactly when no reason is given");
  Check(!datedriver::BusinessCalendarErrorText(made.error).empty(), "every reason has words");
  if (!made.calendar) {
    return 0;
  }
  Check(validHolidays, "a calendar is made of valid holidays only");
  const BusinessCalendar& calendar = *made.calendar;
  const std::vector<DateType> kept = calendar.Holidays();
  Check(std::is_sorted(kept.begin(), kept.end()) &&
            std::adjacent_find(kept.begin(), kept.end()) == kept.end(),
        "the holidays are in order, each once");
  for (const DateType& holiday : kept) {
    Check(holiday.IsValid() || (holiday.YearIs() == 0 && DayOf(holiday) >= kFirstDay),
          "a holiday is a day of the calendar");
    Check(!calendar.IsBusinessDay(holiday), "a holiday is no business day");
    Check(calendar.IsWorkingWeekday(holiday.Weekday()), "the holidays kept fall on working days");
  }
  CheckOperations(calendar, numbers);
  return 0;
}
