/*
 * Computes the CRI workbook's result cells from its input cells. Evaluate reads the spectrum in
 * E37:F97, the CCT in F30, and the photometric value and unit in F26:G26, then derives the colour
 * rendering indices and the photon flux. EvaluateResultCell calls Evaluate afresh for each cell,
 * picks the field that cell shows and rounds it. IsResultCell lists which cells those are.
 */
#include "platform/spreadsheet/CriFormulas.h"

#include <cmath>
#include <limits>

#include "platform/Error.h"
#include "platform/language/Texts.h"

namespace chromalyst::spreadsheet {
namespace {

constexpr int kSpectrumFirstRow = 37;
constexpr int kSpectrumLastRow = 97;
constexpr int kColumnE = 5, kColumnF = 6, kColumnG = 7, kColumnH = 8, kColumnI = 9, kColumnL = 12,
              kColumnM = 13;

// A missing, non-numeric or non-finite cell is an error naming the cell, such as "The workbook has
// no spectrum value in F40."
double NumberAt(const Cells& cells, CellRef ref, const char* what) {
  const auto it = cells.find(ref);
  double number = 0;
  if (it == cells.end() || !CellNumber(it->second, number) || !std::isfinite(number)) {
    throw Error(std::string("The workbook has no ") + what + " in " + CellName(ref) + ".");
  }
  return number;
}

std::string TextAt(const Cells& cells, CellRef ref) {
  const auto it = cells.find(ref);
  if (it == cells.end()) return {};
  if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
  return {};
}

// The illuminance unit's factor to lux; 0 for any other unit.
double LuxPerUnit(const std::string& unit) {
  using language::Language;
  using language::Text;
  // The unit text is matched against the spellings of both languages, so a workbook written in
  // either language is read alike.
  for (const Language l : {Language::English, Language::Russian}) {
    if (unit == Tr(Text::UnitLux, l)) return 1.0;
    if (unit == Tr(Text::UnitKiloLux, l)) return 1000.0;
  }
  return 0.0;
}

// Whole number, rounded half away from zero, as CIE 13.3 reports indices.
CellValue Whole(double value) {
  return static_cast<std::int32_t>(std::round(value));
}
// Rounds to hundredths: 3.14159 becomes round(314.159) / 100 = 3.14.
CellValue TwoDecimals(double value) {
  return std::round(value * 100.0) / 100.0;
}

}  // namespace

bool IsResultCell(CellRef c) {
  if (c.row == 4) {
    return c.column == kColumnF || c.column == kColumnH ||
           (c.column >= kColumnI && c.column <= kColumnL);
  }
  if (c.row == 7 && c.column == kColumnM) return true;
  return c.column == kColumnH && c.row >= 40 && c.row <= 55;
}

CriEvaluation Evaluate(const Cells& cells) {
  CriEvaluation e;
  for (int row = kSpectrumFirstRow; row <= kSpectrumLastRow; ++row) {
    const double nm = NumberAt(cells, {row, kColumnE}, "spectrum wavelength");
    const double value = NumberAt(cells, {row, kColumnF}, "spectrum value");
    // The wavelengths must rise strictly from row to row; an equal or smaller value stops the
    // evaluation.
    if (!e.spectrum.wavelengths.empty() && !(nm > e.spectrum.wavelengths.back())) {
      throw Error("The spectrum wavelengths in E37:E97 do not ascend at E" + std::to_string(row) +
                  ".");
    }
    e.spectrum.wavelengths.push_back(nm);
    e.spectrum.values.push_back(value);
  }
  // The instrument sends CCT 0 for light it cannot place on the locus; such light has
  // no colour rendering indices.
  const auto cct = cells.find({30, kColumnF});
  double instrumentCct = 0;
  // Indices are computed only when F30 holds a number above zero; otherwise cri is left as
  // default-constructed.
  if (cct != cells.end() && CellNumber(cct->second, instrumentCct) && instrumentCct > 0) {
    e.hasCct = true;
    e.cri = colorimetry::ColourRendering(e.spectrum);
  }
  const double factor = LuxPerUnit(TextAt(cells, {26, kColumnG}));
  if (factor > 0) {
    e.illuminanceLux = NumberAt(cells, {26, kColumnF}, "photometric value") * factor;
    e.photons = colorimetry::PhotonFlux(e.spectrum, e.illuminanceLux);
  }
  return e;
}

CellValue EvaluateResultCell(const Cells& cells, CellRef cell) {
  const CriEvaluation e = Evaluate(cells);
  const bool photonCell = cell.row == 4 ? cell.column >= kColumnI : cell.column == kColumnM;
  if (!photonCell) {
    if (!e.cri.valid) {
      throw Error("The light has no correlated colour temperature: no colour rendering indices.");
    }
    if (cell.row == 4) return Whole(cell.column == kColumnF ? e.cri.ra : e.cri.rall);
    if (cell.row == 55) return Whole(e.cri.ra);
    // H40 to H54 map to r[0] to r[14], which are R1 to R15.
    return Whole(e.cri.r[static_cast<std::size_t>(cell.row - 40)]);
  }
  // When there is no lux factor (another unit), photons stays empty, and the cell is empty rather
  // than an error.
  if (!e.photons) return {};
  if (!e.photons->valid || !e.hasCct) {
    throw Error("The light has no correlated colour temperature: no PPFD.");
  }
  if (cell.row == 7) return TwoDecimals(e.photons->irradiance);
  switch (cell.column) {
    case kColumnI:
      return TwoDecimals(e.photons->blue);
    case kColumnI + 1:
      return TwoDecimals(e.photons->green);
    case kColumnI + 2:
      return TwoDecimals(e.photons->red);
    default:
      return TwoDecimals(e.photons->par);
  }
}

}  // namespace chromalyst::spreadsheet
