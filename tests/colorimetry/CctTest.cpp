#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "colorimetry/Colorimetry.h"

namespace chromalyst::colorimetry {
namespace {

// The locus computed the plain way, independent of the CCT code's own table:
// Planck spectrum at 1 nm, summed with the CMFs, converted to 1960 u,v.
Uv1960 LocusByPlanckSpectrum(double kelvin) {
  return ToUv1960(RelativeXYZ(Planck(kelvin, 360, 830, 1), 360, 830, 1));
}

// Brute force: scan the whole range in 0.2 % steps, then golden-section search
// around the best sample. Returns the CCT of minimum distance and the signed distance.
// (PlanckianUv is checked against the plain Planck summation below.)
CctResult MinimumDistance(const Uv1960& point) {
  const auto distance = [&point](double kelvin) {
    const Uv1960 l = PlanckianUv(kelvin);
    return std::hypot(point.u - l.u, point.v - l.v);
  };
  double best = 1000, bestDistance = distance(best);
  for (double t = 1000; t <= 100000; t *= 1.002) {
    const double d = distance(t);
    if (d < bestDistance) best = t, bestDistance = d;
  }
  double lo = best / 1.002, hi = best * 1.002;
  const double g = (std::sqrt(5.0) - 1) / 2;
  while (hi - lo > 1e-4) {
    const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
    if (distance(a) < distance(b)) {
      hi = b;
    } else {
      lo = a;
    }
  }
  const double t = (lo + hi) / 2;
  const double d = distance(t);
  return {t, point.v >= PlanckianUv(t).v ? d : -d, true};
}

// The locus point at `kelvin` moved by `offset` along the locus normal (positive: up,
// towards green), so its Duv is `offset` and its CCT `kelvin`.
Uv1960 OffLocus(double kelvin, double offset) {
  const Uv1960 a = PlanckianUv(kelvin * 0.9999), b = PlanckianUv(kelvin * 1.0001);
  const double du = b.u - a.u, dv = b.v - a.v, length = std::hypot(du, dv);
  double nu = -dv / length, nv = du / length;
  if (nv < 0) nu = -nu, nv = -nv;
  const Uv1960 l = PlanckianUv(kelvin);
  return {l.u + offset * nu, l.v + offset * nv};
}

TEST(CctTest, StandardIlluminants) {
  // Summed over the observer's whole range, the tables' published CCTs.
  struct Case {
    const char* name;
    const Spectrum& s;
    double cct, duv;
  };
  const Case cases[] = {{"A", IlluminantA(), 2856, 0.0}, {"D65", IlluminantD65(), 6504, 0.0032}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Uv1960 uv = ToUv1960(RelativeXYZ(c.s, 360, 830, 5));
    const CctResult r = CctOhno2013(uv);
    ASSERT_TRUE(r.valid);
    EXPECT_NEAR(r.cct, c.cct, 1.0);
    EXPECT_NEAR(r.duv, c.duv, 0.0001);
    const CctResult truth = MinimumDistance(uv);
    EXPECT_NEAR(r.cct, truth.cct, 0.5);
    EXPECT_NEAR(r.duv, truth.duv, 1e-6);
  }
}

TEST(CctTest, PointsOffTheLocusAgreeWithMinimumDistance) {
  // Above the locus Duv is positive, below negative; small offsets take the triangular
  // solution, |Duv| from 0.002 the parabolic one.
  struct Case {
    double kelvin, offset;
  };
  const Case cases[] = {
      {1000, 0.0},     {1200, -0.01}, {1200, 0.03},  {2700, -0.03},  {2700, -0.001},
      {2700, 0.001},   {2700, 0.0},   {4000, 0.01},  {4000, -0.01},  {6500, 0.0019},
      {6500, -0.0021}, {6500, 0.02},  {15000, 0.01}, {15000, -0.01}, {60000, 0.005},
      {60000, -0.001}, {100000, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kelvin << " K, offset " << c.offset);
    const Uv1960 point = OffLocus(c.kelvin, c.offset);
    const CctResult r = CctOhno2013(point);
    ASSERT_TRUE(r.valid);
    EXPECT_NEAR(r.cct, c.kelvin, 0.5);
    EXPECT_NEAR(r.duv, c.offset, 1e-5);
    const CctResult truth = MinimumDistance(point);
    EXPECT_NEAR(r.cct, truth.cct, 0.5);
    EXPECT_NEAR(r.duv, truth.duv, 1e-6);
  }
}

TEST(CctTest, OutsideTheTableIsInvalid) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    Uv1960 uv;
  };
  const Case cases[] = {
      {"800 K, below the table", LocusByPlanckSpectrum(800)},
      {"beyond 100000 K (bluer than the locus end)", Uv1960{0.170, 0.225}},
      // Far below the locus at high CCT the nearest locus point lies past 100000 K.
      {"0.03 below 15000 K in v", Uv1960{PlanckianUv(15000).u, PlanckianUv(15000).v - 0.03}},
      {"not a number", Uv1960{nan, 0.3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(CctOhno2013(c.uv).valid);
  }
  EXPECT_FALSE(CctOhno2013(XYZ{}).valid);
  // The table's ends themselves are in range.
  EXPECT_TRUE(CctOhno2013(LocusByPlanckSpectrum(1000)).valid);
  EXPECT_TRUE(CctOhno2013(LocusByPlanckSpectrum(100000)).valid);
}

TEST(CctTest, LocusFunctionMatchesPlanckSpectrumSummation) {
  for (double kelvin : {1000.0, 2856.0, 6504.0, 100000.0}) {
    SCOPED_TRACE(kelvin);
    const Uv1960 a = PlanckianUv(kelvin);
    const Uv1960 b = LocusByPlanckSpectrum(kelvin);
    EXPECT_NEAR(a.u, b.u, 1e-12);
    EXPECT_NEAR(a.v, b.v, 1e-12);
  }
}

}  // namespace
}  // namespace chromalyst::colorimetry
