#include "diagrams/ResizeLayout.h"

#include <cmath>

namespace chromalyst::diagrams {
namespace {

struct WavelengthRule {
  std::string_view name;
  int a;
  int b;
  int c;
};

constexpr WavelengthRule kWavelengthRules[] = {
    {"lbl380", 120, 3, 360},  {"lbl470", 92, 3, 335},   {"lbl480", 74, 3, 305},
    {"lbl485", 62, 3, 275},   {"lbl490", 55, 3, 242},   {"lbl495", 40, 3, 195},
    {"lbl500", 30, 3, 148},   {"lbl510", 33, 3, 66},    {"lbl520", 80, 8, 34},
    {"lbl530", 137, -2, 45},  {"lbl540", 181, -2, 65},  {"lbl550", 215, -2, 86},
    {"lbl560", 270, -2, 115}, {"lbl570", 307, -2, 140}, {"lbl580", 350, -2, 166},
    {"lbl590", 382, -2, 190}, {"lbl600", 417, -2, 215}, {"lbl610", 440, -2, 228},
    {"lbl780", 466, -2, 245},
};

struct CctRule {
  std::string_view name;
  double p;
  double q;
};

constexpr CctRule kCctRules[] = {
    {"Lab2700a", 0.55, 0.2},  {"Lab3000a", 0.48, 0.23}, {"Lab3500a", 0.44, 0.26},
    {"Lab4000a", 0.38, 0.31}, {"Lab4500a", 0.33, 0.35}, {"Lab5000a", 0.29, 0.38},
    {"Lab5700a", 0.26, 0.44}, {"Lab6500a", 0.22, 0.5},
};

constexpr std::string_view kCriFields[] = {"R1Lb",  "R2Lb",  "R3Lb",  "R4Lb",  "R5Lb",  "R6Lb",
                                           "R7Lb",  "R8Lb",  "R9Lb",  "R10Lb", "R11Lb", "R12Lb",
                                           "R13Lb", "R14Lb", "R15Lb", "RaLb"};

Placement Left(std::string_view name, int left) {
  return {name, left, {}, {}, {}, {}};
}
Placement Top(std::string_view name, int top) {
  return {name, {}, top, {}, {}, {}};
}
Placement At(std::string_view name, int left, int top) {
  return {name, left, top, {}, {}, {}};
}

}  // namespace

bool AcceptsWindowSize(int outerWidth, int outerHeight) {
  return outerWidth >= kMinimumWindowWidth && outerHeight >= kMinimumWindowHeight;
}

int RoundHalfEven(double value) {
  return static_cast<int>(std::nearbyint(value));  // the default rounding mode: to even
}

std::vector<Placement> LayoutPass(const LayoutInput& in) {
  const int cw = in.clientWidth;
  const int ch = in.clientHeight;
  std::vector<Placement> out;

  // 1. Charts; their tops stay at 5.
  const int w = Div(cw, 2) - 7;
  const int h = ch - 302;
  out.push_back({"Chart", {}, {}, w, h, {}});
  for (std::string_view chart : {"Chart1", "Chart2", "Chart3", "Chart4", "Chart5"}) {
    out.push_back({chart, Div(cw, 2) + 1, {}, Div(cw, 2) - 7, ch - 266, {}});
  }
  const int w4 = Div(cw, 2) - 7;
  const int h4 = ch - 266;
  const int chart1Height = ch - 266;
  const int chart5Top = 5;

  // 2. Panels and panel buttons. The PPFD group and the row of index fields
  // stand 36 px above the numbers panel where this pass puts it: the top it
  // had before (the previous size's) would leave them behind the spectrum
  // chart or in the middle of the bars once the window has grown.
  const int groupBoxInfoTop = ch - 257;
  const int criTop = groupBoxInfoTop - 36;
  for (std::string_view field : kCriFields) out.push_back(Top(field, criTop));
  out.push_back({"GroupBoxPPFD", {}, criTop, Div(cw, 2) - 7, {}, {}});
  const int groupBoxInfoWidth = cw - 15;
  out.push_back({"GroupBoxInfo", {}, groupBoxInfoTop, groupBoxInfoWidth, {}, {}});
  const int panel1Width = cw - 335;
  out.push_back({"Panel1", {}, ch - 122, panel1Width, {}, {}});
  out.push_back(Left("ImgLogo", panel1Width - 93));
  out.push_back(Left("BtnHelp", panel1Width - 93));
  out.push_back(Left("btnOpen", groupBoxInfoWidth - 92));
  out.push_back(Left("btnCRI", groupBoxInfoWidth - 92));
  for (std::string_view button : {"RBtn", "GBtn", "BBtn", "RGBBtn"}) {
    out.push_back(Left(button, groupBoxInfoWidth - 145));
  }
  out.push_back(Left("CLRBtn", groupBoxInfoWidth - 185));

  // 3. Large-type labels of the text mode.
  out.push_back(
      {"lblLummax", {}, Div(h * 50, 400), {}, {}, Div(h * (in.cctIsZero ? 36 : 48), 400)});
  out.push_back({"lblCoordXmax", {}, Div(h * 130, 400), {}, {}, Div(h * 48, 400)});
  out.push_back({"lblCoordYmax", {}, Div(h * 210, 400), {}, {}, Div(h * 48, 400)});

  // 4. Wavelength labels on Chart1, from the size of Chart.
  int lbl485 = 0, lbl550 = 0, lbl570 = 0, lbl580 = 0, lbl600 = 0, lbl610 = 0;
  for (const WavelengthRule& rule : kWavelengthRules) {
    const int left = Div(w * rule.a, 575) + rule.b;
    out.push_back(At(rule.name, left, Div(h * rule.c, 400)));
    if (rule.name == "lbl485") lbl485 = left;
    if (rule.name == "lbl550") lbl550 = left;
    if (rule.name == "lbl570") lbl570 = left;
    if (rule.name == "lbl580") lbl580 = left;
    if (rule.name == "lbl600") lbl600 = left;
    if (rule.name == "lbl610") lbl610 = left;
  }

  // 5. CCT labels on Chart4.
  for (const CctRule& rule : kCctRules) {
    out.push_back({rule.name,
                   RoundHalfEven(w4 * rule.p),
                   RoundHalfEven(h4 * rule.q),
                   {},
                   {},
                   Div(h4 * 7, 400)});
  }

  // 6. Labels placed relative to the wavelength labels.
  const int lbModel = lbl580;
  out.push_back(Left("lbModel", lbModel));
  out.push_back(Left("LblIllum", lbModel));
  out.push_back(Left("lblWhite", lbModel + 120));
  out.push_back(Left("lblMSC70", lbl550 - 80));
  out.push_back(Left("lblMSC70a", lbl550 - 80));
  out.push_back(Left("lblMSC", lbl570 - 50));
  out.push_back(Left("lblMSCa", lbl600 - 50));
  const int lbl1931 = lbl580;
  out.push_back(Left("lbl1931", lbl1931));
  const int lambda = lbl600;
  const int lambdaA = lbl610 - 25;
  out.push_back(Left("LblLambda", lambda));
  out.push_back(Left("LblPurity", lambda));
  out.push_back(Left("LblLambdaa", lambdaA));
  out.push_back(Left("LblPuritya", lambdaA));
  out.push_back(Left("LblDominant", lambda + 10));
  out.push_back(Left("LblDominanta", lambdaA + 10));
  out.push_back(Left("LblDominantNM", lambda + 10 + 20));
  out.push_back(Left("LblDominantNMa", lambdaA + 10 + 20));
  out.push_back(Left("LblPurityIdex", lambda + 10));
  out.push_back(Left("LblPurityIdexa", lambdaA + 10));
  out.push_back(Left("LblPurityExc", lambda + 10 + 20));
  out.push_back(Left("LblPurityExca", lambdaA + 10 + 20));

  // 7. Labels placed from the chart heights.
  out.push_back(Top("lbl1931", chart1Height - 90));
  out.push_back(At("LbSite2", lbl1931 - 66, chart1Height - 70));
  out.push_back(At("LbSite3", lbl1931 - 66, chart1Height - 80));
  out.push_back(At("LbSite4", lbl485, chart1Height - 60));
  out.push_back(Top("lbl1931a", h4 - 90));
  out.push_back(At("LbSite2a", in.lbl1931aLeft - 66, h4 - 70));
  out.push_back(At("LbSite5", lbl1931 - 66, chart5Top + 25));

  // 8. Buttons at the bottom right.
  out.push_back(At("btnTable", cw - 200, ch - 122));
  out.push_back(At("btnGraph", cw - 200, ch - 82));
  out.push_back(At("btnExcel", cw - 200, ch - 42));
  out.push_back(At("BitBtn1", cw - 310, ch - 120));
  out.push_back(At("BtnPrtSc", cw - 310, ch - 63));
  return out;
}

Placement PlacementOf(const std::vector<Placement>& pass, std::string_view name) {
  Placement merged{name, {}, {}, {}, {}, {}};
  for (const Placement& p : pass) {
    if (p.name != name) continue;
    if (p.left) merged.left = p.left;
    if (p.top) merged.top = p.top;
    if (p.width) merged.width = p.width;
    if (p.height) merged.height = p.height;
    if (p.fontSize) merged.fontSize = p.fontSize;
  }
  return merged;
}

}  // namespace chromalyst::diagrams
