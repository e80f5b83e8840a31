/*
 * Tests the lookup of tolerance areas in the CIE 1931 xy diagram. AreaContaining names the area of
 * a standard that holds a point, or returns nothing. AreaPolygon turns an area into the vertex
 * list that PolygonContains tests against. Open areas are closed along SpectralBoundary, the locus
 * at 1 nm steps plus a red end. The cases check hand-worked points against every standard, the
 * shape of every catalogue polygon, how the green area is closed, the boundary's ends, the verdict
 * wording in English and Russian, and a point that is not a number.
 */
#include "diagrams/AreaJudgement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "diagrams/LocusOverlays.h"

namespace chromalyst::diagrams {
namespace {

// One expected judgement. The standard is looked up by its selector text, and `why` is printed in
// the trace so that a failure names the hand calculation it broke.
struct JudgeCase {
  const char* standard;
  XyPoint point;
  const char* area;  // nullptr: outside all areas
  const char* why;
};

// Points worked out by hand from the corner tables.
const JudgeCase kCases[] = {
    {"GOST R 53784", {0.38, 0.36}, "white", "inside: edges at y 0.348 and 0.3775"},
    {"GOST R 53784", {0.31, 0.32}, "white", "on the left edge x = 0.31"},
    {"GOST R 53784", {0.45, 0.42}, "white", "a corner"},
    {"GOST R 53784", {0.30, 0.32}, nullptr, "just left of white"},
    {"GOST R 53784", {0.72, 0.275}, "red", "between edges at y 0.2725 and 0.28"},
    {"GOST R 53784", {0.58, 0.41}, "yellow", "inside"},
    {"GOST R 53784", {0.10, 0.60}, "green", "open area, middle"},
    {"GOST R 53784", {0.01, 0.60}, "green", "open area, 0.004 inside the locus"},
    {"GOST R 53784", {0.003, 0.60}, nullptr, "left of the locus"},
    {"GOST R 53784", {0.15, 0.08}, "blue", "open area near the locus"},
    // Spectral colours from the CIE 1931 1 nm table: x = X / (X + Y + Z).
    {"GOST R 53784", {0.0521766909052169, 0.8251635425825362}, "green", "517 nm, on the locus"},
    {"GOST R 53784", {0.0522, 0.823}, "green", "inside the locus at 517 nm, past the 5 nm chord"},
    {"GOST R 53784", {0.0522, 0.8262}, nullptr, "just outside the locus at 517 nm"},
    {"GOST R 53784", {0.11580735876839725, 0.07358070797284144}, "blue", "473 nm, on the locus"},
    {"GOST R 53784", {0.33, 0.20}, nullptr, "purple region"},
    {"Convention", {0.40, 0.38}, "white", "inside"},
    {"Convention", {0.5, 0.41}, "white", "on the right edge x = 0.5"},
    {"Convention", {0.69, 0.305}, "red", "between edges at y 0.302 and 0.31"},
    {"Convention", {0.58, 0.417}, "amber", "between edges at y 0.413 and 0.42"},
    {"Convention", {0.49, 0.49}, "selective yellow", "inside"},
    {"Convention", {0.15, 0.10}, "blue", "open area closed by the locus"},
    {"Convention", {0.10, 0.60}, nullptr, "no green area in this standard"},
    {"МКС-1983", {0.52, 0.41}, "white", "beyond the divider x = 0.5, still white"},
    {"МКС-1983", {0.10, 0.50}, "green", "open area"},
    {"МКС-1983", {0.69, 0.30}, "red", "inside"},
    {"GOST R 52282", {0.69, 0.303}, "red", "between edges at y 0.30 and 0.31"},
    {"GOST R 52282", {0.45, 0.40}, nullptr, "right of white (x > 0.44)"},
    {"GOST R 52282", {0.15, 0.60}, "green", "open area"},
    {"СОФ", {0.59, 0.405}, "yellow", "three-chain outline"},
    {"СОФ", {0.52, 0.41}, "white", "inside"},
    {"ЕЭК ООН N65", {0.58, 0.415}, "amber", "inside"},
    {"ЕЭК ООН N65", {0.40, 0.40}, nullptr, "no white area"},
    {"MSC 70/23", {0.40, 0.38}, "white", "inside"},
    {"MSC 70/23", {0.3, 0.30}, "white", "on the left edge"},
    {"GOST R 54350", {0.4578, 0.4101}, "2700K", "nominal centre"},
    {"GOST R 54350", {0.3126, 0.3282}, "6500K", "nominal centre"},
    {"GOST R 54350", {0.44675, 0.40765}, "2700K", "edge shared with 3000K: the first"},
    {"GOST R 54350", {0.33, 0.33}, nullptr, "between 6500K and 5700K"},
    {"GOST R 60601", {0.36, 0.36}, "permitted area", "inside"},
    {"GOST R 60601", {0.445, 0.422}, "permitted area", "a corner"},
    {"GOST R 60601", {0.44, 0.35}, nullptr, "below the lower edge"},
};

// Every case runs even after one fails, because only the ASSERTs end the loop and SCOPED_TRACE
// tags each failure with its standard, point and reason.
TEST(AreaJudgementTest, PointsAgainstEveryStandard) {
  for (const JudgeCase& c : kCases) {
    SCOPED_TRACE(std::string(c.standard) + " (" + std::to_string(c.point.x) + ", " +
                 std::to_string(c.point.y) + "): " + c.why);
    // Stops the test at the first selector name the catalogue does not know, since dereferencing a
    // null standard would crash.
    const ToleranceStandard* standard = FindToleranceStandard(c.standard);
    ASSERT_NE(standard, nullptr);
    const std::optional<std::string_view> area = AreaContaining(*standard, c.point);
    if (c.area == nullptr) {
      // The streamed area is evaluated only when the expectation fails, which is exactly when the
      // optional holds a value, so the dereference never reaches an empty optional.
      EXPECT_FALSE(area.has_value()) << *area;
    } else {
      ASSERT_TRUE(area.has_value());
      EXPECT_EQ(*area, c.area);
    }
  }
}

// For every area of every standard, checks that its polygon has at least a triangle's three
// vertices and that it excludes two points far off the diagram.
TEST(AreaJudgementTest, QuadranglesContainTheMeanOfTheirCornersAndNoAreaFarPoints) {
  for (const ToleranceStandard& s : ToleranceCatalogue()) {
    for (const ToleranceArea& area : s.areas) {
      SCOPED_TRACE(std::string(s.selectorText) + " " + std::string(area.name));
      const std::vector<XyPoint> polygon = AreaPolygon(area);
      ASSERT_GE(polygon.size(), 3u);
      // The quadrangles are convex: the mean of their corners lies inside.
      if (!area.open && polygon.size() == 4) {
        XyPoint mean;
        // Each corner adds its share to the mean, for example a quarter of its x and a quarter of
        // its y for four corners.
        for (XyPoint p : polygon) {
          mean.x += p.x / double(polygon.size());
          mean.y += p.y / double(polygon.size());
        }
        EXPECT_TRUE(PolygonContains(polygon, mean));
      }
      // x + y = 1.8 is above 1, so (0.9, 0.9) is no chromaticity. (0, 0) lies outside the locus.
      EXPECT_FALSE(PolygonContains(polygon, {0.9, 0.9}));
      EXPECT_FALSE(PolygonContains(polygon, {0.0, 0.0}));
    }
  }
}

TEST(AreaJudgementTest, OpenAreaIsClosedAlongTheOneNanometreLocusBetweenItsEnds) {
  // The catalogue's order fixes this index, and the name check below guards it.
  const ToleranceArea& green = ToleranceCatalogue()[0].areas[3];
  ASSERT_EQ(green.name, "green");
  const std::vector<XyPoint> polygon = AreaPolygon(green);
  // The chain from (0.022, 0.42) round to (0.241, 0.746), then the locus
  // from about 541 nm back to about 495 nm, a vertex at every nanometre:
  // 517 and 528 nm from the CIE 1931 1 nm table among them.
  EXPECT_EQ(polygon.front(), (XyPoint{0.022, 0.42}));
  // Finds a vertex within 1e-9 of the wanted point, allowing for rounding in how the locus points
  // were computed.
  const auto holds = [&polygon](XyPoint want) {
    return std::any_of(polygon.begin(), polygon.end(), [want](XyPoint p) {
      return std::fabs(p.x - want.x) < 1e-9 && std::fabs(p.y - want.y) < 1e-9;
    });
  };
  EXPECT_TRUE(holds({0.0521766909052169, 0.8251635425825362}));
  EXPECT_TRUE(holds({0.13870234921423477, 0.8147743825949473}));
  // About 495 to 541 nm at 1 nm steps gives over forty locus vertices alone.
  EXPECT_GT(polygon.size(), 40u);
  // The line of purples runs low in the diagram, so a y under 0.37 would mean the polygon closed
  // along it rather than along the locus.
  for (XyPoint p : polygon) EXPECT_GE(p.y, 0.37);  // never along the line of purples
  // What closes the area is the edge of the diagram's colour fill (its ends are
  // the chain ends projected onto it).
  for (std::size_t i = 5; i + 1 < polygon.size(); ++i) {
    EXPECT_NE(std::find(SpectralBoundary().begin(), SpectralBoundary().end(), polygon[i]),
              SpectralBoundary().end())
        << i;
  }
}

TEST(AreaJudgementTest, TheBoundaryEndsWhereTheOutlineAndTheLineOfPurplesEnd) {
  const std::vector<XyPoint>& boundary = SpectralBoundary();
  // 401 vertices for 380 to 780 nm at 1 nm steps, plus kOutlineRedEnd makes 402.
  ASSERT_EQ(boundary.size(), 402u);                // 380 .. 780 nm, then the red end
  EXPECT_NEAR(boundary.front().x, 0.17411, 5e-6);  // 380 nm, where the purples start
  EXPECT_NEAR(boundary.front().y, 0.00496, 5e-6);
  EXPECT_EQ(boundary.back(), kOutlineRedEnd);
}

// Area names such as "2700K" stay unchanged in Russian. Only the known colour names and the word
// for inside are translated.
TEST(AreaJudgementTest, VerdictTextsInBothLanguages) {
  EXPECT_EQ(AreaVerdictText("white", false), "white: inside");
  EXPECT_EQ(AreaVerdictText("white", true), "белый: внутри");
  EXPECT_EQ(AreaVerdictText("selective yellow", true), "селективный жёлтый: внутри");
  EXPECT_EQ(AreaVerdictText("2700K", true), "2700K: внутри");
  EXPECT_EQ(AreaVerdictText(std::nullopt, false), "outside all areas");
  EXPECT_EQ(AreaVerdictText(std::nullopt, true), "вне всех областей");
}

TEST(AreaJudgementTest, NonFiniteChromaticityIsOutside) {
  // Every comparison with NaN is false, so no edge test can place the point inside an area.
  EXPECT_FALSE(AreaContaining(ToleranceCatalogue()[0], {NAN, 0.3}).has_value());
}

}  // namespace
}  // namespace chromalyst::diagrams
