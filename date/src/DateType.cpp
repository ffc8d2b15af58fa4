#include "datedriver/DateType.h"

#include <array>
#include <charconv>
#include <iostream>
#include <string_view>

#include "StreamConventions.h"

namespace datedriver {
namespace {

// Room for "-2147483648/-2147483648/-2147483648" and a line end.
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
// `field`; when nothing more can be read, writes nothing and reports kEnded.
detail::ReadStatus ReadField(std::string_view prompt, std::int32_t& field) {
  if (!detail::CanAsk(std::cin, std::cout)) {
    return detail::ReadStatus::kEnded;
  }
  detail::WriteLineEnd(std::cout);
  detail::Write(std::cout, prompt);
  return detail::ReadInteger(std::cin, field);
}

}  // namespace

namespace detail {

void ReportInvalidConstruction() {
  WriteLine(std::cout,
            "ERROR: This is not a valid date for DateType::DateType( , , ).  Date will be set to "
            "default.");
}

void ReportInvalidSetDate() {
  WriteLine(std::cout, "ERROR: This is not a valid date for DateType::SetDate.  Date unchanged.");
}

}  // namespace detail

void DateType::PrintDate() const {
  DateText text;
  detail::WriteLine(std::cout, FormatDate(*this, text));
}

void DateType::ReadDate() {
  // Each prompt is written only while it can be answered, so that nothing is
  // asked that can never be answered.
  if (!detail::CanAsk(std::cin, std::cout)) {
    std::cin.setstate(std::ios::failbit);
    return;
  }
  detail::WriteLineEnd(std::cout);
  detail::Write(std::cout, "Read in the information of a date: ");
  for (;;) {
    // A field that is not a number skips the fields after it: the whole date
    // is asked again.
    detail::ReadStatus status = ReadField("The month is: ", month);
    if (status == detail::ReadStatus::kOk) {
      status = ReadField("The day is: ", day);
    }
    if (status == detail::ReadStatus::kOk) {
      status = ReadField("The year is: ", year);
    }
    if (status == detail::ReadStatus::kOk && IsValidDate(month, day, year)) {
      return;
    }
    if (status == detail::ReadStatus::kEnded || !detail::CanAsk(std::cin, std::cout)) {
      // No valid date, and none can come: the read failed, as a failed
      // extraction does.
      std::cin.setstate(std::ios::failbit);
      return;
    }
    detail::WriteLineEnd(std::cout);
    detail::Write(std::cout, "Not a valid date!, Try it again: ");
  }
}

std::ostream& operator<<(std::ostream& out, const DateType& date) {
  DateText text;
  return out << FormatDate(date, text);
}

}  // namespace datedriver
