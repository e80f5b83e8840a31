/*
 * Turns a relative spectrum into the full LightQuality set. PrepareForRating runs once and its
 * result feeds every index. Colour rendering is computed first, and its CCT and Duv are reused for
 * the fidelity computation. TM-30 is then derived from the fidelity result, and α-opic quantities
 * are scaled by the illuminance. The frame helpers adapt an instrument measurement to this same
 * path.
 */
#include "quality/LightQuality.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "link/HeadKind.h"

namespace chromalyst::quality {

LightQuality EvaluateLightQuality(const colorimetry::Spectrum& spectrum, double illuminanceLx) {
  const colorimetry::RatingSpectrum rated = colorimetry::PrepareForRating(spectrum);
  LightQuality q;
  q.firstNm = rated.firstNm;
  q.lastNm = rated.lastNm;
  q.widestStepNm = rated.widestStepNm;
  q.illuminanceLx = illuminanceLx;
  q.cri = colorimetry::ColourRendering(rated);
  // Both indices take the CCT from the same 1931 2° sums over 380-780 nm: find it once.
  if (q.cri.valid) {
    // Built only when colour rendering found a CCT; otherwise q.fidelity stays default-constructed
    // and Tm30 still runs on it.
    colorimetry::CctResult cct;
    cct.cct = q.cri.cct;
    cct.duv = q.cri.duv;
    cct.valid = true;
    cct.status = q.cri.cctStatus;
    q.fidelity = colorimetry::ColourFidelity(rated, cct);
  }
  q.tm30 = colorimetry::Tm30(q.fidelity);
  q.alphaOpic = colorimetry::AlphaOpicQuantities(rated, illuminanceLx);
  return q;
}

LightQuality EvaluateFrameQuality(const TMeasurement& frame) {
  LightQuality q = EvaluateLightQuality(FrameSpectrum(frame), FrameIlluminance(frame));
  // Set after the evaluation so the instrument's value sits beside the computed one; it is 0 when
  // the frame sent none.
  q.instrumentCct = frame.Cct;
  return q;
}

colorimetry::Spectrum FrameSpectrum(const TMeasurement& m) {
  return colorimetry::SpectrumFromPoints(m.SpectrumWavelength, m.SpectrumValue);
}

double FrameIlluminance(const TMeasurement& m) {
  // Only the illuminance head's photometric value is in lux; for other heads, NaN later triggers
  // the missing-illuminance note and gives no EDI.
  return m.Kind == KindByte(HeadKind::Illuminance) ? static_cast<double>(m.PhotometricValue)
                                                   : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace chromalyst::quality
