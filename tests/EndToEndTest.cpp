// Runs the real datedriver with its standard streams on pipes and checks what
// it writes and how it exits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "Subprocess.h"
#include "Transcript.h"

namespace {

subprocess::Result RunProgram(const std::string& input) {
  subprocess::Options options;
  options.input = input;
  subprocess::Result run = subprocess::Run(DATEDRIVER_PATH, options);
  EXPECT_EQ(run.failure, "") << "the program could not be run";
  return run;
}

TEST(EndToEnd, AdvancesATypedDateAndQuitsWithStatusZero) {
  const subprocess::Result run = RunProgram("a\n12 31 1999\n1\nq\n");
  ASSERT_FALSE(run.timedOut) << "the program did not end";
  EXPECT_EQ(run.output, transcript::Menu() + transcript::MoveStart(true, "12/31/1999") +
                            transcript::NewDate("1/1/2000") + transcript::Menu() +
                            transcript::kQuit);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.errors, "");
}

TEST(EndToEnd, EndOfInputEndsWithStatusZero) {
  const subprocess::Result run = RunProgram("b\n3 1");
  ASSERT_FALSE(run.timedOut) << "the program did not end at the end of input";
  EXPECT_EQ(run.output,
            transcript::Menu() + transcript::MoveHead(false) + transcript::DateEntryUpTo(2) + "\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.errors, "");
}

// Standard output on a full disk: the program stops at its first write,
// says why on standard error, and ends with status 1, even while input never
// ends (as from `yes a`).
TEST(EndToEnd, FullDiskEndsTheProgramWithStatusOne) {
  if (::access("/dev/full", W_OK) != 0) {
    GTEST_SKIP() << "no /dev/full here";
  }
  for (const bool endless : {true, false}) {
    subprocess::Options options;
    options.input = endless ? "a\n" : "a\n12 31 1999\n1\nq\n";
    options.endlessInput = endless;
    options.outputFile = "/dev/full";
    options.deadline = std::chrono::seconds(10);
    const subprocess::Result run = subprocess::Run(DATEDRIVER_PATH, options);
    ASSERT_EQ(run.failure, "");
    ASSERT_FALSE(run.timedOut) << "the program went on reading after output failed";
    EXPECT_EQ(run.exitStatus, 1) << (endless ? "endless input" : "finite input");
    EXPECT_EQ(run.errors, transcript::FailureLine(transcript::kOutput, "No space left on device"));
  }
}

// The reader of standard output goes away. With SIGPIPE ignored each write
// fails with EPIPE, and the program stops as on a full disk; with SIGPIPE at
// its default the system ends the program, as for any program in a pipeline.
TEST(EndToEnd, VanishedReaderEndsTheProgram) {
  for (const bool ignoreSigpipe : {true, false}) {
    SCOPED_TRACE(ignoreSigpipe ? "SIGPIPE ignored" : "SIGPIPE at its default");
    subprocess::Options options;
    options.input = "a\n";
    options.endlessInput = true;
    options.closeOutputAtOnce = true;
    options.ignoreSigpipe = ignoreSigpipe;
    options.deadline = std::chrono::seconds(10);
    const subprocess::Result run = subprocess::Run(DATEDRIVER_PATH, options);
    ASSERT_EQ(run.failure, "");
    ASSERT_FALSE(run.timedOut) << "the program went on reading after output failed";
    if (ignoreSigpipe) {
      EXPECT_EQ(run.exitStatus, 1);
      EXPECT_EQ(run.errors, transcript::FailureLine(transcript::kOutput, "Broken pipe"));
    } else {
      EXPECT_EQ(run.signal, SIGPIPE);
      EXPECT_EQ(run.errors, "");
    }
  }
}

// Standard input that cannot be read (a directory here; a dying terminal
// gives EIO the same way) is a failure, not the end of input: the session
// stops as at the end, says why on standard error, and ends with status 1.
TEST(EndToEnd, InputThatCannotBeReadEndsWithStatusOne) {
  subprocess::Options options;
  options.inputFile = "/";
  const subprocess::Result run = subprocess::Run(DATEDRIVER_PATH, options);
  ASSERT_EQ(run.failure, "");
  ASSERT_FALSE(run.timedOut) << "the program did not end when its input failed";
  EXPECT_EQ(run.output, transcript::Menu() + "\n");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.errors, transcript::FailureLine(transcript::kInput, "Is a directory"));
}

