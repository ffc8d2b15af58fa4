// Runs the real datedriver with its standard streams on pipes and checks what
// it writes and how it exits.
#include <gtest/gtest.h>

#include <string>

#include "tests/Subprocess.h"
#include "tests/Transcript.h"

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

}  // namespace
