#pragma once

#include <array>
#include <string>

#include "platform/format/NumberFormat.h"

namespace chromalyst::measurement {

// One point of the CIE 1931 spectral locus, to five decimals.
struct LocusPoint {
  int wavelength;  // nm
  double x;
  double y;
};

// Rows 1..66 of the locus table: 380..690 nm in 5 nm steps, 700, 780, and
// 380 again to close the outline (that last row is never searched).
inline constexpr int LocusRowCount = 66;
const std::array<LocusPoint, LocusRowCount>& SpectralLocus();

// The grid StrGDominant as texts: row 0 the header, rows 1..66 the locus;
// columns wavelength, x, y and the distance written by every good frame.
inline constexpr int LocusGridRows = LocusRowCount + 1;
using LocusGrid = std::array<std::array<std::string, 4>, LocusGridRows>;

// Columns 0..2 with the user's decimal separator ("0,17411" under a comma).
LocusGrid BuildLocusTable(const format::FormatSettings& settings);

}  // namespace chromalyst::measurement
