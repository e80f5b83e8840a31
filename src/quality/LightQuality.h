#pragma once

// The light-quality set of one spectrum: CIE 13.3 colour rendering, CIE
// 224:2017 fidelity, TM-30 gamut and shifts, CIE S 026 α-opic quantities,
// with what limits their meaning.

#include <cstdint>
#include <limits>

#include "colorimetry/AlphaOpic.h"
#include "colorimetry/Cie2017.h"
#include "colorimetry/Cri.h"
#include "colorimetry/SpectralSampling.h"
#include "colorimetry/Tm30.h"
#include "link/TMeasurement.h"

namespace chromalyst::quality {

// The computations run over 380-780 nm; a spectrum that stops more than this
// short of either end has its edge values held over the gap.
inline constexpr double kCoverageSlackNm = 5.0;

// CIE daylight is defined for 4000-25000 K (CIE 015); the colour rendering
// references of hotter light extend its formula.
inline constexpr double kDaylightDefinedToKelvin = 25000;

struct LightQuality {
  colorimetry::CriResult cri;
  colorimetry::FidelityResult fidelity;
  colorimetry::Tm30Result tm30;
  colorimetry::AlphaOpicResult alphaOpic;
  double illuminanceLx = std::numeric_limits<double>::quiet_NaN();  // NaN: not measured
  double firstNm = 0, lastNm = 0;                                   // the spectrum's range
  double widestStepNm = 0;  // of the measured points within 380-780 nm
  // The CCT the instrument sent with the frame (0: none, or not from a frame).
  std::uint32_t instrumentCct = 0;

  // The CCT every index is computed with: the spectrum's own (CIE 13.3 rates
  // the spectrum with the CCT of that spectrum).
  bool CctDefined() const { return cri.valid; }
  colorimetry::CctStatus CctStatus() const { return cri.cctStatus; }
  // CIE 13.3 holds the indices meaningful only close to the reference (kDcLimit).
  bool DcTooLarge() const { return cri.valid && !cri.dcOk; }
  bool SpectrumTooShort() const {
    return firstNm > 380 + kCoverageSlackNm || lastNm < 780 - kCoverageSlackNm;
  }
  bool GridTooCoarse() const { return widestStepNm > colorimetry::kFineEnoughStepNm + 1e-6; }
  bool DaylightExtrapolated() const { return CctDefined() && cri.cct > kDaylightDefinedToKelvin; }
  // TM-30 needs a sample in each of its 16 hue bins under the reference.
  bool GamutUndefined() const { return CctDefined() && !tm30.valid; }
};

// Everything for one relative spectrum; `illuminanceLx` (NaN when unknown)
// scales the α-opic irradiances and EDIs. Throws Error with the reason for a
// spectrum that cannot be rated (colorimetry::RatingRefusal).
LightQuality EvaluateLightQuality(const colorimetry::Spectrum& spectrum,
                                  double illuminanceLx = std::numeric_limits<double>::quiet_NaN());
// The same for an instrument frame: its 61 points, its illuminance, and the
// instrument's CCT beside the computed one.
LightQuality EvaluateFrameQuality(const TMeasurement& frame);

// The frame's 61 points in wavelength order (the frame fixes no order; of
// points at one wavelength the last counts), and its illuminance when the
// measuring head is the illuminance head (NaN otherwise).
colorimetry::Spectrum FrameSpectrum(const TMeasurement& m);
double FrameIlluminance(const TMeasurement& m);

}  // namespace chromalyst::quality
