/*
 * Lays out the TM-30 colour vector graphic as a Scene of polygons, polylines and texts in pixel
 * coordinates, and writes a Scene out as SVG. Plane coordinates, where the reference circle has
 * radius 1, map onto a square canvas with y flipped. The plane shown widens when the test points
 * reach past the sectors. The bin colours are computed once from the evaluation samples under D65
 * and then cached. Shapes are pushed in drawing order (sectors, circle, test polygon, arrows), so
 * later shapes cover earlier ones, and texts come after all shapes.
 */
#include "quality/VectorGraphic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "colorimetry/Cie2017.h"
#include "platform/xml/XmlText.h"

namespace chromalyst::quality {
namespace {

using colorimetry::kHueBinCount;
using colorimetry::PlanePoint;

// At the usual size, in units of the reference circle (radius 1).
constexpr double kExtent = 1.5;         // plane half-width shown
// Kept below kExtent so the sectors end just inside the canvas edge.
constexpr double kSectorRadius = 1.45;  // of the coloured bin sectors
// Inside the sector radius, so the bin numbers sit on the coloured sectors.
constexpr double kNumberRadius = 1.32;  // of the bin numbers

// The plane half-width shown: the usual one, or more when the source's
// points reach past the sectors (a large gamut), so they stay on the canvas.
double ExtentFor(const colorimetry::Tm30Result& tm30) {
  // The farthest test point from the centre. It stays 0 for an invalid result, which keeps the
  // usual extent.
  double reach = 0;
  if (tm30.valid) {
    for (const PlanePoint& p : tm30.vectorTest) reach = std::max(reach, std::hypot(p.x, p.y));
  }
  // Scaled so the farthest point lands on the sector radius: a reach of 1.74 gives 1.74 × 1.5 /
  // 1.45 = 1.8, while any reach up to 1.45 keeps 1.5.
  return std::max(kExtent, reach * kExtent / kSectorRadius);
}

// The clamp is needed because the chroma raise below can push channels out of 0-1 before encoding.
double Encode(double linear) {  // IEC 61966-2-1 transfer function
  linear = std::clamp(linear, 0.0, 1.0);
  return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

std::array<Colour, kHueBinCount> MakeBinColours() {
  using namespace colorimetry;
  const Spectrum& d65 = IlluminantD65();
  // The D65 fidelity result supplies each sample's reference coordinates, which pick its hue bin,
  // so the bins do not depend on any measured source.
  const FidelityResult f = ColourFidelity(d65);
  std::array<std::array<double, 3>, kHueBinCount> sum{};
  std::array<int, kHueBinCount> count{};
  for (int i = 0; i < kColourEvaluationSampleCount; ++i) {
    Spectrum lit = ColourEvaluationSample(i + 1);
    // Reflectance times D65 at each wavelength gives the light the sample reflects.
    for (std::size_t k = 0; k < lit.size(); ++k) lit.values[k] *= d65.At(lit.wavelengths[k]);
    const XYZ c = AbsoluteXYZ(lit);
    const int bin = HueBin(f.referenced[i].a, f.referenced[i].b);
    sum[bin][0] += c.X;
    sum[bin][1] += c.Y;
    sum[bin][2] += c.Z;
    ++count[bin];
  }
  std::array<Colour, kHueBinCount> out{};
  for (int j = 0; j < kHueBinCount; ++j) {
    // The floor of 1 avoids dividing by zero. A bin without samples has zero sums and so ends up
    // black.
    const double n = std::max(count[j], 1);
    const double x = sum[j][0] / n, y = sum[j][1] / n, z = sum[j][2] / n;
    // IEC 61966-2-1 XYZ to linear sRGB.
    double rgb[3] = {3.2406 * x - 1.5372 * y - 0.4986 * z, -0.9689 * x + 1.8758 * y + 0.0415 * z,
                     0.0557 * x - 0.2040 * y + 1.0570 * z};
    // Raise the chroma about the grey of equal luminance, then bring the
    // brightest channel to a common level.
    const double grey = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    // Doubles each channel's distance from the grey, clipping negatives: grey 0.3 and channel 0.4
    // give 0.5.
    for (double& v : rgb) v = std::max(0.0, grey + 2.0 * (v - grey));
    const double top = std::max({rgb[0], rgb[1], rgb[2], 1e-12});
    // The brightest channel is brought to 0.8, which removes the absolute scale of the sums; 0.8
    // encodes to about 0.906, or 231.
    for (double& v : rgb) v *= 0.8 / top;
    out[j] = {static_cast<std::uint8_t>(std::lround(255 * Encode(rgb[0]))),
              static_cast<std::uint8_t>(std::lround(255 * Encode(rgb[1]))),
              static_cast<std::uint8_t>(std::lround(255 * Encode(rgb[2]))), 255};
  }
  return out;
}

// Scaling truncates toward zero (0.7 on 200 gives 140), and alpha is kept.
Colour Darker(Colour c, double factor) {
  return {static_cast<std::uint8_t>(c.r * factor), static_cast<std::uint8_t>(c.g * factor),
          static_cast<std::uint8_t>(c.b * factor), c.a};
}

// 8 bytes hold '#', six hex digits and the terminator.
std::string Hex(Colour c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

// Every coordinate, size and opacity in the SVG is written with two decimals.
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

// Alpha 0 writes "none" and alpha 255 writes only the colour. Anything else adds an opacity
// attribute: 110 gives 0.43.
std::string Paint(const char* attribute, Colour c) {
  if (c.a == 0) return std::string(" ") + attribute + "=\"none\"";
  std::string out = std::string(" ") + attribute + "=\"" + Hex(c) + "\"";
  if (c.a != 255) out += std::string(" ") + attribute + "-opacity=\"" + Number(c.a / 255.0) + "\"";
  return out;
}

}  // namespace

const std::array<Colour, kHueBinCount>& HueBinColours() {
  // The function-local static computes the colours on the first call only; C++ makes that
  // initialisation thread-safe.
  static const auto colours = MakeBinColours();
  return colours;
}

Scene LayOutVectorGraphic(const colorimetry::Tm30Result& tm30,
                          const std::vector<std::string>& caption, int sizePx) {
  Scene scene;
  scene.width = scene.height = sizePx;
  const double centre = sizePx / 2.0;
  const double extent = ExtentFor(tm30);
  // Pixels per plane unit: 600 px at extent 1.5 gives 200.
  const double unit = sizePx / 2.0 / extent;
  // These radii grow with the extent, so the sectors and numbers keep their place relative to the
  // canvas edge: at extent 1.8 the sector radius becomes 1.74.
  const double sectorRadius = kSectorRadius * extent / kExtent;
  const double numberRadius = kNumberRadius * extent / kExtent;
  const auto toPixel = [&](PlanePoint p) {
    // y is negated because the plane's y points up while pixel y points down.
    return PlanePoint{centre + unit * p.x, centre - unit * p.y};
  };
  const auto onCircle = [&](double angle, double radius) {
    return toPixel({radius * std::cos(angle), radius * std::sin(angle)});
  };
  const double binWidth = 2.0 * std::numbers::pi / kHueBinCount;
  const auto& colours = HueBinColours();

  for (int j = 0; j < kHueBinCount; ++j) {
    SceneShape sector;
    sector.closed = true;
    sector.points.push_back(toPixel({0, 0}));
    // Each sector is a fan: the centre plus 9 arc points spanning its 22.5° in 8 segments.
    for (int k = 0; k <= 8; ++k)
      sector.points.push_back(onCircle((j + k / 8.0) * binWidth, sectorRadius));
    sector.fill = colours[j];
    // Alpha 110 keeps the sectors translucent under the lines drawn later.
    sector.fill.a = 110;
    sector.stroke = {255, 255, 255, 255};
    sector.strokeWidth = 1;
    scene.shapes.push_back(std::move(sector));
  }
  SceneShape circle;
  circle.closed = true;
  // The reference circle is drawn as an unfilled 128-gon of radius 1.
  for (int k = 0; k < 128; ++k)
    circle.points.push_back(onCircle(k * 2.0 * std::numbers::pi / 128, 1.0));
  circle.stroke = {0, 0, 0, 255};
  // Widths grow with the canvas but never drop below their minimum: 600 px gives 2.0.
  circle.strokeWidth = std::max(1.5, sizePx / 300.0);
  scene.shapes.push_back(std::move(circle));

  if (tm30.valid) {
    SceneShape polygon;
    polygon.closed = true;
    for (const PlanePoint& p : tm30.vectorTest) polygon.points.push_back(toPixel(p));
    polygon.stroke = {200, 0, 0, 255};
    polygon.strokeWidth = std::max(2.0, sizePx / 200.0);
    scene.shapes.push_back(std::move(polygon));
    const double head = std::max(6.0, sizePx / 60.0);
    for (int j = 0; j < kHueBinCount; ++j) {
      const PlanePoint from = toPixel(tm30.vectorReference[j]);
      const PlanePoint to = toPixel(tm30.vectorTest[j]);
      const Colour c = Darker(colours[j], 0.7);
      SceneShape shaft;
      shaft.points = {from, to};
      shaft.stroke = c;
      shaft.strokeWidth = std::max(1.5, sizePx / 250.0);
      scene.shapes.push_back(std::move(shaft));
      const double length = std::hypot(to.x - from.x, to.y - from.y);
      // The shaft of a zero-length arrow is still pushed; only its tip is skipped.
      if (length < 1e-9) continue;  // no shift, no direction to point in
      const double ux = (to.x - from.x) / length, uy = (to.y - from.y) / length;
      // The head is capped at the shaft length, so a short arrow's tip cannot reach past the
      // arrow's start.
      const double size = std::min(head, length);
      SceneShape tip;
      tip.closed = true;
      // The triangle's point is at `to`. Its base lies `size` back along the shaft, spreading 0.45
      // × size to each side along the perpendicular.
      tip.points = {to,
                    {to.x - size * ux + 0.45 * size * uy, to.y - size * uy - 0.45 * size * ux},
                    {to.x - size * ux - 0.45 * size * uy, to.y - size * uy + 0.45 * size * ux}};
      tip.fill = c;
      scene.shapes.push_back(std::move(tip));
    }
  }
  const double numberSize = std::max(9.0, sizePx / 40.0);
  for (int j = 0; j < kHueBinCount; ++j) {
    PlanePoint at = onCircle((j + 0.5) * binWidth, numberRadius);
    // Numbers are centred horizontally by the renderer. Lowering the baseline by a third of the
    // font size roughly centres them vertically.
    at.y += numberSize / 3;
    scene.texts.push_back({at, std::to_string(j + 1), {60, 60, 60, 255}, numberSize, true});
  }
  const double captionSize = std::max(10.0, sizePx / 32.0);
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // Caption lines run down from the top left, 1.25 font sizes apart, with the first baseline at
    // 1.3 sizes.
    scene.texts.push_back({{captionSize * 0.5, captionSize * (1.3 + 1.25 * static_cast<double>(i))},
                           caption[i],
                           {0, 0, 0, 255},
                           captionSize,
                           false});
  }
  return scene;
}

std::string SceneSvg(const Scene& scene) {
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(scene.width) +
         "\" height=\"" + std::to_string(scene.height) + "\" viewBox=\"0 0 " +
         std::to_string(scene.width) + " " + std::to_string(scene.height) + "\">\n";
  // A rect covering the canvas paints the background.
  svg += "<rect width=\"100%\" height=\"100%\"" + Paint("fill", scene.background) + "/>\n";
  for (const SceneShape& s : scene.shapes) {
    // Polylines get an explicit fill="none" when unfilled, since SVG fills even open shapes in
    // black by default.
    svg += s.closed ? "<polygon points=\"" : "<polyline points=\"";
    for (std::size_t i = 0; i < s.points.size(); ++i) {
      if (i) svg += ' ';
      svg += Number(s.points[i].x) + "," + Number(s.points[i].y);
    }
    svg += "\"" + Paint("fill", s.fill) + Paint("stroke", s.stroke);
    // A stroke width is written only for a visible stroke.
    if (s.stroke.a != 0)
      svg += " stroke-width=\"" + Number(s.strokeWidth) + "\" stroke-linejoin=\"round\"";
    svg += "/>\n";
  }
  for (const SceneText& t : scene.texts) {
    // The text is escaped, so any caption a user's language or numbers produce keeps the document
    // well-formed.
    svg += "<text x=\"" + Number(t.at.x) + "\" y=\"" + Number(t.at.y) +
           "\" font-family=\"sans-serif\" font-size=\"" + Number(t.pixelSize) + "\"" +
           Paint("fill", t.colour) + (t.centred ? " text-anchor=\"middle\"" : "") + ">" +
           xml::EscapedText(t.text) + "</text>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace chromalyst::quality
