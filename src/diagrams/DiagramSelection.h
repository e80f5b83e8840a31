#pragma once

#include <array>
#include <string_view>

namespace chromalyst::diagrams {

// Items of the diagram selector `ComboBox1`, in list order. The selector is
// editable and only its text counts, so any other text may also arrive
// ("CRI" from the CRI command, or whatever the user types).
inline constexpr std::array<std::string_view, 4> kDiagramItems = {
    "CIE 1931",
    "CIE 1976",
    "CIE rg xy",
    "Special CRI",
};

// What one selection step does to an element: leave it, switch it on (show,
// enable) or switch it off (hide, disable).
enum class Toggle { Keep, On, Off };

// The effect of one pass of the diagram selection on the right-hand panel.
// `accepted` stands for the steps every recognised diagram performs on the
// main window: the cursor read-outs `lblL`/`lblF` enabled, `lblFotn` hidden,
// `btnGraph` enabled.
struct DiagramSelectionPlan {
  Toggle chart1 = Toggle::Keep;
  Toggle chart2 = Toggle::Keep;
  Toggle chart3 = Toggle::Keep;
  Toggle chart4 = Toggle::Keep;
  Toggle chart5 = Toggle::Keep;
  Toggle lbSite2 = Toggle::Keep;
  Toggle lbSite3 = Toggle::Keep;
  Toggle lbSite4 = Toggle::Keep;
  Toggle lbSite5 = Toggle::Keep;
  Toggle criFields = Toggle::Keep;  // `R1Lb` .. `R15Lb`, `RaLb`
  Toggle lbl1931 = Toggle::Keep;
  Toggle comboBox5 = Toggle::Keep;  // enabled state
  bool accepted = false;
  bool clearSeries1And6 = false;   // `Chart1`: measured point and its line
  bool clearPointSeries1 = false;  // `Chart2`
  bool clearPointSeries2 = false;  // `Chart3`

  bool operator==(const DiagramSelectionPlan&) const = default;
};

// The panel steps of an accepted "Special CRI" choice; also what showing the
// Special CRI chart does to the panel.
DiagramSelectionPlan SpecialCriPanelPlan();

// The four tests of the selection, in order, on the selector texts.
// `specialCriAccepted` says whether the Special CRI check has accepted the
// choice; without it "Special CRI" is treated like any unknown text.
DiagramSelectionPlan PlanDiagramSelection(std::string_view diagramText,
                                          std::string_view standardText, bool specialCriAccepted);

}  // namespace chromalyst::diagrams
