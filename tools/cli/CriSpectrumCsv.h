#pragma once

#include <string>

#include "colorimetry/Colorimetry.h"

namespace chromalyst::cli {

// A spectrum from a CSV file: two columns, wavelength (nm) and value, comma or
// semicolon or blanks between them, an optional header line, ascending
// wavelengths at any spacing. Throws chromalyst::Error with one clear line
// naming the file and the line at fault.
colorimetry::Spectrum ReadSpectrumCsv(const std::string& file);
// The same from the text itself; `name` names it in errors.
colorimetry::Spectrum ParseSpectrumCsv(const std::string& text, const std::string& name);

}  // namespace chromalyst::cli
