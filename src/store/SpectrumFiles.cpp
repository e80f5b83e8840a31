/*
 * Converts between stored measurements and spectrum files. A measurement becomes a TM-27 document
 * with a relative spectrum, and a file name built from its id and sample. A loaded file becomes a
 * measurement derived from its spectrum normalised to peak 1. An absolute file's Y gives the
 * photometric value in the unit its spectral quantity names, and only irradiance also passes
 * illuminance to the deriver.
 */
#include "store/SpectrumFiles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "link/HeadKind.h"
#include "store/TimeText.h"

namespace chromalyst::store {
namespace {

std::string ProgramAndVersion() {
  return std::string("Chromalyst ") + CHROMALYST_VERSION;
}

// What an absolute spectrum's photometric value is, by its quantity.
struct AbsoluteQuantity {
  const char* spectralQuantity;
  const char* unit;
};
// Matched by exact string against the document's spectral quantity; any other quantity leaves
// value and unit empty.
constexpr AbsoluteQuantity kAbsolute[] = {
    {"irradiance", "lx"}, {"radiance", "cd/m2"}, {"flux", "lm"}};

}  // namespace

colorimetry::Spectrum SpectrumOf(const Measurement& m) {
  return colorimetry::SpectrumFromPoints(m.wavelengths, m.spectrum);
}

spectra::SpectralDocument Tm27Of(const Measurement& m, std::int64_t nowMs) {
  spectra::SpectralDocument d;
  // An unnamed sample is described by its id, e.g. "measurement 42".
  d.header.description = m.sample.empty() ? "measurement " + std::to_string(m.id) : m.sample;
  d.header.documentCreator = ProgramAndVersion();
  d.header.uniqueIdentifier = std::to_string(m.id);
  d.header.measurementEquipment = m.instrument;
  if (m.head) {
    // The stored head is cast to a byte for HeadName; equipment "E" with head name "N" reads "E, N
    // head", and an empty instrument gives "N head" alone.
    const std::string head(HeadName(static_cast<std::uint8_t>(*m.head)));
    d.header.measurementEquipment +=
        (d.header.measurementEquipment.empty() ? "" : ", ") + head + " head";
  }
  d.header.reportDate = FormatIsoUtc(m.takenAtMs);
  d.header.documentCreationDate = FormatIsoUtc(nowMs);
  d.header.comments = m.note;
  d.spectralQuantity = "relative";
  d.spectrum = SpectrumOf(m);
  return d;
}

std::string Tm27FileName(const Measurement& m) {
  std::string name = std::to_string(m.id);
  if (!m.sample.empty()) {
    name += '-';
    for (const char c : m.sample.substr(0, 60)) {
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
      name += plain ? c : '_';
    }
  }
  return name + ".spdx";
}

Measurement MeasurementOfFile(const spectra::LoadedSpectrum& loaded, const std::string& path,
                              Deriver& deriver, std::int64_t nowMs) {
  const spectra::SpectralDocument& d = loaded.document;
  std::optional<double> value;
  std::string unit;
  for (const AbsoluteQuantity& a : kAbsolute) {
    if (d.spectralQuantity == a.spectralQuantity) {
      value = colorimetry::AbsoluteXYZ(d.spectrum).Y;
      unit = a.unit;
    }
  }
  // Unit "lx" is set only together with value, so the dereference holds; other quantities pass NaN
  // as illuminance.
  const double illuminance = unit == "lx" ? *value : std::numeric_limits<double>::quiet_NaN();
  Measurement m = deriver.FromSpectrum(d.spectrum.NormalisedToPeak(1.0), illuminance);
  // The absolute value replaces whatever the deriver put into Value from the peak-1 spectrum.
  m[Quantity::Value] = value;
  m.unit = unit;
  m.sample = loaded.title;
  m.note = d.header.comments;
  m.instrument = d.header.measurementEquipment;
  m.sourceFile = path;
  m.operatorName = LoginName();
  const std::optional<std::int64_t> reported =
      d.header.reportDate.empty() ? std::nullopt : ParseMoment(d.header.reportDate, nowMs, false);
  // A missing or unparseable report date falls back to nowMs.
  m.takenAtMs = reported.value_or(nowMs);
  return m;
}

}  // namespace chromalyst::store
