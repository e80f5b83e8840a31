/*
 * Checks how one measurement becomes text. PresentTextScreen takes a TMeasurement, a screen index
 * 0..4, a language code and decimal settings, and returns three optional lines, a mode-button
 * caption, a font size and, on the temperature screen, a temperature caption. ChartClick steps the
 * screen index, and LummaxFontSize gives the font size used outside the text view. Sample fills
 * every field the five screens read, including edge values such as the largest uint32 X and a
 * chromaticity too small to keep its sign.
 */
#include "measurement/TextView.h"

#include <gtest/gtest.h>

namespace chromalyst::measurement {
namespace {

constexpr format::FormatSettings kDot{'.'};
constexpr format::FormatSettings kComma{','};

TMeasurement Sample() {
  TMeasurement m;
  m.Kind = 1;
  m.PhotometricValue = 512.25f;
  m.ChromaX = 0.3125f;
  m.ChromaY = 0.329f;
  m.ChromaU = 0.1978f;
  m.ChromaV = 0.4683f;
  m.TristimulusX = 4294967295u;
  m.TristimulusY = 1000;
  m.TristimulusZ = 0;
  m.RgbR = 10001000;
  m.RgbG = -25000;
  m.RgbB = 5000;
  m.RgbChromaR = 3335;
  m.RgbChromaG = -4;  // rounds to zero: no minus sign
  m.Cct = 4000;
  return m;
}

// Each row gives one screen in one language and separator, the three lines it must show and the
// caption "Mode:"/"Экран:" followed by the screen index plus one.
struct ScreenCase {
  int screen;
  const char* lang;
  format::FormatSettings settings;
  std::array<std::string, 3> lines;
  const char* caption;
};

// Cct is 4000 in every row, so the font size stays 48 on every screen.
TEST(PresentTextScreenTest, FillsTheThreeLinesOfEachScreen) {
  const ScreenCase cases[] = {
      {0, "eng", kComma, {"E = 512,3", "x = 0,313", "y = 0,329"}, "Mode:1"},
      {1, "rus", kDot, {"E = 512.3", "u' = 0.198", "v' = 0.468"}, "Экран:2"},
      {2, "eng", kDot, {"X = 4294967295", "Y = 1000", "Z = 0"}, "Mode:3"},
      {3, "eng", kDot, {"R = 1000", "G = -3", "B = 1"}, "Mode:4"},
      {4, "eng", kComma, {"Tcc = 4000 K", "r = 0,334", "g = 0,000"}, "Mode:5"},
      {4, "rus", kDot, {"Тц = 4000 K", "r = 0.334", "g = 0.000"}, "Экран:5"},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.caption);
    TextScreenView v = PresentTextScreen(Sample(), c.screen, c.lang, c.settings);
    EXPECT_EQ(v.lines, c.lines);
    EXPECT_EQ(v.BtnModeCaption, c.caption);
    EXPECT_EQ(v.lblLummaxFontSize, 48);
  }
}

// With no temperature and a zero RGB sum, screen 4 reports the temperature as undefined, shows r
// and g as NaN, shrinks the font to 36 and sets LbTcc to "0". LbTcc is left unset on other
// screens.
TEST(PresentTextScreenTest, TemperatureScreenWithoutTemperatureOrChromaticity) {
  TMeasurement m = Sample();
  m.Cct = 0;
  m.RgbR = m.RgbG = m.RgbB = 0;
  TextScreenView eng = PresentTextScreen(m, 4, "eng", kDot);
  EXPECT_EQ(eng.lines, (std::array<std::string, 3>{"Tcc is not defined...", "r = NaN", "g = NaN"}));
  EXPECT_EQ(eng.lblLummaxFontSize, 36);
  EXPECT_EQ(eng.LbTcc, "0");
  EXPECT_EQ(PresentTextScreen(m, 4, "rus", kDot).lines->at(0), "Тц не определена...");
  // Outside the text view the same frame sets 30.
  EXPECT_EQ(LummaxFontSize(m, 4), 30);
  EXPECT_EQ(LummaxFontSize(m, 3), 48);
  EXPECT_FALSE(PresentTextScreen(m, 3, "eng", kDot).LbTcc.has_value());
}

// Kind 2 leaves screens 0 and 1 unset, with no lines and no caption, while screen 2 (XYZ) is
// filled whatever the kind.
TEST(PresentTextScreenTest, UnknownKindChangesNothingOnTheFirstTwoScreens) {
  TMeasurement m = Sample();
  m.Kind = 2;
  for (int screen : {0, 1}) {
    TextScreenView v = PresentTextScreen(m, screen, "eng", kDot);
    EXPECT_FALSE(v.lines.has_value());
    EXPECT_FALSE(v.BtnModeCaption.has_value());
  }
  EXPECT_TRUE(PresentTextScreen(m, 2, "eng", kDot).lines.has_value());
}

// From screen 4 the next click wraps around to 0.
TEST(ChartClickTest, FiveClicksComeBackToTheFirstScreen) {
  int screen = 0;
  for (int expected : {1, 2, 3, 4, 0}) {
    screen = ChartClick(screen);
    EXPECT_EQ(screen, expected);
  }
}

// 30 only on the fifth screen (4) without a temperature; 48 everywhere else.
TEST(LummaxFontSizeTest, ThirtyOnlyOnTheTemperatureScreenWithoutATemperature) {
  // Covers all five screens, each with and without a temperature.
  for (int screen = 0; screen <= 4; ++screen) {
    for (std::uint32_t cct : {0u, 5000u}) {
      TMeasurement m;
      m.Cct = cct;
      EXPECT_EQ(LummaxFontSize(m, screen), screen == 4 && cct == 0 ? 30 : 48)
          << screen << " " << cct;
    }
  }
}

}  // namespace
}  // namespace chromalyst::measurement
