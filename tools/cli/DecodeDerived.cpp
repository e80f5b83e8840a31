/*
 * Backs decode --derived. CheckRgbChoice validates the model and white against the measurement
 * tables and fills in a default white. FrameDeriver then runs ProcessFrame over each frame body
 * with a fixed context and a state_ that carries over from frame to frame, so one deriver must see
 * the frames in their order. DerivedFrameJson adds the resulting values to the frame's JSON
 * object.
 */
#include "cli/DecodeDerived.h"

#include <algorithm>

#include "cli/JsonWriter.h"
#include "measurement/RgbModel.h"

namespace chromalyst::cli {

std::optional<std::string> CheckRgbChoice(const std::string& model, std::string& white) {
  const auto& models = measurement::RgbModelItems();
  if (std::find(models.begin(), models.end(), model) == models.end()) {
    std::string known;
    // The known names are listed as "'a', 'b', 'c'" so the complaint names every valid choice.
    for (const std::string& m : models) known += (known.empty() ? "'" : ", '") + m + "'";
    return "unknown RGB model '" + model + "' (known: " + known + ")";
  }
  const measurement::ModelChange chosen = measurement::ComboBox4Change(model);
  // The caller's white is overwritten here, so after this call it holds the model's default.
  if (white.empty()) white = chosen.ComboBox2;
  const auto& whites = chosen.ComboBox2Items;
  if (std::find(whites.begin(), whites.end(), white) == whites.end()) {
    std::string known;
    for (const std::string& w : whites) known += (known.empty() ? "'" : ", '") + w + "'";
    return "model '" + model + "' takes the white " + known + ", not '" + white + "'";
  }
  return std::nullopt;
}

FrameDeriver::FrameDeriver(std::string model, std::string white)
    : model_(std::move(model)), white_(std::move(white)) {
  // The locus table is built once here and reused by every Derive call.
  state_.locus = measurement::BuildLocusTable({});
}

std::optional<DerivedValues> FrameDeriver::Derive(const DecodedFrame& frame) {
  // Only ComboBox4 and ComboBox2 vary, taken from the constructor; the other fields are the same
  // for each frame.
  const measurement::FrameContext context{.lblVisual = "1",
                                          .lblMode = "0",
                                          .lblLand = "eng",
                                          .ComboBox1 = "CIE 1931",
                                          .ComboBox4 = model_,
                                          .ComboBox2 = white_,
                                          .format = {}};
  // state_ is updated even for a bad frame; its measurement is read only when the update reports
  // good.
  const measurement::FrameUpdate update = measurement::ProcessFrame(frame.body, context, state_);
  if (!update.good) return std::nullopt;
  const TMeasurement& m = state_.measurement;
  DerivedValues d;
  d.R = m.RgbR;
  d.G = m.RgbG;
  d.B = m.RgbB;
  // When R + G + B is 0, for example R = G = B = 0, r and g stay empty and print as null.
  if (m.RgbR + m.RgbG + m.RgbB != 0) {
    d.r = m.RgbChromaR;
    d.g = m.RgbChromaG;
  }
  d.wavelength = m.Wavelength;
  // Any non-zero kind maps to 1, so the JSON only ever holds 0 or 1.
  d.wavelengthKind = m.WavelengthKind == 0 ? 0 : 1;
  d.purity = m.Purity;
  return d;
}

std::string DerivedFrameJson(const DecodedFrame& frame,
                             const std::optional<DerivedValues>& derived) {
  JsonObject o = FrameJsonObject(frame);
  if (derived) {
    JsonObject rgb;
    rgb.AddFixedPoint("R", derived->R)
        .AddFixedPoint("G", derived->G)
        .AddFixedPoint("B", derived->B);
    // r and g share one path: the value when present, otherwise null, so both keys are always in
    // the rgb object.
    for (const auto& [key, value] : {std::pair{"r", derived->r}, std::pair{"g", derived->g}}) {
      if (value)
        rgb.AddFixedPoint(key, *value);
      else
        rgb.AddNull(key);
    }
    o.AddObject("rgb", rgb)
        .AddInt("wavelength", derived->wavelength)
        .AddInt("wavelength_kind", derived->wavelengthKind)
        .AddDouble("purity", derived->purity);
  }
  return o.Text();
}

}  // namespace chromalyst::cli
