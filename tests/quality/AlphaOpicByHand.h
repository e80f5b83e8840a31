#pragma once

// α-opic daylight efficacy ratios computed by hand for the tests: 1 nm sums of a
// 1 nm spectrum with the CIE S 026 action spectra and V(λ), read from the CSV
// files by their column names, over the standard's published efficacies of
// D65. Shares no code with src/.
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace chromalyst::testing {

// Column `name` of a CIE CSV file, by wavelength.
inline std::map<int, double> CieColumn(const std::string& stem, const std::string& name) {
  std::ifstream in(std::string(CHROMALYST_CIE_DIR_PATH) + "/" + stem + ".csv");
  std::string line;
  std::getline(in, line);
  std::vector<std::string> header;
  std::stringstream names(line);
  for (std::string field; std::getline(names, field, ',');) header.push_back(field);
  std::size_t column = 0;
  while (column < header.size() && header[column] != name) ++column;
  std::map<int, double> out;
  while (std::getline(in, line)) {
    std::stringstream row(line);
    std::vector<double> cells;
    for (std::string field; std::getline(row, field, ',');) cells.push_back(std::stod(field));
    if (column < cells.size()) out[static_cast<int>(cells[0])] = cells[column];
  }
  return out;
}

// DER of `receptor` ("rhodopic", "melanopic", ...) for a spectrum at 380..780 nm, 1 nm.
// `publishedD65` is the standard's K_α,v of D65 in mW/lm.
inline double DerByHand(const std::vector<double>& at1nm, const std::string& receptor,
                        double publishedD65) {
  const auto action = CieColumn("cie_s026_alpha_opic_action_spectra_1nm", receptor);
  const auto v = CieColumn("cie1931_2deg_cmf_1nm", "ybar");
  double alpha = 0, luminous = 0;
  for (int nm = 380; nm <= 780; ++nm) {
    alpha += at1nm[static_cast<std::size_t>(nm - 380)] * action.at(nm);
    luminous += 683 * at1nm[static_cast<std::size_t>(nm - 380)] * v.at(nm);
  }
  return alpha / luminous / (publishedD65 / 1000);
}

// CIE S 026/E:2018: K_α,v of D65, mW/lm.
inline constexpr double kRhodopicD65 = 1.4497;
inline constexpr double kMelanopicD65 = 1.3262;

}  // namespace chromalyst::testing
