#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "platform/format/NumberFormat.h"
#include "platform/language/Language.h"
#include "platform/language/Texts.h"
#include "store/Measurement.h"
#include "store/Store.h"

namespace chromalyst::store::ui {

// One column of the library's table.
struct LibraryColumn {
  enum class Kind { Id, Taken, Sample, Quantity, Unit, Note };
  Kind kind;
  Quantity quantity = Quantity::Value;  // Kind::Quantity only
};

// The table's columns, in order: No., time taken, sample, the photometric
// value and its unit, x, y, u', v', CCT, Duv, Ra, note.
const std::vector<LibraryColumn>& LibraryColumns();

// The order a column sorts by; none for a column that does not sort.
std::optional<Sort::By> SortOfColumn(const LibraryColumn& column);

// The quantities summed up, plotted over time and judged for stabilisation:
// store::kSummedQuantities.

// A heading: "x", "u'", "CCT, K", "Value" ...
QString ColumnHeading(const LibraryColumn& column, language::Language lang);
QString QuantityName(Quantity quantity, language::Language lang);

// A value as the table shows it: x, y, u', v' and Duv with 4 decimals, CCT
// whole, Ra with 1 decimal, the photometric value with 5 significant digits.
QString FormatQuantity(Quantity quantity, double value, const format::FormatSettings& settings);
// A figure derived from values (a mean, a limit): one decimal more.
QString FormatFigure(Quantity quantity, double value, const format::FormatSettings& settings);

// A language text as a QString.
QString LibraryText(language::Text key, language::Language lang);

}  // namespace chromalyst::store::ui
