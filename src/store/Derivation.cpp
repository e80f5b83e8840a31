/*
 * Builds a Measurement from an instrument frame or from a spectrum read from a file. Both paths
 * fill the tristimulus and chromaticity quantities first, then call DeriveFromChromaticity for
 * Duv, whether the CCT is kept and the dominant wavelength, and last DeriveFromSpectrum for the
 * rendering and melanopic indices. The locus table and the login name are worked out once, in the
 * constructor, and reused for every measurement.
 */
#include "store/Derivation.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "link/FrameCodec.h"
#include "link/HeadKind.h"
#include "measurement/DominantWavelength.h"
#include "platform/Error.h"
#include "quality/LightQuality.h"

namespace chromalyst::store {
namespace {

// Turns NaN or an infinity into an absent quantity, so a failed index is left unset rather than
// stored.
std::optional<double> Finite(double value) {
  return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

Deriver::Deriver() : locus_(measurement::BuildLocusTable({})), operator_(LoginName()) {}

Measurement Deriver::FromFrame(const CapturedFrame& frame) {
  // The size must equal FrameSize and the bytes must open with FrameMarker; the body is read from
  // just after the marker.
  if (frame.bytes.size() != FrameSize ||
      !std::equal(FrameMarker.begin(), FrameMarker.end(), frame.bytes.begin())) {
    throw Error("Not an instrument frame: a frame is \"TAAF\" and 275 bytes.");
  }
  const std::span<const std::uint8_t, FrameBodySize> body(frame.bytes.data() + FrameMarker.size(),
                                                          FrameBodySize);
  TMeasurement tm;
  if (!DecodeFrameBody(body, true, tm)) throw Error("The frame's checksum does not match.");

  Measurement m;
  m.key = NewMeasurementKey();
  m.takenAtMs = frame.takenAtMs;
  m.sample = frame.sample;
  m.note = frame.note;
  m.port = frame.port;
  m.operatorName = operator_;
  m.instrument = kInstrumentName;
  m.head = tm.Kind;
  m.unit = HeadUnit(tm.Kind);
  m.frame = frame.bytes;
  m[Quantity::Value] = static_cast<double>(tm.PhotometricValue);
  m[Quantity::TristimulusX] = static_cast<double>(tm.TristimulusX);
  m[Quantity::TristimulusY] = static_cast<double>(tm.TristimulusY);
  m[Quantity::TristimulusZ] = static_cast<double>(tm.TristimulusZ);
  m[Quantity::ChromaX] = static_cast<double>(tm.ChromaX);
  m[Quantity::ChromaY] = static_cast<double>(tm.ChromaY);
  m[Quantity::ChromaU] = static_cast<double>(tm.ChromaU);
  m[Quantity::ChromaV] = static_cast<double>(tm.ChromaV);
  // A zero CCT from the instrument is left unset; a nonzero one may still be cleared by
  // DeriveFromChromaticity.
  if (tm.Cct != 0) m[Quantity::Cct] = static_cast<double>(tm.Cct);
  m.wavelengths.assign(tm.SpectrumWavelength.begin(), tm.SpectrumWavelength.end());
  m.spectrum.assign(tm.SpectrumValue.begin(), tm.SpectrumValue.end());
  DeriveFromChromaticity(m);
  // The spectrum is used twice: as stored floats above, and through quality::FrameSpectrum with
  // the frame's illuminance for the indices.
  DeriveFromSpectrum(m, quality::FrameSpectrum(tm), quality::FrameIlluminance(tm));
  return m;
}

Measurement Deriver::FromSpectrum(const colorimetry::Spectrum& spectrum, double illuminanceLx) {
  Measurement m;
  m.key = NewMeasurementKey();
  const colorimetry::XYZ xyz = colorimetry::RelativeXYZ(spectrum);
  const colorimetry::Chromaticity xy = colorimetry::ToChromaticity(xyz);
  const colorimetry::UvPrime uv = colorimetry::ToUvPrime(xyz);
  m[Quantity::TristimulusX] = xyz.X;
  m[Quantity::TristimulusY] = xyz.Y;
  m[Quantity::TristimulusZ] = xyz.Z;
  m[Quantity::ChromaX] = xy.x;
  m[Quantity::ChromaY] = xy.y;
  m[Quantity::ChromaU] = uv.u;
  m[Quantity::ChromaV] = uv.v;
  const colorimetry::CctResult cct = colorimetry::CctOhno2013(xyz);
  // DeriveFromChromaticity may still clear this CCT when the Duv worked out from x and y exceeds
  // kMaxCctDuv.
  if (cct.Defined()) m[Quantity::Cct] = cct.cct;
  for (std::size_t i = 0; i < spectrum.size(); ++i) {
    m.wavelengths.push_back(static_cast<float>(spectrum.wavelengths[i]));
    m.spectrum.push_back(static_cast<float>(spectrum.values[i]));
  }
  DeriveFromChromaticity(m);
  DeriveFromSpectrum(m, spectrum, illuminanceLx);
  return m;
}

void Deriver::DeriveFromChromaticity(Measurement& m) {
  // A missing chromaticity counts as 0, so it takes the dark branch and any CCT is cleared.
  const double x = m[Quantity::ChromaX].value_or(0);
  const double y = m[Quantity::ChromaY].value_or(0);
  if (x <= 0 || y <= 0) {  // dark: no colour to speak of
    m[Quantity::Cct].reset();
    return;
  }
  const colorimetry::CctResult cct =
      colorimetry::CctOhno2013(colorimetry::ToUv1960(colorimetry::Chromaticity{x, y}));
  // Duv is kept even when its size exceeds kMaxCctDuv; only the CCT is cleared then, whether it
  // came from the instrument or from the spectrum.
  if (cct.valid) m[Quantity::Duv] = cct.duv;
  if (!cct.valid || std::fabs(cct.duv) > colorimetry::kMaxCctDuv) m[Quantity::Cct].reset();

  // A scratch TMeasurement carries only x and y into ComputeDominantWavelength, and Wavelength,
  // WavelengthKind and Purity are read back from it.
  TMeasurement tm;
  tm.ChromaX = static_cast<float>(x);
  tm.ChromaY = static_cast<float>(y);
  const measurement::DominantView view =
      measurement::ComputeDominantWavelength(tm, true, locus_, format::FormatSettings{});
  if (view.purityLabel) {  // the search took a locus row
    m[Quantity::Wavelength] = tm.Wavelength;
    // Any nonzero kind is stored as 1, so this quantity holds only 0 or 1.
    m[Quantity::WavelengthKind] = tm.WavelengthKind == 0 ? 0 : 1;
    m[Quantity::Purity] = Finite(tm.Purity);
  }
}

void Deriver::DeriveFromSpectrum(Measurement& m, const colorimetry::Spectrum& spectrum,
                                 double illuminanceLx) {
  quality::LightQuality q;
  try {
    q = quality::EvaluateLightQuality(spectrum, illuminanceLx);
  } catch (const Error&) {
    return;  // no spectrum to speak of: no indices
  }
  // CRI, fidelity and gamut are reported only with a defined CCT whose Duv is within kMaxCctDuv,
  // and Rg also needs a valid TM-30 result; the melanopic EDI below is not held by this test.
  const bool rendering = q.CctDefined() && std::fabs(q.cri.duv) <= colorimetry::kMaxCctDuv;
  if (rendering) {
    m[Quantity::Ra] = Finite(q.cri.ra);
    m[Quantity::R9] = Finite(q.cri.r[8]);
    m[Quantity::Rf] = Finite(q.fidelity.rf);
    if (q.tm30.valid) m[Quantity::Rg] = Finite(q.tm30.rg);
  }
  constexpr auto kMelanopic = static_cast<std::size_t>(colorimetry::AlphaOpic::Melanopic);
  if (q.alphaOpic.valid) m[Quantity::MelanopicEdi] = Finite(q.alphaOpic.edi[kMelanopic]);
}

bool SpectrumOfFrame(const std::vector<std::uint8_t>& frame, std::vector<float>& wavelengths,
                     std::vector<float>& values) {
  if (frame.size() != FrameSize ||
      !std::equal(FrameMarker.begin(), FrameMarker.end(), frame.begin())) {
    return false;
  }
  TMeasurement tm;
  DecodeFrameBody(std::span<const std::uint8_t, FrameBodySize>(frame.data() + FrameMarker.size(),
                                                               FrameBodySize),
                  true, tm);
  wavelengths.assign(tm.SpectrumWavelength.begin(), tm.SpectrumWavelength.end());
  values.assign(tm.SpectrumValue.begin(), tm.SpectrumValue.end());
  return true;
}

std::string LoginName() {
  // getpwuid_r needs room for the entry's strings; 16 KiB is given at once, and a failure, a
  // missing entry or a null name gives an empty string.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_name != nullptr) {
    return found->pw_name;
  }
  return {};
}

}  // namespace chromalyst::store
