// IES TM-27-14 spectral data files as other colour tools read them.
#include <charconv>
#include <string>

#include "platform/xml/XmlText.h"
#include "spectra/SpectrumFile.h"

namespace chromalyst::spectra {

namespace {

// The shortest decimal that reads back to the same double.
std::string Number(double value) {
  // std::to_chars without a precision writes the shortest form that reads back to the same double,
  // e.g. 0.1 as "0.1"; 32 characters are more than such a form takes.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// Only the value is escaped; indent and name go in as they are, and are literals at every call
// here.
void Element(std::string& out, const char* indent, const char* name, std::string_view value) {
  out += std::string(indent) + "<" + name + ">" + xml::EscapedText(value) + "</" + name + ">\n";
}

}  // namespace

std::string WriteTm27(const SpectralDocument& document) {
  const SpectralHeader& h = document.header;
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<IESTM2714 xmlns=\"http://www.ies.org/iestm2714\" version=\"1.0\">\n"
      "  <Header>\n";
  // The required flag marks Description, DocumentCreator and DocumentCreationDate, which are
  // written even when empty, as empty elements; the other fields are left out when empty.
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
  // Written whatever it holds; a document read without this element keeps the default "relative".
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
    // Written only when set, and then as true or false even when the file read had 1 or 0.
    Element(out, "    ", "BandwidthCorrected", *document.bandwidthCorrected ? "true" : "false");
  }
  const colorimetry::Spectrum& s = document.spectrum;
  // Points go out in the spectrum's order, which AddPoint keeps ascending; for finite values
  // Number gives only digits, a sign, a point and an exponent, so the attribute needs no escaping.
  for (std::size_t i = 0; i < s.size(); ++i) {
    out += "    <SpectralData wavelength=\"" + Number(s.wavelengths[i]) + "\">" +
           Number(s.values[i]) + "</SpectralData>\n";
  }
  out += "  </SpectralDistribution>\n</IESTM2714>\n";
  return out;
}

}  // namespace chromalyst::spectra
