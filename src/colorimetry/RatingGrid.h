#pragma once

// Internal to the colorimetry core: the grids the ratings sum on (380-780 nm at
// 5 nm or at 1 nm) and the CIE daylight components on them.

#include <array>
#include <vector>

#include "colorimetry/Colorimetry.h"
#include "colorimetry/SpectralSampling.h"
#include "colorimetry/WeightTable.h"

namespace chromalyst::colorimetry {

// S0, S1, S2 on 380..780 nm at `stepNm` (5 or 1): their 5 nm rows, or between them
// linearly, as CIE 015 prescribes for the components.
const std::array<std::vector<double>, 3>& DaylightComponentsOnGrid(double stepNm);

// A weight table of a rating grid with its sums of the three daylight components: the
// sums of any daylight are then a weighted sum of three (the sums are linear in the
// spectrum).
struct GridTables {
  WeightTable weights;
  std::array<std::vector<double>, 3> daylight;
};
GridTables MakeGridTables(WeightTable weights, double stepNm);

// The tables `Make` makes for each grid, made once each; the one of `stepNm`.
template <WeightTable (*Make)(double)>
const GridTables& TablesOnGrid(double stepNm) {
  static const GridTables five = MakeGridTables(Make(5), 5);
  static const GridTables one = MakeGridTables(Make(1), 1);
  return stepNm == 5 ? five : one;
}

// The table summed against a prepared spectrum on its summation grid (over its measured
// points where the 1 nm values are interpolated from an even grid).
std::vector<double> SumsOf(const RatingSpectrum& s, const WeightTable& table);

// Σ of the component sums weighted by the daylight factors: the sums of S0 + M1·S1 + M2·S2.
inline std::vector<double> DaylightSums(const std::array<std::vector<double>, 3>& componentSums,
                                        const DaylightFactors& f) {
  std::vector<double> out(componentSums[0].size());
  for (std::size_t c = 0; c < out.size(); ++c)
    out[c] = componentSums[0][c] + f.m1 * componentSums[1][c] + f.m2 * componentSums[2][c];
  return out;
}

}  // namespace chromalyst::colorimetry
