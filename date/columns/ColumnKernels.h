// The column operations on plain pointers and counts, as Columns.cpp hands
// them on: each dispatches at run time to the widest instruction set that
// Highway compiled ColumnKernels.cpp for and the processor has. Not
// installed.
#ifndef DATEDRIVER_COLUMNS_COLUMNKERNELS_H_
#define DATEDRIVER_COLUMNS_COLUMNKERNELS_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "datedriver/DateType.h"

namespace datedriver::columns::detail {

// The moves of a column, by one count (counts null) or one count per date.
enum class Move : std::uint8_t { kDays, kMonths, kYears };
void MoveColumn(Move move, const DateType* in, std::size_t size, const std::int64_t* counts,
                std::int64_t count, DateType* out) noexcept;

void ToDayNumbers(const DateType* in, std::size_t size, std::int64_t* out) noexcept;
void FromDayNumbers(const std::int64_t* in, std::size_t size, DateType* out,
                    std::vector<std::size_t>& reports);
void ToDate32(const DateType* in, std::size_t size, std::int32_t* out,
              std::vector<std::size_t>& reports);
void FromDate32(const std::int32_t* in, std::size_t size, DateType* out) noexcept;
void DaysSince(const DateType* in, const DateType* others, std::size_t size,
               std::int64_t* out) noexcept;
void IsValid(const DateType* in, std::size_t size, bool* out) noexcept;
void Weekday(const DateType* in, std::size_t size, std::chrono::weekday* out) noexcept;
void DayOfYear(const DateType* in, std::size_t size, std::int32_t* out) noexcept;
void ToIsoWeekDate(const DateType* in, std::size_t size, IsoWeekDate* out) noexcept;

// The offsets of the ISO texts of `in` (size + 1 of them, from 0), or false
// when the last would pass 2^31 - 1.
bool IsoTextOffsets(const DateType* in, std::size_t size, std::int32_t* offsets);
// Writes text i at chars + offsets[i]; chars holds the last offset and 16
// characters more, which the vector stores may pass over.
void WriteIsoText(const DateType* in, std::size_t size, const std::int32_t* offsets, char* chars);
void FromIsoText(const char* chars, std::size_t length, const std::int32_t* offsets,
                 std::size_t size, DateType* out, std::vector<std::size_t>& reports);

// Highway's name of the target the kernels run on.
const char* InstructionSet() noexcept;

// What the kernels call for their rare elements, compiled once outside every
// target's code (Columns.cpp): `index` appended to `reports`, and date's ISO
// text written at `at` (when not null) and its length returned.
void AddReport(std::vector<std::size_t>& reports, std::size_t index);
std::size_t IsoTextOf(DateType date, char* at);

}  // namespace datedriver::columns::detail

#endif  // DATEDRIVER_COLUMNS_COLUMNKERNELS_H_
