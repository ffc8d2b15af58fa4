// The column operations beside what a user writes instead: std::chrono's loop
// over year_month_day (compiled at the build's instruction set, "chrono", and
// with -march=native, "chrono-native"; bench/ChronoLoops.cpp), DateType's own
// scalar operation in a loop ("DateType"), and for the column beyond the
// caches memcpy of its records. Each column operation runs once per
// instruction set Highway compiled it for and this processor has, dispatch
// held there ("columns-AVX3" for AVX-512, "columns-AVX2", "columns-SSE4",
// "columns-SSSE3", and "columns-SCALAR" or "columns-EMU128" for the plain
// loop).
//
// The dates are random days of the years 1600 to 2599, as in
// DayArithmeticBench.cpp: 16384 of them (in the caches) and 16 M (far beyond
// them). Every benchmark is throughput, items_per_second one date; its name
// is operation/peer. Pin it to one core: taskset -c 2 build-bench/bench/columns_bench.
//
// COLUMNS_BENCH_TARGET=SSE4 (a name as above) holds the whole run to that
// target from its start and leaves out chrono-native, so that a target's
// figures do not depend on what ran before them in the process.
#include <benchmark/benchmark.h>
#include <hwy/targets.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ChronoLoops.h"
#include "datedriver/Columns.h"
#include "datedriver/DateType.h"

namespace chrono = std::chrono;
namespace columns = datedriver::columns;
using datedriver::DateType;
using datedriver::Days;

namespace {

constexpr std::size_t kInCache = 16384;
constexpr std::size_t kBeyondCaches = std::size_t{16} << 20;
constexpr int kFarMove = 1000;

// `size` random day numbers of the years 1600 to 2599, from a fixed seed.
std::vector<std::int32_t> DayNumbers(std::size_t size) {
  const auto first = static_cast<std::int32_t>(
      chrono::sys_days{chrono::year{1600} / 1 / 1}.time_since_epoch().count());
  const auto last = static_cast<std::int32_t>(
      chrono::sys_days{chrono::year{2599} / 12 / 31}.time_since_epoch().count());
  std::vector<std::int32_t> days(size);
  std::uint64_t state = 12345;
  for (std::int32_t& day : days) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;  // Knuth's MMIX LCG
    day = first +
          static_cast<std::int32_t>((state >> 33) % static_cast<std::uint64_t>(last - first + 1));
  }
  return days;
}

struct Column {
  std::vector<std::int32_t> days;
  std::vector<DateType> dates;
  std::vector<chrono::year_month_day> chrono;
};

Column MakeColumn(std::size_t size) {
  Column column{DayNumbers(size), std::vector<DateType>(size), {}};
  columns::FromDate32(column.days, column.dates);
  column.chrono.reserve(size);
  for (const std::int32_t day : column.days) {
    column.chrono.emplace_back(chrono::sys_days{chrono::days{day}});
  }
  return column;
}

const Column& InCache() {
  static const Column column = MakeColumn(kInCache);
  return column;
}
const Column& BeyondCaches() {
  static const Column column = MakeColumn(kBeyondCaches);
  return column;
}

