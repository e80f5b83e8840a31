// --spd in every program that takes it, run as a user runs them: each format
// gives the same light, and what cannot be summed ends with status 2, the
// reason and the line.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "colorimetry/Colorimetry.h"
#include "fakes/ShellCommand.h"
#include "fakes/TempFolder.h"

namespace chromalyst::spectra {
namespace {

namespace fs = std::filesystem;
using chromalyst::testing::CliPath;
using chromalyst::testing::ErrorOutput;
using chromalyst::testing::RunShell;
using chromalyst::testing::SimPath;

// Gives each test its own temporary folder. Write stores the text in binary mode, so carriage
// returns reach the file unchanged, and it returns the full path to put on a command line.
class SpectrumCliTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }
  chromalyst::testing::TempFolder folder_;
  // A reference into folder_, bound at construction. It must stay declared after folder_, since
  // members are built in declaration order.
  const fs::path& dir_ = folder_.Path();
};

// CIE illuminant A in each format, every 5 nm from 380 to 780 nm.
std::string IlluminantAIn(const std::string& format) {
  // All three formats get the same points, those of the table from 380 to 780 nm inclusive. Any
  // difference in the programs' output can then come only from how each format is read.
  const colorimetry::Spectrum& a = colorimetry::IlluminantA();
  std::ostringstream out;
  if (format == "tm27") {
    out << "<?xml version=\"1.0\"?>\n<x:IESTM2714 xmlns:x=\"http://www.ies.org/iestm2714\">"
           "<x:Header><x:Description>A</x:Description></x:Header><x:SpectralDistribution>\n";
  } else if (format == "handheld") {
    out << "Model\tHH-1\r\nDate\t2024-05-03\r\n";
  } else {
    out << "nm,value\n";
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a.wavelengths[i] < 380 || a.wavelengths[i] > 780) continue;
    if (format == "tm27") {
      out << "<x:SpectralData wavelength=\"" << a.wavelengths[i] << "\">" << a.values[i]
          << "</x:SpectralData>\n";
    } else if (format == "handheld") {
      // Handheld rows attach "nm" to the wavelength and end each line with a carriage return and
      // line feed.
      out << a.wavelengths[i] << "nm\t" << a.values[i] << "\r\n";
    } else {
      out << a.wavelengths[i] << "," << a.values[i] << "\n";
    }
  }
  if (format == "tm27") out << "</x:SpectralDistribution></x:IESTM2714>\n";
  return out.str();
}

// The CSV run is the reference. cri, quality and the simulator, fed the TM-27 and handheld files,
// must print exactly the same text, so a value read even slightly differently shows up as a
// difference.
TEST_F(SpectrumCliTest, EveryFormatGivesTheSameLight) {
  const std::string csv = Write("a.csv", IlluminantAIn("csv"));
  const std::string tm27 = Write("a.spdx", IlluminantAIn("tm27"));
  const std::string handheld = Write("a.xls", IlluminantAIn("handheld"));
  const auto cri = [](const std::string& file) {
    return RunShell(CliPath() + " cri --spd " + file);
  };
  const auto sim = [](const std::string& file) {
    // The simulator writes one frame to standard output, and the CLI decodes it from standard
    // input; both are given as "-".
    return RunShell(SimPath() + " --spd " + file + " --frames 1 --output - | " + CliPath() +
                    " decode --json -");
  };
  const auto fromCsv = cri(csv);
  ASSERT_EQ(fromCsv.status, 0);
  // Illuminant A: CCT 2856 K.
  EXPECT_NE(fromCsv.out.find("\"cct\": 285"), std::string::npos) << fromCsv.out;
  const auto simCsv = sim(csv);
  ASSERT_EQ(simCsv.status, 0);
  for (const std::string& file : {tm27, handheld}) {
    const auto r = cri(file);
    EXPECT_EQ(r.status, 0) << file;
    EXPECT_EQ(r.out, fromCsv.out) << file;
    EXPECT_EQ(RunShell(CliPath() + " quality --spd " + file).out,
              RunShell(CliPath() + " quality --spd " + csv).out)
        << file;
    EXPECT_EQ(sim(file).out, simCsv.out) << file;
  }
}

// Three values of 1e308 are each finite, but their sum overflows; the TM-27 file holds inf on its
// third line. Standard error is merged into the output so the message can be found there, and each
// message starts with the path as given.
TEST_F(SpectrumCliTest, SpectraThatCannotBeSummedEndWithStatus2AndTheLine) {
  const std::string huge = Write("huge.csv", "nm,value\n500,1e308\n510,1e308\n520,1e308\n");
  const std::string infinite = Write("inf.spdx",
                                     "<IESTM2714><SpectralDistribution>\n"
                                     "<SpectralData wavelength='500'>1</SpectralData>\n"
                                     "<SpectralData wavelength='510'>inf</SpectralData>\n"
                                     "</SpectralDistribution></IESTM2714>\n");
  const struct {
    std::string command;
    std::string message;
  } cases[] = {
      {CliPath() + " cri --spd " + huge, huge + ": line 2: the value is too large to sum"},
      {CliPath() + " quality --spd " + huge, huge + ": line 2: the value is too large to sum"},
      {SimPath() + " --frames 1 --output /dev/null --spd " + huge,
       huge + ": line 2: the value is too large to sum"},
      {CliPath() + " cri --spd " + infinite,
       infinite + ": line 3: the value is not a finite number"},
  };
  for (const auto& c : cases) {
    const auto r = RunShell(c.command, ErrorOutput::Merge);
    EXPECT_EQ(r.status, 2) << c.command << "\n" << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.command << "\n" << r.out;
  }
}

}  // namespace
}  // namespace chromalyst::spectra
