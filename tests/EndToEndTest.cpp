// Runs the real datedriver with its standard streams on pipes and checks what
// it writes and how it exits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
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
  EXPECT_EQ(run.output, transcript::Menu() + transcript::Test5Banner() + "\n" +
                            transcript::Line("Set the initial date:") +
                            transcript::DateEntryUpTo(2) + "\n");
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
    EXPECT_EQ(run.errors,
              "datedriver: standard output could not be written: No space left on device\n");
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
      EXPECT_EQ(run.errors, "datedriver: standard output could not be written: Broken pipe\n");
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
  EXPECT_EQ(run.errors, "datedriver: standard input could not be read: Is a directory\n");
}

// On a terminal, answers typed ahead on one line are shown after the prompts
// that take them, each with the line end its Enter would have given, so that
// the screen reads as if each had been typed at its prompt.
// The keys of a session that types its answers ahead: a date and a count on
// the month's line, then two choices on one line.
const std::vector<subprocess::Keys> kTypedAhead = {
    {"Your choice is: ", "a\n"}, {"The month is: ", "12 31 1999 1\n"},
    {"The new date is: ", ""},   {"Your choice is: ", "cs\n"},
    {"[Constructor]", ""},       {"Your choice is: ", "q\n"}};

TEST(EndToEnd, AnswersTypedAheadOnATerminalShowAfterTheirPrompts) {
  const subprocess::Result run =
      subprocess::RunOnTerminal(DATEDRIVER_PATH, {{"Your choice is: ", "a\n"},
                                                  {"The month is: ", "12 31 1999 1\n"},
                                                  {"The new date is: ", ""},
                                                  {"Your choice is: ", "cs\n"},
                                                  {"Your choice is: s\n", ""},
                                                  {"Your choice is: ", "q\n"}});
  if (run.noTerminal) {
    GTEST_SKIP() << "no pseudo-terminal here: " << run.failure;
  }
  ASSERT_EQ(run.failure, "");
  ASSERT_FALSE(run.timedOut) << "the program did not end; the screen was:\n" << run.output;
  using transcript::Line;
  using transcript::Menu;
  const std::string screen =
      Menu() + "a\n" + transcript::Test4Banner() + "\n" + Line("Set the initial date:") +
      transcript::DateEntryUpTo(1) + "12 31 1999 1\n" + transcript::kDayPrompt + "31\n" +
      transcript::kYearPrompt + "1999\n" + Line("12/31/1999") + "\n" + Line("Advance the date:") +
      "How many days to advence into the future?1\n" + transcript::NewDate("1/1/2000") + Menu() +
      "cs\n" + transcript::Test1() + Menu() + "s\n" + transcript::Test2() + Menu() + "q\n" +
      transcript::kQuit;
  EXPECT_EQ(run.output, screen);
  EXPECT_EQ(run.exitStatus, 0);
}

// Typed-ahead answers are shown only where both streams are on the terminal:
// with either one on a pipe, standard output is the program's own text alone.
TEST(EndToEnd, TypedAheadAnswersAreShownOnlyWithBothStreamsOnATerminal) {
  for (const subprocess::OnTerminal streams :
       {subprocess::OnTerminal::kInputOnly, subprocess::OnTerminal::kOutputOnly}) {
    const bool inputOnly = streams == subprocess::OnTerminal::kInputOnly;
    SCOPED_TRACE(inputOnly ? "output on a pipe" : "input from a pipe");
    const subprocess::Result run =
        subprocess::RunOnTerminal(DATEDRIVER_PATH, kTypedAhead, streams, std::chrono::seconds(10));
    if (run.noTerminal) {
      GTEST_SKIP() << "no pseudo-terminal here: " << run.failure;
    }
    ASSERT_EQ(run.failure, "");
    ASSERT_FALSE(run.timedOut) << "the program did not end; it wrote:\n" << run.output;
    // On a pipe nothing echoes the typing; on the terminal (output only) the
    // typing goes to the pipe, unechoed.
    EXPECT_EQ(run.output, transcript::Menu() + transcript::MoveStart(true, "12/31/1999") +
                              transcript::NewDate("1/1/2000") + transcript::Menu() +
                              transcript::Test1() + transcript::Menu() + transcript::Test2() +
                              transcript::Menu() + transcript::kQuit);
    EXPECT_EQ(run.exitStatus, 0);
  }
}

// On a terminal a bad answer gets the retry and the next prompt at once,
// before anything more is typed; and a one-character answer ended by a single
// Ctrl-D, with no Enter, is taken at once (each step waits for what the
// program shows in reply, so a program that waited for a further key would
// time out).
TEST(EndToEnd, TerminalAnswersAreTakenAtOnce) {
  const subprocess::Result run = subprocess::RunOnTerminal(
      DATEDRIVER_PATH,
      {{"Your choice is: ", "a\n"},
       {"The month is: ", "x\n"},
       {std::string(transcript::kRetry) + transcript::kMonthPrompt, "12 31 1999 1\n"},
       {"The new date is: 1/1/2000\n", ""},
       {"Your choice is: ", "c\x04"},
       {" PrintDate methos prints the contents of taxDay as:\n1/1/2000\n", ""},
       {"Your choice is: ", "t\n"},
       {"Enter c to continue:", "c\x04"},
       {"12/14/2006\n", ""},
       {"Enter c to continue:", "q\n"},
       {"Enter c to continue:", "\x04"}},
      subprocess::OnTerminal::kBoth, std::chrono::seconds(10));
  if (run.noTerminal) {
    GTEST_SKIP() << "no pseudo-terminal here: " << run.failure;
  }
  ASSERT_EQ(run.failure, "");
  ASSERT_FALSE(run.timedOut) << "the program waited; the screen was:\n" << run.output;
  EXPECT_EQ(run.exitStatus, 0);
}

}  // namespace
