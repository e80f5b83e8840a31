#pragma once

// CIECAM02 and its uniform colour space CAM02-UCS under the viewing conditions
// that colour fidelity prescribes.

#include "colorimetry/Colorimetry.h"

namespace chromalyst::colorimetry {

struct Cam02UcsPoint {  // CAM02-UCS J', a', b'
  double j = 0, a = 0, b = 0;
};

// Converts tristimulus values seen under one adopted white. The conditions are
// fixed: L_A = 100 cd/m², Y_b = 20, average surround (F = 1, c = 0.69,
// N_c = 1) and complete adaptation (D = 1). Values are on the scale where the
// white's Y is 100.
class Cam02Ucs {
 public:
  explicit Cam02Ucs(const XYZ& white);
  Cam02UcsPoint Convert(const XYZ& sample) const;

 private:
  struct Responses {
    double r = 0, g = 0, b = 0;
  };
  Responses Compressed(const XYZ& sample) const;

  double adaptR_ = 1, adaptG_ = 1, adaptB_ = 1;  // D = 1: Y_w / R_w, Y_w / G_w, Y_w / B_w
  double achromaticWhite_ = 1;                   // A_w
};

// Euclidean distance in CAM02-UCS, ΔE'.
double Cam02UcsDistance(const Cam02UcsPoint& p, const Cam02UcsPoint& q);

}  // namespace chromalyst::colorimetry
