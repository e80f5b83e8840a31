#pragma once

#include <string>

#include "cli/JsonWriter.h"
#include "store/Measurement.h"

namespace chromalyst::cli {

// A stored measurement as one JSON object: id, taken_at (ISO 8601, UTC),
// sample, note, operator, instrument, port, file, then the keys `decode
// --json` uses for the same values (kind, value, X, Y, Z, x, y, u, v, cct,
// wavelength, wavelength_kind, purity), with unit, duv, ra, r9, rf, rg and
// mel_edi; null where a value is not defined. With `full`, also wavelengths,
// values (the spectrum) and frame (the bytes as received, in hex).
JsonObject MeasurementJsonObject(const store::Measurement& m, bool full);
std::string MeasurementJson(const store::Measurement& m, bool full = false);

// A number as the library holds it: a value that came as a 32-bit float from
// the instrument is written as decode writes it (0.3125, not 0.31250000...).
std::string NumberText(double value);

// The readable table: a header and one row a measurement, local times.
std::string MeasurementTableHeader();
std::string MeasurementTableRow(const store::Measurement& m);

// Padded or cut to `width` characters (UTF-8 aware), for table columns.
std::string Column(const std::string& text, std::size_t width);

}  // namespace chromalyst::cli
