#pragma once

// Conversion between pixel positions on a chart and axis values. Pure code:
// the widget hands in its plotting rectangle and the two axis ranges.

namespace chromalyst::chart {

// A rectangle in widget pixels. Left and top edges belong to it, right and
// bottom edges do not (right = left + width).
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool operator==(const PixelRect&) const = default;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(double px, double py) const {
    return px >= left && px < right && py >= top && py < bottom;
  }
};

struct AxisRange {
  double minimum = 0;
  double maximum = 1;
  bool operator==(const AxisRange&) const = default;
};

class ChartMapping {
 public:
  ChartMapping(PixelRect plot, AxisRange horizontal, AxisRange vertical);

  // Pixel -> value. The vertical axis grows upwards: the top edge is the
  // maximum. A rectangle without extent maps everything to the minimum.
  double HorizontalValue(double px) const;
  double VerticalValue(double py) const;

  // Value -> pixel (not rounded; the exact inverse of the two above).
  double HorizontalPixel(double value) const;
  double VerticalPixel(double value) const;

  bool Contains(double px, double py) const { return plot_.Contains(px, py); }
  const PixelRect& Plot() const { return plot_; }
  const AxisRange& Horizontal() const { return horizontal_; }
  const AxisRange& Vertical() const { return vertical_; }

 private:
  PixelRect plot_;
  AxisRange horizontal_;
  AxisRange vertical_;
};

}  // namespace chromalyst::chart
