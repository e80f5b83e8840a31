/*
 * Computes the main window's layout from the client size as an ordered list of Placement records,
 * and merges such a list for one control. LayoutPass runs in steps: charts, panels and their
 * buttons, large-type labels, wavelength labels scaled from Chart's size, CCT labels scaled from
 * Chart4's size, labels aligned to chosen wavelength labels, labels placed from the chart heights,
 * then the bottom-right buttons. Later steps read values from earlier ones, such as the remembered
 * wavelength-label lefts, so the steps must stay in order. lbl1931 gets its left in step 6 and its
 * top in step 7, and PlacementOf combines the two.
 */
#include "diagrams/ResizeLayout.h"

#include <cmath>

namespace chromalyst::diagrams {
namespace {

using E = LayoutElement;

// A wavelength label's left is Div(w * a, 575) + b and its top Div(h * c, 400), with w and h the
// size of Chart.
struct WavelengthRule {
  LayoutElement element;
  int a;
  int b;
  int c;
};

constexpr WavelengthRule kWavelengthRules[] = {
    {E::lbl380, 120, 3, 360},  {E::lbl470, 92, 3, 335},   {E::lbl480, 74, 3, 305},
    {E::lbl485, 62, 3, 275},   {E::lbl490, 55, 3, 242},   {E::lbl495, 40, 3, 195},
    {E::lbl500, 30, 3, 148},   {E::lbl510, 33, 3, 66},    {E::lbl520, 80, 8, 34},
    {E::lbl530, 137, -2, 45},  {E::lbl540, 181, -2, 65},  {E::lbl550, 215, -2, 86},
    {E::lbl560, 270, -2, 115}, {E::lbl570, 307, -2, 140}, {E::lbl580, 350, -2, 166},
    {E::lbl590, 382, -2, 190}, {E::lbl600, 417, -2, 215}, {E::lbl610, 440, -2, 228},
    {E::lbl780, 466, -2, 245},
};

// A CCT label's left and top are the fractions p and q of Chart4's width and height, rounded half
// to even.
struct CctRule {
  LayoutElement element;
  double p;
  double q;
};

constexpr CctRule kCctRules[] = {
    {E::Lab2700a, 0.55, 0.2},  {E::Lab3000a, 0.48, 0.23}, {E::Lab3500a, 0.44, 0.26},
    {E::Lab4000a, 0.38, 0.31}, {E::Lab4500a, 0.33, 0.35}, {E::Lab5000a, 0.29, 0.38},
    {E::Lab5700a, 0.26, 0.44}, {E::Lab6500a, 0.22, 0.5},
};

// The sixteen index fields, which step 2 moves to one common top.
constexpr LayoutElement kCriFields[] = {E::R1Lb,  E::R2Lb,  E::R3Lb,  E::R4Lb,  E::R5Lb,  E::R6Lb,
                                        E::R7Lb,  E::R8Lb,  E::R9Lb,  E::R10Lb, E::R11Lb, E::R12Lb,
                                        E::R13Lb, E::R14Lb, E::R15Lb, E::RaLb};

// These helpers set only one or two members and leave the rest unset, so merging keeps what other
// steps set.
Placement Left(LayoutElement element, int left) {
  return {element, left, {}, {}, {}, {}};
}
Placement Top(LayoutElement element, int top) {
  return {element, {}, top, {}, {}, {}};
}
Placement At(LayoutElement element, int left, int top) {
  return {element, left, top, {}, {}, {}};
}

}  // namespace

bool AcceptsWindowSize(int outerWidth, int outerHeight) {
  // Both minimums must hold: 1022 x 699 is refused.
  return outerWidth >= kMinimumWindowWidth && outerHeight >= kMinimumWindowHeight;
}

int RoundHalfEven(double value) {
  // nearbyint follows the current rounding mode, so halves go to even only while that mode is
  // round-to-nearest: 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(value));  // the default rounding mode: to even
}

std::vector<Placement> LayoutPass(const LayoutInput& in) {
  const int cw = in.clientWidth;
  const int ch = in.clientHeight;
  std::vector<Placement> out;

  // 1. Charts; their tops stay at 5.
  const int w = Div(cw, 2) - 7;
  // Chart is 36 px shorter than the right-hand charts. With its top at 5 its bottom is ch - 297,
  // four pixels above the index-field row at ch - 293.
  const int h = ch - 302;
  out.push_back({E::Chart, {}, {}, w, h, {}});
  for (LayoutElement chart : {E::Chart1, E::Chart2, E::Chart3, E::Chart4, E::Chart5}) {
    // The right-hand charts start one pixel past half the client width and share Chart's width: cw
    // 1016 gives left 509 and width 501.
    out.push_back({chart, Div(cw, 2) + 1, {}, Div(cw, 2) - 7, ch - 266, {}});
  }
  const int w4 = Div(cw, 2) - 7;
  const int h4 = ch - 266;
  const int chart1Height = ch - 266;
  // Fixed because no step moves a chart's top.
  const int chart5Top = 5;

  // 2. Panels and panel buttons. The PPFD group and the row of index fields
  // stand 36 px above the numbers panel where this pass puts it: the top it
  // had before (the previous size's) would leave them behind the spectrum
  // chart or in the middle of the bars once the window has grown.
  const int groupBoxInfoTop = ch - 257;
  // With groupBoxInfoTop at ch - 257 this gives ch - 293.
  const int criTop = groupBoxInfoTop - 36;
  for (LayoutElement field : kCriFields) out.push_back(Top(field, criTop));
  out.push_back({E::GroupBoxPPFD, {}, criTop, Div(cw, 2) - 7, {}, {}});
  const int groupBoxInfoWidth = cw - 15;
  out.push_back({E::GroupBoxInfo, {}, groupBoxInfoTop, groupBoxInfoWidth, {}, {}});
  const int panel1Width = cw - 335;
  out.push_back({E::Panel1, {}, ch - 122, panel1Width, {}, {}});
  out.push_back(Left(E::ImgLogo, panel1Width - 93));
  out.push_back(Left(E::BtnHelp, panel1Width - 93));
  out.push_back(Left(E::btnOpen, groupBoxInfoWidth - 92));
  out.push_back(Left(E::btnCRI, groupBoxInfoWidth - 92));
  for (LayoutElement button : {E::RBtn, E::GBtn, E::BBtn, E::RGBBtn}) {
    out.push_back(Left(button, groupBoxInfoWidth - 145));
  }
  out.push_back(Left(E::CLRBtn, groupBoxInfoWidth - 185));

  // 3. Large-type labels of the text mode.
  out.push_back(
      {E::lblLummax, {}, Div(h * 50, 400), {}, {}, Div(h * (in.cctIsZero ? 36 : 48), 400)});
  // Tops and font sizes scale with Chart's height in 400ths: h 398 gives top 129 and font 47 here.
  out.push_back({E::lblCoordXmax, {}, Div(h * 130, 400), {}, {}, Div(h * 48, 400)});
  out.push_back({E::lblCoordYmax, {}, Div(h * 210, 400), {}, {}, Div(h * 48, 400)});

  // 4. Wavelength labels on Chart1, from the size of Chart.
  int lbl485 = 0, lbl550 = 0, lbl570 = 0, lbl580 = 0, lbl600 = 0, lbl610 = 0;
  // Six of the lefts are kept for the labels of step 6, so this loop must run before it.
  for (const WavelengthRule& rule : kWavelengthRules) {
    // Example: lbl380 with w 509 gives Div(61080, 575) + 3 = 109; with h 398 its top is
    // Div(143280, 400) = 358.
    const int left = Div(w * rule.a, 575) + rule.b;
    out.push_back(At(rule.element, left, Div(h * rule.c, 400)));
    if (rule.element == E::lbl485) lbl485 = left;
    if (rule.element == E::lbl550) lbl550 = left;
    if (rule.element == E::lbl570) lbl570 = left;
    if (rule.element == E::lbl580) lbl580 = left;
    if (rule.element == E::lbl600) lbl600 = left;
    if (rule.element == E::lbl610) lbl610 = left;
  }

  // 5. CCT labels on Chart4.
  for (const CctRule& rule : kCctRules) {
    out.push_back({rule.element,
                   RoundHalfEven(w4 * rule.p),
                   RoundHalfEven(h4 * rule.q),
                   {},
                   {},
                   Div(h4 * 7, 400)});
  }

  // 6. Labels placed relative to the wavelength labels.
  const int lbModel = lbl580;
  // Both lbModel and lbl1931 align with lbl580, so site labels placed from lbl1931 follow lbl580
  // as well.
  out.push_back(Left(E::lbModel, lbModel));
  out.push_back(Left(E::LblIllum, lbModel));
  out.push_back(Left(E::lblWhite, lbModel + 120));
  out.push_back(Left(E::lblMSC70, lbl550 - 80));
  out.push_back(Left(E::lblMSC70a, lbl550 - 80));
  out.push_back(Left(E::lblMSC, lbl570 - 50));
  out.push_back(Left(E::lblMSCa, lbl600 - 50));
  const int lbl1931 = lbl580;
  out.push_back(Left(E::lbl1931, lbl1931));
  const int lambda = lbl600;
  const int lambdaA = lbl610 - 25;
  // The unsuffixed labels hang off lbl600, the "a" labels off lbl610 less 25, each with the same
  // +10 and +30 steps.
  out.push_back(Left(E::LblLambda, lambda));
  out.push_back(Left(E::LblPurity, lambda));
  out.push_back(Left(E::LblLambdaa, lambdaA));
  out.push_back(Left(E::LblPuritya, lambdaA));
  out.push_back(Left(E::LblDominant, lambda + 10));
  out.push_back(Left(E::LblDominanta, lambdaA + 10));
  out.push_back(Left(E::LblDominantNM, lambda + 10 + 20));
  out.push_back(Left(E::LblDominantNMa, lambdaA + 10 + 20));
  out.push_back(Left(E::LblPurityIdex, lambda + 10));
  out.push_back(Left(E::LblPurityIdexa, lambdaA + 10));
  out.push_back(Left(E::LblPurityExc, lambda + 10 + 20));
  out.push_back(Left(E::LblPurityExca, lambdaA + 10 + 20));

  // 7. Labels placed from the chart heights.
  out.push_back(Top(E::lbl1931, chart1Height - 90));
  // The site labels sit 66 px left of lbl1931, each at its own height above Chart1's bottom.
  out.push_back(At(E::LbSite2, lbl1931 - 66, chart1Height - 70));
  out.push_back(At(E::LbSite3, lbl1931 - 66, chart1Height - 80));
  out.push_back(At(E::LbSite4, lbl485, chart1Height - 60));
  out.push_back(Top(E::lbl1931a, h4 - 90));
  // lbl1931a's left comes from the input because this pass leaves it unchanged.
  out.push_back(At(E::LbSite2a, in.lbl1931aLeft - 66, h4 - 70));
  // LbSite5 is placed from Chart5's fixed top rather than from a chart height.
  out.push_back(At(E::LbSite5, lbl1931 - 66, chart5Top + 25));

  // 8. Buttons at the bottom right.
  out.push_back(At(E::btnTable, cw - 200, ch - 122));
  // Rows 40 px apart, measured up from the client bottom.
  out.push_back(At(E::btnGraph, cw - 200, ch - 82));
  out.push_back(At(E::btnExcel, cw - 200, ch - 42));
  out.push_back(At(E::BitBtn1, cw - 310, ch - 120));
  out.push_back(At(E::BtnPrtSc, cw - 310, ch - 63));
  return out;
}

Placement PlacementOf(const std::vector<Placement>& pass, LayoutElement element) {
  // Starts all unset, so a control no step touches comes back empty.
  Placement merged{element, {}, {}, {}, {}, {}};
  for (const Placement& p : pass) {
    if (p.element != element) continue;
    // Tests whether the member is set, not whether it is nonzero, so a step that sets 0 still
    // overrides earlier steps.
    if (p.left) merged.left = p.left;
    if (p.top) merged.top = p.top;
    if (p.width) merged.width = p.width;
    if (p.height) merged.height = p.height;
    if (p.fontSize) merged.fontSize = p.fontSize;
  }
  return merged;
}

}  // namespace chromalyst::diagrams
