#include "diagrams/ui/SpectralColours.h"

#include <algorithm>
#include <cmath>

#include "colorimetry/Colorimetry.h"

namespace chromalyst::diagrams {

namespace {

// IEC 61966-2-1 sRGB transfer function.
double Encode(double linear) {
  linear = std::clamp(linear, 0.0, 1.0);
  return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

enum class OutOfGamut {
  Desaturate,  // mix with white (equal linear channels are D65) until it fits
  Clip,        // drop the negative channels: keeps spectral hues vivid
};

// XYZ (any scale) -> sRGB with the largest channel at `brightness`.
QColor DisplayColour(double x, double y, double z, double brightness, OutOfGamut mode) {
  double r = 3.2406 * x - 1.5372 * y - 0.4986 * z;
  double g = -0.9689 * x + 1.8758 * y + 0.0415 * z;
  double b = 0.0557 * x - 0.2040 * y + 1.0570 * z;
  const double lowest = std::min({r, g, b});
  if (lowest < 0 && mode == OutOfGamut::Desaturate) {
    r -= lowest;
    g -= lowest;
    b -= lowest;
  }
  const double highest = std::max({r, g, b});
  if (!(highest > 0)) return QColor(Qt::black);
  const double scale = brightness / highest;
  const auto channel = [scale](double v) {
    return static_cast<int>(std::lround(Encode(v * scale) * 255));
  };
  return QColor(channel(r), channel(g), channel(b));
}

// Eye sensitivity fading at the ends of the visible range.
double EdgeBrightness(double nm) {
  if (nm < 360 || nm > 830) return 0;
  if (nm < 420) return 0.15 + 0.85 * std::max(0.0, nm - 380) / 40;
  if (nm > 680) return 0.15 + 0.85 * std::max(0.0, 780 - nm) / 100;
  return 1;
}

}  // namespace

QColor SpectralColour(double nm) {
  const double brightness = EdgeBrightness(nm);
  if (brightness <= 0) return QColor(Qt::black);
  const double x = colorimetry::CmfX().At(nm);
  const double y = colorimetry::CmfY().At(nm);
  const double z = colorimetry::CmfZ().At(nm);
  if (x + y + z <= 0) return QColor(Qt::black);
  return DisplayColour(x, y, z, brightness, OutOfGamut::Clip);
}

QColor ChromaticityColour(double x, double y) {
  if (!(y > 0) || !std::isfinite(x)) return QColor(Qt::black);
  return DisplayColour(x / y, 1, (1 - x - y) / y, 1, OutOfGamut::Desaturate);
}

}  // namespace chromalyst::diagrams
