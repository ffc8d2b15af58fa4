#include "date/DateType.h"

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
