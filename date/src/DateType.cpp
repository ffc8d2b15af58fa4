#include "datedriver/DateType.h"

#include <array>
#include <charconv>
#include <ostream>
#include <string_view>

#include "Console.h"

namespace datedriver {
namespace {

// Room for "-2147483648/-2147483648/-2147483648" and more.
using DateText = std::array<char, 40>;

// The date as PrintDate writes it, without the line end: month/day/year in
// plain decimal, or the error text when the fields are not a valid date.
std::string_view FormatDate(const DateType& date, DateText& text) {
  if (!DateType::IsValidDate(date.MonthIs(), date.DayIs(), date.YearIs())) {
    return "ERROR: This is not a valid date.";
  }
  char* end = text.data() + text.size();
  char* next = std::to_chars(text.data(), end, date.MonthIs()).ptr;
  *next++ = '/';
  next = std::to_chars(next, end, date.DayIs()).ptr;
  *next++ = '/';
  next = std::to_chars(next, end, date.YearIs()).ptr;
  return {text.data(), static_cast<std::size_t>(next - text.data())};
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

namespace detail {

void ReportInvalidConstruction() {
  console::WriteLine(
      "ERROR: This is not a valid date for DateType::DateType( , , ).  Date will be set to "
      "default.");
}

void ReportInvalidSetDate() {
  console::WriteLine("ERROR: This is not a valid date for DateType::SetDate.  Date unchanged.");
}

}  // namespace detail

void DateType::PrintDate() const {
  DateText text;
  console::WriteLine(FormatDate(*this, text));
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

std::ostream& operator<<(std::ostream& out, const DateType& date) {
  DateText text;
  return out << FormatDate(date, text);
}

}  // namespace datedriver
