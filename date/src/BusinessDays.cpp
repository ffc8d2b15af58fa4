// Business days: the weekmask's tables, the holidays' two sorted columns, and
// the counts and moves over them; the Easter computus; the holiday rules.
//
// A day is a day number (days from 1/1/1970, as std::chrono's sys_days). The
// working weekdays before day t, counted from kAnchor (a Monday on or before
// the calendar's first day), are
//   W(t) = (t - kAnchor) / 7 * perWeek + before[(t - kAnchor) % 7],
// and the business days before t are B(t) = W(t) - H(t), where H(t) is the
// holidays (on working weekdays) before t: a binary search over their days.
// The business day of index k (the one with B = k) is found the other way:
// with w_i the working weekdays before holiday i, the holidays before it are
// j = #{i : w_i - i <= k} (w_i - i never falls as i grows, so this too is a
// binary search), and it is the working weekday of index k + j. Both are
// exact for every day of the calendar: W < 2^41, and every count is 64-bit.
#include "datedriver/BusinessDays.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "datedriver/Calendar.h"
#include "datedriver/DateType.h"
#include "datedriver/detail/CalendarArithmetic.h"

namespace datedriver {

namespace {

// The holidays of a calendar before a day, and whether the day is one.
struct HolidaysAt {
  std::size_t before;
  bool at;
};

}  // namespace

// Builds a calendar's fields, which only the library's own code may set.
struct BusinessCalendarAccess {
  static HolidaysAt HolidaysAround(const BusinessCalendar& calendar, std::int64_t day) noexcept;
  static BusinessCalendar Make(unsigned mask, std::vector<std::int64_t> holidayDays);
  static std::int64_t WorkingBefore(const BusinessCalendar& calendar, std::int64_t day) noexcept;
};

namespace {

// The last Monday on or before the calendar's first day: 1/5/1970 (day 4)
// was a Monday.
constexpr std::int64_t kAnchor =
    detail::kFirstDayNumber - (((detail::kFirstDayNumber - 4) % 7) + 7) % 7;
static_assert(kAnchor <= detail::kFirstDayNumber && kAnchor > detail::kFirstDayNumber - 7 &&
              (kAnchor - 4) % 7 == 0);

// Counts beyond every business-day index of the calendar (it has fewer than
// 2^41 days) are no date; below this, index + count cannot overflow.
constexpr std::int64_t kCountLimit = std::int64_t{1} << 42;

// The first `count` entries of `column` that are below `key` (lower bound)
// or not above it (upper bound), by halving with a conditional move: the
// same steps for every key, so that the cost depends on the count alone.
template <bool kUpper>
std::size_t Bound(const std::int64_t* column, std::size_t count, std::int64_t key) noexcept {
  if (count == 0) {
    return 0;
  }
  std::size_t at = 0;
  std::size_t length = count;
  while (length > 1) {
    const std::size_t half = length / 2;
    const bool before = kUpper ? column[at + half - 1] <= key : column[at + half - 1] < key;
    // A product, not a branch: the comparison of random keys is a coin toss
    // that a branch predictor loses half the time.
    at += static_cast<std::size_t>(before) * half;
    length -= half;
  }
  const bool last = kUpper ? column[at] <= key : column[at] < key;
  return at + static_cast<std::size_t>(last);
}

// The values of `column` below `key` (lower bound) or not above it (upper
// bound), of `count` values: the bucket of the key by its guide (the first
// or last bucket for a key beyond the values), then a search within it.
template <bool kUpper>
std::size_t GuidedBound(const detail::GuidedColumn& column, std::size_t count,
                        std::int64_t key) noexcept {
  if (count == 0) {
    return 0;
  }
  // The key's distance from the first value, limited to the buckets': a
  // conditional move, not a branch. Both lie in the calendar's numbers
  // (below 2^43 apart), so the difference cannot overflow.
  const std::int64_t distance = std::max<std::int64_t>(key - column.first, 0) >> column.shift;
  const std::int64_t bucket = std::min(distance, column.buckets - 1);
  const auto low = static_cast<std::size_t>(column.guide[bucket]);
  const std::size_t size = static_cast<std::size_t>(column.guide[bucket + 1]) - low;
  if (size <= 2) [[likely]] {
    // A bucket of at most two values (almost every one), compared without a
    // branch on how many it holds: two reads, both within the table (each
    // column is followed by another or by a guide of two numbers at least),
    // and only those of the bucket's own values count.
    const std::int64_t first = column.values[low];
    const std::int64_t second = column.values[low + 1];
    const bool firstBelow = kUpper ? first <= key : first < key;
    const bool secondBelow = kUpper ? second <= key : second < key;
    return low + static_cast<std::size_t>(firstBelow & (size > 0)) +
           static_cast<std::size_t>(secondBelow & (size > 1));
  }
  return low + Bound<kUpper>(column.values + low, size, key);
}

// The guide of the sorted `values` (see detail::GuidedColumn), appended to
// `table`, and the column's description but for its pointers.
detail::GuidedColumn Guide(std::span<const std::int64_t> values, std::vector<std::int64_t>& table) {
  detail::GuidedColumn column;
  column.first = values.front();
  const std::int64_t span = values.back() - values.front();  // [0, 2^43)
  const auto most = static_cast<std::int64_t>(2 * values.size() + 16);
  while ((span >> column.shift) + 1 > most) {
    ++column.shift;
  }
  column.buckets = (span >> column.shift) + 1;
  std::size_t at = 0;
  for (std::int64_t bucket = 0; bucket <= column.buckets; ++bucket) {
    // The first value at or above the bucket's start; the last bucket's end
    // is the column's end.
    const std::int64_t start = bucket < column.buckets ? column.first + (bucket << column.shift)
                                                       : std::numeric_limits<std::int64_t>::max();
    while (at < values.size() && values[at] < start) {
      ++at;
    }
    table.push_back(bucket < column.buckets ? static_cast<std::int64_t>(at)
                                            : static_cast<std::int64_t>(values.size()));
  }
  return column;
}

// The set bits of `bits`, by halves, quarters and bytes (a multiply adds the
// bytes), without a branch or a call on any target.
constexpr unsigned CountBits(std::uint64_t bits) noexcept {
  bits -= (bits >> 1) & 0x5555'5555'5555'5555;
  bits = (bits & 0x3333'3333'3333'3333) + ((bits >> 2) & 0x3333'3333'3333'3333);
  bits = (bits + (bits >> 4)) & 0x0F0F'0F0F'0F0F'0F0F;
  return static_cast<unsigned>((bits * 0x0101'0101'0101'0101) >> 56);
}
static_assert(CountBits(0) == 0 && CountBits(~std::uint64_t{0}) == 64 &&
              CountBits(0x8000'0000'0000'0001) == 2);

// The bitmap of the sorted, distinct `days` (see detail::HolidayBitmap),
// appended to `table` as its words and then each word's holidays before it
// (one word more than cover the days, empty, for the days beyond them), and
// its description but for its pointers; no bitmap (days 0) where it would
// be too large.
detail::HolidayBitmap AppendBitmap(std::span<const std::int64_t> days,
                                   std::vector<std::int64_t>& table) {
  detail::HolidayBitmap bitmap;
  const std::int64_t words = (days.back() - days.front()) / 64 + 1;  // [1, 2^37]
  if (words > static_cast<std::int64_t>(4 * days.size() + 64)) {
    return bitmap;
  }
  bitmap.first = days.front();
  bitmap.days = words * 64;
  const std::size_t bitsAt = table.size();
  table.resize(bitsAt + 2 * static_cast<std::size_t>(words + 1), 0);
  for (const std::int64_t day : days) {
    const std::int64_t offset = day - bitmap.first;  // [0, words * 64)
    auto& word = table[bitsAt + static_cast<std::size_t>(offset / 64)];
    word = static_cast<std::int64_t>(static_cast<std::uint64_t>(word) |
                                     (std::uint64_t{1} << (offset % 64)));
  }
  std::int64_t before = 0;
  for (std::int64_t word = 0; word <= words; ++word) {
    table[bitsAt + static_cast<std::size_t>(words + 1 + word)] = before;
    before += CountBits(static_cast<std::uint64_t>(table[bitsAt + static_cast<std::size_t>(word)]));
  }
  return bitmap;
}

// The date of a day number within the calendar.
DateType DateOfDay(std::int64_t day) noexcept {
  // In range by the callers' checks.
  return *DateType::FromSysDays(SysDays{Days{day}});
}

// The day of the week of a day number of the calendar, from Monday (0) to
// Sunday (6): the remainder that WorkingBefore takes too.
unsigned WeekdayFromMonday(std::int64_t day) noexcept {
  return static_cast<unsigned>(static_cast<std::uint64_t>(day - kAnchor) % 7);
}

// The weekmask's bits, Monday bit 0, from numpy's text forms, or the reason
// there are none.
struct ParsedMask {
  unsigned mask;
  CalendarError error;
};

ParsedMask ParseWeekmask(std::string_view text) noexcept {
  const bool digitsOnly = !text.empty() && text.find_first_not_of("01") == std::string_view::npos;
  if (digitsOnly) {
    if (text.size() != 7) {
      return {0, CalendarError::kBadWeekmask};
    }
    unsigned mask = 0;
    for (std::size_t day = 0; day < 7; ++day) {
      mask |= (text[day] == '1' ? 1U : 0U) << day;
    }
    return {mask, mask == 0 ? CalendarError::kNoWorkingDay : CalendarError::kNone};
  }
  // One text, not an array of string_views, whose pointers would make it
  // data the loader writes.
  static constexpr std::string_view kNames = "MonTueWedThuFriSatSun";
  unsigned mask = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      ++at;
      continue;
    }
    const std::string_view name = text.substr(at, 3);
    const std::size_t found = name.size() == 3 ? kNames.find(name) : std::string_view::npos;
    if (found == std::string_view::npos || found % 3 != 0) {
      return {0, CalendarError::kUnknownDayName};
    }
    const unsigned bit = 1U << static_cast<unsigned>(found / 3);
    if ((mask & bit) != 0) {
      return {0, CalendarError::kDayTwice};
    }
    mask |= bit;
    at += 3;
  }
  return {mask, mask == 0 ? CalendarError::kNoWorkingDay : CalendarError::kNone};
}

// The day numbers of `holidays`, or no days when one is not a valid date.
std::optional<std::vector<std::int64_t>> HolidayDays(std::span<const DateType> holidays) {
  std::vector<std::int64_t> days;
  days.reserve(holidays.size());
  for (const DateType& holiday : holidays) {
    if (!holiday.IsValid()) {
      return std::nullopt;
    }
    days.push_back(holiday.ToSysDays().time_since_epoch().count());
  }
  return days;
}

// Gregorian Easter of a year, as month and day, by the "Anonymous Gregorian
// algorithm" of Meeus, Astronomical Algorithms (2nd ed., 1998), chapter 8
// (from Butcher's Ecclesiastical Calendar, 1876). Every quantity in it
// repeats when the year grows by 5700000 (a multiple of 19, of 400, and of
// the 25-century and 3-century cycles of its corrections: 57000 centuries
// move f by 2280 and g by 18240, and h by 57000 - 14250 - 18240 = 24510, a
// multiple of 30), so a year is first taken into [0, 5699999] by its floored
// remainder, where every quotient below is a plain one.
struct MonthDay {
  std::int32_t month;
  std::int32_t day;
};

constexpr std::int64_t kGregorianEasterCycle = 5'700'000;

constexpr MonthDay GregorianEaster(std::int64_t year) noexcept {
  const std::int64_t y =
      ((year % kGregorianEasterCycle) + kGregorianEasterCycle) % kGregorianEasterCycle;
  const std::int64_t a = y % 19;                               // [0, 18]
  const std::int64_t b = y / 100;                              // [0, 56999]
  const std::int64_t c = y % 100;                              // [0, 99]
  const std::int64_t d = b / 4;                                // [0, 14249]
  const std::int64_t e = b % 4;                                // [0, 3]
  const std::int64_t f = (b + 8) / 25;                         // [0, 2280]
  const std::int64_t g = (b - f + 1) / 3;                      // [0, 18240]
  const std::int64_t h = (19 * a + b - d - g + 15) % 30;       // [0, 29]
  const std::int64_t i = c / 4;                                // [0, 24]
  const std::int64_t k = c % 4;                                // [0, 3]
  const std::int64_t l = (32 + 2 * e + 2 * i - h - k) % 7;     // [0, 6]
  const std::int64_t m = (a + 11 * h + 22 * l) / 451;          // [0, 1]
  const std::int64_t daysFromMarch = h + l - 7 * m + 114;      // [114, 149]
  return {static_cast<std::int32_t>(daysFromMarch / 31),       // [3, 4]
          static_cast<std::int32_t>(daysFromMarch % 31 + 1)};  // [1, 31]
}
static_assert(GregorianEaster(2001).month == 4 && GregorianEaster(2001).day == 15);
static_assert(GregorianEaster(1818).month == 3 && GregorianEaster(1818).day == 22);
static_assert(GregorianEaster(2038).month == 4 && GregorianEaster(2038).day == 25);

// Julian Easter of a year, as month and day of the Julian calendar, by
// Meeus's Julian algorithm (the same chapter). It repeats every 532 years
// (4 * 7 * 19); the floored remainders keep every year's quantities in range.
constexpr MonthDay JulianEaster(std::int64_t year) noexcept {
  const std::int64_t a = ((year % 4) + 4) % 4;                 // [0, 3]
  const std::int64_t b = ((year % 7) + 7) % 7;                 // [0, 6]
  const std::int64_t c = ((year % 19) + 19) % 19;              // [0, 18]
  const std::int64_t d = (19 * c + 15) % 30;                   // [0, 29]
  const std::int64_t e = (2 * a + 4 * b - d + 34) % 7;         // [0, 6]
  const std::int64_t daysFromMarch = d + e + 114;              // [114, 149]
  return {static_cast<std::int32_t>(daysFromMarch / 31),       // [3, 5]
          static_cast<std::int32_t>(daysFromMarch % 31 + 1)};  // [1, 31]
}

// The day number of a day from March to December of a year of the proleptic
// Julian calendar (astronomical years: year 0 is a leap year), for any
// 32-bit year: 365 days a year and a leap day every fourth, counted from
// 3/1 of Julian year 0, which is 3/1 of the Gregorian year 0 less two days.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) noexcept {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

constexpr std::int64_t kJulianMarchOfYear0 = detail::DayNumber(0, 3, 1) - 2;

constexpr std::int64_t JulianDayNumber(std::int64_t year, std::int32_t month,
                                       std::int32_t day) noexcept {
  // month in [3, 12]: the days before it from March, as in the Gregorian
  // conversions (153 days every five months).
  return kJulianMarchOfYear0 + 365 * year + FloorDiv(year, 4) + (153 * (month - 3) + 2) / 5 +
         (day - 1);
}
// 10/5/1582 of the Julian calendar was 10/15/1582 of the Gregorian, and
// 3/1/2000 was 3/14/2000.
static_assert(JulianDayNumber(1582, 10, 5) == detail::DayNumber(1582, 10, 15));
static_assert(JulianDayNumber(2000, 3, 1) == detail::DayNumber(2000, 3, 14));

// The day number of a rule's day in `year` (no year 0), before observance.
std::optional<std::int64_t> RuleDay(HolidayRule::Kind kind, std::int32_t month, std::int32_t value,
                                    std::chrono::weekday weekday, std::int32_t year) noexcept {
  switch (kind) {
    case HolidayRule::Kind::kFixed: {
      const std::optional<DateType> day = DateType::FromMonthDayYear(month, value, year);
      if (!day) {
        return std::nullopt;
      }
      return day->ToSysDays().time_since_epoch().count();
    }
    case HolidayRule::Kind::kNthWeekday: {
      const std::optional<DateType> day = DateType::NthWeekday(year, month, weekday, value);
      if (!day) {
        return std::nullopt;
      }
      return day->ToSysDays().time_since_epoch().count();
    }
    case HolidayRule::Kind::kEaster:
    case HolidayRule::Kind::kOrthodoxEaster: {
      const std::optional<DateType> easter =
          kind == HolidayRule::Kind::kEaster ? Easter(year) : OrthodoxEaster(year);
      if (!easter) {
        return std::nullopt;
      }
      const std::int64_t day = easter->ToSysDays().time_since_epoch().count() + value;
      if (day < detail::kFirstDayNumber || day > detail::kLastDayNumber) {
        return std::nullopt;
      }
      return day;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<DateType> Easter(std::int32_t year) noexcept {
  if (year == 0) {
    return std::nullopt;
  }
  const MonthDay easter = GregorianEaster(year);
  return DateType::FromMonthDayYear(easter.month, easter.day, year);
}

std::optional<DateType> OrthodoxEaster(std::int32_t year) noexcept {
  if (year == 0) {
    return std::nullopt;
  }
  const MonthDay easter = JulianEaster(year);
  const std::int64_t day = JulianDayNumber(year, easter.month, easter.day);
  if (day < detail::kFirstDayNumber || day > detail::kLastDayNumber) {
    return std::nullopt;
  }
  const DateType date = DateOfDay(day);
  // A Gregorian day of year 0 is no valid date.
  if (!date.IsValid()) {
    return std::nullopt;
  }
  return date;
}

std::optional<DateType> HolidayRule::InYear(std::int32_t year) const noexcept {
  if (Check() != CalendarError::kNone || year < firstYear_ || year > lastYear_ || year == 0) {
    return std::nullopt;
  }
  const std::optional<std::int64_t> day = RuleDay(kind_, month_, value_, weekday_, year);
  if (!day) {
    return std::nullopt;
  }
  const DateType date = DateOfDay(*day);
  if (!date.IsValid()) {
    return std::nullopt;
  }
  return date;
}

HolidaysAt BusinessCalendarAccess::HolidaysAround(const BusinessCalendar& calendar,
                                                  std::int64_t day) noexcept {
  const detail::HolidayBitmap& bitmap = calendar.holidayBitmap_;
  if (bitmap.bits != nullptr) {
    // A day before the first holiday reads word 0 at bit 0, one after the
    // last the empty word past them: the counts before them, 0 and all.
    const std::int64_t offset = day - bitmap.first;
    const std::int64_t clamped = std::clamp<std::int64_t>(offset, 0, bitmap.days);
    const auto word = static_cast<std::size_t>(clamped / 64);
    const auto bit = static_cast<unsigned>(clamped % 64);
    const auto bits = static_cast<std::uint64_t>(bitmap.bits[word]);
    return {static_cast<std::size_t>(bitmap.before[word]) +
                CountBits(bits & ((std::uint64_t{1} << bit) - 1)),
            offset == clamped && ((bits >> bit) & 1U) != 0};
  }
  const std::size_t before = GuidedBound<false>(calendar.holidayDays_, calendar.holidayCount_, day);
  return {before, before < calendar.holidayCount_ && calendar.holidayDays_.values[before] == day};
}

BusinessCalendar BusinessCalendarAccess::Make(unsigned mask,
                                              std::vector<std::int64_t> holidayDays) {
  BusinessCalendar calendar;
  calendar.mask_ = static_cast<std::uint8_t>(mask);
  unsigned count = 0;
  calendar.nth_ = {};
  for (unsigned day = 0; day < 7; ++day) {
    calendar.before_[day] = static_cast<std::uint8_t>(count);
    if (((mask >> day) & 1U) != 0) {
      calendar.nth_[count] = static_cast<std::uint8_t>(day);
      ++count;
    }
  }
  calendar.perWeek_ = static_cast<std::uint8_t>(count);
  calendar.weekReciprocal_ = ((std::uint64_t{1} << 61) + count - 1) / count;
  // Only the holidays on working weekdays change anything; each once, in
  // order.
  std::erase_if(holidayDays,
                [mask](std::int64_t day) { return ((mask >> WeekdayFromMonday(day)) & 1U) == 0; });
  std::sort(holidayDays.begin(), holidayDays.end());
  holidayDays.erase(std::unique(holidayDays.begin(), holidayDays.end()), holidayDays.end());
  const std::size_t holidays = holidayDays.size();
  if (holidays == 0) {
    return calendar;
  }
  // The days, then each one's working weekdays before it less its index
  // (which never falls: each holiday has at least one working weekday more
  // before it than the one before), then the two guides, then the bitmap
  // where there is one. GuidedBound reads up to two numbers past a column:
  // the next column, or the days' guide (two numbers at least).
  std::vector<std::int64_t> shifted(holidays);
  for (std::size_t index = 0; index < holidays; ++index) {
    shifted[index] = WorkingBefore(calendar, holidayDays[index]) - static_cast<std::int64_t>(index);
  }
  auto table = std::make_shared<std::vector<std::int64_t>>(holidayDays);
  table->insert(table->end(), shifted.begin(), shifted.end());
  const std::size_t daysGuide = table->size();
  detail::GuidedColumn days = Guide(holidayDays, *table);
  const std::size_t shiftedGuide = table->size();
  detail::GuidedColumn shiftedColumn = Guide(shifted, *table);
  const std::size_t bitmapAt = table->size();
  detail::HolidayBitmap bitmap = AppendBitmap(holidayDays, *table);
  days.values = table->data();
  days.guide = table->data() + daysGuide;
  shiftedColumn.values = table->data() + holidays;
  shiftedColumn.guide = table->data() + shiftedGuide;
  calendar.holidayDays_ = days;
  calendar.holidayShifted_ = shiftedColumn;
  calendar.holidayCount_ = holidays;
  if (bitmap.days != 0) {
    const auto words = static_cast<std::size_t>(bitmap.days / 64) + 1;
    bitmap.bits = table->data() + bitmapAt;
    bitmap.before = table->data() + bitmapAt + words;
  }
  calendar.holidayBitmap_ = bitmap;
  calendar.holidayTable_ = std::move(table);
  return calendar;
}

std::int64_t BusinessCalendarAccess::WorkingBefore(const BusinessCalendar& calendar,
                                                   std::int64_t day) noexcept {
  // day - kAnchor in [0, 2^41): unsigned quotient and remainder.
  const auto offset = static_cast<std::uint64_t>(day - kAnchor);
  return static_cast<std::int64_t>(offset / 7 * calendar.perWeek_ + calendar.before_[offset % 7]);
}

BusinessCalendarResult BusinessCalendar::FromWeekmask(std::string_view weekmask,
                                                      std::span<const DateType> holidays) {
  const ParsedMask parsed = ParseWeekmask(weekmask);
  if (parsed.error != CalendarError::kNone) {
    return {std::nullopt, parsed.error};
  }
  std::optional<std::vector<std::int64_t>> days = HolidayDays(holidays);
  if (!days) {
    return {std::nullopt, CalendarError::kInvalidHoliday};
  }
  return {BusinessCalendarAccess::Make(parsed.mask, std::move(*days)), CalendarError::kNone};
}

BusinessCalendarResult BusinessCalendar::FromWeekdays(
    std::span<const std::chrono::weekday> workingDays, std::span<const DateType> holidays) {
  unsigned mask = 0;
  for (const std::chrono::weekday weekday : workingDays) {
    if (!weekday.ok()) {
      return {std::nullopt, CalendarError::kInvalidWeekday};
    }
    const unsigned bit = 1U << ((weekday.c_encoding() + 6) % 7);
    if ((mask & bit) != 0) {
      return {std::nullopt, CalendarError::kDayTwice};
    }
    mask |= bit;
  }
  if (mask == 0) {
    return {std::nullopt, CalendarError::kNoWorkingDay};
  }
  std::optional<std::vector<std::int64_t>> days = HolidayDays(holidays);
  if (!days) {
    return {std::nullopt, CalendarError::kInvalidHoliday};
  }
  return {BusinessCalendarAccess::Make(mask, std::move(*days)), CalendarError::kNone};
}

namespace {

// Why `rules` over `firstYear` to `lastYear` make no holidays, or kNone.
CalendarError CheckRules(std::span<const HolidayRule> rules, std::int32_t firstYear,
                         std::int32_t lastYear) noexcept {
  if (firstYear > lastYear) {
    return CalendarError::kYearsReversed;
  }
  // Each rule over the years it shares with the calendar's.
  std::int64_t ruleYears = 0;
  for (const HolidayRule& rule : rules) {
    if (const CalendarError error = rule.Check(); error != CalendarError::kNone) {
      return error;
    }
    const std::int64_t first = std::max(firstYear, rule.FirstYear());
    const std::int64_t last = std::min(lastYear, rule.LastYear());
    ruleYears += last >= first ? last - first + 1 : 0;  // at most 2^32 a rule
    if (ruleYears > BusinessCalendar::kMaxRuleYears) {
      return CalendarError::kTooManyHolidays;
    }
  }
  return CalendarError::kNone;
}

bool IsWorking(unsigned mask, std::int64_t day) noexcept {
  return ((mask >> WeekdayFromMonday(day)) & 1U) != 0;
}

// `day` as a fixed weekday rule keeps it: a Saturday's on the Friday before
// and a Sunday's on the Monday after, or a Sunday's alone; otherwise itself.
std::int64_t Observed(Observance observance, std::int64_t day) noexcept {
  const unsigned weekday = WeekdayFromMonday(day);  // 5 Saturday, 6 Sunday
  if (observance == Observance::kNearestWeekday && weekday == 5) {
    return day - 1;
  }
  if ((observance == Observance::kNearestWeekday || observance == Observance::kSundayToMonday) &&
      weekday == 6) {
    return day + 1;
  }
  return day;
}

// The days of `rule` in `firstYear` to `lastYear`: those kept where they
// fall, or moved by a fixed weekday rule, into `days`; those to be kept on
// the next working day into `deferred`, as they fall.
void ExpandRule(const HolidayRule& rule, std::int32_t firstYear, std::int32_t lastYear,
                unsigned mask, std::vector<std::int64_t>& days,
                std::vector<std::int64_t>& deferred) {
  const std::int32_t first = std::max(firstYear, rule.FirstYear());
  const std::int32_t last = std::min(lastYear, rule.LastYear());
  for (std::int32_t year = first; year <= last; ++year) {
    if (const std::optional<DateType> date = rule.InYear(year)) {
      std::int64_t day = date->ToSysDays().time_since_epoch().count();
      const Observance observance = rule.RuleObservance();
      if (observance == Observance::kNextWorkingDay && !IsWorking(mask, day)) {
        deferred.push_back(day);
      } else {
        day = Observed(observance, day);
        if (day >= detail::kFirstDayNumber && day <= detail::kLastDayNumber) {
          days.push_back(day);
        }
      }
    }
    if (year == last) {
      break;  // so that a last year of kMaxYear ends the loop
    }
  }
}

// Places each day of `deferred`, in the order of the days, on the first
// working weekday after it that no holiday of `days` has taken.
void PlaceDeferred(std::vector<std::int64_t> deferred, unsigned mask,
                   std::vector<std::int64_t>& days) {
  std::sort(deferred.begin(), deferred.end());
  std::set<std::int64_t> taken(days.begin(), days.end());
  for (const std::int64_t original : deferred) {
    std::int64_t day = original + 1;
    // At most six days off and the holidays taken before a working weekday
    // is free.
    while (day <= detail::kLastDayNumber && (!IsWorking(mask, day) || taken.contains(day))) {
      ++day;
    }
    if (day <= detail::kLastDayNumber) {
      taken.insert(day);
      days.push_back(day);
    }
  }
}

}  // namespace

BusinessCalendarResult BusinessCalendar::FromRules(std::string_view weekmask,
                                                   std::span<const HolidayRule> rules,
                                                   std::int32_t firstYear, std::int32_t lastYear,
                                                   std::span<const DateType> extra) {
  const ParsedMask parsed = ParseWeekmask(weekmask);
  if (parsed.error != CalendarError::kNone) {
    return {std::nullopt, parsed.error};
  }
  if (const CalendarError error = CheckRules(rules, firstYear, lastYear);
      error != CalendarError::kNone) {
    return {std::nullopt, error};
  }
  std::optional<std::vector<std::int64_t>> days = HolidayDays(extra);
  if (!days) {
    return {std::nullopt, CalendarError::kInvalidHoliday};
  }
  // The days kept where they fall first, so that those kept on the next
  // working day find them taken.
  std::vector<std::int64_t> deferred;
  for (const HolidayRule& rule : rules) {
    ExpandRule(rule, firstYear, lastYear, parsed.mask, *days, deferred);
  }
  PlaceDeferred(std::move(deferred), parsed.mask, *days);
  return {BusinessCalendarAccess::Make(parsed.mask, std::move(*days)), CalendarError::kNone};
}

bool BusinessCalendar::IsBusinessDay(DateType date) const noexcept {
  if (!detail::HasCalendarDay(date.YearIs(), date.MonthIs(), date.DayIs())) {
    return false;
  }
  const std::int64_t day = detail::DayNumber(date.YearIs(), date.MonthIs(), date.DayIs());
  if (((mask_ >> WeekdayFromMonday(day)) & 1U) == 0) {
    return false;
  }
  return !BusinessCalendarAccess::HolidaysAround(*this, day).at;
}

namespace {

// The business day of index `index` (the one with `index` business days
// before it) of a calendar, as a day number, which lies beyond the calendar
// when the index does.
struct Inverse {
  const detail::GuidedColumn* shifted;
  std::size_t count;
  unsigned perWeek;
  std::uint64_t weekReciprocal;
  const std::array<std::uint8_t, 7>* nth;

  std::int64_t operator()(std::int64_t index) const noexcept {
    if (index < 0) [[unlikely]] {
      return detail::kFirstDayNumber - 1;
    }
    // The holidays before it, then its index among the working weekdays.
    const auto working =
        static_cast<std::uint64_t>(index) + GuidedBound<true>(*shifted, count, index);  // < 2^43
    const std::uint64_t weeks = detail::MulHigh(working << 3, weekReciprocal);  // working / perWeek
    return kAnchor + static_cast<std::int64_t>(weeks * 7) + (*nth)[working - weeks * perWeek];
  }
};

bool InCalendar(std::int64_t day) noexcept {
  return day >= detail::kFirstDayNumber && day <= detail::kLastDayNumber;
}

// Whether two day numbers lie in the same month.
bool SameMonth(std::int64_t a, std::int64_t b) noexcept {
  const DateType first = DateOfDay(a);
  const DateType second = DateOfDay(b);
  return first.YearIs() == second.YearIs() && first.MonthIs() == second.MonthIs();
}

}  // namespace

std::optional<DateType> BusinessCalendar::AddBusinessDays(DateType date, std::int64_t count,
                                                          Roll roll) const noexcept {
  if (!detail::HasCalendarDay(date.YearIs(), date.MonthIs(), date.DayIs()) ||
      count >= kCountLimit || count <= -kCountLimit) {
    return std::nullopt;
  }
  const std::int64_t day = detail::DayNumber(date.YearIs(), date.MonthIs(), date.DayIs());
  const HolidaysAt holidays = BusinessCalendarAccess::HolidaysAround(*this, day);
  const std::size_t holidaysBefore = holidays.before;
  const std::int64_t before =
      BusinessCalendarAccess::WorkingBefore(*this, day) - static_cast<std::int64_t>(holidaysBefore);
  const bool business = ((mask_ >> WeekdayFromMonday(day)) & 1U) != 0 && !holidays.at;
  const Inverse inverse{&holidayShifted_, holidayCount_, perWeek_, weekReciprocal_, &nth_};
  // The index of the business day the move starts from: `before` is that of
  // the next business day from `day` on, `before - 1` that of the one before.
  std::int64_t start = before;
  if (!business) [[unlikely]] {
    switch (roll) {
      case Roll::kFollowing:
        break;
      case Roll::kPreceding:
        start = before - 1;
        break;
      case Roll::kModifiedFollowing: {
        const std::int64_t next = inverse(before);
        if (!InCalendar(next) || !SameMonth(next, day)) {
          start = before - 1;
        }
        break;
      }
      case Roll::kModifiedPreceding: {
        const std::int64_t previous = inverse(before - 1);
        if (InCalendar(previous) && SameMonth(previous, day)) {
          start = before - 1;
        }
        break;
      }
      case Roll::kNone:
        return std::nullopt;
    }
  }
  // A roll past either end of the calendar leaves nothing to move from.
  if (!business &&
      (start < BusinessCalendarAccess::WorkingBefore(*this, detail::kFirstDayNumber) ||
       start >= BusinessCalendarAccess::WorkingBefore(*this, detail::kLastDayNumber + 1) -
                    static_cast<std::int64_t>(holidayCount_))) {
    return std::nullopt;
  }
  // No date for a day beyond the calendar.
  return DateType::FromSysDays(SysDays{Days{inverse(start + count)}});
}

std::optional<DateType> BusinessCalendar::Adjust(DateType date, Roll roll) const noexcept {
  return AddBusinessDays(date, 0, roll);
}

std::int64_t BusinessCalendar::BusinessDaysBetween(DateType from, DateType to) const noexcept {
  if (!detail::HasCalendarDay(from.YearIs(), from.MonthIs(), from.DayIs()) ||
      !detail::HasCalendarDay(to.YearIs(), to.MonthIs(), to.DayIs())) {
    return 0;
  }
  const std::int64_t fromDay = detail::DayNumber(from.YearIs(), from.MonthIs(), from.DayIs());
  const std::int64_t toDay = detail::DayNumber(to.YearIs(), to.MonthIs(), to.DayIs());
  const auto business = [this](std::int64_t day) {
    return BusinessCalendarAccess::WorkingBefore(*this, day) -
           static_cast<std::int64_t>(BusinessCalendarAccess::HolidaysAround(*this, day).before);
  };
  return business(toDay) - business(fromDay);
}

std::optional<DateType> BusinessCalendar::FirstBusinessDayOfMonth(
    std::int32_t year, std::int32_t month) const noexcept {
  const std::optional<DateType> first = DateType::FromMonthDayYear(month, 1, year);
  if (!first) {
    return std::nullopt;
  }
  return Adjust(*first, Roll::kFollowing);
}

std::optional<DateType> BusinessCalendar::LastBusinessDayOfMonth(
    std::int32_t year, std::int32_t month) const noexcept {
  const std::optional<DateType> first = DateType::FromMonthDayYear(month, 1, year);
  if (!first) {
    return std::nullopt;
  }
  return Adjust(first->EndOfMonth(), Roll::kPreceding);
}

std::vector<DateType> BusinessCalendar::Holidays() const {
  std::vector<DateType> holidays;
  holidays.reserve(holidayCount_);
  for (std::size_t index = 0; index < holidayCount_; ++index) {
    holidays.push_back(DateOfDay(holidayDays_.values[index]));
  }
  return holidays;
}

}  // namespace datedriver
