/*
 * Runs the built simulator and command-line tool through the shell and checks their exit status,
 * their output lines and their error messages. Each test builds a command from SimPath and CliPath
 * and hands it to RunShell. JSON lines are probed by plain text search with Field and Flag rather
 * than parsed. Any file a test writes in the temporary directory is removed right after the run
 * that reads it, before an assertion can end the test early.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fakes/ShellCommand.h"

namespace {

using chromalyst::testing::CliPath;
using chromalyst::testing::ErrorOutput;
using chromalyst::testing::RunShell;
using chromalyst::testing::ShellResult;
using chromalyst::testing::SimPath;

// The number after "key": in a JSON line.
double Field(const std::string& json, const std::string& key) {
  // The pattern needs the key's quotes and exactly one space after the colon. The leading quote
  // keeps "x" from matching inside "dx". The number starts key.size() + 4 characters past the
  // match: two quotes, the colon and the space. For "x" that is 1 + 4 = 5 characters, and strtod
  // stops at the comma that follows. A missing key gives -1, which none of the expected values
  // equal.
  const auto at = json.find("\"" + key + "\": ");
  if (at == std::string::npos) return -1;
  return std::strtod(json.c_str() + at + key.size() + 4, nullptr);
}

bool Flag(const std::string& json, const std::string& key) {
  // Only a literal true counts: false, null or a missing key all read as false.
  return json.find("\"" + key + "\": true") != std::string::npos;
}

TEST(ToolsPipe, SimulatorIntoDecoderGivesTheSourcesFrames) {
  const ShellResult r =
      RunShell(SimPath() + " --source D65 --frames 3 --interval-ms 0 --output - | " + CliPath() +
               " decode -");
  // Three frames of D65 must each decode with a good checksum, the source's chromaticity to 1e-6,
  // and a CCT of 6504 K within 1 K.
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
  // With --bad-checksum-every 3, frames 3, 6 and 9 carry bad checksums. The noise bytes and the
  // markers inside bodies must still leave all nine frames decodable.
  const ShellResult sim = RunShell(SimPath() +
                                   " --source A --head illuminance --value 250 --frames 9 "
                                   "--interval-ms 0 --noise-bytes 25 --bad-checksum-every 3 "
                                   "--marker-in-body --seed 5 --output " +
                                   file.string());
  ASSERT_EQ(sim.status, 0);
  const ShellResult r = RunShell(CliPath() + " decode " + file.string());
  // Removed before the assertions, so a failing ASSERT does not leave the file behind.
  std::filesystem::remove(file);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 9u);
  for (std::size_t i = 0; i < r.lines.size(); ++i) {
    // i counts from 0, so (i + 1) % 3 == 0 picks frames 3, 6 and 9. For example, i = 2 is frame 3
    // and must report checksum_ok false.
    EXPECT_EQ(Flag(r.lines[i], "checksum_ok"), (i + 1) % 3 != 0) << r.lines[i];
    EXPECT_EQ(Field(r.lines[i], "kind"), 1);
    EXPECT_NEAR(Field(r.lines[i], "x"), 0.4476, 1e-4);
  }
}

// A stream into a file past the file size limit (ulimit -f, 512-byte blocks
// in sh) ends with a message and status 1, not with the signal's 153.
TEST(ToolsPipe, TheSimulatorStopsAtTheFileSizeLimitWithAMessage) {
  // The process id in the name keeps concurrent runs from writing the same file.
  const auto file = std::filesystem::temp_directory_path() /
                    ("tools_pipe_limit_" + std::to_string(::getpid()) + ".bin");
  // Merge puts standard error into r.out, where the "File too large" message is searched for.
  const ShellResult r = RunShell(
      "ulimit -f 1; " + SimPath() + " --frames 5 --interval-ms 0 --output " + file.string(),
      ErrorOutput::Merge);
  std::filesystem::remove(file);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("File too large"), std::string::npos) << r.out;
}

TEST(ToolsPipe, DecoderPrintsATextTable) {
  const ShellResult r =
      RunShell(SimPath() + " --source F11 --frames 2 --interval-ms 0 --output - | " + CliPath() +
               " decode --text");
  ASSERT_EQ(r.status, 0);
  // The header line plus one row per frame; lines[2] is the second frame's row.
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_NE(r.lines[0].find("CCT"), std::string::npos);
  EXPECT_NE(r.lines[2].find("luminance"), std::string::npos);
  EXPECT_NE(r.lines[2].find(" ok "), std::string::npos);
}

TEST(ToolsPipe, BadUsageAndUnreadableInputExitWithTwoAndSayWhy) {
  const auto missing = std::filesystem::temp_directory_path() / "tools_pipe_missing.csv";
  // Removed first so the path surely does not exist when the cases try to open it.
  std::filesystem::remove(missing);
  struct Case {
    std::string command;
    const char* says;
  };
  for (const Case& c : std::vector<Case>{
           {SimPath() + " --output - --bogus", "unknown option"},
           {SimPath() + " --output - --source D66", "unknown source"},
           {SimPath() + " --output - --frames 0", "--frames"},
           {SimPath() + " --frames 1", "--pty"},
           {SimPath() + " --output - --spd " + missing.string(), "cannot open"},
           {SimPath() + " --output /nonexistent/dir/out.bin", "cannot open"},
           {CliPath() + " decode " + missing.string(), "cannot open"},
           {CliPath() + " decode --bogus", "unknown option"},
           {CliPath() + " decode a b", "one input"},
           {CliPath() + " decode /", "cannot read"},
       }) {
    // Only the message: standard error to the pipe, the output away.
    const ShellResult r = RunShell(c.command + " 2>&1 >/dev/null", ErrorOutput::Pass);
    // Every case must exit 2 and put a phrase naming the problem in the first line of its message.
    EXPECT_EQ(r.status, 2) << c.command;
    ASSERT_FALSE(r.lines.empty()) << c.command;
    EXPECT_NE(r.lines[0].find(c.says), std::string::npos) << r.lines[0];
  }
  // Help goes to standard output and succeeds.
  EXPECT_EQ(RunShell(SimPath() + " --help").status, 0);
  EXPECT_EQ(RunShell(CliPath() + " decode --help").status, 0);
}

}  // namespace
