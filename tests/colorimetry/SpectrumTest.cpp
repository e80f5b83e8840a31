/*
 * Tests the Spectrum type and the built-in CIE tables. It checks that At interpolates linearly and
 * holds its end values, that Resampled and WavelengthGrid build grids that keep their floating end
 * point, and that NormalisedToPeak scales by the largest value. It also checks that each table
 * sits on its stated grid with a known probe value. Bad grids, mismatched spectra and out-of-range
 * table indices must throw Error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "colorimetry/Colorimetry.h"
#include "platform/Error.h"

namespace chromalyst::colorimetry {
namespace {

// A small uneven spectrum: 400 → 1, 410 → 3, 430 → -1.
Spectrum Sample() {
  // The second interval is twice as wide as the first, so the same fraction lands on different
  // values: 405 gives (1 + 3) / 2 = 2, and 420 gives 3 + (−1 − 3) · 0.5 = 1.
  return {{400, 410, 430}, {1, 3, -1}};
}

TEST(SpectrumTest, AtInterpolatesLinearlyAndHoldsEdges) {
  struct Case {
    double nm;
    double expected;
  };
  const Case cases[] = {
      {300, 1},   // below the grid: first value held
      {400, 1},   // grid points exactly
      {410, 3},   //
      {430, -1},  //
      {405, 2},   // halfway
      {420, 1},   // halfway over the wider interval
      {425, 0},   //
      {900, -1},  // above the grid: last value held
  };
  const Spectrum s = Sample();
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(s.At(c.nm), c.expected) << c.nm << " nm";
}

TEST(SpectrumTest, ResampledOnGridWithHeldEdges) {
  // 390 and 440 lie outside 400-430, so they take the held values 1 and −1; 420 interpolates to 1.
  const Spectrum r = Sample().Resampled(390, 440, 10);
  EXPECT_EQ(r.wavelengths, (std::vector<double>{390, 400, 410, 420, 430, 440}));
  EXPECT_EQ(r.values, (std::vector<double>{1, 1, 3, 1, -1, -1}));
}

TEST(SpectrumTest, GridIncludesEndDespiteFloatingSteps) {
  // 0.7 / 0.1 is 6.999... in binary floating point; the end point must still be there.
  const std::vector<double> grid = WavelengthGrid(0, 0.7, 0.1);
  // 0, 0.1, …, 0.7 is eight points; truncating 6.999… would leave seven.
  ASSERT_EQ(grid.size(), 8u);
  EXPECT_NEAR(grid.back(), 0.7, 1e-12);
  EXPECT_EQ(WavelengthGrid(380, 782, 5).back(), 780);  // end not on the grid: stops before it
}

TEST(SpectrumTest, InvalidGridsAndMismatchedSpectraAreErrors) {
  EXPECT_THROW(WavelengthGrid(380, 780, 0), Error);
  EXPECT_THROW(WavelengthGrid(380, 780, -5), Error);
  EXPECT_THROW(WavelengthGrid(780, 380, 5), Error);
  const Spectrum broken{{400, 410}, {1}};
  EXPECT_THROW(broken.At(405), Error);
  // An empty spectrum reads as 0 instead of throwing, unlike the mismatched one above.
  EXPECT_EQ(Spectrum{}.At(500), 0);
}

TEST(SpectrumTest, NormalisedToPeak) {
  const Spectrum n = Sample().NormalisedToPeak(100);
  // The peak is 3, so every value, the negative one included, is scaled by 100 / 3.
  EXPECT_EQ(n.values, (std::vector<double>{100.0 / 3, 100, -100.0 / 3}));
  // Nothing positive to scale to: left as it is rather than filled with infinities.
  const Spectrum dark{{400, 410}, {0, 0}};
  EXPECT_EQ(dark.NormalisedToPeak().values, dark.values);
}

TEST(CieTablesTest, TablesHaveTheirPublishedGridsAndValues) {
  struct Case {
    const char* name;
    const Spectrum& s;
    double first, last, step;
    double probeNm, probeValue;
  };
  const Case cases[] = {
      {"xbar 1 nm", CmfX(), 360, 830, 1, 380, 0.001368},
      {"ybar 1 nm", CmfY(), 360, 830, 1, 555, 1.0},
      {"zbar 1 nm", CmfZ(), 360, 830, 1, 380, 0.006450001},
      {"ybar 5 nm", CmfY5(), 360, 830, 5, 555, 1.0},
      {"TCS01", TestColourSample(1), 360, 830, 5, 360, 0.116},
      {"TCS15", TestColourSample(15), 360, 830, 5, 830, 0.621},
      {"S0", DaylightComponent(0), 300, 830, 5, 830, 61.9},
      {"S1", DaylightComponent(1), 300, 830, 5, 830, -9.8},
      {"A", IlluminantA(), 300, 830, 5, 560, 100},
      {"D65", IlluminantD65(), 300, 830, 5, 560, 100},
      {"D50", IlluminantD50(), 300, 830, 5, 560, 100},
      {"F1", IlluminantF(1), 380, 780, 5, 380, 1.87},
      {"F12", IlluminantF(12), 380, 780, 5, 780, 0.05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wavelength and value counts must agree before the grid and probe are compared.
    ASSERT_EQ(c.s.size(), c.s.values.size());
    EXPECT_EQ(c.s.wavelengths, WavelengthGrid(c.first, c.last, c.step));
    EXPECT_DOUBLE_EQ(c.s.At(c.probeNm), c.probeValue);
  }
}

TEST(CieTablesTest, IndexOutOfRangeIsAnError) {
  // 0 and 16 sit just outside the samples 1 and 15 that the table cases read.
  EXPECT_THROW(TestColourSample(0), Error);
  EXPECT_THROW(TestColourSample(16), Error);
  EXPECT_THROW(DaylightComponent(3), Error);
  EXPECT_THROW(IlluminantF(13), Error);
}

}  // namespace
}  // namespace chromalyst::colorimetry
