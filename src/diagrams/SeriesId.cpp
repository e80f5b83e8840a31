/*
 * Looks up a series' name in a table expanded from the same list as SeriesId, so index equals enum
 * value.
 */
#include "diagrams/SeriesId.h"

namespace chromalyst::diagrams {

std::string_view SeriesName(SeriesId id) {
  static constexpr std::string_view kNames[] = {
#define CHROMALYST_SERIES_NAME(name) #name,
      CHROMALYST_DIAGRAM_SERIES(CHROMALYST_SERIES_NAME)
#undef CHROMALYST_SERIES_NAME
  };
  return kNames[static_cast<std::size_t>(id)];
}

}  // namespace chromalyst::diagrams
