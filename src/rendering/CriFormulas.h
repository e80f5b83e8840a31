#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "colorimetry/Cri.h"
#include "colorimetry/Ppfd.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/WorkbookFormulas.h"

namespace chromalyst::rendering {

// The CRI workbook's formulas: its result cells and how each follows from the
// input cells of the first sheet (CriWorkbookLayout.h).
//   F4 Ra, H4 Rall, H40..H54 R1..R15, H55 Ra: whole numbers (32-bit integers),
//     rounded half away from zero, from the spectrum as measured (O37:P...)
//     where there is one, else from the 61 points in E37:F97.
//   I4..L4 PPFD blue 400-500, green 500-600, red 600-700, PAR 400-700 nm
//     (µmol/s/m²) and M7 Ee 380-780 nm (W/m²), two decimals, from the same
//     spectrum, the photometric value F26 and its unit G26 (lx or klx, in
//     either language). Under any other unit (another measuring head) they
//     are empty.
// Light without a CCT (F30 not above 0, or none computed) has no results.

// Everything behind the results, for the workbook's report.
struct CriEvaluation {
  colorimetry::Spectrum spectrum;  // the one the results are computed from
  bool measured = false;           // it is the spectrum as measured (O37:P...)
  bool hasCct = false;             // F30 holds a CCT above 0
  colorimetry::CriResult cri;      // .valid false: no indices
  std::optional<colorimetry::PhotonFluxResult> photons;  // empty: not an illuminance
  double illuminanceLux = 0;
  // The largest change of an index had the 61 points of E37:F97 been rated
  // instead, when it is above 0.5 (infinity when they give no indices).
  std::optional<double> gridLoss;
};
// Throws chromalyst::Error when the spectrum cells are missing or not ascending.
CriEvaluation Evaluate(const spreadsheet::Cells& cells);

// The value of a result cell of an evaluation; throws chromalyst::Error with
// the reason when there is none.
spreadsheet::CellValue ResultCell(const CriEvaluation& e, spreadsheet::CellRef cell);

// How far the indices of `grid` (the 61 points the workbook holds) are from
// those of `measured`, when by more than 0.5 (infinity when the grid has
// none); nothing when the 61 points carry the spectrum.
std::optional<double> GridLoss(const colorimetry::CriResult& measured,
                               const colorimetry::Spectrum& grid);

// Says that the 61 points cannot carry the spectrum, and by how much.
std::string GridLossNote(double loss);

// The 61 points of the instrument's grid (380-780 nm) of a spectrum measured
// on another, as the workbook holds them (singles).
colorimetry::Spectrum InstrumentGridOf(const colorimetry::Spectrum& measured);

// The formulas, registered with the spreadsheet engine whenever a CRI
// workbook is opened or made.
std::shared_ptr<const spreadsheet::IWorkbookFormulas> CriWorkbookFormulas();
std::unique_ptr<spreadsheet::Workbook> OpenCriWorkbook(const std::filesystem::path& path);
void CreateEmptyCriWorkbook(const std::filesystem::path& path);

}  // namespace chromalyst::rendering
