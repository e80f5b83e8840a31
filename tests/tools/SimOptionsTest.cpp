/*
 * Tests the simulator's command-line parsing and its table of named sources. ParseSimArgs is given
 * one full argument list and checked field by field, then a bare --pty list to check defaults.
 * Every one of a list of bad argument sets must throw Error. SourceSpectrum must resolve every
 * name from SourceNames and reject near-miss names.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/Error.h"
#include "sim/SimOptions.h"
#include "sim/SourceSpectra.h"

namespace chromalyst::sim {
namespace {

TEST(SimOptions, ParsesEveryOption) {
  // Options take their value as the next argument or after '='. Flags such as --drift, --line-rate
  // and --marker-in-body take none.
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

  // With only --pty, frames stays unset, the interval is 1000 ms, the head is luminance and the
  // silence after a cut is 6000 ms.
  const SimOptions d = ParseSimArgs({"--pty"});
  EXPECT_TRUE(d.pty);
  EXPECT_FALSE(d.frames.has_value());
  EXPECT_EQ(d.intervalMs, 1000);
  EXPECT_EQ(d.head, Head::Luminance);
  EXPECT_EQ(d.truncateSilenceMs, 6000);
  EXPECT_TRUE(ParseSimArgs({"--help"}).help);
}

TEST(SimOptions, RefusesBadOptions) {
  // Each set breaks one rule. The rules are: output missing or doubled, an unknown option, a
  // missing or malformed number, an out-of-range value, an option lacking the one it needs, a
  // value given to a flag, or a named source with an --spd file.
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
    // Joins the arguments so a failure names the set that did not throw.
    for (const auto& a : args) line += a + " ";
    EXPECT_THROW(ParseSimArgs(args), Error) << line;
  }
}

TEST(SimSources, KnowsEveryNamedSource) {
  for (const std::string& name : SourceNames()) {
    const auto s = SourceSpectrum(name);
    // Every named source has at least 81 samples.
    EXPECT_GE(s.size(), 81u) << name;
  }
  // The near-miss names F13, F01 and led are refused.
  EXPECT_THROW(SourceSpectrum("F13"), Error);
  EXPECT_THROW(SourceSpectrum("F01"), Error);
  EXPECT_THROW(SourceSpectrum("led"), Error);
}

}  // namespace
}  // namespace chromalyst::sim
