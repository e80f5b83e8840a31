#include "measurement/Photometric.h"

namespace chromalyst::measurement {
namespace {

using format::FormatFixed;
using format::FormatGeneral;
using format::FormatWhole;

// The unit caption is set only for the two known languages; the headings
// fall back to Russian for anything but English.
struct UnitPair {
  const char* rus;
  const char* eng;
};

void SetUnit(PhotometricView& view, std::string_view lblLand, UnitPair unit) {
  if (lblLand == "rus") view.lblcd_m = unit.rus;
  if (lblLand == "eng") view.lblcd_m = unit.eng;
}

const char* Heading(std::string_view lblLand, const char* rus, const char* eng) {
  return lblLand == "eng" ? eng : rus;
}

// Divides by 1000 above the threshold and picks the unit pair to match.
void ApplyPrefix(TMeasurement& m, PhotometricView& view, std::string_view lblLand, float threshold,
                 UnitPair prefixed, UnitPair base) {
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
      ApplyPrefix(m, view, lblLand, 9999.0f, {"ккд/м", "kcd/m"}, {"кд/м", "cd/m"});
      view.lblLumStr = Heading(lblLand, "Яркость:", "Luninance:");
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
      ApplyPrefix(m, view, lblLand, 9999.0f, {"клк", "klx"}, {"лк", "lx"});
      view.lblLumStr = Heading(lblLand, "Освещенность:", "Illuminance:");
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
      ApplyPrefix(m, view, lblLand, 1999.0f, {"лм", "lm"}, {"млм", "mlm"});
      view.lblLumStr = Heading(lblLand, "Полный световой поток:", "Full Luminous flux:");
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
    view.EdtTc = lblLand == "eng" ? "Is not defined..." : "Не измерить...";
    view.criButtonsEnabled = false;
  } else {
    view.EdtTc = FormatWhole(m.Cct);
    view.LbTcc = view.EdtTc;
    view.criButtonsEnabled = true;
  }
  return view;
}

}  // namespace chromalyst::measurement
