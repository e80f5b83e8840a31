// chromalyst-cli report, run as the user runs it, on frames of the virtual
// instrument.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "export/ExportTestSupport.h"

namespace chromalyst::exporting {
namespace {

std::string Tool(const char* relative) {
  return std::string(std::getenv("CHROMALYST_BUILD_DIR")) + "/tools/" + relative;
}

class ReportCli : public ::testing::Test {
 protected:
  // Frames of the virtual instrument, then the report command on them;
  // returns the exit status.
  int Run(const std::string& simOptions, const std::string& reportOptions) {
    const std::string command = "'" + Tool("sim/orvex-sim") + "' --output - --interval-ms 0 " +
                                simOptions + " | '" + Tool("cli/chromalyst-cli") + "' report " +
                                reportOptions + " --out '" + out + "' 2>'" + errors + "'";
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

TEST_F(ReportCli, WorkbookFormat) {
  out = folder.File("report.xlsx");
  ASSERT_EQ(
      Run("--frames 1 --head illuminance --value 456.7", "--format xlsx --decimal-separator ."), 0)
      << ReadBytes(errors);
  EXPECT_NE(ZipMember(out, "xl/worksheets/sheet1.xml").find("<v>456.7</v>"), std::string::npos);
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
  EXPECT_NE(ReadBytes(errors).find("Cannot create file"), std::string::npos);
}

}  // namespace
}  // namespace chromalyst::exporting
