#pragma once

#include <array>
#include <cstdint>

#include "colorimetry/Colorimetry.h"
#include "link/FrameCodec.h"
#include "sim/SimOptions.h"

namespace chromalyst::sim {

// Frame kind byte of a head: 0, 1 or 57.
std::uint8_t HeadKind(Head head);

// The colour of a spectrum over its overlap with 360-830 nm: summed on its own
// grid when that is even at 1 to 5 nm, else interpolated linearly onto the
// 1 nm grid of the colour-matching functions and summed there.
struct SourceColour {
  colorimetry::XYZ xyz;  // relative, Y = 100
  colorimetry::Chromaticity xy;
  colorimetry::UvPrime uv;
  colorimetry::CctResult cct;
};
// Throws Error when the spectrum has no luminance.
SourceColour MeasureColour(const colorimetry::Spectrum& spectrum);

// The CCT the instrument sends: kelvin rounded, 0 when not defined (off the
// table or farther than colorimetry::kMaxCctDuv from the Planckian locus).
std::uint32_t FrameCct(const colorimetry::CctResult& cct);

// The 61 wavelengths the instrument reports, nm × 10: 380 to 780 nm evenly,
// rounded (3800, 3867, 3933, ...).
std::array<std::uint16_t, SpectrumPointCount> SpectrumGridTenths();

// One frame for a source measured by `head` at `value` (cd/m2, lx or mlm).
// Y is the value in those units, rounded; X and Z keep the source's
// proportions (each clamped to 32 bits). Chromaticity and CCT come from the
// spectrum at full resolution, the 61 spectrum points from the grid above,
// normalised to a peak of 1.
FrameFields SynthesiseFrame(const colorimetry::Spectrum& spectrum, Head head, double value);

}  // namespace chromalyst::sim
