// DateType's console operations: the constructor's and SetDate's error
// lines, PrintDate and ReadDate, on the standard streams or on streams the
// caller names, by the console conventions the program shares.
#include <cstdint>
#include <iostream>
#include <string_view>

#include "StreamConventions.h"
#include "datedriver/DateType.h"

namespace datedriver {
namespace {

// Starts a line of its own on `out` with `prompt` and reads one field of a
// date from `in` into `field`; when nothing more can be read, writes nothing
// and reports kEnded.
detail::ReadStatus ReadField(std::istream& in, std::ostream& out, std::string_view prompt,
                             std::int32_t& field) {
  if (!detail::CanAsk(in, out)) {
    return detail::ReadStatus::kEnded;
  }
  detail::WriteLineEnd(out);
  detail::Write(out, prompt);
  return detail::ReadInteger(in, field);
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
  PrintDate(std::cout);
}

void DateType::PrintDate(std::ostream& out) const {
  detail::DateTextBuffer text;
  detail::WriteLine(out, detail::FormatMonthDayYear(IsValid(), month, day, year, text));
}

void DateType::ReadDate() {
  ReadDate(std::cin, std::cout);
}

void DateType::ReadDate(std::istream& in, std::ostream& out) {
  // Each prompt is written only while it can be answered, so that nothing is
  // asked that can never be answered.
  if (!detail::CanAsk(in, out)) {
    in.setstate(std::ios::failbit);
    return;
  }
  detail::WriteLineEnd(out);
  detail::Write(out, "Read in the information of a date: ");
  for (;;) {
    // A field that is not a number skips the fields after it: the whole date
    // is asked again.
    detail::ReadStatus status = ReadField(in, out, "The month is: ", month);
    if (status == detail::ReadStatus::kOk) {
      status = ReadField(in, out, "The day is: ", day);
    }
    if (status == detail::ReadStatus::kOk) {
      status = ReadField(in, out, "The year is: ", year);
    }
    if (status == detail::ReadStatus::kOk && IsValidDate(month, day, year)) {
      return;
    }
    if (status == detail::ReadStatus::kEnded || !detail::CanAsk(in, out)) {
      // No valid date, and none can come: the read failed, as a failed
      // extraction does.
      in.setstate(std::ios::failbit);
      return;
    }
    detail::WriteLineEnd(out);
    detail::Write(out, "Not a valid date!, Try it again: ");
  }
}

}  // namespace datedriver
