#include "measurement/RgbModel.h"

#include <gtest/gtest.h>

namespace chromalyst::measurement {
namespace {

constexpr format::FormatSettings kDot{'.'};
constexpr format::FormatSettings kComma{','};

TMeasurement Xyz(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
  TMeasurement m;
  m.TristimulusX = x;
  m.TristimulusY = y;
  m.TristimulusZ = z;
  return m;
}

RgbMatrix MatrixFor(std::string_view model, std::string_view white) {
  RgbMatrix matrix{};
  SelectRgbMatrix(model, white, matrix);
  return matrix;
}

TEST(ConvertToRgbTest, EqualEnergyWhiteInTheCieModel) {
  TMeasurement m = Xyz(1000, 1000, 1000);
  RgbView v = ConvertToRgb(m, MatrixFor(Cie1931Rgb, "E"), kComma);
  EXPECT_EQ(m.RgbR, 10001000);
  EXPECT_EQ(m.RgbG, 10000000);
  EXPECT_EQ(m.RgbB, 10000000);
  EXPECT_EQ(m.RgbChromaR, 3334);  // 3333.55 rounded
  EXPECT_EQ(m.RgbChromaG, 3333);  // 3333.22 rounded
  EXPECT_EQ(v.EdtCoordR, "1000");
  EXPECT_EQ(v.EdtCoordG, "1000");
  EXPECT_EQ(v.EdtR, "0,333");
  EXPECT_EQ(v.EdtG, "0,333");
}

TEST(ConvertToRgbTest, ZeroSumShowsNaNAndKeepsThePreviousChromaticity) {
  TMeasurement m = Xyz(0, 0, 0);
  m.RgbChromaR = 1234;
  m.RgbChromaG = 5678;
  RgbView v = ConvertToRgb(m, MatrixFor(Cie1931Rgb, "E"), kDot);
  EXPECT_EQ(v.EdtCoordR, "0");
  EXPECT_EQ(v.EdtCoordB, "0");
  EXPECT_EQ(v.EdtR, "NaN");
  EXPECT_EQ(v.EdtG, "NaN");
  EXPECT_EQ(m.RgbChromaR, 1234);
  EXPECT_EQ(m.RgbChromaG, 5678);
  // An all-zero matrix (no model matched yet) gives the same.
  TMeasurement lit = Xyz(10, 20, 30);
  EXPECT_EQ(ConvertToRgb(lit, RgbMatrix{}, kDot).EdtR, "NaN");
}

TEST(ConvertToRgbTest, ClampsRgInTheStatedOrder) {
  // Sign-flipping matrices give R, G, B of chosen signs from X = Y = Z = 1.
  struct SignedCase {
    RgbMatrix matrix;
    std::int64_t chromaR, chromaG;
    const char* edtR;
    const char* edtG;
  };
  const SignedCase signedCases[] = {
      // R < 0, G < 0: g is raised to 0, and then r as well.
      {{-10000, 0, 0, 0, -10000, 0, 0, 0, 50000}, 0, 0, "0", "0"},
      // r > 1 is capped; a negative g becomes 0.
      {{30000, 0, 0, 0, -10000, 0, 0, 0, 0}, 10000, 0, "1", "0"},
      // r < 0 with g > 0 stays; g > 1 with r ≠ 0 stays.
      {{-10000, 0, 0, 0, 30000, 0, 0, 0, 0}, -5000, 15000, "-0.5", "1.5"},
      // g > 1 with r = 0 is capped.
      {{0, 0, 0, 0, 20000, 0, 0, 0, -10000}, 0, 10000, "0", "1"},
  };
  for (const SignedCase& c : signedCases) {
    TMeasurement m = Xyz(1, 1, 1);
    RgbView v = ConvertToRgb(m, c.matrix, kDot);
    EXPECT_EQ(m.RgbChromaR, c.chromaR);
    EXPECT_EQ(m.RgbChromaG, c.chromaG);
    EXPECT_EQ(v.EdtR, c.edtR);
    EXPECT_EQ(v.EdtG, c.edtG);
  }
}

TEST(ConvertToRgbTest, ExactTiesOfRgRoundToEven) {
  // Diagonal matrices put chosen raw R, G, B out of X = Y = Z = 1. Each r and
  // g below is an exact tie as a fraction, which a binary quotient can miss.
  struct TieCase {
    std::int64_t r, g, b;
    std::int64_t chromaR, chromaG;
  };
  const TieCase cases[] = {
      {3, 19997, 0, 2, 9998},                 // 1.5 and 9998.5
      {111782859, 624357141, 0, 1518, 8482},  // 1518.5 and 8481.5
      {-3, 20003, 0, -2, 10002},              // -1.5 and 10001.5 both kept
      {5, 15, 19980, 2, 8},                   // 2.5 and 7.5
  };
  for (const TieCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r << " " << c.g << " " << c.b);
    TMeasurement m = Xyz(1, 1, 1);
    ConvertToRgb(m, RgbMatrix{c.r, 0, 0, 0, c.g, 0, 0, 0, c.b}, kDot);
    EXPECT_EQ(m.RgbChromaR, c.chromaR);
    EXPECT_EQ(m.RgbChromaG, c.chromaG);
  }
}

TEST(ConvertToRgbTest, LargeAndNegativeValuesInTheNarrowField) {
  TMeasurement m = Xyz(20000, 1000, 1000);
  RgbView v = ConvertToRgb(m, MatrixFor(Cie1931Rgb, "E"), kComma);
  // R = 2.3707·20000 − 900 − 470.6 = 46043.4: five integer digits.
  EXPECT_EQ(m.RgbR, 460434000);
  EXPECT_EQ(v.EdtCoordR, "4,604E4");
  // G = −0.5139·20000 + 1425.3 + 88.6 = −8764.1
  EXPECT_EQ(v.EdtCoordG, "-8764");
}

TEST(SelectRgbMatrixTest, MatchesRowsInOrderAndKeepsTheLastMatrixOtherwise) {
  RgbMatrix matrix{};
  MatrixSelection cie = SelectRgbMatrix(Cie1931Rgb, "typed", matrix);
  EXPECT_EQ(matrix[0], 23707);
  EXPECT_EQ(matrix[8], 10094);
  EXPECT_EQ(cie.ComboBox2, "E");
  EXPECT_EQ(cie.lblWhite, "typed");  // caption written before the white is forced
  EXPECT_EQ(cie.ComboBox3, "None");

  MatrixSelection d50 = SelectRgbMatrix("sRGB", "D50", matrix);
  EXPECT_EQ(matrix, (RgbMatrix{31339, -16169, -4906, -9788, 19161, 335, 719, -2290, 14052}));
  EXPECT_EQ(d50.ComboBox3, "Bradford");
  EXPECT_FALSE(d50.ComboBox2.has_value());

  SelectRgbMatrix("Adobe RGB(1998)", "D65", matrix);
  EXPECT_EQ(matrix[0], 20414);
  SelectRgbMatrix("Adobe RGB(1998)", "D50", matrix);
  EXPECT_EQ(matrix[8], 13488);

  const RgbMatrix before = matrix;
  MatrixSelection typed = SelectRgbMatrix("sRGB", "E", matrix);
  EXPECT_EQ(matrix, before);
  EXPECT_FALSE(typed.ComboBox3.has_value());
  EXPECT_EQ(typed.lblWhite, "E");
  SelectRgbMatrix("My RGB", "D65", matrix);
  EXPECT_EQ(matrix, before);
}

TEST(ComboBox4ChangeTest, RebuildsTheWhiteListAndCaptions) {
  ModelChange cie = ComboBox4Change(Cie1931Rgb);
  EXPECT_EQ(cie.ComboBox2, "E");
  EXPECT_EQ(cie.ComboBox2Items, std::vector<std::string>{"E"});
  EXPECT_EQ(cie.ComboBox3, "None");
  EXPECT_EQ(cie.lbModel, "CIE 1931 RGB");
  EXPECT_EQ(cie.lblWhite, "E");
  EXPECT_EQ(cie.lbGamma, "2,2");

  ModelChange adobe = ComboBox4Change("Adobe RGB(1998)");
  EXPECT_EQ(adobe.ComboBox2, "D65");
  EXPECT_EQ(adobe.ComboBox2Items, (std::vector<std::string>{"D50", "D65"}));
  EXPECT_EQ(adobe.lbGamma, "2,2");

  ModelChange srgb = ComboBox4Change("sRGB");
  EXPECT_EQ(srgb.lbGamma, "Apr.2,2");
  EXPECT_EQ(srgb.lblWhite, "D65");
  EXPECT_EQ(ComboBox4Change("typed").lbModel, "typed");

  EXPECT_EQ(ComboBox2Click("D50"), "Bradford");
  EXPECT_EQ(ComboBox2Click("D65"), "None");
  EXPECT_EQ(ComboBox2Click("E"), "None");
}

}  // namespace
}  // namespace chromalyst::measurement
