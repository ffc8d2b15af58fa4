// Today's local date and the local date of an instant, with TZ set to zones
// on either side of UTC, at instants around UTC's and the zone's midnight.
// The expected dates come from the zone's offset and std::chrono's calendar.
// A program of its own: it changes TZ (setenv and tzset, or _putenv_s and
// _tzset on Windows), which no other test shares.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#if !defined(_WIN32)
#include <stdlib.h>  // setenv (POSIX)
#include <time.h>    // tzset (POSIX)
#endif

#include "datedriver/DateType.h"

using datedriver::DateType;

namespace {

namespace chr = std::chrono;

// Sets TZ and has the C library read it again.
void SetTimeZone(const char* zone) {
#if defined(_WIN32)
  ASSERT_EQ(_putenv_s("TZ", zone), 0);
  _tzset();
#else
  ASSERT_EQ(setenv("TZ", zone, 1), 0);  // NOLINT(concurrency-mt-unsafe): one thread here
  tzset();
#endif
}

// A zone at a fixed offset: its TZ text (POSIX and Windows both read it;
// the sign is west of UTC) and its offset east of UTC.
struct Zone {
  const char* tz;
  chr::seconds east;
};

constexpr Zone kZones[] = {
    {"UTC0", chr::seconds{0}},
    {"XXX-14", chr::hours{14}},
    {"XXX+12", chr::hours{-12}},
    {"XXX-5:30", chr::hours{5} + chr::minutes{30}},
    {"XXX+9:30", -(chr::hours{9} + chr::minutes{30})},
    {"XXX-1", chr::hours{1}},
    {"XXX+1", chr::hours{-1}},
};

// The date on a clock `east` ahead of UTC at `time`, by chrono's calendar.
DateType ExpectedDate(chr::sys_seconds time, chr::seconds east) {
  const chr::year_month_day date{chr::floor<chr::days>(time + east)};
  return DateType(static_cast<std::int32_t>(static_cast<unsigned>(date.month())),
                  static_cast<std::int32_t>(static_cast<unsigned>(date.day())),
                  static_cast<int>(date.year()));
}

class LocalDate : public ::testing::Test {
 protected:
  void TearDown() override { SetTimeZone("UTC0"); }
};

TEST_F(LocalDate, OfAnInstantAroundMidnightInZonesEitherSideOfUtc) {
  // UTC midnights: a plain day, a leap day's end, a year's end, 1970's first
  // days (where a west zone is still in 1969 on POSIX systems).
  const chr::sys_days midnights[] = {
      chr::year{2001} / 2 / 13, chr::year{2000} / 3 / 1, chr::year{2005} / 1 / 1,
      chr::year{2024} / 2 / 29, chr::year{1970} / 1 / 3,
  };
  for (const Zone& zone : kZones) {
    SetTimeZone(zone.tz);
    for (const chr::sys_days midnight : midnights) {
      const chr::sys_seconds utcMidnight{midnight};
      // Around UTC's midnight, and around the zone's own (east of UTC it
      // comes earlier).
      for (const chr::sys_seconds around : {utcMidnight, utcMidnight - zone.east}) {
        for (const chr::seconds offset : {chr::seconds{-1}, chr::seconds{0}, chr::seconds{1},
                                          chr::seconds{-3600}, chr::seconds{3600}}) {
          const chr::sys_seconds time = around + offset;
          const std::optional<DateType> local = DateType::LocalDateOf(time);
          ASSERT_TRUE(local.has_value()) << zone.tz << " at " << time.time_since_epoch().count();
          EXPECT_EQ(*local, ExpectedDate(time, zone.east))
              << "TZ=" << zone.tz << " at " << time.time_since_epoch().count() << " s";
        }
      }
    }
  }
}

TEST_F(LocalDate, TodayIsTheDateOnTheZonesClock) {
  for (const Zone& zone : kZones) {
    SetTimeZone(zone.tz);
    const chr::sys_seconds before = chr::floor<chr::seconds>(chr::system_clock::now());
    const DateType today = DateType::TodayLocal();
    const chr::sys_seconds after = chr::floor<chr::seconds>(chr::system_clock::now());
    // Midnight may pass between the readings.
    EXPECT_TRUE(today == ExpectedDate(before, zone.east) || today == ExpectedDate(after, zone.east))
        << "TZ=" << zone.tz << ": " << today << ", expected " << ExpectedDate(before, zone.east);
  }
  // In a zone 14 hours ahead and one 12 behind, today's dates differ by one
  // or two days whatever the hour (read apart by a midnight, they may be
  // further).
  SetTimeZone("XXX-14");
  const DateType ahead = DateType::TodayLocal();
  SetTimeZone("XXX+12");
  const DateType behind = DateType::TodayLocal();
  const std::int64_t apart = ahead.DaysSince(behind);
  EXPECT_TRUE(apart == 1 || apart == 2 || apart == 3) << ahead << " and " << behind;
}

TEST_F(LocalDate, ManyThreadsAtOnceEachGetTheirOwnInstantsDate) {
  // With the one shared buffer of localtime, threads reading different
  // instants would see one another's dates.
  SetTimeZone("XXX-14");
  constexpr int kThreads = 4;
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &wrong] {
      for (int i = 0; i < 2000; ++i) {
        const chr::sys_seconds time{chr::sys_days{chr::year{2001} / 1 / 1} +
                                    chr::days{t * 100 + i % 50} + chr::hours{11}};
        if (DateType::LocalDateOf(time) != ExpectedDate(time, chr::hours{14})) {
          ++wrong[static_cast<std::size_t>(t)];
        }
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(wrong[static_cast<std::size_t>(t)], 0) << "thread " << t;
  }
}

TEST_F(LocalDate, LeavesTheCLibrarysSharedBufferAlone) {
  // localtime's result lies in one buffer that every call of it overwrites
  // (one per thread on Windows); localtime_r and localtime_s write only the
  // caller's. Read here on purpose, on one thread, to see it untouched.
  SetTimeZone("UTC0");
  const std::time_t first = 0;                     // 1/1/1970
  const std::tm* shared = std::localtime(&first);  // NOLINT(concurrency-mt-unsafe): the check
  ASSERT_NE(shared, nullptr);
  ASSERT_EQ(shared->tm_year, 70);
  const std::optional<DateType> local =
      DateType::LocalDateOf(chr::sys_seconds{chr::sys_days{chr::year{2001} / 2 / 12}});
  EXPECT_EQ(local, DateType(2, 12, 2001));
  EXPECT_EQ(shared->tm_year, 70) << "LocalDateOf wrote the shared buffer of localtime";
  EXPECT_EQ(shared->tm_mday, 1);
}

TEST_F(LocalDate, NoDateBeyondTheCLibrarysTime) {
  // Years far past what a tm's int year holds.
  const chr::sys_seconds farAway{chr::seconds{std::int64_t{1} << 62}};
  EXPECT_EQ(DateType::LocalDateOf(farAway), std::nullopt);
  EXPECT_EQ(DateType::LocalDateOf(chr::sys_seconds{chr::seconds{-(std::int64_t{1} << 62)}}),
            std::nullopt);
  // A year past the calendar's last, which a tm still holds.
  const chr::sys_seconds pastTheCalendar{DateType::Max().ToSysDays() + datedriver::Days{1000}};
  EXPECT_EQ(DateType::LocalDateOf(pastTheCalendar), std::nullopt);
#if !defined(_WIN32)
  // Where time_t has 64 bits, the C library reaches the calendar's last day.
  if (sizeof(std::time_t) == 8) {
    const chr::sys_seconds lastNoon{DateType::Max().ToSysDays() + chr::hours{12}};
    EXPECT_EQ(DateType::LocalDateOf(lastNoon), DateType::Max());
  }
#endif
}

#if defined(__cpp_lib_chrono) && __cpp_lib_chrono >= 201907L
TEST_F(LocalDate, TodayInAZoneOfTheDatabase) {
  const chr::time_zone* zone = chr::locate_zone("Etc/GMT-14");  // 14 hours east
  const chr::sys_seconds before = chr::floor<chr::seconds>(chr::system_clock::now());
  const std::optional<DateType> today = datedriver::TodayIn(zone);
  const chr::sys_seconds after = chr::floor<chr::seconds>(chr::system_clock::now());
  ASSERT_TRUE(today.has_value());
  EXPECT_TRUE(*today == ExpectedDate(before, chr::hours{14}) ||
              *today == ExpectedDate(after, chr::hours{14}))
      << *today;
}
#endif

}  // namespace
