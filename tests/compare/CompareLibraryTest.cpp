// compare and history compare on a measurement library, run as a user runs
// them: stored measurements as references and as tests.
#include <QCoreApplication>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "colorimetry/Colorimetry.h"
#include "fakes/ShellCommand.h"
#include "fakes/TempFolder.h"
#include "link/FrameCodec.h"
#include "sim/FrameSynthesis.h"
#include "store/Derivation.h"
#include "store/Store.h"

namespace chromalyst::compare {
namespace {

using chromalyst::testing::CliPath;
using chromalyst::testing::ErrorOutput;
using chromalyst::testing::RunShell;
using chromalyst::testing::ShellResult;

bool Holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Unlike the helper in the CLI test, a missing key returns NaN without adding a failure of its
// own; the EXPECT_EQ or EXPECT_NEAR that receives NaN still fails.
double Number(const std::string& json, const std::string& key) {
  const auto at = json.find("\"" + key + "\": ");
  if (at == std::string::npos) return NAN;
  return std::strtod(json.c_str() + at + key.size() + 4, nullptr);
}

// A library holding two frames of the virtual instrument at 500 lx:
// id 1 illuminant A, id 2 D65.
class CompareLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // QCoreApplication keeps references to argc and argv, so they are static and outlive it; an
    // application built by an earlier test is reused.
    static int argc = 1;
    static char name[] = "compare-library-test";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
    // Each test gets a new library in its own temporary folder.
    db_ = (folder_.Path() / "library.sqlite").string();
    const auto library = store::Store::Open(store::ParseLocation(db_));
    store::Deriver deriver;
    std::vector<store::Measurement> batch;
    // Inserted in this order, so the class comment's ids hold: 1 for illuminant A and 2 for D65.
    for (const auto& [spectrum, sample] : {std::pair{&colorimetry::IlluminantA(), "lamp A"},
                                           {&colorimetry::IlluminantD65(), "D65"}}) {
      const auto bytes = EncodeFrame(sim::SynthesiseFrame(*spectrum, sim::Head::Illuminance, 500));
      store::CapturedFrame frame;
      frame.bytes.assign(bytes.begin(), bytes.end());
      // batch.size() is 0 and then 1, so the two frames get different capture times.
      frame.takenAtMs = 1700000000000 + static_cast<std::int64_t>(batch.size());
      frame.sample = sample;
      batch.push_back(deriver.FromFrame(frame));
    }
    library->Insert(batch);
  }
  ShellResult Cli(const std::string& arguments) {
    // Every command is pointed at this test's library, and its error messages are merged into out.
    return RunShell(CliPath() + " " + arguments + " --db " + db_, ErrorOutput::Merge);
  }

  chromalyst::testing::TempFolder folder_;
  std::string db_;
};

TEST_F(CompareLibraryTest, StoredMeasurementsAsReferenceAndTest) {
  const ShellResult self = Cli("compare --reference id:1 --id 1 --json");
  ASSERT_EQ(self.status, 0) << self.out;
  for (const char* key : {"dx", "dy", "duv_prime", "dcct", "dduv"}) {
    EXPECT_EQ(Number(self.out, key), 0) << key;
  }
  EXPECT_TRUE(Holds(self.out, "\"ssi\": 100,")) << self.out;

  // A against D65 as the instrument sends them (chromaticity in steps of
  // 1e-4): by hand from CIE 015, 0.44757 - 0.31272 and 0.40745 - 0.32903;
  // both at 500 lx.
  const ShellResult r = Cli("compare --reference id:2 --id 1 --json");
  ASSERT_EQ(r.status, 0) << r.out;
  // Wider than the 2e-5 used for tables, because the frames carry chromaticity rounded to 1e-4.
  EXPECT_NEAR(Number(r.out, "dx"), 0.13485, 2e-4);
  EXPECT_NEAR(Number(r.out, "dy"), 0.07842, 2e-4);
  // Same head and same 500 lx on both sides, so the ratio is exactly 1.
  EXPECT_EQ(Number(r.out, "photometric_ratio"), 1);
  EXPECT_TRUE(Holds(r.out, "\"test\": \"id:1\", \"id\": 1,")) << r.out;

  // The A frame misses the illuminant A table only by the 1e-4 rounding, which stays within
  // 0.0005; the D65 frame is far outside, so it exits with 4.
  EXPECT_EQ(Cli("compare --reference illuminant:A --id 1 --max-duv 0.0005").status, 0);
  EXPECT_EQ(Cli("compare --reference illuminant:A --id 2 --max-duv 0.0005").status, 4);
}

TEST_F(CompareLibraryTest, HistoryCompareCountsInAndOut) {
  // Runs over every stored measurement: one JSON line each plus a count line; any measurement
  // outside the tolerance makes the exit status 4.
  const ShellResult r = Cli("history compare --reference illuminant:A --max-duv 0.001 --json");
  EXPECT_EQ(r.status, 4);
  ASSERT_EQ(r.lines.size(), 3u) << r.out;
  EXPECT_TRUE(Holds(r.out, "\"test\": \"lamp A\", \"id\": 1,")) << r.out;
  EXPECT_TRUE(Holds(r.lines[0] + r.lines[1] + r.lines[2], "\"inside\": true}")) << r.out;
  EXPECT_TRUE(Holds(r.out, "\"inside\": false}")) << r.out;
  EXPECT_TRUE(Holds(r.out, "2 measurements: 1 within tolerance, 1 outside")) << r.out;

  // The quotes stop the shell from expanding the pattern; only "lamp A" matches it.
  const ShellResult one = Cli("history compare --reference id:1 --sample 'lamp*' --text");
  EXPECT_EQ(one.status, 0) << one.out;
  ASSERT_EQ(one.lines.size(), 3u) << one.out;  // header, one row, the count
  EXPECT_EQ(one.lines[2], "1 measurement");
}

TEST_F(CompareLibraryTest, FailuresHaveTheirExitStatus) {
  const struct {
    std::string arguments;
    int status;
    std::string message;
  } cases[] = {
      {"compare --reference id:99 --id 1", 2, "holds no measurement 99"},
      {"compare --reference id:1 --id 99", 2, "holds no measurement 99"},
      {"compare --reference id:1 --id 1 --spd x.csv", 2, "give one test"},
      {"history compare --max-duv 0.001", 2, "compare needs --reference REF"},
      {"history compare --reference id:99", 2, "holds no measurement 99"},
  };
  for (const auto& c : cases) {
    const ShellResult r = Cli(c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.out;
    EXPECT_TRUE(Holds(r.out, c.message)) << c.arguments << "\n" << r.out;
  }
  const ShellResult missing = RunShell(
      CliPath() + " compare --reference id:1 --id 1 --db " + db_ + ".missing", ErrorOutput::Merge);
  EXPECT_EQ(missing.status, 1) << missing.out;
  EXPECT_TRUE(Holds(missing.out, "no measurement library")) << missing.out;
}

}  // namespace
}  // namespace chromalyst::compare
