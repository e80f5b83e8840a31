#pragma once

// What the light-quality window shows, worked out from a LightQuality before
// any widget is touched.

#include <string>
#include <string_view>
#include <vector>

#include "platform/format/NumberFormat.h"
#include "platform/language/Language.h"
#include "quality/LightQuality.h"

namespace chromalyst::quality {

// What the window shows for a quantity that has no value; the notes say why.
inline constexpr std::string_view kNoValue = "\u2014";

struct QualityRow {
  std::string label;
  std::string value;  // kNoValue where the quantity cannot be computed
};

// The rows, in order.
enum class QualityRowIndex {
  Cct,            // computed from the spectrum; every index uses it
  InstrumentCct,  // the one the instrument sent with the frame
  Duv,
  Ra,
  R9,
  Rf,
  Rg,
  MelanopicEdi,
  MelanopicDer,
};
inline constexpr int kQualityRowCount = 9;

struct LightQualityView {
  std::vector<QualityRow> rows;      // in QualityRowIndex order
  std::vector<std::string> notes;    // what limits the values; "All values valid" when nothing
  std::vector<std::string> caption;  // the vector graphic's corner lines
  // Per hue bin of the vector graphic, its local fidelity and chroma shift;
  // the shift is a fraction (-0.12 is 12 % less chroma than the reference),
  // the same unit as the rcs_hj values of `chromalyst-cli quality`. Empty
  // without a gamut result.
  std::vector<std::string> hueBins;
};

// What limits the CIE 13.3 rating of the spectrum, one sentence each (the CCT,
// the reference, the spectrum's range and grid); empty when nothing does. The
// cri command prints these too.
std::vector<std::string> RatingNotes(const LightQuality& q, language::Language lang,
                                     const format::FormatSettings& settings);

LightQualityView MakeLightQualityView(const LightQuality& q, language::Language lang,
                                      const format::FormatSettings& settings);

}  // namespace chromalyst::quality
