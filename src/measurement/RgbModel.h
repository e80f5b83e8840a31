#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/TMeasurement.h"
#include "platform/format/NumberFormat.h"

namespace chromalyst::measurement {

// XYZ to RGB, fixed point (value × 10000), row-major: rows give R, G, B,
// columns multiply X, Y, Z.
using RgbMatrix = std::array<std::int64_t, 9>;

// One row of the conversion table: the selector texts it answers to, what the
// adaptation selector shows with it, and its matrix.
struct RgbModelEntry {
  std::string_view model;       // ComboBox4
  std::string_view white;       // ComboBox2
  std::string_view adaptation;  // ComboBox3
  RgbMatrix matrix;
};
inline constexpr std::string_view Cie1931Rgb = "CIE 1931 RGB";
const std::array<RgbModelEntry, 5>& RgbModelTable();

// Items of ComboBox4 (sorted) and ComboBox3, as designed.
const std::vector<std::string>& RgbModelItems();
const std::vector<std::string>& AdaptationItems();

// What choosing a model changes.
struct ModelChange {
  std::string ComboBox2;                    // text
  std::vector<std::string> ComboBox2Items;  // replaces the list
  std::string ComboBox3;
  std::string lbModel;
  std::string lblWhite;
  std::string lbGamma;
};
ModelChange ComboBox4Change(std::string_view comboBox4);

// The adaptation shown for a picked white (ComboBox3's new text).
std::string ComboBox2Click(std::string_view comboBox2);

// Matrix selection on a good frame. `matrix` is replaced when the selector
// texts match a table row and kept otherwise.
struct MatrixSelection {
  std::string lblWhite;
  std::optional<std::string> ComboBox2;  // forced to "E" for the CIE model
  std::optional<std::string> ComboBox3;  // set only when a row matched
};
MatrixSelection SelectRgbMatrix(std::string_view comboBox4, std::string_view comboBox2,
                                RgbMatrix& matrix);

// The number fields of the conversion.
struct RgbView {
  std::string EdtCoordR, EdtCoordG, EdtCoordB;
  std::string EdtR, EdtG;  // "NaN" when R + G + B = 0
};

// R, G, B and r, g of the record from its X, Y, Z; writes RgbR/G/B and, when
// R + G + B ≠ 0, RgbChromaR/G.
RgbView ConvertToRgb(TMeasurement& m, const RgbMatrix& matrix,
                     const format::FormatSettings& settings);

}  // namespace chromalyst::measurement
