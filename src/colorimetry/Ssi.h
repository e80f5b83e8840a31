#pragma once

// The Academy Spectral Similarity Index (SSI) of a test spectrum against a
// reference spectrum.

#include <array>
#include <optional>

#include "colorimetry/Colorimetry.h"

namespace chromalyst::colorimetry {

inline constexpr std::size_t kSsiBandCount = 30;
using SsiBands = std::array<double, kSsiBandCount>;

// AMPAS SSI (2020), steps 1-3: the spectrum on 375-675 nm at 1 nm (linear
// inside its range, zero outside), summed into 30 bands centred on 380, 390,
// ..., 670 nm (eleven 1 nm values each, the two end values weighted 1/2),
// scaled to sum 1. None when nothing of the spectrum lies in 375-675 nm.
// Keep a reference's bands to compare many tests against it cheaply.
std::optional<SsiBands> SsiBandsOf(const Spectrum& s);

// AMPAS SSI (2020), steps 4-7: relative band differences (t - r) / (r + 1/30),
// weighted, smoothed with (0.22, 0.56, 0.22), SSI = 100 - 32·sqrt(sum of
// squares). Unrounded; the index is shown rounded to the nearest integer.
double SpectralSimilarityIndex(const SsiBands& test, const SsiBands& reference);
// Both steps; none when either spectrum has no bands.
std::optional<double> SpectralSimilarityIndex(const Spectrum& test, const Spectrum& reference);

}  // namespace chromalyst::colorimetry
