// Test support: runs a program with its standard streams on pipes (standard
// input or output on a file such as /dev/full, when asked), or with standard
// input and output on a terminal of its own; feeds it input, collects what it
// writes, and kills it when it outlives a deadline, so that a program that
// hangs fails its test instead of stalling it. No file is made. Every system
// call is checked: a run that could not be made says why in `failure`.
#ifndef DATEDRIVER_TESTS_SUBPROCESS_H_
#define DATEDRIVER_TESTS_SUBPROCESS_H_

#include <chrono>
#include <string>
#include <vector>

namespace subprocess {

struct Options {
  std::string input;
  // Repeat `input` for as long as the program reads (like `yes`).
  bool endlessInput = false;
  // Standard input is read from this file instead of a pipe, when set.
  const char* inputFile = nullptr;
  // Standard input is this open descriptor instead of a pipe, when set: the
  // program shares its offset, so what is left to read after the run shows
  // where the program left it.
  int inputDescriptor = -1;
  // Standard output goes to this file instead of a pipe, when set.
  const char* outputFile = nullptr;
  // The reader of standard output goes away before the program writes.
  bool closeOutputAtOnce = false;
  // The program starts with SIGPIPE ignored, as under many service managers.
  bool ignoreSigpipe = false;
  // The program's end of the input pipe, or of the output pipe, is
  // non-blocking (O_NONBLOCK), as a parent may leave a descriptor it shares.
  bool nonBlockingInput = false;
  bool nonBlockingOutput = false;
  // `input` is written a line at a time, each line after this pause, and the
  // pipe closed after one more, so that the program finds the pipe empty
  // while it waits for an answer, and for the end.
  std::chrono::milliseconds pauseBeforeEachLine{0};
  // Once `input` is written, the pipe stays open until the program has gone,
  // as a person who has typed nothing more yet: the program sees no end.
  bool holdInputOpen = false;
  // A slow reader: standard output is read a piece of at most 1024
  // characters at a time, each piece after this pause, so that the pipe fills
  // up while the program writes.
  std::chrono::milliseconds pauseBeforeEachRead{0};
  std::chrono::milliseconds deadline{20000};
};

struct Result {
  std::string output;
  std::string errors;
  int exitStatus = -1;  // when it exited
  int signal = 0;       // when a signal ended it
  bool timedOut = false;
  // Why the program could not be run; empty when it ran.
  std::string failure;
  // No pseudo-terminal could be opened here (RunOnTerminal only).
  bool noTerminal = false;
};

// One step of a terminal session: once the program has written `waitFor`
// (after what the step before waited for), `send` is typed.
struct Keys {
  std::string waitFor;
  std::string send;
  // Instead of typing, the terminal hangs up: its controlling side closes.
  bool hangUp = false;
};

// Runs `path` with no arguments under `options`.
Result Run(const char* path, const Options& options);

// Which of the program's standard streams RunOnTerminal puts on a terminal;
// the other is a pipe, unless it is on a terminal too.
// kControlling puts both on it, as the controlling terminal of the program,
// which runs in a session of its own. kTwoTerminals puts each on a terminal
// of its own: the keys are typed on standard input's, and standard output's
// shows the output.
enum class OnTerminal { kBoth, kInputOnly, kOutputOnly, kControlling, kTwoTerminals };

// Runs `path` with standard input or output (or both) on a new terminal,
// typing each step's keys (into the terminal, or into the input pipe) once
// standard output has shown what the step waits for. `output`, and the text
// the steps wait for, is what standard output shows: on the terminal typed
// on, what the program wrote and the terminal echoed of the typing, with the
// terminal's carriage returns taken out; on a terminal of its own, what the
// program wrote, without them; on a pipe, what the program wrote.
// Where no pseudo-terminal can be opened, `noTerminal` is set and nothing runs.
Result RunOnTerminal(const char* path, const std::vector<Keys>& script,
                     OnTerminal streams = OnTerminal::kBoth,
                     std::chrono::milliseconds deadline = std::chrono::seconds(20));

}  // namespace subprocess

#endif  // DATEDRIVER_TESTS_SUBPROCESS_H_
