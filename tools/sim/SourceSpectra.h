#pragma once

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

}  // namespace chromalyst::sim
