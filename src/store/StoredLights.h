#pragma once

// Stored measurements as lights to compare: the library's side of
// compare::StoredMeasurements.

#include <memory>
#include <optional>
#include <string>

#include "compare/References.h"
#include "store/Location.h"
#include "store/Measurement.h"
#include "store/Store.h"

namespace chromalyst::store {

// A measurement as compare sees it: x, y, u', v' as stored, its value by its
// head, its spectrum.
compare::Light LightOfMeasurement(const Measurement& m);

// The measurements of a library, which is opened (existing only) when the
// first one is asked for, or of a library already open.
class StoredLights final : public compare::StoredMeasurements {
 public:
  explicit StoredLights(Location where) : where_(std::move(where)) {}
  explicit StoredLights(Store& open) : open_(&open) {}

  std::optional<compare::Light> Find(std::int64_t id) override;

 private:
  Location where_;
  std::unique_ptr<Store> owned_;
  Store* open_ = nullptr;
};

}  // namespace chromalyst::store
