/*
 * Serves the CIE 1964 10° colour matching functions from an embedded 1 nm table. It sums a
 * spectrum against them at 5 nm steps and normalises the result so that Y10 is 100.
 */
#include "colorimetry/Observer10.h"

#include <array>
#include <cmath>
#include <string>

#include "colorimetry/QualityTables.h"
#include "platform/Error.h"

namespace chromalyst::colorimetry {
namespace {

const std::array<Spectrum, 3>& Cmf10() {
  // The three columns are built once on the first call as a function-local static, so the
  // references the accessors return stay valid for the life of the program.
  static const std::array<Spectrum, 3> cmf{embedded::TableColumn(embedded::kCmf1964Step1, 0),
                                           embedded::TableColumn(embedded::kCmf1964Step1, 1),
                                           embedded::TableColumn(embedded::kCmf1964Step1, 2)};
  return cmf;
}

}  // namespace

// CIE 015:2018 §3.2 / ISO/CIE 11664-1, 1964 10° observer at 1 nm.
const Spectrum& CmfX10() {
  return Cmf10()[0];
}
const Spectrum& CmfY10() {
  return Cmf10()[1];
}
const Spectrum& CmfZ10() {
  return Cmf10()[2];
}

// CIE 015:2018 §7.1 (summation) with the 1964 observer, k = 100 / Σ S·ȳ10.
XYZ RelativeXYZ10(const Spectrum& s, double startNm, double endNm) {
  const Spectrum& xBar = CmfX10();
  const Spectrum& yBar = CmfY10();
  const Spectrum& zBar = CmfZ10();
  if (std::fmod(startNm, 5.0) != 0 || std::fmod(endNm, 5.0) != 0 ||
      startNm < xBar.wavelengths.front() || endNm > xBar.wavelengths.back()) {
    throw Error("The 10° observer is summed on multiples of 5 nm within 360-830 nm, not " +
                std::to_string(startNm) + " to " + std::to_string(endNm) + " nm.");
  }
  double x = 0, y = 0, z = 0;
  for (double nm : WavelengthGrid(startNm, endNm, 5.0)) {
    // The row index is the offset from the table's first wavelength, which works only because the
    // rows are 1 nm apart: with a first row at 360 nm, 385 nm is row 25.
    const auto i = static_cast<std::size_t>(nm - xBar.wavelengths.front());
    const double power = s.At(nm);
    x += power * xBar.values[i];
    y += power * yBar.values[i];
    z += power * zBar.values[i];
  }
  // A spectrum with no weight under ȳ10 would divide by zero here, so it gives 0, 0, 0 instead.
  if (y == 0) return {};
  return {100.0 * x / y, 100.0, 100.0 * z / y};
}

}  // namespace chromalyst::colorimetry
