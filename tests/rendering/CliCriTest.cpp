// chromalyst-cli cri, run as the user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "colorimetry/Cri.h"
#include "colorimetry/Ppfd.h"
#include "fakes/ShellCommand.h"
#include "link/FrameCodec.h"
#include "platform/spreadsheet/Workbook.h"
#include "rendering/SpreadsheetTestSupport.h"
#include "sim/FrameSynthesis.h"

namespace chromalyst {
namespace {

// Result of one cli run: status stays -1 unless the process exited normally, and out holds
// standard output only, because Cli sends standard error to /dev/null.
struct CliRun {
  int status = -1;
  std::string out;
};

// Runs the built binary under CHROMALYST_BUILD_DIR through the shell and reads all of its standard
// output in 4096-byte chunks until fread returns 0; pclose then yields the wait status, from which
// the exit code is taken.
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

// Reads the number after `"key": ` in the printed JSON; the offset adds the key's length plus 4
// for the two quotes, the colon and the single space, so for "ra" strtod starts just past `"ra":
// `. The printout must use exactly that spacing.
double Number(const std::string& json, const std::string& key) {
  const auto at = json.find("\"" + key + "\": ");
  EXPECT_NE(at, std::string::npos) << key;
  return std::strtod(json.c_str() + at + key.size() + 4, nullptr);
}

// WriteFrames writes the encoded frames back to back into one frames.bin, replacing any earlier
// file; an empty list gives an empty file.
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
  std::string WriteCsvOf(const colorimetry::Spectrum& s) {
    const auto path = folder_.Path() / "spectrum.csv";
    std::ofstream out(path);
    // 17 significant digits let each double read back unchanged, so the cli rates exactly the
    // spectrum held in memory.
    out.precision(17);
    for (std::size_t i = 0; i < s.size(); ++i)
      out << s.wavelengths[i] << ',' << s.values[i] << '\n';
    return path.string();
  }
  testing::TempFolder folder_;
};

// The D65 frame comes first and F2 last; the printed indices and the unit caption must come from
// F2 alone.
TEST_F(CliCriTest, LastGoodFrameGivesTheWindowsIndicesAndWorkbook) {
  const FrameFields f2 =
      sim::SynthesiseFrame(colorimetry::IlluminantF(2), sim::Head::Illuminance, 1250);
  const std::string frames = WriteFrames(
      {sim::SynthesiseFrame(colorimetry::IlluminantD65(), sim::Head::Illuminance, 9), f2});
  // The window computes from the decoded record's 61 points, as the cli does.
  TMeasurement m;
  // The expected values come from the decoded record rather than from the F2 table itself, because
  // the 61 stored points are all that the cli sees.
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
  // The irradiance is the photon-flux result for the same 61 points scaled to the frame's 1250 lx.
  EXPECT_DOUBLE_EQ(Number(r.out, "ee"), colorimetry::PhotonFlux(s, 1250).irradiance);
  EXPECT_GT(Number(r.out, "par"), 0);
  auto saved = rendering::OpenCriWorkbook(book);
  // Cells are addressed as {row, column}: {4, 6} is F4, which holds Ra rounded to a whole number,
  // and {26, 7} is G26, the unit caption.
  EXPECT_EQ(saved->Text({4, 6}, {'.'}), std::to_string(std::lround(expected.ra)));
  EXPECT_EQ(saved->Text({26, 7}, {'.'}), "lx");
}

// Each refused input exits with status 2: an empty frames file, a CSV with a non-numeric value,
// --spd with no path, and --spd given together with a frames file.
TEST_F(CliCriTest, FailuresHaveTheirExitStatus) {
  EXPECT_EQ(Cli(WriteFrames({})).status, 2);  // no frame at all
  const auto bad = folder_.Path() / "bad.csv";
  std::ofstream(bad) << "nm,value\n380,1\n385,x\n";
  EXPECT_EQ(Cli("--spd " + bad.string()).status, 2);
  EXPECT_EQ(Cli("--spd").status, 2);
  EXPECT_EQ(Cli("--spd " + bad.string() + " frames.bin").status, 2);
}

TEST_F(CliCriTest, SpectraTooSparseToRateAreRefusedWithTheReason) {
  // Two points gave Ra 95 once; a 25 nm grid and a range inside 400-700 nm say as little.
  struct Case {
    const char* rows;
    const char* reason;
  };
  // The three cases are too few points, a 25 nm step, and a range that stops short of 380 and 780
  // nm; only the start of each reason is matched.
  const Case cases[] = {
      {"500,1\n600,1\n", "The spectrum has 2 points; rating a light needs at least 3."},
      {"380,1\n405,1\n430,1\n455,1\n480,1\n505,1\n530,1\n555,1\n580,1\n605,1\n630,1\n"
       "655,1\n680,1\n705,1\n780,1\n",
       "The spectrum steps 25 nm from 380 to 405 nm"},
      {"420,1\n440,1\n460,1\n480,1\n500,1\n520,1\n540,1\n560,1\n580,1\n600,1\n620,1\n"
       "640,1\n660,1\n680,1\n700,1\n",
       "The spectrum covers 420 to 700 nm"},
  };
  for (const Case& c : cases) {
    const auto csv = folder_.Path() / "sparse.csv";
    std::ofstream(csv) << "nm,value\n" << c.rows;
    // Standard error is merged into out here, because the reason is printed there, prefixed by
    // "chromalyst-cli cri: ".
    const chromalyst::testing::ShellResult r =
        chromalyst::testing::RunShell(chromalyst::testing::CliPath() + " cri --spd " + csv.string(),
                                      chromalyst::testing::ErrorOutput::Merge);
    EXPECT_EQ(r.status, 2) << c.reason;
    EXPECT_NE(r.out.find(std::string("chromalyst-cli cri: ") + c.reason), std::string::npos)
        << r.out;
  }
}

// 380-780 nm at 1 nm: a narrow band at `peak` nm over `white` parts of a 3000 K radiator.
colorimetry::Spectrum BandOverWhite(double peak, double white) {
  // The 3000 K radiator spans 380 to 780 nm at 1 nm, so 401 points. Each value is `white`
  // hundredths of the radiator plus a Gaussian of height 1 and width parameter 4 nm; at the peak
  // with white 0 the value is exactly 1.
  colorimetry::Spectrum s = colorimetry::Planck(3000, 380, 780, 1);
  for (std::size_t i = 0; i < s.size(); ++i)
    s.values[i] = white * s.values[i] / 100 + std::exp(-std::pow((s.wavelengths[i] - peak) / 4, 2));
  return s;
}

TEST_F(CliCriTest, BothInputsAgreeOnWhetherTheLightHasACct) {
  // CIE 015 defines CCT and Duv within 0.05 of the Planckian locus. A green band lies
  // 0.17 above it; with 0.05 parts of white it comes to about 0.076, with 0.15 to about
  // 0.034. The spectrum file and the instrument's frame of the same light agree on each.
  struct Case {
    double white;
    int status;
  };
  // Status 3 means the light has no CCT, status 0 that it was rated; the two weaker white levels
  // stay too far from the locus.
  for (const Case& c : {Case{0, 3}, Case{0.05, 3}, Case{0.15, 0}}) {
    SCOPED_TRACE(c.white);
    const colorimetry::Spectrum light = BandOverWhite(530, c.white);
    const auto csv = folder_.Path() / "light.csv";
    {
      std::ofstream out(csv);
      out.precision(17);
      for (std::size_t i = 0; i < light.size(); ++i)
        out << light.wavelengths[i] << ',' << light.values[i] << '\n';
    }
    const CliRun file = Cli("--spd " + csv.string());
    const CliRun frame =
        Cli(WriteFrames({sim::SynthesiseFrame(light, sim::Head::Illuminance, 100)}));
    EXPECT_EQ(file.status, c.status);
    EXPECT_EQ(frame.status, c.status);
    if (c.status == 0) {
      // Duv is checked only for the rated case; a refused light prints no duv to read.
      EXPECT_LT(std::abs(Number(frame.out, "duv")), 0.05);
    }
  }
  const chromalyst::testing::ShellResult why = chromalyst::testing::RunShell(
      chromalyst::testing::CliPath() + " cri --spd " + WriteCsvOf(BandOverWhite(530, 0)),
      chromalyst::testing::ErrorOutput::Merge);
  // With no white the band lies about 0.17 from the locus, so the reason begins with that
  // distance.
  EXPECT_NE(why.out.find("CCT undefined: the light lies 0.1"), std::string::npos) << why.out;
}

TEST_F(CliCriTest, TheIndicesUseTheSpectrumsOwnCct) {
  // The instrument sends no CCT for this frame; its spectrum has one, and CIE 13.3 rates
  // a spectrum with its own: rated, with the instrument's (none) beside it.
  FrameFields a = sim::SynthesiseFrame(colorimetry::IlluminantA(), sim::Head::Illuminance, 50);
  // A CCT of 0 from the instrument prints instrument_cct as null, yet the indices are still rated
  // at the spectrum's own CCT, about 2856 K for illuminant A.
  a.cct = 0;
  const CliRun r = Cli(WriteFrames({a}));
  ASSERT_EQ(r.status, 0);
  EXPECT_NEAR(Number(r.out, "cct"), 2856, 1);
  EXPECT_NE(r.out.find("\"instrument_cct\": null"), std::string::npos) << r.out;
  // A nonzero instrument CCT is printed as it came in, beside the spectrum's own.
  a.cct = 2900;
  EXPECT_EQ(Number(Cli(WriteFrames({a})).out, "instrument_cct"), 2900);
}

TEST_F(CliCriTest, CsvSpectrumWithIlluminance) {
  const auto csv = folder_.Path() / "d65.csv";
  {
    std::ofstream out(csv);
    // A header row and ';' as the separator are accepted as well as ','.
    out << "wavelength;value\n";
    const colorimetry::Spectrum& d65 = colorimetry::IlluminantD65();
    for (std::size_t i = 0; i < d65.size(); ++i)
      out << d65.wavelengths[i] << ";" << d65.values[i] << "\n";
  }
  const CliRun r = Cli("--spd " + csv.string() + " --illuminance 1000");
  ASSERT_EQ(r.status, 0);
  EXPECT_NEAR(Number(r.out, "cct"), 6504, 2);
  // This CCT is rated against the daylight reference, where the F2 test above gets "planckian".
  EXPECT_NE(r.out.find("\"reference\": \"daylight\""), std::string::npos);
  EXPECT_GT(Number(r.out, "ra"), 99.5);
  // At 1000 lx a PAR of about 18.5 divides down to 0.0185 per lux, within 0.001 of the D65 figure.
  EXPECT_NEAR(Number(r.out, "par") / 1000, 0.0185, 0.001);  // D65: about 18.5 µmol/s/m² per klx
  const CliRun without = Cli("--spd " + csv.string());
  // Without --illuminance the spectrum has no absolute scale, so ppfd prints null.
  EXPECT_NE(without.out.find("\"ppfd\": null"), std::string::npos) << without.out;
}

}  // namespace
}  // namespace chromalyst
