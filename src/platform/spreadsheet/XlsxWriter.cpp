// Writing the CRI workbook file with libxlsxwriter.
#include <xlsxwriter.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/Error.h"
#include "platform/format/NumberFormat.h"
#include "platform/spreadsheet/XlsxFile.h"

namespace chromalyst::spreadsheet {
namespace {

namespace fs = std::filesystem;

struct Heading {
  const char* cell;
  const char* text;
};

// Headings of the first sheet, beside the cells of the map.
constexpr std::array kHeadings{
    Heading{"A1", "Colour rendering (CIE 13.3-1995) and PPFD"},
    Heading{"F3", "Ra"},
    Heading{"H3", "Rall"},
    Heading{"I2", "PPFD, µmol/s/m²"},
    Heading{"I3", "B 400-500 nm"},
    Heading{"J3", "G 500-600 nm"},
    Heading{"K3", "R 600-700 nm"},
    Heading{"L3", "PAR 400-700 nm"},
    Heading{"M6", "Ee, W/m² (380-780 nm)"},
    Heading{"D7", "Date, time"},
    Heading{"D9", "RGB model"},
    Heading{"D12", "X"},
    Heading{"D13", "Y"},
    Heading{"D14", "Z"},
    Heading{"D15", "R"},
    Heading{"D16", "G"},
    Heading{"D17", "B"},
    Heading{"D19", "x"},
    Heading{"D20", "y"},
    Heading{"D21", "u'"},
    Heading{"D22", "v'"},
    Heading{"D23", "r"},
    Heading{"D24", "g"},
    Heading{"D30", "CCT, K"},
    Heading{"D34", "Purity"},
    Heading{"E36", "λ, nm"},
    Heading{"F36", "Relative spectrum"},
    Heading{"G39", "Index"},
    Heading{"H39", "Value"},
};

class Writer {
 public:
  explicit Writer(const fs::path& path) : path_(path) {
    const std::string folder = path.parent_path().empty() ? "." : path.parent_path().string();
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    options.tmpdir = const_cast<char*>(folder.c_str());
    book_ = workbook_new_opt(path.c_str(), &options);
    if (book_ == nullptr) Fail("the file cannot be created");
    Check(workbook_set_custom_property_string(book_, kWorkbookMarkName, kWorkbookMarkValue));
    whole_ = workbook_add_format(book_);
    format_set_num_format(whole_, "0");
    twoDecimals_ = workbook_add_format(book_);
    format_set_num_format(twoDecimals_, "0.00");
    bold_ = workbook_add_format(book_);
    format_set_bold(bold_);
  }
  ~Writer() {
    if (book_ != nullptr) workbook_close(book_);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  lxw_worksheet* AddSheet(const char* name) {
    lxw_worksheet* sheet = workbook_add_worksheet(book_, name);
    if (sheet == nullptr) Fail("a sheet cannot be added");
    return sheet;
  }

  void Put(lxw_worksheet* sheet, CellRef cell, const CellValue& value,
           lxw_format* format = nullptr) {
    const auto row = static_cast<lxw_row_t>(cell.row - 1);
    const auto column = static_cast<lxw_col_t>(cell.column - 1);
    double number = 0;
    if (const auto* text = std::get_if<std::string>(&value)) {
      Check(worksheet_write_string(sheet, row, column, text->c_str(), format));
    } else if (CellNumber(value, number)) {
      Check(worksheet_write_number(sheet, row, column, number, format));
    }
  }
  void Text(lxw_worksheet* sheet, int row, int column, const std::string& text, bool bold = false) {
    Put(sheet, {row, column}, text, bold ? bold_ : nullptr);
  }
  void Number(lxw_worksheet* sheet, int row, int column, double value) {
    Put(sheet, {row, column}, value);
  }

  void Finish() {
    lxw_workbook* book = book_;
    book_ = nullptr;
    Check(workbook_close(book));
  }

  lxw_format* Whole() const { return whole_; }
  lxw_format* TwoDecimals() const { return twoDecimals_; }

 private:
  void Check(lxw_error error) {
    if (error != LXW_NO_ERROR) Fail(lxw_strerror(error));
  }
  [[noreturn]] void Fail(const std::string& why) {
    throw Error("The workbook \"" + path_.string() + "\" cannot be written: " + why + ".");
  }

  fs::path path_;
  lxw_workbook* book_ = nullptr;
  lxw_format* whole_ = nullptr;
  lxw_format* twoDecimals_ = nullptr;
  lxw_format* bold_ = nullptr;
};

void WriteFirstSheet(Writer& w, lxw_worksheet* sheet, const Cells& cells) {
  for (const Heading& h : kHeadings) {
    const CellRef ref = ParseCellName(h.cell);
    if (!cells.contains(ref)) w.Put(sheet, ref, std::string(h.text));
  }
  for (int i = 1; i <= 16; ++i) {
    const CellRef ref{39 + i, 7};
    if (!cells.contains(ref)) w.Put(sheet, ref, i <= 15 ? "R" + std::to_string(i) : "Ra");
  }
  for (const auto& [ref, value] : cells) {
    if (!IsResultCell(ref)) w.Put(sheet, ref, value);
  }
  // The results of these inputs, where they have any.
  for (const CellRef ref : {CellRef{4, 6}, CellRef{4, 8}, CellRef{4, 9}, CellRef{4, 10},
                            CellRef{4, 11}, CellRef{4, 12}, CellRef{7, 13}}) {
    try {
      const CellValue v = EvaluateResultCell(cells, ref);
      w.Put(sheet, ref, v, std::holds_alternative<double>(v) ? w.TwoDecimals() : w.Whole());
    } catch (const Error&) {
      // No result for these inputs: the cell stays empty.
    }
  }
  for (int row = 40; row <= 55; ++row) {
    try {
      w.Put(sheet, {row, 8}, EvaluateResultCell(cells, {row, 8}), w.Whole());
    } catch (const Error&) {
    }
  }
}

void WriteReport(Writer& w, lxw_worksheet* sheet, const Cells& cells) {
  int row = 1;
  w.Text(sheet, row, 1, "Colour rendering report (CIE 13.3-1995) and photon flux", true);
  row += 2;
  CriEvaluation e;
  try {
    e = Evaluate(cells);
  } catch (const Error& error) {
    w.Text(sheet, row, 1, error.what());
    return;
  }
  const colorimetry::CriResult& cri = e.cri;
  if (!cri.valid) {
    w.Text(sheet, row, 1,
           "No correlated colour temperature: the colour rendering indices are not defined.");
    row += 2;
  } else {
    const auto line = [&](const char* name, double value) {
      w.Text(sheet, row, 1, name);
      w.Number(sheet, row++, 2, value);
    };
    line("CCT, K", cri.cct);
    line("Duv", cri.duv);
    w.Text(sheet, row, 1, "Reference illuminant");
    w.Text(sheet, row++, 2, cri.daylightReference ? "CIE daylight" : "Planckian radiator");
    line("DC (CIE 1960 u,v distance to the reference)", cri.dc);
    w.Text(sheet, row, 1, "DC within the CIE 13.3 limit 5.4E-3");
    w.Text(sheet, row++, 2, cri.dcOk ? "yes" : "no");
    line("Ra (mean of R1-R8)", cri.ra);
    line("Rall (mean of R1-R15)", cri.rall);
    ++row;
    const char* columns[] = {"Sample",       "U* test",      "V* test", "W* test", "U* reference",
                             "V* reference", "W* reference", "ΔE",      "Ri"};
    for (int c = 0; c < 9; ++c) w.Text(sheet, row, 1 + c, columns[c], true);
    ++row;
    for (std::size_t i = 0; i < 15; ++i, ++row) {
      w.Text(sheet, row, 1, "TCS" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1));
      const colorimetry::UvwStar& t = cri.testUvw[i];
      const colorimetry::UvwStar& r = cri.referenceUvw[i];
      const double values[] = {t.u, t.v, t.w, r.u, r.v, r.w, cri.deltaE[i], cri.r[i]};
      for (int c = 0; c < 8; ++c) w.Number(sheet, row, 2 + c, values[c]);
    }
    ++row;
  }
  if (e.photons && e.photons->valid) {
    w.Text(sheet, row++, 1,
           "Photon flux, µmol/s/m², at " + format::FormatGeneral(e.illuminanceLux, 15, {}) + " lx",
           true);
    const char* bands[] = {"PPFD(B) 400-500 nm", "PPFD(G) 500-600 nm", "PPFD(R) 600-700 nm",
                           "PPFD(PAR) 400-700 nm", "Ee 380-780 nm, W/m²"};
    const double values[] = {e.photons->blue, e.photons->green, e.photons->red, e.photons->par,
                             e.photons->irradiance};
    for (int b = 0; b < 5; ++b, ++row) {
      w.Text(sheet, row, 1, bands[b]);
      w.Number(sheet, row, 2, values[b]);
    }
    ++row;
  }
  w.Text(sheet, row, 1, "λ, nm", true);
  w.Text(sheet, row, 2, "Test spectrum", true);
  if (cri.valid) w.Text(sheet, row, 3, "Reference", true);
  ++row;
  for (int nm = 380; nm <= 780; nm += 5, ++row) {
    w.Number(sheet, row, 1, nm);
    w.Number(sheet, row, 2, e.spectrum.At(nm));
    if (cri.valid) w.Number(sheet, row, 3, cri.reference.At(nm));
  }
}

}  // namespace

void WriteXlsx(const fs::path& path, const Cells& cells) {
  Writer w(path);
  WriteFirstSheet(w, w.AddSheet("CRI"), cells);
  WriteReport(w, w.AddSheet("Report"), cells);
  w.Finish();
}

}  // namespace chromalyst::spreadsheet
