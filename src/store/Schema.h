#pragma once

#include <span>

#include "store/Location.h"

namespace chromalyst::store::schema {

// The library's layout as numbered steps: a library records in
// schema_version the last step it has; opening it runs the steps it lacks,
// in order, in one transaction. Steps are never changed once released; a
// new layout is a new step.
struct Step {
  int version;
  std::span<const char* const> sqlite;      // the statements for SQLite
  std::span<const char* const> postgresql;  // and for PostgreSQL
};

std::span<const Step> Steps();
// The version this program writes: the last step's.
int CurrentVersion();

}  // namespace chromalyst::store::schema
