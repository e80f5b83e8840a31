#include <gtest/gtest.h>

#include <cmath>

#include "colorimetry/Colorimetry.h"
#include "platform/Error.h"

namespace chromalyst::colorimetry {
namespace {

double LargestDifference(const Spectrum& a, const Spectrum& b) {
  double largest = 0;
  for (double nm : a.wavelengths) largest = std::max(largest, std::abs(a.At(nm) - b.At(nm)));
  return largest;
}

TEST(IlluminantsTest, DaylightReproducesTheTabulatedDIlluminants) {
  // D65 and D50 are the daylight formula at 6500 and 5000 K on the old c2 = 1.438e-2,
  // tabulated to 4 and 3 decimals; at the nominal 6504 K the rounded M1, M2 differ a little.
  struct Case {
    const char* name;
    double cct;
    const Spectrum& table;
    double tolerance;
  };
  const Case cases[] = {
      {"D65 exact", 6500 * 1.4388 / 1.438, IlluminantD65(), 0.001},
      {"D65 at 6504 K", 6504, IlluminantD65(), 0.05},
      {"D50 exact", 5000 * 1.4388 / 1.438, IlluminantD50(), 0.001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Spectrum d = Daylight(c.cct);
    EXPECT_EQ(d.wavelengths, DaylightComponent(0).wavelengths);
    EXPECT_LT(LargestDifference(d, c.table), c.tolerance);
  }
}

TEST(IlluminantsTest, DaylightChromaticityFollowsTheCct) {
  // Both branches of xD: at 7000 K and below, and above.
  for (double cct : {4000.0, 5500.0, 7500.0, 12000.0, 25000.0}) {
    SCOPED_TRACE(cct);
    const CctResult r = CctOhno2013(RelativeXYZ(Daylight(cct), 360, 830, 5));
    ASSERT_TRUE(r.valid);
    // The daylight locus is defined on CCT with a tolerance of a few kelvin per 1000 K.
    EXPECT_NEAR(r.cct, cct, cct * 0.002);
    EXPECT_GT(r.duv, 0);  // daylight lies above the Planckian locus
  }
}

TEST(IlluminantsTest, PlanckReproducesIlluminantA) {
  // A is Planck at 2848 K with c2 = 1.435e-2, i.e. 2848 * 1.4388 / 1.435 K with c2 = 1.4388e-2;
  // tabulated to 6 significant digits, 100 at 560 nm.
  const Spectrum p = Planck(2848 * 1.4388 / 1.435, 300, 830, 5);
  EXPECT_DOUBLE_EQ(p.At(560), 100);
  for (std::size_t i = 0; i < p.size(); ++i) {
    const double table = IlluminantA().At(p.wavelengths[i]);
    EXPECT_NEAR(p.values[i], table, table * 5e-6) << p.wavelengths[i] << " nm";
  }
}

TEST(IlluminantsTest, NonPhysicalTemperaturesAreErrors) {
  EXPECT_THROW(Planck(0), Error);
  EXPECT_THROW(Planck(-300), Error);
  EXPECT_THROW(Daylight(0), Error);
  EXPECT_THROW(PlanckianUv(std::nan("")), Error);
}

}  // namespace
}  // namespace chromalyst::colorimetry
