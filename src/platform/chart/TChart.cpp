#include "platform/chart/TChart.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Error.h"
#include "platform/chart/AxisPainter.h"
#include "platform/chart/AxisTicks.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileError.h"

namespace chromalyst::chart {

namespace {

constexpr int kMargin = 6;
constexpr int kTickLength = 4;
constexpr int kLabelGap = 2;

}  // namespace

struct TChart::Layout {
  QRect plot;
  AxisTicks left;
  AxisTicks bottom;
};

// What a layout is worked out from beyond Invalidate(): measuring the tick
// labels costs more than drawing a moved point, so a layout is kept until
// the size, the revision or an automatic range changes.
struct TChart::LayoutInputs {
  QSize size;
  std::uint64_t revision = 0;
  double hMinimum = 0, hMaximum = 0, vMinimum = 0, vMaximum = 0;

  bool operator==(const LayoutInputs&) const = default;
};

struct TChart::KeptLayout {
  LayoutInputs inputs;
  Layout layout;
};

// What the layers under and over the series depend on beyond Invalidate():
// the size and pixel ratio, and the axes as laid out (an automatic lower end
// or a changed number format shows in the ticks and their labels).
struct TChart::LayerKey {
  QSize size;
  qreal ratio = 0;
  std::uint64_t revision = 0;
  QRect plot;
  std::vector<double> ticks;
  QStringList labels;
  // Revisions of the leading series drawn into the picture.
  std::vector<std::uint64_t> baked;

  bool operator==(const LayerKey&) const = default;
};

TChart::TChart(const QString& name, QWidget* parent)
    : QWidget(parent), leftAxis_(*this, true), bottomAxis_(*this, false) {
  setObjectName(name);
  titleFont_ = QFont(QStringLiteral("Arial"));
  titleFont_.setPixelSize(12);
  setCursor(Qt::CrossCursor);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  repaintTimer_ = new QTimer(this);
  repaintTimer_->setSingleShot(true);
  connect(repaintTimer_, &QTimer::timeout, this, [this] { RepaintChanged(); });
}

TChart::~TChart() = default;

void TChart::SetTitle(const QString& text) {
  title_ = text;
  Invalidate();
}

void TChart::SetTitleFont(const QFont& font) {
  titleFont_ = font;
  Invalidate();
}

void TChart::SetTitleColour(const QColor& colour) {
  titleColour_ = colour;
  Invalidate();
}

void TChart::SetGradient(const QColor& start, const QColor& end) {
  gradientStart_ = start;
  gradientEnd_ = end;
  Invalidate();
}

void TChart::SetBackgroundPicture(PictureSource source) {
  pictureSource_ = std::move(source);
  pictureCache_ = QImage();
  Invalidate();
}

void TChart::SetBackgroundPicture(const QImage& image) {
  if (image.isNull()) {
    SetBackgroundPicture(PictureSource());
    return;
  }
  SetBackgroundPicture([image](QSize size) {
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  });
}

template <class S>
S& TChart::Adopt(std::unique_ptr<S> series) {
  S& result = *series;
  series_.push_back(series.release());  // the chart (QObject parent) owns it
  Invalidate();
  return result;
}

TLineSeries& TChart::AddLineSeries(const QString& name) {
  return Adopt(std::make_unique<TLineSeries>(*this, name));
}

TPointSeries& TChart::AddPointSeries(const QString& name) {
  return Adopt(std::make_unique<TPointSeries>(*this, name));
}

TBarSeries& TChart::AddBarSeries(const QString& name) {
  return Adopt(std::make_unique<TBarSeries>(*this, name));
}

TChartSeries* TChart::Series(const QString& name) const {
  for (TChartSeries* s : series_)
    if (s->objectName() == name) return s;
  return nullptr;
}

void TChart::Invalidate() {
  ++revision_;
  wholeChanged_ = true;
  ScheduleRepaint();
}

void TChart::SeriesChanged(TChartSeries& series) {
  // What it covered at the last repaint goes, wherever it moves now.
  changedBefore_ |= series.drawn_;
  if (!series.pending_) {
    series.pending_ = true;
    changedSeries_.push_back(&series);
  }
  ScheduleRepaint();
}

std::optional<QRect> TChart::Extent(const TChartSeries& series, const ChartMapping& mapping) const {
  const int reach = series.Reach();
  if (reach < 0) return std::nullopt;
  if (!series.Visible()) return QRect();
  // Corner by corner: QRectF::united() skips empty rectangles, so a union of
  // single points would never grow past the first.
  double left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  for (const ChartPoint& p : series.Points()) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    const double x = mapping.HorizontalPixel(p.x);
    const double y = mapping.VerticalPixel(p.y);
    left = any ? std::min(left, x) : x;
    right = any ? std::max(right, x) : x;
    top = any ? std::min(top, y) : y;
    bottom = any ? std::max(bottom, y) : y;
    any = true;
  }
  if (!any) return QRect();
  // Far outside the widget the pixels would not fit an int; the widget is the
  // most a repaint can cover anyway.
  const QRectF widget(rect());
  const QRectF bounds = QRectF(QPointF(left, top), QPointF(right, bottom))
                            .adjusted(-reach - 1, -reach - 1, reach + 1, reach + 1);
  return (bounds & widget.adjusted(-1, -1, 1, 1)).toAlignedRect();
}

