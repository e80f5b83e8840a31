/*
 * Describes the library table's columns and how each one shows. LibraryColumns gives the fixed
 * column list, and SortOfColumn, ColumnHeading and QuantityName map a column or quantity to its
 * sort order and heading. FormatQuantity and FormatFigure both print through Formatted, taking
 * decimals from Decimals with one more for derived figures. All words come from the language
 * tables through LibraryText.
 */
#include "store/ui/LibraryColumns.h"

#include <cmath>

namespace chromalyst::store::ui {
namespace {

using Kind = LibraryColumn::Kind;

// Fixed decimals per quantity: 4 for the chromaticity coordinates and Duv, 0 for CCT and 1 for
// everything else. Value ignores these and goes by significant digits.
int Decimals(Quantity quantity) {
  switch (quantity) {
    case Quantity::ChromaX:
    case Quantity::ChromaY:
    case Quantity::ChromaU:
    case Quantity::ChromaV:
    case Quantity::Duv:
      return 4;
    case Quantity::Cct:
      return 0;
    default:
      return 1;
  }
}

QString Formatted(Quantity quantity, double value, int extra,
                  const format::FormatSettings& settings) {
  // Infinities print as NaN, just as NaN does.
  if (!std::isfinite(value)) return QStringLiteral("NaN");
  if (quantity == Quantity::Value) {
    // Here extra adds a significant digit: 5 for the table, 6 for a figure.
    return QString::fromStdString(format::FormatGeneral(value, 5 + extra, settings));
  }
  return QString::fromStdString(
      format::FormatFixed(value, 15, Decimals(quantity) + extra, settings));
}

}  // namespace

const std::vector<LibraryColumn>& LibraryColumns() {
  // Built once on the first call; the returned reference stays valid for the whole run, and
  // callers see the columns in this order.
  static const std::vector<LibraryColumn> columns = {
      {Kind::Id},
      {Kind::Taken},
      {Kind::Sample},
      {Kind::Quantity, Quantity::Value},
      {Kind::Unit},
      {Kind::Quantity, Quantity::ChromaX},
      {Kind::Quantity, Quantity::ChromaY},
      {Kind::Quantity, Quantity::ChromaU},
      {Kind::Quantity, Quantity::ChromaV},
      {Kind::Quantity, Quantity::Cct},
      {Kind::Quantity, Quantity::Duv},
      {Kind::Quantity, Quantity::Ra},
      {Kind::Note},
  };
  return columns;
}

std::optional<Sort::By> SortOfColumn(const LibraryColumn& column) {
  switch (column.kind) {
    case Kind::Id:  // numbered as they were stored: in time order but for imports
    case Kind::Taken:
      return Sort::By::Time;
    case Kind::Sample:
      return Sort::By::Sample;
    case Kind::Quantity:
      return Sort::By::Quantity;
    case Kind::Unit:
    case Kind::Note:
      return std::nullopt;
  }
  // Reached only for a kind value outside the enum.
  return std::nullopt;
}

QString LibraryText(language::Text key, language::Language lang) {
  // The text from Tr is read as UTF-8.
  return QString::fromUtf8(language::Tr(key, lang));
}

QString QuantityName(Quantity quantity, language::Language lang) {
  using language::Text;
  switch (quantity) {
    case Quantity::Value:
      return LibraryText(Text::ColumnValue, lang);
    case Quantity::ChromaU:
      return QStringLiteral("u'");
    case Quantity::ChromaV:
      return QStringLiteral("v'");
    case Quantity::Cct:
      return LibraryText(Text::QualityCct, lang);
    case Quantity::Duv:
      return LibraryText(Text::QualityDuv, lang);
    case Quantity::Ra:
      return LibraryText(Text::QualityRa, lang);
    default:
      // Other quantities, such as x and y, show their key; its length is passed, so the key needs
      // no terminating zero.
      return QString::fromLatin1(QuantityKey(quantity).data(),
                                 static_cast<qsizetype>(QuantityKey(quantity).size()));
  }
}

QString ColumnHeading(const LibraryColumn& column, language::Language lang) {
  using language::Text;
  switch (column.kind) {
    case Kind::Id:
      return LibraryText(Text::ColumnId, lang);
    case Kind::Taken:
      return LibraryText(Text::ColumnTaken, lang);
    case Kind::Sample:
      return LibraryText(Text::ColumnSample, lang);
    case Kind::Quantity:
      // Quantity columns take their heading from QuantityName.
      return QuantityName(column.quantity, lang);
    case Kind::Unit:
      return LibraryText(Text::ColumnUnit, lang);
    case Kind::Note:
      return LibraryText(Text::ColumnNote, lang);
  }
  return {};
}

QString FormatQuantity(Quantity quantity, double value, const format::FormatSettings& settings) {
  return Formatted(quantity, value, 0, settings);
}

QString FormatFigure(Quantity quantity, double value, const format::FormatSettings& settings) {
  return Formatted(quantity, value, 1, settings);
}

}  // namespace chromalyst::store::ui
