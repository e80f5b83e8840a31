#pragma once

// Internal to the colorimetry core: the 1 nm values of an interpolated spectrum
// as a linear map of its measured values. Sums over the 1 nm grid can then be
// folded onto the measured points once per grid, and each spectrum on that grid
// (every frame of the instrument) is summed over its own few points.

#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "colorimetry/WeightTable.h"

namespace chromalyst::colorimetry {

class LinearMap {
 public:
  struct Term {
    std::size_t source;
    double weight;
  };
  // rows[j]: the terms of output j.
  LinearMap(std::size_t sources, std::vector<std::vector<Term>> rows);

  std::vector<double> Apply(const std::vector<double>& measured) const;
  // The table's weights moved onto the measured points, made on first use and kept:
  // Folded(t).Sums(v) equals t.Sums(Apply(v)) up to rounding.
  const WeightTable& Folded(const WeightTable& table) const;

 private:
  std::size_t sources_;
  std::vector<std::vector<Term>> rows_;
  mutable std::mutex mutex_;
  mutable std::vector<std::pair<const WeightTable*, std::unique_ptr<WeightTable>>> folded_;
};

}  // namespace chromalyst::colorimetry
