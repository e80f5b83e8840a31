#pragma once

// What every spectrum reader refuses, with one wording for all formats.

#include <cstddef>
#include <string>
#include <string_view>

#include "colorimetry/Colorimetry.h"

namespace chromalyst::spectra {

// Far beyond any radiometric value in any unit, and far enough below the
// largest double that sums and squares over any grid stay finite.
inline constexpr double kLargestSpectralValue = 1e30;

// "origin: line N: ", the start of a message about one line.
std::string LinePlace(const std::string& origin, std::size_t line);

// The whole text as a number. Infinities and overflowing exponents read as
// numbers here, so that they are refused as such rather than as text.
bool ReadNumber(std::string_view text, double& out);

// Appends one point to `s`; throws Error starting with `place` for a
// wavelength or value that cannot be summed, or a wavelength that does not
// ascend.
void AddPoint(colorimetry::Spectrum& s, double nm, double value, const std::string& place);

// Throws Error naming `origin` for a spectrum of fewer than two points, one
// outside 360-830 nm, or one whose values are all zero.
void CheckWholeSpectrum(const colorimetry::Spectrum& s, const std::string& origin);

}  // namespace chromalyst::spectra
