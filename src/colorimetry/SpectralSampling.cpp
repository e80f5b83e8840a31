#include "colorimetry/SpectralSampling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "platform/Error.h"

namespace chromalyst::colorimetry {
namespace {

// Wavelengths rounded to 0.1 nm (as the instrument sends them) still make an even grid.
constexpr double kEvenGridToleranceNm = 0.05 + 1e-4;
constexpr double kOnGridEpsilon = 1e-9;

std::string Nm(double nm) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", nm);
  return text;
}

double IndexOf1nm(double nm) {
  return nm - kRatingStartNm;
}

// Held values beyond the measured range (CIE 015: the nearest measured value).
template <class Inside>
std::vector<double> OnNanometres(const Spectrum& s, Inside inside) {
  std::vector<double> out(kRatingPoints1nm);
  for (std::size_t j = 0; j < out.size(); ++j) {
    const double nm = kRatingStartNm + static_cast<double>(j);
    out[j] = nm <= s.wavelengths.front()  ? s.values.front()
             : nm >= s.wavelengths.back() ? s.values.back()
                                          : inside(nm);
  }
  return out;
}

// Summation at the spectrum's own points with the 1 nm tables interpolated linearly
// between their rows equals summing at 1 nm these triangular shares of the points
// (each point weighted by its trapezoid width). Beyond both ends the grid goes on at its
// end steps with the held edge values.
std::vector<double> Binned(const Spectrum& s) {
  std::vector<double> out(kRatingPoints1nm, 0.0);
  const auto add = [&](double nm, double weighted) {
    const double floor = std::floor(nm);
    const double t = nm - floor;
    const double index = IndexOf1nm(floor);
    if (index >= 0 && index < static_cast<double>(out.size()))
      out[static_cast<std::size_t>(index)] += weighted * (1 - t);
    if (t > 0 && index + 1 >= 0 && index + 1 < static_cast<double>(out.size()))
      out[static_cast<std::size_t>(index + 1)] += weighted * t;
  };
  const auto& w = s.wavelengths;
  const auto& v = s.values;
  const std::size_t n = w.size();
  for (std::size_t k = 0; k < n; ++k) {
    const double left = k > 0 ? w[k] - w[k - 1] : w[1] - w[0];
    const double right = k + 1 < n ? w[k + 1] - w[k] : w[n - 1] - w[n - 2];
    add(w[k], v[k] * 0.5 * (left + right));
  }
  // The continued grid only matters within 2 nm of the ends (the triangles are 2 nm wide).
  const double firstStep = std::max(w[1] - w[0], 1e-3);
  const double lastStep = std::max(w[n - 1] - w[n - 2], 1e-3);
  for (double nm = w[0] - firstStep; nm > w[0] - 2; nm -= firstStep) add(nm, v[0] * firstStep);
  for (double nm = w[n - 1] + lastStep; nm < w[n - 1] + 2; nm += lastStep)
    add(nm, v[n - 1] * lastStep);
  for (std::size_t j = 0; j < out.size(); ++j) {
    const double nm = kRatingStartNm + static_cast<double>(j);
    if (nm <= w[0] - 1) out[j] = v[0];
    if (nm >= w[n - 1] + 1) out[j] = v[n - 1];
  }
  return out;
}

// A natural cubic spline through every point (CIE 015's method for uneven data).
class NaturalSpline {
 public:
  explicit NaturalSpline(const Spectrum& s) : x_(s.wavelengths), y_(s.values), m_(x_.size(), 0) {
    const std::size_t n = x_.size();
    // Tridiagonal system for the second derivatives, ends zero; Thomas algorithm.
    std::vector<double> c(n, 0), d(n, 0);
    for (std::size_t i = 1; i + 1 < n; ++i) {
      const double h0 = x_[i] - x_[i - 1], h1 = x_[i + 1] - x_[i];
      const double a = h0 / 6, b = (h0 + h1) / 3, upper = h1 / 6;
      const double r = (y_[i + 1] - y_[i]) / h1 - (y_[i] - y_[i - 1]) / h0;
      const double denominator = b - a * c[i - 1];
      c[i] = upper / denominator;
      d[i] = (r - a * d[i - 1]) / denominator;
    }
    for (std::size_t i = n - 1; i-- > 1;) m_[i] = d[i] - c[i] * m_[i + 1];
  }
  double operator()(double nm) const {
    const auto upper = std::upper_bound(x_.begin(), x_.end(), nm);
    const std::size_t i = std::min(static_cast<std::size_t>(upper - x_.begin()), x_.size() - 1) - 1;
    const double h = x_[i + 1] - x_[i];
    const double a = (x_[i + 1] - nm) / h, b = (nm - x_[i]) / h;
    return a * y_[i] + b * y_[i + 1] +
           ((a * a * a - a) * m_[i] + (b * b * b - b) * m_[i + 1]) * h * h / 6;
  }

