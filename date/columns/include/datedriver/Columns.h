// Whole columns of dates at once: DateType's moves, conversions, fields and
// ISO text on spans, vectorised for the processor the program runs on (Google
// Highway picks the widest instruction set it has at run time: SSSE3, SSE4,
// AVX2 or AVX-512 on x86-64, and a plain loop below them).
//
// Example:
//   std::vector<datedriver::DateType> dates = ...;
//   datedriver::columns::AddDays(dates, datedriver::Days{30}, dates);  // in place
//   std::vector<std::int32_t> date32(dates.size());
//   datedriver::columns::ToDate32(dates, date32);  // Arrow's date32
//
// Every operation gives, for each element, exactly what the scalar operation
// of DateType named beside it gives, for every date the type holds: the
// calendar's ends, year 0 and the dates ReadDate leaves half-read (a month or
// day out of range) included.
//
// Spans: each operation reads its input spans and writes its output span
// element by element, on as many elements as the shortest of its spans holds;
// the rest of a longer output is left as it is. An output may be the very
// span of an input of the same type (a move in place); other overlaps are not
// allowed. Operations that can meet an element they cannot convert write a
// stated value there and return the indices of all such elements, ascending
// (an empty vector when there are none, which allocates nothing).
//
// Speed: dates of the years -1000000 to 1000000, and day counts of up to
// 2^27 either way, take the vector path; any other element takes the scalar
// operation, with the vector's other elements. On SSSE3, which has no 32-bit
// multiply, Weekday, DayOfYear and ToIsoWeekDate are the scalar loop
// (docs/columns.md has the figures).
//
// Threads: the operations keep no state; distinct spans may be worked on from
// any threads at once.
#ifndef DATEDRIVER_COLUMNS_H_
#define DATEDRIVER_COLUMNS_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datedriver/DateType.h"

// Marks what the shared columns library exports, as DATEDRIVER_EXPORT does
// for the core library: the build defines DATEDRIVER_COLUMNS_SHARED for the
// shared library and its users, and DATEDRIVER_BUILDING_COLUMNS while it
// compiles it.
#if defined(DATEDRIVER_COLUMNS_SHARED)
#if defined(_WIN32)
#if defined(DATEDRIVER_BUILDING_COLUMNS)
#define DATEDRIVER_COLUMNS_EXPORT __declspec(dllexport)
#else
#define DATEDRIVER_COLUMNS_EXPORT __declspec(dllimport)
#endif
#elif defined(__GNUC__) || defined(__clang__)
#define DATEDRIVER_COLUMNS_EXPORT __attribute__((visibility("default")))
#else
#define DATEDRIVER_COLUMNS_EXPORT
#endif
#else
#define DATEDRIVER_COLUMNS_EXPORT
#endif

