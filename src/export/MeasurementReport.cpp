/*
 * Builds a measurement report's text from a measurement record and the main window's texts, then
 * encodes it as Windows-1251. WriteMeasurementReport works on its own copy of the window texts. It
 * first derives the converted photometric value and zeroes stale CRI texts. It then writes the
 * header, CRI, tristimulus, chromaticity, photometric, temperature, wavelength and optional
 * spectrum lines through ReportLines. When a comparison is present, it appends the reference
 * section. The returned struct tells the caller which values to keep in the window state.
 */
#include "export/MeasurementReport.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "link/HeadKind.h"
#include "platform/format/NumberParse.h"
#include "platform/format/Windows1251.h"
#include "platform/language/Language.h"

namespace chromalyst::exporting {
namespace {

using format::FixedPoint4;
using format::FormatArg;
using format::FormatPattern;

// Tabs are passed as %s arguments rather than written into the patterns, and they separate the
// cells that a tab-separated reader splits on.
constexpr std::string_view kTab = "\t";

// The CRI results count as stale when the temperature moved by more than this.
constexpr std::int64_t kStaleCriKelvin = 20;

// Fixed text for one language; temperatureLine and wavelengthLine are patterns that take a tab, a
// whole number and a tab.
struct Headings {
  const char* tristimulus;
  const char* chromaticity;
  const char* temperature;
  const char* undefinedTemperature;
  const char* temperatureLine;
  const char* dominant;
  const char* complementary;
  const char* wavelengthLine;
  const char* purity;
  const char* spectrum;
};

// The last letter of both temperature lines is the Cyrillic К.
constexpr Headings kEnglish{"Trastimulus values:",
                            "Chromaticity coordinates:",
                            "Correlated colour temperature:",
                            "The meaning is not defined...",
                            "Tcc =%s%d %sК",
                            "Dominant wavelength:",
                            "Complementary wavelength:",
                            "l =%s%d %snm",
                            "Excitation purity:",
                            "Spectrum of radiation:"};
constexpr Headings kRussian{"Координаты цвета:",
                            "Координаты цветности:",
                            "Коррелированная цветовая температура:",
                            "Не измерить...",
                            "Тц =%s%d %sК",
                            "Доминантная длина волны:",
                            "Дополнительная длина волны:",
                            "l =%s%d %sнм",
                            "Чистота цвета:",
                            "Спектр излучения:"};

// Collects lines, each ended with CR LF. It holds a reference to the settings, so it must not
// outlive the FormatSettings it was given.
class ReportLines {
 public:
  explicit ReportLines(const format::FormatSettings& settings) : settings_(settings) {}

  void Add(std::string_view text) {
    text_.append(text);
    text_.append("\r\n");
  }
  void Add(std::string_view pattern, std::initializer_list<FormatArg> args) {
    Add(FormatPattern(pattern, args, settings_));
  }
  const std::string& Text() const { return text_; }

