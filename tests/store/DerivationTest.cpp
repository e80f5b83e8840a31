// What the library keeps of a frame, against values of the CIE tables and
// the standards' definitions.
#include "store/Derivation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "colorimetry/Colorimetry.h"
#include "link/FrameCodec.h"
#include "platform/Error.h"

namespace chromalyst::store {
namespace {

constexpr std::uint8_t kLuminanceHead = 0;
constexpr std::uint8_t kIlluminanceHead = 1;

// The instrument's 61 wavelengths (380-780 nm) with CIE D65 on them, peak 1.
FrameFields D65Frame(std::uint8_t head, double value) {
  FrameFields f;
  f.kind = head;
  f.photometricTenths = static_cast<std::uint32_t>(std::lround(value * 10));
  f.chromaX = 3127;  // D65: x 0.3127, y 0.3290
  f.chromaY = 3290;
  f.chromaU = 1978;
  f.chromaV = 4683;
  f.x = 95;
  f.y = 100;
  f.z = 109;
  f.cct = 6504;
  double peak = 0;
  for (int i = 0; i < SpectrumPointCount; ++i) {
    peak = std::max(peak, colorimetry::IlluminantD65().At(380.0 + 400.0 * i / 60));
  }
  for (int i = 0; i < SpectrumPointCount; ++i) {
    const double nm = 380.0 + 400.0 * i / 60;
    f.wavelengthTenths[static_cast<std::size_t>(i)] =
        static_cast<std::uint16_t>(std::lround(nm * 10));
    f.valueTenThousandths[static_cast<std::size_t>(i)] =
        static_cast<std::uint16_t>(std::lround(colorimetry::IlluminantD65().At(nm) / peak * 10000));
  }
  return f;
}

CapturedFrame Captured(const FrameFields& fields) {
  const auto bytes = EncodeFrame(fields);
  CapturedFrame c;
  c.bytes.assign(bytes.begin(), bytes.end());
  c.takenAtMs = 1709640000000;
  c.sample = "D65 lamp";
  c.port = "/dev/ttyUSB0";
  return c;
}

TEST(DerivationTest, KeepsTheFrameAndWhatFollowsFromIt) {
  Deriver deriver;
  const CapturedFrame frame = Captured(D65Frame(kIlluminanceHead, 1000));
  const Measurement m = deriver.FromFrame(frame);
  EXPECT_EQ(m.frame, frame.bytes);
  EXPECT_EQ(m.takenAtMs, frame.takenAtMs);
  EXPECT_EQ(m.sample, "D65 lamp");
  EXPECT_EQ(m.port, "/dev/ttyUSB0");
  EXPECT_EQ(m.instrument, "Orvex-KQ");
  EXPECT_EQ(m.operatorName, LoginName());
  EXPECT_EQ(m.head, 1);
  EXPECT_EQ(m.unit, "lx");
  EXPECT_EQ(m[Quantity::Value], 1000);
  EXPECT_EQ(m[Quantity::TristimulusZ], 109);
  EXPECT_EQ(m[Quantity::ChromaX], static_cast<double>(0.3127f));
  EXPECT_EQ(m[Quantity::Cct], 6504);  // the instrument's
  // D65 lies 0.0032 above the Planckian locus (CIE 15:2004 gives 6504 K).
  ASSERT_TRUE(m[Quantity::Duv]);
  EXPECT_NEAR(*m[Quantity::Duv], 0.0032, 0.0002);
  ASSERT_EQ(m.wavelengths.size(), 61u);
  EXPECT_EQ(m.wavelengths[1], 386.7f);
  EXPECT_EQ(m.spectrum.size(), 61u);
  // Daylight against its daylight reference renders almost perfectly.
  ASSERT_TRUE(m[Quantity::Ra]);
  EXPECT_GT(*m[Quantity::Ra], 99);
  EXPECT_GT(*m[Quantity::Rf], 99);
  // CIE S 026: D65's melanopic EDI is its illuminance.
  ASSERT_TRUE(m[Quantity::MelanopicEdi]);
  EXPECT_NEAR(*m[Quantity::MelanopicEdi], 1000, 20);
}

TEST(DerivationTest, LeavesUndefinedWhatTheFrameDoesNotAllow) {
  Deriver deriver;
  // No illuminance head: no EDI.
  EXPECT_FALSE(deriver.FromFrame(Captured(D65Frame(kLuminanceHead, 100)))[Quantity::MelanopicEdi]);

  // Far off the Planckian locus (|Duv| > 0.05): no CCT, even if the
  // instrument sent one.
  FrameFields green = D65Frame(kLuminanceHead, 100);
  green.chromaX = 3000;
  green.chromaY = 4500;
  const Measurement offLocus = deriver.FromFrame(Captured(green));
  ASSERT_TRUE(offLocus[Quantity::Duv]);
  EXPECT_GT(*offLocus[Quantity::Duv], 0.05);
  EXPECT_FALSE(offLocus[Quantity::Cct]);

  // A dark frame: no colour at all.
  const Measurement dark = deriver.FromFrame(Captured(FrameFields{}));
  EXPECT_EQ(dark[Quantity::Value], 0);
  for (const Quantity q : {Quantity::Cct, Quantity::Duv, Quantity::Wavelength, Quantity::Purity,
                           Quantity::Ra, Quantity::Rg}) {
    EXPECT_FALSE(dark[q]) << QuantityKey(q);
  }
}

TEST(DerivationTest, FindsTheDominantWavelengthOnTheLocus) {
  // Halfway from the equal-energy white to the 580 nm locus point (CIE 1931
  // x 0.51249, y 0.48659): dominant 580 nm, purity one half.
  FrameFields f = D65Frame(kLuminanceHead, 100);
  f.chromaX = 4229;
  f.chromaY = 4100;
  const Measurement m = Deriver().FromFrame(Captured(f));
  EXPECT_EQ(m[Quantity::Wavelength], 580);
  EXPECT_EQ(m[Quantity::WavelengthKind], 0);
  ASSERT_TRUE(m[Quantity::Purity]);
  EXPECT_NEAR(*m[Quantity::Purity], 0.5, 0.002);
}

TEST(DerivationTest, RefusesWhatIsNoGoodFrame) {
  Deriver deriver;
  CapturedFrame bad = Captured(D65Frame(kLuminanceHead, 100));
  bad.bytes[100] ^= 1;
  EXPECT_THROW(deriver.FromFrame(bad), Error);
  CapturedFrame cut = Captured(D65Frame(kLuminanceHead, 100));
  cut.bytes.pop_back();
  EXPECT_THROW(deriver.FromFrame(cut), Error);
}

TEST(DerivationTest, WorksOutASpectrumWithoutAFrame) {
  // CIE illuminant A: x 0.44757, y 0.40745, 2856 K (CIE 15:2004).
  const Measurement m = Deriver().FromSpectrum(colorimetry::IlluminantA(), std::nan(""));
  EXPECT_NEAR(*m[Quantity::ChromaX], 0.44757, 0.0001);
  EXPECT_NEAR(*m[Quantity::ChromaY], 0.40745, 0.0001);
  EXPECT_NEAR(*m[Quantity::TristimulusY], 100, 1e-9);
  EXPECT_NEAR(*m[Quantity::Cct], 2856, 2);
  EXPECT_FALSE(m[Quantity::Value]);
  EXPECT_FALSE(m[Quantity::MelanopicEdi]);
  EXPECT_GT(*m[Quantity::Ra], 99);
  EXPECT_EQ(m.wavelengths.size(), colorimetry::IlluminantA().size());
}

}  // namespace
}  // namespace chromalyst::store
