/*
 * Draws one quantity of the chosen measurements against time on a chart. The combo box holds each
 * summed quantity as item data. Show fills a line series and a series of marked points, with the
 * bottom axis counting minutes from the first reading. Show records that first reading's time and
 * whether the series spans more than a day, and the axis label formatter reads both back to print
 * clock times, so the labels follow the latest Show. Long series are thinned by ThinForPlot before
 * they are drawn.
 */
#include "store/ui/TrendPanel.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/chart/TChart.h"
#include "platform/language/Texts.h"
#include "store/ui/LibraryColumns.h"

namespace chromalyst::store::ui {
namespace {

// Milliseconds in a minute; x values are minutes since originMs_.
constexpr double kMinute = 60'000.0;

}  // namespace

std::vector<TimedValue> ThinForPlot(std::span<const TimedValue> series, std::size_t most) {
  // A short series, or a limit under 2 that leaves no room for a low-high pair, is returned whole.
  if (series.size() <= most || most < 2) return {series.begin(), series.end()};
  // Each bucket yields at most two points, so the result stays within most. Example: 5000 readings
  // with most 2000 give 1000 buckets of 5 readings each.
  const std::size_t buckets = most / 2;
  std::vector<TimedValue> thin;
  thin.reserve(most);
  for (std::size_t b = 0; b < buckets; ++b) {
    // The series is longer than most here, so every bucket holds at least one reading and
    // minmax_element never gets an empty range.
    const std::size_t first = series.size() * b / buckets;
    const std::size_t end = series.size() * (b + 1) / buckets;
    const auto [low, high] = std::minmax_element(
        series.begin() + static_cast<std::ptrdiff_t>(first),
        series.begin() + static_cast<std::ptrdiff_t>(end),
        [](const TimedValue& a, const TimedValue& c) { return a.value < c.value; });
    // In time order, so the line runs forward.
    if (low->takenAtMs <= high->takenAtMs) {
      thin.push_back(*low);
      // When the bucket's lowest and highest value are the same reading, it is added once.
      if (high != low) thin.push_back(*high);
    } else {
      thin.push_back(*high);
      thin.push_back(*low);
    }
  }
  return thin;
}

TrendPanel::TrendPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PanelTrend"));
  lblTrend = new QLabel(this);
  lblTrend->setObjectName(QStringLiteral("lblTrend"));
  ComboTrend = new QComboBox(this);
  ComboTrend->setObjectName(QStringLiteral("ComboTrend"));
  // Items start without text; the SetLanguage call at the end of the constructor names them from
  // their quantity data.
  for (const Quantity q : kSummedQuantities) ComboTrend->addItem({}, static_cast<int>(q));
  ChartTrend = new chart::TChart(QStringLiteral("ChartTrend"), this);
  ChartTrend->setMinimumHeight(200);
  ChartTrend->SetGradient(Qt::white, QColor(220, 220, 220));
  SeriesTrend = &ChartTrend->AddLineSeries(QStringLiteral("SeriesTrend"));
  SeriesTrend->SetColour(QColor(0, 0, 128));
  SeriesTrend->SetPenWidth(2);
  SeriesJudged = &ChartTrend->AddPointSeries(QStringLiteral("SeriesJudged"));
  SeriesJudged->SetColour(Qt::red);
  // Turns minutes on the axis back into a clock time, using the origin set by the last Show.
  ChartTrend->BottomAxis().SetLabelFormatter([this](double minutes, int) {
    const QDateTime at =
        QDateTime::fromMSecsSinceEpoch(originMs_ + static_cast<std::int64_t>(minutes * kMinute));
    return at.toString(spansDays_ ? QStringLiteral("dd.MM HH:mm") : QStringLiteral("HH:mm:ss"));
  });

  auto* top = new QHBoxLayout;
  top->addWidget(lblTrend);
  top->addWidget(ComboTrend, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(top);
  layout->addWidget(ChartTrend, 1);
  SetLanguage(language_);
}

void TrendPanel::SetLanguage(language::Language lang) {
  language_ = lang;
  lblTrend->setText(LibraryText(language::Text::TrendCaption, lang));
  for (int i = 0; i < ComboTrend->count(); ++i) {
    ComboTrend->setItemText(
        i, QuantityName(static_cast<Quantity>(ComboTrend->itemData(i).toInt()), lang));
  }
  ChartTrend->BottomAxis().SetTitle(LibraryText(language::Text::ColumnTaken, lang));
  ChartTrend->LeftAxis().SetTitle(QuantityName(Chosen(), lang));
}

Quantity TrendPanel::Chosen() const {
  return static_cast<Quantity>(ComboTrend->currentData().toInt());
}

void TrendPanel::OnQuantityChanged(std::function<void()> changed) {
  // Each call adds another connection; the axis title is updated before the caller's handler runs.
  connect(ComboTrend, &QComboBox::currentIndexChanged, this, [this, changed = std::move(changed)] {
    ChartTrend->LeftAxis().SetTitle(QuantityName(Chosen(), language_));
    changed();
  });
}

void TrendPanel::Show(std::span<const TimedValue> series, std::span<const TimedValue> marked) {
  SeriesTrend->Clear();
  SeriesJudged->Clear();
  if (series.empty()) {
    // With nothing to draw, both axes fall back to a unit range.
    ChartTrend->BottomAxis().SetMinMax(0, 1);
    ChartTrend->LeftAxis().SetMinMax(0, 1);
    return;
  }
  originMs_ = series.front().takenAtMs;
  const double span = static_cast<double>(series.back().takenAtMs - originMs_) / kMinute;
  // More than 1440 minutes switches the labels to include the date.
  spansDays_ = span > 24 * 60;
  double low = series.front().value;
  double high = low;
  // The thinned points keep each bucket's minimum and maximum, so low and high still cover the
  // whole series' range.
  for (const TimedValue& r : ThinForPlot(series, kMostTrendPoints)) {
    SeriesTrend->AddXY(static_cast<double>(r.takenAtMs - originMs_) / kMinute, r.value);
    low = std::min(low, r.value);
    high = std::max(high, r.value);
  }
  for (const TimedValue& r : marked) {
    SeriesJudged->AddXY(static_cast<double>(r.takenAtMs - originMs_) / kMinute, r.value);
  }
  // A flat series gets a band around it; a single reading a minute of time.
  const double margin = high > low ? (high - low) * 0.05 : std::max(std::abs(high) * 0.01, 1e-6);
  ChartTrend->LeftAxis().SetMinMax(low - margin, high + margin);
  // A single reading or a span under a minute still gets a one-minute axis.
  ChartTrend->BottomAxis().SetMinMax(0, std::max(span, 1.0));
}

}  // namespace chromalyst::store::ui
