#pragma once

#include <vector>

#include "diagrams/ToleranceCatalogue.h"
#include "measurement/LocusTable.h"

namespace chromalyst::diagrams {

// Rows 1..65 of the program's spectral-locus table as x, y.
inline std::vector<XyPoint> LocusRows() {
  std::vector<XyPoint> rows;
  for (const measurement::LocusPoint& p : measurement::SpectralLocus()) {
    if (rows.size() == 65) break;
    rows.push_back({p.x, p.y});
  }
  return rows;
}

}  // namespace chromalyst::diagrams
