/*
 * Turns the diagram selector's text into a plan of toggles for the right-hand panel.
 * PlanDiagramSelection starts from an all-Keep plan, or from SpecialCriPanelPlan for an accepted
 * "Special CRI". It then runs three tests in a fixed order, one per diagram; each either switches
 * its diagram's charts and site labels on or switches its charts off. Because the else branches
 * run for any other text, an unknown text still switches Chart1 to Chart4 off and leaves the rest
 * at Keep.
 */
#include "diagrams/DiagramSelection.h"

#include "diagrams/StandardSelector.h"

namespace chromalyst::diagrams {
namespace {

// Every recognised diagram hides the Special CRI chart and its fields.
void HideSpecialCri(DiagramSelectionPlan& plan) {
  plan.chart5 = Toggle::Off;
  plan.lbSite5 = Toggle::Off;
  plan.criFields = Toggle::Off;
}

}  // namespace

DiagramSelectionPlan SpecialCriPanelPlan() {
  DiagramSelectionPlan plan;
  plan.lbSite2 = Toggle::Off;
  plan.lbSite3 = Toggle::Off;
  plan.lbSite4 = Toggle::Off;
  plan.chart2 = Toggle::Off;
  plan.lbl1931 = Toggle::Off;
  plan.accepted = true;
  plan.comboBox5 = Toggle::Off;
  plan.chart5 = Toggle::On;
  plan.lbSite5 = Toggle::On;
  plan.criFields = Toggle::On;
  return plan;
}

DiagramSelectionPlan PlanDiagramSelection(std::string_view diagramText,
                                          std::string_view standardText, bool specialCriAccepted) {
  DiagramSelectionPlan plan;

  // Must run before the tests: it replaces the whole plan, so running it later would discard the
  // chart switches they make.
  if (diagramText == "Special CRI" && specialCriAccepted) plan = SpecialCriPanelPlan();

  if (diagramText == "CIE 1931") {
    plan.lbSite2 = Toggle::On;
    plan.lbSite3 = Toggle::Off;
    plan.lbSite4 = Toggle::Off;
    HideSpecialCri(plan);
    // Exactly one of Chart4 and Chart1 is switched on, chosen by the standard selector's text.
    const bool zoomed = ShowsZoomedDiagram(standardText);
    plan.chart4 = zoomed ? Toggle::On : Toggle::Off;
    plan.chart1 = zoomed ? Toggle::Off : Toggle::On;
    plan.lbl1931 = Toggle::On;
    plan.accepted = true;
    plan.clearSeries1And6 = true;
    plan.comboBox5 = Toggle::On;
  } else {
    plan.chart1 = Toggle::Off;
    plan.chart4 = Toggle::Off;
  }

  // The texts differ, so at most one of the three blocks runs; each other block's else branch
  // still switches its own chart off.
  if (diagramText == "CIE 1976") {
    plan.lbSite2 = Toggle::Off;
    plan.lbSite3 = Toggle::On;
    plan.lbSite4 = Toggle::Off;
    HideSpecialCri(plan);
    plan.chart2 = Toggle::On;
    plan.lbl1931 = Toggle::Off;
    plan.accepted = true;
    plan.clearPointSeries1 = true;
    plan.comboBox5 = Toggle::Off;
  } else {
    plan.chart2 = Toggle::Off;
  }

  if (diagramText == "CIE rg xy") {
    plan.lbSite2 = Toggle::Off;
    plan.lbSite3 = Toggle::Off;
    plan.lbSite4 = Toggle::On;
    plan.chart3 = Toggle::On;
    HideSpecialCri(plan);
    plan.lbl1931 = Toggle::Off;
    plan.accepted = true;
    plan.clearPointSeries2 = true;
    plan.comboBox5 = Toggle::Off;
  } else {
    plan.chart3 = Toggle::Off;
  }

  return plan;
}

}  // namespace chromalyst::diagrams
