// The cost of dates as text by patterns, beside what users would write
// instead in the same run: DateType::Format("%F") and Format("%d.%m.%Y")
// against the C library's strftime, fmt::format of a std::tm by the same
// pattern, fmt::format of the date through datedriver/fmt.h, and
// std::format of a std::chrono::year_month_day where the standard library
// formats it; DateType::Parse of the same two patterns against strptime and
// std::chrono::parse where the standard library has it.
//
// Each iteration writes or reads one of 1024 dates spread over four
// centuries, so that neither the branches nor the arithmetic see one date
// again and again; each result is a std::string (or a date), as users take
// it.
#if __has_include(<fmt/format.h>)
#define FMT_HEADER_ONLY
#include <fmt/chrono.h>
#include <fmt/format.h>

#include "datedriver/fmt.h"
#define DATEDRIVER_BENCH_FMT 1
#endif

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>
#if defined(DATEDRIVER_HAS_FORMAT)
#include <format>
#endif
#if defined(__cpp_lib_chrono) && __cpp_lib_chrono >= 201907L
#include <sstream>
#endif

#include "TextSamples.h"
#include "datedriver/DateType.h"

using datedriver::DateType;

namespace {

constexpr std::size_t kDates = bench::kTextDates;

// The dates, each also as a std::tm and a std::chrono::year_month_day.
const bench::TextSamples kSamples = bench::MakeTextSamples();

// The same dates as texts by each pattern, for the readers.
std::vector<std::string> Texts(const char* pattern) {
  std::vector<std::string> texts;
  texts.reserve(kDates);
  for (const DateType& date : kSamples.dates) {
    texts.push_back(date.Format(pattern));
  }
  return texts;
}

// The pattern of each benchmark, as its argument 0 or 1.
const char* Pattern(const benchmark::State& state) {
  return state.range(0) == 0 ? "%F" : "%d.%m.%Y";
}

void SetLabel(benchmark::State& state) {
  state.SetLabel(Pattern(state));
}

void BM_Format(benchmark::State& state) {
  const char* const pattern = Pattern(state);
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = kSamples.dates[i++ % kDates].Format(pattern);
    benchmark::DoNotOptimize(text);
  }
  SetLabel(state);
}
BENCHMARK(BM_Format)->Arg(0)->Arg(1);

void BM_Strftime(benchmark::State& state) {
  const char* const pattern = Pattern(state);
  std::size_t i = 0;
  for (auto _ : state) {
    char buffer[32];
    const std::size_t length =
        std::strftime(buffer, sizeof buffer, pattern, &kSamples.tms[i++ % kDates]);
    std::string text(buffer, length);
    benchmark::DoNotOptimize(text);
  }
  SetLabel(state);
}
BENCHMARK(BM_Strftime)->Arg(0)->Arg(1);

// fmt::format and std::format as their users write them, each pattern a
// literal that is checked at compile time, of the samples in a peer's type
// (std::tm, std::chrono::year_month_day or DateType).
#if defined(DATEDRIVER_BENCH_FMT)
template <typename Date>
void FmtFormat(benchmark::State& state, const std::array<Date, kDates>& dates) {
  std::size_t i = 0;
  for (auto _ : state) {
    const Date& date = dates[i++ % kDates];
    std::string text =
        state.range(0) == 0 ? fmt::format("{:%F}", date) : fmt::format("{:%d.%m.%Y}", date);
    benchmark::DoNotOptimize(text);
  }
  SetLabel(state);
}

void BM_FmtOfTm(benchmark::State& state) {
  FmtFormat(state, kSamples.tms);
}
BENCHMARK(BM_FmtOfTm)->Arg(0)->Arg(1);

void BM_FmtOfDate(benchmark::State& state) {
  FmtFormat(state, kSamples.dates);
}
BENCHMARK(BM_FmtOfDate)->Arg(0)->Arg(1);
#endif

