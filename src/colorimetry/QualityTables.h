#pragma once

// The CIE tables behind the light-quality measures (generated from
// resources/cie/*.csv at build time like the others). Internal to the
// colorimetry core.

#include "colorimetry/EmbeddedTables.h"

namespace chromalyst::colorimetry::embedded {

extern const CsvTable kCmf1964Step1;
extern const CsvTable kColourEvaluationSamples;
extern const CsvTable kAlphaOpicActionSpectra;

}  // namespace chromalyst::colorimetry::embedded
