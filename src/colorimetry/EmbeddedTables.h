#pragma once

// The CIE tables compiled into the library (sources generated from
// resources/cie/*.csv at build time). Internal to the colorimetry core; the
// public face is CieTables in Colorimetry.h.

#include <cstddef>

#include "colorimetry/Colorimetry.h"

namespace chromalyst::colorimetry::embedded {

// One CSV table: rowCount rows of (wavelength, value 1 .. value columnCount).
struct CsvTable {
  const char* const* columns;  // names of the value columns, from the header
  std::size_t columnCount;
  const double* cells;  // row-major, columnCount + 1 cells a row
  std::size_t rowCount;
};

extern const CsvTable kCmf1931Step1;
extern const CsvTable kTestColourSamples;
extern const CsvTable kDaylightComponents;
extern const CsvTable kIlluminantA;
extern const CsvTable kIlluminantC;
extern const CsvTable kIlluminantD50;
extern const CsvTable kIlluminantD65;
extern const CsvTable kIlluminantsF;

// One value column of a table as a spectrum; with `stride` 5 only the rows at
// multiples of 5 nm (the 5 nm table of a 1 nm one).
Spectrum TableColumn(const CsvTable& table, std::size_t column, std::size_t stride = 1);

}  // namespace chromalyst::colorimetry::embedded
