// The text operations timed without Google Benchmark, so that they build and
// run with libc++ (Debian's Google Benchmark is built for libstdc++ alone):
// beside what users write instead in the same run,
// - DateType::Format("%F") and std::format("{:%F}") of a DateType against
//   std::format("{:%F}") of a std::chrono::year_month_day, and the same for
//   "%d.%m.%Y";
// - DateType::ToIsoString against the digits written by hand into a
//   std::string (HandWritten.h, the code DayArithmeticBench.cpp times).
// The std::format cases are timed where the standard library has <format>
// (libc++ 16 with -fexperimental-library); the others with any library.
//
// Each case writes the 1024 dates of TextSamples.h (four centuries), each
// text a std::string as users take it and kept whole by an optimiser's
// barrier. The cases run as interleaved rounds (each round times every case
// once, starting one case later than the round before), and the table gives
// each case's best and median nanoseconds per text over the rounds and its
// best beside the fastest best of its group.
//   build-bench-libcxx/bench/libcxx_text_bench       // 15 rounds
//   taskset -c 7 build-bench-libcxx/bench/libcxx_text_bench 21
#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "HandWritten.h"
#include "TextSamples.h"
#include "datedriver/DateType.h"
#if defined(DATEDRIVER_HAS_FORMAT)
#include <format>
#endif

namespace {

constexpr std::size_t kDates = bench::kTextDates;
constexpr int kLeastRounds = 9;
constexpr int kDefaultRounds = 15;
constexpr double kMeasurementNanoseconds = 20e6;  // each timing runs about 20 ms

const bench::TextSamples kSamples = bench::MakeTextSamples();

// Keeps a text as if code the optimiser cannot see read and changed it and
// all memory besides, as Google Benchmark's DoNotOptimize does: every
// character of it is written, and the work that made it cannot be dropped.
//   std::string text = date.ToIsoString();
//   Keep(text);
void Keep(std::string& text) {
  const char* const data = text.data();
  asm volatile("" : "+m"(text) : "r"(data) : "memory");
}

// ---- The digits written by hand (HandWritten.h), of the same samples.

using bench::Plain;

std::array<Plain, kDates> MakePlain() {
  std::array<Plain, kDates> plain{};
  for (std::size_t i = 0; i < kDates; ++i) {
    const datedriver::DateType& date = kSamples.dates[i];
    plain[i] = {date.YearIs(), date.MonthIs(), date.DayIs()};
  }
  return plain;
}

const std::array<Plain, kDates> kPlain = MakePlain();

// ---- The cases: the text of sample i, each as its users write it.

std::string FormatIso(std::size_t i) {
  return kSamples.dates[i].Format("%F");
}
std::string FormatDotted(std::size_t i) {
  return kSamples.dates[i].Format("%d.%m.%Y");
}
std::string ToIsoString(std::size_t i) {
  return kSamples.dates[i].ToIsoString();
}
std::string HandIso(std::size_t i) {
  return bench::PlainIsoText(kPlain[i]);
}
#if defined(DATEDRIVER_HAS_FORMAT)
std::string StdFormatIsoOfDate(std::size_t i) {
  return std::format("{:%F}", kSamples.dates[i]);
}
std::string StdFormatDottedOfDate(std::size_t i) {
  return std::format("{:%d.%m.%Y}", kSamples.dates[i]);
}
std::string StdFormatIsoOfYearMonthDay(std::size_t i) {
  return std::format("{:%F}", kSamples.ymds[i]);
}
std::string StdFormatDottedOfYearMonthDay(std::size_t i) {
  return std::format("{:%d.%m.%Y}", kSamples.ymds[i]);
}
#endif

// The nanoseconds per text of `passes` passes over every sample, each text
// kept. The case is a template argument, so that its call is inlined as a
// user's would be.
//   NanosecondsPerText<ToIsoString>(100);  // about 10 on a current x86
template <std::string (*kText)(std::size_t)>
double NanosecondsPerText(std::int64_t passes) {
  const auto start = std::chrono::steady_clock::now();
  for (std::int64_t pass = 0; pass < passes; ++pass) {
    for (std::size_t i = 0; i < kDates; ++i) {
      std::string text = kText(i);
      Keep(text);
    }
  }
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(end - start).count() /
         (static_cast<double>(passes) * static_cast<double>(kDates));
}

struct Case {
  std::string_view group;                   // what is written: the cases it compares
  std::string_view code;                    // the code timed
  std::string (*text)(std::size_t sample);  // that code
  double (*time)(std::int64_t passes);      // NanosecondsPerText of it
  std::int64_t passes;
  std::vector<double> times;  // one per round
};

// The case of the code `kText`, written as `code`, in `group`:
//   MakeCase<HandIso>("ISO text", "digits by hand")
template <std::string (*kText)(std::size_t)>
Case MakeCase(std::string_view group, std::string_view code) {
  return {group, code, kText, NanosecondsPerText<kText>, 1, {}};
}

std::vector<Case> MakeCases() {
  std::vector<Case> cases;
  cases.push_back(MakeCase<FormatIso>("%F", "d.Format(\"%F\")"));
#if defined(DATEDRIVER_HAS_FORMAT)
  cases.push_back(MakeCase<StdFormatIsoOfDate>("%F", "std::format(\"{:%F}\", d)"));
  cases.push_back(MakeCase<StdFormatIsoOfYearMonthDay>("%F", "std::format(\"{:%F}\", ymd)"));
#endif
  cases.push_back(MakeCase<FormatDotted>("%d.%m.%Y", "d.Format(\"%d.%m.%Y\")"));
#if defined(DATEDRIVER_HAS_FORMAT)
  cases.push_back(MakeCase<StdFormatDottedOfDate>("%d.%m.%Y", "std::format(\"{:%d.%m.%Y}\", d)"));
  cases.push_back(
      MakeCase<StdFormatDottedOfYearMonthDay>("%d.%m.%Y", "std::format(\"{:%d.%m.%Y}\", ymd)"));
#endif
  cases.push_back(MakeCase<ToIsoString>("ISO text", "d.ToIsoString()"));
  cases.push_back(MakeCase<HandIso>("ISO text", "digits by hand"));
  return cases;
}

// Whether every case writes, for every sample, the text the first case of
// its group writes, so that no timing is of a wrong text; names the first
// that does not on standard error.
//   AllAgree(MakeCases());  // true
bool AllAgree(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const Case& first = *std::find_if(cases.begin(), cases.end(),
                                      [&](const Case& other) { return other.group == c.group; });
    for (std::size_t i = 0; i < kDates; ++i) {
      if (c.text(i) != first.text(i)) {
        std::fprintf(stderr, "%.*s writes \"%s\" where %.*s writes \"%s\"\n",
                     static_cast<int>(c.code.size()), c.code.data(), c.text(i).c_str(),
                     static_cast<int>(first.code.size()), first.code.data(), first.text(i).c_str());
        return false;
      }
    }
  }
  return true;
}

