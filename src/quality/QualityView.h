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
  // Per hue bin of the vector graphic, its local fidelity and chroma shift;
  // the shift is a fraction (-0.12 is 12 % less chroma than the reference),
  // the same unit as the rcs_hj values of `chromalyst-cli quality`. Empty
  // without a gamut result.
  std::vector<std::string> hueBins;
};

LightQualityView MakeLightQualityView(const LightQuality& q, language::Language lang,
                                      const format::FormatSettings& settings);

}  // namespace chromalyst::quality
