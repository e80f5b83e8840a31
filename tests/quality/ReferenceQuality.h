#pragma once

// A second, deliberately plain implementation of CIE 224:2017, TM-30-20 and
// CIE S 026 straight from the standards' equations, in double precision, for
// the accuracy tests. It reads the CIE tables from the CSV files themselves
// and shares no code with the library it checks.

#include <array>
#include <vector>

namespace chromalyst::quality::reference {

struct Result {
  double cct = 0, duv = 0;
  double rf = 0, rg = 0;
  std::array<double, 99> rfi{};
  std::array<double, 16> rfHj{}, rcsHj{}, rhsHj{};
  std::array<double, 5> der{};
  std::array<double, 5> irradiance{};  // W/m² at 1000 lx
};

// The spectrum's `values` at the evenly spaced `points` within 380-780 nm where
// the sums are taken: on 5 nm points with the CIE's 5 nm tables, on any others
// with the 1 nm tables interpolated linearly between their rows (at 1 nm, the
// rows themselves). The α-opic sums take the same points, or, given, the
// spectrum's 1 nm values `at1nm` (401 values, 380..780 nm: for 5 nm points).
Result Evaluate(const std::vector<double>& points, const std::vector<double>& values,
                const std::vector<double>& at1nm = {});

}  // namespace chromalyst::quality::reference