void TChart::RepaintChanged() {
  // An automatic lower end may move the axes with the data: all of it.
  bool whole = wholeChanged_ || leftAxis_.AutomaticMinimum() || bottomAxis_.AutomaticMinimum();
  QRect region = changedBefore_;
  if (!whole && !changedSeries_.empty()) {
    const ChartMapping mapping = Mapping();
    for (const TChartSeries* s : changedSeries_) {
      const std::optional<QRect> extent = Extent(*s, mapping);
      if (!extent)
        whole = true;
      else
        region |= *extent;
    }
  }
  for (TChartSeries* s : changedSeries_) s->pending_ = false;
  changedSeries_.clear();
  changedBefore_ = QRect();
  wholeChanged_ = false;
  if (whole)
    update();
  else if (!region.isEmpty())
    update(region);
}

void TChart::ScheduleRepaint() {
  if (repaintTimer_->isActive()) return;
  // Also when a repaint is due now, the region is worked out once after the
  // caller's changes (a series refilled point by point), not per change.
  const qint64 since = sinceLastPaint_.isValid() ? sinceLastPaint_.elapsed() : MinRepaintMs;
  repaintTimer_->start(static_cast<int>(std::max<qint64>(0, MinRepaintMs - since)));
}

void TChart::changeEvent(QEvent* event) {
  // Fonts, palette or locale of the widget: the layers are drawn again.
  ++revision_;
  QWidget::changeEvent(event);
}

AxisRange TChart::EffectiveRange(const TChartAxis& axis) const {
  AxisRange range{axis.Minimum(), axis.Maximum()};
  if (!axis.AutomaticMinimum()) return range;
  bool any = false;
  double lowest = 0;
  for (const TChartSeries* s : series_) {
    if (!s->Visible()) continue;
    bool own = false;
    for (const ChartPoint& p : s->Points()) {
      const double v = axis.IsVertical() ? p.y : p.x;
      if (!std::isfinite(v)) continue;
      lowest = any ? std::min(lowest, v) : v;
      any = own = true;
    }
    if (own && s->IncludesZero() && axis.IsVertical()) lowest = std::min(lowest, 0.0);
  }
  if (any && lowest < range.maximum) range.minimum = lowest;
  return range;
}

constexpr int kHorizontalTitleGap = 6;

const TChart::Layout& TChart::CurrentLayout() const {
  const AxisRange hRange = EffectiveRange(bottomAxis_);
  const AxisRange vRange = EffectiveRange(leftAxis_);
  LayoutInputs inputs{size(),         revision_,      hRange.minimum,
                      hRange.maximum, vRange.minimum, vRange.maximum};
  if (!keptLayout_ || !(keptLayout_->inputs == inputs))
    keptLayout_.reset(new KeptLayout{inputs, ComputeLayout(hRange, vRange)});
  return keptLayout_->layout;
}

