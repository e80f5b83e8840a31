#pragma once

// The CIE tables behind the light-quality measures (generated from
// resources/cie/*.csv at build time like the others). Internal to the
// colorimetry core.

#include "colorimetry/Colorimetry.h"
#include "colorimetry/EmbeddedTables.h"

namespace chromalyst::colorimetry::embedded {

extern const CsvTable kCmf1964Step5;
extern const CsvTable kColourEvaluationSamples;
extern const CsvTable kAlphaOpicActionSpectra;

// One value column of a table as a spectrum.
Spectrum TableColumn(const CsvTable& table, std::size_t column);

}  // namespace chromalyst::colorimetry::embedded
