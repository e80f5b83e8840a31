/*
 * Converts stored measurements into compare::Light values and serves them by id through
 * compare::StoredMeasurements. A StoredLights built from a location opens that library only on the
 * first Find; one built from an open Store uses it directly.
 */
#include "store/StoredLights.h"

namespace chromalyst::store {

compare::Light LightOfMeasurement(const Measurement& m) {
  // A missing quantity is read as 0.
  const auto value = [&](Quantity q) { return m[q].value_or(0.0); };
  std::optional<compare::PhotometricValue> photometric;
  // A photometric value exists only when both the head and Value are present. The head, cast to
  // uint8, names its kind.
  if (m.head && m[Quantity::Value]) {
    photometric =
        compare::PhotometricOfKind(static_cast<std::uint8_t>(*m.head), value(Quantity::Value));
  }
  colorimetry::Spectrum spectrum;
  // Wavelengths and values of different lengths give an empty spectrum.
  if (m.wavelengths.size() == m.spectrum.size()) {
    spectrum.wavelengths.assign(m.wavelengths.begin(), m.wavelengths.end());
    spectrum.values.assign(m.spectrum.begin(), m.spectrum.end());
  }
  return compare::LightOfValues({value(Quantity::ChromaX), value(Quantity::ChromaY)},
                                {value(Quantity::ChromaU), value(Quantity::ChromaV)}, photometric,
                                std::move(spectrum));
}

std::optional<compare::Light> StoredLights::Find(std::int64_t id) {
  // The first Find opens the library and keeps it in owned_. Later calls reuse it.
  if (open_ == nullptr) {
    owned_ = Store::Open(where_, OpenMode::ExistingOnly);
    open_ = owned_.get();
  }
  const std::optional<Measurement> m = open_->Load(id);
  if (!m) return std::nullopt;
  return LightOfMeasurement(*m);
}

}  // namespace chromalyst::store
