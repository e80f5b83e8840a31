/*
 * Checks WriteMeasurementReport on a ReportInput that Measured() fills with one fixed measurement,
 * window texts and clock. Whole reports are compared byte for byte with golden files, and single
 * lines are checked by index through ReportLines. Two values returned beside the bytes are checked
 * as well: the converted photometric value carried to the next report, and whether stale CRI
 * results were cleared. Tests also pin how the window texts are parsed as whole numbers, in what
 * order, and with what error messages.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "export/ExportTestSupport.h"
#include "export/MeasurementReport.h"
#include "platform/Error.h"

namespace chromalyst::exporting {
namespace {

std::string Golden(const std::string& name) {
  // A missing golden file records a failure and reads as "", so the comparison that follows fails
  // as well.
  std::ifstream in(std::string(CHROMALYST_EXPORT_GOLDEN_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A measurement of a warm-white luminance head, with CRI results at its own
// temperature.
ReportInput Measured() {
  // A fixed date and time keep the golden files stable. The Rgb fields are fixed point with four
  // decimals, as the 123.4567 beside RgbR shows.
  ReportInput in;
  TMeasurement& m = in.measurement;
  m.Kind = 0;
  m.TristimulusX = 1234;
  m.TristimulusY = 1300;
  m.TristimulusZ = 987;
  m.ChromaX = 0.3457f;
  m.ChromaY = 0.3585f;
  m.ChromaU = 0.2092f;
  m.ChromaV = 0.4881f;
  m.PhotometricValue = 123.4f;
  m.Cct = 5003;
  m.RgbR = 1234567;  // 123.4567
  m.RgbG = -25000;   // -2.5: a tie, away from zero
  m.RgbB = 2345678;
  m.RgbChromaR = 3335;  // 0.3335: a tie, away from zero
  m.RgbChromaG = 3330;
  m.Wavelength = 578;
  m.WavelengthKind = 0;
  m.Purity = 0.1234;
  for (int i = 0; i < SpectrumPointCount; ++i) {
    m.SpectrumWavelength[static_cast<std::size_t>(i)] = 380.0f + 6.5f * static_cast<float>(i);
    m.SpectrumValue[static_cast<std::size_t>(i)] = static_cast<float>(i % 8) * 0.125f;
  }
  ReportWindowTexts& t = in.texts;
  t.LbTcc = "5003";
  t.LbTcc1 = "5003";
  t.EdtCRI = "85";
  t.EdtRall = "80";
  // Fifteen special CRI texts, the last one negative.
  t.RLb = {"91", "92",  "93", "94", "95", "96", "97", "98",
           "99", "100", "81", "82", "83", "84", "-5"};
  in.now = {2024, 3, 5, 14, 7, 9};
  in.timeText = "14:07:09";
  return in;
}

// The input is taken by value, so the caller's copy keeps English and the decimal point.
ReportInput Russian(ReportInput in) {
  in.texts.lblLand = "rus";
  in.format.decimalSeparator = ',';
  return in;
}

TEST(MeasurementReport, EnglishPointLuminance) {
  const MeasurementReport report = WriteMeasurementReport(Measured());
  EXPECT_EQ(report.bytes, Golden("eng_point_luminance.txt"));
  // 123.4 cd/m² times 0.291863508 is about 36.016, the foot-lambert value returned for the next
  // report.
  EXPECT_FLOAT_EQ(report.convertedPhotometricValue, 123.4f * 0.291863508f);
  EXPECT_FALSE(report.criResultsCleared);
}

TEST(MeasurementReport, RussianCommaKiloLuminance) {
  ReportInput in = Russian(Measured());
  in.measurement.PhotometricValue = 12.345f;  // 12 345 cd/m² on the k scale
  in.texts.Labk = true;
  in.texts.captions.lblLumStr = "Яркость:";
  in.texts.captions.lblcd_m = "ккд/м";
  in.texts.ComboBox4 = "sRGB";
  in.texts.ComboBox2 = "D65";
  in.texts.ComboBox3 = "Bradford";
  const MeasurementReport report = WriteMeasurementReport(in);
  EXPECT_EQ(report.bytes, Golden("rus_comma_kilo_luminance.txt"));
  // The foot-lambert value of the undivided 12 345 cd/m² stays for later.
  EXPECT_NEAR(report.convertedPhotometricValue, 3603.055, 0.001);
}

TEST(MeasurementReport, EnglishIlluminanceTextModeEndsAtPurity) {
  ReportInput in = Measured();
  in.measurement.Kind = 1;
  in.measurement.PhotometricValue = 456.7f;
  in.measurement.Cct = 0;
  in.texts.lblVisual = "0";
  in.texts.captions.lblLumStr = "Illuminance:";
  in.texts.captions.lblLum = "E";
  in.texts.captions.lblcd_m = "lx";
  in.texts.captions.lblLumfL = "E";
  in.texts.captions.lblfL = "fc";
  // Kind 1 with Cct 0 and lblVisual "0" selects a different set of lines, and the golden file pins
  // which ones.
  EXPECT_EQ(WriteMeasurementReport(in).bytes, Golden("eng_illuminance_text_mode.txt"));
}

TEST(MeasurementReport, RussianFluxWithNegativeComplementaryWavelength) {
  ReportInput in = Russian(Measured());
  in.measurement.Kind = 57;
  in.measurement.PhotometricValue = 1500.0f;
  in.measurement.WavelengthKind = 10000;  // 1 in fixed point: complementary
  in.measurement.Wavelength = -520;
  in.convertedPhotometricValue = 7.5f;
  in.texts.lblVisual = "0";
  in.texts.captions.lblLumStr = "Полный световой поток:";
  in.texts.captions.lblLum = "F";
  in.texts.captions.lblcd_m = "млм";
  const MeasurementReport report = WriteMeasurementReport(in);
  EXPECT_EQ(report.bytes, Golden("rus_comma_flux_complementary.txt"));
  // Flux has no converted value: the earlier one stays.
  EXPECT_EQ(report.convertedPhotometricValue, 7.5f);
}

// A reference section follows the report's own lines; the values are set
// here, so the file pins the words, the order, the rounding and the cells.
TEST(MeasurementReport, AReferenceAddsItsSectionAfterTheReport) {
  ReportInput in = Measured();
  ReportComparison c;
  c.reference = "illuminant:D65";
  c.referenceLight.xy = {0.31272, 0.32903};
  c.referenceLight.uv = {0.19783, 0.46834};
  c.referenceLight.cct = {.cct = 6504.4, .duv = 0.0032, .valid = true};
  c.differences.dx = 0.03298;
  c.differences.dy = 0.02947;
  c.differences.duvPrime = 0.02113;
  c.differences.dcct = -1501.4;
  c.differences.dcctPercent = -23.08;
  c.differences.dduv = 0.00354;
  c.differences.spectralRatio = compare::SpectralRatio{{}, -0.2346, 562.5};
  c.differences.ssi = 87.4;
  c.tolerance.maxDuvPrime = 0.005;
  c.tolerance.area = compare::AreaTolerance{"GOST R 53784", "white", {}};
  c.verdict = {.withinCircle = false, .withinArea = true, .inside = false};
  in.comparison = c;
  EXPECT_EQ(WriteMeasurementReport(in).bytes, Golden("eng_point_luminance_reference.txt"));

  ReportInput flux = Russian(Measured());
  flux.measurement.Kind = 57;
  flux.measurement.PhotometricValue = 1500.0f;
  flux.measurement.WavelengthKind = 10000;
  flux.measurement.Wavelength = -520;
  flux.convertedPhotometricValue = 7.5f;
  flux.texts.lblVisual = "0";
  flux.texts.captions.lblLumStr = "Полный световой поток:";
  flux.texts.captions.lblLum = "F";
  flux.texts.captions.lblcd_m = "млм";
  ReportComparison frame;
  frame.reference = "кадр 05.03.2024 13:50:00";
  frame.referenceLight.xy = {0.25, 0.6};
  // These are the u'v' values for x = 0.25, y = 0.6: the denominator −2x + 12y + 3 is 9.7, 4x is 1
  // and 9y is 5.4.
  frame.referenceLight.uv = {1 / 9.7, 5.4 / 9.7};
  frame.differences.dx = 0.0957;
  frame.differences.dy = -0.2415;
  frame.differences.duvPrime = 0.12636;
  // For the frame reference, only the xy and u'v' differences and a photometric ratio are set, so
  // the golden file pins how the section reads with every other field left at its default.
  frame.differences.photometricRatio = 1.25;
  flux.comparison = frame;
  EXPECT_EQ(WriteMeasurementReport(flux).bytes, Golden("rus_comma_flux_reference.txt"));
}

TEST(MeasurementReport, BeforeAnyFrame) {
  // Only the clock is set; every measurement field and window text keeps its default.
  ReportInput in;
  in.now = {2024, 3, 5, 14, 7, 9};
  in.timeText = "14:07:09";
  EXPECT_EQ(WriteMeasurementReport(in).bytes, Golden("before_any_frame.txt"));
}

TEST(MeasurementReport, TheTemperatureLineEndsInCyrillicKaInBothLanguages) {
  for (const char* land : {"eng", "rus"}) {
    ReportInput in = Measured();
    in.texts.lblLand = land;
    const std::vector<std::string> lines = ReportLines(WriteMeasurementReport(in).bytes);
    ASSERT_GT(lines.size(), 24u);
    EXPECT_EQ(lines[24].substr(lines[24].size() - 4), std::string("3 \t\xCA")) << land;
    EXPECT_EQ(lines[1].substr(10, 5), std::string("  \xE3.\t")) << land;
    EXPECT_EQ(lines[0], "Date:\tTime:") << land;
  }
}

// A temperature field of 2^31 or more is a whole number like any other: the
// report is written and holds it.
TEST(MeasurementReport, ATemperatureOfTwoToTheThirtyFirstOrMoreIsWritten) {
  ReportInput in = Measured();
  // 3000000000 is above 2147483647. The two temperature texts differ by only 10, which is within
  // 20, so the CRI results stay.
  in.measurement.Cct = 3000000000u;
  in.texts.LbTcc = "3000000000";
  in.texts.LbTcc1 = "2999999990";
  const MeasurementReport report = WriteMeasurementReport(in);
  const std::vector<std::string> lines = ReportLines(report.bytes);
  EXPECT_FALSE(report.criResultsCleared);
  EXPECT_EQ(lines[24], "Tcc =\t3000000000 \t\xCA");
}

// A number that is not finite is no number in the report either: it reads
// "NaN", the word for a quantity that cannot be computed.
TEST(MeasurementReport, NumbersThatAreNotFiniteReadNaN) {
  ReportInput in = Measured();
  in.measurement.ChromaX = std::numeric_limits<float>::quiet_NaN();
  in.measurement.PhotometricValue = std::numeric_limits<float>::infinity();
  in.measurement.Purity = -std::numeric_limits<double>::infinity();
  in.measurement.SpectrumValue[0] = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::string> lines = ReportLines(WriteMeasurementReport(in).bytes);
  // Each non-finite value, whether NaN or either infinity, prints as NaN in place of the number,
  // and the unit text is kept.
  EXPECT_EQ(lines[13], "x =\tNaN");
  EXPECT_EQ(lines[20], "L =\tNaN \tcd/m^2");
  EXPECT_EQ(lines[28], "pe =\tNaN");
  EXPECT_EQ(lines[31], "380.0\tNaN");
}

TEST(MeasurementReport, AnyLanguageButEnglishIsRussian) {
  ReportInput in = Measured();
  in.texts.lblLand = "deu";
  const std::vector<std::string> lines = ReportLines(WriteMeasurementReport(in).bytes);
  // Any lblLand other than "eng", here "deu", is expected to give exactly these line-5 bytes.
  EXPECT_EQ(lines[5], "\xCA\xEE\xEE\xF0\xE4\xE8\xED\xE0\xF2\xFB \xF6\xE2\xE5\xF2\xE0:");
}

struct StaleCase {
  const char* LbTcc;
  const char* LbTcc1;
  bool cleared;
};

class StaleCriResults : public testing::TestWithParam<StaleCase> {};

TEST_P(StaleCriResults, OnlyMoreThanTwentyKelvinClearTheResults) {
  ReportInput in = Measured();
  in.texts.LbTcc = GetParam().LbTcc;
  in.texts.LbTcc1 = GetParam().LbTcc1;
  const MeasurementReport report = WriteMeasurementReport(in);
  const std::vector<std::string> lines = ReportLines(report.bytes);
  EXPECT_EQ(report.criResultsCleared, GetParam().cleared);
  if (GetParam().cleared) {
    EXPECT_EQ(lines[3], "General CRI: Ra = \t0, Avarage from all: Rall = \t0");
    EXPECT_EQ(lines[4], "Special CRI:0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  } else {
    EXPECT_EQ(lines[3], "General CRI: Ra = \t85, Avarage from all: Rall = \t80");
    EXPECT_EQ(lines[4], "Special CRI:91,92,93,94,95,96,97,98,99,100,81,82,83,84,-5");
  }
}

// A difference of 20 either way keeps the results, and 21 clears them. The last case shows that a
// leading blank and a plus sign are accepted, 5000 − 4980 being 20.
INSTANTIATE_TEST_SUITE_P(Edge, StaleCriResults,
                         testing::Values(StaleCase{"5000", "5020", false},
                                         StaleCase{"5000", "5021", true},
                                         StaleCase{"5020", "5000", false},
                                         StaleCase{"5021", "5000", true},
                                         StaleCase{" 5000", "+4980", false}));

TEST(MeasurementReport, StaleResultsAreNotReadAgain) {
  // Cleared results are "0": their old texts are not converted any more.
  ReportInput in = Measured();
  // 5003 against 6000 differ by 997, more than 20, so the results are cleared and EdtCRI is never
  // parsed, which means nothing throws.
  in.texts.LbTcc1 = "6000";
  in.texts.EdtCRI = "not a number";
  EXPECT_TRUE(WriteMeasurementReport(in).criResultsCleared);
}

struct BadField {
  // A pointer to a string member of ReportWindowTexts, so one loop can empty each field in turn.
  std::string ReportWindowTexts::*field;
  const char* expected;
};

TEST(MeasurementReport, TheFirstFieldThatIsNoWholeNumberFails) {
  const BadField cases[] = {
      {&ReportWindowTexts::LbTcc, "'' is not a valid integer value"},
      {&ReportWindowTexts::LbTcc1, "'' is not a valid integer value"},
      {&ReportWindowTexts::EdtCRI, "'' is not a valid integer value"},
      {&ReportWindowTexts::EdtRall, "'' is not a valid integer value"},
  };
  for (const BadField& c : cases) {
    ReportInput in = Measured();
    in.texts.*c.field = "";
    // RLb[3] is invalid as well, so getting the message about the empty field shows that these
    // four fields are parsed before RLb.
    in.texts.RLb[3] = "4.5";
    try {
      WriteMeasurementReport(in);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), c.expected);
    }
  }
  ReportInput in = Measured();
  in.texts.RLb[3] = "4.5";
  in.texts.RLb[9] = "x";
  // The inner catch checks the message and then rethrows so that EXPECT_THROW still sees an Error.
  // RLb[3] is the one reported, not the later RLb[9].
  EXPECT_THROW(
      {
        try {
          WriteMeasurementReport(in);
        } catch (const Error& e) {
          EXPECT_STREQ(e.what(), "'4.5' is not a valid integer value");
          throw;
        }
      },
      Error);
}

TEST(MeasurementReport, AnUnknownHeadRepeatsTheEarlierConvertedValue) {
  ReportInput in = Measured();
  in.measurement.Kind = 2;
  in.convertedPhotometricValue = 42.25f;
  const MeasurementReport report = WriteMeasurementReport(in);
  const std::vector<std::string> lines = ReportLines(report.bytes);
  EXPECT_EQ(lines[20], "L =\t123.4 \tcd/m");
  // 42.25 is exact in float and is a tie at one decimal, so it rounds away from zero to 42.3. The
  // unit reads cd/m here, against cd/m^2 for Kind 0 in the NaN test.
  EXPECT_EQ(lines[21], "L =\t42.3 \tfL");
  EXPECT_EQ(report.convertedPhotometricValue, 42.25f);
}

}  // namespace
}  // namespace chromalyst::exporting
