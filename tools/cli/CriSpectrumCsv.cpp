/*
 * Reads a two-column spectrum from text. ReadSpectrumCsv loads the whole file and hands it to
 * ParseSpectrumCsv, which goes line by line, asks ParsePair for the two numbers on each line and
 * keeps them only while the wavelengths rise. Every failure is a chromalyst::Error that names the
 * file and, for a bad row, its line number.
 */
#include "cli/CriSpectrumCsv.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/Error.h"

namespace chromalyst::cli {
namespace {

// The two numbers of a line, or false when it holds anything else.
bool ParsePair(const std::string& line, double& nm, double& value) {
  // Commas, semicolons and tabs become blanks, so "400,0.5", "400;0.5", "400\t0.5" and "400, 0.5"
  // all split into the same two fields.
  std::string fields = line;
  for (char& c : fields) {
    if (c == ',' || c == ';' || c == '\t') c = ' ';
  }
  std::istringstream in(fields);
  std::string a, b, extra;
  // Exactly two fields are required; a third one, such as a trailing unit column, makes the line
  // fail.
  if (!(in >> a >> b) || (in >> extra)) return false;
  char* end = nullptr;
  nm = std::strtod(a.c_str(), &end);
  // strtod must consume the whole field, so "400nm" is rejected rather than read as 400.
  if (*end != '\0') return false;
  value = std::strtod(b.c_str(), &end);
  // The isfinite checks reject "nan" and "inf", which strtod accepts as numbers.
  return *end == '\0' && std::isfinite(nm) && std::isfinite(value);
}

}  // namespace

colorimetry::Spectrum ParseSpectrumCsv(const std::string& text, const std::string& name) {
  colorimetry::Spectrum s;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // The file is read in binary mode, so a CRLF line keeps its '\r' until it is stripped here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines are skipped, but they are still counted, so line numbers in errors match the
    // file.
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    double nm = 0, value = 0;
    if (!ParsePair(line, nm, value)) {
      if (number == 1) continue;  // the header
      throw Error(name + ":" + std::to_string(number) +
                  ": expected two numbers, wavelength and value");
    }
    // Equal wavelengths also fail: 400 followed by 400 throws, just as 410 followed by 400 does.
    if (!s.wavelengths.empty() && !(nm > s.wavelengths.back())) {
      throw Error(name + ":" + std::to_string(number) + ": wavelengths must ascend");
    }
    s.wavelengths.push_back(nm);
    s.values.push_back(value);
  }
  // Fewer than two rows is an error even when every line parsed, for example a file that holds
  // only a header.
  if (s.size() < 2) throw Error(name + ": a spectrum needs at least two rows");
  return s;
}

colorimetry::Spectrum ReadSpectrumCsv(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Error("cannot read '" + file + "': " + std::strerror(errno));
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseSpectrumCsv(text, file);
}

}  // namespace chromalyst::cli
