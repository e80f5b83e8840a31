// Every vertex of every standard against the catalogue tables, typed in as
// the standards print them: a slip in one digit of the catalogue fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "diagrams/ToleranceCatalogue.h"

namespace chromalyst::diagrams {
namespace {

// The tables: a heading per standard, then one row per series in drawing order.
constexpr const char* kTables = R"(
Polygons of "GOST R 53784":
| white | `Series7` | (0.31, 0.306), (0.31, 0.335), (0.45, 0.42) |
| white | `Series8` | (0.31, 0.306), (0.45, 0.39), (0.45, 0.42) |
| red | `Series9` | (0.704, 0.29), (0.71, 0.29), (0.735, 0.265) |
| red | `Series10` | (0.704, 0.29), (0.725, 0.267), (0.735, 0.265) |
| yellow | `Series11` | (0.545, 0.427), (0.561, 0.439), (0.617, 0.383) |
| yellow | `Series12` | (0.545, 0.427), (0.604, 0.383), (0.617, 0.383) |
| green, open | `Series13` | (0.022, 0.42), (0.206, 0.376) |
| green, open | `Series17` | (0.206, 0.376), (0.3, 0.49) |
| green, open | `Series16` | (0.241, 0.746), (0.3, 0.49) |
| blue, open | `Series14` | (0.108, 0.09), (0.18, 0.164), (0.207, 0.12) |
| blue, open | `Series15` | (0.144, 0.03), (0.207, 0.12) |
Polygons of "Convention":
| white | `Series18` | (0.31, 0.2825), (0.31, 0.3484), (0.453125, 0.44), (0.5, 0.44) |
| white | `Series19` | (0.31, 0.2825), (0.44266, 0.382), (0.5, 0.382), (0.5, 0.44) |
| red | `Series20` | (0.657, 0.335), (0.665, 0.335), (0.73684, 0.26316) |
| red | `Series21` | (0.657, 0.335), (0.731, 0.261), (0.73684, 0.26316) |
| amber | `Series22` | (0.564, 0.429), (0.571, 0.429), (0.602, 0.398) |
| amber | `Series23` | (0.564, 0.429), (0.595, 0.398), (0.602, 0.398) |
| selective yellow | `Series24` | (0.4655, 0.5005), (0.4769, 0.5151), (0.5405, 0.4514) |
| selective yellow | `Series25` | (0.4655, 0.5005), (0.524, 0.4419), (0.5405, 0.4514) |
| blue, open, red lines | `Series26` | (0.09, 0.13745), (0.185, 0.21393), (0.233, 0.167) |
| blue, open, red lines | `Series27` | (0.14983, 0.02805), (0.23285, 0.16641) |
Polygons of "МКС-1983":
| red | `Series28` | (0.645, 0.335), (0.665, 0.335), (0.73684, 0.26316) |
| red | `Series29` | (0.645, 0.335), (0.723, 0.257), (0.73684, 0.26316) |
| yellow | `Series30` | (0.546, 0.426), (0.561, 0.439), (0.618, 0.382) |
| yellow | `Series31` | (0.546, 0.426), (0.612, 0.382), (0.618, 0.382) |
| white | `Series32` | (0.285, 0.332), (0.453, 0.44), (0.525, 0.44), (0.565, 0.413) |
| white | `Series33` | (0.285, 0.332), (0.285, 0.264), (0.443, 0.382), (0.542, 0.382), (0.565, 0.413) |
| white, divider at x = 0.5 | `Series34` | (0.5, 0.44), (0.5, 0.382) |
| green, open | `Series35` | (0.029, 0.385), (0.228, 0.351), (0.321, 0.493) |
| green, open | `Series36` | (0.305, 0.69), (0.321, 0.493) |
| blue, open, red lines | `Series26` | (0.09, 0.137), (0.186, 0.214), (0.233, 0.167) |
| blue, open, red lines | `Series27` | (0.148, 0.025), (0.233, 0.167) |
Polygons of "GOST R 52282":
| red | `Series39` | (0.67, 0.32), (0.7, 0.29), (0.71, 0.29) |
| red | `Series40` | (0.67, 0.32), (0.68, 0.32), (0.71, 0.29) |
| yellow | `Series41` | (0.546, 0.426), (0.56, 0.44), (0.618, 0.382) |
| yellow | `Series42` | (0.546, 0.426), (0.612, 0.382), (0.618, 0.382) |
| green, open | `Series43` | (0.028, 0.385), (0.228, 0.351), (0.321, 0.493) |
| green, open | `Series44` | (0.009, 0.72), (0.321, 0.493) |
| white | `Series45` | (0.285, 0.332), (0.44, 0.432), (0.44, 0.382) |
| white | `Series46` | (0.285, 0.332), (0.285, 0.264), (0.44, 0.382) |
Polygons of "СОФ":
| white | `Series61` | (0.31, 0.283), (0.31, 0.348), (0.452, 0.44), (0.525, 0.44) |
| white | `Series62` | (0.31, 0.283), (0.443, 0.382), (0.525, 0.382), (0.525, 0.44) |
| red | `Series39` | (0.66, 0.32), (0.68, 0.32), (0.735, 0.265) |
| red | `Series40` | (0.66, 0.32), (0.721, 0.259), (0.735, 0.265) |
| yellow | `Series41` | (0.56, 0.44), (0.575, 0.406) |
| yellow | `Series42` | (0.575, 0.406), (0.612, 0.382), (0.618, 0.382) |
| yellow | `Series23` | (0.56, 0.44), (0.618, 0.382) |
| green, open | `Series43` | (0.028, 0.385), (0.228, 0.351), (0.3, 0.511) |
| green, open | `Series44` | (0.009, 0.723), (0.3, 0.511) |
Polygons of "ЕЭК ООН N65":
| red | `Series20` | (0.645, 0.335), (0.665, 0.335), (0.73684, 0.26316) |
| red | `Series21` | (0.645, 0.335), (0.722, 0.258), (0.73684, 0.26316) |
| amber | `Series22` | (0.545, 0.425), (0.56, 0.44), (0.611, 0.39) |
| amber | `Series23` | (0.545, 0.425), (0.598, 0.38934), (0.611, 0.39) |
| blue, open, red lines | `Series26` | (0.09, 0.13745), (0.185, 0.21393), (0.233, 0.167) |
| blue, open, red lines | `Series27` | (0.15, 0.02805), (0.233, 0.16641) |
Polygons of "MSC 70/23":
| white | `LineSeries1` | (0.3, 0.278), (0.3, 0.344), (0.44, 0.433), (0.5, 0.44) |
| white | `LineSeries2` | (0.3, 0.278), (0.44, 0.382), (0.5, 0.382), (0.5, 0.44) |
Polygons of "GOST R 54350":
| 2700K | `LineSeries45` | (0.4373, 0.3893), (0.4593, 0.3944), (0.4813, 0.4319) |
| 2700K | `LineSeries46` | (0.4373, 0.3893), (0.4562, 0.426), (0.4813, 0.4319) |
| 2700K centre | `PointSeries5` | (0.4578, 0.4101) |
| 3000K | `LineSeries49` | (0.4147, 0.3814), (0.4373, 0.3893), (0.4562, 0.426) |
| 3000K | `LineSeries50` | (0.4147, 0.3814), (0.4299, 0.4165), (0.4562, 0.426) |
| 3000K centre | `PointSeries6` | (0.4338, 0.403) |
| 3500K | `LineSeries51` | (0.3889, 0.369), (0.4147, 0.3814), (0.4299, 0.4165) |
| 3500K | `LineSeries52` | (0.3889, 0.369), (0.3996, 0.4015), (0.4299, 0.4165) |
| 3500K centre | `PointSeries7` | (0.4073, 0.3917) |
| 4000K | `LineSeries53` | (0.367, 0.3578), (0.3898, 0.3716), (0.4006, 0.4044) |
| 4000K | `LineSeries54` | (0.367, 0.3578), (0.3736, 0.3874), (0.4006, 0.4044) |
| 4000K centre | `PointSeries8` | (0.3818, 0.3797) |
| 4500K | `LineSeries55` | (0.3512, 0.3465), (0.367, 0.3578), (0.3736, 0.3874) |
| 4500K | `LineSeries56` | (0.3512, 0.3465), (0.3548, 0.3736), (0.3736, 0.3874) |
| 4500K centre | `PointSeries9` | (0.3611, 0.3658) |
| 5000K | `LineSeries59` | (0.3366, 0.3369), (0.3515, 0.3487), (0.3551, 0.376) |
| 5000K | `LineSeries60` | (0.3366, 0.3369), (0.3376, 0.3616), (0.3551, 0.376) |
| 5000K centre | `PointSeries10` | (0.3447, 0.3553) |
| 5700K | `LineSeries57` | (0.3207, 0.3462), (0.3376, 0.3616) |
| 5700K | `LineSeries58` | (0.3207, 0.3462), (0.3222, 0.3243), (0.3366, 0.3369), (0.3376, 0.3616) |
| 5700K centre | `PointSeries11` | (0.3287, 0.3417) |
| 6500K | `LineSeries47` | (0.3028, 0.3304), (0.3205, 0.3481), (0.3221, 0.3261) |
| 6500K | `LineSeries48` | (0.3028, 0.3304), (0.3068, 0.3113), (0.3221, 0.3261) |
| 6500K centre | `PointSeries12` | (0.3126, 0.3282) |
Polygons of "GOST R 60601":
| permitted area | `Series71` | (0.31, 0.307), (0.31, 0.375), (0.38, 0.422), (0.445, 0.422) |
| permitted area | `Series73` | (0.31, 0.307), (0.341, 0.307), (0.42, 0.37), (0.445, 0.422) |
)";

// One row of the tables, or the catalogue's matching chain: the area column, the series name
// without its backquotes, and the vertices in drawing order.
struct PrintedChain {
  std::string area;  // the area column as printed ("green, open", "2700K centre")
  std::string series;
  std::vector<XyPoint> points;
};

// A heading's standard name with its rows in printed order.
struct PrintedStandard {
  std::string name;
  std::vector<PrintedChain> chains;
};

// Trims spaces only, so " white " becomes "white". An empty or all-space text gives an empty
// string because `first` is npos.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  const auto last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Reads each "(x, y)" in turn. The x is the text between '(' and ',' and the y is the text between
// ',' and ')'. strtod skips the space after the comma. Searching again from `close` moves on to
// the next pair, so "(0.31, 0.306), (0.31, 0.335)" yields two points.
std::vector<XyPoint> Points(const std::string& text) {
  std::vector<XyPoint> points;
  std::size_t at = 0;
  while ((at = text.find('(', at)) != std::string::npos) {
    const std::size_t comma = text.find(',', at);
    const std::size_t close = text.find(')', comma);
    points.push_back({std::strtod(text.substr(at + 1, comma - at - 1).c_str(), nullptr),
                      std::strtod(text.substr(comma + 1, close - comma - 1).c_str(), nullptr)});
    at = close;
  }
  return points;
}

// Parses kTables line by line. The blank first line of the raw string matches neither branch and
// is skipped.
std::vector<PrintedStandard> PrintedTables() {
  std::vector<PrintedStandard> standards;
  std::istringstream lines(kTables);
  std::string line;
  while (std::getline(lines, line)) {
    // rfind from position 0 tests whether the line starts with the heading. The name is then the
    // text between its first and last quote, for example GOST R 53784.
    if (line.rfind("Polygons of \"", 0) == 0) {
      const std::size_t open = line.find('"');
      standards.push_back({line.substr(open + 1, line.rfind('"') - open - 1), {}});
    } else if (line.rfind("| ", 0) == 0) {
      // | area | `series` | points |
      const std::size_t bar1 = line.find('|', 1);
      // Bar 0 opens the row. bar1, bar2 and bar3 close the area, series and points columns in
      // turn.
      const std::size_t bar2 = line.find('|', bar1 + 1);
      const std::size_t bar3 = line.find('|', bar2 + 1);
      PrintedChain chain;
      chain.area = Trimmed(line.substr(1, bar1 - 1));
      chain.series = Trimmed(line.substr(bar1 + 1, bar2 - bar1 - 1));
      // "`Series7`" becomes "Series7".
      chain.series = chain.series.substr(1, chain.series.size() - 2);  // the backquotes
      chain.points = Points(line.substr(bar2 + 1, bar3 - bar2 - 1));
      // The row joins the standard of the most recent heading.
      standards.back().chains.push_back(chain);
    }
  }
  return standards;
}

// Checks every standard against its printed rows: the same standards by name, the same chains in
// drawing order, the same series, and bit-identical vertices.
TEST(CatalogueVerticesTest, EveryChainHoldsTheVerticesAsPrinted) {
  const std::vector<PrintedStandard> printed = PrintedTables();
  // The count must match, so a standard in the catalogue that is missing from the tables fails
  // here even though the loop below only visits printed ones.
  ASSERT_EQ(printed.size(), ToleranceCatalogue().size());
  for (const PrintedStandard& want : printed) {
    SCOPED_TRACE(want.name);
    const ToleranceStandard* standard = FindToleranceStandard(want.name);
    ASSERT_NE(standard, nullptr);
    // The catalogue's chains and centres in drawing order, with their areas.
    std::vector<PrintedChain> have;
    // Builds the same area label the tables print. ", open" marks open areas, ", divider" marks
    // chains that are not outline, and centres are "<name> centre". Together these give, for
    // example, "green, open" and "white, divider".
    for (const ToleranceArea& area : standard->areas) {
      std::string label(area.name);
      if (area.open) label += ", open";
      for (const AreaChain& chain : area.chains) {
        have.push_back({label + (chain.outline ? "" : ", divider"),
                        std::string(SeriesName(chain.series)), chain.points});
      }
      for (const AreaChain& centre : area.centres) {
        have.push_back({std::string(area.name) + " centre", std::string(SeriesName(centre.series)),
                        centre.points});
      }
    }
    // Within each standard, chains come first and then centres, so the rows line up one to one
    // only if this count matches.
    ASSERT_EQ(have.size(), want.chains.size());
    for (std::size_t i = 0; i < have.size(); ++i) {
      const PrintedChain& w = want.chains[i];
      SCOPED_TRACE(w.series);
      // Series names repeat across standards (Series26 appears in three), so each name is compared
      // only within its own standard.
      EXPECT_EQ(have[i].series, w.series);
      // The printed area column may add words ("red lines", "at x = 0.5").
      EXPECT_EQ(w.area.rfind(have[i].area, 0), 0u) << w.area << " / " << have[i].area;
      ASSERT_EQ(have[i].points.size(), w.points.size());
      for (std::size_t v = 0; v < w.points.size(); ++v) {
        // Exact equality holds because strtod of the printed digits gives the same nearest double
        // as the same literal in the catalogue source. A slip in any digit changes the value.
        EXPECT_EQ(have[i].points[v].x, w.points[v].x) << "vertex " << v + 1;
        EXPECT_EQ(have[i].points[v].y, w.points[v].y) << "vertex " << v + 1;
      }
    }
  }
}

}  // namespace
}  // namespace chromalyst::diagrams
