// Ranges of days: every day from one date through another, or every nth, as
// a standard random-access range that `for`, the std::ranges algorithms and
// the views take. The range holds two day numbers and a step, computes each
// date as it is read, and never allocates.
//
// Example:
//   const auto weekend = [](datedriver::DateType day) {
//     return day.Weekday() == std::chrono::Saturday || day.Weekday() == std::chrono::Sunday;
//   };
//   std::ranges::count_if(datedriver::DaysFrom(DateType(1, 1, 2001), DateType(12, 31, 2001)),
//                         weekend);  // 104
//
// Both ends are included: DaysFrom(first, last) begins with `first` and ends
// with `last` (so that the calendar's last day can end a range, which a range
// ending before its end could not reach). Over the whole calendar, 1/1/-2147483648
// to 12/31/2147483647 (about 1.57e12 days), sizes and steps are exact in 64
// bits, on 32-bit targets too.
#ifndef DATEDRIVER_DAYRANGE_H_
#define DATEDRIVER_DAYRANGE_H_

#include "datedriver/detail/Config.h"

#if DATEDRIVER_CPLUSPLUS >= 202002L  // otherwise Config.h has stopped with its #error

#include <compare>
#include <cstdint>
#include <iterator>
#include <ranges>

#include "datedriver/DateType.h"
#include "datedriver/detail/CalendarArithmetic.h"

namespace datedriver {

// Every `step`th day from `first` through `last`: first, first + step, ...,
// up to the last such day on or before `last`. Empty when `last` comes
// before `first`, when the step is below one day, or when either date is one
// ReadDate left half-read (it is no day of the calendar). Year 0's days are
// days like any other, as the moves count them. Make one with DaysFrom.
//   DayRange(DateType(2, 1, 2001), DateType(2, 28, 2001), Days{7});  // the four Thursdays
class DayRange {
 public:
  // A position in the range: a day number (days since 1/1/1970) and the
  // step. Random access; reading it gives the date by value, so that its
  // reference type is DateType (a C++17 algorithm sees an input iterator).
  class Iterator {
   public:
    using iterator_concept = std::random_access_iterator_tag;
    using iterator_category = std::input_iterator_tag;
    using value_type = DateType;
    using difference_type = std::int64_t;

    constexpr Iterator() noexcept = default;

    [[nodiscard]] constexpr DateType operator*() const noexcept {
      // Every position read lies in the calendar: FromSysDays gives a date.
      return *DateType::FromSysDays(SysDays{Days{day_}});
    }
    [[nodiscard]] constexpr DateType operator[](difference_type n) const noexcept {
      return *(*this + n);
    }

    constexpr Iterator& operator++() noexcept {
      day_ += step_;
      return *this;
    }
    constexpr Iterator operator++(int) noexcept {
      Iterator before = *this;
      ++*this;
      return before;
    }
    constexpr Iterator& operator--() noexcept {
      day_ -= step_;
      return *this;
    }
    constexpr Iterator operator--(int) noexcept {
      Iterator before = *this;
      --*this;
      return before;
    }
    constexpr Iterator& operator+=(difference_type n) noexcept {
      day_ += n * step_;
      return *this;
    }
    constexpr Iterator& operator-=(difference_type n) noexcept {
      day_ -= n * step_;
      return *this;
    }
    [[nodiscard]] friend constexpr Iterator operator+(Iterator at, difference_type n) noexcept {
      return at += n;
    }
    [[nodiscard]] friend constexpr Iterator operator+(difference_type n, Iterator at) noexcept {
      return at += n;
    }
    [[nodiscard]] friend constexpr Iterator operator-(Iterator at, difference_type n) noexcept {
      return at -= n;
    }
    // The steps from `b` to `a`, two positions of one range (both lie a
    // whole number of steps from its first day).
    [[nodiscard]] friend constexpr difference_type operator-(const Iterator& a,
                                                             const Iterator& b) noexcept {
      return (a.day_ - b.day_) / a.step_;
    }

    [[nodiscard]] friend constexpr bool operator==(const Iterator& a, const Iterator& b) noexcept {
      return a.day_ == b.day_;
    }
    [[nodiscard]] friend constexpr std::strong_ordering operator<=>(const Iterator& a,
                                                                    const Iterator& b) noexcept {
      return a.day_ <=> b.day_;
    }

