// The program's own standard input and output: stream buffers that read file
// descriptor 0 and write file descriptor 1 directly, so that a failed read or
// write is seen with the system's reason (errno), a terminal's typed line is
// known to be waiting without a read that waits, and nothing of C's stdio
// buffering stands between the program and the terminal.
//
// Example:
//   SystemStreams system;
//   Session session(system.Input(), system.Output(), system.Options());
#ifndef DATEDRIVER_DRIVER_SYSTEMSTREAMS_H_
#define DATEDRIVER_DRIVER_SYSTEMSTREAMS_H_

#include <array>
#include <streambuf>

#include "Console.h"

namespace datedriver::driver {

// Reads a file descriptor through a buffer. A failed read reports the end of
// input with errno set to the system's reason; the end proper leaves errno as
// it was. On a non-blocking descriptor (O_NONBLOCK, which a parent may leave
// on one it shares) a read with nothing there yet waits until something is,
// as on a blocking one. in_avail() tells, without waiting, whether a read would find
// something: what is buffered, or else what the descriptor has ready.
//
// When it goes, it gives back what it read and did not hand out: where the
// descriptor can seek, its offset is left just after the last character
// taken, as C's exit leaves a stdio stream's, so that the next reader of the
// file (`{ datedriver; cat; } < file`) starts there.
class FileInput : public std::streambuf {
 public:
  explicit FileInput(int fd) : fd_(fd) {}
  FileInput(const FileInput&) = delete;
  FileInput& operator=(const FileInput&) = delete;
  ~FileInput() override;

 protected:
  int_type underflow() override;
  std::streamsize showmanyc() override;

 private:
  int fd_;
  std::array<char, 4096> buffer_{};
};

// Writes a file descriptor through a buffer that reaches it only when flushed
// (or full), so that what a program writes before a read reaches the screen
// when it asks, not before. A failed write is reported as the stream buffer's
// failure with errno set to the system's reason. On a non-blocking descriptor
// that is full (a pipe whose reader is slow), a write waits for room and
// writes the rest, as on a blocking one.
class FileOutput : public std::streambuf {
 public:
  explicit FileOutput(int fd);
  FileOutput(const FileOutput&) = delete;
  FileOutput& operator=(const FileOutput&) = delete;
  ~FileOutput() override;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // Writes the buffer out; false when the system refused it.
  bool Drain();

  int fd_;
  std::array<char, 4096> buffer_{};
};

// Standard input and output as the program uses them, with what is known of
// the terminal: a terminal's reads wait for a person, and typed-ahead answers
// are shown (and a typed line left open is ended) only when both streams are
// on the same terminal.
class SystemStreams {
 public:
  SystemStreams();
  std::streambuf& Input() { return input_; }
  std::streambuf& Output() { return output_; }
  [[nodiscard]] SessionOptions Options() const { return options_; }

 private:
  FileInput input_{0};
  FileOutput output_{1};
  SessionOptions options_;
};

}  // namespace datedriver::driver

#endif  // DATEDRIVER_DRIVER_SYSTEMSTREAMS_H_
