// Today's date, in UTC from std::chrono::system_clock and on the local clock,
// and the local date of an instant: the C library's local time, read through
// its thread-safe form (localtime_r, or localtime_s on Windows).
#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>

#include "datedriver/DateType.h"

namespace datedriver {

DateType DateType::TodayUtc() noexcept {
  // system_clock reaches a few hundred thousand years at most, well inside
  // the calendar.
  return FromTimePoint(std::chrono::system_clock::now()).value_or(DateType{});
}

std::optional<DateType> DateType::LocalDateOf(std::chrono::sys_seconds time) noexcept {
  const std::int64_t seconds = time.time_since_epoch().count();
  // A 32-bit time_t (32-bit glibc) holds 1901 to 2038 only.
  if (seconds < std::numeric_limits<std::time_t>::min() ||
      seconds > std::numeric_limits<std::time_t>::max()) {
    return std::nullopt;
  }
  const auto instant = static_cast<std::time_t>(seconds);
  std::tm local{};
#if defined(_WIN32)
  if (localtime_s(&local, &instant) != 0) {
    return std::nullopt;
  }
#else
  if (localtime_r(&instant, &local) == nullptr) {
    return std::nullopt;
  }
#endif
  const std::int64_t year = std::int64_t{local.tm_year} + 1900;
  if (year < kMinYear || year > kMaxYear ||
      !detail::HasCalendarDay(static_cast<std::int32_t>(year), local.tm_mon + 1, local.tm_mday)) {
    return std::nullopt;
  }
  // A day of year 0 is a date as FromTimePoint gives it.
  return FromCivil({static_cast<std::int32_t>(year), local.tm_mon + 1, local.tm_mday});
}

DateType DateType::TodayLocal() noexcept {
  return LocalDateOf(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()))
      .value_or(TodayUtc());
}

}  // namespace datedriver
