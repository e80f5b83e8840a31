#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/Error.h"
#include "sim/SimOptions.h"
#include "sim/SourceSpectra.h"

namespace chromalyst::sim {
namespace {

TEST(SimOptions, ParsesEveryOption) {
  const SimOptions o = ParseSimArgs({"--output",
                                     "-",
                                     "--frames",
                                     "5",
                                     "--interval-ms=0",
                                     "--line-rate",
                                     "--source",
                                     "F7",
                                     "--head",
                                     "illuminance",
                                     "--value",
                                     "12.5",
                                     "--drift",
                                     "--noise",
                                     "--seed",
                                     "42",
                                     "--bad-checksum-every",
                                     "3",
                                     "--truncate-every",
                                     "4",
                                     "--truncate-silence-ms",
                                     "7000",
                                     "--noise-bytes",
                                     "10",
                                     "--silence-after",
                                     "2",
                                     "--silence-ms",
                                     "30000",
                                     "--marker-in-body"});
  EXPECT_EQ(o.output, "-");
  EXPECT_FALSE(o.pty);
  EXPECT_EQ(o.frames, 5u);
  EXPECT_EQ(o.intervalMs, 0);
  EXPECT_TRUE(o.lineRate);
  EXPECT_EQ(o.source, "F7");
  EXPECT_EQ(o.head, Head::Illuminance);
  EXPECT_DOUBLE_EQ(o.value, 12.5);
  EXPECT_TRUE(o.drift && o.noise && o.markerInBody);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.badChecksumEvery, 3u);
  EXPECT_EQ(o.truncateEvery, 4u);
  EXPECT_EQ(o.truncateSilenceMs, 7000);
  EXPECT_EQ(o.noiseBytes, 10u);
  EXPECT_EQ(o.silenceAfter, 2u);
  EXPECT_EQ(o.silenceMs, 30000);

  const SimOptions d = ParseSimArgs({"--pty"});
  EXPECT_TRUE(d.pty);
  EXPECT_FALSE(d.frames.has_value());
  EXPECT_EQ(d.intervalMs, 1000);
  EXPECT_EQ(d.head, Head::Luminance);
  EXPECT_EQ(d.truncateSilenceMs, 6000);
  EXPECT_TRUE(ParseSimArgs({"--help"}).help);
}

TEST(SimOptions, RefusesBadOptions) {
  const std::vector<std::vector<std::string>> bad{
      {},                          // no output chosen
      {"--pty", "--output", "x"},  // both
      {"--pty", "--bogus"},
      {"--pty", "--frames"},  // value missing
      {"--pty", "--frames", "0"},
      {"--pty", "--frames", "3x"},
      {"--pty", "--interval-ms", "-1"},
      {"--pty", "--head", "radiance"},
      {"--pty", "--value", "nan"},
      {"--pty", "--value", "-1"},
      {"--pty", "--value", "429496730"},  // value × 10 beyond 32 bits
      {"--pty", "--seed", "4294967296"},
      {"--pty", "--bad-checksum-every", "0"},
      {"--pty", "--noise-bytes", "1000001"},
      {"--pty", "--silence-ms", "100"},  // without --silence-after
      {"--pty", "--line-rate=1"},
      {"--pty", "--source", "A", "--spd", "x.csv"},
  };
  for (const auto& args : bad) {
    std::string line;
    for (const auto& a : args) line += a + " ";
    EXPECT_THROW(ParseSimArgs(args), Error) << line;
  }
}

TEST(SimSources, KnowsEveryNamedSource) {
  for (const std::string& name : SourceNames()) {
    const auto s = SourceSpectrum(name);
    EXPECT_GE(s.size(), 81u) << name;
  }
  EXPECT_THROW(SourceSpectrum("F13"), Error);
  EXPECT_THROW(SourceSpectrum("F01"), Error);
  EXPECT_THROW(SourceSpectrum("led"), Error);
}

TEST(SimSources, ReadsSpdCsvWithOrWithoutHeader) {
  const auto s =
      ParseSpdCsv("\xEF\xBB\xBFnm;rel\r\n# comment\n\n380; 0.5\r\n400\t1\n420 , 0.25\n", "t");
  EXPECT_EQ(s.wavelengths, (std::vector<double>{380, 400, 420}));
  EXPECT_EQ(s.values, (std::vector<double>{0.5, 1, 0.25}));
  EXPECT_EQ(ParseSpdCsv("500,1\n600,2\n", "t").size(), 2u);
}

TEST(SimSources, RefusesBadSpdFilesWithTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c :
       {Case{"nm,v\n380,1\nabc,2\n", "t: line 3"}, Case{"380,1\n390\n", "t: line 2"},
        Case{"nm,v\n380,1,2\n390,1\n", "t: line 2"}, Case{"380,1\n370,1\n", "ascend"},
        Case{"380,1\n390,-1\n", "negative"}, Case{"380,0\n390,0\n", "zero"},
        Case{"380,1\n", "two points"}, Case{"", "two points"},
        Case{"1000,1\n1100,1\n", "outside"}}) {
    try {
      ParseSpdCsv(c.text, "t");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(SimSources, LoadsAFileAndNamesAMissingOne) {
  const auto path = std::filesystem::temp_directory_path() / "sim_spd_test.csv";
  std::ofstream(path) << "wavelength,value\n380,1\n780,1\n";
  EXPECT_EQ(LoadSpdCsv(path.string()).size(), 2u);
  std::filesystem::remove(path);
  try {
    LoadSpdCsv(path.string());
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos);
  }
  EXPECT_THROW(LoadSpdCsv(std::filesystem::temp_directory_path().string()), Error);
}

}  // namespace
}  // namespace chromalyst::sim
