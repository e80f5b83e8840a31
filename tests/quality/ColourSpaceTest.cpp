// CIECAM02 / CAM02-UCS and the 10° observer against published figures.
#include <gtest/gtest.h>

#include <cmath>

#include "colorimetry/Cam02Ucs.h"
#include "colorimetry/Observer10.h"
#include "platform/Error.h"

namespace chromalyst::colorimetry {
namespace {

TEST(Cam02, PublishedWorkedExample) {
  // The CIECAM02 example of CIE 159:2004 / Moroney et al. 2002: sample
  // XYZ (19.01, 20.00, 21.78) under (95.05, 100.00, 108.88), L_A = 318.31,
  // Y_b = 20, average surround, D from the standard's formula.
  Cam02Conditions conditions;
  conditions.adaptingLuminance = 318.31;
  conditions.degreeOfAdaptation =
      1.0 - 1.0 / 3.6 * std::exp((-conditions.adaptingLuminance - 42.0) / 92.0);
  const Cam02Ucs cam({95.05, 100.00, 108.88}, conditions);
  const Cam02Appearance a = cam.Appearance({19.01, 20.00, 21.78});
  EXPECT_NEAR(a.j, 41.731091, 1e-5);
  EXPECT_NEAR(a.c, 0.104708, 1e-5);
  EXPECT_NEAR(a.h, 219.048433, 1e-4);
  EXPECT_NEAR(a.m, 0.108842, 1e-5);
}

TEST(Cam02, TheAdoptedWhiteIsAchromaticAtFullLightness) {
  for (const XYZ white : {XYZ{94.811, 100, 107.304}, XYZ{111.144, 100, 35.2}}) {
    const Cam02UcsPoint p = Cam02Ucs(white).Convert(white);
    EXPECT_NEAR(p.j, 100.0, 1e-9);  // J = 100 maps to J' = 170 / 1.7
    // Not exactly 0: the published M_HPE rows sum to 1.00001, not 1.
    EXPECT_LT(std::hypot(p.a, p.b), 0.01);
  }
}

TEST(Observer10, WhitePointsOfTheStandardIlluminants) {
  // CIE 015:2018 Table 3 (10° observer): D65 94.811, 100, 107.304; A 111.144, 100, 35.200.
  // Summed here at 5 nm over 380-780 nm, which moves them by a few hundredths.
  const XYZ d65 = RelativeXYZ10(IlluminantD65());
  EXPECT_NEAR(d65.X, 94.811, 0.05);
  EXPECT_NEAR(d65.Z, 107.304, 0.05);
  const XYZ a = RelativeXYZ10(IlluminantA());
  EXPECT_NEAR(a.X, 111.144, 0.05);
  EXPECT_NEAR(a.Z, 35.200, 0.05);
  EXPECT_THROW(RelativeXYZ10(IlluminantA(), 382, 780), Error);
}

}  // namespace
}  // namespace chromalyst::colorimetry
