#include <gtest/gtest.h>

#include "colorimetry/Cri.h"

namespace chromalyst::colorimetry {
namespace {

TEST(CriTest, FluorescentIlluminantsMatchPublishedRa) {
  // General colour rendering indices of the CIE F illuminants as tabulated with them:
  // whole numbers, and the 3-decimal samples move Ra by up to ~0.1 against the tables' own
  // computation (F8 comes to 95.5).
  struct Case {
    int index;
    double ra;
  };
  const Case cases[] = {{1, 76}, {2, 64}, {3, 57}, {4, 51},  {5, 72},  {6, 59},
                        {7, 90}, {8, 95}, {9, 90}, {10, 81}, {11, 83}, {12, 83}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "F" << c.index);
    const CriResult r = ColourRendering(IlluminantF(c.index));
    ASSERT_TRUE(r.valid);
    EXPECT_NEAR(r.ra, c.ra, 0.6);
  }
}

TEST(CriTest, ReferenceLikeSourcesRenderPerfectly) {
  // A is a Planckian radiator (reference below 5000 K); D65 is the daylight formula
  // (reference from 5000 K) up to the table's rounding.
  struct Case {
    const char* name;
    const Spectrum& s;
    double minimumRi;
  };
  const Case cases[] = {{"A", IlluminantA(), 99.99}, {"D65", IlluminantD65(), 99.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CriResult r = ColourRendering(c.s);
    ASSERT_TRUE(r.valid);
    for (double ri : r.r) EXPECT_GT(ri, c.minimumRi);
    EXPECT_LE(r.ra, 100.0 + 1e-9);
  }
  EXPECT_EQ(ColourRendering(IlluminantA()).reference.values,
            Planck(ColourRendering(IlluminantA()).cct, 380, 780, 5).values);
}

TEST(CriTest, IndicesFollowFromTheColourDifferences) {
  const CriResult r = ColourRendering(IlluminantF(2));
  double sum8 = 0, sum15 = 0;
  for (std::size_t i = 0; i < 15; ++i) {
    EXPECT_DOUBLE_EQ(r.r[i], 100 - 4.6 * r.deltaE[i]);
    if (i < 8) sum8 += r.r[i];
    sum15 += r.r[i];
  }
  EXPECT_DOUBLE_EQ(r.ra, sum8 / 8);
  EXPECT_DOUBLE_EQ(r.rall, sum15 / 15);
  EXPECT_NEAR(r.cct, 4230, 15);  // F2, cool white
  EXPECT_LT(r.dc, 5.4e-3);
}

TEST(CriTest, SourceWithoutCctHasNoIndices) {
  const Spectrum dark{{380, 780}, {0, 0}};
  EXPECT_FALSE(ColourRendering(dark).valid);
}

}  // namespace
}  // namespace chromalyst::colorimetry
