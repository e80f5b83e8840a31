#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "diagrams/SeriesId.h"

namespace chromalyst::diagrams {

// A chromaticity x, y.
struct XyPoint {
  double x = 0;
  double y = 0;

  bool operator==(const XyPoint&) const = default;
};

// The chart a standard draws on.
enum class CatalogueChart { Chart1, Chart4 };

// Groups of series a standard empties before it draws.
enum SeriesGroup : unsigned {
  kGroupT1 = 1u << 0,  // tolerance series of Chart1
  kGroupR = 1u << 1,   // Series26, Series27 (red; the locus outline at start)
  kGroupT4 = 1u << 2,  // tolerance series of Chart4
  kGroupL4 = 1u << 3,  // LineSeries24, LineSeries25 (locus outline of Chart4)
  kGroupG = 1u << 4,   // Series74 .. Series91 (gamut corners and triangles)
};

// The series of a group, on the chart they belong to.
std::vector<SeriesId> SeriesOfGroup(SeriesGroup group);

// What a standard does to the CCT labels Lab2700a .. Lab6500a of Chart4.
enum class CctLabels { Unchanged, Hidden, Shown };

// One chain of an area's outline: a line series and its points in drawing
// order (ascending x, as the series keeps them). A point series marks a
// nominal centre instead.
struct AreaChain {
  SeriesId series;
  std::vector<XyPoint> points;
  // False for lines drawn inside an area (a divider) that are not part of
  // its outline.
  bool outline = true;
};

// One permitted area: its name ("white", "red", "2700K" ...), the chains
// that draw it, and whether it is open towards the spectral locus, which
// then closes it.
struct ToleranceArea {
  std::string_view name;
  bool open = false;
  std::vector<AreaChain> chains;
  std::vector<AreaChain> centres;  // point series of nominal centres
};

// One entry of the catalogue of permitted chromaticity areas.
struct ToleranceStandard {
  std::string_view selectorText;  // item of ComboBox5, compared exactly
  CatalogueChart chart;
  std::string_view caption;  // lblMSC / lblMSCa, the same in both languages
  std::string_view subtitleRussian;
  std::string_view subtitleEnglish;
  unsigned emptiedGroups = 0;  // SeriesGroup bits
  std::vector<ToleranceArea> areas;
  CctLabels cctLabels = CctLabels::Unchanged;
  bool gamutButtonsEnabled = false;
  // Draws the locus outline of Chart1 back into Series26 and Series27 after
  // emptying them, so that blue boundaries left by another standard do not
  // stay on the diagram under this one's caption.
  bool restoresLocusOutline = false;

  // Caption label and subtitle label names on the standard's chart.
  std::string_view CaptionLabel() const {
    return chart == CatalogueChart::Chart1 ? "lblMSC" : "lblMSCa";
  }
  std::string_view SubtitleLabel() const {
    return chart == CatalogueChart::Chart1 ? "lblMSC70" : "lblMSC70a";
  }
  // The subtitle for the interface language field lblLand.
  std::string_view Subtitle(std::string_view lblLand) const {
    return lblLand == "rus" ? subtitleRussian : subtitleEnglish;
  }
};

// The nine standards in the order of the items of ComboBox5 (index 0 to 8).
std::span<const ToleranceStandard> ToleranceCatalogue();

// The entry whose selector text equals `text` exactly, or nullptr.
const ToleranceStandard* FindToleranceStandard(std::string_view text);

// The English subtitle of "GOST R 53784" when applied at start-up.
inline constexpr std::string_view kStartSubtitleEnglish = "Possible areas chromaticity";

// Every series a standard clears when it is applied, in the order it clears
// them: first the series of its own polygons, then those of its groups.
std::vector<SeriesId> SeriesEmptiedBy(const ToleranceStandard& standard);

}  // namespace chromalyst::diagrams