#if defined(DATEDRIVER_HAS_FORMAT)
template <typename Date>
void StdFormat(benchmark::State& state, const std::array<Date, kDates>& dates) {
  std::size_t i = 0;
  for (auto _ : state) {
    const Date& date = dates[i++ % kDates];
    std::string text =
        state.range(0) == 0 ? std::format("{:%F}", date) : std::format("{:%d.%m.%Y}", date);
    benchmark::DoNotOptimize(text);
  }
  SetLabel(state);
}

void BM_StdFormatOfYearMonthDay(benchmark::State& state) {
  StdFormat(state, kSamples.ymds);
}
BENCHMARK(BM_StdFormatOfYearMonthDay)->Arg(0)->Arg(1);

void BM_StdFormatOfDate(benchmark::State& state) {
  StdFormat(state, kSamples.dates);
}
BENCHMARK(BM_StdFormatOfDate)->Arg(0)->Arg(1);
#endif

void BM_Parse(benchmark::State& state) {
  const char* const pattern = Pattern(state);
  const std::vector<std::string> texts = Texts(pattern);
  std::size_t i = 0;
  for (auto _ : state) {
    std::optional<DateType> date = DateType::Parse(pattern, texts[i++ % kDates]);
    benchmark::DoNotOptimize(date);
  }
  SetLabel(state);
}
BENCHMARK(BM_Parse)->Arg(0)->Arg(1);

// ParseFront of the same texts: the date, where it ends, and why there is
// none.
void BM_ParseFront(benchmark::State& state) {
  const char* const pattern = Pattern(state);
  const std::vector<std::string> texts = Texts(pattern);
  std::size_t i = 0;
  for (auto _ : state) {
    datedriver::ParsedDate parsed = DateType::ParseFront(pattern, texts[i++ % kDates]);
    benchmark::DoNotOptimize(parsed);
  }
  SetLabel(state);
}
BENCHMARK(BM_ParseFront)->Arg(0)->Arg(1);

// Format by glibc's flags and widths, against strftime by the same pattern
// (a string, so that the compiler does not check it as ISO C's strftime).
const std::string kFlagged = "%_d %^b %010Y";

void BM_FormatFlagged(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    std::string text = kSamples.dates[i++ % kDates].Format(kFlagged);
    benchmark::DoNotOptimize(text);
  }
  state.SetLabel(kFlagged);
}
BENCHMARK(BM_FormatFlagged);

void BM_StrftimeFlagged(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    char text[64];
    const std::size_t length =
        std::strftime(text, sizeof text, kFlagged.c_str(), &kSamples.tms[i++ % kDates]);
    std::string result(text, length);
    benchmark::DoNotOptimize(result);
  }
  state.SetLabel(kFlagged);
}
BENCHMARK(BM_StrftimeFlagged);

void BM_Strptime(benchmark::State& state) {
  const char* const pattern = Pattern(state);
  const std::vector<std::string> texts = Texts(pattern);
  std::size_t i = 0;
  for (auto _ : state) {
    std::tm tm{};
    const char* end = strptime(texts[i++ % kDates].c_str(), pattern, &tm);
    benchmark::DoNotOptimize(end);
    benchmark::DoNotOptimize(tm);
  }
  SetLabel(state);
}
BENCHMARK(BM_Strptime)->Arg(0)->Arg(1);

#if defined(__cpp_lib_chrono) && __cpp_lib_chrono >= 201907L
void BM_ChronoParse(benchmark::State& state) {
  const char* const pattern = Pattern(state);
  const std::vector<std::string> texts = Texts(pattern);
  std::size_t i = 0;
  for (auto _ : state) {
    std::istringstream in(texts[i++ % kDates]);
    std::chrono::year_month_day ymd{};
    in >> std::chrono::parse(pattern, ymd);
    benchmark::DoNotOptimize(ymd);
  }
  SetLabel(state);
}
BENCHMARK(BM_ChronoParse)->Arg(0)->Arg(1);
#endif

}  // namespace
