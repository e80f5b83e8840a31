/*
 * Tests ProcessFrame, which turns one frame body into a FrameUpdate of optional view parts. It
 * reads a FrameContext of panel selectors and updates a FrameState that persists between frames:
 * the measurement, the locus grid and the RGB matrix. A body with a bad checksum updates only the
 * u'v' point and the dark texts, leaving the stored measurement as it was. The view and diagram
 * selectors decide which parts are filled.
 */
#include "measurement/FramePipeline.h"

#include <gtest/gtest.h>

#include "platform/Error.h"

namespace chromalyst::measurement {
namespace {

FrameFields RedLuminance() {
  FrameFields f;
  f.kind = 0;
  f.x = 1000;
  f.y = 1000;
  f.z = 1000;
  f.chromaX = 6400;
  f.chromaY = 3300;
  f.chromaU = 4507;
  f.chromaV = 5229;
  f.photometricTenths = 99991;  // 9999.1 cd/m²
  for (std::size_t i = 0; i < SpectrumPointCount; ++i) {
    // Descending wavelengths: the series sorts them, the frame keeps its order.
    f.wavelengthTenths[i] = static_cast<std::uint16_t>(7800 - 50 * i);
    f.valueTenThousandths[i] = static_cast<std::uint16_t>(100 * i);
  }
  f.cct = 2000;
  return f;
}

class FramePipelineTest : public testing::Test {
 protected:
  // The locus is built once with the default format, so later changes to the separator affect only
  // the texts written afterwards.
  FramePipelineTest() { state.locus = BuildLocusTable(context.format); }

  // Each call shares state, so the tests can check what an earlier frame left behind.
  FrameUpdate Process(const FrameFields& fields) {
    FrameBody body = EncodeFrameBody(fields);
    return ProcessFrame(body, context, state);
  }

