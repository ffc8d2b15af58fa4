// Fuzzes the date texts DateType reads: FromIsoString, FromString and
// operator>>. Besides the sanitizers it checks that every accepted text is
// exactly what the matching writer writes for the date read (ToIsoString, or
// operator<<), and that a failed stream read leaves the date as it was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "datedriver/DateType.h"

using datedriver::DateType;

namespace {

constexpr fuzzcheck::Checker Check{"text"};

std::string Streamed(const DateType& date) {
  std::ostringstream out;
  out << date;
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const std::optional<DateType> iso = DateType::FromIsoString(text)) {
    Check(iso->ToIsoString() == text, "an accepted ISO text is what ToIsoString writes");
  }
  if (const std::optional<DateType> plain = DateType::FromString(text)) {
    Check(plain->IsValid(), "FromString gives valid dates only");
    Check(Streamed(*plain) == text, "an accepted month/day/year text is what << writes");
  }
  // Token by token: each date read is one whose text the token was; a failed
  // read changes nothing.
  std::istringstream in{std::string(text)};
  const DateType untouched(7, 4, 1776);
  for (int tokens = 0; tokens < 64 && !in.eof(); ++tokens) {
    DateType date = untouched;
    const std::streampos before = in.tellg();
    if (in >> date) {
      Check(date.IsValid(), "operator>> gives valid dates only");
      const std::string shown = Streamed(date);
      Check(text.find(shown) != std::string_view::npos, "a date read is one the text holds");
    } else {
      Check(date == untouched, "a failed read leaves the date as it was");
      in.clear();
      // Past the failed token: the read took it whole.
      Check(in.tellg() != before || in.peek() == std::istream::traits_type::eof(),
            "a failed read moves on");
      if (in.peek() == std::istream::traits_type::eof()) {
        break;
      }
    }
  }
  // A wide stream reads what the narrow one reads, token by token, for a
  // text of ASCII (a byte past it is no wide character of its own).
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  std::istringstream narrow{std::string(text)};
  std::wistringstream wide{std::wstring(text.begin(), text.end())};
  for (int tokens = 0; ascii && tokens < 64; ++tokens) {
    DateType fromNarrow = untouched;
    DateType fromWide = untouched;
    const bool readNarrow = static_cast<bool>(narrow >> fromNarrow);
    const bool readWide = static_cast<bool>(wide >> fromWide);
    Check(readNarrow == readWide && fromNarrow == fromWide,
          "a wide stream reads the dates a narrow one reads");
    if (!readNarrow) {
      break;
    }
  }
  return 0;
}
