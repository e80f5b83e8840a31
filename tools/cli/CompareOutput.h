#pragma once

#include <cstdint>
#include <string>

#include "compare/Tolerance.h"

namespace chromalyst::cli {

// One compared measurement as `compare` prints it.
struct ComparedLine {
  std::string reference;    // as the user named it
  std::string test;         // the input's name
  std::uint64_t frame = 0;  // the good frame's number in a stream; 0 for one measurement
  const compare::Light* light = nullptr;
  const compare::Differences* differences = nullptr;
  const compare::Verdict* verdict = nullptr;
  const compare::Tolerance* tolerance = nullptr;
};

// The JSON object: reference, test, [frame], x, y, u, v, cct, duv, dx, dy,
// duv_prime, dcct, dcct_percent, dduv, photometric_ratio, ssi,
// ssi_unrounded, max_ratio_deviation, max_ratio_deviation_nm, [standard,
// area], inside; null where a value does not exist.
std::string ComparedJson(const ComparedLine& line);

// The readable table: a header and one row a measurement.
std::string ComparedTextHeader();
std::string ComparedTextRow(const ComparedLine& line);

}  // namespace chromalyst::cli
