#include "measurement/Photometric.h"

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
  if (const auto language = language::ForUnitNames(lblLand))
    view.lblcd_m = std::string(language::Tr(unit, *language));
}

std::string Heading(std::string_view lblLand, Text heading) {
  return std::string(language::Tr(heading, language::ForMostTexts(lblLand)));
}

// Divides by 1000 above the threshold and picks the unit pair to match.
void ApplyPrefix(TMeasurement& m, PhotometricView& view, std::string_view lblLand, float threshold,
                 Text prefixed, Text base) {
  if (m.PhotometricValue > threshold) {
    m.PhotometricValue = m.PhotometricValue / 1000.0f;
    SetUnit(view, lblLand, prefixed);
    view.Labk = "1";
  } else {
    SetUnit(view, lblLand, base);
    view.Labk = "0";
  }
}

std::string Converted(const TMeasurement& m, const PhotometricView& view, double baseFactor,
                      double prefixedFactor, const format::FormatSettings& settings) {
  double factor = *view.Labk == "1" ? prefixedFactor : baseFactor;
  return FormatFixed(static_cast<double>(m.PhotometricValue) * factor, 4, 2, settings);
}

}  // namespace

PhotometricView PresentPhotometricValues(TMeasurement& m, std::string_view lblLand,
                                         const format::FormatSettings& settings) {
  PhotometricView view;
  switch (m.Kind) {
    case 0:  // luminance
      view.ppfdGroupVisible = false;
      ApplyPrefix(m, view, lblLand, 9999.0f, Text::UnitKiloCandelaPerM, Text::UnitCandelaPerM);
      view.lblLumStr = Heading(lblLand, Text::LuminanceFrameHeading);
      view.convertedEnabled = true;
      view.lblfL = "fL";
      view.lblLum = "L";
      view.lblLumfL = "L";
      view.lblSquareVisible = true;
      // cd/m² to foot-lamberts.
      view.EdtLumfL = Converted(m, view, 0.291863508, 291.863508, settings);
      break;
    case 1:  // illuminance
      view.ppfdGroupVisible = true;
      ApplyPrefix(m, view, lblLand, 9999.0f, Text::UnitKiloLux, Text::UnitLux);
      view.lblLumStr = Heading(lblLand, Text::IlluminanceHeading);
      view.convertedEnabled = true;
      view.lblfL = "fc";
      view.lblLum = "E";
      view.lblLumfL = "E";
      view.lblSquareVisible = false;
      // lx to foot-candles.
      view.EdtLumfL = Converted(m, view, 0.09290304, 92.90304, settings);
      break;
    case 57:  // luminous flux, sent in mlm
      view.ppfdGroupVisible = false;
      ApplyPrefix(m, view, lblLand, 1999.0f, Text::UnitLumen, Text::UnitMilliLumen);
      view.lblLumStr = Heading(lblLand, Text::FluxHeading);
      view.lblLum = "F";
      view.convertedEnabled = false;
      view.lblSquareVisible = false;
      view.EdtLumfL = "0";
      break;
    default:  // an unknown head selects no unit: captions and scale stay
      break;
  }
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

TemperatureView PresentTemperature(const TMeasurement& m, std::string_view lblLand) {
  TemperatureView view;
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
