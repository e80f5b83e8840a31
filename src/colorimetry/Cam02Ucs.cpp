/*
 * Carries CIECAM02 forward to CAM02-UCS for one adopted white. The constructor fixes every factor
 * that depends only on the white and the viewing conditions, so Appearance and Convert do only
 * per-sample work. Compressed serves both the constructor, for the white, and Appearance, and it
 * must run after F_L and the adaptation gains are set. The HPE·CAT02⁻¹ matrix is built once, on
 * first use.
 */
#include "colorimetry/Cam02Ucs.h"

#include <cmath>
#include <numbers>

namespace chromalyst::colorimetry {
namespace {

// M_CAT02 and M_HPE·M_CAT02⁻¹ of CIE 159:2004 §2.
constexpr double kCat02[3][3] = {
    {0.7328, 0.4296, -0.1624}, {-0.7036, 1.6975, 0.0061}, {0.0030, 0.0136, 0.9834}};

struct Matrix3 {
  double m[3][3];
};

Matrix3 HpeFromCat02() {
  constexpr double hpe[3][3] = {
      {0.38971, 0.68898, -0.07868}, {-0.22981, 1.18340, 0.04641}, {0.0, 0.0, 1.0}};
  // Inverse of M_CAT02 by cofactors, so the pair is exact to double precision.
  const auto& a = kCat02;
  const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                     a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                     a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  double inv[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // The cyclic indices give the signed cofactor of a[j][i] with no separate sign term, so
      // inv[i][j] is an adjugate entry over det. For i = j = 0 it takes the minor of rows 1–2 and
      // columns 1–2.
      const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
      inv[i][j] = (a[r0][c0] * a[r1][c1] - a[r0][c1] * a[r1][c0]) / det;
    }
  }
  Matrix3 out{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) out.m[i][j] += hpe[i][k] * inv[k][j];
  return out;
}

const Matrix3& HpeCat02() {
  static const Matrix3 m = HpeFromCat02();
  return m;
}

// CIE 159:2004 §2 step 6, post-adaptation non-linear compression (sign kept).
double Compress(double value, double fl) {
  // Taking the magnitude first and restoring the sign afterwards avoids pow of a negative base,
  // which would give NaN. A value of 0 gives 0.1.
  const double p = std::pow(fl * std::fabs(value) / 100.0, 0.42);
  return std::copysign(400.0 * p / (27.13 + p), value) + 0.1;
}

}  // namespace

// CIE 159:2004 §2 (CIECAM02) steps 0-2 for the adopted white, and the factors
// the viewing conditions fix.
Cam02Ucs::Cam02Ucs(const XYZ& white, const Cam02Conditions& conditions) : conditions_(conditions) {
  const double la = conditions.adaptingLuminance;
  const double k = 1.0 / (5.0 * la + 1.0);
  const double k4 = k * k * k * k;
  fl_ = 0.2 * k4 * (5.0 * la) + 0.1 * (1.0 - k4) * (1.0 - k4) * std::cbrt(5.0 * la);
  // The default conditions with a white of Y 100 give n = 0.2, N_bb ≈ 1.000 and z ≈ 1.927. cz_
  // holds c·z, about 1.33, which is the exponent of J.
  n_ = conditions.background / white.Y;
  nbb_ = 0.725 * std::pow(1.0 / n_, 0.2);
  cz_ = conditions.surroundC * (1.48 + std::sqrt(n_));
  flq_ = std::pow(fl_, 0.25);
  cMul_ = std::pow(1.64 - std::pow(0.29, n_), 0.73);

  const auto& c = kCat02;
  const double rw = c[0][0] * white.X + c[0][1] * white.Y + c[0][2] * white.Z;
  const double gw = c[1][0] * white.X + c[1][1] * white.Y + c[1][2] * white.Z;
  const double bw = c[2][0] * white.X + c[2][1] * white.Y + c[2][2] * white.Z;
  const double d = conditions.degreeOfAdaptation;
  // With D = 1 the gain is Y_w/R_w, and with D = 0 it is 1, meaning no adaptation.
  adaptR_ = white.Y * d / rw + 1.0 - d;
  adaptG_ = white.Y * d / gw + 1.0 - d;
  adaptB_ = white.Y * d / bw + 1.0 - d;
  const Responses w = Compressed(white);
  // This uses the same formula as the sample's achromatic response, so the white itself gets J =
  // 100.
  achromaticWhite_ = (2.0 * w.r + w.g + w.b / 20.0 - 0.305) * nbb_;
}

