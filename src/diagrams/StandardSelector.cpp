/*
 * Decides which standards draw on the zoomed chart and which selector index a diagram click moves
 * to.
 */
#include "diagrams/StandardSelector.h"

namespace chromalyst::diagrams {

bool ShowsZoomedDiagram(std::string_view standardText) {
  return standardText == "MSC 70/23" || standardText == "GOST R 54350" ||
         standardText == "GOST R 60601";
}

int NextClickedStandardIndex(int labIndex) {
  return labIndex >= 7 ? 0 : labIndex + 1;
}

}  // namespace chromalyst::diagrams
