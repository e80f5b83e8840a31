#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "colorimetry/Colorimetry.h"

namespace chromalyst::sim {

// The names --source accepts, in the order the help lists them.
std::vector<std::string> SourceNames();

// The relative spectrum of a named source (case does not matter): the CIE
// tables, or the LED models below. Throws Error for an unknown name.
colorimetry::Spectrum SourceSpectrum(std::string_view name);

// Two columns, wavelength in nm and relative value, separated by a comma,
// semicolon, tab or blanks; an optional header line; blank lines and lines
// starting with '#' are skipped. `origin` names the text in error messages.
// Throws Error when the text is no usable spectrum.
colorimetry::Spectrum ParseSpdCsv(std::string_view text, const std::string& origin);
// Files larger than this are refused before they are parsed (a spectrum at
// 0.01 nm steps over 360-830 nm is under 1 MiB).
inline constexpr std::size_t MaxSpdFileBytes = 4 * 1024 * 1024;
colorimetry::Spectrum LoadSpdCsv(const std::string& path);

}  // namespace chromalyst::sim
