// What the window keeps of a reference, and the texts the differences are
// shown and reported with.
#include <gtest/gtest.h>

#include <cmath>

#include "colorimetry/Colorimetry.h"
#include "compare/ComparisonTexts.h"
#include "compare/KeptReference.h"
#include "sim/FrameSynthesis.h"

namespace chromalyst::compare {
namespace {

TEST(KeptReference, AFrameComesBackAsTheSameLightAndADamagedOneIsRefused) {
  const FrameBody body = EncodeFrameBody(
      sim::SynthesiseFrame(colorimetry::IlluminantD50(), sim::Head::Illuminance, 500));
  const KeptReference kept = KeepFrame(body, "frame 05.03.2024 14:07:09");
  ASSERT_EQ(kept.frameHex.size(), 550u);
  // Two lower-case digits a byte, in body order: the kind byte of the
  // illuminance head comes first.
  EXPECT_EQ(kept.frameHex.substr(0, 2), "01");
  const Reference rebuilt = Rebuild(kept, nullptr);
  TMeasurement m;
  ASSERT_TRUE(DecodeFrameBody(body, true, m));
  EXPECT_EQ(rebuilt.Name(), "frame 05.03.2024 14:07:09");
  EXPECT_EQ(rebuilt.Of().xy.x, m.ChromaX);
  EXPECT_EQ(rebuilt.Of().uv.v, m.ChromaV);
  ASSERT_TRUE(rebuilt.Of().photometric.has_value());
  EXPECT_EQ(rebuilt.Of().photometric->value, 500);
  EXPECT_EQ(rebuilt.Of().spectrum.size(), 61u);

  // A settings file edited by hand: a changed digit breaks the checksum, a
  // cut one the length, a letter that is no digit the text.
  KeptReference changed = kept;
  changed.frameHex[20] = changed.frameHex[20] == '0' ? '1' : '0';
  KeptReference cut = kept;
  cut.frameHex.pop_back();
  KeptReference letter = kept;
  letter.frameHex[7] = 'g';
  for (const KeptReference& bad : {changed, cut, letter}) {
    EXPECT_FALSE(KeptFrameBody(bad).has_value());
    EXPECT_THROW(Rebuild(bad, nullptr), InputError);
  }
}

TEST(KeptReference, SplitsWhatTheUserNamed) {
  struct Case {
    KeptReference kept;
    ReferenceKind kind;
    const char* value;
  };
  const Case cases[] = {
      {KeepText("illuminant:D65"), ReferenceKind::Illuminant, "D65"},
      {KeepText("Planck:2700"), ReferenceKind::Planck, "2700"},
      {KeepText("daylight:6500"), ReferenceKind::Daylight, "6500"},
      {KeepText("xy:0.3127,0.329"), ReferenceKind::Chromaticity, "0.3127,0.329"},
      {KeepText("id:42"), ReferenceKind::Stored, "42"},
      {KeepText("/data/lamp:1.csv"), ReferenceKind::File, "/data/lamp:1.csv"},
      {KeepText("id"), ReferenceKind::File, "id"},
      {KeepFrame(FrameBody{}, "frame 1"), ReferenceKind::Frame, "frame 1"},
  };
  for (const Case& c : cases) {
    const ReferenceParts parts = SplitReference(c.kept);
    EXPECT_EQ(parts.kind, c.kind) << c.kept.Name();
    EXPECT_EQ(parts.value, c.value) << c.kept.Name();
  }
}

TEST(ComparisonTexts, DecimalsRoundingSeparatorAndWhatDoesNotExist) {
  Differences d;
  d.dx = 0.00005;   // half away from zero: 0.0001
  d.dy = -0.00004;  // rounds to zero: no minus sign
  d.duvPrime = 0.0123456;
  d.dcct = -1501.5;  // whole kelvin, half away from zero
  d.dcctPercent = -23.08;
  d.dduv = std::nan("");
  d.photometricRatio = 1.0005;  // 1.0004999... in binary: 1.000
  d.ssi = 87.5;
  d.spectralRatio = SpectralRatio{{}, -0.2346, 562.5};
  const DifferenceTexts point = FormatDifferences(d, {'.'});
  EXPECT_EQ(point.dx, "0.0001");
  EXPECT_EQ(point.dy, "0.0000");
  EXPECT_EQ(point.duvPrime, "0.0123");
  EXPECT_EQ(point.dcct, "-1502");
  EXPECT_EQ(point.dcctPercent, "-23.1");
  EXPECT_EQ(point.dduv, "NaN");
  EXPECT_EQ(point.photometricRatio, "1.000");
  EXPECT_EQ(point.ssi, "88");
  EXPECT_EQ(point.ratioDeviation, "-0.235");
  EXPECT_EQ(point.ratioDeviationNm, "562.5");
  const DifferenceTexts comma = FormatDifferences(d, {','});
  EXPECT_EQ(comma.duvPrime, "0,0123");
  EXPECT_EQ(comma.ratioDeviationNm, "562,5");

  const DifferenceTexts none = FormatDifferences(Differences{}, {'.'});
  for (const std::string* text : {&none.dcct, &none.dcctPercent, &none.dduv, &none.photometricRatio,
                                  &none.ssi, &none.ratioDeviation, &none.ratioDeviationNm})
    EXPECT_EQ(*text, "NaN");
}

}  // namespace
}  // namespace chromalyst::compare