// Standard input left non-blocking by the parent, with each line typed after
// a pause: the program waits for the line that is about to come, as on a
// blocking pipe, and ends as there: at quit, with the input still open (a
// program that waited for the input's end would never see it), or at the end
// of input.
TEST(EndToEnd, NonBlockingInputIsWaitedFor) {
  struct Case {
    std::string input;
    bool holdInputOpen;
    std::string output;
  };
  for (const Case& c : {
           Case{"a\n12 31 1999\n1\nq\n", true,
                transcript::Menu() + transcript::MoveStart(true, "12/31/1999") +
                    transcript::NewDate("1/1/2000") + transcript::Menu() + transcript::kQuit},
           Case{"b\n3 1", false,
                transcript::Menu() + transcript::MoveHead(false) + transcript::DateEntryUpTo(2) +
                    "\n"},
       }) {
    SCOPED_TRACE(testing::Message() << "typed: " << c.input);
    subprocess::Options options;
    options.input = c.input;
    options.holdInputOpen = c.holdInputOpen;
    options.nonBlockingInput = true;
    options.pauseBeforeEachLine = std::chrono::milliseconds(50);
    options.deadline = std::chrono::seconds(10);
    const subprocess::Result run = subprocess::Run(DATEDRIVER_PATH, options);
    ASSERT_EQ(run.failure, "");
    ASSERT_FALSE(run.timedOut) << "the program did not end";
    EXPECT_EQ(run.errors, "") << "the program did not wait for its input";
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(run.exitStatus, 0);
  }
}

// Standard output left non-blocking by the parent, on a pipe whose reader is
// slow: the program waits for room and goes on, with every character written
// once and in order, well past what the pipe holds; standard input may be
// non-blocking too. A reader that goes away still ends it with status 1.
TEST(EndToEnd, NonBlockingOutputWaitsForASlowReader) {
  std::string input;
  std::string expected;
  for (int turn = 0; turn < 150; ++turn) {
    input += "c\n";
    expected += transcript::Menu() + transcript::Test1();
  }
  input += "q\n";
  expected += transcript::Menu() + transcript::kQuit;
  ASSERT_GT(expected.size(), std::size_t{2} * 65536) << "more than a pipe holds";
  for (const bool nonBlockingInput : {false, true}) {
    SCOPED_TRACE(nonBlockingInput ? "input non-blocking too" : "output alone non-blocking");
    subprocess::Options options;
    options.input = input;
    options.nonBlockingInput = nonBlockingInput;
    options.nonBlockingOutput = true;
    options.pauseBeforeEachRead = std::chrono::milliseconds(1);
    options.deadline = std::chrono::seconds(10);
    const subprocess::Result run = subprocess::Run(DATEDRIVER_PATH, options);
    ASSERT_EQ(run.failure, "");
    ASSERT_FALSE(run.timedOut) << "the program did not end";
    EXPECT_EQ(run.errors, "") << "the program did not wait for room";
    EXPECT_EQ(run.output.size(), expected.size());
    EXPECT_TRUE(run.output == expected) << "what was written differs from the transcript";
    EXPECT_EQ(run.exitStatus, 0);
  }
  subprocess::Options vanished;
  vanished.input = "a\n";
  vanished.endlessInput = true;
  vanished.closeOutputAtOnce = true;
  vanished.ignoreSigpipe = true;
  vanished.nonBlockingOutput = true;
  vanished.deadline = std::chrono::seconds(10);
  const subprocess::Result run = subprocess::Run(DATEDRIVER_PATH, vanished);
  ASSERT_EQ(run.failure, "");
  ASSERT_FALSE(run.timedOut) << "the program waited for a reader that had gone";
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.errors, transcript::FailureLine(transcript::kOutput, "Broken pipe"));
}

// The keys of a session that types its answers ahead: a date and a count on
// the month's line, then two choices on one line. Where the screen shows the
// typing, the last choice waits until the typed-ahead "s" is shown, so that
// the "q" is typed after it; elsewhere until Test 1 has been written.
std::vector<subprocess::Keys> TypedAheadKeys(bool screenShowsTheTyping) {
  using transcript::kChoicePrompt;
  return {{std::string(kChoicePrompt), "a\n"},
          {std::string(transcript::kMonthField), "12 31 1999 1\n"},
          {std::string(transcript::kNewDateHead), ""},
          {std::string(kChoicePrompt), "cs\n"},
          {screenShowsTheTyping ? std::string(kChoicePrompt) + "s\n"
                                : std::string(transcript::kPrintsTaxDay),
           ""},
          {std::string(kChoicePrompt), "q\n"}};
}