// Runs `pass` (one pass over a column of `size` dates) as the benchmark.
template <typename Pass>
void Passes(benchmark::State& state, std::size_t size, Pass pass) {
  for (auto _ : state) {
    pass();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

// Registers `pass` as name/peer.
template <typename Pass>
void Register(const std::string& name, const std::string& peer, std::size_t size, Pass pass) {
  benchmark::RegisterBenchmark((name + "/" + peer).c_str(),
                               [=](benchmark::State& state) { Passes(state, size, pass); });
}

// The target COLUMNS_BENCH_TARGET names, held for the whole run, or 0.
std::int64_t HeldTarget() {
  static const std::int64_t held = [] {
    const char* name = std::getenv("COLUMNS_BENCH_TARGET");
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
      if (name != nullptr && std::string_view(name) == hwy::TargetName(target)) {
        hwy::SetSupportedTargetsForTest(target);
        return target;
      }
    }
    return std::int64_t{0};
  }();
  return held;
}

// chrono's loop compiled with -march=native, but for a run held to a target.
template <typename Pass>
void RegisterNative(const std::string& name, std::size_t size, Pass pass) {
  if (HeldTarget() == 0) {
    Register(name, "chrono-native", size, pass);
  }
}

// Registers `pass` once per target, dispatch held to it while it runs (or
// for the target the whole run is held to).
template <typename Pass>
void RegisterColumns(const std::string& name, std::size_t size, Pass pass) {
  if (HeldTarget() != 0) {
    Register(name, std::string("columns-") + hwy::TargetName(HeldTarget()), size, pass);
    return;
  }
  for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
    benchmark::RegisterBenchmark((name + "/columns-" + hwy::TargetName(target)).c_str(),
                                 [=](benchmark::State& state) {
                                   hwy::SetSupportedTargetsForTest(target);
                                   Passes(state, size, pass);
                                   hwy::SetSupportedTargetsForTest(0);
                                 });
  }
}

// The moves, in a cached column and one beyond the caches.
void RegisterMoves() {
  static std::vector<DateType> dates(kInCache);
  static std::vector<chrono::year_month_day> ymd(kInCache);
  static const Column& in = InCache();
  const std::string name = "AddDays(1000)x16K";
  Register(name, "chrono", kInCache, [] {
    chrono_loops::baseline::AddDays(in.chrono.data(), kInCache, kFarMove, ymd.data());
  });
  RegisterNative(name, kInCache, [] {
    chrono_loops::native::AddDays(in.chrono.data(), kInCache, kFarMove, ymd.data());
  });
  Register(name, "DateType", kInCache, [] {
    for (std::size_t i = 0; i < kInCache; ++i) {
      dates[i] = in.dates[i].AddDays(Days{kFarMove});
    }
  });
  RegisterColumns(name, kInCache, [] { columns::AddDays(in.dates, Days{kFarMove}, dates); });

  // Made here, so that every page of both columns is in memory before any
  // benchmark runs.
  static const std::vector<DateType>& from = BeyondCaches().dates;
  static std::vector<DateType> out(kBeyondCaches);
  const std::string farName = "AddDays(1000)x16M";
  Register(farName, "memcpy", kBeyondCaches,
           [] { std::memcpy(out.data(), from.data(), kBeyondCaches * sizeof(DateType)); });
  Register(farName, "DateType", kBeyondCaches, [] {
    for (std::size_t i = 0; i < kBeyondCaches; ++i) {
      out[i] = from[i].AddDays(Days{kFarMove});
    }
  });
  RegisterColumns(farName, kBeyondCaches, [] { columns::AddDays(from, Days{kFarMove}, out); });
}

