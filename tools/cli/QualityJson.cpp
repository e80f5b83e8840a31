/*
 * Builds the quality command's JSON object by hand. A small Json builder appends key-value pairs,
 * and nested objects are built with their own builders and inserted as raw text. A value that does
 * not apply is passed to JsonDouble as NaN instead of its number.
 */
#include "cli/QualityJson.h"

#include <cmath>
#include <limits>
#include <span>

#include "cli/JsonWriter.h"

namespace chromalyst::cli {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class Json {
 public:
  Json& Number(const char* key, double value) { return Raw(key, JsonDouble(value)); }
  // When known is false, every entry becomes NaN, so the array keeps its full length.
  Json& Numbers(const char* key, std::span<const double> values, bool known) {
    std::string list = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i) list += ',';
      list += JsonDouble(known ? values[i] : kNaN);
    }
    return Raw(key, list + "]");
  }
  Json& Raw(const char* key, const std::string& value) {
    // A size above 1 means something follows the opening brace, so a comma goes before every pair
    // except the first. For example, '{' becomes '{"a":1' and then '{"a":1,"b":2'.
    text_ += (text_.size() > 1 ? "," : "") + JsonString(key) + ":" + value;
    return *this;
  }
  std::string Text() const { return text_ + "}"; }

 private:
  std::string text_ = "{";
};

}  // namespace

std::string QualityJson(const quality::LightQuality& q, const std::vector<std::string>& notes) {
  const bool cct = q.CctDefined();
  const bool gamut = q.tm30.valid;
  const auto known = [](bool ok, double v) { return ok ? v : kNaN; };
  Json json;
  // A defined CCT gates the CRI and fidelity values, and a valid TM-30 result gates rg and the
  // hue-bin arrays.
  json.Number("cct", known(cct, q.cri.cct))
      .Number("instrument_cct", known(q.instrumentCct != 0, q.instrumentCct))
      .Number("duv", known(cct, q.cri.duv))
      .Number("dc", known(cct, q.cri.dc))
      .Number("ra", known(cct, q.cri.ra))
      .Number("r9", known(cct, q.cri.r[8]))
      .Number("rf", known(cct, q.fidelity.rf))
      .Number("rg", known(gamut, q.tm30.rg))
      .Numbers("rf_i", q.fidelity.rfi, cct)
      .Numbers("rf_hj", q.tm30.rfHj, gamut)
      .Numbers("rcs_hj", q.tm30.rcsHj, gamut)
      .Numbers("rhs_hj", q.tm30.rhsHj, gamut);
  static constexpr const char* kNames[colorimetry::kAlphaOpicCount] = {"sc", "mc", "lc", "rh",
                                                                       "mel"};
  Json alpha;
  // Each alpha-opic quantity gets its own nested object, keyed by kNames in index order. All of
  // them share the one valid flag.
  for (int a = 0; a < colorimetry::kAlphaOpicCount; ++a) {
    const bool ok = q.alphaOpic.valid;
    Json one;
    one.Number("irradiance", known(ok, q.alphaOpic.irradiance[a]))
        .Number("edi", known(ok, q.alphaOpic.edi[a]))
        .Number("der", known(ok, q.alphaOpic.der[a]));
    alpha.Raw(kNames[a], one.Text());
  }
  json.Raw("alpha_opic", alpha.Text());
  std::string list = "[";
  // Notes are written as a JSON string array in the order given.
  for (std::size_t i = 0; i < notes.size(); ++i) list += (i ? "," : "") + JsonString(notes[i]);
  json.Raw("notes", list + "]");
  return json.Text();
}

}  // namespace chromalyst::cli