TChart::Layout TChart::ComputeLayout(const AxisRange& hRange, const AxisRange& vRange) const {
  Layout layout;
  const QFontMetrics titleMetrics(titleFont_);
  const QFontMetrics leftLabels(leftAxis_.LabelFont());
  const QFontMetrics bottomLabels(bottomAxis_.LabelFont());
  const QFontMetrics leftTitle(leftAxis_.TitleFont());
  const QFontMetrics bottomTitle(bottomAxis_.TitleFont());

  int top = kMargin + leftLabels.height() / 2;
  if (!title_.isEmpty()) top += titleMetrics.height() + kMargin;

  int bottomSpace = kMargin;
  if (bottomAxis_.Visible()) {
    bottomSpace += kTickLength + kLabelGap + bottomLabels.height();
    if (!bottomAxis_.Title().isEmpty()) bottomSpace += bottomTitle.height() + kLabelGap;
  }

  // The plot height decides an automatic vertical step, which decides the
  // label widths, which decide the plot width: go from top to bottom.
  const int plotHeight = std::max(1, height() - top - bottomSpace);
  layout.left = MakeTicks(leftAxis_, vRange, plotHeight, leftLabels.height() + 4);

  int leftSpace = kMargin;
  if (leftAxis_.Visible()) {
    int labelWidth = 0;
    for (const AxisTick& t : layout.left.ticks)
      labelWidth = std::max(labelWidth, leftLabels.horizontalAdvance(t.label));
    int titleWidth = 0;
    if (!leftAxis_.Title().isEmpty())
      // A horizontal title keeps clear of the widest tick label ("v'" and
      // "0.3" must not read as one).
      titleWidth = (leftAxis_.TitleHorizontal()
                        ? leftTitle.horizontalAdvance(leftAxis_.Title()) + kHorizontalTitleGap
                        : leftTitle.height()) +
                   kLabelGap;
    // The labels stand left of the plot also when the axis line runs
    // through its middle, so they never cover the picture.
    leftSpace += titleWidth + labelWidth + kLabelGap + kTickLength;
  }
  // Room for half of the first and last bottom labels.
  const int halfLabel = bottomLabels.horizontalAdvance(QStringLiteral("0000")) / 2;
  leftSpace = std::max(leftSpace, halfLabel + kMargin);
  const int rightSpace = kMargin + halfLabel;

  const int plotWidth = std::max(1, width() - leftSpace - rightSpace);
  // Label width for the spacing: the ends of the range written with the
  // decimals of the fixed step (or of a tenth of the range).
  const double hSpan = hRange.maximum - hRange.minimum;
  const int decimals = DecimalsFor(bottomAxis_.Increment() > 0 ? bottomAxis_.Increment()
                                                               : AutomaticStep(hSpan, 10, 1));
  int widest = 0;
  for (double v : {hRange.minimum, hRange.maximum})
    widest = std::max(widest, bottomLabels.horizontalAdvance(bottomAxis_.FormatLabel(v, decimals)));
  layout.bottom = MakeTicks(bottomAxis_, hRange, plotWidth, widest + 8);
  layout.plot = QRect(leftSpace, top, plotWidth, plotHeight);
  return layout;
}

QRect TChart::PlotRect() const {
  return CurrentLayout().plot;
}

ChartMapping TChart::Mapping() const {
  const QRect r = PlotRect();
  return ChartMapping(PixelRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()},
                      EffectiveRange(bottomAxis_), EffectiveRange(leftAxis_));
}

