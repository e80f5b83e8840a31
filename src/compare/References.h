#pragma once

// Lights named as the user names them: a reference such as "illuminant:D65",
// a spectrum file, a stored measurement.

#include <cstdint>
#include <optional>
#include <string>

#include "compare/Differences.h"
#include "platform/Error.h"

namespace chromalyst::compare {

// Input that names no usable light: an unknown kind, a number out of range,
// a spectrum file whose content is refused, a measurement that is not stored.
class InputError : public Error {
 public:
  using Error::Error;
};
// A file or a measurement library that cannot be read.
class SourceError : public Error {
 public:
  using Error::Error;
};

// Stored measurements, as the measurement library hands them over.
class StoredMeasurements {
 public:
  virtual ~StoredMeasurements() = default;
  // Measurement `id` as a light; none when the library holds no such one.
  // Throws Error when the library cannot be read.
  virtual std::optional<Light> Find(std::int64_t id) = 0;
};

// A spectrum file in any format spectra/ reads. Its value is absolute when
// the file says the spectrum is an irradiance, radiance or flux (in W per
// m², sr·m² or nothing, per nm): the illuminance, luminance or flux.
Light LightOfSpectrumFile(const std::string& path);

// The stored measurement `id`; `stored` is null where there is no library.
Light LightOfStoredMeasurement(std::int64_t id, StoredMeasurements* stored);

// A reference as the user names it:
//   illuminant:NAME   A, C, D50, D65, F1 ... F12 (CIE tables)
//   planck:K          a Planckian radiator, 1000-100000 K
//   daylight:K        CIE daylight, 4000-25000 K
//   xy:X,Y            a bare CIE 1931 chromaticity
//   id:N              a stored measurement
//   anything else     a spectrum file
// Throws InputError or SourceError.
Reference ResolveReference(const std::string& text, StoredMeasurements* stored);

}  // namespace chromalyst::compare
