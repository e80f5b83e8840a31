#pragma once

// CIECAM02 and its uniform colour space CAM02-UCS under the viewing conditions
// that colour fidelity prescribes.

#include "colorimetry/Colorimetry.h"

namespace chromalyst::colorimetry {

struct Cam02UcsPoint {  // CAM02-UCS J', a', b'
  double j = 0, a = 0, b = 0;
};

struct Cam02Appearance {  // CIECAM02 lightness J, chroma C, hue angle h (degrees), colourfulness M
  double j = 0, c = 0, h = 0, m = 0;
};

// The viewing conditions; the defaults are those colour fidelity prescribes:
// L_A = 100 cd/m², Y_b = 20, average surround (F = 1, c = 0.69, N_c = 1) and
// complete adaptation (D = 1).
struct Cam02Conditions {
  double adaptingLuminance = 100;  // L_A, cd/m²
  double background = 20;          // Y_b
  double surroundC = 0.69;
  double surroundNc = 1.0;
  double degreeOfAdaptation = 1.0;  // D
};

// Converts tristimulus values seen under one adopted white, on the scale
// where the white's Y is 100.
class Cam02Ucs {
 public:
  explicit Cam02Ucs(const XYZ& white, const Cam02Conditions& conditions = {});
  Cam02UcsPoint Convert(const XYZ& sample) const;
  Cam02Appearance Appearance(const XYZ& sample) const;

 private:
  struct Responses {
    double r = 0, g = 0, b = 0;
  };
  Responses Compressed(const XYZ& sample) const;

  Cam02Conditions conditions_;
  double fl_ = 0, n_ = 0, nbb_ = 0, cz_ = 0, flq_ = 0, cMul_ = 0;
  double adaptR_ = 1, adaptG_ = 1, adaptB_ = 1;  // Y_w·D / R_w + 1 − D, ...
  double achromaticWhite_ = 1;                   // A_w
};

// Euclidean distance in CAM02-UCS, ΔE'.
double Cam02UcsDistance(const Cam02UcsPoint& p, const Cam02UcsPoint& q);

}  // namespace chromalyst::colorimetry
