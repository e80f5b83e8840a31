#pragma once

// The TM-30 colour vector graphic as a scene of plain shapes and texts in
// pixels, so the window, the PNG and the SVG draw the same picture.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "colorimetry/Tm30.h"

namespace chromalyst::quality {

struct Colour {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// The 16 hue-bin colours: the mean colour of each bin's evaluation samples
// under D65 (sRGB), with the chroma raised so the bins tell apart.
const std::array<Colour, colorimetry::kHueBinCount>& HueBinColours();

struct SceneShape {
  std::vector<colorimetry::PlanePoint> points;  // pixels, y down
  bool closed = false;
  Colour fill{0, 0, 0, 0};  // alpha 0: not filled
  Colour stroke{0, 0, 0, 0};
  double strokeWidth = 0;
};

struct SceneText {
  colorimetry::PlanePoint at;  // baseline start (or centre with `centred`)
  std::string text;            // UTF-8
  Colour colour;
  double pixelSize = 12;
  bool centred = false;
};

struct Scene {
  int width = 0, height = 0;
  Colour background{255, 255, 255, 255};
  std::vector<SceneShape> shapes;  // drawn in order
  std::vector<SceneText> texts;    // drawn after the shapes
};

// The graphic for a TM-30 result in a square of `sizePx`: bin sectors, the
// reference circle, the source's polygon, an arrow per bin, bin numbers and
// the caption lines top left. An invalid result draws only the circle, the
// sectors and the caption. The plane shown is 1.5 reference radii each way,
// or wider when the source's points reach further: everything stays on the
// canvas.
Scene LayOutVectorGraphic(const colorimetry::Tm30Result& tm30,
                          const std::vector<std::string>& caption, int sizePx);

// The scene as a standalone SVG document.
std::string SceneSvg(const Scene& scene);

}  // namespace chromalyst::quality
