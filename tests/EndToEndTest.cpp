// Runs the real datedriver with piped input and checks what it writes and how
// it exits.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/Transcript.h"

namespace {

struct ProgramRun {
  std::string output;
  int exitStatus;
};

// A file name of the running test's own, so that tests may run in parallel.
std::string TestFile(const std::string& suffix) {
  return testing::TempDir() + "datedriver_" +
         testing::UnitTest::GetInstance()->current_test_info()->name() + suffix;
}

// Runs the program with `input` as its standard input, and its standard
// error sent where `errorFile` names.
ProgramRun RunProgram(const std::string& input, const std::string& errorFile) {
  const std::string inputFile = TestFile("_input.txt");
  std::ofstream(inputFile, std::ios::binary) << input;
  const std::string command =
      std::string("'") + DATEDRIVER_PATH + "' <'" + inputFile + "' 2>'" + errorFile + "'";
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  ProgramRun run{"", -1};
  if (pipe == nullptr) {
    return run;
  }
  char buffer[4096];
  for (std::size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    run.output.append(buffer, got);
  }
  const int status = pclose(pipe);
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Contents(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(EndToEnd, AdvancesATypedDateAndQuitsWithStatusZero) {
  const std::string errorFile = TestFile("_error.txt");
  const ProgramRun run = RunProgram("a\n12 31 1999\n1\nq\n", errorFile);
  EXPECT_EQ(run.output, transcript::Menu() + transcript::MoveStart(true, "12/31/1999") +
                            transcript::NewDate("1/1/2000") + transcript::Menu() +
                            transcript::kQuit);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(Contents(errorFile), "");
}

TEST(EndToEnd, EndOfInputEndsWithStatusZero) {
  const std::string errorFile = TestFile("_error.txt");
  const ProgramRun run = RunProgram("b\n3 1", errorFile);
  EXPECT_EQ(run.output, transcript::Menu() + transcript::Test5Banner() + "\n" +
                            transcript::Line("Set the initial date:") +
                            "\nRead in the information of a date: \nThe month is: "
                            "\nThe day is: \n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(Contents(errorFile), "");
}

}  // namespace
