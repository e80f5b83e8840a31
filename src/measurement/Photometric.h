#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "link/HeadKind.h"
#include "link/TMeasurement.h"
#include "platform/format/NumberFormat.h"

namespace chromalyst::measurement {

// What one good frame changes in the photometric and chromaticity columns of
// the numbers panel. Members named after the elements they fill; an empty
// optional leaves that element exactly as it is.
struct PhotometricView {
  // GroupBoxPPFD, lblIrrad, EdtIrrad, lblW_m and lblSquare2 together.
  std::optional<bool> ppfdGroupVisible;
  std::optional<std::string> lblcd_m;
  std::optional<bool> Labk;  // the value is shown divided by 1000
  std::optional<std::string> lblLumStr;
  // Enabled state of lblfL, EdtLumfL and lblLumfL together.
  std::optional<bool> convertedEnabled;
  std::optional<std::string> lblfL;
  std::optional<std::string> lblLum;
  std::optional<std::string> lblLumfL;
  std::optional<bool> lblSquareVisible;
  std::optional<std::string> EdtLumfL;
  // Always written.
  std::string EdtLum;
  std::string EdtX, EdtY, EdtU, EdtV;
  std::string EdtCoordX, EdtCoordY, EdtCoordZ;
};

// The photometric presentation of a freshly decoded frame: picks the quantity
// from the kind, rescales `m.PhotometricValue` in place for the prefixed unit
// and returns the panel texts. `lblLand` is the language text ("eng", "rus").
PhotometricView PresentPhotometricValues(TMeasurement& m, std::string_view lblLand,
                                         const format::FormatSettings& settings);

// The captions of a new window and of a search start, in the language.
PhotometricCaptions StartCaptions(std::string_view lblLand);
// `captions` with what `view` sets taken over.
PhotometricCaptions WithCaptions(PhotometricCaptions captions, const PhotometricView& view);

// The temperature field, written after the RGB conversion.
struct TemperatureView {
  std::string EdtTc;
  std::optional<std::string> LbTcc;  // kept when no temperature is defined
  bool criButtonsEnabled = false;    // btnCRI and btnOpen
};
TemperatureView PresentTemperature(const TMeasurement& m, std::string_view lblLand);

}  // namespace chromalyst::measurement
