// IES TM-27-14 spectral data files, read element by element: any namespace
// prefix or URI, elements in any order, unknown elements passed over.
#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/Error.h"
#include "platform/xml/SaxParser.h"
#include "spectra/SpectrumChecks.h"
#include "spectra/SpectrumFile.h"

namespace chromalyst::spectra {

namespace {

// Blanks are found with std::isspace at both ends, so "  12.5\n" gives "12.5"; a text of blanks
// only gives an empty string, since first does not come before last.
std::string Trimmed(const std::string& text) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  const auto first = std::find_if_not(text.begin(), text.end(), blank);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
  return first < last ? std::string(first, last) : std::string();
}

// A text from the file as a message quotes it: short.
std::string Quoted(std::string_view text) {
  // A 50-character value shows its first 40 characters and then ...' so a message stays short.
  constexpr std::size_t kShown = 40;
  return "'" + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "...'" : "'");
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Collects the document as the SAX parser reports it: path_ holds the names of the open elements,
// so Parent() is the enclosing element in Start and, after the pop, the element's parent in End.
class Tm27Handler final : public xml::SaxHandler {
 public:
  // origin_ is a reference, so the string passed in must outlive the handler; ParseTm27 keeps both
  // in one call.
  explicit Tm27Handler(const std::string& origin) : origin_(origin) {}

  SpectralDocument document;
  std::size_t lastLine = 1;

  void Start(std::string_view name, const xml::Attributes& attributes) override {
    if (path_.empty() && name != "IESTM2714") {
      throw Error(Place() + "not an IES TM-27 spectral data file (its first element is " +
                  Quoted(name) + ")");
    }
    // The wavelength is read from the attribute at Start and waits in dataNm_ until End brings the
    // value; a SpectralData outside SpectralDistribution is passed over.
    if (name == "SpectralData" && Parent() == "SpectralDistribution") {
      const char* wavelength = attributes.Find("wavelength");
      if (wavelength == nullptr) throw Error(Place() + "SpectralData has no wavelength");
      if (!ReadNumber(Trimmed(wavelength), dataNm_)) {
        throw Error(Place() + "the wavelength " + Quoted(wavelength) + " is no number");
      }
    }
    path_.emplace_back(name);
    // Clearing here and in End leaves an element's value as only the text after its last child, or
    // all of its text when it has none.
    text_.clear();
  }

  void End(std::string_view name) override {
    path_.pop_back();
    lastLine = Line();
    // Only children of Header and of SpectralDistribution are kept; every other element is passed
    // over.
    const std::string_view parent = Parent();
    const std::string value = Trimmed(text_);
    text_.clear();
    if (parent == "Header") {
      if (std::string* field = HeaderField(name)) *field = value;
    } else if (parent == "SpectralDistribution") {
      Distribution(name, value);
    }
  }

  void Text(std::string_view text) override { text_.append(text); }

 private:
  std::string Place() const { return LinePlace(origin_, Line()); }
  std::string_view Parent() const {
    return path_.empty() ? std::string_view{} : std::string_view(path_.back());
  }

  // Maps a Header child to the field it fills; an unknown name gives nullptr and is passed over,
  // and a repeated one overwrites the earlier value.
  std::string* HeaderField(std::string_view name) {
    SpectralHeader& h = document.header;
    const std::pair<std::string_view, std::string*> fields[] = {
        {"Manufacturer", &h.manufacturer},
        {"CatalogNumber", &h.catalogNumber},
        {"Description", &h.description},
        {"DocumentCreator", &h.documentCreator},
        {"UniqueIdentifier", &h.uniqueIdentifier},
        {"MeasurementEquipment", &h.measurementEquipment},
        {"Laboratory", &h.laboratory},
        {"ReportNumber", &h.reportNumber},
        {"ReportDate", &h.reportDate},
        {"DocumentCreationDate", &h.documentCreationDate},
        {"Comments", &h.comments}};
    for (const auto& [element, field] : fields) {
      if (element == name) return field;
    }
    return nullptr;
  }

  void Distribution(std::string_view name, const std::string& value) {
    if (name == "SpectralQuantity") {
      document.spectralQuantity = value;
    } else if (name == "ReflectionGeometry") {
      document.reflectionGeometry = value;
    } else if (name == "TransmissionGeometry") {
      document.transmissionGeometry = value;
    } else if (name == "BandwidthFWHM") {
      double nm = 0;
      if (!ReadNumber(value, nm))
        throw Error(Place() + "BandwidthFWHM " + Quoted(value) + " is no number");
      document.bandwidthFwhm = nm;
    } else if (name == "BandwidthCorrected") {
      // Compared lowered, so "TRUE" and "1" give true, "False" and "0" give false, and anything
      // else is refused.
      const std::string flag = Lower(value);
      if (flag != "true" && flag != "false" && flag != "1" && flag != "0") {
        throw Error(Place() + "BandwidthCorrected is " + Quoted(value) + ", not true or false");
      }
      document.bandwidthCorrected = flag == "true" || flag == "1";
    } else if (name == "SpectralData") {
      double v = 0;
      if (!ReadNumber(value, v))
        throw Error(Place() + "the value " + Quoted(value) + " is no number");
      // AddPoint refuses a wavelength that does not ascend, so a repeated or out-of-order
      // SpectralData ends the read here.
      AddPoint(document.spectrum, dataNm_, v, Place());
    }
  }

  const std::string& origin_;
  std::vector<std::string> path_;
  std::string text_;
  double dataNm_ = 0;
};

}  // namespace

SpectralDocument ParseTm27(std::string_view xml, const std::string& origin) {
  Tm27Handler handler(origin);
  xml::Parse(xml, handler, origin);
  // Caught before CheckWholeSpectrum so the message names the last line closed; CheckWholeSpectrum
  // then refuses a single point, a range outside 360-830 nm or all zeros.
  if (handler.document.spectrum.size() == 0) {
    throw Error(LinePlace(origin, handler.lastLine) + "the file holds no spectral data");
  }
  CheckWholeSpectrum(handler.document.spectrum, origin);
  return std::move(handler.document);
}

}  // namespace chromalyst::spectra