 private:
  const std::vector<double>& x_;
  const std::vector<double>& y_;
  std::vector<double> m_;
};

bool EvenlySpaced(const std::vector<double>& w) {
  const double step = (w.back() - w.front()) / static_cast<double>(w.size() - 1);
  for (std::size_t i = 0; i < w.size(); ++i) {
    if (std::abs(w[i] - (w.front() + step * static_cast<double>(i))) > kEvenGridToleranceNm)
      return false;
  }
  return true;
}

bool OnFiveNanometrePoints(const std::vector<double>& w) {
  for (std::size_t i = 0; i < w.size(); ++i) {
    if (std::abs(w[i] / 5 - std::round(w[i] / 5)) > kOnGridEpsilon) return false;
    if (i > 0 && std::abs(w[i] - w[i - 1] - 5) > kOnGridEpsilon) return false;
  }
  return true;
}

}  // namespace

// CIE 167:2005 (Sprague 1880): the fifth-degree polynomial through the six points around
// the interval; two points are added beyond each end with the CIE's end coefficients.
double SpragueAt(const std::vector<double>& values, double firstNm, double stepNm, double nm) {
  static constexpr std::array<std::array<double, 6>, 4> kEnds{{
      {884, -1960, 3033, -2648, 1080, -180},
      {508, -540, 488, -367, 144, -24},
      {-24, 144, -367, 488, -540, 508},
      {-180, 1080, -2648, 3033, -1960, 884},
  }};
  const auto n = static_cast<std::ptrdiff_t>(values.size());
  if (n < 6) throw Error("Sprague interpolation needs at least six points.");
  const double position = (nm - firstNm) / stepNm;
  const auto i =
      std::clamp(static_cast<std::ptrdiff_t>(std::floor(position)), std::ptrdiff_t{0}, n - 2);
  const double x = position - static_cast<double>(i);
  const auto at = [&](std::ptrdiff_t k) {
    if (k >= 0 && k < n) return values[static_cast<std::size_t>(k)];
    const auto& c = kEnds[static_cast<std::size_t>(k < 0 ? k + 2 : k - n + 2)];
    const std::ptrdiff_t from = k < 0 ? 0 : n - 6;
    double sum = 0;
    for (std::size_t j = 0; j < 6; ++j)
      sum += c[j] * values[static_cast<std::size_t>(from + static_cast<std::ptrdiff_t>(j))];
    return sum / 209;
  };
  const double m2 = at(i - 2), m1 = at(i - 1), p0 = at(i), p1 = at(i + 1), p2 = at(i + 2),
               p3 = at(i + 3);
  const double a1 = (2 * m2 - 16 * m1 + 16 * p1 - 2 * p2) / 24;
  const double a2 = (-m2 + 16 * m1 - 30 * p0 + 16 * p1 - p2) / 24;
  const double a3 = (-9 * m2 + 39 * m1 - 70 * p0 + 66 * p1 - 33 * p2 + 7 * p3) / 24;
  const double a4 = (13 * m2 - 64 * m1 + 126 * p0 - 124 * p1 + 61 * p2 - 12 * p3) / 24;
  const double a5 = (-5 * m2 + 25 * m1 - 50 * p0 + 50 * p1 - 25 * p2 + 5 * p3) / 24;
  return p0 + x * (a1 + x * (a2 + x * (a3 + x * (a4 + x * a5))));
}

