#pragma once

#include <array>
#include <cstdint>

#include "colorimetry/Colorimetry.h"
#include "colorimetry/SpectrumColour.h"
#include "link/FrameCodec.h"
#include "sim/SimOptions.h"

namespace chromalyst::sim {

// The colour a spectrum shows (colorimetry/SpectrumColour).
using colorimetry::MeasureColour;
using colorimetry::SourceColour;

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
