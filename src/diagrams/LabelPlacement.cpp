#include "diagrams/LabelPlacement.h"

#include <algorithm>
#include <cmath>

namespace chromalyst::diagrams {

PixelPoint PlaceLabelBeside(PixelPoint anchor, PixelPoint centre, double width, double height,
                            double gap, const PixelBox& bounds) {
  double dx = anchor.x - centre.x;
  double dy = anchor.y - centre.y;
  const double length = std::hypot(dx, dy);
  if (length > 0) {
    dx /= length;
    dy /= length;
  } else {
    dx = 1;
    dy = 0;
  }
  // Distance from the box centre to its edge along the direction, so that the
  // nearest edge of the box, not its centre, is `gap` away from the anchor.
  const double reach = std::abs(dx) * width / 2 + std::abs(dy) * height / 2;
  const double centreX = anchor.x + dx * (gap + reach);
  const double centreY = anchor.y + dy * (gap + reach);

  const double maxLeft = std::max(bounds.left, bounds.left + bounds.width - width);
  const double maxTop = std::max(bounds.top, bounds.top + bounds.height - height);
  return {std::clamp(centreX - width / 2, bounds.left, maxLeft),
          std::clamp(centreY - height / 2, bounds.top, maxTop)};
}

}  // namespace chromalyst::diagrams
