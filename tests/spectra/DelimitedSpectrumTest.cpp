// Spectra as lines of text: the plain CSV and the exports of handheld
// spectrometers, each fixture written out here by hand.
#include <gtest/gtest.h>

#include "spectra/SpectrumFile.h"
#include "spectra/SpectrumTestSupport.h"

namespace chromalyst::spectra {
namespace {

using testing::ExpectRefusals;

// Each row differs in its separator and spacing (semicolon, tab, comma with spaces) and in its
// line end, and leading bytes, a comment line and a blank line come before the data; all three
// rows must still be read. The title is the file name without folder and extension: "dir/lamp.csv"
// gives "lamp".
TEST(CsvSpectrum, ReadsWithOrWithoutHeader) {
  const LoadedSpectrum loaded = ParseSpectrumText(
      "\xEF\xBB\xBFnm;rel\r\n# comment\n\n380; 0.5\r\n400\t1\n420 , 0.25\n", "dir/lamp.csv");
  EXPECT_EQ(loaded.format, SpectralFormat::Csv);
  EXPECT_EQ(loaded.document.spectrum.wavelengths, (std::vector<double>{380, 400, 420}));
  EXPECT_EQ(loaded.document.spectrum.values, (std::vector<double>{0.5, 1, 0.25}));
  // A plain CSV names no quantity, so the document falls back to a relative spectrum.
  EXPECT_EQ(loaded.document.spectralQuantity, "relative");
  EXPECT_EQ(loaded.title, "lamp");
  // Here the first line is numbers, so it is read as a point and not as a header: two lines give
  // two points.
  EXPECT_EQ(ParseSpectrumText("500,1\n600,2\n", "t").document.spectrum.size(), 2u);
}

// Messages start with the origin handed to the parser, here "t". A fault in one row adds its line
// number, counted from 1 with the header line included. Faults of the whole spectrum carry no
// line: all zero, fewer than two points, or lying outside 360-830 nm.
TEST(CsvSpectrum, RefusesWhatCannotBeSummedWithTheLine) {
  // A third field of true compares only part of the message, as for the extra column, where only
  // the line is fixed.
  ExpectRefusals({
      {"nm,v\n380,1\nabc,2\n",
       "t: line 3: expected two numbers, wavelength in nm and relative value"},
      {"380,1\n390\n", "t: line 2: expected two numbers, wavelength in nm and relative value"},
      {"nm,v\n380,1,2\n390,1\n", "t: line 2:", true},
      {"380,1\n370,1\n", "t: line 2: the wavelengths must ascend"},
      {"380,1\n390,-1\n", "t: line 2: the value must not be negative"},
      {"-380,1\n390,1\n", "t: line 1: the wavelength must be positive"},
      {"380,0\n390,0\n", "t: every value is zero"},
      {"380,1\n", "t: needs at least two points"},
      {"", "t: needs at least two points"},
      {"1000,1\n1100,1\n", "t: the spectrum lies outside 360-830 nm"},
      // Not finite, or so large that sums over the spectrum overflow; a first
      // line of numbers is data, never taken for the header.
      {"380,inf\n390,1\n", "t: line 1: the value is not a finite number"},
      {"nm,v\n380,1\n390,nan\n", "t: line 3: the value is not a finite number"},
      {"380,1\n390,1e999\n", "t: line 2: the value is not a finite number"},
      {"380,1\ninf,1\n", "t: line 2: the wavelength is not a finite number"},
      {"wavelength,value\n500,1e308\n510,1e308\n520,1e308\n",
       "t: line 2: the value is too large to sum (above 1e30); scale the spectrum down"},
  });
  // The largest value taken still sums to a finite colour.
  EXPECT_EQ(testing::Refusal("380,1e30\n780,1e30\n"), "accepted");
}

// A tab-separated export under a spreadsheet's name: a title line, a header
// block, the spectrum with its unit in each key, then a table that is no
// spectrum.
constexpr const char* kTabbedExport =
    "Warm lamp 2700K\r\n"
    "Date\t2024-05-03 14:07\r\n"
    "CCT [K]\t2712\r\n"
    "Peak wavelength [nm]\t611\r\n"
    "\r\n"
    "380nm\t0.0123\r\n"
    "381nm\t0.0125\t\r\n"
    "382 nm\t0.0130\r\n"
    "\r\n"
    "Hue bin\tRcs\tRhs\r\n"
    "1\t-0.04\t0.01\r\n"
    "2\t0.02\t0.00\r\n";

// Format and title come from the content and not from the ".xls" name. The first line is the
// title, and the key-value lines of the header block are passed over. Wavelengths with "nm"
// attached or spaced, and a trailing tab, are accepted. The blank line ends the spectrum, so the
// rows of the later table are never read as points.
TEST(HandheldSpectrum, ReadsTheSpectrumBetweenHeaderAndTables) {
  const LoadedSpectrum loaded = ParseSpectrumText(kTabbedExport, "exports/m1.xls");
  EXPECT_EQ(loaded.format, SpectralFormat::Handheld);
  EXPECT_EQ(loaded.document.spectrum.wavelengths, (std::vector<double>{380, 381, 382}));
  EXPECT_EQ(loaded.document.spectrum.values, (std::vector<double>{0.0123, 0.0125, 0.0130}));
  EXPECT_EQ(loaded.title, "Warm lamp 2700K");
}

// The first block has three points 200 nm apart and the second five points 100 nm apart. The loop
// puts each block first in turn, so the finer block wins by its spacing and not by its place.
// "Step 5nm,1" is not read as a point, and the title is the value of "Sample Name".
TEST(HandheldSpectrum, TakesTheFinestGridOfTwo) {
  const std::string coarse =
      "Spectral Data 380[nm],0.5\nSpectral Data 580[nm],1\nSpectral Data 780[nm],0.5\n";
  const std::string fine =
      "Spectral Data 380[nm],0.4\nSpectral Data 480[nm],0.8\nSpectral Data 580[nm],0.9\n"
      "Spectral Data 680[nm],0.7\nSpectral Data 780[nm],0.3\n";
  const std::string header = "Sample Name,Shelf 3\nModel,HH-1\nStep 5nm,1\n";
  for (const std::string& text : {header + coarse + fine, header + fine + coarse}) {
    const LoadedSpectrum loaded = ParseSpectrumText(text, "t.csv");
    EXPECT_EQ(loaded.format, SpectralFormat::Handheld);
    EXPECT_EQ(loaded.document.spectrum.wavelengths, (std::vector<double>{380, 480, 580, 680, 780}));
    EXPECT_EQ(loaded.document.spectrum.values, (std::vector<double>{0.4, 0.8, 0.9, 0.7, 0.3}));
    EXPECT_EQ(loaded.title, "Shelf 3");
  }
}

// Numeric rows after key-value lines make this a handheld export. The blank line ends the
// spectrum, so "X;95.0" is no point. With no title line, the title falls back to the stem of
// "t.txt".
TEST(HandheldSpectrum, PlainRowsAfterAHeaderBlock) {
  const LoadedSpectrum loaded = ParseSpectrumText(
      "Instrument;HH-2\nIntegration time;100 ms\n380;0.1\n390;0.2\n400;0.3\n\nX;95.0\n", "t.txt");
  EXPECT_EQ(loaded.format, SpectralFormat::Handheld);
  EXPECT_EQ(loaded.document.spectrum.wavelengths, (std::vector<double>{380, 390, 400}));
  EXPECT_EQ(loaded.title, "t");
}

TEST(HandheldSpectrum, RefusesBadRowsWithTheLine) {
  ExpectRefusals({
      {"Model\tHH-1\n380nm\t0.1\n390nm\t0.2\n385nm\t0.3\n",
       "t: line 4: the wavelengths must ascend"},
      {"Model\tHH-1\n380nm\t0.1\n390nm\t-0.2\n", "t: line 3: the value must not be negative"},
      {"Model\tHH-1\n380nm\t1e308\n390nm\t1e308\n", "t: line 2: the value is too large", true},
      {"Model\tHH-1\n380nm\t0.1\n", "t: needs at least two points"},
      {"Model\tHH-1\nDate\t2024-05-03\nNote\tdark\n",
       "t: no spectrum found: no line holds a wavelength and a value"},
  });
}

}  // namespace
}  // namespace chromalyst::spectra