   private:
    friend class DayRange;
    constexpr Iterator(std::int64_t day, std::int64_t step) noexcept : day_(day), step_(step) {}

    // The day number may lie one step past the calendar's last day (the
    // range's end, never read): at most 2 * 1.57e12 + 1 from 1/1/1970.
    std::int64_t day_ = 0;
    std::int64_t step_ = 1;  // [1, the range's span + 1]
  };

  // The empty range.
  constexpr DayRange() noexcept = default;

  // Every `step`th day from `first` through `last`, as the class says.
  constexpr DayRange(DateType first, DateType last, Days step = Days{1}) noexcept {
    if (!detail::HasCalendarDay(first.YearIs(), first.MonthIs(), first.DayIs()) ||
        !detail::HasCalendarDay(last.YearIs(), last.MonthIs(), last.DayIs()) || step.count() < 1) {
      return;
    }
    const std::int64_t from = first.ToSysDays().time_since_epoch().count();
    const std::int64_t span = last.DaysSince(first);  // |span| < 1.6e12
    first_ = from;
    end_ = from;
    if (span < 0) {
      return;
    }
    // A step past the span gives the first day alone, as the span plus one
    // does; limited so, no position below overflows.
    step_ = step.count() <= span ? step.count() : span + 1;  // [1, span + 1]
    count_ = span / step_ + 1;                               // [1, span + 1]
    end_ = from + count_ * step_;  // at most from + span + step_ <= from + 2 * span + 1
  }

  [[nodiscard]] constexpr Iterator begin() const noexcept { return {first_, step_}; }
  [[nodiscard]] constexpr Iterator end() const noexcept { return {end_, step_}; }

  // The days in the range: up to 1570000000000 or so, beyond 32 bits.
  //   DaysFrom(DateType(2, 1, 2001), DateType(2, 28, 2001)).size();  // 28
  [[nodiscard]] constexpr std::uint64_t size() const noexcept {
    return static_cast<std::uint64_t>(count_);
  }

  // Whether the range has no day.
  [[nodiscard]] constexpr bool empty() const noexcept { return count_ == 0; }

  // The first and last days, and the `n`th from the first (0 is the first);
  // for a range that has them.
  //   DaysFrom(DateType(2, 1, 2001), DateType(2, 28, 2001))[11];  // 2/12/2001
  [[nodiscard]] constexpr DateType front() const noexcept { return *begin(); }
  [[nodiscard]] constexpr DateType back() const noexcept { return *(end() - 1); }
  [[nodiscard]] constexpr DateType operator[](std::int64_t n) const noexcept { return begin()[n]; }

 private:
  std::int64_t first_ = 0;  // the first day's number
  std::int64_t end_ = 0;    // one step past the last day's
  std::int64_t step_ = 1;
  std::int64_t count_ = 0;
};

// Every day from `first` through `last`, both included; empty when `last`
// comes first.
//   for (DateType day : DaysFrom(DateType(2, 27, 2000), DateType(3, 1, 2000))) {}
//   // 2/27/2000, 2/28/2000, 2/29/2000, 3/1/2000
[[nodiscard]] constexpr DayRange DaysFrom(DateType first, DateType last) noexcept {
  return DayRange(first, last);
}

// Every `step`th day from `first` through `last`: first, first + step, ...
// while on or before `last`; empty when `last` comes first or the step is
// below one day.
//   DaysFrom(DateType(1, 1, 2001), DateType(1, 31, 2001), Days{7});
//   // 1/1/2001, 1/8/2001, 1/15/2001, 1/22/2001, 1/29/2001
[[nodiscard]] constexpr DayRange DaysFrom(DateType first, DateType last, Days step) noexcept {
  return DayRange(first, last, step);
}

}  // namespace datedriver

// A DayRange is a view (cheap to copy, as the views take their ranges), and
// its positions hold no reference to it, so that an algorithm may return one
// from a range that is gone.
template <>
inline constexpr bool std::ranges::enable_view<datedriver::DayRange> = true;
template <>
inline constexpr bool std::ranges::enable_borrowed_range<datedriver::DayRange> = true;

#endif  // DATEDRIVER_CPLUSPLUS >= 202002L

#endif  // DATEDRIVER_DAYRANGE_H_
