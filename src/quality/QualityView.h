#pragma once

// What the light-quality window shows, worked out from a LightQuality before
// any widget is touched.

#include <string>
#include <vector>

#include "platform/format/NumberFormat.h"
#include "platform/language/Language.h"
#include "quality/LightQuality.h"

namespace chromalyst::quality {

struct QualityRow {
  std::string label;
  std::string value;  // "NaN" where the quantity cannot be computed
};

struct LightQualityView {
  std::vector<QualityRow> rows;      // CCT, Duv, Ra, R9, Rf, Rg, melanopic EDI, melanopic DER
  std::vector<std::string> notes;    // what limits the values; "All values valid" when nothing
  std::vector<std::string> caption;  // the vector graphic's corner lines
};

LightQualityView MakeLightQualityView(const LightQuality& q, language::Language lang,
                                      const format::FormatSettings& settings);

}  // namespace chromalyst::quality
