#pragma once

namespace chromalyst::diagrams {

struct PixelPoint {
  double x = 0;
  double y = 0;
};

struct PixelBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// Places a `width` x `height` label beside `anchor`, `gap` pixels away in the
// direction from `centre` through `anchor` (pixel coordinates, y downwards),
// so the text sits outside a curve around `centre`. The label is then kept
// inside `bounds` so it never covers the axis labels. When anchor and centre
// coincide the label goes to the right of the anchor.
PixelPoint PlaceLabelBeside(PixelPoint anchor, PixelPoint centre, double width, double height,
                            double gap, const PixelBox& bounds);

}  // namespace chromalyst::diagrams
