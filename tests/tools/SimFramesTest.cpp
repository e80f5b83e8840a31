/*
 * Tests that simulated frames carry the colour of their source. Each named source is run through
 * RunSim and decoded by Receive, and must give its known x, y and CCT within tolerance, with u'v'
 * and XYZ consistent with x and y. Other tests call SynthesiseFrame and FrameCct directly. They
 * cover head kinds, clamping to 32 bits, the even spectral grid, CCT zeroed off the locus, refusal
 * of a spectrum without visible light, and seed-driven drift and noise.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SimTestSupport.h"
#include "platform/Error.h"
#include "sim/FrameSynthesis.h"

namespace chromalyst::sim {
namespace {

using simtest::Options;
using simtest::Receive;
using simtest::RunSim;

struct SourceCase {
  const char* source;
  double x, y;
  // A cct of 0 expects an undefined CCT, which frames carry as 0.
  std::uint32_t cct;  // 0: not defined
  // Allowed CCT difference in kelvin; it is wider for the LED models than for the CIE illuminants.
  std::uint32_t cctTolerance;
};

class SimSourceTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(SimSourceTest, FramesDecodeToTheSourceColour) {
  const SourceCase& c = GetParam();
  const auto frames = Receive(RunSim(Options(2), c.source));
  ASSERT_EQ(frames.size(), 2u);
  const TMeasurement& m = frames[1].record;
  EXPECT_TRUE(frames[1].checksumOk);
  EXPECT_TRUE(frames[1].complete);
  EXPECT_NEAR(m.ChromaX, c.x, 0.00011);
  EXPECT_NEAR(m.ChromaY, c.y, 0.00011);
  EXPECT_NEAR(static_cast<double>(m.Cct), static_cast<double>(c.cct), c.cctTolerance);
  // u', v' and X, Y, Z agree with x, y.
  const double d = -2 * m.ChromaX + 12 * m.ChromaY + 3;
  EXPECT_NEAR(m.ChromaU, 4 * m.ChromaX / d, 0.0002);
  EXPECT_NEAR(m.ChromaV, 9 * m.ChromaY / d, 0.0002);
  // Y is 100 here, and X = Y·x/y and Z = Y·(1−x−y)/y, within rounding to whole counts.
  EXPECT_EQ(m.TristimulusY, 100u);
  EXPECT_NEAR(m.TristimulusX, 100 * m.ChromaX / m.ChromaY, 0.51);
  EXPECT_NEAR(m.TristimulusZ, 100 * (1 - m.ChromaX - m.ChromaY) / m.ChromaY, 0.51);
}

INSTANTIATE_TEST_SUITE_P(Sources, SimSourceTest,
                         ::testing::Values(SourceCase{"D65", 0.3127, 0.3290, 6504, 1},
                                           SourceCase{"A", 0.4476, 0.4074, 2856, 1},
                                           SourceCase{"d50", 0.3457, 0.3585, 5002, 2},
                                           SourceCase{"F11", 0.3805, 0.3769, 4000, 3},
                                           // The LED models: where they were put near the locus.
                                           SourceCase{"led-warm", 0.4476, 0.4068, 2850, 15},
                                           SourceCase{"led-cool", 0.3206, 0.3327, 6070, 20},
                                           SourceCase{"led-rgb", 0.3113, 0.3195, 6660, 25},
                                           SourceCase{"led-amber", 0.5831, 0.4163, 1630, 15}),
                         [](const auto& p) {
                           std::string name = p.param.source;
                           // Parameter names must be letters, digits or underscores, so led-warm
                           // becomes led_warm.
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

struct HeadCase {
  Head head;
  std::uint8_t kind;
  double value;
};

TEST(SimFrames, HeadSetsKindAndValueSetsPhotometricAndY) {
  for (const HeadCase& c :
       {HeadCase{Head::Luminance, 0, 100}, HeadCase{Head::Illuminance, 1, 12345.6},
        HeadCase{Head::Flux, 57, 0.4}, HeadCase{Head::Flux, 57, 429496729}}) {
    SCOPED_TRACE(c.value);
    SimOptions o = Options(1);
    o.head = c.head;
    o.value = c.value;
    const auto frames = Receive(RunSim(o, "A"));
    ASSERT_EQ(frames.size(), 1u);
    const TMeasurement& m = frames[0].record;
    EXPECT_TRUE(frames[0].checksumOk);
    EXPECT_EQ(m.Kind, c.kind);
    // The photometric value is the input rounded to tenths and then narrowed to float; for example
    // 12345.6 gives 123456 / 10.
    EXPECT_EQ(m.PhotometricValue,
              static_cast<float>(static_cast<float>(std::round(c.value * 10)) / 10.0f));
    // Y is the value rounded to a whole number, so 0.4 gives 0.
    EXPECT_EQ(m.TristimulusY, static_cast<std::uint32_t>(std::round(c.value)));
  }
}

TEST(SimFrames, TristimulusStaysWithin32BitsForExtremeSources) {
  // A deep-blue source at the largest value: Z would be far beyond 32 bits.
  const colorimetry::Spectrum blue{{440, 450, 460}, {0, 1, 0}};
  const FrameFields f = SynthesiseFrame(blue, Head::Luminance, 429496729);
  EXPECT_EQ(f.y, 429496729u);
  // Z is clamped to the 32-bit maximum rather than wrapping.
  EXPECT_EQ(f.z, 0xFFFFFFFFu);
  EXPECT_EQ(f.photometricTenths, 4294967290u);
}

TEST(SimFrames, SpectrumIsTheEvenGridNormalisedToPeakOne) {
  const auto frames = Receive(RunSim(Options(1), "led-amber"));
  ASSERT_EQ(frames.size(), 1u);
  const TMeasurement& m = frames[0].record;
  // Sixty steps of 400/60 ≈ 6.667 nm span 380 to 780 nm. Rounded to tenths they give 386.7 and
  // 393.3, and index 30 gives 580.
  EXPECT_FLOAT_EQ(m.SpectrumWavelength[0], 380.0f);
  EXPECT_FLOAT_EQ(m.SpectrumWavelength[1], 386.7f);
  EXPECT_FLOAT_EQ(m.SpectrumWavelength[2], 393.3f);
  EXPECT_FLOAT_EQ(m.SpectrumWavelength[30], 580.0f);
  EXPECT_FLOAT_EQ(m.SpectrumWavelength[60], 780.0f);
  const auto peak = std::max_element(m.SpectrumValue.begin(), m.SpectrumValue.end());
  EXPECT_FLOAT_EQ(*peak, 1.0f);
  // The amber band peaks at 592 nm: the grid point nearest it is 593.3 nm.
  EXPECT_FLOAT_EQ(m.SpectrumWavelength[static_cast<std::size_t>(peak - m.SpectrumValue.begin())],
                  593.3f);
  // Far from the amber band the value is near zero.
  EXPECT_LT(m.SpectrumValue[0], 0.001f);
}

TEST(SimFrames, CctIsZeroWhenNotDefined) {
  struct Case {
    colorimetry::CctResult cct;
    std::uint32_t expected;
  };
  // Only a Duv within ±0.05 of the locus keeps the CCT, rounded to kelvin (6504.4 gives 6504). A
  // Duv of ±0.0501 or an invalid result gives 0.
  for (const Case& c : {Case{{6504.4, 0.0032, true}, 6504}, Case{{3000, -0.0499, true}, 3000},
                        Case{{3000, 0.0501, true}, 0}, Case{{3000, -0.0501, true}, 0},
                        Case{{900, 0.0, false}, 0}}) {
    EXPECT_EQ(FrameCct(c.cct), c.expected) << c.cct.cct << " " << c.cct.duv;
  }
  // A green band lies far above the locus.
  const colorimetry::Spectrum green{{500, 530, 560}, {0, 1, 0}};
  EXPECT_EQ(SynthesiseFrame(green, Head::Luminance, 10).cct, 0u);
}

TEST(SimFrames, SpdWithoutVisibleLightIsRefused) {
  // Light only from 300 to 360 nm lies below the 380 nm start of the grid, so synthesis throws
  // Error.
  const colorimetry::Spectrum ultraviolet{{300, 355, 360, 830}, {1, 1, 0, 0}};
  EXPECT_THROW(SynthesiseFrame(ultraviolet, Head::Luminance, 10), Error);
}

TEST(SimFrames, DriftAndNoiseMoveTheValuesButKeepFramesConsistent) {
  SimOptions o = Options(40);
  o.drift = true;
  o.noise = true;
  o.seed = 7;
  const auto steps = RunSim(o, "D65");
  const auto frames = Receive(steps);
  ASSERT_EQ(frames.size(), 40u);
  // The extremes over 40 frames show that drift and noise move x and the value, while keeping them
  // near D65 and 100.
  float minX = 1, maxX = 0, minValue = 1e9f, maxValue = 0;
  for (const auto& f : frames) {
    const TMeasurement& m = f.record;
    EXPECT_TRUE(f.checksumOk);
    minX = std::min(minX, m.ChromaX);
    maxX = std::max(maxX, m.ChromaX);
    minValue = std::min(minValue, m.PhotometricValue);
    maxValue = std::max(maxValue, m.PhotometricValue);
    EXPECT_NEAR(m.ChromaX, 0.3127, 0.01);
    EXPECT_NEAR(m.PhotometricValue, 100, 8);
    EXPECT_NEAR(static_cast<double>(m.TristimulusY), std::round(m.PhotometricValue), 1.0);
  }
  EXPECT_GT(maxX - minX, 0.001f);
  EXPECT_GT(maxValue - minValue, 1.0f);
  // The seed decides everything.
  EXPECT_EQ(RunSim(o, "D65")[17].bytes, steps[17].bytes);
  o.seed = 8;
  EXPECT_NE(RunSim(o, "D65")[17].bytes, steps[17].bytes);
}

}  // namespace
}  // namespace chromalyst::sim
