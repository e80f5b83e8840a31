// The commands that take the instrument's byte stream (areas, report, cri,
// quality, plot) read it as `decode` does: a block at a time, keeping the last
// good frame, so their memory does not grow with the input; input without a
// good frame is said in one line, with status 2.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/ShellCommand.h"

namespace chromalyst {
namespace {

namespace fs = std::filesystem;
using testing::CliPath;
using testing::SimPath;

struct Command {
  const char* name;
  std::string options;  // what the command needs besides its input
};

struct PipeRun {
  int status = -1;
  long maxRssKb = 0;  // the largest resident size of the shell and its children
  std::vector<std::string> errors;
};

class CommandInput : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("chromalyst-input-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    frame_ = (dir_ / "frame.bin").string();
    ASSERT_EQ(std::system((SimPath() +
                           " --source D65 --head illuminance --value 500 --frames 1 "
                           "--interval-ms 0 --output " +
                           frame_)
                              .c_str()),
              0);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<Command> Commands() const {
    std::vector<Command> commands = {
        {"areas", "--standard 'GOST R 54350'"},
        {"report", "--out " + (dir_ / "report.txt").string()},
        {"cri", ""},
        {"quality", ""},
    };
#ifdef CHROMALYST_CLI_PLOT
    commands.push_back({"plot", "--diagram cie1931 --out " + (dir_ / "plot.png").string()});
#endif
    return commands;
  }

  // Runs `input | chromalyst-cli COMMAND OPTIONS -` in its own process, so the
  // resident-size high-water mark is this run's alone.
  PipeRun Pipe(const std::string& input, const Command& command) const {
    const std::string errors = (dir_ / "errors.txt").string();
    const std::string line = input + " | " + CliPath() + " " + command.name + " " +
                             command.options + " - >/dev/null 2>" + errors;
    PipeRun run;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.maxRssKb = usage.ru_maxrss;
    std::ifstream in(errors);
    for (std::string text; std::getline(in, text);) run.errors.push_back(text);
    return run;
  }

  fs::path dir_;
  std::string frame_;
};

TEST_F(CommandInput, NoGoodFrameIsOneLineAndStatusTwo) {
  const std::string garbage = (dir_ / "garbage.bin").string();
  std::ofstream(garbage) << "TAAF but no frame after it\nsome text a user piped in by mistake\n";
  for (const Command& command : Commands()) {
    for (const std::string& input : {std::string("printf ''"), "cat " + garbage}) {
      const PipeRun run = Pipe(input, command);
      EXPECT_EQ(run.status, 2) << command.name << " < " << input;
      ASSERT_EQ(run.errors.size(), 1u) << command.name << " < " << input;
      EXPECT_EQ(run.errors[0].rfind(std::string("chromalyst-cli ") + command.name + ": no ", 0), 0u)
          << run.errors[0];
      EXPECT_NE(run.errors[0].find("in standard input"), std::string::npos) << run.errors[0];
    }
  }
}

// A good frame followed by 64 MiB of noise: the frame is used, and the
// command's memory is what it is for the frame alone, give or take a little.
TEST_F(CommandInput, MemoryDoesNotGrowWithTheInput) {
  constexpr long kNoiseKb = 64 * 1024;
  constexpr long kSlackKb = 16 * 1024;
  for (const Command& command : Commands()) {
    const PipeRun small = Pipe("cat " + frame_, command);
    ASSERT_EQ(small.status, 0) << command.name;
    const PipeRun large =
        Pipe("{ cat " + frame_ + "; head -c " + std::to_string(kNoiseKb * 1024) + " /dev/zero; }",
             command);
    EXPECT_EQ(large.status, 0) << command.name;
    EXPECT_LT(large.maxRssKb, small.maxRssKb + kSlackKb)
        << command.name << ": " << small.maxRssKb << " kB for one frame, " << large.maxRssKb
        << " kB with 64 MiB more input";
  }
}

}  // namespace
}  // namespace chromalyst