// CIE 159:2004 §2 steps 1-6: adapted, HPE space, compressed cone responses.
Cam02Ucs::Responses Cam02Ucs::Compressed(const XYZ& s) const {
  const auto& c = kCat02;
  const double r = adaptR_ * (c[0][0] * s.X + c[0][1] * s.Y + c[0][2] * s.Z);
  const double g = adaptG_ * (c[1][0] * s.X + c[1][1] * s.Y + c[1][2] * s.Z);
  const double b = adaptB_ * (c[2][0] * s.X + c[2][1] * s.Y + c[2][2] * s.Z);
  const auto& m = HpeCat02().m;
  return {Compress(m[0][0] * r + m[0][1] * g + m[0][2] * b, fl_),
          Compress(m[1][0] * r + m[1][1] * g + m[1][2] * b, fl_),
          Compress(m[2][0] * r + m[2][1] * g + m[2][2] * b, fl_)};
}

// CIE 159:2004 §2 steps 7-12: J, C, h, M.
Cam02Appearance Cam02Ucs::Appearance(const XYZ& sample) const {
  const Responses p = Compressed(sample);
  const double a = p.r - 12.0 * p.g / 11.0 + p.b / 11.0;
  const double b = (p.r + p.g - 2.0 * p.b) / 9.0;
  double h = std::atan2(b, a);
  // The hue is still in radians in (−π, π] here, which is fine because cos is periodic.
  const double et = 0.25 * (std::cos(h + 2.0) + 3.8);
  const double achromatic = (2.0 * p.r + p.g + p.b / 20.0 - 0.305) * nbb_;
  // An achromatic response that is not positive gives J = 0 rather than a pow of a negative base.
  const double j = achromatic > 0 ? 100.0 * std::pow(achromatic / achromaticWhite_, cz_) : 0.0;
  const double t = (50000.0 / 13.0 * conditions_.surroundNc * nbb_ * et * std::hypot(a, b)) /
                   (p.r + p.g + 21.0 / 20.0 * p.b);
  const double chroma = std::pow(t, 0.9) * std::sqrt(j / 100.0) * cMul_;
  // Maps atan2's range onto [0, 2π) before converting to degrees.
  if (h < 0) h += 2.0 * std::numbers::pi;
  return {j, chroma, h * 180.0 / std::numbers::pi, chroma * flq_};
}

// Luo, Cui & Li 2006, CAM02-UCS (K_L = 1, c1 = 0.007, c2 = 0.0228).
Cam02UcsPoint Cam02Ucs::Convert(const XYZ& sample) const {
  const Cam02Appearance c = Appearance(sample);
  // log1p keeps precision when M is small.
  const double mPrime = std::log1p(0.0228 * c.m) / 0.0228;
  const double h = c.h * std::numbers::pi / 180.0;
  // J = 100 gives J' = 170/1.7 = 100.
  return {1.7 * c.j / (1.0 + 0.007 * c.j), mPrime * std::cos(h), mPrime * std::sin(h)};
}

// CAM02-UCS colour difference ΔE' = √(ΔJ'² + Δa'² + Δb'²) (Luo, Cui & Li 2006).
double Cam02UcsDistance(const Cam02UcsPoint& p, const Cam02UcsPoint& q) {
  const double dj = p.j - q.j, da = p.a - q.a, db = p.b - q.b;
  return std::sqrt(dj * dj + da * da + db * db);
}

}  // namespace chromalyst::colorimetry