// On a terminal, answers typed ahead on one line are shown after the prompts
// that take them, each with the line end its Enter would have given, so that
// the screen reads as if each had been typed at its prompt.
TEST(EndToEnd, AnswersTypedAheadOnATerminalShowAfterTheirPrompts) {
  const subprocess::Result run = subprocess::RunOnTerminal(DATEDRIVER_PATH, TypedAheadKeys(true));
  if (run.noTerminal) {
    GTEST_SKIP() << "no pseudo-terminal here: " << run.failure;
  }
  ASSERT_EQ(run.failure, "");
  ASSERT_FALSE(run.timedOut) << "the program did not end; the screen was:\n" << run.output;
  using transcript::Menu;
  const std::string screen =
      Menu() + "a\n" + transcript::MoveHead(true) + transcript::DateEntryUpTo(1) +
      "12 31 1999 1\n" + transcript::kDayPrompt + "31\n" + transcript::kYearPrompt + "1999\n" +
      transcript::MoveCount(true, "12/31/1999") + "1\n" + transcript::NewDate("1/1/2000") + Menu() +
      "cs\n" + transcript::Test1() + Menu() + "s\n" + transcript::Test2() + Menu() + "q\n" +
      transcript::kQuit;
  EXPECT_EQ(run.output, screen);
  EXPECT_EQ(run.exitStatus, 0);
}

// Typed-ahead answers are shown only where both streams are on the terminal
// typed on: with either one on a pipe, or output on a terminal other than the
// one typed on, standard output is the program's own text alone.
TEST(EndToEnd, TypedAheadAnswersAreShownOnlyWithBothStreamsOnATerminal) {
  for (const subprocess::OnTerminal streams :
       {subprocess::OnTerminal::kInputOnly, subprocess::OnTerminal::kOutputOnly,
        subprocess::OnTerminal::kTwoTerminals}) {
    SCOPED_TRACE(streams == subprocess::OnTerminal::kInputOnly    ? "output on a pipe"
                 : streams == subprocess::OnTerminal::kOutputOnly ? "input from a pipe"
                                                                  : "two terminals");
    const subprocess::Result run = subprocess::RunOnTerminal(DATEDRIVER_PATH, TypedAheadKeys(false),
                                                             streams, std::chrono::seconds(10));
    if (run.noTerminal) {
      GTEST_SKIP() << "no pseudo-terminal here: " << run.failure;
    }
    ASSERT_EQ(run.failure, "");
    ASSERT_FALSE(run.timedOut) << "the program did not end; it wrote:\n" << run.output;
    // On a pipe nothing echoes the typing; on the terminal (output only) the
    // typing goes to the pipe, unechoed; with two terminals it echoes on the
    // one typed on.
    EXPECT_EQ(run.output, transcript::Menu() + transcript::MoveStart(true, "12/31/1999") +
                              transcript::NewDate("1/1/2000") + transcript::Menu() +
                              transcript::Test1() + transcript::Menu() + transcript::Test2() +
                              transcript::Menu() + transcript::kQuit);
    EXPECT_EQ(run.exitStatus, 0);
  }
}

