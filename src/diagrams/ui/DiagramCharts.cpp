/*
 * Builds the six charts of the diagram window with one shared look. NewChart gives each chart a
 * name, place, title font, white-to-silver gradient and two configured axes. Each Build function
 * then sets a background picture and adds its series, named through SeriesName, in stacking order
 * with the bottom first. The five charts other than the spectrum share kDiagramGeometry, so they
 * overlap, and every one of them except Chart1 is hidden when built.
 */
#include "diagrams/ui/DiagramCharts.h"

#include <QFont>

#include <vector>

#include "diagrams/SeriesId.h"
#include "diagrams/ui/DiagramPictures.h"

namespace chromalyst::diagrams {
namespace {

using chart::PointerStyle;
using chart::TChart;
using chart::TChartAxis;
using S = SeriesId;

// The named colours of the original palette.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kLime(0, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);
const QColor kSilver(192, 192, 192);
const QColor kMaroon(128, 0, 0);
const QColor kAqua(0, 255, 255);
const QColor kGray(128, 128, 128);

// The diagrams' rectangle starts 3 pixels right of the spectrum's, which ends at x = 5 + 500 =
// 505.
const QRect kSpectrumGeometry(5, 5, 500, 364);
const QRect kDiagramGeometry(508, 5, 500, 400);

QFont TitleFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  return font;
}

QFont AxisTitleFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  font.setBold(true);
  return font;
}

struct AxisSetup {
  double minimum;
  double maximum;
  double step;        // 0: chosen by the chart
  int minorTicks;     // -1: the chart's default
  const char* title;  // nullptr: no title
};

// Sets the range before the step. Minor ticks and title are set only when given, but the title
// font, colour and orientation are applied even to an untitled axis.
void SetUpAxis(TChartAxis& axis, const AxisSetup& want, bool horizontalTitle) {
  axis.SetMinMax(want.minimum, want.maximum);
  axis.SetIncrement(want.step);
  if (want.minorTicks >= 0) axis.SetMinorTickCount(want.minorTicks);
  if (want.title != nullptr) axis.SetTitle(QString::fromUtf8(want.title));
  axis.SetTitleFont(AxisTitleFont());
  axis.SetTitleColour(Qt::black);
  axis.SetTitleHorizontal(horizontalTitle);
}

// The look shared by all six charts; `horizontalTitles` for the chromaticity
// diagrams, whose vertical-axis title is written horizontally.
TChart* NewChart(const char* name, QWidget* parent, const QRect& geometry, const AxisSetup& bottom,
                 const AxisSetup& left, bool horizontalTitles) {
  auto* chart = new TChart(QString::fromLatin1(name), parent);
  chart->setGeometry(geometry);
  chart->setCursor(Qt::CrossCursor);
  chart->SetTitleFont(TitleFont());
  chart->SetTitleColour(kBlue);
  chart->SetGradient(Qt::white, kSilver);
  SetUpAxis(chart->BottomAxis(), bottom, false);
  SetUpAxis(chart->LeftAxis(), left, horizontalTitles);
  return chart;
}

// Series names are plain identifiers stringised from the macro list, so Latin-1 converts them
// exactly; the size is passed instead of relying on a terminator.
QString NameOf(SeriesId id) {
  const std::string_view name = SeriesName(id);
  return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

void AddLine(TChart& chart, SeriesId id, const QColor& colour, int width = 1) {
  chart::TLineSeries& series = chart.AddLineSeries(NameOf(id));
  series.SetColour(colour);
  series.SetPenWidth(width);
}

// Point sizes are half-widths in pixels; -1 keeps the chart's default.
void AddPoints(TChart& chart, SeriesId id, const QColor& colour,
               PointerStyle style = PointerStyle::Circle, int size = -1) {
  chart::TPointSeries& series = chart.AddPointSeries(NameOf(id));
  series.SetColour(colour);
  series.SetStyle(style);
  if (size >= 0) series.SetPointerSize(size);
}

// The ids from `first` to `last`, which follow each other in SeriesId.
std::vector<SeriesId> Range(SeriesId first, SeriesId last) {
  // Relies on the enum listing every id in between without gaps: Range(Series77, Series91) gives
  // 15 ids. If first comes after last, the result is empty.
  std::vector<SeriesId> ids;
  for (int id = static_cast<int>(first); id <= static_cast<int>(last); ++id)
    ids.push_back(static_cast<SeriesId>(id));
  return ids;
}

void AddBlackLines(TChart& chart, SeriesId first, SeriesId last) {
  for (SeriesId id : Range(first, last)) AddLine(chart, id, Qt::black);
}

}  // namespace

// Bar colour of Series96 on Chart5.
QColor SpecialCriBarColour() {
  return QColor(128, 0, 255);
}

TChart* BuildSpectrumChart(QWidget* parent) {
  TChart* chart = NewChart("Chart", parent, kSpectrumGeometry, {375, 785, 0, -1, "Wavelength [nm]"},
                           {0, 1.025, 0.1, -1, "Relative spectral intensity"}, false);
  chart->SetBackgroundPicture(DiagramPictureSource(DiagramPicture::Spectrum));
  // Stored spectra first, so the live one is drawn over them.
  AddLine(*chart, S::Series92, kRed, 2);
  AddLine(*chart, S::Series93, kLime, 2);
  AddLine(*chart, S::Series94, kBlue, 2);
  AddLine(*chart, S::Graph, Qt::black, 2);
  return chart;
}

