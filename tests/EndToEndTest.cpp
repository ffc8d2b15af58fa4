// Runs the real datedriver with its standard streams on pipes and checks what
// it writes and how it exits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

#include "Subprocess.h"
#include "Transcript.h"

namespace {

subprocess::Result RunProgram(const std::string& input) {
  subprocess::Options options;
  options.input = input;
  return subprocess::Run(DATEDRIVER_PATH, options);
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
                            "\nRead in the information of a date: \nThe month is: "
                            "\nThe day is: \n");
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
    ASSERT_FALSE(run.timedOut) << "the program went on reading after output failed";
    EXPECT_EQ(run.exitStatus, 1) << (endless ? "endless input" : "finite input");
    EXPECT_EQ(run.errors,
              "datedriver: standard output could not be written: No space left on device\n");
  }
}

// The reader of standard output has gone while SIGPIPE is ignored: each write
// fails with EPIPE, and the program stops as on a full disk.
TEST(EndToEnd, VanishedReaderWithSigpipeIgnoredEndsWithStatusOne) {
  subprocess::Options options;
  options.input = "a\n";
  options.endlessInput = true;
  options.closeOutputAtOnce = true;
  options.ignoreSigpipe = true;
  options.deadline = std::chrono::seconds(10);
  const subprocess::Result run = subprocess::Run(DATEDRIVER_PATH, options);
  ASSERT_FALSE(run.timedOut) << "the program went on reading after output failed";
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.errors, "datedriver: standard output could not be written: Broken pipe\n");
}

// With SIGPIPE at its default the system ends the program when its reader
// goes away, as for any program in a pipeline.
TEST(EndToEnd, VanishedReaderWithSigpipeAtDefaultEndsTheProgramBySignal) {
  subprocess::Options options;
  options.input = "a\n";
  options.endlessInput = true;
  options.closeOutputAtOnce = true;
  options.deadline = std::chrono::seconds(10);
  const subprocess::Result run = subprocess::Run(DATEDRIVER_PATH, options);
  ASSERT_FALSE(run.timedOut) << "the program went on reading after output failed";
  EXPECT_EQ(run.signal, SIGPIPE);
  EXPECT_EQ(run.errors, "");
}

}  // namespace
