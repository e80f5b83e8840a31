/*
 * Turns the text a user gives as a reference into a Light. ResolveReference splits the text at its
 * first colon, lower-cases the part before the colon, and hands the rest to the parser for that
 * kind. Each parser checks its number or name and throws InputError quoting the text. Text with no
 * known kind is read as a spectrum file. A file or library that cannot be read becomes
 * SourceError; content that is refused becomes InputError.
 */
#include "compare/References.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "spectra/SpectrumFile.h"

namespace chromalyst::compare {

namespace {

// Kelvin checks these bounds inclusively. The dialog's Planck and daylight spin boxes use the same
// ranges.
constexpr double kPlanckLowestK = 1000;  // the range the CCT is found over
constexpr double kPlanckHighestK = 100000;
constexpr double kDaylightLowestK = 4000;  // the range CIE defines daylight over
constexpr double kDaylightHighestK = 25000;

constexpr const char* kKinds =
    "illuminant:NAME, planck:K, daylight:K, xy:X,Y, id:N or a spectrum file";

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The whole text as a decimal number with a point.
std::optional<double> Number(std::string_view text) {
  double value = 0;
  // from_chars takes no leading space or '+', but it does take an exponent, so "2.7e3" is 2700.
  // The whole text must be used, so "6500K" fails; "inf" and "nan" parse but isfinite refuses
  // them.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

double Kelvin(const std::string& text, std::string_view number, double lowest, double highest) {
  const std::optional<double> k = Number(number);
  if (!k || *k < lowest || *k > highest) {
    // The bounds are inclusive at both ends; the message shows them as whole numbers.
    throw InputError("reference '" + text + "': the temperature must be a number of kelvin from " +
                     std::to_string(static_cast<int>(lowest)) + " to " +
                     std::to_string(static_cast<int>(highest)));
  }
  return *k;
}

Light Illuminant(const std::string& text, std::string_view name) {
  // Names are compared lower-cased, so "D65" and "d65" both match; "F0" or "F13" fall through to
  // the error.
  const std::string n = Lower(name);
  if (n == "a") return LightOfSpectrum(colorimetry::IlluminantA());
  if (n == "c") return LightOfSpectrum(colorimetry::IlluminantC());
  if (n == "d50") return LightOfSpectrum(colorimetry::IlluminantD50());
  if (n == "d65") return LightOfSpectrum(colorimetry::IlluminantD65());
  for (int i = 1; i <= 12; ++i) {
    if (n == "f" + std::to_string(i)) return LightOfSpectrum(colorimetry::IlluminantF(i));
  }
  throw InputError("reference '" + text + "': no such illuminant (A, C, D50, D65, F1 ... F12)");
}

Light Chromaticity(const std::string& text, std::string_view pair) {
  // Only the first comma splits the pair. "0.3,0.3,0.1" leaves "0.3,0.1" for y, which Number
  // refuses because it is not wholly a number.
  const std::size_t comma = pair.find(',');
  const std::optional<double> x =
      comma == std::string_view::npos ? std::nullopt : Number(pair.substr(0, comma));
  const std::optional<double> y =
      comma == std::string_view::npos ? std::nullopt : Number(pair.substr(comma + 1));
  // y above 0 keeps the division by y in LightOfChromaticity defined. x + y above 1 would give a
  // negative Z.
  if (!x || !y || *x < 0 || *y <= 0 || *x + *y > 1) {
    throw InputError("reference '" + text +
                     "': give a CIE 1931 chromaticity as xy:X,Y, with X >= 0, Y > 0, X + Y <= 1");
  }
  return LightOfChromaticity({*x, *y});
}

std::int64_t MeasurementId(const std::string& text, std::string_view number) {
  std::int64_t id = 0;
  // The id is refused when it is 0 or negative, when it has a '+' sign or trailing text, or when
  // it is past the int64 range (result_out_of_range).
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), id);
  if (ec != std::errc() || end != number.data() + number.size() || id <= 0) {
    throw InputError("'" + text + "': a measurement id is a whole number above 0");
  }
  return id;
}

std::optional<HeadKind> AbsoluteQuantity(const std::string& spectralQuantity) {
  // Matching ignores case. Any other quantity leaves the file's light relative, with no
  // photometric value.
  const std::string q = Lower(spectralQuantity);
  if (q == "irradiance") return HeadKind::Illuminance;
  if (q == "radiance") return HeadKind::Luminance;
  if (q == "flux") return HeadKind::Flux;
  return std::nullopt;
}

}  // namespace

