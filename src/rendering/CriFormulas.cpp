/*
 * Computes the CRI workbook's result cells from its input cells. Evaluate reads the grid spectrum,
 * any spectrum as measured, the instrument CCT and the photometric value into a CriEvaluation.
 * ResultCell turns that into the rounded value of one result cell. Formulas plugs both into the
 * spreadsheet workbook under its mark, and the Open and Create helpers pass it one shared
 * instance.
 */
#include "rendering/CriFormulas.h"

#include <cmath>
#include <limits>

#include "platform/Error.h"
#include "platform/format/NumberFormat.h"
#include "platform/language/Texts.h"
#include "rendering/CriWorkbookLayout.h"
#include "rendering/CriWorkbookSheets.h"

namespace chromalyst::rendering {
namespace {

using spreadsheet::CellRef;
using spreadsheet::Cells;
using spreadsheet::CellValue;
namespace l = layout;

// The largest index difference, in index points, that the grid may show against the measured
// spectrum before GridLoss reports it.
constexpr double kGridLossLimit = 0.5;

bool NumberIn(const Cells& cells, CellRef ref, double& number) {
  const auto it = cells.find(ref);
  // A missing cell, a non-number and a non-finite number all count as absent.
  return it != cells.end() && spreadsheet::CellNumber(it->second, number) && std::isfinite(number);
}

double NumberAt(const Cells& cells, CellRef ref, const char* what) {
  double number = 0;
  if (!NumberIn(cells, ref, number)) {
    throw Error(std::string("The workbook has no ") + what + " in " + spreadsheet::CellName(ref) +
                ".");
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
  // The unit texts of both languages are accepted, so a workbook written under either one reads
  // the same.
  for (const Language l : {Language::English, Language::Russian}) {
    if (unit == Tr(Text::UnitLux, l)) return 1.0;
    if (unit == Tr(Text::UnitKiloLux, l)) return 1000.0;
  }
  return 0.0;
}

void Append(colorimetry::Spectrum& s, double nm, double value, CellRef at) {
  // Wavelengths must rise strictly: a repeat such as 500 after 500 throws, naming the cell.
  if (!s.wavelengths.empty() && !(nm > s.wavelengths.back())) {
    throw Error("The spectrum wavelengths do not ascend at " + spreadsheet::CellName(at) + ".");
  }
  s.wavelengths.push_back(nm);
  s.values.push_back(value);
}

colorimetry::Spectrum GridSpectrum(const Cells& cells) {
  colorimetry::Spectrum s;
  for (int i = 0; i < l::kSpectrumPoints; ++i) {
    Append(s, NumberAt(cells, l::SpectrumNm(i), "spectrum wavelength"),
           NumberAt(cells, l::SpectrumValue(i), "spectrum value"), l::SpectrumNm(i));
  }
  return s;
}

colorimetry::Spectrum MeasuredSpectrum(const Cells& cells) {
  colorimetry::Spectrum s;
  double nm = 0;
  // Reading stops at the first empty or non-numeric wavelength cell or at kMeasuredMostPoints; a
  // wavelength with no value beside it throws.
  for (int i = 0; i < l::kMeasuredMostPoints && NumberIn(cells, l::MeasuredNm(i), nm); ++i)
    Append(s, nm, NumberAt(cells, l::MeasuredValue(i), "measured value"), l::MeasuredNm(i));
  return s;
}

// Whole number, rounded half away from zero, as CIE 13.3 reports indices.
CellValue Whole(double value) {
  // Example: 82.5 gives 83 and −0.5 gives −1.
  return static_cast<std::int32_t>(std::round(value));
}
CellValue TwoDecimals(double value) {
  // Example: 3.14159 becomes 314.159, rounds to 314 and gives 3.14.
  return std::round(value * 100.0) / 100.0;
}

class Formulas final : public spreadsheet::IWorkbookFormulas {
 public:
  spreadsheet::WorkbookMark Mark() const override { return {"ChromalystWorkbook", "CRI 1"}; }
  // The result cells are Ra, Rall, the irradiance, the PPFD row from the blue to the PAR column,
  // and the special-index column from index 1 down to its Ra row.
  bool IsResultCell(CellRef c) const override {
    if (c == l::kRa || c == l::kRall || c == l::kIrradiance) return true;
    if (c.row == l::kPpfdBlue.row && c.column >= l::kPpfdBlue.column &&
        c.column <= l::kPpfdPar.column)
      return true;
    return c.column == l::kSpecialRa.column && c.row >= l::SpecialIndex(1).row &&
           c.row <= l::kSpecialRa.row;
  }
  CellValue Evaluate(const Cells& inputs, CellRef cell) const override {
    // Each result cell evaluates the whole input set again.
    return ResultCell(rendering::Evaluate(inputs), cell);
  }
  std::vector<spreadsheet::SavedSheet> Sheets(const Cells& inputs) const override {
    return CriWorkbookSheets(*this, inputs);
  }
};

}  // namespace

std::optional<double> GridLoss(const colorimetry::CriResult& measured,
                               const colorimetry::Spectrum& grid) {
  const colorimetry::CriResult onGrid = colorimetry::ColourRendering(grid);
  // A grid that gives no valid indices counts as an infinite loss.
  if (!onGrid.valid) return std::numeric_limits<double>::infinity();
  double largest =
      std::max(std::abs(onGrid.ra - measured.ra), std::abs(onGrid.rall - measured.rall));
  // Example: Ra 82.4 against 82.1 differs by 0.3, within the limit; if some special index differs
  // by 1.2, then 1.2 is returned.
  for (std::size_t i = 0; i < measured.r.size(); ++i)
    largest = std::max(largest, std::abs(onGrid.r[i] - measured.r[i]));
  if (largest > kGridLossLimit) return largest;
  return std::nullopt;
}

std::string GridLossNote(double loss) {
  return "The 61 points of E37:F97 cannot carry this spectrum: " +
         (std::isinf(loss) ? std::string("they give no colour rendering indices")
                           : "indices computed from them would differ by up to " +
                                 format::FormatFixed(loss, 15, 1, {})) +
         ". The results are computed from the spectrum as measured, in columns O and P.";
}

colorimetry::Spectrum InstrumentGridOf(const colorimetry::Spectrum& measured) {
  colorimetry::Spectrum grid;
  for (int i = 0; i < l::kSpectrumPoints; ++i) {
    // Evenly spaced from 380 to 780 nm: with 61 points the step is 400/60, about 6.67 nm, so point
    // 3 falls at 400 nm.
    const double nm = 380.0 + 400.0 * i / (l::kSpectrumPoints - 1);
    grid.wavelengths.push_back(static_cast<float>(nm));
    grid.values.push_back(static_cast<float>(measured.At(nm)));
  }
  return grid;
}

CriEvaluation Evaluate(const Cells& cells) {
  CriEvaluation e;
  // The grid is always read, so a missing grid cell throws even when a measured spectrum is
  // present.
  const colorimetry::Spectrum grid = GridSpectrum(cells);
  e.spectrum = MeasuredSpectrum(cells);
  e.measured = !e.spectrum.wavelengths.empty();
  if (!e.measured) e.spectrum = grid;
  // The instrument sends CCT 0 for light it cannot place on the locus; such light has
  // no colour rendering indices.
  double instrumentCct = 0;
  if (NumberIn(cells, l::kCct, instrumentCct) && instrumentCct > 0) {
    e.hasCct = true;
    e.cri = colorimetry::ColourRendering(e.spectrum);
    if (e.measured && e.cri.valid) e.gridLoss = GridLoss(e.cri, grid);
  }
  const double factor = LuxPerUnit(TextAt(cells, l::kPhotometricUnit));
  if (factor > 0) {
    // Example: 2.5 in klx gives 2500 lx; an unknown unit leaves photons unset and the photon cells
    // empty.
    e.illuminanceLux = NumberAt(cells, l::kPhotometricValue, "photometric value") * factor;
    e.photons = colorimetry::PhotonFlux(e.spectrum, e.illuminanceLux);
  }
  return e;
}

CellValue ResultCell(const CriEvaluation& e, CellRef cell) {
  // Photon cells are the irradiance and the PPFD row from the blue column rightwards; every other
  // result cell is an index.
  const bool photonCell = cell == l::kIrradiance ||
                          (cell.row == l::kPpfdBlue.row && cell.column >= l::kPpfdBlue.column);
  if (!photonCell) {
    if (!e.cri.valid) {
      throw Error("The light has no correlated colour temperature: no colour rendering indices.");
    }
    if (cell == l::kRa || cell == l::kSpecialRa) return Whole(e.cri.ra);
    if (cell == l::kRall) return Whole(e.cri.rall);
    // The special index is the row's offset below index 1, so the first special row reads r[0].
    return Whole(e.cri.r[static_cast<std::size_t>(cell.row - l::SpecialIndex(1).row)]);
  }
  if (!e.photons) return {};
  if (!e.photons->valid || !e.hasCct) {
    throw Error("The light has no correlated colour temperature: no PPFD.");
  }
  if (cell == l::kIrradiance) return TwoDecimals(e.photons->irradiance);
  if (cell == l::kPpfdBlue) return TwoDecimals(e.photons->blue);
  if (cell == l::kPpfdGreen) return TwoDecimals(e.photons->green);
  if (cell == l::kPpfdRed) return TwoDecimals(e.photons->red);
  return TwoDecimals(e.photons->par);
}

std::shared_ptr<const spreadsheet::IWorkbookFormulas> CriWorkbookFormulas() {
  // Built once, on the first call, and shared by every workbook opened or created here.
  static const auto formulas = std::make_shared<const Formulas>();
  return formulas;
}

std::unique_ptr<spreadsheet::Workbook> OpenCriWorkbook(const std::filesystem::path& path) {
  return spreadsheet::Workbook::Open(path, CriWorkbookFormulas());
}

void CreateEmptyCriWorkbook(const std::filesystem::path& path) {
  spreadsheet::Workbook::CreateEmpty(path, *CriWorkbookFormulas());
}

}  // namespace chromalyst::rendering
