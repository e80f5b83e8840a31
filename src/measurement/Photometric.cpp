/*
 * Builds the photometric, chromaticity and temperature texts of the numbers panel from a decoded
 * record. PresentPhotometricValues looks up the record's kind. A known head sets the unit,
 * heading, symbol and converted value, and may divide m.PhotometricValue by 1000 in place; an
 * unknown head leaves all those optionals unset. WithCaptions then lays the set captions over the
 * kept ones, and StartCaptions supplies them before there are any.
 */
#include "measurement/Photometric.h"

#include "link/HeadKind.h"
#include "platform/language/Texts.h"

namespace chromalyst::measurement {
namespace {

using format::FormatFixed;
using format::FormatGeneral;
using format::FormatWhole;

using language::Text;

// The unit caption is set only for the two known languages; the headings
// fall back to Russian for anything but English.
void SetUnit(PhotometricView& view, std::string_view lblLand, Text unit) {
  // An unrecognised language gives no value here, leaving lblcd_m unset.
  if (const auto language = language::ForUnitNames(lblLand))
    view.lblcd_m = std::string(language::Tr(unit, *language));
}

std::string Heading(std::string_view lblLand, Text heading) {
  return std::string(language::Tr(heading, language::ForMostTexts(lblLand)));
}

// Divides by 1000 above the head's threshold and picks the unit to match.
void ApplyPrefix(TMeasurement& m, PhotometricView& view, std::string_view lblLand,
                 const HeadKindInfo& head) {
  // Strictly above: a value equal to prefixAbove keeps the base unit. Because the division is in
  // place, presenting the same record twice divides twice.
  if (m.PhotometricValue > head.prefixAbove) {
    m.PhotometricValue = m.PhotometricValue / 1000.0f;
    SetUnit(view, lblLand, head.prefixedUnit);
    view.Labk = true;
  } else {
    SetUnit(view, lblLand, head.baseUnit);
    view.Labk = false;
  }
}

// The value in foot-lamberts or foot-candles, from the value as shown.
std::string Converted(const TMeasurement& m, const PhotometricView& view, const HeadKindInfo& head,
                      const format::FormatSettings& settings) {
  // ApplyPrefix has already set Labk, and the extra ×1000 undoes its division: 2500 shown as 2.5
  // gives 2.5 × 1000 × toConverted, the same as 2500 × toConverted.
  const double factor = *view.Labk ? head.toConverted * 1000.0 : head.toConverted;
  return FormatFixed(static_cast<double>(m.PhotometricValue) * factor, 4, 2, settings);
}

}  // namespace

PhotometricView PresentPhotometricValues(TMeasurement& m, std::string_view lblLand,
                                         const format::FormatSettings& settings) {
  PhotometricView view;
  // An unknown head selects no unit: captions and scale stay as they are.
  if (const HeadKindInfo* head = HeadOfKind(m.Kind)) {
    view.ppfdGroupVisible = head->showsPpfd;
    ApplyPrefix(m, view, lblLand, *head);
    view.lblLumStr = Heading(lblLand, head->heading);
    view.lblLum = std::string(head->symbol);
    view.lblSquareVisible = head->squareUnit;
    view.convertedEnabled = !head->convertedUnit.empty();
    if (*view.convertedEnabled) {
      view.lblfL = std::string(head->convertedUnit);
      view.lblLumfL = std::string(head->symbol);
      view.EdtLumfL = Converted(m, view, *head, settings);
    } else {
      // Their captions keep what they showed before.
      view.EdtLumfL = "0";
    }
  }
  // Formatted after ApplyPrefix, so it shows the divided value under the prefixed unit.
  view.EdtLum = FormatFixed(static_cast<double>(m.PhotometricValue), 5, 1, settings);
  view.EdtX = FormatGeneral(static_cast<double>(m.ChromaX), 3, settings);
  view.EdtY = FormatGeneral(static_cast<double>(m.ChromaY), 3, settings);
  view.EdtU = FormatGeneral(static_cast<double>(m.ChromaU), 3, settings);
  view.EdtV = FormatGeneral(static_cast<double>(m.ChromaV), 3, settings);
  view.EdtCoordX = FormatWhole(m.TristimulusX);
  view.EdtCoordY = FormatWhole(m.TristimulusY);
  view.EdtCoordZ = FormatWhole(m.TristimulusZ);
  return view;
}

PhotometricCaptions StartCaptions(std::string_view lblLand) {
  return {Heading(lblLand, Text::LuminanceHeading), "L", Heading(lblLand, Text::UnitCandelaPerM),
          "L", "fL"};
}

PhotometricCaptions WithCaptions(PhotometricCaptions captions, const PhotometricView& view) {
  const auto take = [](std::string& caption, const std::optional<std::string>& given) {
    // A caption the view leaves unset keeps its earlier text.
    if (given) caption = *given;
  };
  take(captions.lblLumStr, view.lblLumStr);
  take(captions.lblLum, view.lblLum);
  take(captions.lblcd_m, view.lblcd_m);
  take(captions.lblLumfL, view.lblLumfL);
  take(captions.lblfL, view.lblfL);
  return captions;
}

TemperatureView PresentTemperature(const TMeasurement& m, std::string_view lblLand) {
  TemperatureView view;
  // A Cct of 0 counts as not measured: LbTcc is left unset so it keeps what it showed, and the CRI
  // buttons are disabled.
  if (m.Cct == 0) {
    view.EdtTc = Heading(lblLand, Text::TemperatureNotMeasured);
    view.criButtonsEnabled = false;
  } else {
    view.EdtTc = FormatWhole(m.Cct);
    view.LbTcc = view.EdtTc;
    view.criButtonsEnabled = true;
  }
  return view;
}

}  // namespace chromalyst::measurement
