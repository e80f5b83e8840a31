#pragma once

#include <array>
#include <string_view>

namespace chromalyst::diagrams {

// Items of the standard selector `ComboBox5`, index 0 to 8, exactly as the
// user reads them (UTF-8; several are Cyrillic).
inline constexpr std::array<std::string_view, 9> kToleranceStandardItems = {
    "GOST R 53784", "Convention", "МКС-1983",     "GOST R 52282", "СОФ",
    "ЕЭК ООН N65",  "MSC 70/23",  "GOST R 54350", "GOST R 60601",
};

inline constexpr std::string_view kStartStandard = "GOST R 53784";
inline constexpr int kStartLabIndex = 1;

// True for the standards whose areas lie near the white point and are drawn
// on the zoomed diagram `Chart4` instead of `Chart1`.
bool ShowsZoomedDiagram(std::string_view standardText);

// The index a click on a chromaticity diagram selects, from the index the
// previous click reached. The cycle runs 1..7, 0, 1, ...: index 8 is reached
// only through the list.
int NextClickedStandardIndex(int labIndex);

}  // namespace chromalyst::diagrams
