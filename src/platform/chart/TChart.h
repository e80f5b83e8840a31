#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/chart/ChartMapping.h"
#include "platform/chart/TBarSeries.h"
#include "platform/chart/TChartAxis.h"
#include "platform/chart/TLineSeries.h"
#include "platform/chart/TPointSeries.h"

namespace chromalyst::chart {

// A flat two-axis chart panel: title, fixed left and bottom axes, a gradient
// around the plotting rectangle, an optional background picture stretched
// over the plotting rectangle, and line, point and bar series drawn in the
// order they were added. No legend, no zoom, no pan. The objectName is the
// chart's name; labels placed on the chart are ordinary child widgets.
//
// Every change schedules a repaint, at most one per MinRepaintMs: a stream of
// frames faster than the screen needs costs no more than ~25 repaints a
// second, and only the pixels of the series that changed are drawn again.
// What lies around and under the series (gradient, title, picture,
// grid, frame and the axes along the edges) is kept as a pixmap at the
// chart's size and drawn again only when it changed, so a repaint for new
// series data draws one pixmap and the series. Leading series that stayed
// unchanged over a few repaints go into that pixmap too.
class TChart : public QWidget {
  Q_OBJECT

 public:
  // Draws the background picture for a plotting rectangle of the given
  // device-pixel size.
  using PictureSource = std::function<QImage(QSize)>;

  explicit TChart(const QString& name, QWidget* parent = nullptr);
  ~TChart() override;

  const QString& Title() const { return title_; }
  void SetTitle(const QString& text);
  const QFont& TitleFont() const { return titleFont_; }  // Arial, 12 px
  void SetTitleFont(const QFont& font);
  const QColor& TitleColour() const { return titleColour_; }  // blue
  void SetTitleColour(const QColor& colour);

  TChartAxis& LeftAxis() { return leftAxis_; }
  TChartAxis& BottomAxis() { return bottomAxis_; }
  const TChartAxis& LeftAxis() const { return leftAxis_; }
  const TChartAxis& BottomAxis() const { return bottomAxis_; }

  // Gradient around the plotting rectangle, from the bottom-left corner
  // (start) to the top-right corner (end, silver by default).
  void SetGradient(const QColor& start, const QColor& end);
  // The picture is redrawn only when the plotting rectangle changes size (or
  // the screen's pixel ratio changes). An empty source removes it.
  void SetBackgroundPicture(PictureSource source);
  void SetBackgroundPicture(const QImage& image);

  TLineSeries& AddLineSeries(const QString& name);
  TPointSeries& AddPointSeries(const QString& name);
  TBarSeries& AddBarSeries(const QString& name);
  // nullptr when there is no series of that name.
  TChartSeries* Series(const QString& name) const;

  // The area inside the axes, in widget pixels (right and bottom exclusive).
  QRect PlotRect() const;
  // Pixel <-> value mapping for the current size and axis ranges (including
  // an automatic lower end).
  ChartMapping Mapping() const;

  // The chart with its child labels, at its current size, as on the screen.
  QImage RenderToImage();
  // Saves RenderToImage() as a Windows bitmap, or a PNG when the name ends in
  // ".png", through the atomic writer; throws files::FileError when the file
  // cannot be written.
  void SavePicture(const QString& path);

  // Called by axes and the chart itself when something visible changed.
  void Invalidate();
  // Called by series when their points or looks changed: the pictures under
  // and over them stay.
  void SeriesChanged(TChartSeries& series);

  static constexpr int MinRepaintMs = 40;
  // How often the picture around the series was drawn (for tests and
  // benchmarks).
  int LayerRenders() const { return layerRenders_; }

 signals:
  // Pixel position in widget coordinates, value position on the bottom and
  // left axes (extrapolated outside), and whether the pixel lies inside the
  // plotting rectangle.
  void MouseMoved(QPoint pixel, QPointF value, bool insidePlot);
  void Clicked(QPoint pixel, QPointF value, bool insidePlot);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct Layout;
  struct LayoutInputs;
  struct KeptLayout;
  const Layout& CurrentLayout() const;
  Layout ComputeLayout(const AxisRange& hRange, const AxisRange& vRange) const;
  struct LayerKey;
  void DrawChart(QPainter& painter) const;
  void DrawUnder(QPainter& painter, const Layout& layout, const ChartMapping& mapping) const;
  void DrawOver(QPainter& painter, const Layout& layout, const ChartMapping& mapping) const;
  std::size_t SteadySeries() const;
  void DrawSeries(QPainter& painter, const QRect& plot, const ChartMapping& mapping,
                  std::size_t first, std::size_t end) const;
  void ScheduleRepaint();
  void RepaintChanged();
  // The pixels a series covers; nullopt when it may draw anywhere.
  std::optional<QRect> Extent(const TChartSeries& series, const ChartMapping& mapping) const;
  const QImage& PictureFor(QSize devicePixels) const;
  AxisRange EffectiveRange(const TChartAxis& axis) const;
  template <class S>
  S& Adopt(std::unique_ptr<S> series);

  QString title_;
  QFont titleFont_;
  QColor titleColour_ = Qt::blue;
  TChartAxis leftAxis_;
  TChartAxis bottomAxis_;
  QColor gradientStart_ = Qt::white;
  QColor gradientEnd_ = QColor(192, 192, 192);
  PictureSource pictureSource_;
  mutable QImage pictureCache_;
  std::vector<TChartSeries*> series_;  // owned as QObject children
  bool pressedInside_ = false;

  std::uint64_t revision_ = 0;  // counts Invalidate()
  mutable std::unique_ptr<KeptLayout> keptLayout_;
  mutable std::unique_ptr<LayerKey> layerKey_;
  mutable QPixmap layer_;
  mutable int layerRenders_ = 0;
  // Per series: its revision at the last repaint and for how many repaints
  // it has stayed so.
  mutable std::vector<std::uint64_t> seenRevisions_;
  mutable std::vector<int> quietRepaints_;
  QTimer* repaintTimer_ = nullptr;
  // Since the last repaint: whether the whole chart changed, else the series
  // that changed and the pixels they covered before.
  bool wholeChanged_ = true;
  std::vector<TChartSeries*> changedSeries_;
  QRect changedBefore_;
  // The mapping of the last repaint, and a count of its changes (the series'
  // drawn extents follow it).
  mutable std::optional<ChartMapping> drawnMapping_;
  mutable std::uint64_t drawnLayout_ = 0;
  QElapsedTimer sinceLastPaint_;
};

}  // namespace chromalyst::chart
