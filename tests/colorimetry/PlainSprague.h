#pragma once

// Sprague (1880) interpolation as CIE 167:2005 prints it, written out plainly
// for the tests' own computations (it shares no code with src/): the evenly
// spaced values are extended by two points at each end with the CIE's end
// coefficients, then each interval gets the fifth-degree polynomial of the
// six points around it. Outside the data the end values are held.
#include <cmath>
#include <vector>

namespace chromalyst::testing {

inline double PlainSprague(const std::vector<double>& y, double x0, double h, double x) {
  const int n = static_cast<int>(y.size());
  if (x <= x0) return y.front();
  if (x >= x0 + h * (n - 1)) return y.back();
  const double c[4][6] = {{884, -1960, 3033, -2648, 1080, -180},
                          {508, -540, 488, -367, 144, -24},
                          {-24, 144, -367, 488, -540, 508},
                          {-180, 1080, -2648, 3033, -1960, 884}};
  std::vector<double> p(y.size() + 4);
  for (int k = 0; k < n; ++k) p[k + 2] = y[k];
  for (int j = 0; j < 6; ++j) {
    p[0] += c[0][j] * y[j] / 209;
    p[1] += c[1][j] * y[j] / 209;
    p[n + 2] += c[2][j] * y[n - 6 + j] / 209;
    p[n + 3] += c[3][j] * y[n - 6 + j] / 209;
  }
  int i = static_cast<int>((x - x0) / h);
  if (i > n - 2) i = n - 2;
  const double t = (x - x0) / h - i;
  const double* q = &p[i];  // q[0..5] = y[i-2] .. y[i+3]
  const double a1 = (2 * q[0] - 16 * q[1] + 16 * q[3] - 2 * q[4]) / 24;
  const double a2 = (-q[0] + 16 * q[1] - 30 * q[2] + 16 * q[3] - q[4]) / 24;
  const double a3 = (-9 * q[0] + 39 * q[1] - 70 * q[2] + 66 * q[3] - 33 * q[4] + 7 * q[5]) / 24;
  const double a4 = (13 * q[0] - 64 * q[1] + 126 * q[2] - 124 * q[3] + 61 * q[4] - 12 * q[5]) / 24;
  const double a5 = (-5 * q[0] + 25 * q[1] - 50 * q[2] + 50 * q[3] - 25 * q[4] + 5 * q[5]) / 24;
  return q[2] + a1 * t + a2 * t * t + a3 * t * t * t + a4 * t * t * t * t + a5 * t * t * t * t * t;
}

}  // namespace chromalyst::testing
