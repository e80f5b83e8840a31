/*
 * Pushes frames through the LiveDisplayTest fixture and checks what the display shows: panel
 * texts, button states, diagram points, the spectrum, the white line and the big-line text view.
 * Push returns true for a good frame and false for one with a bad checksum; a bad frame still
 * moves the u'v' point but leaves the other fields as the last good frame left them. The tests
 * change the fixture's state (screen number in lblMode, language in lblLand) before a push, and
 * the display reads that state while it handles the frame. Some cases depend on the previous
 * frame, so their order within a test matters.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <cmath>

#include "LiveDisplayFixture.h"
#include "diagrams/DiagramFind.h"
#include "diagrams/ui/DiagramSet.h"
#include "platform/Error.h"
#include "platform/chart/TChartSeries.h"

namespace chromalyst::measurement::ui::testing {
namespace {

using Expected = LiveDisplayTest::Expected;

TEST_F(LiveDisplayTest, GoodFrameFillsPanelChartsAndDiagramLabels) {
  SelectDiagram(" ");  // a lone blank counts as "CIE 1931"
  // RedLuminance gives the reference frame whose values the texts below are derived from.
  EXPECT_TRUE(Push(RedLuminance()));

  // The rg values follow from R, G and B: their sum is 4549, so r = 3606/4549 ≈ 0.793 and g =
  // 442/4549 ≈ 0.0971.
  ExpectTexts({{"EdtLum", "10.0"},
               {"lblcd_m", "kcd/m"},
               {"EdtLumfL", "2918.37"},
               {"EdtCoordX", "2000"},
               {"EdtCoordY", "1000"},
               {"EdtCoordZ", "500"},
               {"EdtX", "0.64"},
               {"EdtY", "0.33"},
               {"EdtU", "0.451"},
               {"EdtV", "0.523"},
               {"EdtCoordR", "3606"},
               {"EdtCoordG", "442"},
               {"EdtCoordB", "501"},
               {"EdtR", "0.793"},
               {"EdtG", "0.0971"},
               {"EdtTc", "2000"},
               {"EdtDominantNM", "610"},
               {"EdtPE", "0.923"},
               {"LblDominantNM", "= 610 nm"},
               {"LblDominantNMa", "= 610 nm"},
               {"LblPurityExc", "= 0.923"},
               {"LblDominantm", "d"},
               {"ComboBox1", "CIE 1931"},
               {"lblWhite", "E"}});
  EXPECT_TRUE(state.Labk);
  EXPECT_EQ(state.LbTcc, "2000");
  EXPECT_TRUE(Enabled("btnCRI"));
  EXPECT_TRUE(Enabled("btnOpen"));
  EXPECT_TRUE(Enabled("btnGraph"));
  EXPECT_EQ(Points("Series1"), "(0.64;0.33)");
  EXPECT_EQ(Points("PointSeries3"), "(0.64;0.33)");
  // Series4 and PointSeries4 hold the equal-energy white point, matching the "E" in lblWhite.
  EXPECT_EQ(Points("Series4"), "(0.3333;0.3333)");
  EXPECT_EQ(Points("PointSeries4"), "(0.3333;0.3333)");
  EXPECT_EQ(Points("PointSeries1"), "");  // u'v' only while CIE 1976 is chosen
}

// A frame without a temperature in the diagram view: the last temperature
// stays in LbTcc, the workbook and CRI buttons go off, and on the fifth
// screen the big line shrinks to 30.
TEST_F(LiveDisplayTest, FrameWithoutTemperatureKeepsLbTccAndDisablesTheCriButtons) {
  ASSERT_TRUE(Push(RedLuminance()));
  ASSERT_EQ(state.LbTcc, "2000");
  ASSERT_TRUE(Enabled("btnOpen"));
  FrameFields noCct = RedLuminance();
  // A CCT of zero is a frame without a temperature.
  noCct.cct = 0;
  // lblMode counts from zero, so "4" is the fifth screen.
  state.lblMode = "4";
  ASSERT_TRUE(Push(noCct));
  EXPECT_EQ(state.LbTcc, "2000");
  EXPECT_EQ(Text("EdtTc"), QStringLiteral("Is not defined..."));
  EXPECT_FALSE(Enabled("btnOpen"));
  EXPECT_FALSE(Enabled("btnCRI"));
  EXPECT_EQ(Find<QLabel>("lblLummax")->font().pointSize(), 30);
  // On another screen the same frame leaves the big line at its normal 48 points.
  state.lblMode = "3";
  ASSERT_TRUE(Push(noCct));
  EXPECT_EQ(Find<QLabel>("lblLummax")->font().pointSize(), 48);
}

TEST_F(LiveDisplayTest, SpectrumSentInDescendingOrderIsPlottedAscending) {
  Push(RedLuminance());
  const auto& points = diagrams::FindSeries(*diagrams, QStringLiteral("Graph"))->Points();
  ASSERT_EQ(points.size(), static_cast<std::size_t>(SpectrumPointCount));
  // The spectrum arrives from high to low wavelength; after sorting, the first point is 480 nm and
  // the last 780 nm.
  EXPECT_EQ(points.front().x, 480.0);
  // The value is carried as a float, so it is compared with that float widened to double, not with
  // the literal 0.6.
  EXPECT_EQ(points.front().y, static_cast<double>(0.6f));
  EXPECT_EQ(points.back().x, 780.0);
  EXPECT_EQ(points.back().y, 0.0);
  for (std::size_t i = 1; i < points.size(); ++i) EXPECT_LT(points[i - 1].x, points[i].x);
}

TEST_F(LiveDisplayTest, BadChecksumMovesOnlyTheUvPoint) {
  SelectDiagram("CIE 1976");
  ASSERT_TRUE(Push(RedLuminance()));
  // u' = 4x/(−2x+12y+3) and v' = 9y/(same), so x 0.64, y 0.33 give 2.56/5.68 ≈ 0.4507 and
  // 2.97/5.68 ≈ 0.5229.
  EXPECT_EQ(Points("PointSeries1"), "(0.4507;0.5229)");

  FrameFields other = RedLuminance();
  other.photometricTenths = 5000;
  other.x = other.y = other.z = 7;
  other.chromaX = 3000;
  other.chromaY = 3100;
  other.chromaU = 2000;
  other.chromaV = 3000;
  other.cct = 0;
  // Every field differs from the last frame, so any field the bad frame touched would show here.
  EXPECT_FALSE(Push(BadChecksum(other)));

  // Only the u'v' point follows the bad frame: chromaU 2000 and chromaV 3000 become 0.2 and 0.3.
  EXPECT_EQ(Points("PointSeries1"), "(0.2;0.3)");
  ExpectTexts({{"EdtLum", "10.0"},
               {"EdtCoordX", "2000"},
               {"EdtX", "0.64"},
               {"EdtU", "0.451"},
               {"EdtCoordR", "3606"},
               {"EdtTc", "2000"},
               {"EdtDominantNM", "610"},
               {"LblDominantNM", "= 610 nm"}});
  // The spectrum is not redrawn from the bad frame either.
  EXPECT_EQ(diagrams::FindSeries(*diagrams, QStringLiteral("Graph"))->Count(),
            static_cast<std::size_t>(SpectrumPointCount));
  EXPECT_TRUE(Enabled("btnCRI"));
}

TEST_F(LiveDisplayTest, RgPointMovesOnlyWhileItCanBeComputed) {
  SelectDiagram("CIE rg xy");
  ASSERT_TRUE(Push(RedLuminance()));
  EXPECT_EQ(Points("PointSeries2"), "(0.7928;0.0971)");
  // While the rg diagram is chosen, the x,y point series is empty.
  EXPECT_EQ(Points("Series1"), "");
  FrameFields black = RedLuminance();
  black.x = black.y = black.z = 0;
  // With X, Y and Z all zero, r reads NaN and the rg point keeps its last position instead of
  // moving.
  ASSERT_TRUE(Push(black));
  EXPECT_EQ(Points("PointSeries2"), "(0.7928;0.0971)");
  EXPECT_EQ(Text("EdtR"), QStringLiteral("NaN"));
}

TEST_F(LiveDisplayTest, KindOfEachFrameSetsUnitsAndCaptions) {
  struct Case {
    std::uint8_t kind;
    std::uint32_t tenths;
    std::initializer_list<Expected> texts;
    bool convertedEnabled;
    bool squareShown;
    bool ppfdShown;
    // Labk is expected true only for the flux kind 57.
    bool labk;
  };
  // Flux after luminance keeps the fL caption, disabled; illuminance after
  // flux enables it again with its own unit.
  const Case cases[] = {
      {0,
       5000,
       {{"lblLumStr", "Luninance:"},
        {"lblcd_m", "cd/m"},
        {"lblLum", "L"},
        {"lblLumfL", "L"},
        {"lblfL", "fL"},
        {"EdtLum", "500.0"},
        {"EdtLumfL", "145.93"}},
       true,
       true,
       false,
       false},
      {57,
       20000,
       {{"lblLumStr", "Full Luminous flux:"},
        {"lblcd_m", "lm"},
        {"lblLum", "F"},
        {"lblLumfL", "L"},
        {"lblfL", "fL"},
        {"EdtLum", "2.0"},
        {"EdtLumfL", "0"}},
       false,
       false,
       false,
       true},
      {1,
       5000,
       {{"lblLumStr", "Illuminance:"},
        {"lblcd_m", "lx"},
        {"lblLum", "E"},
        {"lblLumfL", "E"},
        {"lblfL", "fc"},
        {"EdtLum", "500.0"},
        {"EdtLumfL", "46.45"}},
       true,
       false,
       true,
       false},
  };
  // The cases run in order on one display, since the captions that flux keeps come from the frame
  // before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    FrameFields f = RedLuminance();
    f.kind = c.kind;
    // tenths of a unit: 5000 is shown as 500.0, 20000 as 2.0 in the flux case.
    f.photometricTenths = c.tenths;
    ASSERT_TRUE(Push(f));
    ExpectTexts(c.texts);
    for (const char* name : {"lblfL", "EdtLumfL", "lblLumfL"})
      EXPECT_EQ(Enabled(name), c.convertedEnabled) << name;
    EXPECT_EQ(Shown("lblSquare"), c.squareShown);
    for (const char* name : {"GroupBoxPPFD", "lblIrrad", "EdtIrrad", "lblW_m", "lblSquare2"})
      EXPECT_EQ(Shown(name), c.ppfdShown) << name;
    EXPECT_EQ(state.Labk, c.labk);
  }
}

// Five screens, in both languages and with a decimal comma.
TEST_F(LiveDisplayTest, TextViewShowsEachScreenInBigLines) {
  struct Case {
    const char* lblLand;
    const char* lblMode;
    const char* lines[3];
    const char* caption;
  };
  const Case cases[] = {
      {"eng", "0", {"L = 123,4", "x = 0,640", "y = 0,330"}, "Mode:1"},
      {"eng", "1", {"L = 123,4", "u' = 0,451", "v' = 0,523"}, "Mode:2"},
      {"eng", "2", {"X = 2000", "Y = 1000", "Z = 500"}, "Mode:3"},
      {"eng", "3", {"R = 3606", "G = 442", "B = 501"}, "Mode:4"},
      {"eng", "4", {"Tcc = 2000 K", "r = 0,793", "g = 0,097"}, "Mode:5"},
      {"rus", "0", {"L = 123,4", "x = 0,640", "y = 0,330"}, "Экран:1"},
      {"rus", "4", {"Тц = 2000 K", "r = 0,793", "g = 0,097"}, "Экран:5"},
  };
  // A decimal comma, so every number in the big lines is written with ",".
  display->SetFormatSettings({','});
  // Ctrl+Q switches to the text view; the call returns true when it handles the key.
  ASSERT_TRUE(display->HandleViewKey(Qt::Key_Q, Qt::ControlModifier));
  FrameFields f = RedLuminance();
  // 1234 tenths is shown as "123,4".
  f.photometricTenths = 1234;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lblLand) + c.lblMode);
    state.lblLand = c.lblLand;
    state.lblMode = c.lblMode;
    ASSERT_TRUE(Push(f));
    EXPECT_EQ(Text("lblLummax"), QString::fromUtf8(c.lines[0]));
    EXPECT_EQ(Text("lblCoordXmax"), QString::fromUtf8(c.lines[1]));
    EXPECT_EQ(Text("lblCoordYmax"), QString::fromUtf8(c.lines[2]));
    EXPECT_EQ(Text("BtnMode"), QString::fromUtf8(c.caption));
    EXPECT_EQ(Find<QLabel>("lblLummax")->font().pointSize(), 48);
    EXPECT_TRUE(Shown("BtnMode"));
    // The text view plots no spectrum.
    EXPECT_EQ(Points("Graph"), "");
  }
  // Screens other than five leave the last temperature in LbTcc.
  EXPECT_EQ(state.LbTcc, "2000");
}

TEST_F(LiveDisplayTest, ScreenFiveWithoutTemperatureOrChromaShowsNaN) {
  ASSERT_TRUE(display->HandleViewKey(Qt::Key_Q, Qt::ControlModifier));
  state.lblMode = "4";
  ASSERT_TRUE(Push(RedLuminance()));
  FrameFields dark = RedLuminance();
  dark.x = dark.y = dark.z = 0;
  dark.cct = 0;
  // Neither chromaticity nor temperature can be derived from this frame.
  ASSERT_TRUE(Push(dark));
  EXPECT_EQ(Text("lblLummax"), QStringLiteral("Tcc is not defined..."));
  // The message drops to 36 points, smaller than the 48 of the normal big lines.
  EXPECT_EQ(Find<QLabel>("lblLummax")->font().pointSize(), 36);
  EXPECT_EQ(Text("lblCoordXmax"), QStringLiteral("r = NaN"));
  EXPECT_EQ(Text("lblCoordYmax"), QStringLiteral("g = NaN"));
  EXPECT_EQ(Text("EdtR"), QStringLiteral("NaN"));
  EXPECT_EQ(Text("EdtG"), QStringLiteral("NaN"));
  // Screen 5 writes the temperature even when there is none.
  EXPECT_EQ(state.LbTcc, "0");
  EXPECT_EQ(Text("EdtTc"), QStringLiteral("Is not defined..."));
  EXPECT_FALSE(Enabled("btnCRI"));
}

// From the white point through the measurement to the border (dominant), or
// from the measurement through the white point to the y axis (complementary).
TEST_F(LiveDisplayTest, WhiteLineRunsThroughWhiteAndMeasurement) {
  struct Case {
    std::uint16_t x, y;
    const char* subscript;
    const char* wavelength;
    bool endOnYAxis;
  };
  // In the second case the line runs from the measurement through white to the y axis, with
  // subscript "c".
  const Case cases[] = {
      {6400, 3300, "d", "= 610 nm", false},
      {5000, 2000, "c", "= 500 nm", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wavelength);
    FrameFields f = RedLuminance();
    f.chromaX = c.x;
    f.chromaY = c.y;
    ASSERT_TRUE(Push(f));
    for (const char* name : {"LblDominant", "LblDominanta", "LblDominantm"})
      EXPECT_EQ(Text(name), QString::fromLatin1(c.subscript)) << name;
    EXPECT_EQ(Text("LblDominantNM"), QString::fromLatin1(c.wavelength));
    // Chromaticity fields are sent in ten-thousandths.
    const double px = c.x / 10000.0;
    const double py = c.y / 10000.0;
    for (const char* name : {"Series6", "LineSeries4"}) {
      SCOPED_TRACE(name);
      const auto& p = diagrams::FindSeries(*diagrams, QString::fromLatin1(name))->Points();
      ASSERT_EQ(p.size(), 3u);
      // Sorted by x: the end lies beyond the measurement on the side away
      // from white.
      const auto& white = c.endOnYAxis ? p[1] : p[0];
      const auto& measured = c.endOnYAxis ? p[2] : p[1];
      const auto& end = c.endOnYAxis ? p[0] : p[2];
      EXPECT_DOUBLE_EQ(white.x, WhiteCoordinate);
      EXPECT_DOUBLE_EQ(white.y, WhiteCoordinate);
      EXPECT_NEAR(measured.x, px, 1e-6);
      EXPECT_NEAR(measured.y, py, 1e-6);
      if (c.endOnYAxis)
        EXPECT_EQ(end.x, 0.0);
      else
        EXPECT_NEAR(end.x + end.y, 1.0, 1e-6);
      // The end lies on the line through white and the measurement.
      const double cross =
          (measured.x - white.x) * (end.y - white.y) - (measured.y - white.y) * (end.x - white.x);
      // A zero cross product of the two vectors from white means the three points lie on one line.
      EXPECT_NEAR(cross, 0.0, 1e-5);
    }
  }

  // A dark measurement removes the line and shows NaN, whatever the checksum.
  FrameFields dark = RedLuminance();
  // A zero chromaticity is the dark case.
  dark.chromaX = dark.chromaY = 0;
  // The checksum is deliberately bad, to show that a dark point clears the line even from a frame
  // that is otherwise rejected.
  EXPECT_FALSE(Push(BadChecksum(dark)));
  EXPECT_EQ(Points("Series6"), "");
  EXPECT_EQ(Points("LineSeries4"), "");
  ExpectTexts({{"LblDominantNM", "= NaN"},
               {"LblDominantNMa", "= NaN"},
               {"LblPurityExc", "= NaN"},
               {"LblPurityExca", "= NaN"},
               {"EdtDominantNM", "NaN"},
               {"EdtPE", "NaN"}});
}

TEST_F(LiveDisplayTest, ScreenNumberThatIsNoNumberFailsTheFrame) {
  state.lblMode = "x";
  try {
    Push(RedLuminance());
    FAIL() << "no error";
  } catch (const Error& e) {
    // The screen number is parsed as an integer, and a failure comes out of Push as this Error.
    EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
  }
  // EdtLum still reads 0.0, so the error stops the frame before the luminance is written.
  EXPECT_EQ(Text("EdtLum"), QStringLiteral("0.0"));
}

}  // namespace
}  // namespace chromalyst::measurement::ui::testing
