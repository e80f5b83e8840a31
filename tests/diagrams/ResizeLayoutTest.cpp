#include "diagrams/ResizeLayout.h"

#include <gtest/gtest.h>

namespace chromalyst::diagrams {
namespace {

TEST(ResizeLayoutTest, RefusesBelowTheMinimum) {
  EXPECT_FALSE(AcceptsWindowSize(1021, 800));
  EXPECT_FALSE(AcceptsWindowSize(1200, 699));
  EXPECT_TRUE(AcceptsWindowSize(1022, 700));
  EXPECT_TRUE(AcceptsWindowSize(1920, 1080));
}

struct Want {
  const char* name;
  std::optional<int> left, top, width, height, font;
};

void Expect(const std::vector<Placement>& pass, const Want& w) {
  SCOPED_TRACE(w.name);
  const Placement p = PlacementOf(pass, w.name);
  EXPECT_EQ(p.left, w.left);
  EXPECT_EQ(p.top, w.top);
  EXPECT_EQ(p.width, w.width);
  EXPECT_EQ(p.height, w.height);
  EXPECT_EQ(p.fontSize, w.font);
}

TEST(ResizeLayoutTest, DesignClientArea) {
  // Client 1024 x 674: W = 505, H = 372, W4 = 505, H4 = 408.
  const std::vector<Placement> pass = LayoutPass({1024, 674, false, 302});
  const std::nullopt_t none = std::nullopt;
  const Want wants[] = {
      {"Chart", none, none, 505, 372, none},
      {"Chart1", 513, none, 505, 408, none},
      {"Chart5", 513, none, 505, 408, none},
      {"GroupBoxInfo", none, 417, 1009, none, none},
      {"Panel1", none, 552, 689, none, none},
      // 36 px above this pass's GroupBoxInfo: 417 - 36.
      {"GroupBoxPPFD", none, 381, 505, none, none},
      {"RaLb", none, 381, none, none, none},
      {"ImgLogo", 596, none, none, none, none},
      {"btnCRI", 917, none, none, none, none},
      {"RGBBtn", 864, none, none, none, none},
      {"CLRBtn", 824, none, none, none, none},
      {"btnTable", 824, 552, none, none, none},
      {"btnExcel", 824, 632, none, none, none},
      {"BtnPrtSc", 714, 611, none, none, none},
      {"lbl380", 108, 334, none, none, none},
      {"lbl780", 407, 227, none, none, none},
      {"lbl520", 78, 31, none, none, none},
      {"Lab6500a", 111, 204, none, none, 7},
      {"Lab2700a", 278, 82, none, none, 7},
      // lbl580: 505 * 350 / 575 - 2 = 305.
      {"lbModel", 305, none, none, none, none},
      {"lblWhite", 425, none, none, none, none},
      {"lbl1931", 305, 318, none, none, none},
      {"LbSite2", 239, 338, none, none, none},
      {"LbSite4", 57, 348, none, none, none},
      {"LbSite5", 239, 30, none, none, none},
      {"LbSite2a", 236, 338, none, none, none},
      // lbl600 = 505 * 417 / 575 - 2 = 364, lbl610 = 384.
      {"LblLambda", 364, none, none, none, none},
      {"LblPurityExc", 394, none, none, none, none},
      {"LblLambdaa", 359, none, none, none, none},
      {"LblDominantNMa", 389, none, none, none, none},
      {"lblMSCa", 314, none, none, none, none},
      {"lblLummax", none, 46, none, none, 44},
      {"lblCoordYmax", none, 195, none, none, 44},
  };
  for (const Want& w : wants) Expect(pass, w);
}

TEST(ResizeLayoutTest, TextModeFontFollowsTheTemperatureAndThePpfdGroupTheNewPanelTop) {
  const std::vector<Placement> zero = LayoutPass({1024, 674, true, 0});
  EXPECT_EQ(PlacementOf(zero, "lblLummax").fontSize, 372 * 36 / 400);
  // A large screen: the group and the index fields come down with the numbers
  // panel, below the spectrum chart (which ends at 5 + 748).
  const std::vector<Placement> big = LayoutPass({1920, 1050, false, 0});
  EXPECT_EQ(PlacementOf(big, "Chart").width, 953);
  EXPECT_EQ(PlacementOf(big, "Chart").height, 748);
  EXPECT_EQ(PlacementOf(big, "Chart3").left, 961);
  EXPECT_EQ(PlacementOf(big, "GroupBoxInfo").top, 793);
  EXPECT_EQ(PlacementOf(big, "GroupBoxPPFD").top, 757);
  EXPECT_EQ(PlacementOf(big, "R1Lb").top, 757);
  EXPECT_EQ(PlacementOf(big, "btnGraph").top, 968);
  EXPECT_EQ(PlacementOf(big, "Unknown").left, std::nullopt);
}

TEST(ResizeLayoutTest, RoundingHalvesGoToEven) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(2.6), 3);
}

}  // namespace
}  // namespace chromalyst::diagrams
