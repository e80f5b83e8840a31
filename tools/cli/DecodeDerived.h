#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/DecodeStream.h"
#include "measurement/FramePipeline.h"

namespace chromalyst::cli {

// What the program derives from a good frame, as its main window holds it.
struct DerivedValues {
  std::int64_t R = 0, G = 0, B = 0;  // value × 10000
  std::optional<std::int64_t> r, g;  // value × 10000; none when R + G + B = 0
  std::int32_t wavelength = 0;       // nm
  int wavelengthKind = 0;            // 0 dominant, 1 complementary
  double purity = 0;
};

// The RGB model and reference white of the conversion. Empty `white`: the one
// the window puts in when the model is chosen ("E" or "D65"). Returns the
// complaint when the pair is no row of the conversion table.
std::optional<std::string> CheckRgbChoice(const std::string& model, std::string& white);

// Runs the main window's per-frame work over each body, frame after frame, in
// the diagram view with the CIE 1931 diagram chosen: the RGB conversion in the
// chosen model and white, then the dominant wavelength, whose wavelength starts
// at 0 for every frame while the purity of an earlier frame stays when no
// locus row is taken.
class FrameDeriver {
 public:
  FrameDeriver(std::string model, std::string white);

  // The derived values of a good frame; none for a bad one (which still
  // replaces the record, as in the window).
  std::optional<DerivedValues> Derive(const DecodedFrame& frame);

 private:
  std::string model_;
  std::string white_;
  measurement::FrameState state_;
};

// FrameJson with "rgb" {"R", "G", "B", "r", "g"}, "wavelength",
// "wavelength_kind" and "purity" added for a good frame.
std::string DerivedFrameJson(const DecodedFrame& frame,
                             const std::optional<DerivedValues>& derived);

}  // namespace chromalyst::cli
