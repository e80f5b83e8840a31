#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "colorimetry/Colorimetry.h"
#include "fakes/TempFolder.h"
#include "platform/spreadsheet/Workbook.h"
#include "rendering/CriFormulas.h"

namespace chromalyst::testing {

// The spectrum on the instrument's 61-point grid (380-780 nm).
inline colorimetry::Spectrum InstrumentGrid(const colorimetry::Spectrum& s) {
  colorimetry::Spectrum out;
  for (int i = 0; i < 61; ++i) {
    const double nm = 380.0 + 400.0 * i / 60;
    out.wavelengths.push_back(nm);
    out.values.push_back(s.At(nm));
  }
  return out;
}

// The inputs the commands write that the results depend on: the spectrum
// (singles), the photometric value with its unit, the instrument's CCT.
inline void WriteLightInputs(spreadsheet::Workbook& book, const colorimetry::Spectrum& s,
                             double value, const std::string& unit, std::int32_t cct) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const int row = 37 + static_cast<int>(i);
    book.Write({row, 5}, static_cast<float>(s.wavelengths[i]));
    book.Write({row, 6}, static_cast<float>(s.values[i]));
  }
  book.Write({26, 6}, value);
  book.Write({26, 7}, unit);
  book.Write({30, 6}, cct);
}

}  // namespace chromalyst::testing
