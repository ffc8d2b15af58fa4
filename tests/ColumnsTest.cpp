// The column operations against the scalar operations of DateType, element by
// element, on every instruction set Highway compiled the columns for and this
// processor has (each test runs once per target, held there), on columns of
// every length from 0 to 300 (the tails a vector leaves) and longer ones:
// random dates of the whole calendar and of the common years, the calendar's
// ends, year 0, the ends of the vector paths' ranges, and half-read dates
// mixed in. A few tables pin the results to std::chrono and to known dates.
#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <array>
#include <bit>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "TestDates.h"
#include "datedriver/Columns.h"
#include "datedriver/DateType.h"

namespace {

namespace columns = datedriver::columns;
using datedriver::DateType;
using datedriver::Days;
using datedriver::IsoWeekDate;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Any record, as its three fields: a date of the calendar, a day of year 0,
// or one ReadDate left half-read.
DateType Record(std::int32_t year, std::int32_t month, std::int32_t day) {
  return std::bit_cast<DateType>(std::array<std::int32_t, 3>{year, month, day});
}

std::string Show(const DateType& date) {
  return std::to_string(date.YearIs()) + "/" + std::to_string(date.MonthIs()) + "/" +
         std::to_string(date.DayIs());
}

// The dates the vector paths treat specially, and those around them.
std::vector<DateType> EdgeDates() {
  std::vector<DateType> dates;
  const std::int32_t years[] = {
      kMin,    kMin + 1, kMin + 49, kMin + 50, -5877642, -5877641, -5877640, -1000001, -1000000,
      -999999, -401,     -400,      -100,      -4,       -1,       0,        1,        4,
      100,     400,      1600,      1900,      1969,     1970,     2000,     2001,     9999,
      10000,   999999,   1000000,   1000001,   5881579,  5881580,  5881581,  kMax - 1, kMax};
  for (const std::int32_t year : years) {
    for (const std::int32_t month : {1, 2, 3, 6, 7, 12}) {
      for (const std::int32_t day : {1, 28, 29, 30, 31}) {
        if (datedriver::detail::HasCalendarDay(year, month, day)) {
          dates.push_back(Record(year, month, day));
        }
      }
    }
  }
  // The ends of date32 and of the 32-bit inverse's day numbers.
  for (const std::int64_t day :
       {std::int64_t{kMin}, std::int64_t{kMin} + 1, std::int64_t{kMax} - 1, std::int64_t{kMax},
        std::int64_t{536'739'840}, std::int64_t{536'739'841}, std::int64_t{-536'739'840},
        std::int64_t{-536'739'841}, std::int64_t{0}, std::int64_t{-1}, std::int64_t{11'016}}) {
    dates.push_back(*DateType::FromSysDays(datedriver::SysDays{Days{day}}));
  }
  return dates;
}

// Dates ReadDate may leave half-read: a month or day out of range.
std::vector<DateType> HalfReadDates() {
  std::vector<DateType> dates = {
      Record(2001, 0, 1),       Record(2001, 13, 1),   Record(2001, -1, 1),
      Record(2001, kMin, 1),    Record(2001, kMax, 5), Record(2001, 1, 0),
      Record(2001, 1, 32),      Record(2001, 4, 31),   Record(2001, 2, 29),
      Record(1900, 2, 29),      Record(2000, 2, 30),   Record(2001, 1, kMin),
      Record(2001, 1, -1),      Record(0, 0, 0),       Record(kMin, kMin, kMin),
      Record(kMax, kMax, kMax), Record(-5, 14, 15),    Record(2001, 16, 31),
      Record(1, 12, 32),        Record(0, 2, 30)};
  // One from ReadDate itself: month 17 typed, then the input ended.
  dates.push_back(testdates::HalfRead("17\n"));
  return dates;
}

// A random day of `year`.
DateType DayOf(std::mt19937_64& random, std::int32_t year) {
  const auto month = static_cast<std::int32_t>(random() % 12) + 1;
  const auto length = static_cast<std::uint64_t>(datedriver::DaysPerMonth(year, month));
  return Record(year, month, static_cast<std::int32_t>(random() % length) + 1);
}

// A column of `size` dates: runs of random days of the common years (whole
// vectors for the vector paths) with, now and then, a day of the whole
// calendar, an edge date or a half-read one.
std::vector<DateType> MixedColumn(std::mt19937_64& random, std::size_t size) {
  static const std::vector<DateType> edges = EdgeDates();
  static const std::vector<DateType> halfRead = HalfReadDates();
  std::vector<DateType> dates;
  dates.reserve(size);
  const std::uint64_t oddness = 16 + random() % 200;  // one odd date in this many
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint64_t pick = random() % oddness;
    if (pick == 0) {
      dates.push_back(edges[random() % edges.size()]);
    } else if (pick == 1) {
      dates.push_back(halfRead[random() % halfRead.size()]);
    } else if (pick == 2) {
      dates.push_back(DayOf(random, static_cast<std::int32_t>(random())));
    } else if (pick < oddness / 3) {
      dates.push_back(DayOf(random, static_cast<std::int32_t>(random() % 2'000'001) - 1'000'000));
    } else {
      dates.push_back(DayOf(random, static_cast<std::int32_t>(random() % 1000) + 1600));
    }
  }
  return dates;
}

// A column of days of the whole calendar.
std::vector<DateType> WholeCalendarColumn(std::mt19937_64& random, std::size_t size) {
  std::vector<DateType> dates;
  for (std::size_t i = 0; i < size; ++i) {
    dates.push_back(DayOf(random, static_cast<std::int32_t>(random())));
  }
  return dates;
}

// The columns every test runs on: every length from 0 to 300 and a few long
// ones, mixed, and whole-calendar ones, and the edge and half-read dates
// alone.
std::vector<std::vector<DateType>> TestColumns() {
  std::mt19937_64 random(20'270'104);
  std::vector<std::vector<DateType>> all;
  for (std::size_t size = 0; size <= 300; ++size) {
    all.push_back(MixedColumn(random, size));
  }
  for (const std::size_t size : {1000, 4099}) {
    all.push_back(MixedColumn(random, size));
    all.push_back(WholeCalendarColumn(random, size));
  }
  all.push_back(EdgeDates());
  all.push_back(HalfReadDates());
  return all;
}

const std::vector<std::vector<DateType>>& Columns() {
  static const std::vector<std::vector<DateType>> all = TestColumns();
  return all;
}

// Counts of one column: within the vector paths' reach and beyond it.
constexpr std::int64_t kCounts[] = {0,
                                    1,
                                    -1,
                                    28,
                                    -31,
                                    365,
                                    -1461,
                                    146'097,
                                    1'000'000,
                                    -3'000'000,
                                    (std::int64_t{1} << 27),
                                    -(std::int64_t{1} << 27),
                                    (std::int64_t{1} << 27) + 1,
                                    -(std::int64_t{1} << 27) - 1,
                                    kMax,
                                    kMin,
                                    std::int64_t{1} << 42,
                                    std::numeric_limits<std::int64_t>::max(),
                                    std::numeric_limits<std::int64_t>::min()};

// Counts per date: mostly small, some far, some huge.
std::vector<std::int64_t> CountColumn(std::mt19937_64& random, std::size_t size) {
  std::vector<std::int64_t> counts(size);
  for (std::int64_t& count : counts) {
    const std::uint64_t pick = random() % 64;
    if (pick == 0) {
      count = kCounts[random() % std::size(kCounts)];
    } else if (pick == 1) {
      count = static_cast<std::int64_t>(random());
    } else {
      count = static_cast<std::int64_t>(random() % 20'001) - 10'000;
    }
  }
  return counts;
}

// Each test once per target that Highway compiled and this processor runs,
// dispatch held to it for the test.
class ColumnsOnTarget : public testing::TestWithParam<std::int64_t> {
 protected:
  void SetUp() override {
    hwy::SetSupportedTargetsForTest(GetParam());
    ASSERT_EQ(columns::InstructionSet(), hwy::TargetName(GetParam()));
  }
  void TearDown() override { hwy::SetSupportedTargetsForTest(0); }
};

// Expects got[i] == want(i) for every i, naming the first that differs.
template <typename Got, typename Want>
void ExpectEach(std::string_view operation, const std::vector<DateType>& in, const Got& got,
                Want want) {
  ASSERT_EQ(got.size(), in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    const auto expected = want(i);
    if (!(got[i] == expected)) {
      ADD_FAILURE() << operation << " of a column of " << in.size() << " differs at " << i << " ("
                    << Show(in[i]) << ") from the scalar operation";
      return;
    }
  }
}

TEST_P(ColumnsOnTarget, MovesEqualTheScalarMoves) {
  std::mt19937_64 random(7);
  for (const std::vector<DateType>& in : Columns()) {
    std::vector<DateType> out(in.size());
    for (const std::int64_t count : kCounts) {
      columns::AddDays(in, Days{count}, out);
      ExpectEach("AddDays " + std::to_string(count), in, out,
                 [&](std::size_t i) { return in[i].AddDays(Days{count}); });
      columns::AddMonths(in, count, out);
      ExpectEach("AddMonths " + std::to_string(count), in, out,
                 [&](std::size_t i) { return in[i].AddMonths(count); });
      columns::AddYears(in, count, out);
      ExpectEach("AddYears " + std::to_string(count), in, out,
                 [&](std::size_t i) { return in[i].AddYears(count); });
    }
    const std::vector<std::int64_t> counts = CountColumn(random, in.size());
    columns::AddDays(in, counts, out);
    ExpectEach("AddDays by date", in, out,
               [&](std::size_t i) { return in[i].AddDays(Days{counts[i]}); });
    columns::AddMonths(in, counts, out);
    ExpectEach("AddMonths by date", in, out,
               [&](std::size_t i) { return in[i].AddMonths(counts[i]); });
    columns::AddYears(in, counts, out);
    ExpectEach("AddYears by date", in, out,
               [&](std::size_t i) { return in[i].AddYears(counts[i]); });
  }
}

TEST_P(ColumnsOnTarget, MovesInPlace) {
  for (const std::vector<DateType>& in : Columns()) {
    std::vector<DateType> dates = in;
    columns::AddDays(dates, Days{-100}, dates);
    ExpectEach("AddDays in place", in, dates,
               [&](std::size_t i) { return in[i].AddDays(Days{-100}); });
  }
}

TEST_P(ColumnsOnTarget, DayNumbersBothWays) {
  std::mt19937_64 random(11);
  for (const std::vector<DateType>& in : Columns()) {
    std::vector<std::int64_t> days(in.size());
    columns::ToDayNumbers(in, days);
    ExpectEach("ToDayNumbers", in, days,
               [&](std::size_t i) { return in[i].ToSysDays().time_since_epoch().count(); });
    // Back from those numbers, with numbers beyond the calendar and the
    // inverse's range mixed in.
    for (std::int64_t& day : days) {
      if (random() % 50 == 0) {
        day = static_cast<std::int64_t>(random()) >> (random() % 40);
      }
    }
    std::vector<DateType> back(in.size());
    const std::vector<std::size_t> reports = columns::FromDayNumbers(days, back);
    std::vector<std::size_t> expectedReports;
    for (std::size_t i = 0; i < days.size(); ++i) {
      const auto date = DateType::FromSysDays(datedriver::SysDays{Days{days[i]}});
      if (!date) {
        expectedReports.push_back(i);
      }
      ASSERT_EQ(back[i], date.value_or(DateType{})) << "FromDayNumbers of " << days[i];
    }
    EXPECT_EQ(reports, expectedReports) << "FromDayNumbers' reports";
  }
}

TEST_P(ColumnsOnTarget, Date32BothWaysReportsWhatDoesNotFit) {
  std::mt19937_64 random(13);
  for (const std::vector<DateType>& in : Columns()) {
    std::vector<std::int32_t> days(in.size(), -7);
    const std::vector<std::size_t> reports = columns::ToDate32(in, days);
    std::vector<std::size_t> expectedReports;
    for (std::size_t i = 0; i < in.size(); ++i) {
      const std::int64_t day = in[i].ToSysDays().time_since_epoch().count();
      const bool fits =
          datedriver::detail::HasCalendarDay(in[i].YearIs(), in[i].MonthIs(), in[i].DayIs()) &&
          day >= kMin && day <= kMax;
      if (!fits) {
        expectedReports.push_back(i);
      }
      ASSERT_EQ(days[i], fits ? day : 0) << "ToDate32 of " << Show(in[i]);
    }
    EXPECT_EQ(reports, expectedReports) << "ToDate32's reports";
    for (std::int32_t& day : days) {
      if (random() % 40 == 0) {
        day = static_cast<std::int32_t>(random());
      }
    }
    std::vector<DateType> back(days.size());
    columns::FromDate32(days, back);
    for (std::size_t i = 0; i < days.size(); ++i) {
      ASSERT_EQ(back[i], *DateType::FromSysDays(datedriver::SysDays{Days{days[i]}}))
          << "FromDate32 of " << days[i];
    }
  }
}

TEST_P(ColumnsOnTarget, FieldsEqualTheScalarFields) {
  for (const std::vector<DateType>& in : Columns()) {
    std::unique_ptr<bool[]> valid(new bool[in.size() + 1]);
    columns::IsValid(in, std::span<bool>(valid.get(), in.size()));
    for (std::size_t i = 0; i < in.size(); ++i) {
      ASSERT_EQ(valid[i], in[i].IsValid()) << "IsValid of " << Show(in[i]);
    }
    std::vector<std::chrono::weekday> weekdays(in.size());
    columns::Weekday(in, weekdays);
    ExpectEach("Weekday", in, weekdays, [&](std::size_t i) { return in[i].Weekday(); });
    std::vector<std::int32_t> daysOfYear(in.size());
    columns::DayOfYear(in, daysOfYear);
    ExpectEach("DayOfYear", in, daysOfYear, [&](std::size_t i) { return in[i].DayOfYear(); });
    std::vector<IsoWeekDate> weekDates(in.size());
    columns::ToIsoWeekDate(in, weekDates);
    ExpectEach("ToIsoWeekDate", in, weekDates,
               [&](std::size_t i) { return in[i].ToIsoWeekDate(); });
  }
}

TEST_P(ColumnsOnTarget, DaysSinceEqualsTheScalarDifference) {
  std::mt19937_64 random(17);
  for (const std::vector<DateType>& in : Columns()) {
    const std::vector<DateType> others = MixedColumn(random, in.size());
    std::vector<std::int64_t> days(in.size());
    columns::DaysSince(in, others, days);
    ExpectEach("DaysSince", in, days, [&](std::size_t i) { return in[i].DaysSince(others[i]); });
  }
}

TEST_P(ColumnsOnTarget, IsoTextWrittenAsToIsoStringWrites) {
  for (const std::vector<DateType>& in : Columns()) {
    const std::optional<columns::IsoTextColumn> text = columns::ToIsoText(in);
    ASSERT_TRUE(text);
    ASSERT_EQ(text->offsets.size(), in.size() + 1);
    ASSERT_EQ(text->offsets.front(), 0);
    ASSERT_EQ(static_cast<std::size_t>(text->offsets.back()), text->chars.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
      const std::string_view written(
          text->chars.data() + text->offsets[i],
          static_cast<std::size_t>(text->offsets[i + 1] - text->offsets[i]));
      ASSERT_EQ(written, in[i].ToIsoString()) << "text " << i << " of " << in.size();
    }
  }
}

// Texts as FromIsoString reads them; `texts` one after another, offsets from
// `first`.
struct TextColumn {
  std::string chars;
  std::vector<std::int32_t> offsets;
};
TextColumn Join(const std::vector<std::string>& texts, std::int32_t first = 0) {
  TextColumn column{std::string(static_cast<std::size_t>(first), '#'), {first}};
  for (const std::string& text : texts) {
    column.chars += text;
    column.offsets.push_back(static_cast<std::int32_t>(column.chars.size()));
  }
  return column;
}

// Reads `column` and expects what FromIsoString gives for each text (the
// default date and a report where it gives none).
void ExpectReadAsFromIsoString(const TextColumn& column) {
  const std::size_t texts = column.offsets.empty() ? 0 : column.offsets.size() - 1;
  std::vector<DateType> out(texts, DateType(2, 12, 2001));
  const std::vector<std::size_t> reports = columns::FromIsoText(column.chars, column.offsets, out);
  std::vector<std::size_t> expectedReports;
  for (std::size_t i = 0; i < texts; ++i) {
    const std::int64_t begin = column.offsets[i];
    const std::int64_t end = column.offsets[i + 1];
    std::optional<DateType> date;
    if (begin >= 0 && begin <= end && end <= static_cast<std::int64_t>(column.chars.size())) {
      date = DateType::FromIsoString(
          std::string_view(column.chars)
              .substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
    }
    if (!date) {
      expectedReports.push_back(i);
    }
    ASSERT_EQ(out[i], date.value_or(DateType{})) << "text " << i << " of " << texts;
  }
  EXPECT_EQ(reports, expectedReports);
}

TEST_P(ColumnsOnTarget, IsoTextReadAsFromIsoStringReads) {
  std::mt19937_64 random(19);
  for (const std::vector<DateType>& in : Columns()) {
    std::vector<std::string> texts;
    for (const DateType& date : in) {
      std::string text = date.ToIsoString();
      // Now and then a character spoilt, dropped or added.
      const std::uint64_t pick = random() % 40;
      if (pick == 0) {
        text[random() % text.size()] = static_cast<char>(random());
      } else if (pick == 1) {
        text.pop_back();
      } else if (pick == 2) {
        text += '0';
      }
      texts.push_back(text);
    }
    ExpectReadAsFromIsoString(Join(texts, static_cast<std::int32_t>(random() % 3)));
  }
}

TEST_P(ColumnsOnTarget, IsoTextReaderReportsTextsThatAreNoDate) {
  // Ten characters each, so that whole vectors of them take the vector path.
  const std::vector<std::string> noDates = {
      "2001-02-30", "2001-13-01", "2001-00-10", "0000-01-01", "2001/02/12", "20a1-02-12",
      "2001-02-1x", "2001-2-123", " 2001-0212", "2001-02-00", "1900-02-29", "2001-04-31",
      "2001-02-:1", "2001-02-/1", "200\x80-02-12",
      // Characters just above '9' that a digit test by nibbles alone would
      // take, here making the dates 2100-01-01 and 2199-01-01.
      "20:0-01-01", "1;99-01-01"};
  for (const std::string& noDate : noDates) {
    for (const std::size_t at : {0, 5, 16, 31}) {
      std::vector<std::string> texts(40, "2000-02-29");
      texts[at] = noDate;
      ExpectReadAsFromIsoString(Join(texts));
    }
  }
}

TEST_P(ColumnsOnTarget, IsoTextReaderReportsOffsetsOutsideTheText) {
  TextColumn column = Join(std::vector<std::string>(40, "2001-02-12"));
  ExpectReadAsFromIsoString(column);
  const std::int32_t length = static_cast<std::int32_t>(column.chars.size());
  const std::vector<std::pair<std::size_t, std::int32_t>> changes = {
      {0, -10}, {40, length + 1}, {40, length + 10}, {20, 190}, {20, kMin}, {20, kMax}, {0, 10}};
  for (const auto& [index, offset] : changes) {
    TextColumn spoilt = column;
    spoilt.offsets[index] = offset;
    ExpectReadAsFromIsoString(spoilt);
  }
  // Texts ten characters apart whose last, ending a whole vector of texts,
  // passes the end of chars, where a date's text follows in memory:
  // reported, never read.
  const TextColumn past = Join(std::vector<std::string>(48, "2001-02-12"));
  std::vector<DateType> dates(48);
  EXPECT_EQ(columns::FromIsoText(std::string_view(past.chars).substr(0, 470), past.offsets, dates),
            std::vector<std::size_t>{47});
  // Fewer than two offsets: no texts.
  std::vector<DateType> out(3, DateType(2, 12, 2001));
  EXPECT_TRUE(columns::FromIsoText("2001-02-12", std::vector<std::int32_t>{0}, out).empty());
  EXPECT_TRUE(columns::FromIsoText("", std::vector<std::int32_t>{}, out).empty());
  EXPECT_EQ(out[0], DateType(2, 12, 2001));
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, ColumnsOnTarget,
                         testing::ValuesIn(hwy::SupportedAndGeneratedTargets()),
                         [](const testing::TestParamInfo<std::int64_t>& info) {
                           return std::string(hwy::TargetName(info.param));
                         });

// ---- Results pinned to std::chrono and to known dates, on the widest target.

// Distinct columns from several threads at once, the first calls among them
// (which choose the target): each thread's results are its own dates'.
TEST(Columns, DistinctColumnsFromSeveralThreadsAtOnce) {
  constexpr std::size_t kThreads = 4;
  std::vector<std::vector<DateType>> dates;
  std::mt19937_64 random(23);
  for (std::size_t k = 0; k < kThreads; ++k) {
    dates.push_back(MixedColumn(random, 2000 + k));
  }
  std::vector<std::vector<DateType>> moved(kThreads);
  std::vector<std::optional<columns::IsoTextColumn>> texts(kThreads);
  std::vector<std::thread> threads;
  for (std::size_t k = 0; k < kThreads; ++k) {
    threads.emplace_back([&, k] {
      moved[k].resize(dates[k].size());
      columns::AddDays(dates[k], Days{1000}, moved[k]);
      texts[k] = columns::ToIsoText(dates[k]);
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (std::size_t k = 0; k < kThreads; ++k) {
    ExpectEach("AddDays in a thread", dates[k], moved[k],
               [&](std::size_t i) { return dates[k][i].AddDays(Days{1000}); });
    ASSERT_TRUE(texts[k]);
    EXPECT_EQ(texts[k]->offsets.size(), dates[k].size() + 1);
  }
}

TEST(Columns, Date32AsStdChronoCountsIt) {
  using namespace std::chrono;
  const std::vector<std::int32_t> days = {0, -1, 11'016, 11'365, -719'162};
  std::vector<DateType> dates(days.size());
  columns::FromDate32(days, dates);
  for (std::size_t i = 0; i < days.size(); ++i) {
    const year_month_day chrono{sys_days{std::chrono::days{days[i]}}};
    EXPECT_EQ(dates[i], *DateType::FromYearMonthDay(chrono)) << days[i];
  }
  std::vector<std::int32_t> back(days.size());
  EXPECT_TRUE(columns::ToDate32(dates, back).empty());
  EXPECT_EQ(back, days);
}

TEST(Columns, Date32ReportsTheDatesBeyondIt) {
  const std::vector<DateType> dates = {DateType(7, 11, 5881580),  DateType(7, 12, 5881580),
                                       DateType(6, 23, -5877641), DateType(6, 22, -5877641),
                                       DateType::Max(),           Record(2001, 13, 1)};
  std::vector<std::int32_t> days(dates.size(), -7);
  EXPECT_EQ(columns::ToDate32(dates, days), (std::vector<std::size_t>{1, 3, 4, 5}));
  EXPECT_EQ(days, (std::vector<std::int32_t>{kMax, 0, kMin, 0, 0, 0}));
}

TEST(Columns, FieldsOfKnownDates) {
  // 2/12/2001 was a Monday; 1/1/2005 a Saturday of week 53 of 2004;
  // 12/31/2000 the 366th day of its year.
  const std::vector<DateType> dates = {DateType(2, 12, 2001), DateType(1, 1, 2005),
                                       DateType(12, 31, 2000)};
  std::vector<std::chrono::weekday> weekdays(3);
  columns::Weekday(dates, weekdays);
  EXPECT_EQ(weekdays, (std::vector<std::chrono::weekday>{std::chrono::Monday, std::chrono::Saturday,
                                                         std::chrono::Sunday}));
  std::vector<IsoWeekDate> weeks(3);
  columns::ToIsoWeekDate(dates, weeks);
  EXPECT_EQ(weeks[1], (IsoWeekDate{2004, 53, 6}));
  std::vector<std::int32_t> daysOfYear(3);
  columns::DayOfYear(dates, daysOfYear);
  EXPECT_EQ(daysOfYear, (std::vector<std::int32_t>{43, 1, 366}));
}

TEST(Columns, TextInArrowsLayout) {
  const std::vector<DateType> dates = {DateType(2, 12, 2001), DateType(12, 31, -1),
                                       DateType(1, 1, 10000)};
  const std::optional<columns::IsoTextColumn> text = columns::ToIsoText(dates);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->chars, "2001-02-12-000001-12-31+010000-01-01");
  EXPECT_EQ(text->offsets, (std::vector<std::int32_t>{0, 10, 23, 36}));
  std::vector<DateType> back(3);
  EXPECT_TRUE(columns::FromIsoText(text->chars, text->offsets, back).empty());
  EXPECT_EQ(back, dates);
}

TEST(Columns, ShortestSpanDecidesTheLength) {
  const std::vector<DateType> dates(20, DateType(2, 12, 2001));
  std::vector<DateType> out(30, DateType(1, 1, 1970));
  columns::AddDays(dates, Days{1}, out);
  EXPECT_EQ(out[19], DateType(2, 13, 2001));
  EXPECT_EQ(out[20], DateType(1, 1, 1970));
  std::vector<std::int64_t> counts(5, 2);
  columns::AddDays(dates, counts, out);
  EXPECT_EQ(out[4], DateType(2, 14, 2001));
  EXPECT_EQ(out[5], DateType(2, 13, 2001));
}

}  // namespace