const QImage& TChart::PictureFor(QSize devicePixels) const {
  if (pictureCache_.size() != devicePixels) {
    pictureCache_ = pictureSource_(devicePixels);
    if (pictureCache_.size() != devicePixels)  // a source that ignored the size
      pictureCache_ =
          pictureCache_.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return pictureCache_;
}

void TChart::DrawChart(QPainter& painter) const {
  const Layout& layout = CurrentLayout();
  const QRect plot = layout.plot;
  const ChartMapping mapping(
      PixelRect{plot.left(), plot.top(), plot.left() + plot.width(), plot.top() + plot.height()},
      EffectiveRange(bottomAxis_), EffectiveRange(leftAxis_));

  const qreal ratio = painter.device()->devicePixelRatioF();
  LayerKey key{size(), ratio, revision_, plot, {}, {}, {}};
  for (const AxisTicks* axis : {&layout.left, &layout.bottom}) {
    for (const AxisTick& t : axis->ticks) {
      key.ticks.push_back(t.value);
      key.labels.push_back(t.label);
    }
  }
  // Axes along the edges lie outside the plotting rectangle, where the
  // series (clipped to it) never reach: they go into the kept picture. An axis
  // line through the middle must stay on top of the series: drawn each time.
  const bool axesOnEdge = leftAxis_.LinePosition() == AxisLinePosition::Edge &&
                          bottomAxis_.LinePosition() == AxisLinePosition::Edge;
  const std::size_t baked = SteadySeries();
  for (std::size_t i = 0; i < baked; ++i) key.baked.push_back(series_[i]->Revision());
  if (!layerKey_ || !(*layerKey_ == key)) {
    layer_ = QPixmap(std::max(1, qRound(width() * ratio)), std::max(1, qRound(height() * ratio)));
    layer_.setDevicePixelRatio(ratio);
    QPainter p(&layer_);
    DrawUnder(p, layout, mapping);
    if (axesOnEdge) DrawOver(p, layout, mapping);
    DrawSeries(p, plot, mapping, 0, baked);
    layerKey_ = std::make_unique<LayerKey>(std::move(key));
    ++layerRenders_;
  }

  // What each series covers now, for the repaint after its next change;
  // worked out again only for series that changed (or a new mapping), so
  // steady series cost nothing per repaint.
  if (!drawnMapping_ || !(drawnMapping_->Plot() == mapping.Plot()) ||
      !(drawnMapping_->Horizontal() == mapping.Horizontal()) ||
      !(drawnMapping_->Vertical() == mapping.Vertical())) {
    drawnMapping_ = mapping;
    ++drawnLayout_;
  }
  for (TChartSeries* s : series_) {
    if (s->drawnRevision_ == s->Revision() && s->drawnLayout_ == drawnLayout_) continue;
    s->drawn_ = Extent(*s, mapping).value_or(rect());
    s->drawnRevision_ = s->Revision();
    s->drawnLayout_ = drawnLayout_;
  }
  painter.drawPixmap(0, 0, layer_);
  DrawSeries(painter, plot, mapping, baked, series_.size());
  painter.setFont(bottomAxis_.LabelFont());
  for (const TChartSeries* s : series_)
    if (s->Visible()) s->DrawOverlay(painter, mapping);
  if (!axesOnEdge) DrawOver(painter, layout, mapping);
}

std::size_t TChart::SteadySeries() const {
  // A series unchanged over the last few repaints (the locus, the isotherms,
  // stored spectra) is drawn into the kept picture together with every series
  // under it; the count grows only after a few quiet repaints so that a series
  // changing now and then does not redraw the picture each time.
  constexpr int kQuietRepaints = 3;
  quietRepaints_.resize(series_.size(), 0);
  seenRevisions_.resize(series_.size(), 0);
  std::size_t steady = 0;
  bool prefix = true;
  for (std::size_t i = 0; i < series_.size(); ++i) {
    const std::uint64_t revision = series_[i]->Revision();
    quietRepaints_[i] = revision == seenRevisions_[i] ? quietRepaints_[i] + 1 : 0;
    seenRevisions_[i] = revision;
    prefix = prefix && quietRepaints_[i] >= kQuietRepaints;
    if (prefix) steady = i + 1;
  }
  return steady;
}

void TChart::DrawSeries(QPainter& painter, const QRect& plot, const ChartMapping& mapping,
                        std::size_t first, std::size_t end) const {
  if (first >= end) return;
  painter.save();
  painter.setClipRect(plot);
  painter.setRenderHint(QPainter::Antialiasing, true);
  for (std::size_t i = first; i < end; ++i)
    if (series_[i]->Visible()) series_[i]->Draw(painter, mapping);
  painter.restore();
}

void TChart::DrawUnder(QPainter& painter, const Layout& layout, const ChartMapping& mapping) const {
  const QRect plot = layout.plot;
  QLinearGradient gradient(QPointF(0, height()), QPointF(width(), 0));
  gradient.setColorAt(0, gradientStart_);
  gradient.setColorAt(1, gradientEnd_);
  painter.fillRect(rect(), gradient);

  if (!title_.isEmpty()) {
    painter.setFont(titleFont_);
    painter.setPen(titleColour_);
    painter.drawText(QRect(0, kMargin, width(), QFontMetrics(titleFont_).height()),
                     Qt::AlignHCenter | Qt::AlignTop, title_);
  }

  if (pictureSource_) {
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QSize devicePixels(std::max(1, qRound(plot.width() * ratio)),
                             std::max(1, qRound(plot.height() * ratio)));
    const QImage& picture = PictureFor(devicePixels);
    if (picture.isNull())
      painter.fillRect(plot, Qt::white);
    else
      painter.drawImage(QRectF(plot), picture);
  } else {
    painter.fillRect(plot, Qt::white);
  }

  // Grid, dotted, at the labelled ticks.
  painter.setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
  if (bottomAxis_.Visible() && bottomAxis_.GridVisible())
    for (const AxisTick& t : layout.bottom.ticks) {
      const double x = mapping.HorizontalPixel(t.value);
      painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.top() + plot.height()));
    }
  if (leftAxis_.Visible() && leftAxis_.GridVisible())
    for (const AxisTick& t : layout.left.ticks) {
      const double y = mapping.VerticalPixel(t.value);
      painter.drawLine(QPointF(plot.left(), y), QPointF(plot.left() + plot.width(), y));
    }
}