 private:
  const format::FormatSettings& settings_;
  std::string text_;
};

// Parses with the 32-bit parser and widens the result to the int64 that the %d arguments use.
std::int64_t Whole(const std::string& text) {
  return format::ParseInt32(text);
}

double Real(float value) {
  return static_cast<double>(value);
}

}  // namespace

MeasurementReport WriteMeasurementReport(const ReportInput& input) {
  const TMeasurement& m = input.measurement;
  // A copy, so the stale CRI texts can be zeroed without touching the caller's input.
  ReportWindowTexts t = input.texts;
  MeasurementReport report;

  // The value the window shows may carry the k prefix; the conversion wants
  // the plain unit.
  const float undivided =
      t.Labk ? static_cast<float>(Real(m.PhotometricValue) * 1000.0) : m.PhotometricValue;
  // cd/m² to foot-lamberts, lx to foot-candles; another head keeps the last.
  const HeadKindInfo* head = HeadOfKind(m.Kind);
  report.convertedPhotometricValue = input.convertedPhotometricValue;
  // Example: with Labk set and 1.5 shown, undivided is 1500 and the converted value is 1500 ×
  // toConverted.
  if (head != nullptr && !head->convertedUnit.empty())
    report.convertedPhotometricValue = static_cast<float>(Real(undivided) * head->toConverted);

  // Indices computed at another temperature do not describe this light. The
  // temperatures are whole numbers of any size the frame's field holds.
  const std::int64_t currentCct = format::ParseInt64(t.LbTcc);
  const std::int64_t criCct = format::ParseInt64(t.LbTcc1);
  // The stale test covers both directions. With a current temperature of 6500 and a CRI
  // temperature of 6480, the gap is 20 and the results stay; 6521 against 6500 clears them.
  if (currentCct - criCct > kStaleCriKelvin || criCct - currentCct > kStaleCriKelvin) {
    // The texts are zeroed before they are parsed below, so a stale report prints 0 for Ra, Rall
    // and every special index.
    t.EdtCRI = "0";
    t.EdtRall = "0";
    for (std::string& r : t.RLb) r = "0";
    report.criResultsCleared = true;
  }

  // The report's own headings, in the language most window texts follow.
  const Headings& h =
      language::ForMostTexts(t.lblLand) == language::Language::English ? kEnglish : kRussian;
  ReportLines out(input.format);
  out.Add("Date:\tTime:");
  // Date and time fill the two cells that the previous line heads.
  out.Add(format::ReportDate(input.now) + "  г.\t" + input.timeText);
  out.Add("%s, Ref.White:%s, Ad.Metod:%s, Gamma: %s",
          {t.ComboBox4, t.ComboBox2, t.ComboBox3, t.lbGamma});
  const std::int64_t ra = Whole(t.EdtCRI);
  const std::int64_t rall = Whole(t.EdtRall);
  out.Add("General CRI: Ra = %s%d, Avarage from all: Rall = %s%d", {kTab, ra, kTab, rall});
  std::string special = "Special CRI:";
  // The special indices share one cell, joined by commas with no tabs.
  for (std::size_t i = 0; i < t.RLb.size(); ++i) {
    if (i > 0) special += ',';
    special += format::FormatWhole(Whole(t.RLb[i]));
  }
  out.Add(special);

  out.Add(h.tristimulus);
  out.Add("X =%s%d", {kTab, std::int64_t{m.TristimulusX}});
  out.Add("Y =%s%d", {kTab, std::int64_t{m.TristimulusY}});
  out.Add("Z =%s%d", {kTab, std::int64_t{m.TristimulusZ}});
  out.Add("R =%s%1.0f", {kTab, FixedPoint4{m.RgbR}});
  out.Add("G =%s%1.0f", {kTab, FixedPoint4{m.RgbG}});
  out.Add("B =%s%1.0f", {kTab, FixedPoint4{m.RgbB}});

  out.Add(h.chromaticity);
  out.Add("x =%s%1.3f", {kTab, Real(m.ChromaX)});
  out.Add("y =%s%1.3f", {kTab, Real(m.ChromaY)});
  out.Add("u' =%s%1.3f", {kTab, Real(m.ChromaU)});
  out.Add("v' =%s%1.3f", {kTab, Real(m.ChromaV)});
  out.Add("r =%s%1.3f", {kTab, FixedPoint4{m.RgbChromaR}});
  out.Add("g =%s%1.3f", {kTab, FixedPoint4{m.RgbChromaG}});

  const PhotometricCaptions& c = t.captions;
  out.Add(c.lblLumStr);
  // For luminance, "^2" is appended to the unit caption, so "cd/m" prints as "cd/m^2".
  const bool luminance = m.Kind == KindByte(HeadKind::Luminance);
  out.Add(luminance ? "%s =%s%1.1f %s%s^2" : "%s =%s%1.1f %s%s",
          {c.lblLum, kTab, Real(m.PhotometricValue), kTab, c.lblcd_m});
  // A flux head gets an empty line in place of the converted value.
  if (m.Kind == KindByte(HeadKind::Flux))
    out.Add("");
  else
    out.Add("%s =%s%1.1f %s%s",
            {c.lblLumfL, kTab, Real(report.convertedPhotometricValue), kTab, c.lblfL});
  out.Add("");

  out.Add(h.temperature);
  if (m.Cct == 0)
    out.Add(h.undefinedTemperature);
  else
    out.Add(h.temperatureLine, {kTab, std::int64_t{m.Cct}, kTab});
  // A WavelengthKind other than 0 or FixedPointScale prints no heading, but the wavelength line
  // below still follows.
  if (m.WavelengthKind == 0)
    out.Add(h.dominant);
  else if (m.WavelengthKind == format::FixedPointScale)
    out.Add(h.complementary);
  out.Add(h.wavelengthLine, {kTab, std::int64_t{m.Wavelength}, kTab});
  out.Add(h.purity);
  out.Add("pe =%s%1.3f", {kTab, m.Purity});

  if (t.lblVisual == "1") {
    out.Add(h.spectrum);
    out.Add("nm%srelative", {kTab});
    // One line per spectrum point: the wavelength with one decimal, a tab, then the relative value
    // with four decimals.
    for (int i = 0; i < SpectrumPointCount; ++i)
      out.Add("%1.1f%s%1.4f", {Real(m.SpectrumWavelength[static_cast<std::size_t>(i)]), kTab,
                               Real(m.SpectrumValue[static_cast<std::size_t>(i)])});
  }

  // Copied, because Text returns a const reference and the comparison section is appended to it.
  std::string text = out.Text();
  if (input.comparison)
    text +=
        ReferenceReportLines(*input.comparison, language::ForMostTexts(t.lblLand), input.format);
  // Encoded once after appending, so the UTF-8 comparison section shares the main report's code
  // page.
  report.bytes = format::EncodeWindows1251(text);
  return report;
}

}  // namespace chromalyst::exporting