Light LightOfSpectrumFile(const std::string& path) {
  spectra::LoadedSpectrum loaded;
  try {
    // UnreadableFile is caught before Error, so a file that cannot be read becomes SourceError.
    // Any other Error while reading means the content was refused.
    loaded = spectra::ReadSpectrumFile(path);
  } catch (const spectra::UnreadableFile& e) {
    throw SourceError(e.what());
  } catch (const Error& e) {
    throw InputError(e.what());
  }
  try {
    Light light = LightOfSpectrum(std::move(loaded.document.spectrum));
    if (const auto quantity = AbsoluteQuantity(loaded.document.spectralQuantity)) {
      // The spectrum's own Y sum becomes the absolute illuminance, luminance or flux, so its units
      // follow the file's spectral units.
      light.photometric = PhotometricValue{light.luminanceSum, *quantity};
    }
    return light;
  } catch (const Error& e) {
    throw InputError(path + ": " + e.what());
  }
}

Light LightOfStoredMeasurement(std::int64_t id, StoredMeasurements* stored) {
  if (stored == nullptr) {
    throw InputError("id:" + std::to_string(id) +
                     " needs the measurement library, which is not here");
  }
  std::optional<Light> light;
  try {
    light = stored->Find(id);
  } catch (const Error& e) {
    // A library that fails is a SourceError. A library that simply lacks the id is an InputError,
    // below.
    throw SourceError(e.what());
  }
  if (!light)
    throw InputError("the measurement library holds no measurement " + std::to_string(id));
  return *std::move(light);
}

Reference ResolveReference(const std::string& text, StoredMeasurements* stored) {
  // Only the first colon splits: "xy:0.3,0.3" gives kind "xy" and rest "0.3,0.3". With no colon,
  // kind and rest are both empty and the text goes to the file branch.
  const std::size_t colon = text.find(':');
  const std::string kind =
      colon == std::string::npos ? std::string() : Lower(text.substr(0, colon));
  const std::string_view rest =
      colon == std::string::npos ? std::string_view() : std::string_view(text).substr(colon + 1);
  if (kind == "illuminant") return Reference(text, Illuminant(text, rest));
  if (kind == "planck") {
    const double k = Kelvin(text, rest, kPlanckLowestK, kPlanckHighestK);
    return Reference(text, LightOfSpectrum(colorimetry::Planck(k, 360, 830, 1)));
  }
  if (kind == "daylight") {
    const double k = Kelvin(text, rest, kDaylightLowestK, kDaylightHighestK);
    return Reference(text, LightOfSpectrum(colorimetry::Daylight(k)));
  }
  if (kind == "xy") return Reference(text, Chromaticity(text, rest));
  if (kind == "id")
    return Reference(text, LightOfStoredMeasurement(MeasurementId(text, rest), stored));
  // A word and a colon that is no file is a kind we do not know.
  std::error_code ignored;
  // A path such as "C:/data/lamp.csv" has the all-letter kind "c", so it reaches the file reader
  // only when the file exists. "spec1:x" has a digit and is always tried as a file. The error_code
  // keeps exists from throwing.
  const bool looksLikeKind = !kind.empty() && std::all_of(kind.begin(), kind.end(), [](char c) {
    return std::isalpha(static_cast<unsigned char>(c));
  });
  if (looksLikeKind && !std::filesystem::exists(text, ignored)) {
    throw InputError("unknown reference '" + text + "' (" + kKinds + ")");
  }
  // Empty text gets here because its kind is empty; it is refused before any file is read.
  if (text.empty()) throw InputError(std::string("give a reference: ") + kKinds);
  return Reference(text, LightOfSpectrumFile(text));
}

}  // namespace chromalyst::compare
