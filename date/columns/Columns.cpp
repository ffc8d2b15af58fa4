// The column operations on spans: each takes the shortest span's length and
// hands the pointers to its kernel (ColumnKernels.cpp), which runs the vector
// code of the processor's widest instruction set.
#include "datedriver/Columns.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ColumnKernels.h"
#include "datedriver/DateType.h"

namespace datedriver::columns {

namespace detail {

void AddReport(std::vector<std::size_t>& reports, std::size_t index) {
  // The append may allocate and so throw, which is why the operations that return reports are not
  // noexcept while the other column operations, ToIsoText apart, are.
  reports.push_back(index);
}

// With `at` null this only measures. Both uses take the same branch for the same date, so the
// length measured is the number of characters a later call writes. No terminating null is written.
std::size_t IsoTextOf(DateType date, char* at) {
  // A day of the four-digit years, ten characters, straight into place;
  // ToIsoString for the rest.
  const auto year = static_cast<std::uint32_t>(date.YearIs());
  // As an unsigned number a negative year is huge (-1 becomes 4294967295), so this one comparison
  // turns away years below 0 as well as those above 9999.
  if (year <= 9999 &&
      datedriver::detail::HasCalendarDay(date.YearIs(), date.MonthIs(), date.DayIs())) {
    if (at != nullptr) {
      // The year goes in as two pairs: 2001 gives 20 and 01, at characters 0 to 3.
      datedriver::detail::WriteTwoDigits(at, year / 100);
      datedriver::detail::WriteTwoDigits(at + 2, year % 100);
      at[4] = '-';
      datedriver::detail::WriteTwoDigits(at + 5, static_cast<std::uint32_t>(date.MonthIs()));
      at[7] = '-';
      datedriver::detail::WriteTwoDigits(at + 8, static_cast<std::uint32_t>(date.DayIs()));
    }
    return 10;
  }
  const std::string text = date.ToIsoString();
  if (at != nullptr) {
    // The text can be longer than ten characters ("-000001-12-31" has 13), so `at` needs room for
    // the length that the measuring call returned.
    text.copy(at, text.size());
  }
  return text.size();
}

}  // namespace detail

namespace {

template <typename... Spans>
std::size_t Shortest(const Spans&... spans) noexcept {
  // The spans may differ in element type, but their sizes are all std::size_t, as the one list
  // needs. Spans of 5, 3 and 4 elements give 3, and an empty one gives 0.
  return std::min({spans.size()...});
}

}  // namespace

void AddDays(std::span<const DateType> in, Days count, std::span<DateType> out) noexcept {
  // Null counts tell the kernel to use the single count for every date.
  detail::MoveColumn(detail::Move::kDays, in.data(), Shortest(in, out), nullptr, count.count(),
                     out.data());
}

void AddDays(std::span<const DateType> in, std::span<const std::int64_t> counts,
             std::span<DateType> out) noexcept {
  // The 0 merely fills the place of the single count. An empty `counts` may have a null pointer,
  // which would read as the single-count form, but the length is then 0 and no date is touched.
  detail::MoveColumn(detail::Move::kDays, in.data(), Shortest(in, counts, out), counts.data(), 0,
                     out.data());
}

void AddMonths(std::span<const DateType> in, std::int64_t count, std::span<DateType> out) noexcept {
  detail::MoveColumn(detail::Move::kMonths, in.data(), Shortest(in, out), nullptr, count,
                     out.data());
}

void AddMonths(std::span<const DateType> in, std::span<const std::int64_t> counts,
               std::span<DateType> out) noexcept {
  detail::MoveColumn(detail::Move::kMonths, in.data(), Shortest(in, counts, out), counts.data(), 0,
                     out.data());
}

void AddYears(std::span<const DateType> in, std::int64_t count, std::span<DateType> out) noexcept {
  detail::MoveColumn(detail::Move::kYears, in.data(), Shortest(in, out), nullptr, count,
                     out.data());
}

void AddYears(std::span<const DateType> in, std::span<const std::int64_t> counts,
              std::span<DateType> out) noexcept {
  detail::MoveColumn(detail::Move::kYears, in.data(), Shortest(in, counts, out), counts.data(), 0,
                     out.data());
}

void ToDayNumbers(std::span<const DateType> in, std::span<std::int64_t> out) noexcept {
  detail::ToDayNumbers(in.data(), Shortest(in, out), out.data());
}

std::vector<std::size_t> FromDayNumbers(std::span<const std::int64_t> in, std::span<DateType> out) {
  // Stays empty, and so without an allocation, unless the kernel meets an element to report.
  std::vector<std::size_t> reports;
  detail::FromDayNumbers(in.data(), Shortest(in, out), out.data(), reports);
  return reports;
}

std::vector<std::size_t> ToDate32(std::span<const DateType> in, std::span<std::int32_t> out) {
  std::vector<std::size_t> reports;
  detail::ToDate32(in.data(), Shortest(in, out), out.data(), reports);
  return reports;
}

void FromDate32(std::span<const std::int32_t> in, std::span<DateType> out) noexcept {
  detail::FromDate32(in.data(), Shortest(in, out), out.data());
}

void DaysSince(std::span<const DateType> in, std::span<const DateType> others,
               std::span<std::int64_t> out) noexcept {
  detail::DaysSince(in.data(), others.data(), Shortest(in, others, out), out.data());
}

void IsValid(std::span<const DateType> in, std::span<bool> out) noexcept {
  detail::IsValid(in.data(), Shortest(in, out), out.data());
}

void Weekday(std::span<const DateType> in, std::span<std::chrono::weekday> out) noexcept {
  detail::Weekday(in.data(), Shortest(in, out), out.data());
}

void DayOfYear(std::span<const DateType> in, std::span<std::int32_t> out) noexcept {
  detail::DayOfYear(in.data(), Shortest(in, out), out.data());
}

void ToIsoWeekDate(std::span<const DateType> in, std::span<IsoWeekDate> out) noexcept {
  detail::ToIsoWeekDate(in.data(), Shortest(in, out), out.data());
}

std::optional<IsoTextColumn> ToIsoText(std::span<const DateType> in) {
  IsoTextColumn column;
  // One more than the dates, so even an empty column has an offset and back() below has an element
  // to read.
  column.offsets.resize(in.size() + 1);
  // The offsets come first because they fix the size of the character buffer; on failure no
  // characters have been allocated.
  if (!detail::IsoTextOffsets(in.data(), in.size(), column.offsets.data())) {
    return std::nullopt;
  }
  // The kernels' stores may pass the last text by up to 16 characters.
  constexpr std::size_t kSlack = 16;
  const auto length = static_cast<std::size_t>(column.offsets.back());
  // Two dates of ten characters have offsets 0, 10 and 20: the buffer is 36 characters while the
  // kernel writes and 20 once the slack is cut off. The pointer is taken after this resize, which
  // may move the buffer.
  column.chars.resize(length + kSlack);
  detail::WriteIsoText(in.data(), in.size(), column.offsets.data(), column.chars.data());
  column.chars.resize(length);
  return column;
}

std::vector<std::size_t> FromIsoText(std::string_view chars, std::span<const std::int32_t> offsets,
                                     std::span<DateType> out) {
  std::vector<std::size_t> reports;
  // Without the test for empty, 0 - 1 would wrap round to the largest std::size_t. A single offset
  // also marks no text.
  const std::size_t texts = offsets.empty() ? 0 : offsets.size() - 1;
  // first(texts) serves only to count the texts. The kernel gets the offsets from their start,
  // since text i ends at offsets[i + 1], one past that shortened span for the last text.
  detail::FromIsoText(chars.data(), chars.size(), offsets.data(),
                      Shortest(offsets.first(texts), out), out.data(), reports);
  return reports;
}

std::string_view InstructionSet() noexcept {
  return detail::InstructionSet();
}

}  // namespace datedriver::columns
