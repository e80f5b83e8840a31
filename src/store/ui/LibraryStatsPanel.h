#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <span>

#include "platform/format/NumberFormat.h"
#include "platform/language/Language.h"
#include "store/Measurement.h"
#include "store/Statistics.h"

class QLabel;
class QTableWidget;

namespace chromalyst::store::ui {

using Summaries = std::array<Summary, kQuantityCount>;

// Count, mean, standard deviation, minimum and maximum of the measurements
// given, each quantity over those that have it.
Summaries SummariseRows(std::span<const Measurement* const> rows);

// The statistics of the chosen measurements: one row a summed quantity
// (photometric value, x, y, u', v', CCT, Duv, Ra), the columns n, mean, SD,
// min, max.
class LibraryStatsPanel final : public QWidget {
 public:
  explicit LibraryStatsPanel(QWidget* parent);

  void SetLanguage(language::Language lang);
  void SetFormatSettings(const format::FormatSettings& settings);
  // `selected`: of the rows selected, else of every measurement shown.
  void Show(const Summaries& summaries, std::int64_t count, bool selected);
  void Clear();

  QLabel* lblStats = nullptr;
  QTableWidget* GridStats = nullptr;

 private:
  void Fill();

  language::Language language_ = language::Language::English;
  format::FormatSettings settings_;
  Summaries summaries_{};
  std::int64_t count_ = 0;
  bool selected_ = false;
};

}  // namespace chromalyst::store::ui
