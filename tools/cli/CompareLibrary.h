#pragma once

#include <memory>
#include <string>

#include "compare/References.h"

namespace chromalyst::cli {

// The stored measurements of the library at `db` (empty: the default one),
// opened when the first is asked for; null in a build without the library.
std::unique_ptr<compare::StoredMeasurements> LibraryLights(const std::string& db);

}  // namespace chromalyst::cli
