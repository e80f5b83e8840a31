#pragma once

// The light-quality set of one spectrum: CIE 13.3 colour rendering, CIE
// 224:2017 fidelity, TM-30 gamut and shifts, CIE S 026 α-opic quantities,
// with what limits their meaning.

#include <limits>

#include "colorimetry/AlphaOpic.h"
#include "colorimetry/Cie2017.h"
#include "colorimetry/Cri.h"
#include "colorimetry/Tm30.h"
#include "link/TMeasurement.h"

namespace chromalyst::quality {

// The computations run over 380-780 nm; a spectrum that stops more than this
// short of either end has its edge values held over the gap.
inline constexpr double kCoverageSlackNm = 5.0;

struct LightQuality {
  colorimetry::CriResult cri;
  colorimetry::FidelityResult fidelity;
  colorimetry::Tm30Result tm30;
  colorimetry::AlphaOpicResult alphaOpic;
  double illuminanceLx = std::numeric_limits<double>::quiet_NaN();  // NaN: not measured
  double firstNm = 0, lastNm = 0;                                   // the spectrum's range

  bool CctDefined() const { return cri.valid && fidelity.valid; }
  // CIE 13.3 holds the indices meaningful only close to the reference (kDcLimit).
  bool DcTooLarge() const { return cri.valid && !cri.dcOk; }
  bool SpectrumTooShort() const {
    return firstNm > 380 + kCoverageSlackNm || lastNm < 780 - kCoverageSlackNm;
  }
};

// Everything for one relative spectrum; `illuminanceLx` (NaN when unknown)
// scales the α-opic irradiances and EDIs. Throws Error for a spectrum
// without points or with wavelengths that do not ascend.
LightQuality EvaluateLightQuality(const colorimetry::Spectrum& spectrum,
                                  double illuminanceLx = std::numeric_limits<double>::quiet_NaN());

// The frame's 61 points in wavelength order (the frame fixes no order; of
// points at one wavelength the last counts), and its illuminance when the
// measuring head is the illuminance head (NaN otherwise).
colorimetry::Spectrum FrameSpectrum(const TMeasurement& m);
double FrameIlluminance(const TMeasurement& m);

}  // namespace chromalyst::quality
