#include "measurement/RgbModel.h"

namespace chromalyst::measurement {
namespace {

constexpr std::int64_t kOne = format::FixedPointScale;

// value / total × 10000 to the nearest whole number, ties to even. Done in
// integers: a binary quotient misses some exact ties (3 / 20000 × 10000 comes
// out just below 1.5) and rounds them the wrong way.
std::int64_t ChromaOf(std::int64_t value, std::int64_t total) {
  __extension__ typedef __int128 Wide;  // value × 10000 may not fit 64 bits
  const Wide numerator = static_cast<Wide>(value) * kOne;
  Wide quotient = numerator / total;  // truncated towards zero
  const Wide remainder = numerator % total;
  const Wide twiceRest = 2 * (remainder < 0 ? -remainder : remainder);
  const Wide divisor = total < 0 ? -static_cast<Wide>(total) : static_cast<Wide>(total);
  if (twiceRest > divisor || (twiceRest == divisor && quotient % 2 != 0))
    quotient += (numerator < 0) == (total < 0) ? 1 : -1;
  return static_cast<std::int64_t>(quotient);
}

}  // namespace

const std::array<RgbModelEntry, 5>& RgbModelTable() {
  // The D50 rows are the Bradford-adapted matrices.
  static const std::array<RgbModelEntry, 5> table = {{
      {Cie1931Rgb, "E", "None", {23707, -9000, -4706, -5139, 14253, 886, 53, -147, 10094}},
      {"sRGB", "D65", "None", {32407, -15373, -4986, -9693, 18760, 416, 556, -2040, 10571}},
      {"sRGB", "D50", "Bradford", {31339, -16169, -4906, -9788, 19161, 335, 719, -2290, 14052}},
      {"Adobe RGB(1998)",
       "D65",
       "None",
       {20414, -5649, -3447, -9693, 18760, 416, 134, -1184, 10154}},
      {"Adobe RGB(1998)",
       "D50",
       "Bradford",
       {19624, -6105, -3413, -9788, 19161, 335, 287, -1407, 13488}},
  }};
  return table;
}

const std::vector<std::string>& RgbModelItems() {
  static const std::vector<std::string> items = {"Adobe RGB(1998)", "CIE 1931 RGB", "sRGB"};
  return items;
}

const std::vector<std::string>& AdaptationItems() {
  static const std::vector<std::string> items = {
      "None", "Bradford", "CIECAT02", "CMCCAT2000", "Von Kries", "XYZ Scaling", "Sharp"};
  return items;
}

ModelChange ComboBox4Change(std::string_view comboBox4) {
  ModelChange change;
  if (comboBox4 == Cie1931Rgb) {
    change.ComboBox2 = "E";
    change.ComboBox2Items = {"E"};
  } else {
    change.ComboBox2 = "D65";
    change.ComboBox2Items = {"D50", "D65"};
  }
  change.ComboBox3 = ComboBox2Click(change.ComboBox2);
  change.lbModel = std::string(comboBox4);
  change.lblWhite = change.ComboBox2;
  change.lbGamma = comboBox4 == "sRGB" ? "Apr.2,2" : "2,2";
  return change;
}

std::string ComboBox2Click(std::string_view comboBox2) {
  return comboBox2 == "D50" ? "Bradford" : "None";
}

MatrixSelection SelectRgbMatrix(std::string_view comboBox4, std::string_view comboBox2,
                                RgbMatrix& matrix) {
  // The caption takes the white before the CIE model forces it to "E".
  MatrixSelection selection{std::string(comboBox2), std::nullopt, std::nullopt};
  std::string_view white = comboBox2;
  if (comboBox4 == Cie1931Rgb) {
    selection.ComboBox2 = "E";
    white = "E";
  }
  for (const RgbModelEntry& entry : RgbModelTable()) {
    if (entry.model == comboBox4 && entry.white == white) {
      matrix = entry.matrix;
      selection.ComboBox3 = std::string(entry.adaptation);
      break;
    }
  }
  return selection;
}

RgbView ConvertToRgb(TMeasurement& m, const RgbMatrix& matrix,
                     const format::FormatSettings& settings) {
  // Every product and partial sum is a whole number below 2^53, so the sums
  // in double are exact.
  auto row = [&](std::size_t k) {
    double sum = static_cast<double>(m.TristimulusX) * static_cast<double>(matrix[3 * k]) +
                 static_cast<double>(m.TristimulusY) * static_cast<double>(matrix[3 * k + 1]) +
                 static_cast<double>(m.TristimulusZ) * static_cast<double>(matrix[3 * k + 2]);
    return static_cast<std::int64_t>(sum);
  };
  m.RgbR = row(0);
  m.RgbG = row(1);
  m.RgbB = row(2);

  RgbView view;
  view.EdtCoordR = format::FormatFixed(format::FixedPoint4{m.RgbR}, 4, 0, settings);
  view.EdtCoordG = format::FormatFixed(format::FixedPoint4{m.RgbG}, 4, 0, settings);
  view.EdtCoordB = format::FormatFixed(format::FixedPoint4{m.RgbB}, 4, 0, settings);

  std::int64_t total = m.RgbR + m.RgbG + m.RgbB;
  if (total == 0) {
    view.EdtR = "NaN";
    view.EdtG = "NaN";
    return view;
  }
  std::int64_t r = ChromaOf(m.RgbR, total);
  std::int64_t g = ChromaOf(m.RgbG, total);
  // The order matters: g is raised first, and r is cleared only once g is 0.
  if (g < 0) g = 0;
  if (r > kOne) r = kOne;
  if (r < 0 && g == 0) r = 0;
  if (g > kOne && r == 0) g = kOne;
  m.RgbChromaR = r;
  m.RgbChromaG = g;
  view.EdtR = format::FormatGeneral(format::FixedPoint4{r}, 3, settings);
  view.EdtG = format::FormatGeneral(format::FixedPoint4{g}, 3, settings);
  return view;
}

}  // namespace chromalyst::measurement
