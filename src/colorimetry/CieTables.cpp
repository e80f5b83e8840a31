#include <array>
#include <cmath>
#include <string>

#include "colorimetry/Colorimetry.h"
#include "colorimetry/EmbeddedTables.h"
#include "platform/Error.h"

namespace chromalyst::colorimetry {
namespace {

using embedded::CsvTable;

Spectrum Column(const CsvTable& table, std::size_t column) {
  return embedded::TableColumn(table, column);
}

// All value columns of a table, built once on first use.
template <std::size_t N>
std::array<Spectrum, N> Columns(const CsvTable& table, std::size_t stride = 1) {
  std::array<Spectrum, N> all;
  for (std::size_t c = 0; c < N; ++c) all[c] = embedded::TableColumn(table, c, stride);
  return all;
}

void CheckIndex(int index, int first, int last, const char* what) {
  if (index < first || index > last) {
    throw Error(std::string(what) + " " + std::to_string(index) + " does not exist (" +
                std::to_string(first) + " to " + std::to_string(last) + ").");
  }
}

const std::array<Spectrum, 3>& Cmf1() {
  static const auto cmf = Columns<3>(embedded::kCmf1931Step1);
  return cmf;
}
const std::array<Spectrum, 3>& Cmf5() {
  static const auto cmf = Columns<3>(embedded::kCmf1931Step1, 5);
  return cmf;
}

}  // namespace

namespace embedded {

Spectrum TableColumn(const CsvTable& table, std::size_t column, std::size_t stride) {
  Spectrum s;
  const std::size_t rowCells = table.columnCount + 1;
  for (std::size_t row = 0; row < table.rowCount; ++row) {
    const double nm = table.cells[row * rowCells];
    if (stride > 1 && std::fmod(nm, static_cast<double>(stride)) != 0) continue;
    s.wavelengths.push_back(nm);
    s.values.push_back(table.cells[row * rowCells + 1 + column]);
  }
  return s;
}

}  // namespace embedded

// CIE 015:2004 §4.1, 1931 standard colorimetric observer at 1 nm (CIE 018:2019 dataset).
const Spectrum& CmfX() {
  return Cmf1()[0];
}
const Spectrum& CmfY() {
  return Cmf1()[1];
}
const Spectrum& CmfZ() {
  return Cmf1()[2];
}

// CIE 015:2004 §4.1, the same observer at 5 nm: the rows of the 1 nm table.
const Spectrum& CmfY5() {
  return Cmf5()[1];
}

// CIE 13.3-1995 §4.2 test colour samples 1-14; sample 15 from JIS Z 8726:1990.
const Spectrum& TestColourSample(int index) {
  CheckIndex(index, 1, 15, "Test colour sample");
  static const auto samples = Columns<15>(embedded::kTestColourSamples);
  return samples[static_cast<std::size_t>(index - 1)];
}

// CIE 015:2004 §3.1, daylight components S0, S1, S2.
const Spectrum& DaylightComponent(int index) {
  CheckIndex(index, 0, 2, "Daylight component");
  static const auto components = Columns<3>(embedded::kDaylightComponents);
  return components[static_cast<std::size_t>(index)];
}

// CIE 015:2004 §3.1, CIE standard illuminant A.
const Spectrum& IlluminantA() {
  static const Spectrum a = Column(embedded::kIlluminantA, 0);
  return a;
}

// CIE 015:2004 §3.1, CIE standard illuminant D65.
const Spectrum& IlluminantD65() {
  static const Spectrum d65 = Column(embedded::kIlluminantD65, 0);
  return d65;
}

// CIE 015:2004 §3.1, illuminant D50 (other D illuminants).
const Spectrum& IlluminantD50() {
  static const Spectrum d50 = Column(embedded::kIlluminantD50, 0);
  return d50;
}

// CIE 015:2004 §3.1 (Table T.1), CIE illuminant C.
const Spectrum& IlluminantC() {
  static const Spectrum c = Column(embedded::kIlluminantC, 0);
  return c;
}

// CIE 015:2004 §3.2, fluorescent illuminants F1-F12.
const Spectrum& IlluminantF(int index) {
  CheckIndex(index, 1, 12, "Fluorescent illuminant F");
  static const auto lamps = Columns<12>(embedded::kIlluminantsF);
  return lamps[static_cast<std::size_t>(index - 1)];
}

}  // namespace chromalyst::colorimetry
