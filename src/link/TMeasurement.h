#pragma once

#include <array>
#include <cstdint>

namespace chromalyst {

inline constexpr int SpectrumPointCount = 61;

// The one record of the last measurement: the decoded frame fields and the
// quantities derived from them. Everything starts at zero.
struct TMeasurement {
  std::uint8_t Kind = 0;  // HeadKind as sent: 0 luminance, 1 illuminance, 57 flux
  std::uint32_t TristimulusX = 0;
  std::uint32_t TristimulusY = 0;
  std::uint32_t TristimulusZ = 0;
  float ChromaX = 0;
  float ChromaY = 0;
  float ChromaU = 0;
  float ChromaV = 0;
  float PhotometricValue = 0;  // cd/m², lx or mlm; rescaled for display
  std::uint32_t Cct = 0;       // kelvin, 0 = not defined
  std::array<float, SpectrumPointCount> SpectrumWavelength{};  // nm
  std::array<float, SpectrumPointCount> SpectrumValue{};       // relative

  // Derived: fixed point, value × 10000.
  std::int64_t RgbR = 0;
  std::int64_t RgbG = 0;
  std::int64_t RgbB = 0;
  std::int64_t RgbChromaR = 0;
  std::int64_t RgbChromaG = 0;
  std::int32_t Wavelength = 0;      // nm, dominant or complementary
  std::int64_t WavelengthKind = 0;  // 0 dominant, 10000 complementary
  double Purity = 0;
};

}  // namespace chromalyst
