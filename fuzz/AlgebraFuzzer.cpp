// Fuzzes DateType's algebra with arbitrary dates and counts: moves are undone
// by the opposite move, compose by adding their counts, stay valid dates
// outside year 0, and ComparedTo orders dates as their day numbers do.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "FuzzCheck.h"
#include "datedriver/Calendar.h"
#include "datedriver/DateType.h"
#include "datedriver/detail/CalendarArithmetic.h"

using datedriver::DateType;

namespace {

// Reads the input as little-endian 32-bit numbers, zero once it runs out.
class Numbers {
 public:
  Numbers(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::int32_t Next() {
    std::uint32_t bits = 0;
    for (int byte = 0; byte < 4; ++byte) {
      const std::uint32_t value = at_ < size_ ? data_[at_] : 0;
      bits |= value << (8 * byte);
      ++at_;
    }
    std::int32_t number = 0;
    std::memcpy(&number, &bits, sizeof number);
    return number;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

constexpr fuzzcheck::Checker Check{"algebra"};

// A valid date made from any three numbers: the month and day are folded into
// range (1 to 12 and 1 to the month's length stay as they are), and year 0
// becomes 1.
DateType MakeDate(std::int32_t month, std::int32_t day, std::int32_t year) {
  const std::int32_t validYear = year == 0 ? 1 : year;
  // Remainders of unsigned values: no negation of the most negative number.
  const auto validMonth =
      static_cast<std::int32_t>((static_cast<std::uint32_t>(month) - 1) % 12 + 1);
  const auto length = static_cast<std::uint32_t>(datedriver::DaysPerMonth(validYear, validMonth));
  const auto validDay =
      static_cast<std::int32_t>((static_cast<std::uint32_t>(day) - 1) % length + 1);
  DateType date;
  Check(date.SetDate(validMonth, validDay, validYear), "a folded date is valid");
  return date;
}

std::int64_t DayNumberOf(const DateType& date) {
  return datedriver::detail::DayNumber(date.YearIs(), date.MonthIs(), date.DayIs());
}

bool Same(const DateType& a, const DateType& b) {
  return a.ComparedTo(b) == 0;
}

// -1, 0 or 1 as `a` is below, equal to or above `b`.
std::int32_t Sign(std::int64_t a, std::int64_t b) {
  if (a < b) {
    return -1;
  }
  return a > b ? 1 : 0;
}

// Where a move of `count` days from `date` must land: its day number moved
// and held to the calendar's ends.
std::int64_t Expected(const DateType& date, std::int64_t count) {
  return std::clamp(DayNumberOf(date) + count, datedriver::detail::kFirstDayNumber,
                    datedriver::detail::kLastDayNumber);
}

void CheckMove(const DateType& start, std::int32_t count) {
  DateType advanced = start;
  advanced.AdvanceDays(count);
  const std::int64_t target = Expected(start, count);
  Check(DayNumberOf(advanced) == target, "AdvanceDays moves by the count, held to the ends");

  // Outside year 0 a moved date is valid; in year 0 month and day still fit.
  Check(advanced.MonthIs() >= 1 && advanced.MonthIs() <= 12, "month in range");
  Check(advanced.DayIs() >= 1 &&
            advanced.DayIs() <= datedriver::DaysPerMonth(advanced.YearIs(), advanced.MonthIs()),
        "day in range");
  Check(advanced.YearIs() == 0 ||
            DateType::IsValidDate(advanced.MonthIs(), advanced.DayIs(), advanced.YearIs()),
        "a moved date outside year 0 is valid");

  // Direction and the opposite operation.
  Check(advanced.ComparedTo(start) == Sign(target, DayNumberOf(start)),
        "a move goes the way of its count");
  if (count != std::numeric_limits<std::int32_t>::min()) {
    DateType back = start;
    back.BackDays(-count);
    Check(Same(back, advanced), "AdvanceDays(n) equals BackDays(-n)");
  }
  if (target == DayNumberOf(start) + count) {
    DateType undone = advanced;
    undone.BackDays(count);
    Check(Same(undone, start), "BackDays(n) undoes AdvanceDays(n) away from the ends");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Numbers numbers(data, size);
  const std::int32_t m1 = numbers.Next();
  const std::int32_t d1 = numbers.Next();
  const std::int32_t y1 = numbers.Next();
  const std::int32_t first = numbers.Next();
  const std::int32_t second = numbers.Next();
  const std::int32_t m2 = numbers.Next();
  const std::int32_t d2 = numbers.Next();
  const std::int32_t y2 = numbers.Next();

  const DateType start = MakeDate(m1, d1, y1);
  CheckMove(start, first);
  CheckMove(start, second);

  // Two moves compose into one of their summed count, away from the ends.
  const std::int64_t sum = std::int64_t{first} + second;
  if (sum >= std::numeric_limits<std::int32_t>::min() &&
      sum <= std::numeric_limits<std::int32_t>::max() &&
      Expected(start, first) == DayNumberOf(start) + first &&
      Expected(start, sum) == DayNumberOf(start) + sum) {
    DateType twice = start;
    twice.AdvanceDays(first);
    twice.AdvanceDays(second);
    DateType once = start;
    once.AdvanceDays(static_cast<std::int32_t>(sum));
    Check(Same(twice, once), "moves compose by adding their counts");
  }

  // ComparedTo orders valid dates as their day numbers do.
  const DateType other = MakeDate(m2, d2, y2);
  const std::int64_t a = DayNumberOf(start);
  const std::int64_t b = DayNumberOf(other);
  Check(start.ComparedTo(other) == Sign(a, b), "ComparedTo agrees with day numbers");
  Check(other.ComparedTo(start) == -start.ComparedTo(other), "ComparedTo is antisymmetric");
  return 0;
}
