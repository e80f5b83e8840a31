#pragma once

#include <map>
#include <optional>

#include "colorimetry/Cri.h"
#include "colorimetry/Ppfd.h"
#include "platform/spreadsheet/Cell.h"

namespace chromalyst::spreadsheet {

using Cells = std::map<CellRef, CellValue>;

// The CRI workbook's "formulas": the result cells and how each follows from the
// input cells of the first sheet.
//   F4 Ra, H4 Rall, H40..H54 R1..R15, H55 Ra: whole numbers (32-bit integers),
//     rounded half away from zero, from the spectrum in E37:F97.
//   I4..L4 PPFD blue 400-500, green 500-600, red 600-700, PAR 400-700 nm
//     (µmol/s/m²) and M7 Ee 380-780 nm (W/m²), two decimals, from the spectrum,
//     the photometric value F26 and its unit G26 (lx or klx, in either language).
//     Under any other unit (another measuring head) they are empty.
bool IsResultCell(CellRef cell);

// The value of a result cell. Throws chromalyst::Error with the reason when the
// inputs give none: no spectrum, no CCT in F30 (the instrument sends 0), a
// spectrum without colour (all zeros).
CellValue EvaluateResultCell(const Cells& cells, CellRef cell);

// Everything behind the results, for the workbook's report.
struct CriEvaluation {
  colorimetry::Spectrum spectrum;                        // E37:F97 as written
  bool hasCct = false;                                   // F30 holds a CCT above 0
  colorimetry::CriResult cri;                            // .valid false: no indices
  std::optional<colorimetry::PhotonFluxResult> photons;  // empty: not an illuminance
  double illuminanceLux = 0;
};
// Throws chromalyst::Error when the spectrum cells are missing or not ascending.
CriEvaluation Evaluate(const Cells& cells);

}  // namespace chromalyst::spreadsheet
