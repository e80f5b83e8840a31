/*
 * Shared checks for spectra read from text: a locale-independent number reader, a prefix that
 * places a message at a line, a validator that appends one point, and a final check of the whole
 * spectrum. Each failure throws Error naming the origin, and for points the line.
 */
#include "spectra/SpectrumChecks.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>

#include "platform/Error.h"

namespace chromalyst::spectra {

std::string LinePlace(const std::string& origin, std::size_t line) {
  return origin + ": line " + std::to_string(line) + ": ";
}

bool ReadNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  // The decimal point whatever locale the program runs under.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  const std::string copy(text);  // strtod needs the terminating zero
  char* end = nullptr;
  out = strtod_l(copy.c_str(), &end, cLocale);
  // True only when strtod consumed every character: "0.5" passes, while "0.5x" and "0.5 " fail.
  return end == copy.c_str() + copy.size();
}

void AddPoint(colorimetry::Spectrum& s, double nm, double value, const std::string& place) {
  if (!std::isfinite(nm)) throw Error(place + "the wavelength is not a finite number");
  if (nm <= 0) throw Error(place + "the wavelength must be positive");
  if (!std::isfinite(value)) throw Error(place + "the value is not a finite number");
  if (value < 0) throw Error(place + "the value must not be negative");
  if (value > kLargestSpectralValue) {
    throw Error(place + "the value is too large to sum (above 1e30); scale the spectrum down");
  }
  // The wavelengths must rise strictly, so a repeated wavelength fails too. Every check runs
  // before either vector grows, so both stay the same length.
  if (!s.wavelengths.empty() && nm <= s.wavelengths.back()) {
    throw Error(place + "the wavelengths must ascend");
  }
  s.wavelengths.push_back(nm);
  s.values.push_back(value);
}

void CheckWholeSpectrum(const colorimetry::Spectrum& s, const std::string& origin) {
  if (s.size() < 2) throw Error(origin + ": needs at least two points");
  // Any overlap with 360-830 nm is enough: 300-400 nm passes, 850-900 nm does not.
  if (s.wavelengths.back() < 360 || s.wavelengths.front() > 830) {
    throw Error(origin + ": the spectrum lies outside 360-830 nm");
  }
  if (std::none_of(s.values.begin(), s.values.end(), [](double v) { return v > 0; })) {
    throw Error(origin + ": every value is zero");
  }
}

}  // namespace chromalyst::spectra
