/*
 * Tests the dominant-wavelength search over the spectral-locus table. BuildLocusTable gives a text
 * grid: a header row, the locus rows in wavelength order, and a closing row that repeats the
 * first. ComputeDominantWavelength takes a measurement's x,y, writes a distance into column 3 of
 * each locus row, and sets Wavelength, Purity and WavelengthKind. It returns the labels and the
 * line through white to draw. ClearDominantWhenDark gives "NaN" texts only for a point at 0,0.
 */
#include "measurement/DominantWavelength.h"

#include <gtest/gtest.h>

#include "platform/format/NumberParse.h"

namespace chromalyst::measurement {
namespace {

constexpr format::FormatSettings kDot{'.'};
constexpr format::FormatSettings kComma{','};

// Only the chromaticity is set, because the search reads nothing else.
TMeasurement Chroma(float x, float y) {
  TMeasurement m;
  m.ChromaX = x;
  m.ChromaY = y;
  return m;
}

TEST(BuildLocusTableTest, WritesTheLocusWithTheUsersSeparator) {
  LocusGrid dot = BuildLocusTable(kDot);
  LocusGrid comma = BuildLocusTable(kComma);
  // Row 0 is the header. Locus rows start at row 1 with 380 nm and end at row 65 with 780 nm.
  EXPECT_EQ(comma[0], (std::array<std::string, 4>{"l,нм", "x", "y", "d"}));
  EXPECT_EQ(comma[1][0], "380");
  EXPECT_EQ(comma[1][1], "0,17411");
  EXPECT_EQ(comma[3][1], "0,17380");  // the trailing zero stays
  EXPECT_EQ(dot[3][1], "0.17380");
  EXPECT_EQ(dot[47][0], "610");
  EXPECT_EQ(dot[63][0], "690");
  EXPECT_EQ(dot[64][0], "700");
  EXPECT_EQ(dot[65][0], "780");
  EXPECT_EQ(dot[65][2], "0.26326");
  // Row 66 repeats row 1 to close the curve, with an empty distance.
  EXPECT_EQ(dot[66], (std::array<std::string, 4>{"380", "0.17411", "0.00496", ""}));
  // Read back with the same settings, the texts give the table's values.
  for (int row = 1; row <= LocusRowCount; ++row) {
    const LocusPoint& p = SpectralLocus()[static_cast<std::size_t>(row - 1)];
    EXPECT_EQ(format::ParseFloat(comma[static_cast<std::size_t>(row)][1], kComma), p.x);
    EXPECT_EQ(format::ParseFloat(comma[static_cast<std::size_t>(row)][2], kComma), p.y);
  }
}

struct DominantCase {
  float x, y;
  // "c" cases also set WavelengthKind to 10000; "d" cases set 0.
  const char* subscript;
  std::int32_t wavelength;
  const char* purityLabel;
  const char* edtPE;
};

TEST(ComputeDominantWavelengthTest, FindsTheWavelengthAndPurity) {
  const DominantCase cases[] = {
      {0.64f, 0.33f, "d", 610, "= 0.923", "0.923"},       // red: rows 37..65
      {0.3127f, 0.3290f, "d", 490, "= 0.073", "0.0726"},  // A = 62: dominant
      {0.5f, 0.2f, "c", 500, "= 0.819", "0.819"},         // purple, against the purples
      {0.3f, 0.6f, "d", 550, "= 0.746", "0.746"},
      {0.73f, 0.265f, "c", 495, "= 0.988", "0.988"},
      {0.25f, 0.1f, "c", 565, "= 0.747", "0.747"},  // left of W: rows 38..65
  };
  for (const DominantCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // A fresh grid for each case, because the search writes distances into it.
    LocusGrid grid = BuildLocusTable(kDot);
    TMeasurement m = Chroma(c.x, c.y);
    DominantView v = ComputeDominantWavelength(m, true, grid, kDot);
    EXPECT_EQ(v.subscript, c.subscript);
    EXPECT_EQ(m.Wavelength, c.wavelength);
    EXPECT_EQ(m.WavelengthKind, *c.subscript == 'c' ? 10000 : 0);
    EXPECT_EQ(v.purityLabel, c.purityLabel);
    EXPECT_EQ(v.EdtPE, c.edtPE);
    EXPECT_EQ(v.wavelengthLabel, "= " + std::to_string(c.wavelength) + " nm");
    EXPECT_EQ(v.EdtDominantNM, std::to_string(c.wavelength));
  }
}

TEST(ComputeDominantWavelengthTest, DrawsTheWhiteLineInTheOrderOfTheCase) {
  LocusGrid grid = BuildLocusTable(kDot);
  TMeasurement red = Chroma(0.64f, 0.33f);
  DominantView d = ComputeDominantWavelength(red, true, grid, kDot);
  ASSERT_EQ(d.whiteLine.size(), 3u);
  // A "d" line runs white, then the point, then the locus.
  EXPECT_EQ(d.whiteLine[0].x, WhiteCoordinate);
  EXPECT_EQ(d.whiteLine[1].x, static_cast<double>(0.64f));
  // From 520 nm on the end lies on x + y = 1, in single precision.
  EXPECT_NEAR(d.whiteLine[2].x, 0.670329, 1e-6);
  EXPECT_EQ(d.whiteLine[2].y, static_cast<double>(1.0f - static_cast<float>(d.whiteLine[2].x)));

  TMeasurement purple = Chroma(0.5f, 0.2f);
  DominantView c = ComputeDominantWavelength(purple, true, grid, kDot);
  ASSERT_EQ(c.whiteLine.size(), 3u);
  // A "c" line ends where it meets x = 0.
  EXPECT_EQ(c.whiteLine[0].x, 0.5);  // P first, then W, then the y axis
  EXPECT_EQ(c.whiteLine[1].y, WhiteCoordinate);
  EXPECT_EQ(c.whiteLine[2].x, 0.0);
  EXPECT_NEAR(c.whiteLine[2].y, 0.599982, 1e-6);
}

TEST(ComputeDominantWavelengthTest, WritesDistancesWithFifteenDigits) {
  LocusGrid grid = BuildLocusTable(kComma);
  TMeasurement m = Chroma(0.64f, 0.33f);
  ComputeDominantWavelength(m, true, grid, kComma);
  // Every locus row gets a distance in the user's separator, never a dot.
  for (int row = 1; row <= 65; ++row) {
    const std::string& d = grid[static_cast<std::size_t>(row)][3];
    EXPECT_EQ(d.find('.'), std::string::npos) << d;
    EXPECT_GE(format::ParseFloat(d, kComma), 0.0);
  }
  EXPECT_EQ(grid[66][3], "");  // the closing row takes no part
  // Row 47 is 610 nm, the answer for this point. Its distance is written to 15 significant digits
  // after the leading "0," and zeros.
  const std::string& nearest = grid[47][3];
  std::size_t first = nearest.find_first_not_of("0,");
  EXPECT_EQ(nearest.size() - first, 15u) << nearest;  // significant digits
}

TEST(ComputeDominantWavelengthTest, NoSearchKeepsTheWavelengthOutsideTheCie1931View) {
  LocusGrid grid = BuildLocusTable(kDot);
  TMeasurement m = Chroma(0.0f, 0.5f);
  m.Wavelength = 610;
  m.Purity = 0.5;
  // Without the search the stored wavelength and purity stay, no purity label is made, and a line
  // is still drawn.
  DominantView other = ComputeDominantWavelength(m, false, grid, kDot);
  EXPECT_EQ(m.Wavelength, 610);
  EXPECT_EQ(m.Purity, 0.5);
  EXPECT_FALSE(other.purityLabel.has_value());
  EXPECT_EQ(other.wavelengthLabel, "= 610 nm");
  EXPECT_EQ(other.whiteLine.size(), 3u);

  DominantView cie = ComputeDominantWavelength(m, true, grid, kDot);
  // With the search, x = 0 yields 0 nm and no line.
  EXPECT_EQ(m.Wavelength, 0);
  EXPECT_EQ(cie.wavelengthLabel, "= 0 nm");
  EXPECT_EQ(cie.EdtDominantNM, "0");
  EXPECT_TRUE(cie.whiteLine.empty());
}

TEST(ComputeDominantWavelengthTest, EdgeRowsOfTheSearch) {
  LocusGrid grid = BuildLocusTable(kDot);
  // On the locus at 780 nm: labelled but no line.
  TMeasurement far = Chroma(0.73684f, 0.26326f);
  DominantView v = ComputeDominantWavelength(far, true, grid, kDot);
  EXPECT_EQ(far.Wavelength, 780);
  EXPECT_EQ(v.wavelengthLabel, "= 780 nm");
  EXPECT_TRUE(v.whiteLine.empty());

  // Nearest to the start row (560 nm) itself: it is the answer, not the
  // wavelength of the previous frame.
  TMeasurement yellowGreen = Chroma(0.37310f, 0.62445f);
  yellowGreen.Wavelength = 610;
  ComputeDominantWavelength(yellowGreen, false, grid, kDot);
  EXPECT_EQ(yellowGreen.Wavelength, 560);
  EXPECT_NEAR(yellowGreen.Purity, 1.0, 1e-4);

  // A purple left of white nearest to 560 nm: that row only seeds the
  // minimum of the 565..780 nm search, so no row is taken.
  TMeasurement purple = Chroma(0.30f, 0.15f);
  purple.Wavelength = 610;
  DominantView p = ComputeDominantWavelength(purple, false, grid, kDot);
  EXPECT_EQ(p.subscript, "c");
  EXPECT_EQ(purple.Wavelength, 610);
  EXPECT_FALSE(p.purityLabel.has_value());
}

// A point counts as dark only when both x and y are zero.
TEST(ClearDominantWhenDarkTest, OnlyADarkMeasurementClearsTheTexts) {
  std::optional<DarkDominantView> dark = ClearDominantWhenDark(Chroma(0.0f, 0.0f));
  ASSERT_TRUE(dark.has_value());
  EXPECT_EQ(dark->wavelengthLabel, "= NaN");
  EXPECT_EQ(dark->purityLabel, "= NaN");
  EXPECT_EQ(dark->EdtDominantNM, "NaN");
  EXPECT_EQ(dark->EdtPE, "NaN");
  EXPECT_FALSE(ClearDominantWhenDark(Chroma(0.0f, 0.5f)).has_value());
  EXPECT_FALSE(ClearDominantWhenDark(Chroma(0.3f, 0.0f)).has_value());
}

}  // namespace
}  // namespace chromalyst::measurement
