/*
 * Builds the two sheets a CRI workbook is saved with, from its input cells. CriWorkbookSheets
 * evaluates the inputs once. FirstSheet then lays headings, inputs and every result cell that has
 * a value onto sheet "CRI". Report writes what those results rest on onto sheet "Report". A failed
 * evaluation does not stop the save: both builders get a null evaluation pointer, so the first
 * sheet carries only headings and inputs, and the report carries the error's text.
 */
#include "rendering/CriWorkbookSheets.h"

#include <cmath>

#include "platform/Error.h"
#include "platform/format/NumberFormat.h"
#include "rendering/CriFormulas.h"
#include "rendering/CriWorkbookLayout.h"

namespace chromalyst::rendering {
namespace {

using spreadsheet::CellRef;
using spreadsheet::CellStyle;
using spreadsheet::SavedSheet;
namespace l = layout;

// Column D holds the heading of an input's row. Column G holds "Index" and the R1..Ra labels
// beside the special indices in H.
constexpr int kD = 4, kG = 7;

// The cell one row up, where a result's heading goes. Every cell it is used on lies at row 4 or
// below, so the row never drops to 0.
constexpr CellRef Above(CellRef c) {
  return {c.row - 1, c.column};
}
// The heading column D of an input's row.
constexpr CellRef Beside(CellRef c) {
  return {c.row, kD};
}

struct Heading {
  CellRef cell;
  const char* text;
};

// Headings of the first sheet, beside the cells of the map.
constexpr Heading kHeadings[] = {
    {{1, 1}, "Colour rendering (CIE 13.3-1995) and PPFD"},
    {Above(l::kRa), "Ra"},
    {Above(l::kRall), "Rall"},
    {{2, l::kPpfdBlue.column}, "PPFD, µmol/s/m²"},
    {Above(l::kPpfdBlue), "B 400-500 nm"},
    {Above(l::kPpfdGreen), "G 500-600 nm"},
    {Above(l::kPpfdRed), "R 600-700 nm"},
    {Above(l::kPpfdPar), "PAR 400-700 nm"},
    {Above(l::kIrradiance), "Ee, W/m² (380-780 nm)"},
    {Beside(l::kDate), "Date, time"},
    {Beside(l::kRgbSettings), "RGB model"},
    {Beside(l::kTristimulusX), "X"},
    {Beside(l::kTristimulusY), "Y"},
    {Beside(l::kTristimulusZ), "Z"},
    {Beside(l::kTristimulusR), "R"},
    {Beside(l::kTristimulusG), "G"},
    {Beside(l::kTristimulusB), "B"},
    {Beside(l::kChromaX), "x"},
    {Beside(l::kChromaY), "y"},
    {Beside(l::kChromaU), "u'"},
    {Beside(l::kChromaV), "v'"},
    {Beside(l::kChromaR), "r"},
    {Beside(l::kChromaG), "g"},
    {Beside(l::kCct), "CCT, K"},
    {Beside(l::kPurity), "Purity"},
    {Above(l::SpectrumNm(0)), "λ, nm"},
    {Above(l::SpectrumValue(0)), "Relative spectrum"},
    {{l::SpecialIndex(1).row - 1, kG}, "Index"},
    {Above(l::SpecialIndex(1)), "Value"},
};

// A double gets two decimals, as the PPFD and Ee values are. Any other value, such as the 32-bit
// index integers, shows as whole.
CellStyle StyleOf(const spreadsheet::CellValue& v) {
  return std::holds_alternative<double>(v) ? CellStyle::TwoDecimals : CellStyle::Whole;
}

// The put helper skips any cell the inputs hold, so an input on a heading cell wins over the
// heading. Inputs are copied except those on result cells, which the evaluation fills afterwards.
// With a null evaluation the sheet stops after the inputs.
SavedSheet FirstSheet(const spreadsheet::IWorkbookFormulas& formulas,
                      const spreadsheet::Cells& inputs, const CriEvaluation* e) {
  SavedSheet sheet{"CRI", {}};
  const auto put = [&](CellRef ref, spreadsheet::CellValue value, CellStyle style) {
    if (!inputs.contains(ref)) sheet.cells[ref] = {std::move(value), style};
  };
  for (const Heading& h : kHeadings) put(h.cell, std::string(h.text), CellStyle::Plain);
  // Labels in column G for rows 40..55. n = 1..15 gives R1..R15, and n = 16 labels the repeated Ra
  // in H55.
  for (int n = 1; n <= 16; ++n)
    put({l::SpecialIndex(n).row, kG}, n <= 15 ? "R" + std::to_string(n) : "Ra", CellStyle::Plain);
  // The headings over columns O and P appear only when the results come from the spectrum as
  // measured, which occupies those columns.
  if (e != nullptr && e->measured) {
    put(Above(l::MeasuredNm(0)), std::string("λ, nm (as measured)"), CellStyle::Plain);
    put(Above(l::MeasuredValue(0)), std::string("Spectrum as measured"), CellStyle::Plain);
  }
  for (const auto& [ref, value] : inputs)
    if (!formulas.IsResultCell(ref)) sheet.cells[ref] = {value, CellStyle::Plain};
  if (e == nullptr) return sheet;
  // The results of these inputs, where they have any; no result leaves the cell empty.
  std::vector<CellRef> results = {l::kRa,      l::kRall,    l::kPpfdBlue,  l::kPpfdGreen,
                                  l::kPpfdRed, l::kPpfdPar, l::kIrradiance};
  for (int n = 1; n <= 16; ++n) results.push_back(l::SpecialIndex(n));
  // Each result is asked for on its own. One that throws, or one that yields an empty value, is
  // left out, so the cells that do have values still appear. A light without indices can still
  // show its PPFD values, and the other way round.
  for (const CellRef ref : results) {
    try {
      const spreadsheet::CellValue v = ResultCell(*e, ref);
      if (!std::holds_alternative<std::monostate>(v)) sheet.cells[ref] = {v, StyleOf(v)};
    } catch (const Error&) {
    }
  }
  return sheet;
}

// A write cursor over sheet "Report". Text and Number write into the current row without moving
// it. Line writes a name in column A and a number in B, then moves down one row. Callers advance
// `row` themselves to leave blank rows between blocks.
class ReportSheet {
 public:
  SavedSheet sheet{"Report", {}};
  int row = 1;

