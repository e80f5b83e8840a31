#include "colorimetry/SpectralSampling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

#include "colorimetry/LinearMap.h"
#include "colorimetry/RatingGrid.h"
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
    // Tridiagonal system for the second derivatives, ends zero; Thomas algorithm, the
    // eliminated rows kept as pairs (factor, value).
    const std::size_t n = x_.size();
    std::vector<std::pair<double, double>> rows(n, {0.0, 0.0});
    for (std::size_t i = 1; i + 1 < n; ++i) {
      const double h0 = x_[i] - x_[i - 1], h1 = x_[i + 1] - x_[i];
      const double a = h0 / 6, b = (h0 + h1) / 3, upper = h1 / 6;
      const double r = (y_[i + 1] - y_[i]) / h1 - (y_[i] - y_[i - 1]) / h0;
      const double denominator = b - a * rows[i - 1].first;
      rows[i] = {upper / denominator, (r - a * rows[i - 1].second) / denominator};
    }
    for (std::size_t i = n - 2; i >= 1 && i < n; --i)
      m_[i] = rows[i].second - rows[i].first * m_[i + 1];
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

// Sprague's method: the value in interval i (between points i and i + 1) at the fraction
// x of the step is a fifth-degree polynomial of the six points i-2 .. i+3; these are the
// weights of those points (CIE 167's coefficients, in powers of x).
std::array<double, 6> SpragueWeights(double x) {
  static constexpr double kPowers[6][6] = {
      {0, 0, 24, 0, 0, 0},       {2, -16, 0, 16, -2, 0},        {-1, 16, -30, 16, -1, 0},
      {-9, 39, -70, 66, -33, 7}, {13, -64, 126, -124, 61, -12}, {-5, 25, -50, 50, -25, 5}};
  std::array<double, 6> w{};
  double power = 1.0 / 24;
  for (const auto& row : kPowers) {
    for (std::size_t k = 0; k < 6; ++k) w[k] += row[k] * power;
    power *= x;
  }
  return w;
}

// Point k of an n-point grid as terms of the measured values: itself, or beyond the ends
// (k = -2, -1, n, n + 1) the CIE's end rule over the six nearest points.
void AddPointTerms(std::ptrdiff_t k, std::size_t n, double weight,
                   std::vector<LinearMap::Term>& terms) {
  static constexpr std::array<std::array<double, 6>, 4> kEnds{{
      {884, -1960, 3033, -2648, 1080, -180},
      {508, -540, 488, -367, 144, -24},
      {-24, 144, -367, 488, -540, 508},
      {-180, 1080, -2648, 3033, -1960, 884},
  }};
  const auto count = static_cast<std::ptrdiff_t>(n);
  if (k >= 0 && k < count) {
    terms.push_back({static_cast<std::size_t>(k), weight});
    return;
  }
  const auto& c = kEnds[static_cast<std::size_t>(k < 0 ? k + 2 : k - count + 2)];
  const std::size_t from = k < 0 ? 0 : n - 6;
  for (std::size_t j = 0; j < 6; ++j) terms.push_back({from + j, weight * c[j] / 209});
}

// The terms of Sprague's value at `position` (in steps from the first point).
std::vector<LinearMap::Term> SpragueTerms(std::size_t n, double position) {
  const auto last = static_cast<std::ptrdiff_t>(n) - 2;
  const auto i =
      std::clamp(static_cast<std::ptrdiff_t>(std::floor(position)), std::ptrdiff_t{0}, last);
  const std::array<double, 6> w = SpragueWeights(position - static_cast<double>(i));
  std::vector<LinearMap::Term> terms;
  for (std::ptrdiff_t k = 0; k < 6; ++k)
    AddPointTerms(i - 2 + k, n, w[static_cast<std::size_t>(k)], terms);
  return terms;
}

// Sprague's map of an even n-point grid onto 380..780 nm at 1 nm, held beyond its ends.
// Every frame of the instrument has the same grid: the last few maps are kept, and with
// them the tables folded onto their points.
std::shared_ptr<const LinearMap> SpragueMap(std::size_t n, double firstNm, double stepNm) {
  struct Entry {
    std::size_t n;
    double firstNm, stepNm;
    std::shared_ptr<const LinearMap> map;
  };
  static std::mutex mutex;
  static std::vector<Entry> kept;
  constexpr std::size_t kKept = 4;
  const std::lock_guard<std::mutex> lock(mutex);
  for (const Entry& e : kept)
    if (e.n == n && e.firstNm == firstNm && e.stepNm == stepNm) return e.map;
  const double lastNm = firstNm + stepNm * static_cast<double>(n - 1);
  std::vector<std::vector<LinearMap::Term>> rows(kRatingPoints1nm);
  for (std::size_t j = 0; j < rows.size(); ++j) {
    const double nm = kRatingStartNm + static_cast<double>(j);
    if (nm <= firstNm) {
      rows[j] = {{0, 1.0}};
    } else if (nm >= lastNm) {
      rows[j] = {{n - 1, 1.0}};
    } else {
      rows[j] = SpragueTerms(n, (nm - firstNm) / stepNm);
    }
  }
  kept.insert(kept.begin(),
              {n, firstNm, stepNm, std::make_shared<const LinearMap>(n, std::move(rows))});
  if (kept.size() > kKept) kept.pop_back();
  return kept.front().map;
}

}  // namespace

// CIE 015:2004 §3.1: the components are interpolated linearly between their tabulated rows.
const std::array<std::vector<double>, 3>& DaylightComponentsOnGrid(double stepNm) {
  const auto make = [](double step) {
    std::array<std::vector<double>, 3> c;
    for (std::size_t i = 0; i < c.size(); ++i)
      c[i] = DaylightComponent(static_cast<int>(i))
                 .Resampled(kRatingStartNm, kRatingEndNm, step)
                 .values;
    return c;
  };
  static const auto five = make(5);
  static const auto one = make(1);
  return stepNm == 5 ? five : one;
}

// CIE 167:2005 (Sprague 1880): the fifth-degree polynomial through the six points around
// the interval; two points are added beyond each end with the CIE's end coefficients.
double SpragueAt(const std::vector<double>& values, double firstNm, double stepNm, double nm) {
  if (values.size() < 6) throw Error("Sprague interpolation needs at least six points.");
  double sum = 0;
  for (const LinearMap::Term& t : SpragueTerms(values.size(), (nm - firstNm) / stepNm))
    sum += t.weight * values[t.source];
  return sum;
}

GridTables MakeGridTables(WeightTable weights, double stepNm) {
  GridTables t{std::move(weights), {}};
  const auto& components = DaylightComponentsOnGrid(stepNm);
  for (std::size_t i = 0; i < 3; ++i) t.daylight[i] = t.weights.Sums(components[i]);
  return t;
}

std::vector<double> SumsOf(const RatingSpectrum& s, const WeightTable& table) {
  if (s.OnFiveNanometrePoints()) return table.Sums(s.at5nm);
  if (s.map) return s.map->Folded(table).Sums(s.measured);
  return table.Sums(s.at1nm);
}

// What a rating needs of a spectrum (the limits and why are in the header).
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
    r.map = SpragueMap(w.size(), w.front(), step);
    r.measured = s.values;
    r.at1nm = r.map->Apply(s.values);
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
