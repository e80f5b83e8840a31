/*
 * Computes count, mean, SD, minimum and maximum for each quantity over a set of measurements, and
 * shows them in a fixed grid under a caption saying how many measurements they cover. Show and
 * Clear only store the summaries, the count and whether they come from a selection; SetLanguage
 * and SetFormatSettings store their setting. Each of these then calls Fill, which rewrites the
 * caption and every cell from the stored state, so they may be called in any order. The
 * constructor creates every header and cell item once, and later calls only change their text,
 * relying on those items existing.
 */
#include "store/ui/LibraryStatsPanel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

#include "platform/language/Texts.h"
#include "store/ui/LibraryColumns.h"

namespace chromalyst::store::ui {
namespace {

using language::Text;

// Fill and SetLanguage index their per-column arrays by column number, so this count must equal
// the n column plus the four figures after it.
constexpr int kColumns = 5;  // n, mean, SD, min, max

}  // namespace

// Each quantity is summed only over the measurements whose value for it is present, so a
// measurement holding two quantities adds to those two summaries alone. A quantity that no row has
// is summarised from an empty vector. Every pointer in rows is dereferenced unchecked, so none may
// be null.
Summaries SummariseRows(std::span<const Measurement* const> rows) {
  Summaries summaries{};
  std::vector<double> values;
  // One buffer serves every quantity: it is cleared on each pass, and a capacity of rows.size()
  // covers the largest set any quantity can have.
  values.reserve(rows.size());
  for (const Quantity q : AllQuantities()) {
    values.clear();
    for (const Measurement* m : rows) {
      if ((*m)[q]) values.push_back(*(*m)[q]);
    }
    // Summaries is indexed by the quantity's enum value, and Fill reads it back the same way.
    summaries[static_cast<std::size_t>(q)] = Summarise(values);
  }
  return summaries;
}

LibraryStatsPanel::LibraryStatsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PanelStats"));
  lblStats = new QLabel(this);
  lblStats->setObjectName(QStringLiteral("lblStats"));
  // There is one row per summed quantity, in kSummedQuantities order, which is the order
  // SetLanguage and Fill walk.
  GridStats = new QTableWidget(static_cast<int>(kSummedQuantities.size()), kColumns, this);
  GridStats->setObjectName(QStringLiteral("GridStats"));
  GridStats->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridStats->setSelectionMode(QAbstractItemView::NoSelection);
  GridStats->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  GridStats->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  GridStats->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int r = 0; r < GridStats->rowCount(); ++r) {
    GridStats->setVerticalHeaderItem(r, new QTableWidgetItem);
    for (int c = 0; c < kColumns; ++c) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      GridStats->setItem(r, c, item);
    }
  }
  for (int c = 0; c < kColumns; ++c) GridStats->setHorizontalHeaderItem(c, new QTableWidgetItem);
  // The height is fixed to the header, every row and both frame edges, plus two pixels. All rows
  // therefore show at once, which is why the vertical scroll bar is switched off.
  GridStats->setFixedHeight(GridStats->horizontalHeader()->sizeHint().height() +
                            GridStats->verticalHeader()->length() + 2 * GridStats->frameWidth() +
                            2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(lblStats);
  layout->addWidget(GridStats);
  // language_ still holds its default here, so this fills the headings and an empty grid before
  // the first Show.
  SetLanguage(language_);
}

void LibraryStatsPanel::SetLanguage(language::Language lang) {
  language_ = lang;
  const Text headings[kColumns] = {Text::ColumnId, Text::StatsMean, Text::StatsSd, Text::StatsMin,
                                   Text::StatsMax};
  for (int c = 0; c < kColumns; ++c) {
    // The first heading is the literal n in every language, so the ColumnId entry of headings is
    // never used.
    GridStats->horizontalHeaderItem(c)->setText(c == 0 ? QStringLiteral("n")
                                                       : LibraryText(headings[c], lang));
  }
  for (std::size_t r = 0; r < kSummedQuantities.size(); ++r) {
    GridStats->verticalHeaderItem(static_cast<int>(r))
        ->setText(QuantityName(kSummedQuantities[r], lang));
  }
  Fill();
}

void LibraryStatsPanel::SetFormatSettings(const format::FormatSettings& settings) {
  settings_ = settings;
  Fill();
}

void LibraryStatsPanel::Show(const Summaries& summaries, std::int64_t count, bool selected) {
  summaries_ = summaries;
  count_ = count;
  selected_ = selected;
  Fill();
}

void LibraryStatsPanel::Clear() {
  // A default Summaries with a count of 0. Fill blanks each figure whose n is 0, leaving only the
  // n column filled.
  Show(Summaries{}, 0, false);
}

void LibraryStatsPanel::Fill() {
  lblStats->setText(
      LibraryText(selected_ ? Text::StatsSelected : Text::StatsAll, language_).arg(count_));
  for (std::size_t r = 0; r < kSummedQuantities.size(); ++r) {
    const Quantity q = kSummedQuantities[r];
    const Summary& s = summaries_[static_cast<std::size_t>(q)];
    const int row = static_cast<int>(r);
    // n is written even when it is 0; only the four figures can go blank.
    GridStats->item(row, 0)->setText(QString::number(s.n));
    const double figures[] = {s.mean, s.sd, s.min, s.max};
    for (int c = 1; c < kColumns; ++c) {
      const double v = figures[c - 1];
      // Nothing to show where there is no value (a standard deviation of one).
      GridStats->item(row, c)->setText(s.n == 0 || std::isnan(v) ? QString()
                                       : c == 1 || c == 2        ? FormatFigure(q, v, settings_)
                                                                 : FormatQuantity(q, v, settings_));
    }
  }
}

}  // namespace chromalyst::store::ui
