#pragma once

// Internal to the colorimetry core: products of CIE tables (sample × colour-
// matching function) on a wavelength grid, summed against spectra.

#include <cstddef>
#include <vector>

namespace chromalyst::colorimetry {

class WeightTable {
 public:
  WeightTable(std::size_t points, std::size_t columns)
      : points_(points), columns_(columns), weights_(points * columns, 0.0) {}

  std::size_t Points() const { return points_; }
  std::size_t Columns() const { return columns_; }
  double At(std::size_t point, std::size_t column) const {
    return weights_[point * columns_ + column];
  }
  void Set(std::size_t point, std::size_t column, double weight) {
    weights_[point * columns_ + column] = weight;
  }
  void Add(std::size_t point, std::size_t column, double weight) {
    weights_[point * columns_ + column] += weight;
  }

  // Column c of the result is Σ_i s[i]·w[i][c]. The spectrum is walked point by point and
  // every column is a running sum in wavelength order: the inner loop over the columns
  // vectorises without reordering any sum.
  std::vector<double> Sums(const std::vector<double>& s) const {
    std::vector<double> out(columns_, 0.0);
    double* sums = out.data();
    for (std::size_t i = 0; i < points_; ++i) {
      const double power = s[i];
      const double* row = weights_.data() + i * columns_;
      for (std::size_t c = 0; c < columns_; ++c) sums[c] += power * row[c];
    }
    return out;
  }

 private:
  std::size_t points_;
  std::size_t columns_;
  std::vector<double> weights_;
};

}  // namespace chromalyst::colorimetry