// date32 both ways, weekdays and days of the year.
void RegisterConversions() {
  static std::vector<DateType> dates(kInCache);
  static std::vector<chrono::year_month_day> ymd(kInCache);
  static std::vector<std::int32_t> numbers(kInCache);
  static std::vector<chrono::weekday> weekdays(kInCache);
  static const Column& in = InCache();

  Register("FromDate32", "chrono", kInCache,
           [] { chrono_loops::baseline::FromDate32(in.days.data(), kInCache, ymd.data()); });
  RegisterNative("FromDate32", kInCache,
                 [] { chrono_loops::native::FromDate32(in.days.data(), kInCache, ymd.data()); });
  Register("FromDate32", "DateType", kInCache, [] {
    for (std::size_t i = 0; i < kInCache; ++i) {
      dates[i] = *DateType::FromSysDays(datedriver::SysDays{Days{in.days[i]}});
    }
  });
  RegisterColumns("FromDate32", kInCache, [] { columns::FromDate32(in.days, dates); });

  Register("ToDate32", "chrono", kInCache,
           [] { chrono_loops::baseline::ToDate32(in.chrono.data(), kInCache, numbers.data()); });
  RegisterNative("ToDate32", kInCache, [] {
    chrono_loops::native::ToDate32(in.chrono.data(), kInCache, numbers.data());
  });
  Register("ToDate32", "DateType", kInCache, [] {
    for (std::size_t i = 0; i < kInCache; ++i) {
      numbers[i] = static_cast<std::int32_t>(in.dates[i].ToSysDays().time_since_epoch().count());
    }
  });
  RegisterColumns("ToDate32", kInCache,
                  [] { benchmark::DoNotOptimize(columns::ToDate32(in.dates, numbers)); });

  Register("Weekday", "chrono", kInCache,
           [] { chrono_loops::baseline::Weekday(in.chrono.data(), kInCache, weekdays.data()); });
  RegisterNative("Weekday", kInCache, [] {
    chrono_loops::native::Weekday(in.chrono.data(), kInCache, weekdays.data());
  });
  Register("Weekday", "DateType", kInCache, [] {
    for (std::size_t i = 0; i < kInCache; ++i) {
      weekdays[i] = in.dates[i].Weekday();
    }
  });
  RegisterColumns("Weekday", kInCache, [] { columns::Weekday(in.dates, weekdays); });

  Register("DayOfYear", "chrono", kInCache,
           [] { chrono_loops::baseline::DayOfYear(in.chrono.data(), kInCache, numbers.data()); });
  RegisterNative("DayOfYear", kInCache, [] {
    chrono_loops::native::DayOfYear(in.chrono.data(), kInCache, numbers.data());
  });
  Register("DayOfYear", "DateType", kInCache, [] {
    for (std::size_t i = 0; i < kInCache; ++i) {
      numbers[i] = in.dates[i].DayOfYear();
    }
  });
  RegisterColumns("DayOfYear", kInCache, [] { columns::DayOfYear(in.dates, numbers); });
}

// ISO text written into one buffer with offsets, and read back, beside
// ToIsoString and FromIsoString in a loop that builds the same layout.
void RegisterText() {
  static const Column& in = InCache();
  static const columns::IsoTextColumn text = *columns::ToIsoText(in.dates);
  static std::vector<DateType> dates(kInCache);
  Register("ToIsoText", "DateType", kInCache, [] {
    columns::IsoTextColumn written;
    written.offsets.reserve(kInCache + 1);
    written.offsets.push_back(0);
    for (const DateType& date : in.dates) {
      written.chars += date.ToIsoString();
      written.offsets.push_back(static_cast<std::int32_t>(written.chars.size()));
    }
    benchmark::DoNotOptimize(written.chars.data());
  });
  RegisterColumns("ToIsoText", kInCache, [] {
    const std::optional<columns::IsoTextColumn> written = columns::ToIsoText(in.dates);
    benchmark::DoNotOptimize(written->chars.data());
  });
  Register("FromIsoText", "DateType", kInCache, [] {
    std::vector<std::size_t> reports;
    for (std::size_t i = 0; i < kInCache; ++i) {
      const std::string_view one(text.chars.data() + text.offsets[i],
                                 static_cast<std::size_t>(text.offsets[i + 1] - text.offsets[i]));
      if (const std::optional<DateType> date = DateType::FromIsoString(one)) {
        dates[i] = *date;
      } else {
        dates[i] = DateType{};
        reports.push_back(i);
      }
    }
    benchmark::DoNotOptimize(reports.data());
  });
  RegisterColumns("FromIsoText", kInCache, [] {
    benchmark::DoNotOptimize(columns::FromIsoText(text.chars, text.offsets, dates));
  });
}

[[maybe_unused]] const bool kRegistered = [] {
  HeldTarget();
  // glibc maps a block of 128 KiB or more afresh on each allocation, until
  // one such block has been freed; one freed here first, so that every
  // column text (160 KiB) comes from the heap in every run and peer alike.
  void* block = std::malloc(std::size_t{4} << 20);
  benchmark::DoNotOptimize(block);
  std::free(block);
  RegisterMoves();
  RegisterConversions();
  RegisterText();
  return true;
}();

}  // namespace
