#pragma once

// Spectrum files in every format the program reads: plain two-column CSV,
// IES TM-27-14 XML (.spdx) and the text exports of handheld spectrometers.
// Plain C++, no Qt.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "colorimetry/Colorimetry.h"
#include "platform/Error.h"

namespace chromalyst::spectra {

struct SpectralHeader {  // IES TM-27-14 header fields, empty when absent
  std::string manufacturer, catalogNumber, description, documentCreator, uniqueIdentifier,
      measurementEquipment, laboratory, reportNumber, reportDate, documentCreationDate, comments;
};

struct SpectralDocument {
  SpectralHeader header;
  std::string spectralQuantity = "relative";  // relative, irradiance, radiance, flux, ...
  std::string reflectionGeometry, transmissionGeometry;  // empty when absent
  std::optional<double> bandwidthFwhm;
  std::optional<bool> bandwidthCorrected;
  colorimetry::Spectrum spectrum;
};

enum class SpectralFormat { Csv, Tm27, Handheld };

struct LoadedSpectrum {
  SpectralDocument document;
  SpectralFormat format = SpectralFormat::Csv;
  std::string
      title;  // a sample name: the file's title line or header name, else the file name's stem
};

// Files larger than this are refused before they are parsed (a spectrum at
// 0.01 nm steps over 360-830 nm is under 1 MiB).
inline constexpr std::size_t kMaxSpectrumFileBytes = 4 * 1024 * 1024;

// A file that cannot be opened or read, as against one whose content is refused.
class UnreadableFile : public Error {
 public:
  using Error::Error;
};

// The format is found from the content, whatever the extension. Every format
// refuses what cannot be summed: values that are not finite numbers, negative
// or too large, wavelengths that do not ascend, fewer than two points, a
// spectrum outside 360-830 nm or all zero. Throws chromalyst::Error naming the
// file (`origin`) and the line; UnreadableFile when the file cannot be read.
LoadedSpectrum ReadSpectrumFile(const std::string& path);
LoadedSpectrum ParseSpectrumText(std::string_view text, const std::string& origin);

// IES TM-27-14: elements in any order, any namespace prefix or URI, true and
// false in any case.
SpectralDocument ParseTm27(std::string_view xml, const std::string& origin);
// UTF-8 XML, the header fields in the standard's order (the required ones
// always, the others when not empty).
std::string WriteTm27(const SpectralDocument& document);

}  // namespace chromalyst::spectra
