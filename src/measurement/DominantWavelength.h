#pragma once

#include <optional>
#include <string>
#include <vector>

#include "link/TMeasurement.h"
#include "measurement/LocusTable.h"
#include "platform/format/NumberFormat.h"

namespace chromalyst::measurement {

struct ChartPoint {
  double x = 0;
  double y = 0;
};

// The equal-energy white every formula of the wavelength search uses.
inline constexpr double WhiteCoordinate = 0.33333;

// What one good frame changes on the panel and on the two x,y diagrams.
struct DominantView {
  // LblDominant, LblDominanta and LblDominantm: "d" dominant, "c" complementary.
  std::string subscript;
  // LblPurityExc and LblPurityExca ("= %1.3f"), and EdtPE; set only when the
  // search took a row.
  std::optional<std::string> purityLabel;
  std::optional<std::string> EdtPE;
  // LblDominantNM and LblDominantNMa ("= %d nm"), and EdtDominantNM.
  std::string wavelengthLabel;
  std::string EdtDominantNM;
  // Series6 and LineSeries4: cleared, then these points appended in order
  // (the series keep them sorted by x). Empty: no line.
  std::vector<ChartPoint> whiteLine;
};

// Dominant or complementary wavelength and excitation purity of the record's
// x, y. Writes the distance column of `grid` and the record's Wavelength,
// WavelengthKind and Purity. `cie1931View`: the diagram selector reads
// "CIE 1931", which resets the wavelength first.
DominantView ComputeDominantWavelength(TMeasurement& m, bool cie1931View, LocusGrid& grid,
                                       const format::FormatSettings& settings);

// For a dark measurement (x = y = 0), at the end of every frame: both labels
// read "= NaN", both fields "NaN", and the white line is removed.
struct DarkDominantView {
  std::string wavelengthLabel = "= NaN";
  std::string purityLabel = "= NaN";
  std::string EdtDominantNM = "NaN";
  std::string EdtPE = "NaN";
};
std::optional<DarkDominantView> ClearDominantWhenDark(const TMeasurement& m);

}  // namespace chromalyst::measurement
