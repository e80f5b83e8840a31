#include "spectra/DelimitedText.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "platform/Error.h"
#include "spectra/SpectrumChecks.h"

namespace chromalyst::spectra {

namespace {

enum class RowKind {
  Pair,      // two numbers: wavelength, value
  Labelled,  // a key naming its wavelength ("Spectral Data 380[nm]", "380nm"), one number
  BadRow,    // starts with a number, but is no pair
  Text,      // anything else: a header, a title, a heading, another table
};

struct Row {
  std::size_t line = 0;
  RowKind kind = RowKind::Text;
  double nm = 0, value = 0;
  std::string prefix;  // a labelled key's text before the wavelength
  std::string key, valueText;
  std::string whole;       // the line without blanks around it
  bool separated = false;  // holds a tab, comma or semicolon
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsSeparator(char c) {
  return c == ',' || c == ';' || c == '\t';
}

std::string_view Trim(std::string_view text, bool (*drop)(char) = IsBlank) {
  while (!text.empty() && drop(text.front())) text.remove_prefix(1);
  while (!text.empty() && drop(text.back())) text.remove_suffix(1);
  return text;
}

// The fields of a plain CSV line: separated by a comma, semicolon, tab or blanks.
std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  std::string current;
  bool separated = false;  // a comma/semicolon/tab was seen since the last field
  const auto flush = [&] {
    if (!current.empty()) fields.push_back(current);
    current.clear();
  };
  for (char c : line) {
    if (IsSeparator(c)) {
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

// A header or spectral line as key and value: split at the first tab, else at
// the first comma or semicolon, else at the last blank.
void SplitKeyValue(std::string_view line, Row& row) {
  line = Trim(line, [](char c) { return c == ' '; });
  row.whole = Trim(line);
  std::size_t at = line.find('\t');
  if (at == std::string_view::npos) at = line.find_first_of(",;");
  row.separated = at != std::string_view::npos;
  if (!row.separated) at = line.rfind(' ');
  const std::string_view key = at == std::string_view::npos ? line : line.substr(0, at);
  const std::string_view value =
      at == std::string_view::npos ? std::string_view{} : line.substr(at + 1);
  row.key = Trim(key);
  // Trailing separators (empty cells of a spreadsheet row) are no part of the value.
  row.valueText = Trim(value, [](char c) { return IsBlank(c) || IsSeparator(c); });
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(b)) == a;
  });
}

// The wavelength a key names by ending in a number and "nm", "[nm]" or "(nm)".
std::optional<double> LabelledWavelength(std::string_view key, std::string& prefix) {
  bool unit = false;
  for (std::string_view suffix : {"[nm]", "(nm)", "nm"}) {
    if (EndsWithNoCase(key, suffix)) {
      key.remove_suffix(suffix.size());
      unit = true;
      break;
    }
  }
  if (!unit) return std::nullopt;
  key = Trim(key);
  std::size_t start = key.size();
  while (start > 0 &&
         (std::isdigit(static_cast<unsigned char>(key[start - 1])) || key[start - 1] == '.')) {
    --start;
  }
  const std::string_view number = key.substr(start);
  // "380-780nm" is a range, "mW/m2/nm" a unit: neither names one wavelength.
  if (start > 0 && (key[start - 1] == '-' || key[start - 1] == '+' || key[start - 1] == '/')) {
    return std::nullopt;
  }
  double nm = 0;
  if (number.find_first_of("0123456789") == std::string_view::npos || !ReadNumber(number, nm)) {
    return std::nullopt;
  }
  prefix = Trim(key.substr(0, start));
  return nm;
}

Row Classify(std::string_view line, std::size_t number) {
  Row row;
  row.line = number;
  SplitKeyValue(line, row);
  if (const std::optional<double> nm = LabelledWavelength(row.key, row.prefix)) {
    if (ReadNumber(row.valueText, row.value)) {
      row.kind = RowKind::Labelled;
      row.nm = *nm;
      return row;
    }
  }
  row.prefix.clear();
  const std::vector<std::string> fields = Fields(line);
  double first = 0;
  if (fields.size() == 2 && ReadNumber(fields[0], row.nm) && ReadNumber(fields[1], row.value)) {
    row.kind = RowKind::Pair;
  } else if (!fields.empty() && ReadNumber(fields[0], first)) {
    row.kind = RowKind::BadRow;
  }
  return row;
}

// Every line that holds something: blank lines and lines starting with '#' are skipped.
std::vector<Row> ContentRows(std::string_view text) {
  std::vector<Row> rows;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    const auto eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string> fields = Fields(line);
    if (fields.empty() || fields[0][0] == '#') continue;
    rows.push_back(Classify(line, lineNumber));
  }
  return rows;
}

// The plain CSV: an optional header line, then wavelength and value on every line.
colorimetry::Spectrum ReadCsvRows(const std::vector<Row>& rows, const std::string& origin) {
  colorimetry::Spectrum s;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const std::string place = LinePlace(origin, row.line);
    if (row.kind != RowKind::Pair) {
      if (i == 0) continue;  // the header
      throw Error(place + "expected two numbers, wavelength in nm and relative value");
    }
    AddPoint(s, row.nm, row.value, place);
  }
  return s;
}

