#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/language/Language.h"
#include "store/Measurement.h"
#include "store/Statistics.h"

class QComboBox;
class QLabel;

namespace chromalyst::chart {
class TChart;
class TLineSeries;
class TPointSeries;
}  // namespace chromalyst::chart

namespace chromalyst::store::ui {

// At most this many points are drawn; a longer series keeps the lowest and
// the highest value of each stretch of time, so no peak is lost.
inline constexpr std::size_t kMostTrendPoints = 2000;
std::vector<TimedValue> ThinForPlot(std::span<const TimedValue> series, std::size_t most);

// A quantity of the chosen measurements over time, on the program's chart:
// the time of day along the bottom (with the date when the series spans
// days), the readings the stabilisation judged marked.
class TrendPanel final : public QWidget {
 public:
  explicit TrendPanel(QWidget* parent);

  void SetLanguage(language::Language lang);
  // The quantity chosen; `changed` runs when the user picks another.
  Quantity Chosen() const;
  void OnQuantityChanged(std::function<void()> changed);
  // The series in time order, and the readings to mark.
  void Show(std::span<const TimedValue> series, std::span<const TimedValue> marked);

  QLabel* lblTrend = nullptr;
  QComboBox* ComboTrend = nullptr;
  chart::TChart* ChartTrend = nullptr;
  chart::TLineSeries* SeriesTrend = nullptr;
  chart::TPointSeries* SeriesJudged = nullptr;

 private:
  language::Language language_ = language::Language::English;
  std::int64_t originMs_ = 0;  // the time of x = 0
  bool spansDays_ = false;
};

}  // namespace chromalyst::store::ui