  void Text(int column, const std::string& text, bool bold = false) {
    sheet.cells[{row, column}] = {text, bold ? CellStyle::Bold : CellStyle::Plain};
  }
  void Number(int column, double value) { sheet.cells[{row, column}] = {value, CellStyle::Plain}; }
  void Line(const std::string& name, double value) {
    Text(1, name);
    Number(2, value);
    ++row;
  }
};

void WriteIndices(ReportSheet& r, const colorimetry::CriResult& cri) {
  r.Line("CCT, K", cri.cct);
  r.Line("Duv", cri.duv);
  r.Text(1, "Reference illuminant");
  r.Text(2, cri.daylightReference ? "CIE daylight" : "Planckian radiator");
  ++r.row;
  r.Line("DC (CIE 1960 u,v distance to the reference)", cri.dc);
  r.Text(1, "DC within the CIE 13.3 limit 5.4E-3");
  r.Text(2, cri.dcOk ? "yes" : "no");
  ++r.row;
  r.Line("Ra (mean of R1-R8)", cri.ra);
  r.Line("Rall (mean of R1-R15)", cri.rall);
  ++r.row;
  const char* columns[] = {"Sample",       "U* test",      "V* test", "W* test", "U* reference",
                           "V* reference", "W* reference", "ΔE",      "Ri"};
  // Nine headings but eight numbers per row: column A holds the sample name, and columns B..I hold
  // the eight values written below.
  for (int c = 0; c < 9; ++c) r.Text(1 + c, columns[c], true);
  ++r.row;
  for (std::size_t i = 0; i < 15; ++i, ++r.row) {
    // Padded to two digits: i = 8 gives TCS09, and i = 9 gives TCS10.
    r.Text(1, "TCS" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1));
    const colorimetry::UvwStar& t = cri.testUvw[i];
    const colorimetry::UvwStar& s = cri.referenceUvw[i];
    const double values[] = {t.u, t.v, t.w, s.u, s.v, s.w, cri.deltaE[i], cri.r[i]};
    for (int c = 0; c < 8; ++c) r.Number(2 + c, values[c]);
  }
  ++r.row;
}

// With no evaluation, the sheet holds only the title and the failure text. Otherwise it holds
// notes on which spectrum was used and on the grid loss, then the indices or a line saying there
// are none, then the photon flux when there is any, and finally the spectrum table.
SavedSheet Report(const CriEvaluation* e, const std::string& failure) {
  ReportSheet r;
  r.Text(1, "Colour rendering report (CIE 13.3-1995) and photon flux", true);
  r.row += 2;
  if (e == nullptr) {
    r.Text(1, failure);
    return std::move(r.sheet);
  }
  const colorimetry::CriResult& cri = e->cri;
  if (e->measured) {
    r.Text(1, "Computed from the spectrum as measured (" + std::to_string(e->spectrum.size()) +
                  " points, columns O and P), not from the 61 points of E37:F97.");
    ++r.row;
  }
  if (e->gridLoss) {
    r.Text(1, GridLossNote(*e->gridLoss));
    ++r.row;
  }
  // One blank row follows the notes, and only when at least one note was written.
  if (e->measured || e->gridLoss) ++r.row;
  if (!cri.valid) {
    r.Text(1, "No correlated colour temperature: the colour rendering indices are not defined.");
    r.row += 2;
  } else {
    WriteIndices(r, cri);
  }
  // Photons are empty when the photometric unit was not an illuminance. The block is also left out
  // when they are present but not valid.
  if (e->photons && e->photons->valid) {
    r.Text(1,
           "Photon flux, µmol/s/m², at " + format::FormatGeneral(e->illuminanceLux, 15, {}) + " lx",
           true);
    ++r.row;
    const char* bands[] = {"PPFD(B) 400-500 nm", "PPFD(G) 500-600 nm", "PPFD(R) 600-700 nm",
                           "PPFD(PAR) 400-700 nm", "Ee 380-780 nm, W/m²"};
    const double values[] = {e->photons->blue, e->photons->green, e->photons->red, e->photons->par,
                             e->photons->irradiance};
    for (int b = 0; b < 5; ++b) r.Line(bands[b], values[b]);
    ++r.row;
  }
  r.Text(1, "λ, nm", true);
  r.Text(2, "Test spectrum", true);
  if (cri.valid) r.Text(3, "Reference", true);
  ++r.row;
  // 81 rows, from 380 to 780 nm in 5 nm steps. Each is read with At from the spectrum the results
  // used, whether as measured or the 61 points. The reference column appears only when there are
  // indices.
  for (int nm = 380; nm <= 780; nm += 5, ++r.row) {
    r.Number(1, nm);
    r.Number(2, e->spectrum.At(nm));
    if (cri.valid) r.Number(3, cri.reference.At(nm));
  }
  return std::move(r.sheet);
}

}  // namespace

// Evaluate runs once here, and its result is shared by both sheets. A chromalyst::Error becomes
// the report's text instead of ending the save; other exceptions pass through.
std::vector<SavedSheet> CriWorkbookSheets(const spreadsheet::IWorkbookFormulas& formulas,
                                          const spreadsheet::Cells& inputs) {
  std::optional<CriEvaluation> e;
  std::string failure;
  try {
    e = Evaluate(inputs);
  } catch (const Error& error) {
    failure = error.what();
  }
  const CriEvaluation* evaluated = e ? &*e : nullptr;
  return {FirstSheet(formulas, inputs, evaluated), Report(evaluated, failure)};
}

}  // namespace chromalyst::rendering
