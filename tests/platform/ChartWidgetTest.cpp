/*
 * Drives TChart as a real Qt widget: it checks the order of points in a series, offscreen
 * rendering with RenderToImage, the background picture, axis placement, bar growth, mouse signals,
 * saving a BMP, and how the chart caches layers and repaints only part of itself. The fixture
 * creates a 400×300 chart named Chart1 with both axes 0..1, ticks every 0.1 and no grid. Pixel
 * checks go through the chart's own Mapping, so they follow its layout rather than fixed
 * coordinates. LayerRenders counts how often the pictures under and over the series are drawn,
 * which is what the caching tests rely on.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/Error.h"
#include "platform/chart/TChart.h"

namespace chromalyst::chart {
namespace {

class ChartWidget : public ::testing::Test {
 protected:
  // QApplication keeps references to argc and argv, so both are static to outlive it. It is
  // created only when no application exists yet and is never deleted, so every test in the process
  // shares it.
  static void SetUpTestSuite() {
    if (qApp == nullptr) {
      static int argc = 1;
      static char name[] = "ChartWidgetTest";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
  }

  // Each test starts from the same configured chart.
  ChartWidget() : chart_(QStringLiteral("Chart1")) { Configure(chart_); }

  // Shared with the charts built inside tests, so that a chart drawn afresh can be compared pixel
  // for pixel with one that has been updated step by step.
  static void Configure(TChart& chart) {
    chart.resize(400, 300);
    chart.BottomAxis().SetMinMax(0, 1);
    chart.LeftAxis().SetMinMax(0, 1);
    chart.BottomAxis().SetIncrement(0.1);
    chart.LeftAxis().SetIncrement(0.1);
    chart.BottomAxis().SetGridVisible(false);
    chart.LeftAxis().SetGridVisible(false);
  }

  // Rounds the mapped value to the nearest whole pixel of the widget.
  static QPoint Pixel(const ChartMapping& m, double x, double y) {
    return QPoint(qRound(m.HorizontalPixel(x)), qRound(m.VerticalPixel(y)));
  }

  TChart chart_;
};

// Reads the y values in the order the series stores its points, which shows where each added point
// was inserted.
std::vector<double> Ys(const TChartSeries& s) {
  std::vector<double> ys;
  for (std::size_t i = 0; i < s.Count(); ++i) ys.push_back(s.YValue(i));
  return ys;
}

// Points are kept sorted by x, and a point whose x equals earlier points goes after them. In the
// polygon chain the x values 0.2, 0.4, 0.3, 0.2 sort to 0.2(1), 0.2(4), 0.3(3), 0.4(2), giving y
// values 1, 4, 3, 2.
TEST_F(ChartWidget, PointsStaySortedAndEqualXKeepTheirOrder) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> added;
    std::vector<double> ysInOrder;
  };
  const std::vector<Case> cases = {
      {"ascending", {{1, 10}, {2, 20}, {3, 30}}, {10, 20, 30}},
      {"descending", {{3, 30}, {2, 20}, {1, 10}}, {10, 20, 30}},
      {"equal x after the earlier ones", {{1, 10}, {1, 11}, {0, 0}, {1, 12}}, {0, 10, 11, 12}},
      // A closed outline: the closing point returns to the first x and lands
      // right after it, not at the end.
      {"polygon chain", {{0.2, 1}, {0.4, 2}, {0.3, 3}, {0.2, 4}}, {1, 4, 3, 2}},
  };
  // The same series is cleared and refilled for each case.
  TLineSeries& s = chart_.AddLineSeries(QStringLiteral("Series5"));
  for (const Case& c : cases) {
    s.Clear();
    for (const auto& [x, y] : c.added) s.AddXY(x, y);
    EXPECT_EQ(Ys(s), c.ysInOrder) << c.what;
  }
  // A series can be found by its name through Series and also as a Qt child object of the chart.
  // An unknown name gives nullptr.
  EXPECT_EQ(chart_.Series(QStringLiteral("Series5")), &s);
  EXPECT_EQ(chart_.findChild<TLineSeries*>(QStringLiteral("Series5")), &s);
  EXPECT_EQ(chart_.Series(QStringLiteral("Series6")), nullptr);
}

// A visible point is drawn in its colour at its mapped pixel. A hidden series and an empty spot
// show the white plot background.
TEST_F(ChartWidget, RendersAPointWhereItsValueIsAndBackgroundElsewhere) {
  TPointSeries& points = chart_.AddPointSeries(QStringLiteral("Series1"));
  points.SetColour(Qt::red);
  points.SetPointerSize(4);
  points.AddXY(0.3, 0.6);
  TPointSeries& hidden = chart_.AddPointSeries(QStringLiteral("Series4"));
  hidden.SetColour(Qt::green);
  hidden.AddXY(0.7, 0.2);
  hidden.SetVisible(false);

  const QImage image = chart_.RenderToImage();
  ASSERT_EQ(image.size(), chart_.size());
  const ChartMapping m = chart_.Mapping();
  EXPECT_EQ(image.pixelColor(Pixel(m, 0.3, 0.6)), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(Pixel(m, 0.7, 0.2)), QColor(Qt::white));  // hidden series
  EXPECT_EQ(image.pixelColor(Pixel(m, 0.5, 0.5)), QColor(Qt::white));

  // Cleared, the point is gone.
  points.Clear();
  EXPECT_EQ(chart_.RenderToImage().pixelColor(Pixel(m, 0.3, 0.6)), QColor(Qt::white));
}

// The picture callback is asked for exactly the plot size, and its first and last columns land on
// plot.left() and plot.right(). The column just right of the plot is not the picture's green, so
// the picture is neither shifted nor stretched.
TEST_F(ChartWidget, BackgroundPictureCoversThePlotRectangleExactly) {
  QSize asked;
  chart_.SetBackgroundPicture([&asked](QSize size) {
    asked = size;
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < size.height(); ++y) image.setPixelColor(0, y, Qt::red);
    for (int y = 0; y < size.height(); ++y) image.setPixelColor(size.width() - 1, y, Qt::green);
    return image;
  });
  const QImage image = chart_.RenderToImage();
  const QRect plot = chart_.PlotRect();
  EXPECT_EQ(asked, plot.size());
  const int middle = plot.top() + plot.height() / 2;
  EXPECT_EQ(image.pixelColor(plot.left(), middle), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(plot.left() + 1, middle), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(plot.right(), middle), QColor(Qt::green));
  EXPECT_NE(image.pixelColor(plot.right() + 1, middle), QColor(Qt::green));
  // Top-right corner outside the plot: the gradient ends in silver there.
  EXPECT_EQ(image.pixelColor(image.width() - 1, 0), QColor(192, 192, 192));
}

// With the horizontal axis at −2..2, the Middle position draws the vertical axis line at value 0.
// A pixel at value 1 stays white.
TEST_F(ChartWidget, VerticalAxisLineCanRunThroughTheMiddle) {
  chart_.BottomAxis().SetMinMax(-2, 2);
  chart_.LeftAxis().SetLinePosition(AxisLinePosition::Middle);
  chart_.LeftAxis().SetIncrement(0.5);
  const QImage image = chart_.RenderToImage();
  const ChartMapping m = chart_.Mapping();
  const QPoint zero = Pixel(m, 0, 0.5);
  EXPECT_EQ(image.pixelColor(zero), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(Pixel(m, 1, 0.5)), QColor(Qt::white));
  // The labels stand left of the plot, not beside the line inside it.
  for (int x = zero.x() - 25; x <= zero.x() - 7; ++x) {
    EXPECT_EQ(image.pixelColor(x, zero.y() - 3), QColor(Qt::white)) << x;
  }
}

// The left axis is set to 0..110 with an automatic minimum. While all bars are positive the
// minimum stays 0, and a bar at −40 lowers it to −40. Each bar fills only the space between 0 and
// its value: up for 80, down for −40.
TEST_F(ChartWidget, BarsGrowFromZeroAndTheAxisFollowsNegativeData) {
  chart_.LeftAxis().SetMinMax(0, 110);
  chart_.LeftAxis().SetAutomaticMinimum(true);
  TBarSeries& bars = chart_.AddBarSeries(QStringLiteral("Series96"));
  bars.SetColour(QColor(128, 0, 255));
  bars.SetMarksVisible(false);
  bars.AddXY(0.25, 80);
  EXPECT_DOUBLE_EQ(chart_.Mapping().Vertical().minimum, 0);
  bars.AddXY(0.75, -40);
  const ChartMapping m = chart_.Mapping();
  EXPECT_DOUBLE_EQ(m.Vertical().minimum, -40);

  const QImage image = chart_.RenderToImage();
  EXPECT_NE(image.pixelColor(Pixel(m, 0.25, 40)), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(Pixel(m, 0.25, -20)), QColor(Qt::white));
  EXPECT_NE(image.pixelColor(Pixel(m, 0.75, -20)), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(Pixel(m, 0.75, 40)), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(Pixel(m, 0.5, 40)), QColor(Qt::white));  // between the bars
}

// MouseMoved and Clicked carry the widget pixel, the axis value and whether the pixel lies inside
// the plot. plot.left() + plot.width() is the first column past the right edge, so it maps to x =
// 1 but counts as outside.
TEST_F(ChartWidget, MouseSignalsCarryPixelValueAndWhetherInside) {
  QSignalSpy moved(&chart_, &TChart::MouseMoved);
  QSignalSpy clicked(&chart_, &TChart::Clicked);
  const QRect plot = chart_.PlotRect();
  const auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(chart_.mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&chart_, &event);
  };

  send(QEvent::MouseMove, plot.topLeft(), Qt::NoButton);
  send(QEvent::MouseMove, QPoint(plot.left() + plot.width(), plot.center().y()), Qt::NoButton);
  ASSERT_EQ(moved.size(), 2);
  EXPECT_EQ(moved[0][0].toPoint(), plot.topLeft());
  EXPECT_NEAR(moved[0][1].toPointF().x(), 0, 1e-12);
  EXPECT_NEAR(moved[0][1].toPointF().y(), 1, 1e-12);
  EXPECT_TRUE(moved[0][2].toBool());
  EXPECT_NEAR(moved[1][1].toPointF().x(), 1, 1e-12);
  EXPECT_FALSE(moved[1][2].toBool());  // the right edge is outside

  // A press and a release at the same point give exactly one Clicked signal.
  send(QEvent::MouseButtonPress, plot.center(), Qt::LeftButton);
  send(QEvent::MouseButtonRelease, plot.center(), Qt::NoButton);
  ASSERT_EQ(clicked.size(), 1);
  EXPECT_TRUE(clicked[0][2].toBool());
  EXPECT_EQ(chart_.cursor().shape(), Qt::CrossCursor);
}

// SavePicture writes a Windows bitmap: the file starts with "BM", is longer than the 54-byte BMP
// headers, and decodes to the widget's size. A path in a folder that does not exist raises Error.
TEST_F(ChartWidget, SavesAWindowsBitmapAndReportsAnUnwritablePath) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("05_03_24 14.07.09_31xy.bmp"));
  chart_.SavePicture(path);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_GT(bytes.size(), 54);
  EXPECT_EQ(bytes.left(2), QByteArray("BM"));
  EXPECT_EQ(QImage::fromData(bytes, "BMP").size(), chart_.size());

  EXPECT_THROW(chart_.SavePicture(dir.filePath(QStringLiteral("missing/folder/x.bmp"))), Error);
}

// The pictures under and over the series are drawn once and kept while only
// series data changes; what they show still matches a chart drawn afresh.
TEST_F(ChartWidget, LayersAreKeptForNewSeriesDataAndRedrawnWhenTheyChange) {
  // Builds the same chart twice, with an automatic minimum, an axis title and a background
  // picture, so the updated chart can be compared with one drawn afresh.
  const auto build = [](TChart& chart) {
    Configure(chart);
    chart.LeftAxis().SetAutomaticMinimum(true);
    chart.LeftAxis().SetTitle(QStringLiteral("value"));
    chart.SetBackgroundPicture([](QSize size) {
      QImage image(size, QImage::Format_RGB32);
      image.fill(QColor(250, 240, 200));
      return image;
    });
    return &chart.AddLineSeries(QStringLiteral("Series1"));
  };
  TLineSeries* line = build(chart_);
  line->AddXY(0.1, 0.2);
  line->AddXY(0.9, 0.8);
  // The first render draws the layers once.
  chart_.RenderToImage();
  EXPECT_EQ(chart_.LayerRenders(), 1);

  // New data that keeps the axes as they are reuses the layers, and the result still equals the
  // fresh chart holding the same three points.
  line->AddXY(0.5, 0.9);  // new data within the same axes
  const QImage kept = chart_.RenderToImage();
  EXPECT_EQ(chart_.LayerRenders(), 1);
  TChart fresh(QStringLiteral("Chart2"));
  TLineSeries* same = build(fresh);
  for (const auto& [x, y] : {std::pair{0.1, 0.2}, {0.5, 0.9}, {0.9, 0.8}}) same->AddXY(x, y);
  EXPECT_EQ(kept, fresh.RenderToImage());

  // The y value −0.5 lowers the automatic minimum, so the axis labels change and the layers are
  // drawn again. A new title and a resize each do the same.
  line->AddXY(0.6, -0.5);  // the automatic lower end moves: new axis labels
  chart_.RenderToImage();
  EXPECT_EQ(chart_.LayerRenders(), 2);
  chart_.LeftAxis().SetTitle(QStringLiteral("other"));
  chart_.RenderToImage();
  EXPECT_EQ(chart_.LayerRenders(), 3);
  chart_.resize(500, 300);
  chart_.RenderToImage();
  EXPECT_EQ(chart_.LayerRenders(), 4);
}

// A series under the changing ones that stays unchanged goes into the kept
// picture after a few repaints; the chart still looks as drawn afresh, also
// when that series changes again.
TEST_F(ChartWidget, SteadySeriesUnderChangingOnesAreKeptAndStillShown) {
  // A thicker locus line under a point series, which is the only series that changes from frame to
  // frame.
  const auto build = [](TChart& chart) {
    TLineSeries& locus = chart.AddLineSeries(QStringLiteral("Series5"));
    locus.SetPenWidth(2);
    for (const auto& [x, y] : {std::pair{0.1, 0.1}, {0.4, 0.9}, {0.9, 0.3}}) locus.AddXY(x, y);
    TPointSeries& point = chart.AddPointSeries(QStringLiteral("Series1"));
    point.SetColour(Qt::blue);
    return std::pair{&locus, &point};
  };
  const auto [locus, point] = build(chart_);
  // Six frames change only the point. The locus, unchanged across frames, is later drawn into the
  // kept picture.
  for (int frame = 0; frame < 6; ++frame) {
    point->Clear();
    point->AddXY(0.1 * frame, 0.5);
    chart_.RenderToImage();
  }
  EXPECT_EQ(chart_.LayerRenders(), 2);  // once bare, once with the locus in it

  TChart fresh(QStringLiteral("Chart2"));
  Configure(fresh);
  const auto [freshLocus, freshPoint] = build(fresh);
  // Frame 5 put the point at 0.1·5 = 0.5, so the fresh chart gets the same point.
  freshPoint->AddXY(0.5, 0.5);
  EXPECT_EQ(chart_.RenderToImage(), fresh.RenderToImage());

  // A change to the locus, already drawn into the kept picture, forces one more layer render, and
  // the image still matches.
  locus->AddXY(0.95, 0.05);
  freshLocus->AddXY(0.95, 0.05);
  EXPECT_EQ(chart_.RenderToImage(), fresh.RenderToImage());
  EXPECT_EQ(chart_.LayerRenders(), 3);
}

// Counts paint events and keeps the region of the latest one, to show how much of the widget each
// change repaints.
class PaintRecorder : public TChart {
 public:
  using TChart::TChart;
  int paints = 0;
  QRegion region;

 protected:
  void paintEvent(QPaintEvent* event) override {
    ++paints;
    region = event->region();
    TChart::paintEvent(event);
  }
};

// New data of one series repaints where it was and where it is now, not the
// whole chart; a change of the chart itself repaints all of it.
TEST_F(ChartWidget, NewSeriesDataRepaintsOnlyItsOwnPixels) {
  PaintRecorder chart(QStringLiteral("Chart1"));
  Configure(chart);
  TPointSeries& point = chart.AddPointSeries(QStringLiteral("Series1"));
  point.AddXY(0.2, 0.2);
  chart.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
  ASSERT_TRUE(QTest::qWaitFor([&] { return chart.paints > 0; }));
  // Waits twice the minimum repaint interval so that repaints left over from showing the chart
  // have passed before the count is taken.
  QTest::qWait(2 * TChart::MinRepaintMs);

  const ChartMapping m = chart.Mapping();
  int before = chart.paints;
  point.Clear();
  point.AddXY(0.3, 0.25);
  // The repaint covers the old and the new point but neither a distant plot pixel nor the widget
  // corner.
  ASSERT_TRUE(QTest::qWaitFor([&] { return chart.paints > before; }));
  EXPECT_TRUE(chart.region.contains(Pixel(m, 0.2, 0.2)));
  EXPECT_TRUE(chart.region.contains(Pixel(m, 0.3, 0.25)));
  EXPECT_FALSE(chart.region.contains(Pixel(m, 0.9, 0.9)));
  EXPECT_FALSE(chart.region.contains(QPoint(1, 1)));

  before = chart.paints;
  // A change to the chart itself repaints the whole widget.
  chart.SetTitle(QStringLiteral("Title"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return chart.paints > before; }));
  EXPECT_EQ(chart.region.boundingRect(), chart.rect());
}

// What the screen shows after a stream of partial repaints is what a fresh
// drawing gives: every changed series (a spectrum across the plot, a moving
// point, a line shown and hidden, a steady one under them) leaves no trace
// and no gap. The screen is read back from the window system, not redrawn.
TEST_F(ChartWidget, ScreenAfterPartialRepaintsMatchesAFreshDrawing) {
  TChart chart(QStringLiteral("Chart"));
  Configure(chart);
  TLineSeries& steady = chart.AddLineSeries(QStringLiteral("Series5"));
  for (const auto& [x, y] : {std::pair{0.05, 0.9}, {0.5, 0.95}, {0.95, 0.9}}) steady.AddXY(x, y);
  TLineSeries& spectrum = chart.AddLineSeries(QStringLiteral("Graph"));
  spectrum.SetPenWidth(2);
  TLineSeries& white = chart.AddLineSeries(QStringLiteral("Series6"));
  white.SetColour(Qt::darkGreen);
  TPointSeries& point = chart.AddPointSeries(QStringLiteral("Series1"));
  point.SetColour(Qt::blue);
  chart.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));

  // Waits three repaint intervals for pending partial repaints, then reads the window back from
  // the screen in RGB32 so it compares directly with RenderToImage.
  const auto screen = [&] {
    QTest::qWait(3 * TChart::MinRepaintMs);
    return chart.screen()
        ->grabWindow(chart.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  };
  // In each frame the spectrum's wave changes with frame%3 (flat, half or full amplitude), the
  // point moves, the green line is drawn only on even frames and is hidden on frame 6, and the
  // steady line stays underneath.
  for (int frame = 0; frame < 8; ++frame) {
    spectrum.Clear();
    for (int i = 0; i <= 40; ++i)
      spectrum.AddXY(0.05 + 0.9 * i / 40, 0.4 + 0.3 * std::sin(0.3 * i + frame) * (frame % 3) / 2);
    point.Clear();
    point.AddXY(0.1 * frame + 0.1, 0.2 + 0.05 * frame);
    white.Clear();
    if (frame % 2 == 0)
      for (const auto& [x, y] : {std::pair{0.2, 0.1}, {0.8, 0.6 - 0.05 * frame}}) white.AddXY(x, y);
    white.SetVisible(frame != 6);
    const QImage shown = screen();
    ASSERT_FALSE(shown.isNull());
    // Any trace left by an earlier frame, or any gap, makes the grabbed screen differ from a fresh
    // drawing.
    EXPECT_EQ(shown, chart.RenderToImage()) << "frame " << frame;
  }
}

}  // namespace
}  // namespace chromalyst::chart
