/*
 * Checks PlaceLabelBeside, which returns the top-left of a w x h label set gap pixels beyond the
 * anchor on the side facing away from the centre, then shifted to stay within the bounds box.
 */
#include "diagrams/LabelPlacement.h"

#include <gtest/gtest.h>

namespace chromalyst::diagrams {
namespace {

struct PlacementCase {
  const char* what;
  PixelPoint anchor;
  PixelPoint centre;
  PixelPoint expectedTopLeft;
};

TEST(LabelPlacementTest, PutsTheNearestEdgeGapAwayOutwards) {
  // A 20 x 10 label, gap 2, in a bounds box large enough not to interfere.
  const PixelBox bounds{0, 0, 400, 400};
  // Right: (200 + 2, 200 - 10 / 2) = (202, 195). Left: x = 200 - 2 - 20 = 178. Up-right: 2 / sqrt
  // 2 = 1.41421356 and (15 / sqrt 2) / sqrt 2 = 7.5 per axis, then half the label size is taken
  // off.
  const PlacementCase cases[] = {
      {"right", {200, 200}, {100, 200}, {202, 195}},
      {"left", {200, 200}, {300, 200}, {178, 195}},
      {"above", {200, 200}, {200, 300}, {190, 188}},
      {"below", {200, 200}, {200, 100}, {190, 202}},
      // Diagonal: the centre moves by (gap + 15 / sqrt 2) along (1, -1) / sqrt 2.
      {"up-right",
       {200, 200},
       {100, 300},
       {200 + 1.41421356 + 7.5 - 10, 200 - 1.41421356 - 7.5 - 5}},
      {"same point", {200, 200}, {200, 200}, {202, 195}},
  };
  for (const PlacementCase& c : cases) {
    const PixelPoint p = PlaceLabelBeside(c.anchor, c.centre, 20, 10, 2, bounds);
    EXPECT_NEAR(p.x, c.expectedTopLeft.x, 1e-6) << c.what;
    EXPECT_NEAR(p.y, c.expectedTopLeft.y, 1e-6) << c.what;
  }
}

TEST(LabelPlacementTest, KeepsTheLabelInsideTheBounds) {
  const PixelBox bounds{40, 20, 300, 200};  // right edge 340, bottom 220
  const PlacementCase cases[] = {
      {"past the left edge", {45, 100}, {200, 100}, {40, 95}},
      {"past the bottom", {100, 218}, {100, 100}, {90, 210}},
      {"past the top right", {338, 22}, {200, 120}, {320, 20}},
  };
  for (const PlacementCase& c : cases) {
    const PixelPoint p = PlaceLabelBeside(c.anchor, c.centre, 20, 10, 2, bounds);
    EXPECT_DOUBLE_EQ(p.x, c.expectedTopLeft.x) << c.what;
    EXPECT_DOUBLE_EQ(p.y, c.expectedTopLeft.y) << c.what;
  }
}

}  // namespace
}  // namespace chromalyst::diagrams