// CIE 015:2018 §7.1 on what a summation needs; the limits are the rating's own (see header).
std::string RatingRefusal(const Spectrum& s) {
  const auto& w = s.wavelengths;
  if (s.values.size() != w.size()) {
    return "The spectrum has " + std::to_string(w.size()) + " wavelengths but " +
           std::to_string(s.values.size()) + " values.";
  }
  for (std::size_t i = 0; i < w.size(); ++i) {
    if (!std::isfinite(w[i]) || !std::isfinite(s.values[i]))
      return "The spectrum holds a value that is not a number.";
    if (i > 0 && !(w[i] > w[i - 1])) return "The wavelengths of the spectrum do not ascend.";
  }
  if (w.size() < kMinRatingPoints) {
    return "The spectrum has " + std::to_string(w.size()) + (w.size() == 1 ? " point" : " points") +
           "; rating a light needs at least " + std::to_string(kMinRatingPoints) + ".";
  }
  if (w.front() > kCoreStartNm || w.back() < kCoreEndNm) {
    return "The spectrum covers " + Nm(w.front()) + " to " + Nm(w.back()) +
           " nm; rating a light needs all of " + Nm(kCoreStartNm) + " to " + Nm(kCoreEndNm) +
           " nm measured.";
  }
  for (std::size_t i = 1; i < w.size(); ++i) {
    const bool inCore = w[i] > kCoreStartNm && w[i - 1] < kCoreEndNm;
    if (inCore && w[i] - w[i - 1] > kMaxRatingStepNm) {
      return "The spectrum steps " + Nm(w[i] - w[i - 1]) + " nm from " + Nm(w[i - 1]) + " to " +
             Nm(w[i]) + " nm; rating a light needs steps of " + Nm(kMaxRatingStepNm) +
             " nm or less within " + Nm(kCoreStartNm) + " to " + Nm(kCoreEndNm) + " nm.";
    }
  }
  return {};
}

RatingSpectrum PrepareForRating(const Spectrum& s) {
  if (const std::string refusal = RatingRefusal(s); !refusal.empty()) throw Error(refusal);
  const auto& w = s.wavelengths;
  RatingSpectrum r;
  r.firstNm = w.front();
  r.lastNm = w.back();
  for (std::size_t i = 1; i < w.size(); ++i) {
    if (w[i] > kRatingStartNm && w[i - 1] < kRatingEndNm)
      r.widestStepNm = std::max(r.widestStepNm, w[i] - w[i - 1]);
  }
  double widest = 0;
  for (std::size_t i = 1; i < w.size(); ++i) widest = std::max(widest, w[i] - w[i - 1]);

  if (widest <= 1 + kOnGridEpsilon) {
    r.resampling = Resampling::Binned;
    r.at1nm = Binned(s);
  } else if (EvenlySpaced(w) && w.size() >= 6) {
    r.resampling = Resampling::Sprague;
    const double step = (w.back() - w.front()) / static_cast<double>(w.size() - 1);
    r.at1nm = OnNanometres(s, [&](double nm) { return SpragueAt(s.values, w.front(), step, nm); });
    if (OnFiveNanometrePoints(w)) {
      r.at5nm.resize(kRatingPoints5nm);
      for (std::size_t j = 0; j < r.at5nm.size(); ++j)
        r.at5nm[j] = s.At(kRatingStartNm + 5.0 * static_cast<double>(j));
    }
  } else {
    r.resampling = Resampling::Spline;
    const NaturalSpline spline(s);
    r.at1nm = OnNanometres(s, [&](double nm) { return spline(nm); });
  }
  return r;
}

}  // namespace chromalyst::colorimetry