// The median of a non-empty list: its middle element, or the mean of its two
// middle elements.
//   Median({3, 1, 2});  // 2
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void PrintBuild() {
#if defined(__clang__)
  std::printf("clang %d.%d", __clang_major__, __clang_minor__);
#elif defined(__GNUC__)
  std::printf("g++ %d.%d", __GNUC__, __GNUC_MINOR__);
#endif
#if defined(_LIBCPP_VERSION)
  std::printf(", libc++ %d.%d", _LIBCPP_VERSION / 10000, _LIBCPP_VERSION / 100 % 100);
#elif defined(__GLIBCXX__)
  std::printf(", libstdc++ %d", _GLIBCXX_RELEASE);
#endif
}

}  // namespace

// Checks that the cases of each group agree, runs every case for the rounds
// given as the one argument (at least 9; 15 when none is given) and prints
// the table; status 1 when cases disagree, 2 for a wrong argument.
int main(int argc, char** argv) {
  int rounds = kDefaultRounds;
  if (argc > 1) {
    rounds = std::atoi(argv[1]);
  }
  if (argc > 2 || rounds < kLeastRounds) {
    std::fprintf(stderr, "usage: %s [rounds, at least %d]\n", argv[0], kLeastRounds);
    return 2;
  }
  std::vector<Case> cases = MakeCases();
  if (!AllAgree(cases)) {
    return 1;
  }
  // Each case's passes make a timing of about kMeasurementNanoseconds, from a
  // warmed first pass.
  for (Case& c : cases) {
    c.time(1);
    const double perPass = c.time(1) * static_cast<double>(kDates);
    c.passes =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(kMeasurementNanoseconds / perPass));
  }
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t k = 0; k < cases.size(); ++k) {
      Case& c = cases[(k + static_cast<std::size_t>(round)) % cases.size()];
      c.times.push_back(c.time(c.passes));
    }
  }

  std::printf("Text of %zu random dates (years 1800 to 2199), ", kDates);
  PrintBuild();
  std::printf(", %d interleaved rounds; ns per text\n\n", rounds);
  std::printf("| writes | code | best ns | median ns | best / fastest |\n");
  std::printf("|---|---|---:|---:|---:|\n");
  for (const Case& c : cases) {
    double fastest = c.times.front();
    for (const Case& other : cases) {
      if (other.group == c.group) {
        fastest = std::min(fastest, *std::min_element(other.times.begin(), other.times.end()));
      }
    }
    const double best = *std::min_element(c.times.begin(), c.times.end());
    std::printf("| %.*s | `%.*s` | %.2f | %.2f | %.2f |\n", static_cast<int>(c.group.size()),
                c.group.data(), static_cast<int>(c.code.size()), c.code.data(), best,
                Median(c.times), best / fastest);
  }
  return 0;
}
