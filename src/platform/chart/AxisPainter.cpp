/*
 * Paints a chart's vertical and horizontal axes from ticks that were already computed and a
 * pixel/value mapping. Each function saves the painter, draws the axis line with antialiasing off,
 * then minor ticks, labelled ticks with their text, and finally the title. It restores the painter
 * at the end, so the caller's pen, font and transform are unchanged. An invisible axis draws
 * nothing. Tick positions go through the mapping, so the ticks must be made for the same range as
 * the mapping.
 */
#include "platform/chart/AxisPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "platform/chart/TChartAxis.h"

namespace chromalyst::chart {

namespace {

// All four constants are in pixels.
constexpr int kTickLength = 4;
constexpr int kMinorLength = 2;
constexpr int kLabelGap = 2;
constexpr int kMargin = 6;

}  // namespace

void DrawVerticalAxis(QPainter& painter, const TChartAxis& axis, const AxisTicks& ticks,
                      const ChartMapping& mapping) {
  if (!axis.Visible()) return;
  const PixelRect& plot = mapping.Plot();
  // A middle line sits on the rounded centre column of the plot; otherwise it sits half a pixel
  // left of the plot's left edge, outside the plot.
  const double x = axis.LinePosition() == AxisLinePosition::Middle
                       ? std::round(plot.left + plot.Width() / 2.0)
                       : plot.left - 0.5;
  painter.save();
  // Without antialiasing the one-pixel lines stay sharp rather than blurring across two columns.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(QPointF(x, plot.top), QPointF(x, plot.bottom));
  for (double v : ticks.minor) {
    const double y = mapping.VerticalPixel(v);
    painter.drawLine(QPointF(x - kMinorLength, y), QPointF(x, y));
  }
  painter.setFont(axis.LabelFont());
  const QFontMetrics metrics(axis.LabelFont());
  // Labels at the left edge, outside the plot, wherever the line runs.
  const double labelEdge = plot.left - 0.5;
  for (const AxisTick& t : ticks.ticks) {
    const double y = mapping.VerticalPixel(t.value);
    painter.drawLine(QPointF(x - kTickLength, y), QPointF(x, y));
    // When the line runs through the middle, the labels still sit at the left edge, so a second
    // short tick there shows which row each label belongs to.
    if (x != labelEdge)
      painter.drawLine(QPointF(labelEdge - kTickLength, y), QPointF(labelEdge, y));
    const double right = labelEdge - kTickLength - kLabelGap;
    // A 200-pixel box ending at `right`, with right-aligned text, makes every label end at the
    // same column and centres it on its tick.
    const QRectF box(right - 200, y - metrics.height() / 2.0, 200, metrics.height());
    painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, t.label);
  }

  if (!axis.Title().isEmpty()) {
    painter.setFont(axis.TitleFont());
    painter.setPen(axis.TitleColour());
    const QFontMetrics titleMetrics(axis.TitleFont());
    const double middle = (plot.top + plot.bottom) / 2.0;
    if (axis.TitleHorizontal()) {
      painter.drawText(QPointF(kMargin, middle + titleMetrics.ascent() / 2.0), axis.Title());
    } else {
      // For an upright title the origin moves to the left margin plus the ascent at the plot's
      // vertical middle and is turned -90°, so the text reads upwards; the half-advance shift then
      // centres it on that middle.
      painter.translate(kMargin + titleMetrics.ascent(), middle);
      painter.rotate(-90);
      painter.drawText(QPointF(-titleMetrics.horizontalAdvance(axis.Title()) / 2.0, 0),
                       axis.Title());
    }
  }
  painter.restore();
}

void DrawHorizontalAxis(QPainter& painter, const TChartAxis& axis, const AxisTicks& ticks,
                        const ChartMapping& mapping) {
  if (!axis.Visible()) return;
  const PixelRect& plot = mapping.Plot();
  // The middle line is not rounded, unlike the vertical one. Otherwise the line goes half a pixel
  // below plot.bottom, which is already outside the plot because the bottom edge is excluded.
  const double y = axis.LinePosition() == AxisLinePosition::Middle ? plot.top + plot.Height() / 2.0
                                                                   : plot.bottom + 0.5;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawLine(QPointF(plot.left, y), QPointF(plot.right, y));
  for (double v : ticks.minor) {
    const double x = mapping.HorizontalPixel(v);
    painter.drawLine(QPointF(x, y), QPointF(x, y + kMinorLength));
  }
  painter.setFont(axis.LabelFont());
  const QFontMetrics metrics(axis.LabelFont());
  const double labelTop = y + kTickLength + kLabelGap;
  for (const AxisTick& t : ticks.ticks) {
    const double x = mapping.HorizontalPixel(t.value);
    painter.drawLine(QPointF(x, y), QPointF(x, y + kTickLength));
    // Each label is centred in a 200-pixel box around its tick, just under the tick and the gap.
    painter.drawText(QRectF(x - 100, labelTop, 200, metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, t.label);
  }

  if (!axis.Title().isEmpty()) {
    painter.setFont(axis.TitleFont());
    painter.setPen(axis.TitleColour());
    const QFontMetrics titleMetrics(axis.TitleFont());
    // The title goes under the label row, centred across the plot width.
    painter.drawText(QRectF(plot.left, labelTop + metrics.height() + kLabelGap, plot.Width(),
                            titleMetrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, axis.Title());
  }
  painter.restore();
}

}  // namespace chromalyst::chart