// On a terminal a bad answer gets the retry and the next prompt at once,
// before anything more is typed; and a one-letter answer ended by a single
// Ctrl-D, with no Enter, is taken at once (each step waits for what the
// program shows in reply, so a program that waited for a further key would
// time out). Such an answer leaves its line open on the screen: what follows
// starts with the line end the user did not type, so that it does not run on
// after the answer, and Test 1's banner keeps both its empty lines.
TEST(EndToEnd, TerminalAnswersAreTakenAtOnce) {
  const std::string choice(transcript::kChoicePrompt);
  const std::string proceed(transcript::kContinuePrompt);
  const subprocess::Result run =
      subprocess::RunOnTerminal(DATEDRIVER_PATH,
                                {{choice, "x\x04"},
                                 {transcript::kUnknown, ""},
                                 {choice, "a\n"},
                                 {std::string(transcript::kMonthField), "x\n"},
                                 {transcript::kRetry + transcript::kMonthPrompt, "12 31 1999 1\n"},
                                 {transcript::NewDate("1/1/2000"), ""},
                                 {choice, "c\x04"},
                                 {transcript::Line(transcript::kPrintsTaxDay) + "1/1/2000\n", ""},
                                 {choice, "t\n"},
                                 {proceed, "c\x04"},
                                 {"12/14/2006\n", ""},
                                 {proceed, "q\n"},
                                 {proceed, "\x04"}},
                                subprocess::OnTerminal::kBoth, std::chrono::seconds(10));
  if (run.noTerminal) {
    GTEST_SKIP() << "no pseudo-terminal here: " << run.failure;
  }
  ASSERT_EQ(run.failure, "");
  ASSERT_FALSE(run.timedOut) << "the program waited; the screen was:\n" << run.output;
  EXPECT_EQ(run.exitStatus, 0);
  for (const std::string& shown :
       {choice + "x\n" + transcript::kUnknown, choice + "c\n" + transcript::Test1Banner(),
        proceed + "c\n1/13/2007\n"}) {
    EXPECT_NE(run.output.find(shown), std::string::npos)
        << "the line an answer ended by Ctrl-D left open is not ended as in\n"
        << shown << "\nThe screen was:\n"
        << run.output;
  }
}

// The terminal hangs up while the program waits for a choice. As its
// controlling terminal, the system ends the program by SIGHUP, with nothing
// on standard error; as a terminal it only uses, reading and writing fail,
// and the program stops with the one line that says why and status 1. Which
// stream's line it is, the kernel decides: a read already waiting when the
// terminal hangs up fails, while one that starts after it sees the end of
// input, and then the line end that closes the session fails to be written.
TEST(EndToEnd, TerminalThatHangsUpEndsTheProgram) {
  for (const subprocess::OnTerminal streams :
       {subprocess::OnTerminal::kControlling, subprocess::OnTerminal::kBoth}) {
    const bool controlling = streams == subprocess::OnTerminal::kControlling;
    SCOPED_TRACE(controlling ? "the controlling terminal" : "a terminal that is not controlling");
    subprocess::Keys hangUp{std::string(transcript::kChoicePrompt), ""};
    hangUp.hangUp = true;
    const subprocess::Result run =
        subprocess::RunOnTerminal(DATEDRIVER_PATH, {hangUp}, streams, std::chrono::seconds(10));
    if (run.noTerminal) {
      GTEST_SKIP() << "no pseudo-terminal here: " << run.failure;
    }
    ASSERT_EQ(run.failure, "");
    ASSERT_FALSE(run.timedOut) << "the program did not end when its terminal hung up";
    if (controlling) {
      EXPECT_EQ(run.signal, SIGHUP);
      EXPECT_EQ(run.errors, "");
    } else {
      EXPECT_EQ(run.exitStatus, 1);
      const std::string readFailed =
          transcript::FailureLine(transcript::kInput, "Input/output error");
      const std::string writeFailed =
          transcript::FailureLine(transcript::kOutput, "Input/output error");
      EXPECT_TRUE(run.errors == readFailed || run.errors == writeFailed)
          << "standard error: " << run.errors;
    }
  }
}

// Where standard input can seek, the program leaves its offset just after the
// last character it used, so that the next reader of the file starts there:
// `{ datedriver; cat; } < file` gives cat the rest after the "q", however far
// into the file the program's reads had gone.
TEST(EndToEnd, UnusedInputIsLeftForTheNextReaderOfTheFile) {
  const std::string rest = "\n" + std::string(6000, 'r') + "\n";
  for (const std::string& used :
       {std::string("a\n12 31 1999\n1\nq"), std::string(5000, '\n') + "c\nq"}) {
    SCOPED_TRACE(testing::Message() << "the program uses " << used.size() << " characters");
    std::FILE* const file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const std::string text = used + rest;
    const int fd = ::fileno(file);
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
    subprocess::Options options;
    options.inputDescriptor = fd;
    const subprocess::Result run = subprocess::Run(DATEDRIVER_PATH, options);
    std::string left;
    std::array<char, 4096> buffer{};
    for (ssize_t got = 0; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) {
      left.append(buffer.data(), static_cast<std::size_t>(got));
    }
    std::fclose(file);
    ASSERT_EQ(run.failure, "");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(left.size(), rest.size()) << "characters left for the next reader";
    EXPECT_EQ(left, rest);
  }
}

}  // namespace
