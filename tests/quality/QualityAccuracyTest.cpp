// The light-quality set against the plain reference implementation of the
// standards (ReferenceQuality.cpp), and against published figures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "ReferenceQuality.h"
#include "colorimetry/AlphaOpic.h"
#include "colorimetry/Cie2017.h"
#include "colorimetry/PlainSprague.h"
#include "colorimetry/Tm30.h"
#include "link/FrameCodec.h"
#include "quality/LightQuality.h"
#include "sim/FrameSynthesis.h"
#include "sim/SourceSpectra.h"

namespace chromalyst::quality {
namespace {

using colorimetry::Spectrum;

Spectrum OnGrid(double from, double to, double step, const std::function<double(double)>& f) {
  Spectrum s;
  const auto n = static_cast<int>(std::lround((to - from) / step));
  for (int i = 0; i <= n; ++i) {
    const double nm = from + step * i;
    s.wavelengths.push_back(nm);
    s.values.push_back(f(nm));
  }
  return s;
}

double Band(double nm, double peak, double fwhm) {
  const double d = (nm - peak) / fwhm;
  return std::exp(-4.0 * std::log(2.0) * d * d);
}

// Light with narrow lines, as a function of the wavelength: a mercury discharge with a
// little continuum and a narrow red phosphor, a red-green-blue laser set, narrow LEDs.
double Discharge(double nm) {
  return 0.02 + 0.3 * Band(nm, 404.7, 0.8) + Band(nm, 435.8, 0.8) + 1.2 * Band(nm, 546.1, 0.8) +
         0.4 * Band(nm, 577.5, 1.0) + 1.3 * Band(nm, 611.5, 1.5) + 0.15 * Band(nm, 590, 60);
}
double Lasers(double nm) {
  return 0.002 + Band(nm, 450, 1.0) + 1.5 * Band(nm, 532, 0.6) + 1.1 * Band(nm, 638, 1.2);
}
double NarrowLeds(double nm) {
  return Band(nm, 457, 12) + 1.05 * Band(nm, 522, 14) + 0.5 * Band(nm, 596, 10) +
         0.9 * Band(nm, 631, 11);
}
double NeutralLed(double nm) {  // near 4500 K: the reference is the Planckian/daylight mix
  return Band(nm, 452, 22) + 1.1 * Band(nm, 570, 120);
}

// A frame of the virtual instrument measuring `name`: its 61 points.
Spectrum Frame(const std::string& name) {
  TMeasurement m;
  const FrameFields f =
      sim::SynthesiseFrame(sim::SourceSpectrum(name), sim::Head::Illuminance, 500);
  EXPECT_TRUE(DecodeFrameBody(EncodeFrameBody(f), true, m));
  return FrameSpectrum(m);
}

Spectrum Source(const std::string& name) {
  const auto with = [](double (*f)(double)) { return [f](double nm) { return f(nm); }; };
  if (name == "led-neutral") return OnGrid(360, 830, 1, NeutralLed);
  if (name == "discharge 1 nm") return OnGrid(360, 830, 1, with(Discharge));
  if (name == "discharge 0.2 nm") return OnGrid(370, 790, 0.2, with(Discharge));
  if (name == "lasers 1 nm") return OnGrid(380, 780, 1, with(Lasers));
  if (name == "lasers 0.2 nm") return OnGrid(380, 780, 0.2, with(Lasers));
  if (name == "narrow leds 1 nm") return OnGrid(380, 780, 1, with(NarrowLeds));
  if (name.rfind("frame ", 0) == 0) return Frame(name.substr(6));
  return sim::SourceSpectrum(name);
}

// What the plain implementation is given, by the rule the standards set for the
// spectrum's grid: 5 nm data on the 5 nm points (with Sprague's 1 nm values for the
// α-opic sums), 1 nm or finer data on its own points, an even coarser grid (the
// instrument's 61 points) interpolated to 1 nm by Sprague's method.
struct ReferenceInput {
  std::vector<double> points, values, at1nm;
};
ReferenceInput ForReference(const Spectrum& s) {
  const double first = s.wavelengths.front();
  const double step = (s.wavelengths.back() - first) / static_cast<double>(s.size() - 1);
  const auto sprague = [&](double nm) {
    return chromalyst::testing::PlainSprague(s.values, first, step, nm);
  };
  ReferenceInput in;
  if (step <= 1 + 1e-9) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s.wavelengths[i] < 380 - 1e-9 || s.wavelengths[i] > 780 + 1e-9) continue;
      in.points.push_back(s.wavelengths[i]);
      in.values.push_back(s.values[i]);
    }
  } else if (step == 5 && std::fmod(first, 5) == 0) {
    for (int nm = 380; nm <= 780; nm += 5) {
      in.points.push_back(nm);
      in.values.push_back(s.At(nm));
    }
    for (int nm = 380; nm <= 780; ++nm) in.at1nm.push_back(sprague(nm));
  } else {
    for (int nm = 380; nm <= 780; ++nm) {
      in.points.push_back(nm);
      in.values.push_back(sprague(nm));
    }
  }
  return in;
}

struct Tolerance {
  double cct, duv, rf, rg, rfi, local, shift;
};

class Accuracy : public ::testing::TestWithParam<const char*> {};

