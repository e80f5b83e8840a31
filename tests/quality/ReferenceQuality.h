#pragma once

// A second, deliberately plain implementation of CIE 224:2017, TM-30-20 and
// CIE S 026 straight from the standards' equations, in double precision, for
// the accuracy tests. It reads the CIE tables from the CSV files themselves
// and shares no code with the library it checks.

#include <array>
#include <vector>

namespace chromalyst::quality::reference {

// A spectrum sampled on 380-780 nm at 5 nm (81 values).
using Grid5 = std::array<double, 81>;

struct Result {
  double cct = 0, duv = 0;
  double rf = 0, rg = 0;
  std::array<double, 99> rfi{};
  std::array<double, 16> rfHj{}, rcsHj{}, rhsHj{};
  std::array<double, 5> der{};
  std::array<double, 5> irradiance{};  // W/m² at 1000 lx
};

// wavelengths/values: any ascending grid; linear interpolation, edges held.
Result Evaluate(const std::vector<double>& wavelengths, const std::vector<double>& values);

}  // namespace chromalyst::quality::reference