  FrameContext context;
  FrameState state;
};

TEST_F(FramePipelineTest, GoodFrameInTheDiagramViewFillsEverything) {
  context.format.decimalSeparator = ',';
  FrameUpdate u = Process(RedLuminance());
  ASSERT_TRUE(u.good);
  EXPECT_FALSE(u.BtnModeVisible);
  EXPECT_FALSE(u.clearGraph);
  EXPECT_EQ(u.photometric->EdtLum, "10,0");
  // Above the threshold the stored value itself is divided by 1000, which is why EdtLum reads
  // "10,0".
  EXPECT_EQ(state.measurement.PhotometricValue, 9999.1f / 1000.0f);
  EXPECT_EQ(u.rgb->EdtCoordR, "1000");
  // First matrix entry under the default selectors; the sRGB D50 case gives 31339.
  EXPECT_EQ(state.rgbMatrix[0], 23707);
  EXPECT_EQ(u.temperature->EdtTc, "2000");
  EXPECT_EQ(u.lblLummaxFontSize, 48);
  ASSERT_TRUE(u.spectrum.has_value());
  EXPECT_DOUBLE_EQ(u.spectrum->front().x, 780.0);
  EXPECT_EQ(u.spectrum->back().y, static_cast<double>(0.6f));
  EXPECT_FALSE(u.textScreen.has_value());
  ASSERT_TRUE(u.xyPoint.has_value());
  EXPECT_EQ(u.xyPoint->x, static_cast<double>(0.64f));
  EXPECT_EQ(state.measurement.Wavelength, 610);
  EXPECT_EQ(u.dominant->wavelengthLabel, "= 610 nm");
  EXPECT_FALSE(u.rgPoint.has_value());
  EXPECT_FALSE(u.uvPoint.has_value());
  EXPECT_FALSE(u.dark.has_value());
}

TEST_F(FramePipelineTest, BadFrameMovesOnlyTheUvPoint) {
  context.ComboBox1 = "CIE 1976";
  Process(RedLuminance());
  const std::int64_t rgbR = state.measurement.RgbR;
  FrameFields f = RedLuminance();
  f.chromaU = 2000;
  FrameBody body = EncodeFrameBody(f);
  // Changing the checksum byte makes an otherwise valid body bad.
  body[ChecksumOffset] = static_cast<std::uint8_t>(body[ChecksumOffset] + 1);
  FrameUpdate u = ProcessFrame(body, context, state);
  EXPECT_FALSE(u.good);
  EXPECT_FALSE(u.photometric || u.rgb || u.temperature || u.spectrum || u.dominant);
  ASSERT_TRUE(u.uvPoint.has_value());
  EXPECT_EQ(u.uvPoint->x, static_cast<double>(0.2f));
  // The bad frame leaves the measurement from the good frame before it.
  EXPECT_EQ(state.measurement.RgbR, rgbR);

  // A u' of 0 leaves the point where it was.
  f.chromaU = 0;
  EXPECT_FALSE(Process(f).uvPoint.has_value());
}

TEST_F(FramePipelineTest, DarkFrameClearsTheWavelengthTextsEvenWhenBad) {
  FrameFields f;
  FrameBody body = EncodeFrameBody(f);
  // All-zero fields with a forced checksum: bad, yet still dark.
  body[ChecksumOffset] = 1;
  FrameUpdate u = ProcessFrame(body, context, state);
  EXPECT_FALSE(u.good);
  ASSERT_TRUE(u.dark.has_value());
  EXPECT_EQ(u.dark->EdtPE, "NaN");

  // Unchanged, the encoded zero fields pass the checksum.
  FrameUpdate good = Process(f);  // all zero: good, and dark
  EXPECT_TRUE(good.good);
  EXPECT_EQ(good.rgb->EdtR, "NaN");
  EXPECT_TRUE(good.dark.has_value());
}

TEST_F(FramePipelineTest, TextViewKeepsTheSpectrumAndShowsTheScreen) {
  Process(RedLuminance());
  const float firstWavelength = state.measurement.SpectrumWavelength[0];
  // lblVisual "0" selects the text screen. lblMode "2" yields the caption "Mode:3".
  context.lblVisual = "0";
  context.lblMode = "2";
  FrameFields f = RedLuminance();
  f.wavelengthTenths[0] = 4000;
  FrameUpdate u = Process(f);
  EXPECT_TRUE(u.BtnModeVisible);
  EXPECT_TRUE(u.clearGraph);
  EXPECT_FALSE(u.spectrum.has_value());
  // The stored spectrum keeps the earlier frame's first wavelength, not the 400 nm just sent.
  EXPECT_EQ(state.measurement.SpectrumWavelength[0], firstWavelength);
  ASSERT_TRUE(u.textScreen.has_value());
  EXPECT_EQ(u.textScreen->BtnModeCaption, "Mode:3");
  EXPECT_EQ(u.textScreen->lines->at(0), "X = 1000");

  context.lblMode = "x";
  // A mode that is not a number makes the text screen throw.
  EXPECT_THROW(Process(f), Error);
}

TEST_F(FramePipelineTest, DiagramSelectorDecidesThePlottedPoints) {
  // A blank selector is to be reset, and the xy point is plotted meanwhile.
  context.ComboBox1 = " ";
  FrameUpdate blank = Process(RedLuminance());
  EXPECT_TRUE(blank.setComboBox1);
  EXPECT_TRUE(blank.xyPoint.has_value());

  context.ComboBox1 = "CIE rg xy";
  // Zeroing the wavelength shows that the 610 nm label comes from a search in this view, not from
  // the previous frame.
  state.measurement.Wavelength = 0;
  FrameUpdate rg = Process(RedLuminance());
  ASSERT_TRUE(rg.rgPoint.has_value());
  EXPECT_DOUBLE_EQ(rg.rgPoint->x, 0.3334);
  EXPECT_FALSE(rg.xyPoint.has_value());
  EXPECT_EQ(rg.dominant->wavelengthLabel, "= 610 nm");

  // sRGB D50 with the matching selectors.
  context.ComboBox4 = "sRGB";
  context.ComboBox2 = "D50";
  FrameUpdate srgb = Process(RedLuminance());
  EXPECT_EQ(srgb.rgbSelection->ComboBox3, "Bradford");
  EXPECT_EQ(srgb.rgbSelection->lblWhite, "D50");
  EXPECT_EQ(state.rgbMatrix[0], 31339);
}

}  // namespace
}  // namespace chromalyst::measurement
