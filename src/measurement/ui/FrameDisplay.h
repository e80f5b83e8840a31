#pragma once

#include <string>
#include <vector>

#include "measurement/FramePipeline.h"
#include "measurement/ui/DisplayElements.h"

namespace chromalyst::measurement::ui {

// The window state the live display reads and writes besides its widgets:
// the hidden texts of the main window and the record with what the frames
// carry from one to the next. The window owns them.
struct DisplayState {
  std::string& lblVisual;  // "1" diagram view, "0" text view
  std::string& lblMode;    // text-view screen "0".."4"
  const std::string& lblLand;
  bool& Labk;
  std::string& LbTcc;
  FrameState& frame;  // TMeasurement, RgbMatrix, the locus grid
};

// The appliers of one frame's results, each named after the step it shows.
void ShowPhotometricValues(const DisplayElements& e, const PhotometricView& view, bool& Labk);
void ConvertToRgb(const DisplayElements& e, const MatrixSelection& selection, const RgbView& view);
void ShowTemperature(const DisplayElements& e, const TemperatureView& view, std::string& LbTcc);
void ShowTextScreen(const DisplayElements& e, const TextScreenView& view, std::string& LbTcc);
void ShowSpectrum(const DisplayElements& e, const std::vector<ChartPoint>& spectrum);
void ShowMeasuredXy(const DisplayElements& e, ChartPoint xy);
void ComputeDominantWavelength(const DisplayElements& e, const DominantView& view);
void ClearDominantWhenDark(const DisplayElements& e, const DarkDominantView& view);

// Applies every set member of `update` in the order of the pass.
void ApplyFrameUpdate(const DisplayElements& e, const FrameUpdate& update, DisplayState& state);

}  // namespace chromalyst::measurement::ui
