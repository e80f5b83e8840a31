#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "link/TMeasurement.h"
#include "platform/format/NumberFormat.h"

namespace chromalyst::measurement {

// The five screens of the big-number text view, 0..4 (shown Mode:1..Mode:5).
inline constexpr int TextScreenCount = 5;

// A click on the spectrum chart or its mode button: the next screen, after
// the last one the first again.
int ChartClick(int screen);

// Size of lblLummax on every good frame, in either view: 48, or 30 on screen 4
// without a temperature (the text view then sets 36).
int LummaxFontSize(const TMeasurement& m, int screen);

// What one good frame shows in the text view.
struct TextScreenView {
  int lblLummaxFontSize = 48;
  // lblLummax, lblCoordXmax, lblCoordYmax; unset on screens 0 and 1 for an
  // unknown kind, which changes nothing.
  std::optional<std::array<std::string, 3>> lines;
  std::optional<std::string> BtnModeCaption;
  std::optional<std::string> LbTcc;  // screen 4 writes the temperature, 0 too
};
TextScreenView PresentTextScreen(const TMeasurement& m, int screen, std::string_view lblLand,
                                 const format::FormatSettings& settings);

}  // namespace chromalyst::measurement
