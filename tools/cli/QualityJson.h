#pragma once

#include <string>
#include <vector>

#include "quality/LightQuality.h"

namespace chromalyst::cli {

// The light-quality set as one JSON object on one line: cct (from the
// spectrum), instrument_cct (the frame's; null for a spectrum file), duv, dc,
// ra, r9, rf, rg, rf_i[99], rf_hj[16], rcs_hj[16] (fractions of the reference
// chroma, as the window's hue-bin texts), rhs_hj[16], alpha_opic {sc, mc,
// lc, rh, mel: {irradiance, edi, der}}, notes. What cannot be computed is null.
std::string QualityJson(const quality::LightQuality& q, const std::vector<std::string>& notes);

}  // namespace chromalyst::cli
