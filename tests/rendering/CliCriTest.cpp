// chromalyst-cli cri, run as the user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "colorimetry/Cri.h"
#include "colorimetry/Ppfd.h"
#include "link/FrameCodec.h"
#include "platform/spreadsheet/Workbook.h"
#include "rendering/SpreadsheetTestSupport.h"
#include "sim/FrameSynthesis.h"

namespace chromalyst {
namespace {

struct CliRun {
  int status = -1;
  std::string out;
};

CliRun Cli(const std::string& arguments) {
  const std::string command = std::string(std::getenv("CHROMALYST_BUILD_DIR")) +
                              "/tools/cli/chromalyst-cli cri " + arguments + " 2>/dev/null";
  CliRun r;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    r.out.append(buffer, n);
  const int raw = ::pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

double Number(const std::string& json, const std::string& key) {
  const auto at = json.find("\"" + key + "\": ");
  EXPECT_NE(at, std::string::npos) << key;
  return std::strtod(json.c_str() + at + key.size() + 4, nullptr);
}

class CliCriTest : public ::testing::Test {
 protected:
  std::string WriteFrames(std::initializer_list<FrameFields> frames) {
    const auto path = folder_.Path() / "frames.bin";
    std::ofstream out(path, std::ios::binary);
    for (const FrameFields& f : frames) {
      const auto bytes = EncodeFrame(f);
      out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    return path.string();
  }
  testing::TempFolder folder_;
};

TEST_F(CliCriTest, LastGoodFrameGivesTheWindowsIndicesAndWorkbook) {
  const FrameFields f2 =
      sim::SynthesiseFrame(colorimetry::IlluminantF(2), sim::Head::Illuminance, 1250);
  const std::string frames = WriteFrames(
      {sim::SynthesiseFrame(colorimetry::IlluminantD65(), sim::Head::Illuminance, 9), f2});
  // The window computes from the decoded record's 61 points, as the cli does.
  TMeasurement m;
  ASSERT_TRUE(DecodeFrameBody(EncodeFrameBody(f2), true, m));
  colorimetry::Spectrum s;
  for (std::size_t i = 0; i < 61; ++i) {
    s.wavelengths.push_back(m.SpectrumWavelength[i]);
    s.values.push_back(m.SpectrumValue[i]);
  }
  const colorimetry::CriResult expected = colorimetry::ColourRendering(s);
  const auto book = folder_.Path() / "CRI_KQ.xls";

  const CliRun r = Cli(frames + " --workbook " + book.string());
  ASSERT_EQ(r.status, 0);
  EXPECT_DOUBLE_EQ(Number(r.out, "ra"), expected.ra);
  EXPECT_DOUBLE_EQ(Number(r.out, "cct"), expected.cct);
  EXPECT_NE(r.out.find("\"reference\": \"planckian\""), std::string::npos);
  EXPECT_NE(r.out.find("\"dc_ok\": true"), std::string::npos);
  EXPECT_DOUBLE_EQ(Number(r.out, "ee"), colorimetry::PhotonFlux(s, 1250).irradiance);
  EXPECT_GT(Number(r.out, "par"), 0);
  auto saved = rendering::OpenCriWorkbook(book);
  EXPECT_EQ(saved->Text({4, 6}, {'.'}), std::to_string(std::lround(expected.ra)));
  EXPECT_EQ(saved->Text({26, 7}, {'.'}), "lx");
}

TEST_F(CliCriTest, FailuresHaveTheirExitStatus) {
  FrameFields noCct = sim::SynthesiseFrame(colorimetry::IlluminantA(), sim::Head::Illuminance, 50);
  noCct.cct = 0;
  EXPECT_EQ(Cli(WriteFrames({noCct})).status, 3);
  EXPECT_EQ(Cli(WriteFrames({})).status, 2);  // no frame at all

  const auto bad = folder_.Path() / "bad.csv";
  std::ofstream(bad) << "nm,value\n380,1\n385,x\n";
  EXPECT_EQ(Cli("--spd " + bad.string()).status, 2);
  EXPECT_EQ(Cli("--spd").status, 2);
  EXPECT_EQ(Cli("--spd " + bad.string() + " frames.bin").status, 2);
}

TEST_F(CliCriTest, CsvSpectrumWithIlluminance) {
  const auto csv = folder_.Path() / "d65.csv";
  {
    std::ofstream out(csv);
    out << "wavelength;value\n";
    const colorimetry::Spectrum& d65 = colorimetry::IlluminantD65();
    for (std::size_t i = 0; i < d65.size(); ++i)
      out << d65.wavelengths[i] << ";" << d65.values[i] << "\n";
  }
  const CliRun r = Cli("--spd " + csv.string() + " --illuminance 1000");
  ASSERT_EQ(r.status, 0);
  EXPECT_NEAR(Number(r.out, "cct"), 6504, 2);
  EXPECT_NE(r.out.find("\"reference\": \"daylight\""), std::string::npos);
  EXPECT_GT(Number(r.out, "ra"), 99.5);
  EXPECT_NEAR(Number(r.out, "par") / 1000, 0.0185, 0.001);  // D65: about 18.5 µmol/s/m² per klx
  const CliRun without = Cli("--spd " + csv.string());
  EXPECT_NE(without.out.find("\"ppfd\": null"), std::string::npos) << without.out;
}

}  // namespace
}  // namespace chromalyst
