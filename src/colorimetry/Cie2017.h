#pragma once

// CIE 224:2017 colour fidelity index, with the intermediates that the
// TM-30 gamut and vector graphic are built from.

#include <array>

#include "colorimetry/Cam02Ucs.h"
#include "colorimetry/Colorimetry.h"
#include "colorimetry/SpectralSampling.h"

namespace chromalyst::colorimetry {

inline constexpr int kColourEvaluationSampleCount = 99;

// Colour evaluation sample CES01..CES99 (index 1..99), 380-780 nm at 1 nm.
const Spectrum& ColourEvaluationSample(int index);

// The reference illuminant for a CCT, on 380-780 nm at `stepNm` (5 or 1):
// Planckian up to 4000 K, CIE daylight from 5000 K, between them a mix in
// proportion to the CCT of the two normalised to equal Y. Throws Error below
// 1000 K.
Spectrum FidelityReference(double cct, double stepNm = 5);

// Rf from a mean (or single) colour difference: 10·ln(exp((100 − 6.73·ΔE')/10) + 1).
double FidelityFromDeltaE(double deltaE);

struct FidelityResult {
  bool valid = false;  // false when the source has no CCT (see CctOhno2013)
  double cct = 0;      // K
  double duv = 0;
  Spectrum reference;  // 380-780 nm at the summation step
  std::array<Cam02UcsPoint, kColourEvaluationSampleCount> test{};        // under the source
  std::array<Cam02UcsPoint, kColourEvaluationSampleCount> referenced{};  // under the reference
  std::array<double, kColourEvaluationSampleCount> deltaE{};             // ΔE' of each sample
  std::array<double, kColourEvaluationSampleCount> rfi{};                // Rf,i
  double deltaEMean = 0;
  double rf = 0;
};

// CIE 224:2017: summation over 380-780 nm, CCT with the 1931 2° observer,
// samples with the 1964 10° observer, CAM02-UCS differences. A spectrum on the
// 5 nm points is summed at 5 nm with the 5 nm samples, any other at 1 nm with
// the 1 nm samples (CIE 224 gives both sets; see SpectralSampling.h). Throws
// Error for a spectrum that cannot be rated.
FidelityResult ColourFidelity(const Spectrum& source);
FidelityResult ColourFidelity(const RatingSpectrum& source);
// The same with the source's CCT and Duv already known (from the same 1931 2°
// tristimulus values, as CIE 13.3 colour rendering finds them); no result
// unless the CCT is defined.
FidelityResult ColourFidelity(const RatingSpectrum& source, const CctResult& cct);

}  // namespace chromalyst::colorimetry
