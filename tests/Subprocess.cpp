#include "Subprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace subprocess {
namespace detail {

std::string Failed(const char* call, int error) {
  return std::string(call) + ": " + std::strerror(error);
}

// Appends what `fd` has to `text`, or only its next piece of at most 1024
// characters when `onePiece`; false once it is at its end (a terminal's end
// shows as EIO once the program has closed it).
bool Drain(int fd, std::string& text, bool onePiece = false) {
  std::array<char, 4096> buffer{};
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), onePiece ? 1024 : buffer.size());
    if (got > 0) {
      text.append(buffer.data(), static_cast<std::size_t>(got));
      if (onePiece) {
        return true;
      }
    } else if (got == 0) {
      return false;
    } else {
      return errno == EAGAIN || errno == EINTR;
    }
  }
}

// A pipe whose ends close on exec; the spawn's dup2 gives the child its own.
struct Pipe {
  std::array<int, 2> fds{-1, -1};
  bool Open() { return ::pipe2(fds.data(), O_CLOEXEC) == 0; }
  // The test's own end must not block; the program's end stays as it was,
  // unless a test asks for it to be non-blocking too.
  bool MakeNonBlocking(int end) {
    const int flags = ::fcntl(fds[end], F_GETFL);
    return flags >= 0 && ::fcntl(fds[end], F_SETFL, flags | O_NONBLOCK) == 0;
  }
  void Close(int end) {
    if (fds[end] >= 0) {
      ::close(fds[end]);
      fds[end] = -1;
    }
  }
  ~Pipe() {
    Close(0);
    Close(1);
  }
};

// Spawn settings that are released however the spawn ends.
struct Spawn {
  posix_spawn_file_actions_t actions{};
  posix_spawnattr_t attributes{};
  bool ready = false;
  int Init(bool sigpipeAtDefault) {
    int error = posix_spawn_file_actions_init(&actions);
    if (error != 0) {
      return error;
    }
    error = posix_spawnattr_init(&attributes);
    if (error != 0) {
      posix_spawn_file_actions_destroy(&actions);
      return error;
    }
    ready = true;
    if (sigpipeAtDefault) {
      sigset_t defaults;
      sigemptyset(&defaults);
      sigaddset(&defaults, SIGPIPE);
      error = posix_spawnattr_setsigdefault(&attributes, &defaults);
      if (error == 0) {
        error = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
      }
    }
    return error;
  }
  ~Spawn() {
    if (ready) {
      posix_spawn_file_actions_destroy(&actions);
      posix_spawnattr_destroy(&attributes);
    }
  }
};

