// Test support: runs a program with its standard streams on pipes (or
// standard output on a file such as /dev/full), feeds it input, collects what
// it writes, and kills it when it outlives a deadline, so that a program that
// hangs fails its test instead of stalling it. No file is made.
#ifndef DATEDRIVER_TESTS_SUBPROCESS_H_
#define DATEDRIVER_TESTS_SUBPROCESS_H_

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <string>

namespace subprocess {

struct Options {
  std::string input;
  // Repeat `input` for as long as the program reads (like `yes`).
  bool endlessInput = false;
  // Standard output goes to this file instead of a pipe, when set.
  const char* outputFile = nullptr;
  // The reader of standard output goes away before the program writes.
  bool closeOutputAtOnce = false;
  // The program starts with SIGPIPE ignored, as under many service managers.
  bool ignoreSigpipe = false;
  std::chrono::milliseconds deadline{20000};
};

struct Result {
  std::string output;
  std::string errors;
  int exitStatus = -1;  // when it exited
  int signal = 0;       // when a signal ended it
  bool timedOut = false;
  std::chrono::steady_clock::duration elapsed{};
};

namespace detail {

inline void SetNonBlocking(int fd) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Appends what `fd` has to `text`; false once it is at its end.
inline bool Drain(int fd, std::string& text) {
  std::array<char, 4096> buffer{};
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got > 0) {
      text.append(buffer.data(), static_cast<std::size_t>(got));
    } else if (got == 0) {
      return false;
    } else {
      return errno == EAGAIN || errno == EINTR;
    }
  }
}

}  // namespace detail

// Runs `path` with no arguments under `options`.
inline Result Run(const char* path, const Options& options) {
  // A write to a program that has gone must fail here, not end the test.
  ::signal(SIGPIPE, SIG_IGN);
  std::array<int, 2> in{};
  std::array<int, 2> out{};
  std::array<int, 2> err{};
  Result result;
  if (::pipe2(in.data(), O_CLOEXEC) != 0 || ::pipe2(out.data(), O_CLOEXEC) != 0 ||
      ::pipe2(err.data(), O_CLOEXEC) != 0) {
    return result;
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(in[0], 0);
    ::dup2(err[1], 2);
    if (options.outputFile != nullptr) {
      const int file = ::open(options.outputFile, O_WRONLY);
      ::dup2(file, 1);
    } else {
      ::dup2(out[1], 1);
    }
    ::signal(SIGPIPE, options.ignoreSigpipe ? SIG_IGN : SIG_DFL);
    ::execl(path, path, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  if (options.closeOutputAtOnce) {
    ::close(out[0]);
    out[0] = -1;
  }
  int inFd = in[1];
  int outFd = out[0];
  int errFd = err[0];
  for (const int fd : {inFd, outFd, errFd}) {
    if (fd >= 0) {
      detail::SetNonBlocking(fd);
    }
  }
  std::size_t written = 0;
  if (options.input.empty()) {
    ::close(inFd);
    inFd = -1;
  }
  while (outFd >= 0 || errFd >= 0) {
    const auto left = options.deadline - (std::chrono::steady_clock::now() - start);
    if (left <= std::chrono::milliseconds::zero()) {
      result.timedOut = true;
      ::kill(child, SIGKILL);
      break;
    }
    std::array<pollfd, 3> fds{pollfd{inFd, POLLOUT, 0}, pollfd{outFd, POLLIN, 0},
                              pollfd{errFd, POLLIN, 0}};
    const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
    if (::poll(fds.data(), fds.size(), static_cast<int>(waitMs) + 1) < 0 && errno != EINTR) {
      break;
    }
    if (inFd >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      const std::size_t at = written % options.input.size();
      const ssize_t put = ::write(inFd, options.input.data() + at, options.input.size() - at);
      if (put > 0) {
        written += static_cast<std::size_t>(put);
      }
      if ((put < 0 && errno != EAGAIN && errno != EINTR) ||
          (!options.endlessInput && written == options.input.size())) {
        ::close(inFd);
        inFd = -1;
      }
    }
    if (outFd >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
        !detail::Drain(outFd, result.output)) {
      ::close(outFd);
      outFd = -1;
    }
    if (errFd >= 0 && (fds[2].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
        !detail::Drain(errFd, result.errors)) {
      ::close(errFd);
      errFd = -1;
    }
  }
  for (const int fd : {inFd, outFd, errFd}) {
    if (fd >= 0) {
      ::close(fd);
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  result.elapsed = std::chrono::steady_clock::now() - start;
  if (WIFEXITED(status)) {
    result.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}

}  // namespace subprocess

#endif  // DATEDRIVER_TESTS_SUBPROCESS_H_
