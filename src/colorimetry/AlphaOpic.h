#pragma once

// CIE S 026/E:2018 α-opic quantities of a light source.

#include <array>
#include <limits>

#include "colorimetry/Colorimetry.h"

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

// K_α,v of CIE standard illuminant D65 computed the same way (W/lm), so that
// D65's DER is exactly 1.
const std::array<double, kAlphaOpicCount>& D65AlphaOpicEfficacy();

// CIE S 026/E:2018 §3-4: the relative spectrum is interpolated linearly onto
// 380-780 nm at 1 nm (edges held); V(λ) is the 1931 ȳ, K_m = 683 lm/W.
AlphaOpicResult AlphaOpicQuantities(
    const Spectrum& source, double illuminanceLx = std::numeric_limits<double>::quiet_NaN());

}  // namespace chromalyst::colorimetry