// Appends to `text` what the read end of `pipe` has (or its next piece, when
// `onePiece`), when `ready` (its poll entry) says something came; closes that
// end once it is at its end. Whether it was ready.
bool DrainIfReady(const pollfd& ready, Pipe& pipe, std::string& text, bool onePiece = false) {
  if (pipe.fds[0] < 0 || (ready.revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
    return false;
  }
  if (!Drain(pipe.fds[0], text, onePiece)) {
    pipe.Close(0);
  }
  return true;
}

// Waits for `child` and records how it ended.
void Reap(pid_t child, Result& result) {
  int status = 0;
  pid_t waited = -1;
  do {
    waited = ::waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited != child) {
    result.failure = Failed("waitpid", errno);
  } else if (WIFEXITED(status)) {
    result.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
}

// Milliseconds left before `deadline` from `start`, at least 0.
int MillisecondsLeft(std::chrono::steady_clock::time_point start,
                     std::chrono::milliseconds deadline) {
  const auto left = deadline - (std::chrono::steady_clock::now() - start);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
  return ms > 0 ? static_cast<int>(ms) : 0;
}

}  // namespace detail

namespace {

// A program running on pipes (or on the files its options name).
struct PipeRun {
  detail::Pipe in;
  detail::Pipe out;
  detail::Pipe err;
  pid_t child = -1;
};

// Starts `path` with its standard streams on the run's pipes, or on the
// options' files. An empty text, or what failed.
std::string StartOnPipes(const char* path, const Options& options, PipeRun& run) {
  if (!run.in.Open() || !run.out.Open() || !run.err.Open()) {
    return detail::Failed("pipe2", errno);
  }
  if ((options.nonBlockingInput && !run.in.MakeNonBlocking(0)) ||
      (options.nonBlockingOutput && !run.out.MakeNonBlocking(1))) {
    return detail::Failed("fcntl", errno);
  }
  detail::Spawn spawn;
  int error = spawn.Init(!options.ignoreSigpipe);
  if (error == 0) {
    if (options.inputFile != nullptr) {
      error = posix_spawn_file_actions_addopen(&spawn.actions, 0, options.inputFile, O_RDONLY, 0);
    } else {
      error = posix_spawn_file_actions_adddup2(
          &spawn.actions, options.inputDescriptor >= 0 ? options.inputDescriptor : run.in.fds[0],
          0);
    }
  }
  if (error == 0) {
    error =
        options.outputFile != nullptr
            ? posix_spawn_file_actions_addopen(&spawn.actions, 1, options.outputFile, O_WRONLY, 0)
            : posix_spawn_file_actions_adddup2(&spawn.actions, run.out.fds[1], 1);
  }
  if (error == 0) {
    error = posix_spawn_file_actions_adddup2(&spawn.actions, run.err.fds[1], 2);
  }
  if (error != 0) {
    return detail::Failed("posix_spawn setup", error);
  }
  char* const argv[] = {const_cast<char*>(path), nullptr};
  error = posix_spawn(&run.child, path, &spawn.actions, &spawn.attributes, argv, environ);
  if (error != 0) {
    return std::string("could not start ") + path + ": " + std::strerror(error);
  }
  run.in.Close(0);
  run.out.Close(1);
  run.err.Close(1);
  if (!run.in.MakeNonBlocking(1) || !run.out.MakeNonBlocking(0) || !run.err.MakeNonBlocking(0)) {
    std::string failure = detail::Failed("fcntl", errno);
    ::kill(run.child, SIGKILL);
    return failure;
  }
  return "";
}

// Milliseconds from now until `when`, at least 0.
int MillisecondsUntil(std::chrono::steady_clock::time_point when) {
  // Rounded up: a pause is over only once all of it has passed.
  const auto ms =
      std::chrono::ceil<std::chrono::milliseconds>(when - std::chrono::steady_clock::now()).count();
  return ms > 0 ? static_cast<int>(ms) : 0;
}

// Writes the options' input (again and again when it is endless; a line at a
// time, each line and the end after a pause, when they ask for pauses) while
// the program reads, and collects standard output (a piece at a time, after
// each pause, when they ask for a slow reader) and standard error until the
// program has closed them or the deadline has passed.
void FeedAndCollect(const Options& options, PipeRun& run, Result& result) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  if (options.closeOutputAtOnce) {
    run.out.Close(0);
  }
  if (options.input.empty() || options.inputFile != nullptr || options.inputDescriptor >= 0) {
    run.in.Close(1);
  }
  const bool byLines = options.pauseBeforeEachLine.count() > 0;
  const bool slowReader = options.pauseBeforeEachRead.count() > 0;
  std::size_t written = 0;
  Clock::time_point nextLine = start + options.pauseBeforeEachLine;
  Clock::time_point nextRead = start + options.pauseBeforeEachRead;
  while (run.out.fds[0] >= 0 || run.err.fds[0] >= 0) {
    int timeout = detail::MillisecondsLeft(start, options.deadline);
    if (timeout == 0) {
      result.timedOut = true;
      ::kill(run.child, SIGKILL);
      return;
    }
    // A pause not yet over leaves its pipe out of this poll, and ends the
    // poll when it is over.
    const auto unlessPausing = [&timeout](bool pausing, Clock::time_point until, int fd) {
      if (!pausing || fd < 0) {
        return fd;
      }
      const int ms = MillisecondsUntil(until);
      if (ms > 0) {
        timeout = ms < timeout ? ms : timeout;
        return -1;
      }
      return fd;
    };
    // The end of input comes as a line does, after its pause.
    const bool allWritten = !options.endlessInput && written == options.input.size();
    if (allWritten && !options.holdInputOpen &&
        unlessPausing(byLines, nextLine, run.in.fds[1]) >= 0) {
      run.in.Close(1);
    }
    std::array<pollfd, 3> fds{
        pollfd{allWritten ? -1 : unlessPausing(byLines, nextLine, run.in.fds[1]), POLLOUT, 0},
        pollfd{unlessPausing(slowReader, nextRead, run.out.fds[0]), POLLIN, 0},
        pollfd{run.err.fds[0], POLLIN, 0}};
    if (::poll(fds.data(), fds.size(), timeout + 1) < 0 && errno != EINTR) {
      result.failure = detail::Failed("poll", errno);
      ::kill(run.child, SIGKILL);
      return;
    }
    if (fds[0].fd >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      const std::size_t at = written % options.input.size();
      std::size_t size = options.input.size() - at;
      if (byLines) {
        const std::size_t lineEnd = options.input.find('\n', at);
        size = lineEnd == std::string::npos ? size : lineEnd + 1 - at;
      }
      const ssize_t put = ::write(run.in.fds[1], options.input.data() + at, size);
      if (put > 0) {
        written += static_cast<std::size_t>(put);
        if (static_cast<std::size_t>(put) == size) {
          nextLine = Clock::now() + options.pauseBeforeEachLine;
        }
      }
      // A program that stops reading closes the pipe; that is not a failure.
      if (put < 0 && errno != EAGAIN && errno != EINTR) {
        run.in.Close(1);
      }
    }
    if (detail::DrainIfReady(fds[1], run.out, result.output, slowReader)) {
      nextRead = Clock::now() + options.pauseBeforeEachRead;
    }
    detail::DrainIfReady(fds[2], run.err, result.errors);
  }
}

}  // namespace