TChart* BuildCie1931Chart(QWidget* parent) {
  TChart* chart = NewChart("Chart1", parent, kDiagramGeometry, {0, 0.901, 0.1, 5, "x"},
                           {0, 0.901, 0.1, -1, " y   "}, true);
  chart->SetBackgroundPicture(DiagramPictureSource(DiagramPicture::Cie1931));
  // Drawing order, bottom to top: locus, tolerance areas, gamut, measurement.
  AddLine(*chart, S::Series5, kRed);
  // Series26 and Series27 hold the red locus outline that blue boundaries of some standards
  // overwrite.
  AddLine(*chart, S::Series26, kRed);
  AddLine(*chart, S::Series27, kRed);
  AddPoints(*chart, S::Series72, kYellow, PointerStyle::Circle, 2);
  // These three ranges, 19 + 19 + 2 ids, add exactly the 40 kT1 ids.
  AddBlackLines(*chart, S::Series7, S::Series25);
  AddBlackLines(*chart, S::Series28, S::Series46);
  AddBlackLines(*chart, S::Series61, S::Series62);
  // Five gamut-triangle slots of three sides each.
  const QColor brown(128, 64, 64);
  // Index i colours slotSides[i], so the table needs 15 entries, three per slot; slot 1 mixes
  // brown and maroon.
  const QColor slotColours[15] = {kRed,  kRed,  kRed,  brown, kMaroon, kMaroon, kLime, kLime,
                                  kLime, kAqua, kAqua, kAqua, kGray,   kGray,   kGray};
  const std::vector<SeriesId> slotSides = Range(S::Series77, S::Series91);
  for (std::size_t i = 0; i < slotSides.size(); ++i) AddLine(*chart, slotSides[i], slotColours[i]);
  // Corner markers are added after the triangle sides, so they are drawn over them.
  AddPoints(*chart, S::Series76, kRed, PointerStyle::Triangle);
  AddPoints(*chart, S::Series74, kGreen, PointerStyle::Triangle);
  AddPoints(*chart, S::Series75, kBlue, PointerStyle::Triangle);
  AddLine(*chart, S::Series6, Qt::white);
  AddPoints(*chart, S::Series4, kGreen, PointerStyle::Circle, 3);
  AddPoints(*chart, S::Series1, kRed);
  return chart;
}

TChart* BuildCie1931ZoomChart(QWidget* parent) {
  // Axes span x 0.2 to 0.7 and y 0.202 to 0.5, the region near the white point where the Chart4
  // standards lie.
  TChart* chart = NewChart("Chart4", parent, kDiagramGeometry, {0.2, 0.7, 0.1, 5, "x"},
                           {0.202, 0.5, 0.1, -1, " y   "}, true);
  chart->SetBackgroundPicture(DiagramPictureSource(DiagramPicture::Cie1931Zoomed));
  AddLine(*chart, S::LineSeries24, kRed);
  AddLine(*chart, S::LineSeries25, kRed);
  AddPoints(*chart, S::PointSeries13, kYellow, PointerStyle::Circle, 2);
  AddBlackLines(*chart, S::LineSeries1, S::LineSeries2);
  AddBlackLines(*chart, S::LineSeries45, S::LineSeries60);
  AddLine(*chart, S::Series71, Qt::black);
  AddLine(*chart, S::Series73, Qt::black);
  // PointSeries5 to PointSeries11 are silver circles; PointSeries12, the 6500K centre in the
  // catalogue, is a larger silver triangle.
  for (SeriesId id : Range(S::PointSeries5, S::PointSeries11)) AddPoints(*chart, id, kSilver);
  AddPoints(*chart, S::PointSeries12, kSilver, PointerStyle::Triangle, 3);
  AddLine(*chart, S::LineSeries4, Qt::white);
  AddPoints(*chart, S::PointSeries4, kGreen, PointerStyle::Circle, 3);
  AddPoints(*chart, S::PointSeries3, kRed);
  chart->hide();
  return chart;
}

TChart* BuildCie1976Chart(QWidget* parent) {
  TChart* chart = NewChart("Chart2", parent, kDiagramGeometry, {0, 0.701, 0.1, 5, "u'"},
                           {0, 0.6, 0.1, -1, "  v'"}, true);
  chart->SetBackgroundPicture(DiagramPictureSource(DiagramPicture::Cie1976));
  AddPoints(*chart, S::PointSeries1, kRed);
  chart->hide();
  return chart;
}

TChart* BuildCieRgChart(QWidget* parent) {
  TChart* chart = NewChart("Chart3", parent, kDiagramGeometry, {-2, 2, 0.5, 5, nullptr},
                           {-0.501, 2.98, 0.5, -1, nullptr}, true);
  // The g axis runs through r = 0, the middle of the horizontal range.
  chart->LeftAxis().SetLinePosition(chart::AxisLinePosition::Middle);
  chart->SetBackgroundPicture(DiagramPictureSource(DiagramPicture::CieRg));
  AddPoints(*chart, S::PointSeries2, kRed);
  chart->hide();
  return chart;
}

TChart* BuildCriIndexChart(QWidget* parent) {
  TChart* chart = NewChart("Chart5", parent, kDiagramGeometry, {0, 17, 1, -1, nullptr},
                           {0, 110, 20, -1, nullptr}, false);
  chart->SetTitle(QStringLiteral("Special CRI"));
  chart->LeftAxis().SetAutomaticMinimum(true);
  chart::TBarSeries& bars = chart->AddBarSeries(NameOf(S::Series96));
  bars.SetColour(SpecialCriBarColour());
  bars.SetBarWidthPercent(80);
  bars.SetMarksVisible(true);
  bars.SetMarkArrowLength(10);
  // Transparent marks: the value is written without its white box.
  bars.SetMarkBackground(Qt::transparent);
  chart->hide();
  return chart;
}

}  // namespace chromalyst::diagrams