namespace datedriver::columns {

// ---- Moves: out[i] = in[i].AddDays(...), .AddMonths(...), .AddYears(...)
// with one count for the whole column or one count per date; past the
// calendar's ends its first or last day, a half-read date not moved.

// out[i] = in[i].AddDays(count).
//   AddDays(dates, Days{1}, dates);  // every date one day on
DATEDRIVER_COLUMNS_EXPORT void AddDays(std::span<const DateType> in, Days count,
                                       std::span<DateType> out) noexcept;

// out[i] = in[i].AddDays(Days{counts[i]}).
DATEDRIVER_COLUMNS_EXPORT void AddDays(std::span<const DateType> in,
                                       std::span<const std::int64_t> counts,
                                       std::span<DateType> out) noexcept;

// out[i] = in[i].AddMonths(count): 1/31/2001 + 1 month = 2/28/2001.
DATEDRIVER_COLUMNS_EXPORT void AddMonths(std::span<const DateType> in, std::int64_t count,
                                         std::span<DateType> out) noexcept;

// out[i] = in[i].AddMonths(counts[i]).
DATEDRIVER_COLUMNS_EXPORT void AddMonths(std::span<const DateType> in,
                                         std::span<const std::int64_t> counts,
                                         std::span<DateType> out) noexcept;

// out[i] = in[i].AddYears(count): 2/29/2000 + 1 year = 2/28/2001.
DATEDRIVER_COLUMNS_EXPORT void AddYears(std::span<const DateType> in, std::int64_t count,
                                        std::span<DateType> out) noexcept;

// out[i] = in[i].AddYears(counts[i]).
DATEDRIVER_COLUMNS_EXPORT void AddYears(std::span<const DateType> in,
                                        std::span<const std::int64_t> counts,
                                        std::span<DateType> out) noexcept;

// ---- Day counts: days since 1/1/1970, as std::chrono's sys_days counts
// them.

// out[i] = in[i].ToSysDays().time_since_epoch().count(), for every date
// (year 0 included; meaningless but defined for a half-read date, as there).
//   ToDayNumbers(dates, days);  // 1/1/1970 gives 0
DATEDRIVER_COLUMNS_EXPORT void ToDayNumbers(std::span<const DateType> in,
                                            std::span<std::int64_t> out) noexcept;

// out[i] = DateType::FromSysDays(SysDays{Days{in[i]}}), year 0 included.
// A day outside the calendar's years gets the default date 1/1/2000, and its
// index is returned.
//   FromDayNumbers(days, dates);  // {} when every day lies in the calendar
[[nodiscard]] DATEDRIVER_COLUMNS_EXPORT std::vector<std::size_t> FromDayNumbers(
    std::span<const std::int64_t> in, std::span<DateType> out);

// The days of in[i] since 1/1/1970 as Arrow's and Parquet's date32 (and
// DuckDB's DATE) store them, in 32 bits: ToDayNumbers' value when it fits
// (every day from 6/23/-5877641 to 7/11/5881580, year 0 included). A date that does not fit,
// or is no day of the calendar (one ReadDate left half-read), gets 0 and its
// index is returned: never a wrapped number.
//   ToDate32(dates, days32);  // the indices of the dates beyond date32
[[nodiscard]] DATEDRIVER_COLUMNS_EXPORT std::vector<std::size_t> ToDate32(
    std::span<const DateType> in, std::span<std::int32_t> out);

// out[i] = the date in[i] days after 1/1/1970: every 32-bit count is a day of
// the calendar (year 0 included, as FromSysDays keeps it).
//   FromDate32(days32, dates);
DATEDRIVER_COLUMNS_EXPORT void FromDate32(std::span<const std::int32_t> in,
                                          std::span<DateType> out) noexcept;

// out[i] = in[i].DaysSince(others[i]): the days from others[i] to in[i].
DATEDRIVER_COLUMNS_EXPORT void DaysSince(std::span<const DateType> in,
                                         std::span<const DateType> others,
                                         std::span<std::int64_t> out) noexcept;

// ---- Fields.

// out[i] = in[i].IsValid(): false for year 0 and half-read dates.
DATEDRIVER_COLUMNS_EXPORT void IsValid(std::span<const DateType> in, std::span<bool> out) noexcept;

// out[i] = in[i].Weekday().
//   Weekday(dates, weekdays);  // std::chrono::Monday for 2/12/2001
DATEDRIVER_COLUMNS_EXPORT void Weekday(std::span<const DateType> in,
                                       std::span<std::chrono::weekday> out) noexcept;

// out[i] = in[i].DayOfYear(): 1 to 366, 0 for a half-read date.
DATEDRIVER_COLUMNS_EXPORT void DayOfYear(std::span<const DateType> in,
                                         std::span<std::int32_t> out) noexcept;

// out[i] = in[i].ToIsoWeekDate(): {2004, 53, 6} for 1/1/2005.
DATEDRIVER_COLUMNS_EXPORT void ToIsoWeekDate(std::span<const DateType> in,
                                             std::span<IsoWeekDate> out) noexcept;

// ---- ISO text, in Arrow's layout of a string column: the texts one after
// another in one buffer, and offsets, one more than the texts, so that text i
// is chars[offsets[i], offsets[i + 1]).

struct IsoTextColumn {
  std::string chars;
  std::vector<std::int32_t> offsets;
};

// The ISO texts of `in`, text i being in[i].ToIsoString() ("2001-02-12",
// "-000001-12-31", "0000-03-01" for a day of year 0, the fields in full for a
// half-read date), with offsets from 0. No column when the texts would pass
// the 2^31 - 1 characters that 32-bit offsets reach.
//   ToIsoText(dates)->chars;  // "2001-02-122001-02-13" for two dates
[[nodiscard]] DATEDRIVER_COLUMNS_EXPORT std::optional<IsoTextColumn> ToIsoText(
    std::span<const DateType> in);

// out[i] = DateType::FromIsoString(text i) for the texts that offsets mark in
// chars (offsets.size() - 1 of them; none for fewer than two offsets). A text
// that is no date (as FromIsoString says: year 0 and half-read fields
// included), or whose offsets do not mark a range within chars (one that
// decreases, is negative or passes its end), gets the default date 1/1/2000,
// and its index is returned.
//   FromIsoText("2001-02-12x", offsets {0, 10, 11}, dates);  // {1}
[[nodiscard]] DATEDRIVER_COLUMNS_EXPORT std::vector<std::size_t> FromIsoText(
    std::string_view chars, std::span<const std::int32_t> offsets, std::span<DateType> out);

// The instruction set the operations run on in this process: Highway's name
// of its target ("AVX3" for AVX-512, "AVX2", "SSE4", "SSSE3"), or "EMU128" or
// "SCALAR" for the plain loop.
//   InstructionSet();  // "AVX2" on a processor with AVX2 and no AVX-512
[[nodiscard]] DATEDRIVER_COLUMNS_EXPORT std::string_view InstructionSet() noexcept;

}  // namespace datedriver::columns

#endif  // DATEDRIVER_COLUMNS_H_
