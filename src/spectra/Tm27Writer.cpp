// IES TM-27-14 spectral data files as other colour tools read them.
#include <charconv>
#include <cstdint>
#include <string>

#include "spectra/SpectrumFile.h"

namespace chromalyst::spectra {

namespace {

// The shortest decimal that reads back to the same double.
std::string Number(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// Text as XML character data: markup escaped, bytes that are no UTF-8 and
// control characters XML 1.0 does not allow replaced, so the file stays
// well-formed whatever a user typed.
std::string Escaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '&':
          out += "&amp;";
          break;
        case '<':
          out += "&lt;";
          break;
        case '>':
          out += "&gt;";
          break;
        case '"':
          out += "&quot;";
          break;
        default:
          out += (c < 0x20 && c != '\t' && c != '\n' && c != '\r') ? ' ' : char(c);
      }
      ++i;
      continue;
    }
    // A well-formed UTF-8 sequence of 2 to 4 bytes is kept as it is.
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    bool whole = length > 0 && c <= 0xF4 && i + length <= text.size();
    std::uint32_t code = whole ? c & (0x7Fu >> length) : 0;
    for (std::size_t k = 1; whole && k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      whole = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3Fu);
    }
    const std::uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    whole = whole && code >= smallest && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF) &&
            code != 0xFFFE && code != 0xFFFF;
    if (whole) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      out += "\xEF\xBF\xBD";  // U+FFFD
      ++i;
    }
  }
  return out;
}

void Element(std::string& out, const char* indent, const char* name, std::string_view value) {
  out += std::string(indent) + "<" + name + ">" + Escaped(value) + "</" + name + ">\n";
}

}  // namespace

std::string WriteTm27(const SpectralDocument& document) {
  const SpectralHeader& h = document.header;
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<IESTM2714 xmlns=\"http://www.ies.org/iestm2714\" version=\"1.0\">\n"
      "  <Header>\n";
  const struct {
    const char* name;
    const std::string& value;
    bool required;
  } header[] = {{"Manufacturer", h.manufacturer, false},
                {"CatalogNumber", h.catalogNumber, false},
                {"Description", h.description, true},
                {"DocumentCreator", h.documentCreator, true},
                {"UniqueIdentifier", h.uniqueIdentifier, false},
                {"MeasurementEquipment", h.measurementEquipment, false},
                {"Laboratory", h.laboratory, false},
                {"ReportNumber", h.reportNumber, false},
                {"ReportDate", h.reportDate, false},
                {"DocumentCreationDate", h.documentCreationDate, true},
                {"Comments", h.comments, false}};
  for (const auto& field : header) {
    if (field.required || !field.value.empty()) Element(out, "    ", field.name, field.value);
  }
  out += "  </Header>\n  <SpectralDistribution>\n";
  Element(out, "    ", "SpectralQuantity", document.spectralQuantity);
  if (!document.reflectionGeometry.empty()) {
    Element(out, "    ", "ReflectionGeometry", document.reflectionGeometry);
  }
  if (!document.transmissionGeometry.empty()) {
    Element(out, "    ", "TransmissionGeometry", document.transmissionGeometry);
  }
  if (document.bandwidthFwhm) {
    Element(out, "    ", "BandwidthFWHM", Number(*document.bandwidthFwhm));
  }
  if (document.bandwidthCorrected) {
    Element(out, "    ", "BandwidthCorrected", *document.bandwidthCorrected ? "true" : "false");
  }
  const colorimetry::Spectrum& s = document.spectrum;
  for (std::size_t i = 0; i < s.size(); ++i) {
    out += "    <SpectralData wavelength=\"" + Number(s.wavelengths[i]) + "\">" +
           Number(s.values[i]) + "</SpectralData>\n";
  }
  out += "  </SpectralDistribution>\n</IESTM2714>\n";
  return out;
}

}  // namespace chromalyst::spectra
