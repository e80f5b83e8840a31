#include "sim/SourceSpectra.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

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

bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(out);
}

std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  std::string current;
  bool separated = false;  // a comma/semicolon/tab was seen since the last field
  const auto flush = [&] {
    if (!current.empty()) fields.push_back(current);
    current.clear();
  };
  for (char c : line) {
    if (c == ',' || c == ';' || c == '\t') {
      // An empty field between two separators is kept, so "380,,1" is an error.
      if (current.empty() && separated) fields.emplace_back();
      flush();
      separated = true;
    } else if (c == ' ') {
      flush();
    } else {
      current += c;
      separated = false;
    }
  }
  flush();
  return fields;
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

colorimetry::Spectrum ParseSpdCsv(std::string_view text, const std::string& origin) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  colorimetry::Spectrum s;
  bool firstContentLine = true;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    const auto eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto fields = Fields(line);
    if (fields.empty() || fields[0][0] == '#') continue;
    const std::string where = origin + ": line " + std::to_string(lineNumber) + ": ";
    double nm = 0;
    double value = 0;
    const bool numeric =
        fields.size() == 2 && ParseNumber(fields[0], nm) && ParseNumber(fields[1], value);
    if (!numeric) {
      if (firstContentLine) {  // the header
        firstContentLine = false;
        continue;
      }
      throw Error(where + "expected two numbers, wavelength in nm and relative value");
    }
    firstContentLine = false;
    if (nm <= 0) throw Error(where + "the wavelength must be positive");
    if (value < 0) throw Error(where + "the value must not be negative");
    if (!s.wavelengths.empty() && nm <= s.wavelengths.back()) {
      throw Error(where + "the wavelengths must ascend");
    }
    s.wavelengths.push_back(nm);
    s.values.push_back(value);
  }
  if (s.size() < 2) throw Error(origin + ": needs at least two points");
  if (s.wavelengths.back() < 360 || s.wavelengths.front() > 830) {
    throw Error(origin + ": the spectrum lies outside 360-830 nm");
  }
  if (std::none_of(s.values.begin(), s.values.end(), [](double v) { return v > 0; })) {
    throw Error(origin + ": every value is zero");
  }
  return s;
}

colorimetry::Spectrum LoadSpdCsv(const std::string& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  if (!file) throw Error("cannot open " + path + ": " + std::strerror(errno));
  std::string text;
  char chunk[4096];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
    // Read by size, not by stat: a pipe or device has none.
    if (text.size() + n > MaxSpdFileBytes) {
      throw Error(path + ": too large for a spectrum (more than " +
                  std::to_string(MaxSpdFileBytes / (1024 * 1024)) + " MiB)");
    }
    text.append(chunk, n);
  }
  if (std::ferror(file.get())) throw Error("cannot read " + path + ": " + std::strerror(errno));
  return ParseSpdCsv(text, path);
}

}  // namespace chromalyst::sim
