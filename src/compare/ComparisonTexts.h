#pragma once

// The differences as the window and the report write them: one set of
// decimals for both, "NaN" where a difference does not exist.

#include <string>

#include "compare/Differences.h"
#include "compare/Tolerance.h"
#include "platform/format/NumberFormat.h"

namespace chromalyst::compare {

inline constexpr const char* kNotComputed = "NaN";

struct DifferenceTexts {
  std::string dx, dy, duvPrime;  // 4 decimals
  std::string dcct;              // whole kelvin
  std::string dcctPercent;       // 1 decimal
  std::string dduv;              // 4 decimals
  std::string photometricRatio;  // 3 decimals
  std::string ssi;               // rounded to the nearest integer
  std::string ratioDeviation;    // largest deviation of test/reference from 1, 3 decimals
  std::string ratioDeviationNm;  // where it is, 1 decimal
};

DifferenceTexts FormatDifferences(const Differences& d, const format::FormatSettings& settings);

// The reference's own chromaticity (4 decimals) and CCT (whole kelvin).
struct ReferenceTexts {
  std::string x, y, u, v;
  std::string cct;
};
ReferenceTexts FormatReference(const Light& reference, const format::FormatSettings& settings);

// A circle radius as it is set and shown: 4 decimals.
std::string FormatMaxDuvPrime(double radius, const format::FormatSettings& settings);

}  // namespace chromalyst::compare
