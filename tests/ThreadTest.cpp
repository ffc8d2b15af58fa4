// DateType from several threads at once: each thread prints, moves and
// streams dates of its own on the real standard output, and writes the
// constructor's error line. Built under ThreadSanitizer in CI, where a race on
// anything the threads share fails the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Transcript.h"
#include "datedriver/DateType.h"

using datedriver::DateType;

namespace {

constexpr int kThreads = 4;
constexpr int kPrints = 500;

std::string TemporaryFolder() {
  // NOLINTNEXTLINE(concurrency-mt-unsafe): read before any thread starts.
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// While alive, file descriptor 1 (where std::cout writes, through C's stdout)
// goes to a fresh temporary file, removed again at the end.
class StdoutToFile {
 public:
  StdoutToFile() {
    std::cout.flush();
    std::fflush(stdout);
    saved_ = dup(1);
    fd_ = mkstemp(path_.data());
    if (saved_ >= 0 && fd_ >= 0) {
      redirected_ = dup2(fd_, 1) == 1;
    }
  }
  StdoutToFile(const StdoutToFile&) = delete;
  StdoutToFile& operator=(const StdoutToFile&) = delete;
  ~StdoutToFile() {
    Restore();
    if (fd_ >= 0) {
      close(fd_);
      unlink(path_.c_str());
    }
  }

  bool Redirected() const { return redirected_; }

  // Puts standard output back and returns what was written to the file.
  std::string Restore() {
    std::cout.flush();
    std::fflush(stdout);
    if (saved_ >= 0) {
      dup2(saved_, 1);
      close(saved_);
      saved_ = -1;
    }
    std::string text;
    if (fd_ >= 0 && lseek(fd_, 0, SEEK_SET) == 0) {
      char buffer[4096];
      for (ssize_t got = 0; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
      }
    }
    return text;
  }

 private:
  // In the folder the environment names for temporary files, /tmp otherwise.
  std::string path_ = TemporaryFolder() + "/datedriver-threads-XXXXXX";
  int saved_ = -1;
  int fd_ = -1;
  bool redirected_ = false;
};

TEST(Threads, PrintingDistinctDatesAtOnceIsFreeOfRaces) {
  StdoutToFile capture;
  ASSERT_TRUE(capture.Redirected()) << "standard output could not be redirected";
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  std::vector<std::string> streamed(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &streamed] {
      DateType date(2, 12, 2001);
      std::ostringstream out;
      for (int i = 0; i < kPrints; ++i) {
        date.PrintDate();
        date.AdvanceDays(t);
        date.BackDays(t);
        out << date;
      }
      const DateType invalid(2, 30, 2001);  // writes the constructor's error line
      out << invalid;
      streamed[t] = out.str();
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  const std::string written = capture.Restore();

  // The threads' lines may interleave within a line, but every character
  // arrives: each date line and each error line, once per write.
  const std::string date = "2/12/2001\n";
  const std::string& error = transcript::kConstructorError;
  EXPECT_EQ(written.size(), kThreads * (kPrints * date.size() + error.size()));
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), kThreads * (kPrints + 1));
  std::string expectedStream;
  for (int i = 0; i < kPrints; ++i) {
    expectedStream += "2/12/2001";
  }
  expectedStream += "1/1/2000";
  for (const std::string& text : streamed) {
    EXPECT_EQ(text, expectedStream);
  }
}

TEST(Threads, LocalDatesAtOnceShareNoBuffer) {
  // Each thread reads the local dates of instants of its own; through the C
  // library's one shared buffer (localtime) they would race.
  std::vector<std::optional<DateType>> expected;
  expected.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    expected.push_back(DateType::LocalDateOf(std::chrono::sys_seconds{std::chrono::hours{t * 30}}));
  }
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &expected, &wrong] {
      for (int i = 0; i < kPrints; ++i) {
        const std::chrono::sys_seconds time{std::chrono::hours{t * 30}};
        wrong[t] += DateType::LocalDateOf(time) == expected[t] ? 0 : 1;
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(wrong[t], 0) << "thread " << t;
  }
}

}  // namespace
