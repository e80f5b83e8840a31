#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace chromalyst::chart {

class TChart;

// Where the axis line is drawn across the plotting rectangle.
enum class AxisLinePosition {
  Edge,    // the left edge (vertical axis) or the bottom edge (horizontal axis)
  Middle,  // halfway across the plotting rectangle
};

// One fixed-range axis of a chart. Every setter schedules a repaint of the
// owning chart.
class TChartAxis {
 public:
  TChartAxis(TChart& owner, bool vertical);

  bool IsVertical() const { return vertical_; }

  double Minimum() const { return minimum_; }
  double Maximum() const { return maximum_; }
  void SetMinimum(double value);
  void SetMaximum(double value);
  void SetMinMax(double minimum, double maximum);

  // When on, the lower end follows the data: the smallest value of the
  // visible series, with 0 included for bar series; Minimum() while there
  // are no points.
  bool AutomaticMinimum() const { return automaticMinimum_; }
  void SetAutomaticMinimum(bool on);

  // Label step; 0 lets the chart pick a step that keeps labels apart.
  double Increment() const { return increment_; }
  void SetIncrement(double step);
  // Minor ticks between two labelled ticks.
  int MinorTickCount() const { return minorTickCount_; }
  void SetMinorTickCount(int count);

  const QString& Title() const { return title_; }
  void SetTitle(const QString& text);
  const QFont& TitleFont() const { return titleFont_; }
  void SetTitleFont(const QFont& font);
  const QColor& TitleColour() const { return titleColour_; }
  void SetTitleColour(const QColor& colour);
  // Vertical axis only: the title is written horizontally instead of rotated.
  bool TitleHorizontal() const { return titleHorizontal_; }
  void SetTitleHorizontal(bool on);

  const QFont& LabelFont() const { return labelFont_; }
  // Text of a label in fixed format with QLocale(); `decimals` is what the
  // label step needs.
  QString FormatLabel(double value, int decimals) const;

  bool Visible() const { return visible_; }
  void SetVisible(bool on);
  bool GridVisible() const { return gridVisible_; }
  void SetGridVisible(bool on);
  AxisLinePosition LinePosition() const { return linePosition_; }
  void SetLinePosition(AxisLinePosition position);

 private:
  void Changed();

  TChart& owner_;
  bool vertical_;
  double minimum_ = 0;
  double maximum_ = 1;
  bool automaticMinimum_ = false;
  double increment_ = 0;
  int minorTickCount_ = 3;
  QString title_;
  QFont titleFont_;
  QColor titleColour_ = Qt::black;
  bool titleHorizontal_ = false;
  QFont labelFont_;
  bool visible_ = true;
  bool gridVisible_ = true;
  AxisLinePosition linePosition_ = AxisLinePosition::Edge;
};

}  // namespace chromalyst::chart
