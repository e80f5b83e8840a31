// Differences between a light and its reference, pinned against values
// worked out by hand from the published chromaticities of the CIE
// illuminants (CIE 015: A x, y = 0.44757, 0.40745; D65 0.31272, 0.32903).
#include <gtest/gtest.h>

#include <cmath>

#include "colorimetry/Colorimetry.h"
#include "compare/Differences.h"
#include "compare/References.h"
#include "compare/Tolerance.h"

namespace chromalyst::compare {
namespace {

// The published chromaticities differ from sums of the 5 nm tables in the
// fifth decimal at most.
constexpr double kTablePrecision = 2e-5;

TEST(Compare, AnIlluminantAgainstItselfDiffersInNothing) {
  for (const char* name : {"illuminant:A", "illuminant:D65", "illuminant:F11", "planck:2700"}) {
    const Reference reference = ResolveReference(name, nullptr);
    const Differences d = Compare(reference.Of(), reference);
    EXPECT_EQ(d.dx, 0) << name;
    EXPECT_EQ(d.dy, 0) << name;
    EXPECT_EQ(d.duvPrime, 0) << name;
    EXPECT_EQ(d.dcct, 0.0) << name;
    EXPECT_EQ(d.dcctPercent, 0.0) << name;
    EXPECT_EQ(d.dduv, 0.0) << name;
    ASSERT_TRUE(d.ssi.has_value()) << name;
    EXPECT_EQ(*d.ssi, 100) << name;
    ASSERT_TRUE(d.spectralRatio.has_value()) << name;
    EXPECT_NEAR(d.spectralRatio->largestDeviation, 0, 1e-12) << name;
    EXPECT_FALSE(d.photometricRatio.has_value()) << name;  // relative spectra
  }
}

TEST(Compare, IlluminantAAgainstD65) {
  const Differences d = Compare(ResolveReference("illuminant:A", nullptr).Of(),
                                ResolveReference("illuminant:D65", nullptr));
  // By hand: 0.44757 - 0.31272, 0.40745 - 0.32903; u' = 4x / (-2x + 12y + 3),
  // v' = 9y / (-2x + 12y + 3): A (0.255964, 0.524294), D65 (0.197833, 0.468339).
  EXPECT_NEAR(d.dx, 0.13485, kTablePrecision);
  EXPECT_NEAR(d.dy, 0.07842, kTablePrecision);
  EXPECT_NEAR(d.duvPrime, 0.080686, kTablePrecision);
  // CCT: A 2856 K, D65 6504 K (CIE 015); A lies on the Planckian locus, D65
  // 0.0032 above it.
  ASSERT_TRUE(d.dcct.has_value());
  EXPECT_NEAR(*d.dcct, 2856 - 6504, 2);
  EXPECT_NEAR(*d.dcctPercent, 100.0 * (2856 - 6504) / 6504, 0.05);
  EXPECT_NEAR(*d.dduv, -0.0032, 0.0001);
  // The Academy's worked example, through the reference path.
  const Differences c = Compare(ResolveReference("illuminant:C", nullptr).Of(),
                                ResolveReference("illuminant:D65", nullptr));
  EXPECT_EQ(std::lround(*c.ssi), 94);
}

TEST(Compare, SpectralRatioAtEqualLuminance) {
  // Equal energy, and the same with 600 nm doubled: at equal luminance the
  // test lies a little below the reference everywhere but at 600 nm.
  colorimetry::Spectrum flat;
  for (int nm = 380; nm <= 780; nm += 5) {
    flat.wavelengths.push_back(nm);
    flat.values.push_back(1.0);
  }
  colorimetry::Spectrum peaked = flat;
  peaked.values[(600 - 380) / 5] = 2.0;
  const Reference reference("flat", LightOfSpectrum(flat));
  colorimetry::Spectrum triple = flat;
  for (double& v : triple.values) v *= 3;
  EXPECT_NEAR(Compare(LightOfSpectrum(triple), reference).spectralRatio->largestDeviation, 0,
              1e-12);

  const Differences d = Compare(LightOfSpectrum(peaked), reference);
  ASSERT_TRUE(d.spectralRatio.has_value());
  EXPECT_EQ(d.spectralRatio->largestDeviationNm, 600);
  EXPECT_GT(d.spectralRatio->largestDeviation, 0.9);
  EXPECT_EQ(d.spectralRatio->ratio.size(), flat.size());
  EXPECT_LT(d.spectralRatio->ratio.values.front(), 1.0);
}

TEST(Compare, PhotometricRatioOnlyForTheSameAbsoluteQuantity) {
  const Reference reference("lux", LightOfSpectrum(colorimetry::IlluminantD65(),
                                                   PhotometricValue{400, HeadKind::Illuminance}));
  const auto ratio = [&](std::optional<PhotometricValue> value) {
    return Compare(LightOfSpectrum(colorimetry::IlluminantA(), value), reference).photometricRatio;
  };
  EXPECT_EQ(ratio(PhotometricValue{500, HeadKind::Illuminance}), 1.25);
  EXPECT_FALSE(ratio(PhotometricValue{500, HeadKind::Luminance}).has_value());
  EXPECT_FALSE(ratio(std::nullopt).has_value());
}

TEST(Compare, ToleranceCircleHoldsItsEdge) {
  // Distances in 1/1024 of u'v', exact in binary: 3-4-5 lies on the circle.
  constexpr double k = 1.0 / 1024;
  Light ref;
  ref.uv = {0.25, 0.5};
  const Reference reference("ref", ref);
  Tolerance tolerance;
  tolerance.maxDuvPrime = 5 * k;
  const struct {
    double du, dv;
    bool inside;
  } cases[] = {
      {0, 4 * k, true}, {3 * k, -4 * k, true}, {3.01 * k, 4 * k, false}, {-5.01 * k, 0, false}};
  for (const auto& c : cases) {
    Light test = ref;
    test.uv = {ref.uv.u + c.du, ref.uv.v + c.dv};
    const Verdict v = Judge(tolerance, test, Compare(test, reference));
    EXPECT_EQ(v.withinCircle, c.inside) << c.du / k << " " << c.dv / k;
    EXPECT_EQ(v.inside, c.inside);
    EXPECT_FALSE(v.withinArea.has_value());
  }
  EXPECT_FALSE(Judge(Tolerance{}, ref, Compare(ref, reference)).inside.has_value());
}

TEST(References, NamesTheUserGives) {
  const struct {
    const char* text;
    double x, y;  // CIE 015, or the bare chromaticity given
  } named[] = {{"illuminant:A", 0.44757, 0.40745},   {"Illuminant:d65", 0.31272, 0.32903},
               {"illuminant:D50", 0.34567, 0.35850}, {"illuminant:C", 0.31006, 0.31616},
               {"illuminant:F2", 0.37208, 0.37529},  {"xy:0.3127,0.3290", 0.3127, 0.3290},
               {"daylight:6504", 0.31272, 0.32903}};
  for (const auto& c : named) {
    const Reference r = ResolveReference(c.text, nullptr);
    EXPECT_EQ(r.Name(), c.text);
    EXPECT_NEAR(r.Of().xy.x, c.x, 2e-4) << c.text;
    EXPECT_NEAR(r.Of().xy.y, c.y, 2e-4) << c.text;
  }
  // A Planckian radiator has its own temperature as CCT and no Duv.
  const Reference planck = ResolveReference("planck:2700", nullptr);
  EXPECT_NEAR(planck.Of().cct.cct, 2700, 0.5);
  EXPECT_NEAR(planck.Of().cct.duv, 0, 1e-4);
  EXPECT_TRUE(planck.Of().spectrum.size() > 0);
  EXPECT_EQ(ResolveReference("xy:0.3127,0.3290", nullptr).Of().spectrum.size(), 0u);

  for (const char* bad :
       {"illuminant:F13", "illuminant:", "planck:999", "planck:abc", "daylight:3000",
        "daylight:26000", "xy:0.3", "xy:0.7,0.4", "xy:,", "id:0", "id:x", "lamp:3", ""}) {
    EXPECT_THROW(ResolveReference(bad, nullptr), InputError) << bad;
  }
  EXPECT_THROW(ResolveReference("/no/such/file.csv", nullptr), SourceError);
  EXPECT_THROW(ResolveReference("id:7", nullptr), InputError);  // no library here
}

}  // namespace
}  // namespace chromalyst::compare
