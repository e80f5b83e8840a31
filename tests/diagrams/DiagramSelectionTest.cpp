/*
 * Checks PlanDiagramSelection, which turns three inputs into a DiagramSelectionPlan of On, Off or
 * Keep toggles and flags. The inputs are the diagram text, the tolerance standard text and whether
 * a Special CRI check accepted. The expected plans use designated initialisers, so any field a
 * plan leaves out keeps its default and must equal what the function produces there. Parameterised
 * cases cover exact-text matching of both inputs. Separate tests pin SpecialCriPanelPlan, the
 * click cycle of NextClickedStandardIndex and which items of kToleranceStandardItems use the
 * zoomed diagram.
 */
#include "diagrams/DiagramSelection.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "diagrams/StandardSelector.h"

namespace chromalyst::diagrams {
namespace {

constexpr Toggle On = Toggle::On;
constexpr Toggle Off = Toggle::Off;

// Any text that is not one of the three diagrams (or a refused Special CRI)
// only hides the four chromaticity diagrams and leaves the rest alone.
const DiagramSelectionPlan kUnknown{.chart1 = Off, .chart2 = Off, .chart3 = Off, .chart4 = Off};

const DiagramSelectionPlan kCie1931{.chart1 = On,
                                    .chart2 = Off,
                                    .chart3 = Off,
                                    .chart4 = Off,
                                    .chart5 = Off,
                                    .lbSite2 = On,
                                    .lbSite3 = Off,
                                    .lbSite4 = Off,
                                    .lbSite5 = Off,
                                    .criFields = Off,
                                    .lbl1931 = On,
                                    .comboBox5 = On,
                                    .accepted = true,
                                    .clearSeries1And6 = true};

// This is the CIE 1931 plan with Chart1 and Chart4 swapped, so the two plans differ only in which
// xy chart is shown.
DiagramSelectionPlan Zoomed() {
  DiagramSelectionPlan plan = kCie1931;
  plan.chart1 = Off;
  plan.chart4 = On;
  return plan;
}

const DiagramSelectionPlan kCie1976{.chart1 = Off,
                                    .chart2 = On,
                                    .chart3 = Off,
                                    .chart4 = Off,
                                    .chart5 = Off,
                                    .lbSite2 = Off,
                                    .lbSite3 = On,
                                    .lbSite4 = Off,
                                    .lbSite5 = Off,
                                    .criFields = Off,
                                    .lbl1931 = Off,
                                    .comboBox5 = Off,
                                    .accepted = true,
                                    .clearPointSeries1 = true};

const DiagramSelectionPlan kCieRg{.chart1 = Off,
                                  .chart2 = Off,
                                  .chart3 = On,
                                  .chart4 = Off,
                                  .chart5 = Off,
                                  .lbSite2 = Off,
                                  .lbSite3 = Off,
                                  .lbSite4 = On,
                                  .lbSite5 = Off,
                                  .criFields = Off,
                                  .lbl1931 = Off,
                                  .comboBox5 = Off,
                                  .accepted = true,
                                  .clearPointSeries2 = true};

const DiagramSelectionPlan kSpecialCri{.chart1 = Off,
                                       .chart2 = Off,
                                       .chart3 = Off,
                                       .chart4 = Off,
                                       .chart5 = On,
                                       .lbSite2 = Off,
                                       .lbSite3 = Off,
                                       .lbSite4 = Off,
                                       .lbSite5 = On,
                                       .criFields = On,
                                       .lbl1931 = Off,
                                       .comboBox5 = Off,
                                       .accepted = true};

// Each parameter set holds the two combo texts, the acceptance flag and the whole expected plan.
struct SelectionCase {
  std::string diagram;
  std::string standard;
  bool specialCriAccepted;
  DiagramSelectionPlan expected;
};

// Readable names for the cases in test listings.
void PrintTo(const SelectionCase& c, std::ostream* os) {
  *os << '"' << c.diagram << "\" with \"" << c.standard << '"'
      << (c.specialCriAccepted ? ", Special CRI accepted" : "");
}

class DiagramSelectionPlanTest : public ::testing::TestWithParam<SelectionCase> {};

// The whole plan is compared, so a change to any single toggle or flag in PlanDiagramSelection
// fails every case that depends on it.
TEST_P(DiagramSelectionPlanTest, FollowsTheFourTestsInOrder) {
  const SelectionCase& c = GetParam();
  EXPECT_EQ(PlanDiagramSelection(c.diagram, c.standard, c.specialCriAccepted), c.expected)
      << "diagram \"" << c.diagram << "\", standard \"" << c.standard << "\"";
}

// The last cases show that the diagram text also matches exactly. A lower-case spelling, a lone
// space and a trailing space all fall to the unknown plan.
INSTANTIATE_TEST_SUITE_P(
    Texts, DiagramSelectionPlanTest,
    ::testing::Values(SelectionCase{"CIE 1931", "GOST R 53784", false, kCie1931},
                      SelectionCase{"CIE 1931", "Convention", false, kCie1931},
                      SelectionCase{"CIE 1931", "МКС-1983", false, kCie1931},
                      SelectionCase{"CIE 1931", "ЕЭК ООН N65", false, kCie1931},
                      SelectionCase{"CIE 1931", "MSC 70/23", false, Zoomed()},
                      SelectionCase{"CIE 1931", "GOST R 54350", false, Zoomed()},
                      SelectionCase{"CIE 1931", "GOST R 60601", false, Zoomed()},
                      // The standard's text is compared exactly.
                      SelectionCase{"CIE 1931", "msc 70/23", false, kCie1931},
                      SelectionCase{"CIE 1931", "typed text", false, kCie1931},
                      // The standard plays no part for the other diagrams.
                      SelectionCase{"CIE 1976", "MSC 70/23", false, kCie1976},
                      SelectionCase{"CIE rg xy", "GOST R 53784", false, kCieRg},
                      SelectionCase{"Special CRI", "GOST R 53784", true, kSpecialCri},
                      SelectionCase{"Special CRI", "GOST R 53784", false, kUnknown},
                      // The acceptance flag means nothing for another text.
                      SelectionCase{"CIE 1976", "GOST R 53784", true, kCie1976},
                      SelectionCase{"CRI", "GOST R 53784", false, kUnknown},
                      SelectionCase{"CRI", "GOST R 53784", true, kUnknown},
                      SelectionCase{"", "GOST R 53784", false, kUnknown},
                      SelectionCase{" ", "GOST R 53784", false, kUnknown},
                      SelectionCase{"cie 1931", "GOST R 53784", false, kUnknown},
                      SelectionCase{"CIE 1931 ", "GOST R 53784", false, kUnknown}));

TEST(DiagramSelectionPlanTest, SpecialCriPanelIsTheAcceptedBranchAlone) {
  // This starts from the accepted Special CRI plan and changes only the three charts. Every other
  // toggle and flag must therefore match that branch.
  DiagramSelectionPlan panel = kSpecialCri;
  // Without the other three tests nothing touches Chart1, Chart3, Chart4.
  panel.chart1 = panel.chart3 = panel.chart4 = Toggle::Keep;
  EXPECT_EQ(SpecialCriPanelPlan(), panel);
}

struct ClickCase {
  int labIndex;
  int next;
};

TEST(StandardSelectorTest, ClickCycleSkipsTheLastStandard) {
  // Each pair is a current index and the expected next one. Index 7 and anything above it wrap to
  // 0, so clicking never reaches index 8.
  const ClickCase cases[] = {{0, 1}, {1, 2}, {5, 6}, {6, 7}, {7, 0}, {8, 0}, {20, 0}};
  for (const ClickCase& c : cases) {
    EXPECT_EQ(NextClickedStandardIndex(c.labIndex), c.next) << "from " << c.labIndex;
  }
  // From the start value, eight clicks visit 2..7, 0 and come back to 1.
  std::vector<int> visited;
  // The visited sequence begins at 2, so it starts from index 1.
  int index = kStartLabIndex;
  for (int click = 0; click < 8; ++click)
    visited.push_back(index = NextClickedStandardIndex(index));
  EXPECT_EQ(visited, (std::vector<int>{2, 3, 4, 5, 6, 7, 0, 1}));
}

TEST(StandardSelectorTest, OnlyTheThreeWhiteAreaStandardsUseTheZoomedDiagram) {
  for (std::size_t i = 0; i < kToleranceStandardItems.size(); ++i) {
    // Index 6 and every later item must use the zoomed diagram, and all earlier items must not.
    EXPECT_EQ(ShowsZoomedDiagram(kToleranceStandardItems[i]), i >= 6) << kToleranceStandardItems[i];
  }
  // The start standard is the first item of the list.
  EXPECT_EQ(kToleranceStandardItems[0], kStartStandard);
}

}  // namespace
}  // namespace chromalyst::diagrams
