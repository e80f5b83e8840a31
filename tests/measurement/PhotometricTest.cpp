/*
 * Tests how a measurement becomes panel texts for the photometric value, coordinates, tristimulus
 * values and colour temperature. PresentPhotometricValues picks the unit, the heading and the
 * converted field by Kind (0, 1 or 57) and language. Above a per-kind threshold it switches to the
 * prefixed unit and divides the stored value. PresentTemperature shows Cct or a language-dependent
 * "not defined" text. Optional fields left empty mean the panel keeps what it showed.
 */
#include "measurement/Photometric.h"

#include <gtest/gtest.h>

namespace chromalyst::measurement {
namespace {

constexpr format::FormatSettings kDot{'.'};
constexpr format::FormatSettings kComma{','};

TMeasurement Frame(std::uint8_t kind, float value) {
  TMeasurement m;
  m.Kind = kind;
  m.PhotometricValue = value;
  return m;
}

struct PrefixCase {
  std::uint8_t kind;
  // Tenths of the unit, as an integer.
  std::uint32_t tenths;  // as the frame sends it
  const char* lang;
  const char* unit;
  bool labk;
  const char* edtLum;
  const char* edtLumfL;
};

TEST(PresentPhotometricValuesTest, SwitchesToThePrefixedUnitAboveTheThreshold) {
  const PrefixCase cases[] = {
      {0, 99990, "eng", "cd/m", false, "9999.0", "2918.34"},
      {0, 99991, "eng", "kcd/m", true, "10.0", "2918.37"},
      {0, 99991, "rus", "ккд/м", true, "10.0", "2918.37"},
      {0, 5000, "rus", "кд/м", false, "500.0", "145.93"},
      {1, 5000, "eng", "lx", false, "500.0", "46.45"},
      {1, 1000000, "rus", "клк", true, "100.0", "9290.30"},
      {57, 19990, "eng", "mlm", false, "1999.0", "0"},
      {57, 20000, "eng", "lm", true, "2.0", "0"},
      {57, 20000, "rus", "лм", true, "2.0", "0"},
  };
  for (const PrefixCase& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.kind} << " " << c.tenths << " " << c.lang);
    // The frame decoder's arithmetic: integer to single, then / 10 in single.
    TMeasurement m = Frame(c.kind, static_cast<float>(c.tenths) / 10.0f);
    PhotometricView v = PresentPhotometricValues(m, c.lang, kDot);
    EXPECT_EQ(v.lblcd_m, c.unit);
    EXPECT_EQ(v.Labk, c.labk);
    EXPECT_EQ(v.EdtLum, c.edtLum);
    EXPECT_EQ(v.EdtLumfL, c.edtLumfL);
  }
}

TEST(PresentPhotometricValuesTest, SetsTheCaptionsOfEachHead) {
  TMeasurement lum = Frame(0, 100.0f);
  PhotometricView l = PresentPhotometricValues(lum, "eng", kDot);
  // The heading is checked as spelled in the code.
  EXPECT_EQ(l.lblLumStr, "Luninance:");
  EXPECT_EQ(l.lblLum, "L");
  EXPECT_EQ(l.lblLumfL, "L");
  EXPECT_EQ(l.lblfL, "fL");
  EXPECT_EQ(l.lblSquareVisible, true);
  EXPECT_EQ(l.ppfdGroupVisible, false);
  EXPECT_EQ(l.convertedEnabled, true);

  TMeasurement ill = Frame(1, 500.0f);
  PhotometricView e = PresentPhotometricValues(ill, "rus", kComma);
  EXPECT_EQ(e.lblLumStr, "Освещенность:");
  EXPECT_EQ(e.lblLum, "E");
  EXPECT_EQ(e.lblLumfL, "E");
  EXPECT_EQ(e.lblfL, "fc");
  EXPECT_EQ(e.lblSquareVisible, false);
  EXPECT_EQ(e.ppfdGroupVisible, true);
  // The converted value is computed from the unscaled 500 lx and written with the user's
  // separator.
  EXPECT_EQ(e.EdtLumfL, "46,45");
  EXPECT_EQ(e.EdtLum, "500,0");

  // Flux disables the converted field but keeps its old captions.
  TMeasurement flux = Frame(57, 10.0f);
  PhotometricView f = PresentPhotometricValues(flux, "eng", kDot);
  EXPECT_EQ(f.lblLumStr, "Full Luminous flux:");
  EXPECT_EQ(f.lblLum, "F");
  EXPECT_EQ(f.convertedEnabled, false);
  // For flux the fL/fc captions are left unset rather than cleared.
  EXPECT_FALSE(f.lblfL.has_value());
  EXPECT_FALSE(f.lblLumfL.has_value());
  EXPECT_EQ(f.EdtLumfL, "0");
}

