// chromalyst-cli report, run as the user runs it, on frames of the virtual
// instrument.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "export/ExportTestSupport.h"
#include "link/FrameCodec.h"

namespace chromalyst::exporting {
namespace {

std::string Tool(const char* relative) {
  return std::string(std::getenv("CHROMALYST_BUILD_DIR")) + "/tools/" + relative;
}

class ReportCli : public ::testing::Test {
 protected:
  // Frames of the virtual instrument, then the report command on them;
  // returns the exit status.
  // `prefix` comes before the report command (a limit, another user).
  int Run(const std::string& simOptions, const std::string& reportOptions,
          const std::string& prefix = "") {
    const std::string command = "'" + Tool("sim/orvex-sim") + "' --output - --interval-ms 0 " +
                                simOptions + " | " + prefix + "'" + Tool("cli/chromalyst-cli") +
                                "' report " + reportOptions + " --out '" + out + "' 2>'" + errors +
                                "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  ScratchFolder folder;
  std::string out = folder.File("report.txt");
  std::string errors = folder.File("errors.txt");
};

TEST_F(ReportCli, EnglishKiloLuminanceWithSpectrum) {
  ASSERT_EQ(Run("--frames 2 --source D65 --value 12345", "--lang eng --decimal-separator ."), 0)
      << ReadBytes(errors);
  const std::vector<std::string> lines = ReportLines(ReadBytes(out));
  ASSERT_EQ(lines.size(), 92u);
  EXPECT_EQ(lines[0], "Date:\tTime:");
  EXPECT_EQ(lines[1].substr(10, 5), "  \xE3.\t");
  EXPECT_EQ(lines[2], "CIE 1931 RGB, Ref.White:E, Ad.Metod:None, Gamma: 2,2");
  EXPECT_EQ(lines[8], "Z =\t13443");  // D65: Z = Y × 108.9 / 100
  EXPECT_EQ(lines[19], "Luninance:");
  EXPECT_EQ(lines[20], "L =\t12.3 \tkcd/m^2");
  EXPECT_EQ(lines[21], "L =\t3603.1 \tfL");
  EXPECT_EQ(lines[24], "Tcc =\t6504 \t\xCA");
  EXPECT_EQ(lines[30], "nm\trelative");
}

TEST_F(ReportCli, RussianFluxInTextModeEndsWithThePurity) {
  ASSERT_EQ(Run("--frames 1 --head flux --value 1500",
                "--lang rus --text-mode --decimal-separator , --model sRGB"),
            0)
      << ReadBytes(errors);
  const std::vector<std::string> lines = ReportLines(ReadBytes(out));
  ASSERT_EQ(lines.size(), 29u);
  EXPECT_EQ(lines[2], "sRGB, Ref.White:D65, Ad.Metod:None, Gamma: Apr.2,2");
  EXPECT_EQ(lines[20], "F =\t1500,0 \t\xEC\xEB\xEC");  // млм
  EXPECT_EQ(lines[21], "");
  EXPECT_EQ(lines[22], "");
  EXPECT_EQ(lines[28].substr(0, 5), "pe =\t");
}

// A head the program does not know selects no captions: the report keeps
// those the window starts with, in the report's language.
TEST_F(ReportCli, AnUnknownHeadKeepsTheStartCaptionsInTheReportsLanguage) {
  FrameFields unknown;
  unknown.kind = 2;
  unknown.y = 250;
  unknown.photometricTenths = 2500;
  const auto frame = EncodeFrame(unknown);
  WriteBytes(folder.File("frames.bin"), std::string(frame.begin(), frame.end()));
  const std::string command = "'" + Tool("cli/chromalyst-cli") + "' report '" +
                              folder.File("frames.bin") +
                              "' --lang rus --decimal-separator , --out '" + out + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::vector<std::string> lines = ReportLines(ReadBytes(out));
  ASSERT_GE(lines.size(), 22u);
  EXPECT_EQ(lines[19], "\xDF\xF0\xEA\xEE\xF1\xF2\xFC:");  // Яркость:
  EXPECT_EQ(lines[20], "L =\t250,0 \t\xEA\xE4/\xEC");     // кд/м, no ^2: not a luminance head
}

TEST_F(ReportCli, WorkbookFormat) {
  out = folder.File("report.xlsx");
  ASSERT_EQ(
      Run("--frames 1 --head illuminance --value 456.7", "--format xlsx --decimal-separator ."), 0)
      << ReadBytes(errors);
  EXPECT_NE(ZipMember(out, "xl/worksheets/sheet1.xml").find("<v>456.7</v>"), std::string::npos);
}

// A frame whose CCT field is 2^31 or more: the report is written with it.
TEST_F(ReportCli, ATemperatureFieldOfTwoToTheThirtyFirstOrMoreIsReported) {
  FrameFields fields;
  fields.kind = 0;
  fields.chromaX = 3127;
  fields.chromaY = 3290;
  fields.cct = 3000000000u;
  const auto frame = EncodeFrame(fields);
  const std::string frames = folder.File("frame.bin");
  WriteBytes(frames, std::string(reinterpret_cast<const char*>(frame.data()), frame.size()));
  const std::string command = "'" + Tool("cli/chromalyst-cli") + "' report '" + frames +
                              "' --lang eng --out '" + out + "' 2>'" + errors + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadBytes(errors);
  const std::vector<std::string> lines = ReportLines(ReadBytes(out));
  ASSERT_GT(lines.size(), 24u);
  EXPECT_EQ(lines[24], "Tcc =\t3000000000 \t\xCA");
}

TEST_F(ReportCli, NoGoodFrameAndBadUsageWriteNothing) {
  WriteBytes(out, "old");
  EXPECT_EQ(Run("--frames 2 --bad-checksum-every 1", ""), 2);
  EXPECT_EQ(ReadBytes(errors),
            "chromalyst-cli report: no frame with a good checksum in standard input\n");
  EXPECT_EQ(Run("--frames 1", "--lang deu"), 2);
  EXPECT_EQ(Run("--frames 1", "--model nonsense"), 2);
  EXPECT_EQ(Run("--frames 1", "--format pdf"), 2);
  EXPECT_EQ(ReadBytes(out), "old");
  out = folder.File("missing/report.txt");
  EXPECT_EQ(Run("--frames 1", ""), 1);
  EXPECT_EQ(ReadBytes(errors), "chromalyst-cli report: The file \"" + out +
                                   "\" was not saved: No such file or directory.\n");
}

// A file size limit (ulimit -f, 512-byte blocks in sh) and a report the
// user made read-only, run as an ordinary user (the superuser passes every
// permission check): exit status 1, a message naming the user's file and the
// cause, the old file unchanged and no temporary file left.
TEST_F(ReportCli, AFailedWriteExitsWithOneAndLeavesTheOldReport) {
  ::chmod(folder.Path().c_str(), 0777);
  const std::string old(600, 'o');
  WriteBytes(out, old);
  EXPECT_EQ(Run("--frames 1", "", "sh -c 'ulimit -f 1; exec \"$0\" \"$@\"' "), 1);
  EXPECT_EQ(ReadBytes(errors), "chromalyst-cli report: The file \"" + out +
                                   "\" was not saved: it would exceed the file size limit.\n");
  EXPECT_EQ(ReadBytes(out), old);

  ::chmod(out.c_str(), 0444);
  ::chmod(errors.c_str(), 0666);
  const std::string asUser = ::geteuid() == 0 ? "runuser -u nobody -- " : "";
  EXPECT_EQ(Run("--frames 1", "", asUser), 1);
  EXPECT_EQ(ReadBytes(errors), "chromalyst-cli report: The file \"" + out +
                                   "\" is read-only; it was left unchanged.\n");
  EXPECT_EQ(ReadBytes(out), old);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path()))
    ++entries;
  EXPECT_EQ(entries, 2u);  // the report and the errors
}

}  // namespace
}  // namespace chromalyst::exporting