TEST_P(Accuracy, MatchesTheReferenceImplementation) {
  const Spectrum s = Source(GetParam());
  const LightQuality q = EvaluateLightQuality(s, 1000.0);
  const ReferenceInput in = ForReference(s);
  const reference::Result r = reference::Evaluate(in.points, in.values, in.at1nm);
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
      "%-17s CCT %8.2f (%+.3f K)  Duv %+.5f (%+.1e)  Rf %6.2f (%+.5f)  Rg %6.2f (%+.5f)"
      "  Rf,i %.5f  Rf,hj %.5f  Rcs/Rhs %.1e  alpha-opic %.1e\n",
      GetParam(), q.fidelity.cct, q.fidelity.cct - r.cct, q.fidelity.duv, q.fidelity.duv - r.duv,
      q.fidelity.rf, q.fidelity.rf - r.rf, q.tm30.rg, q.tm30.rg - r.rg, rfi, local, shift, alpha);

  // On the tables' own points both sum the same products. Between them the reference
  // multiplies the tables each interpolated, the program interpolates their products
  // (it bins the fine spectrum onto 1 nm): there the goal of a 1 nm computation holds,
  // CCT within 1 K, Rf within 0.1, Rg within 0.2.
  const bool finerThanTables = s.wavelengths[1] - s.wavelengths[0] < 1 - 1e-9;
  const Tolerance t = finerThanTables ? Tolerance{1, 2e-5, 0.1, 0.2, 0.2, 0.1, 2e-3}
                                      : Tolerance{0.5, 2e-5, 0.01, 0.01, 0.05, 0.05, 5e-4};
  EXPECT_NEAR(q.fidelity.rf, r.rf, t.rf);
  EXPECT_NEAR(q.tm30.rg, r.rg, t.rg);
  EXPECT_LT(rfi, t.rfi);
  EXPECT_LT(local, t.local);
  EXPECT_LT(shift, t.shift);
  EXPECT_LT(alpha, 1e-3);
  EXPECT_NEAR(q.fidelity.cct, r.cct, t.cct);
  EXPECT_NEAR(q.fidelity.duv, r.duv, t.duv);
}

INSTANTIATE_TEST_SUITE_P(CieAndLedSources, Accuracy,
                         ::testing::Values("A", "D65", "D50", "F1", "F2", "F3", "F4", "F5", "F6",
                                           "F7", "F8", "F9", "F10", "F11", "F12", "led-warm",
                                           "led-cool", "led-rgb", "led-neutral"));
// Narrow lines at 1 nm and finer: summed at their own resolution, not at 5 nm points.
INSTANTIATE_TEST_SUITE_P(LineSpectra, Accuracy,
                         ::testing::Values("discharge 1 nm", "discharge 0.2 nm", "lasers 1 nm",
                                           "lasers 0.2 nm", "narrow leds 1 nm"));
// The instrument's own 61 points.
INSTANTIATE_TEST_SUITE_P(InstrumentFrames, Accuracy,
                         ::testing::Values("frame A", "frame D65", "frame F2", "frame F11",
                                           "frame led-warm", "frame led-rgb"));

// The CCT the window computes from a frame's 61 points beside the one the instrument
// sends (computed from the full spectrum), for every source of the virtual instrument.
// Interpolating the 61 points by Sprague's method keeps the difference smallest (worst
// 101 K, on F11; 179 K when they were interpolated linearly onto 5 nm points, 110 K
// linearly onto 1 nm, 110 K by a cubic spline). Smooth spectra lose next to nothing (the
// instrument sums 360-830 nm, a rating 380-780 nm: up to 3 K on daylight).
TEST(InstrumentFrames, ComputedCctStaysCloseToTheInstruments) {
  double worst = 0;
  for (const std::string& name : sim::SourceNames()) {
    TMeasurement m;
    ASSERT_TRUE(DecodeFrameBody(EncodeFrameBody(sim::SynthesiseFrame(sim::SourceSpectrum(name),
                                                                     sim::Head::Illuminance, 500)),
                                true, m));
    const LightQuality q = EvaluateFrameQuality(m);
    ASSERT_TRUE(q.CctDefined()) << name;
    ASSERT_NE(m.Cct, 0u) << name;
    const double difference = q.cri.cct - m.Cct;
    std::printf("%-10s instrument %5u K  from the 61 points %8.1f K (%+6.1f)\n", name.c_str(),
                m.Cct, q.cri.cct, difference);
    worst = std::max(worst, std::abs(difference));
    if (name[0] != 'F') {
      EXPECT_LT(std::abs(difference), 3.0) << name;
    }
  }
  std::printf("worst difference %.1f K\n", worst);
  EXPECT_LT(worst, 102);
}

TEST(PublishedFigures, D65IsItsOwnReference) {
  const LightQuality q = EvaluateLightQuality(colorimetry::IlluminantD65(), 500.0);
  // Its CCT (6504 K) gives a daylight a hair from the tabulated D65 (whose M1,
  // M2 were rounded), so 100 to within the display's last digit.
  EXPECT_NEAR(q.fidelity.rf, 100.0, 0.005);
  EXPECT_NEAR(q.tm30.rg, 100.0, 0.005);
  for (double rcs : q.tm30.rcsHj) EXPECT_NEAR(rcs, 0.0, 1e-4);
  // Its 5 nm table reaches the 1 nm action spectra by Sprague's interpolation, the
  // denominators by the linear one that defines daylight: 1 within 1e-4.
  const auto mel = static_cast<std::size_t>(colorimetry::AlphaOpic::Melanopic);
  EXPECT_NEAR(q.alphaOpic.der[mel], 1.0, 1e-4);
  EXPECT_NEAR(q.alphaOpic.edi[mel], 500.0, 0.05);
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
