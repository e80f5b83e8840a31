#pragma once

// CIE S 026/E:2018 α-opic quantities of a light source.

#include <array>
#include <limits>

#include "colorimetry/Colorimetry.h"
#include "colorimetry/SpectralSampling.h"

namespace chromalyst::colorimetry {

// The five photoreceptor types, in the standard's order.
enum class AlphaOpic { SCone, MCone, LCone, Rhodopic, Melanopic };
inline constexpr int kAlphaOpicCount = 5;

// Action spectrum s_α(λ), peak 1, 380-780 nm at 1 nm.
const Spectrum& AlphaOpicActionSpectrum(AlphaOpic type);

struct AlphaOpicResult {
  bool valid = false;  // false for a source without luminous power
  // α-opic efficacy of luminous radiation K_α,v (W/lm), and its ratio to D65's (DER).
  std::array<double, kAlphaOpicCount> efficacy{};
  std::array<double, kAlphaOpicCount> der{};
  // With an illuminance: α-opic irradiance E_α (W/m²) and the equivalent
  // daylight (D65) illuminance EDI (lx); NaN without one.
  std::array<double, kAlphaOpicCount> irradiance{};
  std::array<double, kAlphaOpicCount> edi{};
};

// K_α,v of CIE standard illuminant D65 (W/lm): its 5 nm table interpolated
// linearly to 1 nm, the way CIE 015 defines daylight between its tabulated
// points (this reproduces the efficacies CIE S 026 publishes).
const std::array<double, kAlphaOpicCount>& D65AlphaOpicEfficacy();

// CIE S 026/E:2018 §3-4 on the spectrum's 1 nm values over 380-780 nm (see
// SpectralSampling.h); V(λ) is the 1931 ȳ, K_m is kMaxLuminousEfficacy. Throws
// Error for a spectrum that cannot be rated.
AlphaOpicResult AlphaOpicQuantities(
    const Spectrum& source, double illuminanceLx = std::numeric_limits<double>::quiet_NaN());
AlphaOpicResult AlphaOpicQuantities(
    const RatingSpectrum& source, double illuminanceLx = std::numeric_limits<double>::quiet_NaN());

}  // namespace chromalyst::colorimetry
