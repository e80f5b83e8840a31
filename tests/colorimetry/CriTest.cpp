#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

// 380-780 nm at 1 nm: a 10 nm wide band at `peak` on a faint flat floor.
Spectrum Band(double peak, double floor) {
  Spectrum s;
  for (int nm = 380; nm <= 780; ++nm) {
    s.wavelengths.push_back(nm);
    s.values.push_back(floor + std::exp(-0.5 * std::pow((nm - peak) / 4.25, 2)));
  }
  return s;
}

TEST(CriTest, NoIndicesWithoutACct) {
  // CIE 015 defines a CCT (and with it the reference of CIE 13.3) only within Duv 0.05 of
  // the Planckian locus: a green band lies far above it.
  struct Case {
    const char* name;
    Spectrum s;
    CctStatus status;
  };
  const Case cases[] = {
      {"dark", Spectrum{WavelengthGrid(380, 780, 5), std::vector<double>(81, 0.0)},
       CctStatus::NoLight},
      {"green band at 530 nm", Band(530, 0), CctStatus::OffLocus},
      {"blue band at 450 nm", Band(450, 0), CctStatus::OffLocus},
      {"Planckian 800 K", Planck(800, 380, 780, 1), CctStatus::OutOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CriResult r = ColourRendering(c.s);
    EXPECT_FALSE(r.valid);
    EXPECT_EQ(r.cctStatus, c.status);
  }
  // The green band's distance from the locus, computed the plain way: its 1 nm u,v
  // against the locus points around its nearest one.
  const Spectrum green = Band(530, 0);
  const Uv1960 uv = ToUv1960(RelativeXYZ(green, 380, 780, 1));
  double nearest = 1;
  for (double t = 1000; t <= 100000; t *= 1.001) {
    const Uv1960 p = PlanckianUv(t);
    nearest = std::min(nearest, std::hypot(uv.u - p.u, uv.v - p.v));
  }
  EXPECT_NEAR(ColourRendering(green).duv, nearest, 1e-4);
  EXPECT_GT(nearest, kMaxCctDuv);
}

TEST(CriTest, ALightJustInsideTheDuvLimitIsRated) {
  // The same band under more and more white: from 0.05 on the locus side it is rated.
  double lastOff = 0, firstOn = 0;
  for (double floor = 0; floor < 1; floor += 0.002) {
    Spectrum s = Band(530, 0);
    for (std::size_t i = 0; i < s.size(); ++i)
      s.values[i] += floor * Planck(3000, 380, 780, 1).values[i] / 100;
    const CriResult r = ColourRendering(s);
    if (r.valid) {
      firstOn = r.duv;
      break;
    }
    lastOff = r.duv;
  }
  EXPECT_GT(lastOff, kMaxCctDuv);
  EXPECT_LE(firstOn, kMaxCctDuv);
  EXPECT_GT(firstOn, kMaxCctDuv - 0.003);
}

}  // namespace
}  // namespace chromalyst::colorimetry
