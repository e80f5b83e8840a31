// chromalyst-cli quality, run as the real program on spectrum files and on
// the virtual instrument's frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "AlphaOpicByHand.h"
#include "colorimetry/Colorimetry.h"
#include "fakes/ShellCommand.h"

namespace {

namespace fs = std::filesystem;

using chromalyst::testing::CliPath;
using chromalyst::testing::ErrorOutput;
using chromalyst::testing::RunShell;
using chromalyst::testing::ShellResult;
using chromalyst::testing::SimPath;

// The value after "key": in compact JSON; NaN for null or a missing key.
double Field(const std::string& json, const std::string& key, std::size_t from = 0) {
  // The value starts key.size() + 3 characters after the match (two quotes and a colon): for
  // "cct":4224.5 that is the '4'.
  const auto at = json.find("\"" + key + "\":", from);
  // A missing key and a null value both give NaN; searching from `from` lets callers read a field
  // inside a given object, such as "mel".
  if (at == std::string::npos || json.compare(at + key.size() + 3, 4, "null") == 0) return NAN;
  return std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

std::size_t ArrayLength(const std::string& json, const std::string& key) {
  // The element count is the commas up to the first ']' plus one: 99 numbers give 98 commas. A
  // missing key gives 0.
  const auto at = json.find("\"" + key + "\":[");
  if (at == std::string::npos) return 0;
  const auto end = json.find(']', at);
  const std::string list = json.substr(at, end - at);
  return static_cast<std::size_t>(std::count(list.begin(), list.end(), ',')) + 1;
}

class QualityCli : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/quality_cli_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string WriteF2() const {
    const std::string path = (dir_ / "f2.csv").string();
    std::ofstream out(path);
    out << "nm,value\n";
    const auto& f2 = chromalyst::colorimetry::IlluminantF(2);
    // 17 significant digits let each double read back exactly, so the file holds F2's table
    // unchanged.
    out.precision(17);
    for (std::size_t i = 0; i < f2.size(); ++i)
      out << f2.wavelengths[i] << ',' << f2.values[i] << '\n';
    return path;
  }

  // A spectrum file: `f` at `step` nm over 380-780 nm.
  std::string WriteCsv(const std::string& name, double step,
                       const std::function<double(double)>& f) const {
    const std::string path = (dir_ / name).string();
    std::ofstream out(path);
    out.precision(17);
    out << "nm,value\n";
    // The 1e-9 slack keeps 780 in range when a fractional step adds rounding error.
    for (double nm = 380; nm <= 780 + 1e-9; nm += step) out << nm << ',' << f(nm) << '\n';
    return path;
  }

  fs::path dir_;
};

// Planck's law up to a constant factor, with c2 = 1.4388e-2 m·K and T = 2856 K; the scale cancels
// in the DER ratio, and expm1 keeps precision for small exponents.
double Planck2856(double nm) {
  const double m = nm * 1e-9;
  return 1 / (std::pow(m, 5) * std::expm1(1.4388e-2 / (m * 2856)));
}

TEST_F(QualityCli, SpectrumFileGivesTheWholeSet) {
  const ShellResult r = RunShell(CliPath() + " quality --spd " + WriteF2() + " --illuminance 1000");
  ASSERT_EQ(r.status, 0) << r.out;
  // CIE F2 by CIE 224:2017 / TM-30-20: Rf 70.12, Rg 86.42 (the reference implementation's figures).
  EXPECT_NEAR(Field(r.out, "rf"), 70.12, 0.01);
  EXPECT_NEAR(Field(r.out, "rg"), 86.42, 0.01);
  // F2's CCT to within half a kelvin.
  EXPECT_NEAR(Field(r.out, "cct"), 4224.5, 0.5);
  EXPECT_EQ(ArrayLength(r.out, "rf_i"), 99u);
  for (const char* key : {"rf_hj", "rcs_hj", "rhs_hj"})
    EXPECT_EQ(ArrayLength(r.out, key), 16u) << key;
  // Searching from the "mel" object makes der, edi and irradiance that receptor's.
  const auto mel = r.out.find("\"mel\":");
  ASSERT_NE(mel, std::string::npos);
  const double der = Field(r.out, "der", mel);
  // With 1000 lx given, EDI is exactly 1000 times the DER.
  EXPECT_NEAR(Field(r.out, "edi", mel), 1000 * der, 1e-9);
  EXPECT_GT(Field(r.out, "irradiance", mel), 0);
}

TEST_F(QualityCli, AbsoluteAlphaOpicValuesOnlyWithAnIlluminance) {
  // No --illuminance: absolute values are null while the DER, a ratio, remains.
  const ShellResult r = RunShell(CliPath() + " quality --spd " + WriteF2());
  ASSERT_EQ(r.status, 0);
  const auto mel = r.out.find("\"mel\":");
  EXPECT_TRUE(std::isnan(Field(r.out, "irradiance", mel)));
  EXPECT_TRUE(std::isnan(Field(r.out, "edi", mel)));
  EXPECT_GT(Field(r.out, "der", mel), 0.4);
}

TEST_F(QualityCli, FramesFromTheInstrumentWithItsIlluminanceAndBothPlots) {
  const std::string frames = (dir_ / "warm.bin").string();
  // The simulator writes two frames straight to a file; an interval of 0 ms means no waiting
  // between them.
  ASSERT_EQ(RunShell(SimPath() +
                     " --source led-warm --head illuminance --value 300 --frames 2 "
                     "--interval-ms 0 --output " +
                     frames)
                .status,
            0);
  // The capitalised .SVG extension is still written as SVG, checked by the XML prologue below.
  const std::string png = (dir_ / "cvg.png").string(), svg = (dir_ / "cvg.SVG").string();
#ifdef CHROMALYST_CLI_PNG
  const ShellResult r = RunShell(CliPath() + " quality " + frames + " --plot " + png);
#else  // a build without Qt draws SVG only, and says so for PNG
  // Without PNG support a .png plot is refused with status 2.
  EXPECT_EQ(RunShell(CliPath() + " quality " + frames + " --plot " + png).status, 2);
  const ShellResult r = RunShell(CliPath() + " quality " + frames);
#endif
  ASSERT_EQ(r.status, 0) << r.out;
  const auto mel = r.out.find("\"mel\":");
  // No --illuminance here: the frame's own 300 lx scales the DER into EDI.
  EXPECT_NEAR(Field(r.out, "edi", mel), 300 * Field(r.out, "der", mel), 1e-9);
  EXPECT_NEAR(Field(r.out, "cct"), 2850, 30);
  EXPECT_NEAR(Field(r.out, "instrument_cct"), 2851, 1);  // the frame's own, beside it
  // Reading the frames from stdin via "-" must give identical JSON, while also writing the SVG.
  ASSERT_EQ(RunShell("cat " + frames + " | " + CliPath() + " quality - --plot " + svg).out, r.out);

#ifdef CHROMALYST_CLI_PNG
  std::ifstream pngFile(png, std::ios::binary);
  char signature[8] = {};
  pngFile.read(signature, 8);
  // Bytes 1 to 3 of a PNG signature spell "PNG".
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
#endif
  std::ifstream svgFile(svg);
  const std::string text((std::istreambuf_iterator<char>(svgFile)),
                         std::istreambuf_iterator<char>());
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
  // Only the input and the two plots remain, so no intermediate file was left.
  for (const auto& entry : fs::directory_iterator(dir_)) {  // no temporary file left behind
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "warm.bin" || name == "cvg.png" || name == "cvg.SVG") << name;
  }
}

