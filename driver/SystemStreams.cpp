#include "SystemStreams.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace datedriver::driver {
namespace {

// Whether a read or write that failed with `error` would only have had to
// wait: the descriptor is non-blocking (O_NONBLOCK, which a parent may leave
// on a descriptor it shares) and not ready yet.
bool WouldWait(int error) {
  return error == EAGAIN || error == EWOULDBLOCK;
}

// Waits, as a blocking descriptor would, until `fd` is ready for `events`
// (POLLIN or POLLOUT), or has ended or failed, which the next read or write
// then reports. False, with errno saying why, when the wait itself failed.
bool WaitUntilReady(int fd, short events) {
  pollfd ready{fd, events, 0};
  for (;;) {
    if (::poll(&ready, 1, -1) >= 0) {
      return true;
    }
    if (errno != EINTR) {
      return false;
    }
  }
}

}  // namespace

FileInput::int_type FileInput::underflow() {
  // The end proper leaves errno as it was, even after reads that had to be
  // tried again (and set it).
  const int saved = errno;
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
    if (got > 0) {
      setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
      return traits_type::to_int_type(buffer_[0]);
    }
    // A signal interrupted the wait, or a non-blocking descriptor has nothing
    // yet: wait again, as for a person at a terminal.
    if (got < 0 && (errno == EINTR || (WouldWait(errno) && WaitUntilReady(fd_, POLLIN)))) {
      errno = saved;
      continue;
    }
    // The end (got == 0), or a failure with errno saying why.
    return traits_type::eof();
  }
}

FileInput::~FileInput() {
  // A pipe or a terminal cannot seek (ESPIPE): nothing to give back there.
  const off_t unread = egptr() - gptr();
  if (unread > 0) {
    const int saved = errno;
    ::lseek(fd_, -unread, SEEK_CUR);
    errno = saved;
  }
}

std::streamsize FileInput::showmanyc() {
  pollfd ready{fd_, POLLIN, 0};
  const int saved = errno;
  const bool waiting = ::poll(&ready, 1, 0) == 1 && (ready.revents & (POLLIN | POLLHUP)) != 0;
  errno = saved;
  return waiting ? 1 : 0;
}

FileOutput::FileOutput(int fd) : fd_(fd) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FileOutput::~FileOutput() {
  Drain();
}

FileOutput::int_type FileOutput::overflow(int_type c) {
  if (!Drain()) {
    return traits_type::eof();
  }
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int FileOutput::sync() {
  return Drain() ? 0 : -1;
}

bool FileOutput::Drain() {
  const char* next = pbase();
  while (next < pptr()) {
    const ssize_t put = ::write(fd_, next, static_cast<std::size_t>(pptr() - next));
    // A signal interrupted the write, or a non-blocking descriptor is full (a
    // slow reader): what was not written is written once there is room.
    if (put < 0 && (errno == EINTR || (WouldWait(errno) && WaitUntilReady(fd_, POLLOUT)))) {
      continue;
    }
    if (put <= 0) {
      // What could not be written is dropped: nothing more reaches the file.
      setp(buffer_.data(), buffer_.data() + buffer_.size());
      return false;
    }
    next += put;
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return true;
}

SystemStreams::SystemStreams() {
  options_.inputIsTerminal = ::isatty(0) == 1;
  struct stat input {};
  struct stat output {};
  options_.sameTerminal = options_.inputIsTerminal && ::isatty(1) == 1 && ::fstat(0, &input) == 0 &&
                          ::fstat(1, &output) == 0 && input.st_rdev == output.st_rdev;
}

}  // namespace datedriver::driver
