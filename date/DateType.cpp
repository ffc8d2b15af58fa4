#include "date/DateType.h"

#include <algorithm>
#include <string_view>

#include "date/Calendar.h"
#include "date/Console.h"

namespace {

// -1, 0 or 1 as `a` is smaller than, equal to or larger than `b`.
std::int32_t ThreeWay(std::int32_t a, std::int32_t b) {
  return (a > b ? 1 : 0) - (a < b ? 1 : 0);
}

// Starts a line of its own with `prompt` and reads one field of a date into
// `field`. When nothing more can be read the prompt is not written, and the
// read reports kEnded.
console::ReadStatus ReadField(std::string_view prompt, std::int32_t& field) {
  if (!console::Finished()) {
    console::EndLine();
    console::Write(prompt);
  }
  return console::ReadInteger(field);
}

}  // namespace

DateType::DateType(std::int32_t month, std::int32_t day, std::int32_t year) {
  if (IsValidDate(month, day, year)) {
    this->year = year;
    this->month = month;
    this->day = day;
  } else {
    console::WriteLine(
        "ERROR: This is not a valid date for DateType::DateType( , , ).  Date will be set to "
        "default.");
  }
}

bool DateType::SetDate(std::int32_t month, std::int32_t day, std::int32_t year) {
  if (!IsValidDate(month, day, year)) {
    console::WriteLine("ERROR: This is not a valid date for DateType::SetDate.  Date unchanged.");
    return false;
  }
  this->year = year;
  this->month = month;
  this->day = day;
  return true;
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): a member by design.
bool DateType::IsValidDate(std::int32_t month, std::int32_t day, std::int32_t year) const {
  return year != 0 && day >= 1 && day <= calendar::DaysPerMonth(year, month);
}

void DateType::PrintDate() const {
  if (!IsValidDate(month, day, year)) {
    console::WriteLine("ERROR: This is not a valid date.");
    return;
  }
  console::WriteInteger(month);
  console::Write("/");
  console::WriteInteger(day);
  console::Write("/");
  console::WriteInteger(year);
  console::EndLine();
}

void DateType::ReadDate() {
  if (!console::Finished()) {
    console::EndLine();
    console::Write("Read in the information of a date: ");
  }
  for (;;) {
    // A field that is not a number skips the fields after it: the whole date
    // is asked again.
    console::ReadStatus status = ReadField("The month is: ", month);
    if (status == console::ReadStatus::kOk) {
      status = ReadField("The day is: ", day);
    }
    if (status == console::ReadStatus::kOk) {
      status = ReadField("The year is: ", year);
    }
    if (status == console::ReadStatus::kEnded) {
      return;
    }
    if (status == console::ReadStatus::kOk && IsValidDate(month, day, year)) {
      return;
    }
    // When nothing more can be read, the next field read ends the loop.
    if (!console::Finished()) {
      console::EndLine();
      console::Write("Not a valid date!, Try it again: ");
    }
  }
}

std::int32_t DateType::ComparedTo(DateType other) const {
  if (year != other.year) {
    return ThreeWay(year, other.year);
  }
  if (month != other.month) {
    return ThreeWay(month, other.month);
  }
  return ThreeWay(day, other.day);
}

std::int32_t DateType::ComparedCentury(DateType other) const {
  if (year == other.year) {
    return 0;
  }
  // Division truncates toward zero, which is the century rule.
  return ThreeWay(year / 100, other.year / 100);
}

void DateType::AdvanceDays(std::int32_t numDays) {
  MoveDays(numDays);
}

void DateType::BackDays(std::int32_t numDays) {
  // Negated in 64 bits: -(-2147483648) is 2147483648 there.
  MoveDays(-static_cast<std::int64_t>(numDays));
}

void DateType::MoveDays(std::int64_t numDays) {
  // Only a date left half-read by ReadDate at end of input can be out of
  // range; there is no day number for it, so it stays as it is.
  // Days up to 28 fit every month: the common case needs no month lookup.
  if (day < 1 || (day > 28 && day > calendar::DaysPerMonth(year, month)) || month < 1 ||
      month > 12) {
    return;
  }
  // |DayNumber| < 2^40 and |numDays| <= 2^31: the sum cannot overflow.
  std::int64_t target = calendar::DayNumber(year, month, day) + numDays;
  // A branch rather than a clamp: moves almost never reach the ends, and the
  // common path stays short.
  if (target < calendar::kFirstDayNumber || target > calendar::kLastDayNumber) [[unlikely]] {
    target = std::clamp(target, calendar::kFirstDayNumber, calendar::kLastDayNumber);
  }
  const calendar::CivilDate civil = calendar::CivilFromDayNumber(target);
  year = civil.year;
  month = civil.month;
  day = civil.day;
}