TEST_F(QualityCli, RhodopicAndMelanopicAsComputedByHand) {
  // Planckian light at 2856 K, 1 nm: far from D65, so the two ratios differ clearly.
  const ShellResult r = RunShell(CliPath() + " quality --spd " + WriteCsv("a.csv", 1, Planck2856) +
                                 " --illuminance 100");
  ASSERT_EQ(r.status, 0);
  std::vector<double> at1nm;
  // The same curve at the same 1 nm points, summed by hand for comparison.
  for (int nm = 380; nm <= 780; ++nm) at1nm.push_back(Planck2856(nm));
  const double rh =
      chromalyst::testing::DerByHand(at1nm, "rhodopic", chromalyst::testing::kRhodopicD65);
  const double mel =
      chromalyst::testing::DerByHand(at1nm, "melanopic", chromalyst::testing::kMelanopicD65);
  // The ratios must differ clearly, or swapping rhodopic and melanopic would go unnoticed.
  ASSERT_GT(std::abs(rh - mel), 0.05);
  EXPECT_NEAR(Field(r.out, "der", r.out.find("\"rh\":")) / rh, 1, 1e-4);
  EXPECT_NEAR(Field(r.out, "der", r.out.find("\"mel\":")) / mel, 1, 1e-4);
  // EDI is 100 lx times the melanopic DER.
  EXPECT_NEAR(Field(r.out, "edi", r.out.find("\"mel\":")), 100 * mel, 0.01);
}

