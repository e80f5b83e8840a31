/*
 * Checks the colour pictures drawn behind the diagrams. Pixels are sampled at known chromaticities
 * or wavelengths and classed as white, near white, green, red, blue or merely coloured. PixelAt
 * maps a chart coordinate to a pixel using the ranges RangesOf reports, so the reported ranges and
 * the drawing must agree for the samples to land where expected. A suite fixture creates one
 * offscreen QGuiApplication before any drawing. The last test checks the spectral and chromaticity
 * colour functions directly.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <map>
#include <vector>

#include "diagrams/ui/DiagramPictures.h"
#include "diagrams/ui/SpectralColours.h"

namespace chromalyst::diagrams {
namespace {

enum class Expect { White, NearWhite, Green, Red, Blue, Coloured };

::testing::AssertionResult Matches(const QColor& c, Expect expect) {
  const int r = c.red(), g = c.green(), b = c.blue();
  bool ok = false;
  // Each class is a rough test on the 0..255 channels. Green, for example, needs g above 150 and
  // at least 60 above both r and b. So rgb(40, 200, 90) passes, and rgb(150, 200, 90) fails
  // because 200 is not above 150 + 60.
  switch (expect) {
    case Expect::White:
      ok = c == QColor(Qt::white);
      break;
    case Expect::NearWhite:
      ok = r > 235 && g > 235 && b > 235;
      break;
    case Expect::Green:
      ok = g > 150 && g > r + 60 && g > b + 60;
      break;
    case Expect::Red:
      ok = r > 150 && r > g + 60 && r > b + 60;
      break;
    case Expect::Blue:
      ok = b > 100 && b > r + 40 && b > g + 40;
      break;
    case Expect::Coloured:
      // Coloured asks only for a spread above 60 between the highest and lowest channel, whatever
      // the hue.
      ok = std::max({r, g, b}) - std::min({r, g, b}) > 60;
      break;
  }
  if (ok) return ::testing::AssertionSuccess();
  // On failure the sampled colour is printed, so the message shows how far off it was.
  return ::testing::AssertionFailure() << "rgb(" << r << ", " << g << ", " << b << ")";
}

// a runs left to right from xMin, and b runs downward from yMax at row 0, as on a chart. With a
// 500-pixel width, an a a quarter of the way along the x range gives column 125. The casts
// truncate toward zero.
QColor PixelAt(const QImage& image, const PictureRanges& ranges, double a, double b) {
  const int column =
      static_cast<int>((a - ranges.xMin) / (ranges.xMax - ranges.xMin) * image.width());
  const int row =
      static_cast<int>((ranges.yMax - b) / (ranges.yMax - ranges.yMin) * image.height());
  return image.pixelColor(column, row);
}

// The pictures write their labels with fonts, which need the application.
class DiagramPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // This runs once before the suite's tests. The instance() check keeps a second application
    // from being made when one already exists in the process. An existing QT_QPA_PLATFORM setting
    // is left alone, and offscreen is set only when none is given.
    if (QGuiApplication::instance() == nullptr) {
      // Pictures never need a display.
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      // argc and argv are static because a Qt application keeps referring to them for its whole
      // life, and the application created here is never deleted.
      static int argc = 1;
      static char name[] = "DiagramPicturesTest";
      static char* argv[] = {name, nullptr};
      new QGuiApplication(argc, argv);
    }
  }
};

struct PixelCase {
  DiagramPicture picture;
  double a, b;
  Expect expect;
  const char* what;
};

TEST_F(DiagramPictures, ColoursAtKnownChromaticities) {
  const std::vector<PixelCase> cases = {
      {DiagramPicture::Cie1931, 0.3127, 0.3290, Expect::NearWhite, "xy D65"},
      {DiagramPicture::Cie1931, 0.12, 0.70, Expect::Green, "xy near 520 nm"},
      {DiagramPicture::Cie1931, 0.62, 0.33, Expect::Red, "xy red corner"},
      {DiagramPicture::Cie1931, 0.17, 0.05, Expect::Blue, "xy blue corner"},
      {DiagramPicture::Cie1931, 0.80, 0.80, Expect::White, "xy outside"},
      {DiagramPicture::Cie1931, 0.40, 0.05, Expect::White, "xy below the line of purples"},
      {DiagramPicture::Cie1931Zoomed, 0.3127, 0.3290, Expect::NearWhite, "zoomed D65"},
      {DiagramPicture::Cie1931Zoomed, 0.25, 0.48, Expect::Coloured, "zoomed green side"},
      {DiagramPicture::Cie1931Zoomed, 0.68, 0.45, Expect::White, "zoomed outside"},
      {DiagramPicture::Cie1976, 0.1978, 0.4683, Expect::NearWhite, "u'v' D65"},
      {DiagramPicture::Cie1976, 0.05, 0.56, Expect::Green, "u'v' near 520 nm"},
      {DiagramPicture::Cie1976, 0.60, 0.10, Expect::White, "u'v' outside"},
      {DiagramPicture::CieRg, -0.3, 1.0, Expect::Green, "rg green"},
      {DiagramPicture::CieRg, 0.8, 0.15, Expect::Red, "rg red"},
      {DiagramPicture::CieRg, 1.5, 2.5, Expect::White, "rg outside"},
      {DiagramPicture::Spectrum, 520, 0.004, Expect::Green, "strip at 520 nm"},
      {DiagramPicture::Spectrum, 640, 0.004, Expect::Red, "strip at 640 nm"},
      {DiagramPicture::Spectrum, 455, 0.004, Expect::Blue, "strip at 455 nm"},
      {DiagramPicture::Spectrum, 520, 0.5, Expect::White, "above the strip"},
  };
  // Each picture is drawn once and reused for all its cases. operator[] yields a null QImage on
  // the first lookup, and that null image triggers the drawing.
  std::map<DiagramPicture, QImage> drawn;
  for (const PixelCase& c : cases) {
    const PictureRanges ranges = RangesOf(c.picture);
    QImage& image = drawn[c.picture];
    if (image.isNull()) image = DrawDiagramPicture(c.picture, QSize(500, 400));
    // ASSERT stops the test on a wrong size, since PixelAt would then sample the wrong places.
    ASSERT_EQ(image.size(), QSize(500, 400));
    EXPECT_TRUE(Matches(PixelAt(image, ranges, c.a, c.b), c.expect)) << c.what;
  }
}

// The fill runs along the locus to 780 nm, then to the red end of the outline
// overlay (0.73684, 0.26316), and from there along the line of purples: the
// thin wedge between the two possible purple lines is filled.
TEST_F(DiagramPictures, TheXyFillEndsWhereTheOutlineAndTheLineOfPurplesEnd) {
  const PictureRanges redEnd{0.725, 0.745, 0.255, 0.275};  // 0.00005 a pixel
  // Passing explicit ranges gives a close-up of the red end at 400 x 400 pixels. That is fine
  // enough to tell the thin wedge from the white around it.
  const QImage image = DrawDiagramPicture(DiagramPicture::Cie1931, QSize(400, 400), redEnd);
  const PixelCase cases[] = {
      {DiagramPicture::Cie1931, 0.7355, 0.2640, Expect::Red, "below the 780 nm purple line"},
      {DiagramPicture::Cie1931, 0.7300, 0.2660, Expect::Red, "inside the locus near 700 nm"},
      {DiagramPicture::Cie1931, 0.7362, 0.2646, Expect::White, "beyond x + y = 1"},
      {DiagramPicture::Cie1931, 0.7340, 0.2600, Expect::White, "below the line of purples"},
  };
  for (const PixelCase& c : cases) {
    EXPECT_TRUE(Matches(PixelAt(image, redEnd, c.a, c.b), c.expect)) << c.what;
  }
}

TEST_F(DiagramPictures, RangesFollowTheChartAxes) {
  const PictureRanges xy = RangesOf(DiagramPicture::Cie1931);
  EXPECT_DOUBLE_EQ(xy.xMax, 0.901);
  EXPECT_DOUBLE_EQ(xy.yMax, 0.901);
  const PictureRanges zoomed = RangesOf(DiagramPicture::Cie1931Zoomed);
  EXPECT_DOUBLE_EQ(zoomed.yMin, 0.202);
  const PictureRanges rg = RangesOf(DiagramPicture::CieRg);
  EXPECT_DOUBLE_EQ(rg.xMin, -2);
  EXPECT_DOUBLE_EQ(rg.yMin, -0.501);
  EXPECT_DOUBLE_EQ(rg.yMax, 2.98);
}

TEST(SpectralColours, HueFollowsWavelengthAndWhiteIsWhite) {
  EXPECT_TRUE(Matches(SpectralColour(450), Expect::Blue));
  EXPECT_TRUE(Matches(SpectralColour(530), Expect::Green));
  EXPECT_TRUE(Matches(SpectralColour(620), Expect::Red));
  // A wavelength outside the handled span yields pure black. The two comparisons below use
  // value(), the HSV brightness, so they check the fade at each end rather than the hue.
  EXPECT_EQ(SpectralColour(900), QColor(Qt::black));
  // Fading toward the ends of the visible range.
  EXPECT_LT(SpectralColour(385).value(), SpectralColour(450).value());
  EXPECT_LT(SpectralColour(760).value(), SpectralColour(640).value());

  const QColor d65 = ChromaticityColour(0.3127, 0.3290);
  EXPECT_GE(std::min({d65.red(), d65.green(), d65.blue()}), 250);
  // Outside the sRGB gamut the colour is desaturated, not clipped to black.
  const QColor deepGreen = ChromaticityColour(0.08, 0.83);
  // A full green channel shows that the out-of-gamut colour was scaled, not clipped to zero.
  EXPECT_EQ(deepGreen.green(), 255);
  EXPECT_TRUE(Matches(deepGreen, Expect::Green));
  // A chromaticity with y = 0 yields black.
  EXPECT_EQ(ChromaticityColour(0.3, 0), QColor(Qt::black));
}

}  // namespace
}  // namespace chromalyst::diagrams