Result Run(const char* path, const Options& options) {
  Result result;
  // A write to a program that has gone must fail here, not end the test.
  if (::signal(SIGPIPE, SIG_IGN) == SIG_ERR) {
    result.failure = detail::Failed("signal", errno);
    return result;
  }
  PipeRun run;
  result.failure = StartOnPipes(path, options, run);
  if (result.failure.empty()) {
    FeedAndCollect(options, run, result);
  }
  if (run.child > 0) {
    detail::Reap(run.child, result);
  }
  return result;
}

namespace {

// Opens a new pseudo-terminal: its controlling side, and the name of the side
// a program uses. -1 when none can be opened here.
int OpenTerminal(std::string& deviceName, std::string& failure) {
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminal < 0) {
    failure = detail::Failed("posix_openpt", errno);
    return -1;
  }
  const char* device = nullptr;
  if (::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0 ||
      (device = ::ptsname(terminal)) == nullptr) {
    failure = detail::Failed("grantpt, unlockpt or ptsname", errno);
    ::close(terminal);
    return -1;
  }
  deviceName = device;
  return terminal;
}

// Appends what the terminal shows to `screen`, without its carriage returns;
// false once the program has closed its side (EIO) or the terminal ended.
bool ReadScreen(int terminal, std::string* screen) {
  std::array<char, 4096> buffer{};
  const ssize_t got = ::read(terminal, buffer.data(), buffer.size());
  for (ssize_t i = 0; i < got && screen != nullptr; ++i) {
    if (buffer[static_cast<std::size_t>(i)] != '\r') {
      screen->push_back(buffer[static_cast<std::size_t>(i)]);
    }
  }
  return got > 0 || (got < 0 && (errno == EAGAIN || errno == EINTR));
}

}  // namespace