TEST_F(QualityCli, LightFarFromWhiteHasNoCctAndSaysWhy) {
  // A narrow green band lies 0.17 above the Planckian locus: no CCT, Duv or index.
  const ShellResult r =
      RunShell(CliPath() + " quality --spd " + WriteCsv("green.csv", 1, [](double nm) {
                 return std::exp(-std::pow((nm - 530) / 4.0, 2));
               }));
  ASSERT_EQ(r.status, 0);
  // Every CCT-based quantity is null for this light.
  for (const char* key : {"cct", "duv", "ra", "r9", "rf", "rg"})
    EXPECT_TRUE(std::isnan(Field(r.out, key))) << key;
  EXPECT_NE(r.out.find("\"notes\":[\"CCT undefined: the light lies 0.1"), std::string::npos)
      << r.out;
  EXPECT_GT(Field(r.out, "der", r.out.find("\"mel\":")), 0);  // α-opic needs no CCT
}

TEST_F(QualityCli, SpectraTooSparseToRateAreRefusedWithTheReason) {
  const std::string two = (dir_ / "two.csv").string();
  // Only two points, 100 nm apart.
  std::ofstream(two) << "nm,value\n500,1\n600,1\n";
  struct Case {
    std::string file, reason;
  };
  const Case cases[] = {
      {two, "The spectrum has 2 points"},
      {WriteCsv("coarse.csv", 25, [](double) { return 1.0; }), "The spectrum steps 25 nm"},
  };
  for (const Case& c : cases) {
    // Merge captures stderr, where the reason is written.
    const ShellResult r = RunShell(CliPath() + " quality --spd " + c.file, ErrorOutput::Merge);
    EXPECT_EQ(r.status, 2) << c.file;
    EXPECT_NE(r.out.find("chromalyst-cli quality: " + c.reason), std::string::npos) << r.out;
  }
}

TEST_F(QualityCli, BadUsageAndUnusableInputFail) {
  const std::string f2 = WriteF2();
  const std::string empty = (dir_ / "empty.bin").string();
  std::ofstream(empty).close();
  // Non-numeric and negative illuminance, an unknown plot extension, an extra input, --spd without
  // a file, an unknown option, an empty frame file and missing files.
  for (const std::string& args :
       {"--spd " + f2 + " --illuminance abc", "--spd " + f2 + " --illuminance -5",
        "--spd " + f2 + " --plot out.bmp", "--spd " + f2 + " " + empty, std::string("--spd"),
        std::string("--bogus"), empty, (dir_ / "missing.csv").string(),
        "--spd " + (dir_ / "missing.csv").string()}) {
    const ShellResult r = RunShell(CliPath() + " quality " + args);
    EXPECT_EQ(r.status, 2) << args;
    // Stdout alone is captured here, and it must stay empty on failure.
    EXPECT_TRUE(r.out.empty()) << args;
  }
}

// A plot that cannot be written (the file size limit, 512-byte blocks in sh)
// ends with status 1 and the cause, and leaves no file behind.
TEST_F(QualityCli, APlotThatCannotBeWrittenExitsWithOneAndLeavesNothing) {
  const std::string f2 = WriteF2();
  const std::string svg = (dir_ / "cvg.svg").string();
  // ulimit -f 1 caps files at one 512-byte block; 2>&1 comes first so stderr goes to the captured
  // pipe before stdout is discarded.
  const ShellResult r = RunShell(
      "ulimit -f 1; " + CliPath() + " quality --spd " + f2 + " --plot " + svg + " 2>&1 >/dev/null",
      ErrorOutput::Pass);
  // Status 1, a failed write, differs from the status 2 of bad usage.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "chromalyst-cli quality: The file \"" + svg +
                       "\" was not saved: it would exceed the file size limit.\n");
  // Only the input file remains: the partial plot was removed.
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_EQ(entry.path().filename().string(), "f2.csv");
}

}  // namespace
