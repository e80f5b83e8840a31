/*
 * Checks the layout functions without widgets: the minimum window size, the Placement list
 * LayoutPass returns for a given input, lookups by element and the half-to-even rounding. The
 * third input field true selects text mode for the font checks; the four numbers in each call are
 * taken as shown.
 */
#include "diagrams/ResizeLayout.h"

#include <gtest/gtest.h>

namespace chromalyst::diagrams {
namespace {

using E = LayoutElement;

// Width and height minimums, 1022 and 700, are each tested alone, one pixel below and at the
// limit.
TEST(ResizeLayoutTest, RefusesBelowTheMinimum) {
  EXPECT_FALSE(AcceptsWindowSize(1021, 800));
  EXPECT_FALSE(AcceptsWindowSize(1200, 699));
  EXPECT_TRUE(AcceptsWindowSize(1022, 700));
  EXPECT_TRUE(AcceptsWindowSize(1920, 1080));
}

struct Want {
  LayoutElement element;
  std::optional<int> left, top, width, height, font;
};

// Each Want field is compared optional to optional, so a nullopt asserts that the pass sets no
// value there, not that the field is skipped.
void Expect(const std::vector<Placement>& pass, const Want& w) {
  SCOPED_TRACE(static_cast<int>(w.element));
  const Placement p = PlacementOf(pass, w.element);
  EXPECT_EQ(p.left, w.left);
  EXPECT_EQ(p.top, w.top);
  EXPECT_EQ(p.width, w.width);
  EXPECT_EQ(p.height, w.height);
  EXPECT_EQ(p.fontSize, w.font);
}

TEST(ResizeLayoutTest, DesignClientArea) {
  // Client 1024 x 674: W = 505, H = 372, W4 = 505, H4 = 408.
  const std::vector<Placement> pass = LayoutPass({1024, 674, false, 302});
  // Shortens the table rows.
  const std::nullopt_t none = std::nullopt;
  const Want wants[] = {
      {E::Chart, none, none, 505, 372, none},
      {E::Chart1, 513, none, 505, 408, none},
      {E::Chart5, 513, none, 505, 408, none},
      {E::GroupBoxInfo, none, 417, 1009, none, none},
      {E::Panel1, none, 552, 689, none, none},
      // 36 px above this pass's GroupBoxInfo: 417 - 36.
      {E::GroupBoxPPFD, none, 381, 505, none, none},
      {E::RaLb, none, 381, none, none, none},
      {E::ImgLogo, 596, none, none, none, none},
      {E::btnCRI, 917, none, none, none, none},
      {E::RGBBtn, 864, none, none, none, none},
      {E::CLRBtn, 824, none, none, none, none},
      {E::btnTable, 824, 552, none, none, none},
      {E::btnExcel, 824, 632, none, none, none},
      {E::BtnPrtSc, 714, 611, none, none, none},
      {E::lbl380, 108, 334, none, none, none},
      {E::lbl780, 407, 227, none, none, none},
      {E::lbl520, 78, 31, none, none, none},
      {E::Lab6500a, 111, 204, none, none, 7},
      {E::Lab2700a, 278, 82, none, none, 7},
      // lbl580: 505 * 350 / 575 - 2 = 305.
      {E::lbModel, 305, none, none, none, none},
      {E::lblWhite, 425, none, none, none, none},
      {E::lbl1931, 305, 318, none, none, none},
      {E::LbSite2, 239, 338, none, none, none},
      {E::LbSite4, 57, 348, none, none, none},
      {E::LbSite5, 239, 30, none, none, none},
      {E::LbSite2a, 236, 338, none, none, none},
      // lbl600 = 505 * 417 / 575 - 2 = 364, lbl610 = 384.
      {E::LblLambda, 364, none, none, none, none},
      {E::LblPurityExc, 394, none, none, none, none},
      {E::LblLambdaa, 359, none, none, none, none},
      {E::LblDominantNMa, 389, none, none, none, none},
      {E::lblMSCa, 314, none, none, none, none},
      {E::lblLummax, none, 46, none, none, 44},
      {E::lblCoordYmax, none, 195, none, none, 44},
  };
  for (const Want& w : wants) Expect(pass, w);
}

TEST(ResizeLayoutTest, TextModeFontFollowsTheTemperatureAndThePpfdGroupTheNewPanelTop) {
  const std::vector<Placement> zero = LayoutPass({1024, 674, true, 0});
  // Integer division: 372 * 36 = 13392, / 400 = 33.
  EXPECT_EQ(PlacementOf(zero, E::lblLummax).fontSize, 372 * 36 / 400);
  // A large screen: the group and the index fields come down with the numbers
  // panel, below the spectrum chart (which ends at 5 + 748).
  const std::vector<Placement> big = LayoutPass({1920, 1050, false, 0});
  EXPECT_EQ(PlacementOf(big, E::Chart).width, 953);
  EXPECT_EQ(PlacementOf(big, E::Chart).height, 748);
  EXPECT_EQ(PlacementOf(big, E::Chart3).left, 961);
  EXPECT_EQ(PlacementOf(big, E::GroupBoxInfo).top, 793);
  // 793 - 36 = 757, the same 36 px offset above GroupBoxInfo as in the design pass.
  EXPECT_EQ(PlacementOf(big, E::GroupBoxPPFD).top, 757);
  EXPECT_EQ(PlacementOf(big, E::R1Lb).top, 757);
  // The fourth input field is 0 here.
  EXPECT_EQ(PlacementOf(big, E::btnGraph).top, 968);
}

// Exact halves go to the nearest even integer, negatives too; other fractions round to nearest.
TEST(ResizeLayoutTest, RoundingHalvesGoToEven) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(2.6), 3);
}

}  // namespace
}  // namespace chromalyst::diagrams
