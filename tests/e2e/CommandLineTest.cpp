// The three programs read their command lines alike, and the decoding
// commands print a table for a person and JSON lines for a program.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/ChildProcess.h"

namespace chromalyst {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;
constexpr auto kLimit = std::chrono::seconds(20);

struct Program {
  const char* path;
  std::vector<std::string> command;  // words before the options
  const char* name;                  // as it names itself in complaints
};

const Program kPrograms[] = {
    {"src/shell/chromalyst", {}, "chromalyst"},
    {"tools/cli/chromalyst-cli", {"monitor"}, "chromalyst-cli monitor"},
    {"tools/cli/chromalyst-cli", {"decode"}, "chromalyst-cli decode"},
    {"tools/sim/orvex-sim", {}, "orvex-sim"},
};

TEST(CommandLine, EveryProgramRefusesBadUsageAlikeWithStatusTwo) {
  struct Misuse {
    std::vector<std::string> args;
    std::string says;
  };
  // --help is a flag of every program, and none of them knows --bogus.
  const Misuse misuses[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=1"}, "unknown option '--bogus'"},
      {{"--help=yes"}, "option --help takes no value"},
  };
  for (const Program& program : kPrograms) {
    for (const Misuse& misuse : misuses) {
      std::vector<std::string> args = program.command;
      args.insert(args.end(), misuse.args.begin(), misuse.args.end());
      ChildProcess child(program.path, args);
      const std::string expected = std::string(program.name) + ": " + misuse.says;
      // Lines of the toolkit about its environment may come first.
      EXPECT_EQ(child.WaitFor({std::string(program.name) + ": "}, kLimit), expected);
      EXPECT_EQ(child.WaitFor({"Try "}, kLimit), "Try '" + std::string(program.name) + " --help'.");
      EXPECT_EQ(child.Wait(kLimit), 2) << expected;
    }
  }
  // An option's value, both ways of giving it.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--port", "0=/dev/null"}, {"--port=0=/dev/null"}}) {
    ChildProcess child("src/shell/chromalyst", args);
    EXPECT_EQ(child.Wait(kLimit), 2);
  }
  ChildProcess missing("src/shell/chromalyst", {"--status-log"});
  EXPECT_EQ(missing.WaitFor({"chromalyst: "}, kLimit),
            "chromalyst: option --status-log needs a value");
  EXPECT_EQ(missing.Wait(kLimit), 2);
}

// Help and usage errors of the window program need no display: a user on a
// text console or in a build script still gets an answer.
TEST(CommandLine, WindowProgramAnswersHelpWithoutADisplay) {
  const std::string display = ::getenv("DISPLAY") ? ::getenv("DISPLAY") : "";
  const std::string platform = ::getenv("QT_QPA_PLATFORM") ? ::getenv("QT_QPA_PLATFORM") : "";
  ::unsetenv("DISPLAY");
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  ChildProcess help("src/shell/chromalyst", {"--help"});
  ChildProcess misuse("src/shell/chromalyst", {"--bogus"});
  if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
  if (platform.empty()) ::unsetenv("QT_QPA_PLATFORM");

  EXPECT_EQ(help.WaitFor({"usage: "}, kLimit).rfind("usage: chromalyst", 0), 0u);
  EXPECT_EQ(help.Wait(kLimit), 0);
  EXPECT_EQ(misuse.WaitFor({"chromalyst: "}, kLimit), "chromalyst: unknown option '--bogus'");
  EXPECT_EQ(misuse.Wait(kLimit), 2);
}

// Without a display the window program says so in one line and points to
// the terminal monitor, instead of the toolkit's abort (status 134).
TEST(CommandLine, WindowProgramWithoutADisplaySaysWhatToUseInstead) {
  struct Saved {
    const char* name;
    std::string value;
    bool set;
  };
  std::vector<Saved> saved;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = ::getenv(name);
    saved.push_back({name, value != nullptr ? value : "", value != nullptr});
    ::unsetenv(name);
  }
  ChildProcess window("src/shell/chromalyst", {"--demo"});
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  ChildProcess x11("src/shell/chromalyst", {});
  for (const Saved& s : saved) {
    if (s.set)
      ::setenv(s.name, s.value.c_str(), 1);
    else
      ::unsetenv(s.name);
  }
  for (ChildProcess* child : {&window, &x11}) {
    const std::string line = child->WaitFor({"chromalyst: "}, kLimit);
    EXPECT_NE(line.find("no display"), std::string::npos) << line;
    EXPECT_NE(line.find("chromalyst-cli monitor"), std::string::npos) << line;
    EXPECT_EQ(child->Wait(kLimit), 1);
    child->WaitFor({"\x01 read to the end"}, kLimit);
    EXPECT_EQ(child->seen.size(), 1u) << "one line, nothing from the toolkit";
  }
}

