// Spectrum files on disk: the format comes from the content, the size is
// bounded, and a file that cannot be read is named.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "fakes/TempFolder.h"
#include "platform/Error.h"
#include "spectra/SpectrumFile.h"

namespace chromalyst::spectra {
namespace {

namespace fs = std::filesystem;

class SpectrumFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }
  // Returns the message of the Error thrown while reading, or "accepted" when the file is read.
  std::string Refusal(const std::string& path) {
    try {
      ReadSpectrumFile(path);
    } catch (const Error& e) {
      return e.what();
    }
    return "accepted";
  }
  chromalyst::testing::TempFolder folder_;
  const fs::path& dir_ = folder_.Path();
};

// Each file's extension names a different format than its content, and the expected format follows
// the content. A handheld file without a title line takes the name's stem, "lamp", while TM-27
// takes its Description.
TEST_F(SpectrumFileTest, FormatComesFromTheContentWhateverTheName) {
  const struct {
    const char* name;
    const char* text;
    SpectralFormat format;
    const char* title;
  } cases[] = {
      {"lamp.xls", "Model\tHH-1\nDate\t2024-05-03\n380nm\t1\n780nm\t1\n", SpectralFormat::Handheld,
       "lamp"},
      {"lamp.csv",
       "<IESTM2714><Header><Description>Golden sample</Description></Header>"
       "<SpectralDistribution><SpectralData wavelength='380'>1</SpectralData>"
       "<SpectralData wavelength='780'>1</SpectralData></SpectralDistribution></IESTM2714>",
       SpectralFormat::Tm27, "Golden sample"},
      {"lamp.spdx", "380,1\n780,1\n", SpectralFormat::Csv, "lamp"},
  };
  for (const auto& c : cases) {
    const LoadedSpectrum loaded = ReadSpectrumFile(Write(c.name, c.text));
    EXPECT_EQ(loaded.format, c.format) << c.name;
    EXPECT_EQ(loaded.title, c.title) << c.name;
    EXPECT_EQ(loaded.document.spectrum.wavelengths, (std::vector<double>{380, 780})) << c.name;
  }
}

TEST_F(SpectrumFileTest, RefusesWhatCannotBeReadAndNamesTheFile) {
  const std::string missing = (dir_ / "missing.csv").string();
  // The system's reason follows the path, both for a missing file and for a directory given as a
  // file.
  EXPECT_EQ(Refusal(missing), "cannot open " + missing + ": No such file or directory");
  EXPECT_EQ(Refusal(dir_.string()), "cannot read " + dir_.string() + ": Is a directory");
  EXPECT_THROW(ReadSpectrumFile(missing), UnreadableFile);

  std::string large = "nm,value\n";
  const std::string line(1023, '1');
  while (large.size() <= kMaxSpectrumFileBytes) large += line + "\n";
  const std::string path = Write("large.csv", large);
  // The "4 MiB" in the message is tied to the value of kMaxSpectrumFileBytes.
  EXPECT_EQ(Refusal(path), path + ": too large for a spectrum (more than 4 MiB)");

  // A parse fault names the file by the path passed in, followed by the line.
  const std::string bad = Write("bad.csv", "380,1\n390,x\n");
  EXPECT_EQ(Refusal(bad),
            bad + ": line 2: expected two numbers, wavelength in nm and relative value");
}

}  // namespace
}  // namespace chromalyst::spectra
