// chromalyst-cli compare, run as a user runs it: the differences it prints,
// and its exit status for lights just inside and just outside a tolerance.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "colorimetry/Colorimetry.h"
#include "fakes/ShellCommand.h"
#include "fakes/TempFolder.h"
#include "link/FrameCodec.h"
#include "sim/FrameSynthesis.h"

namespace chromalyst::compare {
namespace {

namespace fs = std::filesystem;
using chromalyst::testing::CliPath;
using chromalyst::testing::ErrorOutput;
using chromalyst::testing::RunShell;
using chromalyst::testing::ShellResult;

// Finds the first `"key": ` and parses the number right after it; the offset key.size() + 4 skips
// the two quotes, the colon and the space. The closing quote in the pattern keeps
// "max_ratio_deviation" from matching "max_ratio_deviation_nm". A missing key adds a non-fatal
// failure and returns NaN, so the EXPECT_NEAR or EXPECT_EQ that uses it fails as well.
double Number(const std::string& json, const std::string& key) {
  const auto at = json.find("\"" + key + "\": ");
  if (at == std::string::npos) {
    ADD_FAILURE() << key << " missing in " << json;
    return NAN;
  }
  return std::strtod(json.c_str() + at + key.size() + 4, nullptr);
}

// A plain substring test, so each key and value must be spelt with exactly the spacing the command
// prints.
bool Holds(const std::string& json, const std::string& keyAndValue) {
  return json.find(keyAndValue) != std::string::npos;
}

class CompareCliTest : public ::testing::Test {
 protected:
  // The failure cases below run with ErrorOutput::Merge instead, because they search r.out for the
  // error message.
  ShellResult Compare(const std::string& arguments) {
    return RunShell(CliPath() + " compare " + arguments, ErrorOutput::Pass);
  }
  // Writes one "wavelength,value" line per sample with 17 significant digits, so each double reads
  // back unchanged; returns the file's path.
  std::string Csv(const std::string& name, const colorimetry::Spectrum& s) {
    std::ofstream out(dir_ / name);
    out.precision(17);
    for (std::size_t i = 0; i < s.size(); ++i)
      out << s.wavelengths[i] << "," << s.values[i] << "\n";
    return (dir_ / name).string();
  }
  // Frames of illuminant A whose chromaticity fields say what the test needs.
  std::string Frames(const std::string& name, std::initializer_list<std::array<int, 4>> chromas) {
    std::ofstream out(dir_ / name, std::ios::binary);
    // Each array gives x, y, u', v' in the frame's integer fields in steps of 1e-4: {3125, 3229,
    // 2000, 4700} is x 0.3125, y 0.3229, u' 0.2000, v' 0.4700.
    for (const auto& [x, y, u, v] : chromas) {
      // The spectrum and the 300 lx stay illuminant A's; only the four chromaticity fields are
      // overwritten.
      FrameFields f = sim::SynthesiseFrame(colorimetry::IlluminantA(), sim::Head::Illuminance, 300);
      f.chromaX = static_cast<std::uint16_t>(x);
      f.chromaY = static_cast<std::uint16_t>(y);
      f.chromaU = static_cast<std::uint16_t>(u);
      f.chromaV = static_cast<std::uint16_t>(v);
      // Frames go back to back into one binary file; the command reads them in order and numbers
      // them from 1.
      const auto bytes = EncodeFrame(f);
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    }
    return (dir_ / name).string();
  }
  chromalyst::testing::TempFolder folder_;
  // A reference bound to folder_'s path, so folder_ must stay declared before dir_ to be built
  // first.
  const fs::path& dir_ = folder_.Path();
};

TEST_F(CompareCliTest, IlluminantAAgainstD65FromTheCieTables) {
  const std::string a = Csv("a.csv", colorimetry::IlluminantA());
  const ShellResult r = Compare("--reference illuminant:D65 --spd " + a + " --json");
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_EQ(r.lines.size(), 1u);
  const std::string& json = r.lines[0];
  // By hand from CIE 015: A (0.44757, 0.40745), D65 (0.31272, 0.32903); u'v'
  // A (0.255964, 0.524294), D65 (0.197833, 0.468339); CCT 2856 K and 6504 K.
  EXPECT_TRUE(Holds(json, "\"reference\": \"illuminant:D65\"")) << json;
  // 0.44757 - 0.31272 = 0.13485; the tolerance allows the fifth-decimal gap between the published
  // chromaticities and the tables.
  EXPECT_NEAR(Number(json, "dx"), 0.13485, 2e-5);
  EXPECT_NEAR(Number(json, "dy"), 0.07842, 2e-5);
  // The distance between the u'v' points in the comment above: sqrt(0.058131² + 0.055955²) ≈
  // 0.080686.
  EXPECT_NEAR(Number(json, "duv_prime"), 0.080686, 2e-5);
  EXPECT_NEAR(Number(json, "dcct"), -3648, 2);
  // -3648 / 6504 × 100 ≈ -56.09 %.
  EXPECT_NEAR(Number(json, "dcct_percent"), -56.09, 0.05);
  // A lies on the Planckian locus and D65 lies 0.0032 above it, so the test minus the reference
  // gives -0.0032.
  EXPECT_NEAR(Number(json, "dduv"), -0.0032, 1e-4);
  EXPECT_GT(Number(json, "max_ratio_deviation"), 1);       // A is far redder
  EXPECT_EQ(Number(json, "max_ratio_deviation_nm"), 760);  // D65 dips there
  // Neither the CSV nor the named illuminant carries a photometric quantity, so there is no ratio;
  // with no tolerance given, there is no verdict.
  EXPECT_TRUE(Holds(json, "\"photometric_ratio\": null")) << json;
  EXPECT_TRUE(Holds(json, "\"inside\": null")) << json;

  // Against itself: nothing differs, SSI 100.
  const ShellResult self = Compare("--reference " + a + " --spd " + a + " --json");
  ASSERT_EQ(self.status, 0);
  for (const char* key : {"dx", "dy", "duv_prime", "dcct", "dduv"}) {
    // Exact zeros: the same file on both sides goes through the same arithmetic.
    EXPECT_EQ(Number(self.lines[0], key), 0) << key;
  }
  EXPECT_NEAR(Number(self.lines[0], "max_ratio_deviation"), 0, 1e-12);
  // The trailing comma keeps a value such as 100.4 from matching.
  EXPECT_TRUE(Holds(self.lines[0], "\"ssi\": 100,")) << self.lines[0];
}

TEST_F(CompareCliTest, ExitStatusFollowsTheTolerance) {
  // The reference sits at u'v' (0.2, 0.465) exactly (x = 9u' / (6u' - 16v' + 12),
  // y = 4v' / (6u' - 16v' + 12)); the frame at (0.2000, 0.4700), 0.005 away.
  const std::string reference = "xy:0.3125,0.32291666666666667";
  const std::string frame = Frames("uv.bin", {{3125, 3229, 2000, 4700}});
  // The 0.005 distance lies 1e-5 inside the first bound and 1e-5 outside the second, so binary
  // rounding cannot decide the outcome; status 4 means outside the tolerance.
  EXPECT_EQ(Compare("--reference " + reference + " --max-duv 0.00501 " + frame).status, 0);
  EXPECT_EQ(Compare("--reference " + reference + " --max-duv 0.00499 " + frame).status, 4);

  // GOST R 54350: a Planckian 2700 K lies in its 2700K area, whose edge with
  // the 3000K area runs from (0.4373, 0.3893) to (0.4562, 0.4260); the
  // frames lie 6.7e-5 to either side of it.
  const std::string inside = Frames("in.bin", {{4578, 4101, 2614, 5269}, {4468, 4076, 2554, 5242}});
  const std::string outside =
      Frames("out.bin", {{4578, 4101, 2614, 5269}, {4467, 4077, 2553, 5243}});
  // The single quotes keep the standard's name one shell word; the spaces at both ends let the
  // frame file be appended directly.
  const std::string standard = " --reference planck:2700 --standard 'GOST R 54350' --json ";
  const ShellResult in = Compare(standard + inside);
  EXPECT_EQ(in.status, 0);
  ASSERT_EQ(in.lines.size(), 2u);
  EXPECT_TRUE(Holds(in.lines[1], "\"area\": \"2700K\", \"inside\": true")) << in.lines[1];
  const ShellResult out = Compare(standard + outside);
  // One frame outside is enough to make the whole run exit with 4.
  EXPECT_EQ(out.status, 4);
  ASSERT_EQ(out.lines.size(), 2u);  // one line a frame, the good one first
  EXPECT_TRUE(Holds(out.lines[0], "\"inside\": true")) << out.lines[0];
  EXPECT_TRUE(Holds(out.lines[1], "\"frame\": 2,")) << out.lines[1];
  EXPECT_TRUE(Holds(out.lines[1], "\"inside\": false")) << out.lines[1];
  // Both tolerances at once: each must hold.
  EXPECT_EQ(Compare(standard + "--max-duv 0.0001 " + inside).status, 4);
}

TEST_F(CompareCliTest, PhotometricRatioOfAFrameAgainstAnAbsoluteFile) {
  // 1/683 W/nm at every nanometre of 360-830 nm is a flux of the sum of the
  // 1 nm y-bar table, 106.857 lm; the flux head sends 2000 mlm.
  std::ostringstream tm27;
  tm27 << "<IESTM2714><SpectralDistribution><SpectralQuantity>flux</SpectralQuantity>\n";
  tm27.precision(17);
  for (int nm = 360; nm <= 830; ++nm) {
    tm27 << "<SpectralData wavelength=\"" << nm << "\">" << 1.0 / 683 << "</SpectralData>\n";
  }
  tm27 << "</SpectralDistribution></IESTM2714>\n";
  const std::string reference = (dir_ / "flux.spdx").string();
  // The temporary stream is flushed and closed at the end of the statement, before the command
  // reads the file.
  std::ofstream(reference) << tm27.str();
  const std::string frames = (dir_ / "flux.bin").string();
  {
    std::ofstream out(frames, std::ios::binary);
    const auto bytes =
        EncodeFrame(sim::SynthesiseFrame(colorimetry::IlluminantA(), sim::Head::Flux, 2000));
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  const ShellResult r = Compare("--reference " + reference + " --json " + frames);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 1u);
  // Both sides are absolute flux: 2000 mlm = 2 lm, and 2 / 106.857 ≈ 0.018717.
  EXPECT_NEAR(Number(r.lines[0], "photometric_ratio"), 2 / 106.857, 1e-6);
}

TEST_F(CompareCliTest, FramesFromAPipeAndTheTable) {
  // "--output -" writes the simulated frames to the pipe, and the trailing "-" makes compare read
  // its test from standard input.
  const ShellResult r = RunShell(testing::SimPath() + " --source D65 --frames 3 --output - | " +
                                     CliPath() + " compare --reference illuminant:D65 --text -",
                                 ErrorOutput::Pass);
  ASSERT_EQ(r.status, 0);
  // One header line, then one row for each of the three frames.
  ASSERT_EQ(r.lines.size(), 4u);
  EXPECT_EQ(r.lines[0].substr(0, 4), "test");
  EXPECT_EQ(r.lines[3].substr(0, 7), "frame 3");
}

TEST_F(CompareCliTest, FailuresHaveTheirExitStatus) {
  const std::string a = Csv("a.csv", colorimetry::IlluminantA());
  const std::string empty = (dir_ / "empty.bin").string();
  // An empty file of frames: it holds no complete frame.
  std::ofstream(empty).close();
  const std::string huge = (dir_ / "huge.csv").string();
  std::ofstream(huge) << "500,1e308\n510,1e308\n";
  const struct {
    std::string arguments;
    int status;
    std::string message;
  } cases[] = {
      {"--spd " + a, 2, "--reference REF is needed"},
      {"--reference illuminant:D65", 2, "give one test"},
      {"--reference illuminant:D65 --spd " + a + " " + a, 2, "give one test"},
      {"--reference illuminant:E --spd " + a, 2, "no such illuminant"},
      {"--reference lamp:1 --spd " + a, 2, "unknown reference 'lamp:1'"},
      {"--reference illuminant:D65 --max-duv -1 --spd " + a, 2, "--max-duv"},
      {"--reference illuminant:D65 --standard Nope --spd " + a, 2, "unknown standard"},
      {"--reference xy:0.2,0.6 --standard 'GOST R 54350' --spd " + a, 2,
       "the reference lies in no area of 'GOST R 54350'"},
      {"--reference illuminant:D65 " + empty, 2, "no complete frame with a good checksum"},
      {"--reference illuminant:D65 --spd " + huge, 2, "line 1: the value is too large"},
      {"--reference " + huge + " --spd " + a, 2, "line 1: the value is too large"},
      {"--reference illuminant:D65 --spd " + a + ".missing", 1, "cannot open"},
      {"--reference " + a + ".missing --spd " + a, 1, "cannot open"},
      {"--reference illuminant:D65 " + a + ".missing", 1, "cannot open"},
  };
  // Merge puts the error output into r.out, where the message is searched for; in the table, bad
  // input gives 2 and a file that cannot be opened gives 1.
  for (const auto& c : cases) {
    const ShellResult r = RunShell(CliPath() + " compare " + c.arguments, ErrorOutput::Merge);
    EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.arguments << "\n" << r.out;
  }
}

}  // namespace
}  // namespace chromalyst::compare