// Without a runtime folder from the session (su, ssh, CI) the programs that
// draw with the toolkit start without its warning about XDG_RUNTIME_DIR.
TEST(CommandLine, ProgramsThatDrawStartQuietlyWithoutARuntimeFolder) {
  const fs::path dir =
      fs::temp_directory_path() / ("chromalyst-quiet-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const char* runtime = ::getenv("XDG_RUNTIME_DIR");
  const std::string saved = runtime != nullptr ? runtime : "";
  ::unsetenv("XDG_RUNTIME_DIR");
  ChildProcess plot("tools/cli/chromalyst-cli", {"plot", "--diagram", "cie1931", "--x", "0.31",
                                                 "--y", "0.33", "--out", (dir / "d.png").string()});
  ChildProcess window("src/shell/chromalyst", {"--demo"});
  if (runtime != nullptr) ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);

  EXPECT_EQ(plot.Wait(kLimit), 0);
  EXPECT_EQ(plot.WaitFor({"\x01 read to the end"}, kLimit), "");
  EXPECT_EQ(plot.seen, std::vector<std::string>{});
  // The window's first line comes once its toolkit has started.
  const std::string first = window.WaitFor({}, kLimit);
  EXPECT_EQ(first.rfind("chromalyst: virtual instrument on port", 0), 0u) << first;
  fs::remove_all(dir);
}

class DecodeOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("chromalyst-cmdline-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    frames_ = (dir_ / "frames.bin").string();
    ChildProcess sim("tools/sim/orvex-sim",
                     {"--output", frames_, "--frames", "2", "--interval-ms", "0"});
    ASSERT_EQ(sim.Wait(kLimit), 0);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The first line decode prints for the frames.
  std::string FirstLine(std::vector<std::string> options, ChildProcess::Output output) {
    options.insert(options.begin(), "decode");
    options.push_back(frames_);
    ChildProcess decode("tools/cli/chromalyst-cli", options, output);
    const std::string line = decode.WaitFor({}, kLimit);
    EXPECT_EQ(decode.Wait(kLimit), 0);
    return line;
  }

  fs::path dir_;
  std::string frames_;
};

TEST_F(DecodeOutput, TableAtATerminalJsonElsewhereUnlessChosen) {
  using Output = ChildProcess::Output;
  const auto isTable = [](const std::string& line) {
    return line.find("frame") == 0 || line.find("frame") < 8;
  };
  const auto isJson = [](const std::string& line) { return !line.empty() && line[0] == '{'; };
  EXPECT_TRUE(isTable(FirstLine({}, Output::Terminal)));
  EXPECT_TRUE(isJson(FirstLine({}, Output::Pipe)));
  EXPECT_TRUE(isJson(FirstLine({"--json"}, Output::Terminal)));
  EXPECT_TRUE(isTable(FirstLine({"--text"}, Output::Pipe)));
  // The derived values exist only as JSON, at a terminal too.
  EXPECT_TRUE(isJson(FirstLine({"--derived"}, Output::Terminal)));
}

TEST(MonitorOutput, ReadableAtATerminalUnlessJsonIsChosen) {
  using Output = ChildProcess::Output;
  for (const bool json : {false, true}) {
    std::vector<std::string> args{"monitor", "--demo"};
    if (json) args.push_back("--json");
    ChildProcess monitor("tools/cli/chromalyst-cli", args, Output::Terminal);
    const std::string line = monitor.WaitFor({"Search for devices..."}, kLimit);
    ASSERT_NE(line, "") << (json ? "json" : "text");
    EXPECT_EQ(line[0] == '{', json) << line;
    EXPECT_EQ(monitor.Wait(kLimit, SIGINT), 0);
  }
}

}  // namespace
}  // namespace chromalyst
