#include <gtest/gtest.h>

#include "colorimetry/Colorimetry.h"

namespace chromalyst::colorimetry {
namespace {

TEST(TristimulusTest, ChromaticityOfStandardIlluminants) {
  // Published values for the 1931 2° observer, 5 nm summation over 380-780 nm.
  struct Case {
    const char* name;
    const Spectrum& s;
    double x, y, u, vPrime;
  };
  const Case cases[] = {
      {"D65", IlluminantD65(), 0.3127, 0.3290, 0.1978, 0.4683},
      {"A", IlluminantA(), 0.4476, 0.4074, 0.2560, 0.5243},
      {"D50", IlluminantD50(), 0.3457, 0.3585, 0.2092, 0.4881},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const XYZ xyz = RelativeXYZ(c.s);
    EXPECT_DOUBLE_EQ(xyz.Y, 100);
    const Chromaticity xy = ToChromaticity(xyz);
    EXPECT_NEAR(xy.x, c.x, 0.00005);
    EXPECT_NEAR(xy.y, c.y, 0.00005);
    const UvPrime uvp = ToUvPrime(xyz);
    EXPECT_NEAR(uvp.u, c.u, 0.00005);
    EXPECT_NEAR(uvp.v, c.vPrime, 0.00005);
    // 1960 u equals u'; 1960 v is 2/3 of v'; both routes (XYZ and x,y) agree.
    const Uv1960 uv = ToUv1960(xyz);
    EXPECT_NEAR(uv.u, uvp.u, 1e-12);
    EXPECT_NEAR(uv.v, uvp.v * 2 / 3, 1e-12);
    const Uv1960 uvFromXy = ToUv1960(xy);
    EXPECT_NEAR(uvFromXy.u, uv.u, 1e-12);
    EXPECT_NEAR(uvFromXy.v, uv.v, 1e-12);
  }
}

TEST(TristimulusTest, SummationGridFollowsTheArguments) {
  // D65 white point on the 1 nm table over 360-830 nm (the CIE 1 nm white point).
  const Chromaticity fine = ToChromaticity(RelativeXYZ(IlluminantD65(), 360, 830, 1));
  EXPECT_NEAR(fine.x, 0.31272, 0.00002);
  EXPECT_NEAR(fine.y, 0.32903, 0.00002);

  // A spectrum narrower than the summation range has its edges held: a flat
  // spectrum given only over 500-600 nm is equal-energy white.
  const Spectrum flat{{500, 600}, {2, 2}};
  const Chromaticity e = ToChromaticity(RelativeXYZ(flat, 360, 830, 1));
  EXPECT_NEAR(e.x, 1.0 / 3, 0.0001);
  EXPECT_NEAR(e.y, 1.0 / 3, 0.0001);
}

TEST(TristimulusTest, AbsoluteUsesKmAndTheStep) {
  // 1 W/nm at 555 nm only (a 1 nm wide line on the 1 nm grid) gives 683 lm;
  // the same line at 10 nm spacing would weigh ten times as much.
  const Spectrum line{{553, 554, 555, 556, 557}, {0, 0, 1, 0, 0}};
  EXPECT_NEAR(AbsoluteXYZ(line, 360, 830, 1).Y, 683.0, 1e-9);
  const Spectrum wide{{545, 555, 565}, {0, 1, 0}};
  const XYZ tenNm = AbsoluteXYZ(wide, 505, 605, 10);
  EXPECT_NEAR(tenNm.Y, 6830.0, 1e-9);
  EXPECT_NEAR(tenNm.X, 6830.0 * 0.5120501, 1e-6);
}

TEST(TristimulusTest, DarkInputGivesZeroNotNaN) {
  const Spectrum dark{{380, 780}, {0, 0}};
  const XYZ xyz = RelativeXYZ(dark);
  EXPECT_EQ(xyz.X, 0);
  EXPECT_EQ(xyz.Y, 0);
  EXPECT_EQ(xyz.Z, 0);
  const Chromaticity xy = ToChromaticity(xyz);
  EXPECT_EQ(xy.x, 0);
  EXPECT_EQ(xy.y, 0);
  const UvPrime uvp = ToUvPrime(xyz);
  EXPECT_EQ(uvp.u, 0);
  EXPECT_EQ(uvp.v, 0);
  const Uv1960 uv = ToUv1960(xyz);
  EXPECT_EQ(uv.u, 0);
  EXPECT_EQ(uv.v, 0);
}

}  // namespace
}  // namespace chromalyst::colorimetry
