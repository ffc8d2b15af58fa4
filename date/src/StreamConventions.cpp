#include "StreamConventions.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <istream>
#include <limits>
#include <ostream>

namespace datedriver::detail {
namespace {

using Traits = std::istream::traits_type;

bool IsDigit(Traits::int_type c) {
  return c >= '0' && c <= '9';
}

// Takes the rest of the line, up to and including its end: "\n" or "\r" (a
// "\r\n" leaves its "\n", which the next read skips as white space). False
// when the input ends or fails first.
bool DiscardLine(std::istream& in) {
  for (;;) {
    const Traits::int_type c = in.get();
    if (Traits::eq_int_type(c, Traits::eof())) {
      return false;
    }
    if (c == '\n' || c == '\r') {
      return true;
    }
  }
}

}  // namespace

void Write(std::ostream& out, std::string_view text) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void WriteLineEnd(std::ostream& out) {
  out.put('\n');
  out.flush();
}

void WriteLine(std::ostream& out, std::string_view text) {
  Write(out, text);
  WriteLineEnd(out);
}

void WriteInteger(std::ostream& out, std::int32_t value) {
  // A sign and every digit of the widest value, -2147483648.
  std::array<char, 1 + std::numeric_limits<std::int32_t>::digits10 + 1> digits{};
  const std::to_chars_result end =
      std::to_chars(digits.data(), digits.data() + digits.size(), value);
  Write(out, std::string_view(digits.data(), static_cast<std::size_t>(end.ptr - digits.data())));
}

bool CanAsk(const std::istream& in, const std::ostream& out) {
  return in.good() && out.good();
}

ReadStatus ReadInteger(std::istream& in, std::int32_t& value) {
  // White space is skipped whatever the stream's skipws flag says.
  in >> std::ws;
  if (!in.good()) {
    in.setstate(std::ios::failbit);
    return ReadStatus::kEnded;
  }
  // Each character through peek and ignore, which turn a failure of the
  // stream buffer into the stream's bad state, as every standard read does.
  Traits::int_type c = in.peek();
  const bool negative = c == '-';
  if (c == '-' || c == '+') {
    in.ignore();
    c = in.peek();
  }
  // The magnitude stops growing once it passes the largest one allowed,
  // 2147483648 for a negative number: the digits after that are taken and
  // counted for nothing, so no number, however long, needs more room.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  std::uint64_t magnitude = 0;  // [0, limit + 1]
  bool anyDigit = false;
  while (IsDigit(c)) {
    anyDigit = true;
    if (magnitude <= limit) {
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    }
    in.ignore();
    c = in.peek();
  }
  if (in.bad()) {
    in.setstate(std::ios::failbit);
    return ReadStatus::kEnded;
  }
  if (anyDigit && magnitude <= limit) {
    // In range: |value| <= 2^31 for a negative number, < 2^31 otherwise.
    value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                     : static_cast<std::int32_t>(magnitude);
    return ReadStatus::kOk;
  }
  if (in.eof()) {
    // A lone sign or a number too large that the end itself cut off can never
    // be completed.
    in.setstate(std::ios::failbit);
    return ReadStatus::kEnded;
  }
  // Letters, a lone sign or a number too large: drop what is left of the
  // line, so that the next read starts on a line typed afresh.
  if (!DiscardLine(in)) {
    return ReadStatus::kEnded;
  }
  return ReadStatus::kNotANumber;
}

}  // namespace datedriver::detail