struct Block {
  std::string prefix;
  colorimetry::Spectrum spectrum;
};

double MeanStep(const colorimetry::Spectrum& s) {
  return (s.wavelengths.back() - s.wavelengths.front()) / static_cast<double>(s.size() - 1);
}

// A handheld export: runs of spectral rows, each one grid; a row that goes
// back to the start of its run or below begins another grid. The finest grid
// that covers part of 360-830 nm is the spectrum.
colorimetry::Spectrum ReadHandheldRows(const std::vector<Row>& rows, RowKind spectral,
                                       const std::string& origin) {
  std::vector<Block> blocks;
  bool open = false;
  for (const Row& row : rows) {
    if (row.kind != spectral) {
      open = false;
      continue;
    }
    const std::string place = LinePlace(origin, row.line);
    Block* block = open ? &blocks.back() : nullptr;
    if (block == nullptr || block->prefix != row.prefix ||
        row.nm <= block->spectrum.wavelengths.front()) {
      block = &blocks.emplace_back(Block{row.prefix, {}});
      open = true;
    }
    AddPoint(block->spectrum, row.nm, row.value, place);
  }
  const Block* best = nullptr;
  for (const Block& b : blocks) {
    const colorimetry::Spectrum& s = b.spectrum;
    if (s.size() < 2 || s.wavelengths.back() < 360 || s.wavelengths.front() > 830) continue;
    if (best == nullptr || MeanStep(s) < MeanStep(best->spectrum) ||
        (MeanStep(s) == MeanStep(best->spectrum) && s.size() > best->spectrum.size())) {
      best = &b;
    }
  }
  if (best != nullptr) return best->spectrum;
  // No usable grid: the longest says why.
  const auto longest = std::max_element(blocks.begin(), blocks.end(), [](auto& a, auto& b) {
    return a.spectrum.size() < b.spectrum.size();
  });
  if (longest == blocks.end()) {
    throw Error(origin + ": no spectrum found: no line holds a wavelength and a value");
  }
  return longest->spectrum;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The sample name of a handheld export: its title line (a first line with a
// single field), else the value of a header key that names the sample.
std::string HandheldTitle(const std::vector<Row>& rows) {
  if (!rows.empty() && rows[0].kind == RowKind::Text && !rows[0].separated) return rows[0].whole;
  for (const Row& row : rows) {
    if (row.kind != RowKind::Text || !row.separated || row.valueText.empty()) continue;
    std::string key = Lower(row.key);
    if (!key.empty() && key.back() == ':') key.pop_back();
    for (const char* name : {"title", "sample", "sample name", "name", "description"}) {
      if (key == name) return row.valueText;
    }
  }
  return {};
}

}  // namespace

LoadedSpectrum ParseDelimitedSpectrum(std::string_view text, const std::string& origin) {
  const std::vector<Row> rows = ContentRows(text);
  const bool labelled = std::any_of(rows.begin(), rows.end(),
                                    [](const Row& r) { return r.kind == RowKind::Labelled; });
  // Two or more text lines before the first number: a header block, as
  // handheld exports have; one is the plain CSV's optional header.
  const auto firstNumeric =
      std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.kind != RowKind::Text; });
  const bool headerBlock = firstNumeric - rows.begin() >= 2;

  LoadedSpectrum loaded;
  if (labelled || headerBlock) {
    loaded.format = SpectralFormat::Handheld;
    loaded.document.spectrum =
        ReadHandheldRows(rows, labelled ? RowKind::Labelled : RowKind::Pair, origin);
    loaded.title = HandheldTitle(rows);
    loaded.document.header.description = loaded.title;
  } else {
    loaded.format = SpectralFormat::Csv;
    loaded.document.spectrum = ReadCsvRows(rows, origin);
  }
  CheckWholeSpectrum(loaded.document.spectrum, origin);
  return loaded;
}

}  // namespace chromalyst::spectra
