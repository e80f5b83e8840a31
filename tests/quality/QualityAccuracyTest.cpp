// The light-quality set against the plain reference implementation of the
// standards (ReferenceQuality.cpp), and against published figures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "ReferenceQuality.h"
#include "colorimetry/AlphaOpic.h"
#include "colorimetry/Cie2017.h"
#include "colorimetry/Tm30.h"
#include "quality/LightQuality.h"
#include "sim/SourceSpectra.h"

namespace chromalyst::quality {
namespace {

using colorimetry::Spectrum;

// A white LED near 4500 K: blue pump and one phosphor band (the reference
// there is the Planckian/daylight mix).
Spectrum NeutralLed() {
  Spectrum s;
  for (int nm = 360; nm <= 830; ++nm) {
    const auto band = [nm](double peak, double fwhm) {
      const double d = (nm - peak) / fwhm;
      return std::exp(-4.0 * std::log(2.0) * d * d);
    };
    s.wavelengths.push_back(nm);
    s.values.push_back(band(452, 22) + 1.1 * band(570, 120));
  }
  return s;
}

Spectrum Source(const std::string& name) {
  return name == "led-neutral" ? NeutralLed() : sim::SourceSpectrum(name);
}

class Accuracy : public testing::TestWithParam<const char*> {};

TEST_P(Accuracy, MatchesTheReferenceImplementation) {
  const Spectrum s = Source(GetParam());
  const LightQuality q = EvaluateLightQuality(s, 1000.0);
  const reference::Result r = reference::Evaluate(s.wavelengths, s.values);
  ASSERT_TRUE(q.fidelity.valid);
  ASSERT_TRUE(q.tm30.valid);

  double rfi = 0, local = 0, shift = 0, alpha = 0;
  for (int i = 0; i < 99; ++i) rfi = std::max(rfi, std::fabs(q.fidelity.rfi[i] - r.rfi[i]));
  for (int j = 0; j < 16; ++j) {
    local = std::max(local, std::fabs(q.tm30.rfHj[j] - r.rfHj[j]));
    shift = std::max(
        {shift, std::fabs(q.tm30.rcsHj[j] - r.rcsHj[j]), std::fabs(q.tm30.rhsHj[j] - r.rhsHj[j])});
  }
  for (int a = 0; a < 5; ++a) {
    alpha = std::max({alpha, std::fabs(q.alphaOpic.der[a] / r.der[a] - 1),
                      std::fabs(q.alphaOpic.irradiance[a] / r.irradiance[a] - 1),
                      std::fabs(q.alphaOpic.edi[a] / (1000 * r.der[a]) - 1)});
  }
  // The figures of the accuracy table: differences from the reference.
  std::printf(
      "%-12s CCT %8.2f (%+.3f K)  Duv %+.5f (%+.1e)  Rf %6.2f (%+.5f)  Rg %6.2f (%+.5f)"
      "  Rf,i %.5f  Rf,hj %.5f  Rcs/Rhs %.1e  alpha-opic %.1e\n",
      GetParam(), q.fidelity.cct, q.fidelity.cct - r.cct, q.fidelity.duv, q.fidelity.duv - r.duv,
      q.fidelity.rf, q.fidelity.rf - r.rf, q.tm30.rg, q.tm30.rg - r.rg, rfi, local, shift, alpha);

  EXPECT_NEAR(q.fidelity.rf, r.rf, 0.01);
  EXPECT_NEAR(q.tm30.rg, r.rg, 0.01);
  EXPECT_LT(rfi, 0.05);
  EXPECT_LT(local, 0.05);
  EXPECT_LT(shift, 5e-4);
  EXPECT_LT(alpha, 1e-3);
  EXPECT_NEAR(q.fidelity.cct, r.cct, 0.5);
  EXPECT_NEAR(q.fidelity.duv, r.duv, 2e-5);
}

INSTANTIATE_TEST_SUITE_P(CieAndLedSources, Accuracy,
                         testing::Values("A", "D65", "D50", "F1", "F2", "F3", "F4", "F5", "F6",
                                         "F7", "F8", "F9", "F10", "F11", "F12", "led-warm",
                                         "led-cool", "led-rgb", "led-neutral"));

TEST(PublishedFigures, D65IsItsOwnReference) {
  const LightQuality q = EvaluateLightQuality(colorimetry::IlluminantD65(), 500.0);
  // Its CCT (6504 K) gives a daylight a hair from the tabulated D65 (whose M1,
  // M2 were rounded), so 100 to within the display's last digit.
  EXPECT_NEAR(q.fidelity.rf, 100.0, 0.005);
  EXPECT_NEAR(q.tm30.rg, 100.0, 0.005);
  for (double rcs : q.tm30.rcsHj) EXPECT_NEAR(rcs, 0.0, 1e-4);
  const auto mel = static_cast<std::size_t>(colorimetry::AlphaOpic::Melanopic);
  EXPECT_DOUBLE_EQ(q.alphaOpic.der[mel], 1.0);
  EXPECT_NEAR(q.alphaOpic.edi[mel], 500.0, 1e-9);
}

TEST(PublishedFigures, F2HasTheTm30FiguresOfTheLiterature) {
  // ANSI/IES TM-30 example: CIE F2 (cool white fluorescent) Rf 70, Rg 86.
  const LightQuality q = EvaluateLightQuality(colorimetry::IlluminantF(2));
  EXPECT_NEAR(q.fidelity.rf, 70.0, 1.0);
  EXPECT_NEAR(q.tm30.rg, 86.0, 1.0);
}

TEST(PublishedFigures, D65AlphaOpicEfficaciesOfTheStandard) {
  // CIE S 026/E:2018 Table 2, K_α,v of D65 in mW/lm.
  const double published[5] = {0.8173, 1.4558, 1.6289, 1.4497, 1.3262};
  const auto& k = colorimetry::D65AlphaOpicEfficacy();
  for (int a = 0; a < 5; ++a) EXPECT_NEAR(1000 * k[a], published[a], 6e-5) << a;
}

}  // namespace
}  // namespace chromalyst::quality
