#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string BuildDir() {
  const char* dir = std::getenv("CHROMALYST_BUILD_DIR");
  return dir != nullptr ? dir : CHROMALYST_TEST_BUILD_DIR;
}
std::string Sim() {
  return BuildDir() + "/tools/sim/orvex-sim";
}
std::string Cli() {
  return BuildDir() + "/tools/cli/chromalyst-cli";
}

struct Result {
  int status = -1;
  std::vector<std::string> lines;
};

Result Shell(const std::string& command) {
  Result r;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return r;
  std::string text;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  const int raw = ::pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) r.lines.push_back(line);
  return r;
}

// The number after "key": in a JSON line.
double Field(const std::string& json, const std::string& key) {
  const auto at = json.find("\"" + key + "\": ");
  if (at == std::string::npos) return -1;
  return std::strtod(json.c_str() + at + key.size() + 4, nullptr);
}

bool Flag(const std::string& json, const std::string& key) {
  return json.find("\"" + key + "\": true") != std::string::npos;
}

TEST(ToolsPipe, SimulatorIntoDecoderGivesTheSourcesFrames) {
  const Result r =
      Shell(Sim() + " --source D65 --frames 3 --interval-ms 0 --output - | " + Cli() + " decode -");
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 3u);
  for (const std::string& line : r.lines) {
    EXPECT_TRUE(Flag(line, "checksum_ok")) << line;
    EXPECT_TRUE(Flag(line, "complete"));
    EXPECT_NEAR(Field(line, "x"), 0.3127, 1e-6);
    EXPECT_NEAR(Field(line, "y"), 0.3290, 1e-6);
    EXPECT_NEAR(Field(line, "cct"), 6504, 1);
    EXPECT_EQ(Field(line, "value"), 100);
  }
}

TEST(ToolsPipe, FaultyStreamThroughAFileKeepsEveryGoodFrame) {
  const auto file = std::filesystem::temp_directory_path() / "tools_pipe_faults.bin";
  const Result sim = Shell(Sim() +
                           " --source A --head illuminance --value 250 --frames 9 "
                           "--interval-ms 0 --noise-bytes 25 --bad-checksum-every 3 "
                           "--marker-in-body --seed 5 --output " +
                           file.string());
  ASSERT_EQ(sim.status, 0);
  const Result r = Shell(Cli() + " decode " + file.string());
  std::filesystem::remove(file);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 9u);
  for (std::size_t i = 0; i < r.lines.size(); ++i) {
    EXPECT_EQ(Flag(r.lines[i], "checksum_ok"), (i + 1) % 3 != 0) << r.lines[i];
    EXPECT_EQ(Field(r.lines[i], "kind"), 1);
    EXPECT_NEAR(Field(r.lines[i], "x"), 0.4476, 1e-4);
  }
}

TEST(ToolsPipe, DecoderPrintsATextTable) {
  const Result r = Shell(Sim() + " --source F11 --frames 2 --interval-ms 0 --output - | " + Cli() +
                         " decode --text");
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_NE(r.lines[0].find("CCT"), std::string::npos);
  EXPECT_NE(r.lines[2].find("luminance"), std::string::npos);
  EXPECT_NE(r.lines[2].find(" ok "), std::string::npos);
}

TEST(ToolsPipe, BadUsageAndUnreadableInputExitWithTwoAndSayWhy) {
  const auto missing = std::filesystem::temp_directory_path() / "tools_pipe_missing.csv";
  std::filesystem::remove(missing);
  struct Case {
    std::string command;
    const char* says;
  };
  for (const Case& c : std::vector<Case>{
           {Sim() + " --output - --bogus", "unknown option"},
           {Sim() + " --output - --source D66", "unknown source"},
           {Sim() + " --output - --frames 0", "--frames"},
           {Sim() + " --frames 1", "--pty"},
           {Sim() + " --output - --spd " + missing.string(), "cannot open"},
           {Sim() + " --output /nonexistent/dir/out.bin", "cannot open"},
           {Cli() + " decode " + missing.string(), "cannot open"},
           {Cli() + " decode --bogus", "unknown option"},
           {Cli() + " decode a b", "one input"},
           {Cli() + " decode /", "cannot read"},
       }) {
    const Result r = Shell(c.command + " 2>&1 >/dev/null");
    EXPECT_EQ(r.status, 2) << c.command;
    ASSERT_FALSE(r.lines.empty()) << c.command;
    EXPECT_NE(r.lines[0].find(c.says), std::string::npos) << r.lines[0];
  }
  EXPECT_EQ(Shell(Sim() + " --help").status, 0);
  EXPECT_EQ(Shell(Cli() + " decode --help").status, 0);
}

}  // namespace
