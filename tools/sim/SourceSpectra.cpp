#include "sim/SourceSpectra.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/Error.h"

namespace chromalyst::sim {

namespace {

struct Band {
  double peakNm;
  double fwhmNm;
  double weight;
};

// LEDs as sums of Gaussian bands on a 1 nm grid. The phosphor-converted whites
// are a blue pump plus one broad phosphor band; the weights put the warm white
// near 2850 K and the cool white near 6100 K, both close to the Planckian locus.
colorimetry::Spectrum BandSpectrum(std::initializer_list<Band> bands) {
  colorimetry::Spectrum s;
  for (int nm = 360; nm <= 830; ++nm) {
    double v = 0;
    for (const Band& b : bands) {
      const double d = (nm - b.peakNm) / b.fwhmNm;
      v += b.weight * std::exp(-4.0 * std::log(2.0) * d * d);
    }
    s.wavelengths.push_back(nm);
    s.values.push_back(v);
  }
  return s;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

std::vector<std::string> SourceNames() {
  std::vector<std::string> names{"A", "D65", "D50"};
  for (int i = 1; i <= 12; ++i) names.push_back("F" + std::to_string(i));
  for (const char* led : {"led-warm", "led-cool", "led-rgb", "led-amber"}) names.push_back(led);
  return names;
}

colorimetry::Spectrum SourceSpectrum(std::string_view name) {
  const std::string n = Lower(name);
  if (n == "a") return colorimetry::IlluminantA();
  if (n == "d65") return colorimetry::IlluminantD65();
  if (n == "d50") return colorimetry::IlluminantD50();
  if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f' &&
      std::all_of(n.begin() + 1, n.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const int index = std::atoi(n.c_str() + 1);
    if (index >= 1 && index <= 12 && n[1] != '0') return colorimetry::IlluminantF(index);
  }
  if (n == "led-warm") return BandSpectrum({{450, 20, 1.0}, {605, 150, 2.0}});
  if (n == "led-cool") return BandSpectrum({{450, 20, 1.0}, {565, 125, 0.5}});
  if (n == "led-rgb") return BandSpectrum({{465, 22, 1.0}, {530, 32, 0.72}, {625, 18, 1.35}});
  if (n == "led-amber") return BandSpectrum({{592, 16, 1.0}});
  std::string known;
  for (const std::string& s : SourceNames()) known += (known.empty() ? "" : ", ") + s;
  throw Error("unknown source '" + std::string(name) + "' (known: " + known + ")");
}

}  // namespace chromalyst::sim