// Every head in both languages, below and above its threshold: the unit and
// the heading as the panel shows them.
TEST(PresentPhotometricValuesTest, UnitsAndHeadingsOfEveryHeadInBothLanguages) {
  const struct {
    std::uint8_t kind;
    float value;
    const char* lang;
    const char* unit;
    const char* heading;
  } cases[] = {
      {0, 100.0f, "eng", "cd/m", "Luninance:"},
      {0, 100.0f, "rus", "кд/м", "Яркость:"},
      {0, 20000.0f, "eng", "kcd/m", "Luninance:"},
      {0, 20000.0f, "rus", "ккд/м", "Яркость:"},
      {1, 100.0f, "eng", "lx", "Illuminance:"},
      {1, 100.0f, "rus", "лк", "Освещенность:"},
      {1, 20000.0f, "eng", "klx", "Illuminance:"},
      {1, 20000.0f, "rus", "клк", "Освещенность:"},
      {57, 100.0f, "eng", "mlm", "Full Luminous flux:"},
      {57, 100.0f, "rus", "млм", "Полный световой поток:"},
      {57, 20000.0f, "eng", "lm", "Full Luminous flux:"},
      {57, 20000.0f, "rus", "лм", "Полный световой поток:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.kind} << " " << c.value << " " << c.lang);
    TMeasurement m = Frame(c.kind, c.value);
    const PhotometricView v = PresentPhotometricValues(m, c.lang, kDot);
    EXPECT_EQ(v.lblcd_m, c.unit);
    EXPECT_EQ(v.lblLumStr, c.heading);
  }
}

TEST(PresentPhotometricValuesTest, UnknownKindAndLanguageLeaveCaptionsAlone) {
  TMeasurement m = Frame(2, 12345.6f);
  PhotometricView v = PresentPhotometricValues(m, "eng", kDot);
  // For kind 2 every optional caption stays unset.
  EXPECT_FALSE(v.lblcd_m || v.Labk || v.lblLumStr || v.convertedEnabled || v.lblfL || v.lblLum ||
               v.lblLumfL || v.lblSquareVisible || v.EdtLumfL || v.ppfdGroupVisible);
  EXPECT_EQ(v.EdtLum, "12345.6");  // unscaled
  // The stored value is not divided either.
  EXPECT_EQ(m.PhotometricValue, 12345.6f);

  // Only "rus" and "eng" set the unit; the heading is Russian for the rest.
  TMeasurement other = Frame(0, 99999.0f);
  // Another language still sets Labk and gets the Russian heading, but leaves the unit unset.
  PhotometricView o = PresentPhotometricValues(other, "deu", kDot);
  EXPECT_FALSE(o.lblcd_m.has_value());
  EXPECT_EQ(o.Labk, true);
  EXPECT_EQ(o.lblLumStr, "Яркость:");
}

TEST(PresentPhotometricValuesTest, FormatsCoordinatesAndTristimulusValues) {
  TMeasurement m = Frame(0, 1.0f);
  m.ChromaX = 0.3f;
  m.ChromaY = 0.0f;
  m.ChromaU = 0.3125f;
  m.ChromaV = 0.0001f;
  m.TristimulusX = 4294967295u;
  m.TristimulusY = 0;
  m.TristimulusZ = 123;
  PhotometricView v = PresentPhotometricValues(m, "eng", kComma);
  // Trailing zeros are dropped: 0.3 gives "0,3". 0.3125 rounds to "0,313", while 0.0001 keeps its
  // digit.
  EXPECT_EQ(v.EdtX, "0,3");
  EXPECT_EQ(v.EdtY, "0");
  EXPECT_EQ(v.EdtU, "0,313");
  EXPECT_EQ(v.EdtV, "0,0001");
  // Tristimulus values are written as integers across the full unsigned 32-bit range.
  EXPECT_EQ(v.EdtCoordX, "4294967295");
  EXPECT_EQ(v.EdtCoordY, "0");
  EXPECT_EQ(v.EdtCoordZ, "123");
}

TEST(PresentTemperatureTest, KeepsTheLastTemperatureWhenNoneIsDefined) {
  TMeasurement m;
  m.Cct = 5000;
  TemperatureView defined = PresentTemperature(m, "rus");
  EXPECT_EQ(defined.EdtTc, "5000");
  EXPECT_EQ(defined.LbTcc, "5000");
  EXPECT_TRUE(defined.criButtonsEnabled);

  // A Cct of 0 means the temperature was not measured.
  m.Cct = 0;
  TemperatureView eng = PresentTemperature(m, "eng");
  EXPECT_EQ(eng.EdtTc, "Is not defined...");
  // LbTcc left unset keeps the last defined temperature, and the CRI buttons are disabled.
  EXPECT_FALSE(eng.LbTcc.has_value());
  EXPECT_FALSE(eng.criButtonsEnabled);
  EXPECT_EQ(PresentTemperature(m, "rus").EdtTc, "Не измерить...");
  // Any language other than "eng", including an empty one, gets the Russian text.
  EXPECT_EQ(PresentTemperature(m, "").EdtTc, "Не измерить...");
}

}  // namespace
}  // namespace chromalyst::measurement
