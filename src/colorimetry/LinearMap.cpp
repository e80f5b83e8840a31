/*
 * Applies a sparse linear map from measured values to output points. Folded pushes a weight table
 * back through that map once per table, so later sums can run over the few measured points. Folded
 * tables are cached by the table's address under a mutex, which means a table must outlive this
 * map.
 */
#include "colorimetry/LinearMap.h"

namespace chromalyst::colorimetry {

LinearMap::LinearMap(std::size_t sources, std::vector<std::vector<Term>> rows)
    : sources_(sources), rows_(std::move(rows)) {}

std::vector<double> LinearMap::Apply(const std::vector<double>& measured) const {
  std::vector<double> out(rows_.size(), 0.0);
  for (std::size_t j = 0; j < rows_.size(); ++j)
    for (const Term& t : rows_[j]) out[j] += t.weight * measured[t.source];
  return out;
}

const WeightTable& LinearMap::Folded(const WeightTable& table) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [from, folded] : folded_)
    if (from == &table) return *folded;
  auto folded = std::make_unique<WeightTable>(sources_, table.Columns());
  // Each folded weight is the sum over outputs j of a term's weight times row j of the table: a
  // term (source 2, weight 0.5) in row 0 adds 0.5·At(0, c) to source 2, column c.
  for (std::size_t j = 0; j < rows_.size(); ++j)
    for (const Term& t : rows_[j])
      for (std::size_t c = 0; c < table.Columns(); ++c)
        folded->Add(t.source, c, t.weight * table.At(j, c));
  folded_.emplace_back(&table, std::move(folded));
  return *folded_.back().second;
}

}  // namespace chromalyst::colorimetry
