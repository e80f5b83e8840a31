/*
 * Checks the tolerance catalogue and the locus overlays it is drawn over. For each standard it
 * checks the selector text, chart, captions in two languages, emptied series groups, CCT label
 * mode, gamut button state and the number of line series its areas draw, and that lookup by
 * selector text matches exactly. It then checks that the groups a standard empties cover every
 * series its chains draw into, that chain points rise in x, and that Chart4 standards stay inside
 * the zoomed ranges. The last test splits the locus rows into overlay series, checks each series'
 * length and end points, and expects a short row table to throw.
 */
#include "diagrams/ToleranceCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "diagrams/LocusOverlays.h"
#include "diagrams/LocusRows.h"

namespace chromalyst::diagrams {
namespace {

TEST(ToleranceCatalogueTest, EntriesFollowTheSelectorOrderWithTheirCaptions) {
  // One expected catalogue entry; the rows of want are matched to the catalogue by index, so their
  // order must be the catalogue's own order.
  struct Want {
    const char* text;
    CatalogueChart chart;
    const char* caption;
    const char* russian;
    const char* english;
    unsigned groups;
    CctLabels cct;
    bool gamut;
    std::size_t chains;  // line series drawn
  };
  // Group mask shared by all six Chart1 standards: the Chart1 group plus R and G.
  const unsigned t1rg = kGroupT1 | kGroupR | kGroupG;
  const Want want[] = {
      {"GOST R 53784", CatalogueChart::Chart1, "GOST R 53784-2010",
       "Допустимые области цветности светофильтров", "Optical element for light signal", t1rg,
       CctLabels::Unchanged, true, 11},
      {"Convention", CatalogueChart::Chart1, "Convention on Road Traffic",
       "Цвет автомобильных огней по ЕЭК ООН", "Possible areas chromaticity UNECE", t1rg,
       CctLabels::Unchanged, false, 10},
      {"МКС-1983", CatalogueChart::Chart1, "MKS-1983", "Аэронавигационные наземные огни",
       "Possible areas chromaticity", t1rg, CctLabels::Unchanged, false, 11},
      {"GOST R 52282", CatalogueChart::Chart1, "GOST R 52282-2004", "Выходные апертуры светофора",
       "Road traffic lights", t1rg, CctLabels::Unchanged, false, 8},
      {"СОФ", CatalogueChart::Chart1, "TU 6463-006-184454948-2013",
       "Допустимые области для контроля СОФ", "Possible areas chromaticity SOF", t1rg,
       CctLabels::Unchanged, false, 9},
      {"ЕЭК ООН N65", CatalogueChart::Chart1, "UNECE N65. Appendix 3.",
       "Спец. предупреждающие огни.", "Possible areas chromaticity", t1rg, CctLabels::Unchanged,
       false, 6},
      {"MSC 70/23", CatalogueChart::Chart4, "MSC 70/23/Add.1",
       "Площадь белых цветов для контроля сигнальных огней", "Possible areas chromaticity",
       kGroupT4 | kGroupR | kGroupG, CctLabels::Hidden, false, 2},
      {"GOST R 54350", CatalogueChart::Chart4, "GOST R 54350-2011",
       "Семейство четырехугольников допустимых отклонений КЦТ", "Eight Nominal CCT Quadrangles",
       kGroupT4 | kGroupL4 | kGroupG, CctLabels::Shown, false, 16},
      {"GOST R 60601", CatalogueChart::Chart4, "GOST R MEE 60601-2-41-2014",
       "Изделия медицинские электрические", "Medical electrical equipment",
       kGroupT4 | kGroupL4 | kGroupR | kGroupG, CctLabels::Hidden, false, 2},
  };
  const auto catalogue = ToleranceCatalogue();
  // ASSERT rather than EXPECT, so that on a size mismatch the indexed loop below never reads past
  // the end of want.
  ASSERT_EQ(catalogue.size(), std::size(want));
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const ToleranceStandard& s = catalogue[i];
    const Want& w = want[i];
    // One loop checks all nine entries, so each failure is tagged with the selector text of the
    // entry it came from.
    SCOPED_TRACE(w.text);
    EXPECT_EQ(s.selectorText, w.text);
    EXPECT_EQ(s.chart, w.chart);
    EXPECT_EQ(s.caption, w.caption);
    // Subtitle is chosen by language code; "rus" and "eng" give the two texts of the same entry.
    EXPECT_EQ(s.Subtitle("rus"), w.russian);
    EXPECT_EQ(s.Subtitle("eng"), w.english);
    EXPECT_EQ(s.emptiedGroups, w.groups);
    EXPECT_EQ(s.cctLabels, w.cct);
    EXPECT_EQ(s.gamutButtonsEnabled, w.gamut);
    std::size_t chains = 0;
    // The count is summed over all areas, so a standard with several areas is compared on its
    // total; for GOST R 54350 that total is 16.
    for (const ToleranceArea& area : s.areas) chains += area.chains.size();
    EXPECT_EQ(chains, w.chains);
    // The label names depend only on the chart: Chart1 entries use the plain names and Chart4
    // entries the names ending in "a".
    EXPECT_EQ(s.CaptionLabel(), w.chart == CatalogueChart::Chart1 ? "lblMSC" : "lblMSCa");
    EXPECT_EQ(s.SubtitleLabel(), w.chart == CatalogueChart::Chart1 ? "lblMSC70" : "lblMSC70a");
    // The address is compared, so the lookup must return a pointer into the catalogue itself, and
    // every selector text must lead back to its own entry.
    EXPECT_EQ(FindToleranceStandard(w.text), &s);
  }
  // Only the start-up standard draws the locus outline back.
  EXPECT_TRUE(catalogue[0].restoresLocusOutline);
  // Together with the check above, a count of exactly one proves that no later entry also restores
  // the outline.
  EXPECT_EQ(std::count_if(catalogue.begin(), catalogue.end(),
                          [](const ToleranceStandard& s) { return s.restoresLocusOutline; }),
            1);
}

TEST(ToleranceCatalogueTest, SelectorTextsMatchExactly) {
  // Lower case, a trailing space, the empty string, an extra character and the Latin spelling of
  // the Cyrillic selector text all fail, because the match is byte-exact.
  for (const char* text : {"gost r 53784", "MKS-1983", "GOST R 53784 ", "", "СОФ2"}) {
    EXPECT_EQ(FindToleranceStandard(text), nullptr) << text;
  }
  // The Cyrillic spelling is the selector text; the Latin "MKS-1983" appears only in the caption.
  EXPECT_NE(FindToleranceStandard("МКС-1983"), nullptr);
}

TEST(ToleranceCatalogueTest, GroupsHoldTheNamedSeries) {
  EXPECT_EQ(SeriesOfGroup(kGroupT1).size(), 40u);  // 7..25, 28..46, 61, 62
  EXPECT_EQ(SeriesOfGroup(kGroupT4).size(), 28u);  // 20 lines, 8 centre markers
  EXPECT_EQ(SeriesOfGroup(kGroupG).size(), 18u);   // 74..91
  // R and L4 hold exactly two series each, and the vector comparison also fixes their order.
  EXPECT_EQ(SeriesOfGroup(kGroupR),
            (std::vector<SeriesId>{SeriesId::Series26, SeriesId::Series27}));
  EXPECT_EQ(SeriesOfGroup(kGroupL4),
            (std::vector<SeriesId>{SeriesId::LineSeries24, SeriesId::LineSeries25}));
  // Every series a standard draws into is emptied by its own groups, so
  // applying a standard after another never leaves foreign polygons.
  for (const ToleranceStandard& s : ToleranceCatalogue()) {
    // The union of the series in every group whose bit is set in emptiedGroups.
    std::set<SeriesId> groups;
    for (SeriesGroup g : {kGroupT1, kGroupR, kGroupT4, kGroupL4, kGroupG}) {
      if (s.emptiedGroups & g) {
        for (SeriesId id : SeriesOfGroup(g)) groups.insert(id);
      }
    }
    for (const ToleranceArea& area : s.areas) {
      for (const AreaChain& chain : area.chains) {
        // A chain drawing into a series outside that union would leave polygons that the next
        // standard does not clear.
        EXPECT_TRUE(groups.count(chain.series))
            << s.selectorText << " " << SeriesName(chain.series);
      }
    }
  }
}

TEST(ToleranceCatalogueTest, ChainsAreDrawnInAscendingX) {
  for (const ToleranceStandard& s : ToleranceCatalogue()) {
    for (const ToleranceArea& area : s.areas) {
      for (const AreaChain& chain : area.chains) {
        // The comparison is strictly less-than, so equal x neighbours pass; only a later point
        // with a smaller x fails.
        EXPECT_TRUE(std::is_sorted(chain.points.begin(), chain.points.end(),
                                   [](XyPoint a, XyPoint b) { return a.x < b.x; }))
            << s.selectorText << " " << SeriesName(chain.series);
      }
    }
  }
}

TEST(ToleranceCatalogueTest, ZoomedStandardsFitTheZoomedRanges) {
  for (const ToleranceStandard& s : ToleranceCatalogue()) {
    // Only the zoomed chart is checked; Chart1 standards may use the whole diagram.
    if (s.chart != CatalogueChart::Chart4) continue;
    for (const ToleranceArea& area : s.areas) {
      for (const AreaChain& chain : area.chains) {
        for (XyPoint p : chain.points) {
          EXPECT_TRUE(p.x >= 0.2 && p.x <= 0.7 && p.y >= 0.202 && p.y <= 0.5)
              << s.selectorText << " " << SeriesName(chain.series);
        }
      }
    }
  }
}

TEST(LocusOverlaysTest, SeriesHoldThePartsOfTheLocus) {
  const std::vector<XyPoint> rows = LocusRows();
  // The overlays are derived from the locus rows, so both tables are checked through one call.
  const std::vector<OverlaySeries> overlays = LocusOverlays(rows);
  struct Want {
    SeriesId series;
    std::size_t count;
    XyPoint first;
    XyPoint last;
  };
  // Several series end at this same point, which is why it is shared.
  const XyPoint end{0.73684, 0.26316};
  const Want want[] = {
      {SeriesId::Series5, 26, {0.17411, 0.00496}, {0.00386, 0.65482}},
      {SeriesId::Series27, 40, {0.00386, 0.65482}, end},
      {SeriesId::LineSeries25, 40, {0.00386, 0.65482}, end},
      {SeriesId::Series26, 2, {0.17411, 0.00496}, end},
      {SeriesId::LineSeries24, 2, {0.17411, 0.00496}, end},
      {SeriesId::Series72, 65, {0.17411, 0.00496}, {0.73684, 0.26326}},
      {SeriesId::PointSeries13, 38, {0.03885, 0.81202}, {0.73684, 0.26326}},
  };
  ASSERT_EQ(overlays.size(), std::size(want));
  for (std::size_t i = 0; i < overlays.size(); ++i) {
    SCOPED_TRACE(SeriesName(want[i].series));
    EXPECT_EQ(overlays[i].series, want[i].series);
    // ASSERT on the count, so that front() and back() below never run on an empty vector.
    ASSERT_EQ(overlays[i].points.size(), want[i].count);
    EXPECT_EQ(overlays[i].points.front(), want[i].first);
    EXPECT_EQ(overlays[i].points.back(), want[i].last);
  }
  // The outline passes 690 nm, then the fixed 700 nm point, then the end.
  const std::vector<XyPoint>& outline = overlays[1].points;
  EXPECT_EQ(outline[37], (XyPoint{0.73439, 0.26561}));
  EXPECT_EQ(outline[38], (XyPoint{0.73469, 0.26531}));
  // Only the first 64 rows: LocusOverlays must throw rather than build series from a truncated
  // table.
  EXPECT_THROW(LocusOverlays(std::span(rows).first(64)), std::exception);
}

}  // namespace
}  // namespace chromalyst::diagrams