namespace {

// A program running with a stream or two on a terminal: the terminal's
// controlling side (and that of standard output's own terminal, with two
// terminals), the pipes of the streams that are not on one, and the program
// itself.
struct TerminalRun {
  int terminal = -1;
  int screen = -1;
  bool inputOnTerminal = true;
  bool outputOnTerminal = true;
  detail::Pipe in;
  detail::Pipe out;
  detail::Pipe err;
  pid_t child = -1;
};

// Starts `path` with the terminal `deviceName` as its descriptor 0 or 1 (or
// both; with two terminals, `screenName` as its descriptor 1) and pipes for
// the rest. 0, or the errno of what failed.
int StartOnTerminal(const char* path, const std::string& deviceName, const std::string& screenName,
                    OnTerminal streams, TerminalRun& run) {
  detail::Spawn spawn;
  int error = run.err.Open() && (run.inputOnTerminal || run.in.Open()) &&
                      (run.outputOnTerminal || run.out.Open())
                  ? spawn.Init(true)
                  : errno;
  if (error == 0 && streams == OnTerminal::kControlling) {
    // A session leader that opens a terminal without O_NOCTTY takes it as its
    // controlling terminal.
    short flags = 0;
    error = posix_spawnattr_getflags(&spawn.attributes, &flags);
    if (error == 0) {
      error = posix_spawnattr_setflags(&spawn.attributes,
                                       static_cast<short>(flags | POSIX_SPAWN_SETSID));
    }
  }
  if (error == 0) {
    error = posix_spawn_file_actions_addopen(&spawn.actions, run.inputOnTerminal ? 0 : 1,
                                             deviceName.c_str(), O_RDWR, 0);
  }
  if (error == 0) {
    // The other standard stream is the same terminal, or its pipe.
    if (streams == OnTerminal::kBoth || streams == OnTerminal::kControlling) {
      error = posix_spawn_file_actions_adddup2(&spawn.actions, 0, 1);
    } else if (streams == OnTerminal::kTwoTerminals) {
      error = posix_spawn_file_actions_addopen(&spawn.actions, 1, screenName.c_str(), O_RDWR, 0);
    } else if (run.inputOnTerminal) {
      error = posix_spawn_file_actions_adddup2(&spawn.actions, run.out.fds[1], 1);
    } else {
      error = posix_spawn_file_actions_adddup2(&spawn.actions, run.in.fds[0], 0);
    }
  }
  if (error == 0) {
    error = posix_spawn_file_actions_adddup2(&spawn.actions, run.err.fds[1], 2);
  }
  char* const argv[] = {const_cast<char*>(path), nullptr};
  if (error == 0) {
    error = posix_spawn(&run.child, path, &spawn.actions, &spawn.attributes, argv, environ);
  }
  run.in.Close(0);
  run.out.Close(1);
  run.err.Close(1);
  if (error == 0 &&
      (!run.err.MakeNonBlocking(0) || (!run.outputOnTerminal && !run.out.MakeNonBlocking(0)))) {
    error = errno;
    ::kill(run.child, SIGKILL);
  }
  return error;
}

// Types each step's keys once standard output has shown what it waits for,
// and collects standard output and standard error until the program has
// closed them or the deadline has passed.
void TypeAndWatch(const std::vector<Keys>& script, std::chrono::milliseconds deadline,
                  TerminalRun& run, Result& result) {
  // Where the keys go, and where what the program shows comes from.
  const int keys = run.inputOnTerminal ? run.terminal : run.in.fds[1];
  const auto start = std::chrono::steady_clock::now();
  std::size_t step = 0;
  std::size_t searchFrom = 0;
  bool terminalOpen = true;
  const bool twoTerminals = run.screen >= 0;
  bool screenOpen = twoTerminals;
  const auto outputOpen = [&] {
    return twoTerminals ? screenOpen : run.outputOnTerminal ? terminalOpen : run.out.fds[0] >= 0;
  };
  while (outputOpen() || run.err.fds[0] >= 0) {
    const std::size_t found = step < script.size()
                                  ? result.output.find(script[step].waitFor, searchFrom)
                                  : std::string::npos;
    if (found != std::string::npos && script[step].hangUp) {
      ::close(run.terminal);
      run.terminal = -1;
      terminalOpen = false;
      searchFrom = found + script[step].waitFor.size();
      ++step;
      continue;
    }
    if (found != std::string::npos) {
      const std::string& send = script[step].send;
      if (::write(keys, send.data(), send.size()) != static_cast<ssize_t>(send.size())) {
        result.failure = detail::Failed("write the keys", errno);
        ::kill(run.child, SIGKILL);
        return;
      }
      searchFrom = found + script[step].waitFor.size();
      ++step;
      continue;
    }
    const int left = detail::MillisecondsLeft(start, deadline);
    if (left == 0) {
      result.timedOut = true;
      ::kill(run.child, SIGKILL);
      return;
    }
    std::array<pollfd, 4> fds{pollfd{terminalOpen ? run.terminal : -1, POLLIN, 0},
                              pollfd{run.out.fds[0], POLLIN, 0}, pollfd{run.err.fds[0], POLLIN, 0},
                              pollfd{screenOpen ? run.screen : -1, POLLIN, 0}};
    if (::poll(fds.data(), fds.size(), left + 1) < 0 && errno != EINTR) {
      result.failure = detail::Failed("poll", errno);
      ::kill(run.child, SIGKILL);
      return;
    }
    // With standard output on a pipe or on a terminal of its own, what the
    // terminal typed on shows (the echo of the typing) is read and dropped.
    if (terminalOpen && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
        !ReadScreen(run.terminal,
                    run.outputOnTerminal && !twoTerminals ? &result.output : nullptr)) {
      terminalOpen = false;
    }
    if (screenOpen && (fds[3].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
        !ReadScreen(run.screen, &result.output)) {
      screenOpen = false;
    }
    detail::DrainIfReady(fds[1], run.out, result.output);
    detail::DrainIfReady(fds[2], run.err, result.errors);
  }
}

}  // namespace

Result RunOnTerminal(const char* path, const std::vector<Keys>& script, OnTerminal streams,
                     std::chrono::milliseconds deadline) {
  Result result;
  std::string deviceName;
  TerminalRun run;
  std::string screenName;
  run.terminal = OpenTerminal(deviceName, result.failure);
  if (run.terminal >= 0 && streams == OnTerminal::kTwoTerminals) {
    run.screen = OpenTerminal(screenName, result.failure);
    if (run.screen < 0) {
      ::close(run.terminal);
      run.terminal = -1;
    }
  }
  if (run.terminal < 0) {
    result.noTerminal = true;
    return result;
  }
  run.inputOnTerminal = streams != OnTerminal::kOutputOnly;
  run.outputOnTerminal = streams != OnTerminal::kInputOnly;
  // A write to a program that has gone must fail here, not end the test.
  int error = ::signal(SIGPIPE, SIG_IGN) == SIG_ERR ? errno : 0;
  if (error == 0) {
    error = StartOnTerminal(path, deviceName, screenName, streams, run);
  }
  if (error != 0) {
    result.failure =
        std::string("could not start ") + path + " on a terminal: " + std::strerror(error);
  } else {
    TypeAndWatch(script, deadline, run, result);
  }
  for (const int terminal : {run.terminal, run.screen}) {
    if (terminal >= 0) {
      ::close(terminal);
    }
  }
  if (run.child > 0) {
    detail::Reap(run.child, result);
  }
  return result;
}

}  // namespace subprocess
