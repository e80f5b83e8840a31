#pragma once

#include <optional>
#include <vector>

namespace chromalyst::diagrams {

// The smallest outer size the main window accepts, and its design size.
inline constexpr int kMinimumWindowWidth = 1022;
inline constexpr int kMinimumWindowHeight = 700;
inline constexpr int kDesignWindowWidth = 1032;
inline constexpr int kDesignWindowHeight = 701;

// FormCanResize's answer for a proposed outer size.
bool AcceptsWindowSize(int outerWidth, int outerHeight);

// What one layout pass reads besides the client size.
struct LayoutInput {
  int clientWidth = 0;   // CW
  int clientHeight = 0;  // CH
  // The correlated colour temperature of the current measurement is 0.
  bool cctIsZero = true;
  // Left of lbl1931a, which the pass leaves where it is.
  int lbl1931aLeft = 0;
};

// The controls the layout pass places, by the names the rules use. The
// window pairs each with its widget, so a misspelt name does not compile.
enum class LayoutElement {
  Chart,
  Chart1,
  Chart2,
  Chart3,
  Chart4,
  Chart5,
  GroupBoxPPFD,
  GroupBoxInfo,
  Panel1,
  ImgLogo,
  BtnHelp,
  btnOpen,
  btnCRI,
  RBtn,
  GBtn,
  BBtn,
  RGBBtn,
  CLRBtn,
  lblLummax,
  lblCoordXmax,
  lblCoordYmax,
  lbl380,
  lbl470,
  lbl480,
  lbl485,
  lbl490,
  lbl495,
  lbl500,
  lbl510,
  lbl520,
  lbl530,
  lbl540,
  lbl550,
  lbl560,
  lbl570,
  lbl580,
  lbl590,
  lbl600,
  lbl610,
  lbl780,
  Lab2700a,
  Lab3000a,
  Lab3500a,
  Lab4000a,
  Lab4500a,
  Lab5000a,
  Lab5700a,
  Lab6500a,
  lbModel,
  LblIllum,
  lblWhite,
  lblMSC70,
  lblMSC70a,
  lblMSC,
  lblMSCa,
  lbl1931,
  LblLambda,
  LblPurity,
  LblLambdaa,
  LblPuritya,
  LblDominant,
  LblDominanta,
  LblDominantNM,
  LblDominantNMa,
  LblPurityIdex,
  LblPurityIdexa,
  LblPurityExc,
  LblPurityExca,
  LbSite2,
  LbSite3,
  LbSite4,
  lbl1931a,
  LbSite2a,
  LbSite5,
  btnTable,
  btnGraph,
  btnExcel,
  BitBtn1,
  BtnPrtSc,
  R1Lb,
  R2Lb,
  R3Lb,
  R4Lb,
  R5Lb,
  R6Lb,
  R7Lb,
  R8Lb,
  R9Lb,
  R10Lb,
  R11Lb,
  R12Lb,
  R13Lb,
  R14Lb,
  R15Lb,
  RaLb
};

// One control's new geometry; unset members keep their value. Positions are
// relative to the control's parent, font sizes in points.
struct Placement {
  LayoutElement element;
  std::optional<int> left;
  std::optional<int> top;
  std::optional<int> width;
  std::optional<int> height;
  std::optional<int> fontSize;
};

// The whole layout pass, step by step in the order it runs. A control may
// appear more than once (a later step refines an earlier one); applying the
// list in order gives the result.
std::vector<Placement> LayoutPass(const LayoutInput& input);

// The merged result for one control (members set by any step, the last
// step winning); all members unset when the pass does not touch it.
Placement PlacementOf(const std::vector<Placement>& pass, LayoutElement element);

// Integer division truncating toward zero, as the rules use it.
constexpr int Div(int a, int b) {
  return a / b;
}
// round() of the rules: nearest integer, halves to even.
int RoundHalfEven(double value);

}  // namespace chromalyst::diagrams
