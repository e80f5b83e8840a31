#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "link/FrameCodec.h"
#include "link/TMeasurement.h"
#include "measurement/DominantWavelength.h"
#include "measurement/LocusTable.h"
#include "measurement/Photometric.h"
#include "measurement/RgbModel.h"
#include "measurement/TextView.h"
#include "platform/format/NumberFormat.h"

namespace chromalyst::measurement {

// The green marker of the white point on both x,y diagrams.
inline constexpr ChartPoint WhitePointMarker{0.3333, 0.3333};

// The window texts one frame reads, as they stand when the frame arrives.
struct FrameContext {
  std::string_view lblVisual = "1";  // "1" diagram view, "0" text view
  std::string_view lblMode = "0";    // text-view screen, "0".."4"
  std::string_view lblLand = "eng";
  std::string_view ComboBox1 = "CIE 1931";
  std::string_view ComboBox4 = Cie1931Rgb;
  std::string_view ComboBox2 = "E";
  format::FormatSettings format;
};

// What the main window keeps from frame to frame for this work.
struct FrameState {
  TMeasurement measurement;
  // The photometric captions the record's value was shown with: those of
  // the last frame of a known head (unset before the first). A search start
  // resets the panel's captions, not these, so a report after it still names
  // the unit of the value it holds.
  std::optional<PhotometricCaptions> captions;
  RgbMatrix rgbMatrix{};
  LocusGrid locus;
};

// Everything one frame changes, in the order the window applies it. Unset
// optionals and empty flags leave their elements alone.
struct FrameUpdate {
  bool BtnModeVisible = false;
  bool clearGraph = false;  // text view: Graph is emptied before decoding
  bool good = false;        // checksum matched; the good-frame members below are set

  // Good frames only.
  std::optional<PhotometricView> photometric;
  std::optional<MatrixSelection> rgbSelection;
  std::optional<RgbView> rgb;
  std::optional<int> lblLummaxFontSize;
  std::optional<TemperatureView> temperature;
  bool setComboBox1 = false;                 // a lone blank becomes "CIE 1931"
  std::optional<TextScreenView> textScreen;  // text view
  // Diagram view: enable btnGraph, clear Graph and append these points.
  std::optional<std::vector<ChartPoint>> spectrum;
  std::optional<ChartPoint> rgPoint;  // PointSeries2: cleared, then this point
  // Series1 and PointSeries3: cleared, then this point; Series4 and
  // PointSeries4 then hold WhitePointMarker alone.
  std::optional<ChartPoint> xyPoint;
  std::optional<DominantView> dominant;

  // Every frame.
  std::optional<DarkDominantView> dark;  // also clears Series6 and LineSeries4
  std::optional<ChartPoint> uvPoint;     // PointSeries1: cleared, then this point
};

// One pass of the acquisition loop from the decoding on: decodes `body` into
// the record and derives what the window shows. The diagram selection and the
// Special CRI check come before it, the link indicator after it. Throws
// chromalyst::Error when lblMode holds no whole number.
FrameUpdate ProcessFrame(std::span<const std::uint8_t, FrameBodySize> body,
                         const FrameContext& context, FrameState& state);

}  // namespace chromalyst::measurement
