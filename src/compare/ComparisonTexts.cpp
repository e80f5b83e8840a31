/*
 * Turns the differences and a reference's own values into display strings with fixed decimals per
 * field. It writes kNotComputed wherever a value is absent or not finite, so the window and the
 * report show the same text.
 */
#include "compare/ComparisonTexts.h"

#include <cmath>
#include <optional>

namespace chromalyst::compare {

namespace {

std::string Fixed(double value, int decimals, const format::FormatSettings& settings) {
  // Infinite and NaN values never reach the formatter.
  if (!std::isfinite(value)) return kNotComputed;
  // For 4 decimals the pattern is "%1.4f", which is filled with the value under the given
  // settings.
  const std::string pattern = "%1." + std::to_string(decimals) + "f";
  return format::FormatPattern(pattern, {value}, settings);
}

std::string Fixed(const std::optional<double>& value, int decimals,
                  const format::FormatSettings& settings) {
  return value ? Fixed(*value, decimals, settings) : kNotComputed;
}

// Rounds half away from zero (4999.5 K becomes 5000) and does not use the format settings.
std::string Whole(const std::optional<double>& value) {
  if (!value || !std::isfinite(*value)) return kNotComputed;
  return format::FormatWhole(std::llround(*value));
}

}  // namespace

DifferenceTexts FormatDifferences(const Differences& d, const format::FormatSettings& settings) {
  DifferenceTexts t;
  t.dx = Fixed(d.dx, 4, settings);
  t.dy = Fixed(d.dy, 4, settings);
  t.duvPrime = Fixed(d.duvPrime, 4, settings);
  t.dcct = Whole(d.dcct);
  t.dcctPercent = Fixed(d.dcctPercent, 1, settings);
  t.dduv = Fixed(d.dduv, 4, settings);
  t.photometricRatio = Fixed(d.photometricRatio, 3, settings);
  t.ssi = Whole(d.ssi);
  // Without a spectral ratio, both of its texts are kNotComputed.
  if (d.spectralRatio) {
    t.ratioDeviation = Fixed(d.spectralRatio->largestDeviation, 3, settings);
    t.ratioDeviationNm = Fixed(d.spectralRatio->largestDeviationNm, 1, settings);
  } else {
    t.ratioDeviation = t.ratioDeviationNm = kNotComputed;
  }
  return t;
}

ReferenceTexts FormatReference(const Light& reference, const format::FormatSettings& settings) {
  ReferenceTexts t;
  t.x = Fixed(reference.xy.x, 4, settings);
  t.y = Fixed(reference.xy.y, 4, settings);
  t.u = Fixed(reference.uv.u, 4, settings);
  t.v = Fixed(reference.uv.v, 4, settings);
  // A CCT is written only when the reference's CCT result is valid.
  t.cct = reference.cct.valid ? Whole(reference.cct.cct) : kNotComputed;
  return t;
}

std::string FormatMaxDuvPrime(double radius, const format::FormatSettings& settings) {
  return Fixed(radius, 4, settings);
}

}  // namespace chromalyst::compare
