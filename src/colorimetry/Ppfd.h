#pragma once

// Photon flux and irradiance of a light source from its relative spectrum and its
// illuminance.

#include "colorimetry/Colorimetry.h"

namespace chromalyst::colorimetry {

struct PhotonFluxResult {
  bool valid = false;     // false when the spectrum has no luminous part to scale by
  double blue = 0;        // µmol/s/m², 400-500 nm
  double green = 0;       // µmol/s/m², 500-600 nm
  double red = 0;         // µmol/s/m², 600-700 nm
  double par = 0;         // µmol/s/m², 400-700 nm (photosynthetically active radiation)
  double irradiance = 0;  // Ee, W/m², 380-780 nm
};

// The relative spectrum resampled linearly to 1 nm over 380-780 nm (edges held) and
// scaled so that 683 lm/W · ∫S·ȳ dλ equals `illuminanceLux`; photon flux
// ∫S·λ/(h·c·N_A) dλ per band; trapezoid sums at 1 nm.
PhotonFluxResult PhotonFlux(const Spectrum& relative, double illuminanceLux);

}  // namespace chromalyst::colorimetry