void TChart::DrawOver(QPainter& painter, const Layout& layout, const ChartMapping& mapping) const {
  const QRect plot = layout.plot;
  // Frame of the plotting rectangle.
  painter.setPen(QPen(QColor(96, 96, 96), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(plot).adjusted(-0.5, -0.5, 0.5, 0.5));

  DrawVerticalAxis(painter, leftAxis_, layout.left, mapping);
  DrawHorizontalAxis(painter, bottomAxis_, layout.bottom, mapping);
}

void TChart::paintEvent(QPaintEvent*) {
  sinceLastPaint_.start();
  QPainter painter(this);
  DrawChart(painter);
}

QImage TChart::RenderToImage() {
  QImage image(size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  render(&image);
  return image;
}

void TChart::SavePicture(const QString& path) {
  const bool png = path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!RenderToImage().save(&buffer, png ? "PNG" : "BMP"))
    throw files::FileError(files::FileProblem::NotSaved, path.toStdString(), {"no picture"});
  files::WriteFileAtomically(
      path.toStdString(),
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void TChart::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pixel = event->position().toPoint();
  const ChartMapping mapping = Mapping();
  emit MouseMoved(pixel,
                  QPointF(mapping.HorizontalValue(pixel.x()), mapping.VerticalValue(pixel.y())),
                  mapping.Contains(pixel.x(), pixel.y()));
  QWidget::mouseMoveEvent(event);
}

void TChart::mousePressEvent(QMouseEvent* event) {
  pressedInside_ = event->button() == Qt::LeftButton;
  QWidget::mousePressEvent(event);
}

void TChart::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressedInside_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  pressedInside_ = false;
  if (click) {
    const QPoint pixel = event->position().toPoint();
    const ChartMapping mapping = Mapping();
    emit Clicked(pixel,
                 QPointF(mapping.HorizontalValue(pixel.x()), mapping.VerticalValue(pixel.y())),
                 mapping.Contains(pixel.x(), pixel.y()));
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace chromalyst::chart
