/*
 * Records up to three corner chromaticities, red, green and blue, on Chart1, draws triangles
 * between them into five slots, and keeps each corner's spectrum on its own series. Each button
 * click runs through runHandler when one is set, and then through Held, which surrounds the work
 * with holdTimers and releaseTimers even when it throws. Capture stores the displayed x and y
 * texts as corner fields and plots the full-precision point. DrawTriangle parses those texts,
 * draws into the slot that lbChart_ names and then advances the counter. Erase resets the counter
 * and clears every gamut series.
 */
#include "diagrams/ui/GamutTriangles.h"

#include <QPushButton>

#include "diagrams/ui/DiagramSet.h"
#include "platform/format/NumberParse.h"

namespace chromalyst::diagrams {
namespace {

using S = SeriesId;

// This text counts as no reading: Capture refuses it, and DrawTriangle treats it as an unset
// corner equal to 0.
const QString kZero = QStringLiteral("0.000");

struct CornerSeries {
  SeriesId marker;
  SeriesId spectrum;
};
// The entries are indexed by CornerIndex, so the red corner has marker Series76 and spectrum
// Series92, and the order must follow the enum.
constexpr CornerSeries kCornerSeries[] = {
    {S::Series76, S::Series92}, {S::Series74, S::Series93}, {S::Series75, S::Series94}};

// The three sides B-G, G-R, B-R of each of the five slots.
constexpr SeriesId kSlotSides[5][3] = {{S::Series77, S::Series79, S::Series78},
                                       {S::Series80, S::Series81, S::Series82},
                                       {S::Series83, S::Series84, S::Series85},
                                       {S::Series86, S::Series87, S::Series88},
                                       {S::Series89, S::Series90, S::Series91}};

}  // namespace

GamutTriangles::GamutTriangles(DiagramSet& diagrams, const GamutButtons& buttons, GamutHooks hooks)
    : QObject(&diagrams), diagrams_(diagrams), hooks_(std::move(hooks)) {
  const auto wire = [this](QPushButton* button, void (GamutTriangles::*handler)()) {
    if (button == nullptr) return;
    connect(button, &QPushButton::clicked, this, [this, handler] {
      // The member pointer is wrapped in a plain function so runHandler can take it; without
      // runHandler, an exception leaves the slot.
      const std::function<void()> body = [this, handler] { (this->*handler)(); };
      if (hooks_.runHandler) {
        hooks_.runHandler(body);
      } else {
        body();
      }
    });
  };
  wire(buttons.RBtn, &GamutTriangles::RBtnClick);
  wire(buttons.GBtn, &GamutTriangles::GBtnClick);
  wire(buttons.BBtn, &GamutTriangles::BBtnClick);
  wire(buttons.RGBBtn, &GamutTriangles::RGBBtnClick);
  wire(buttons.CLRBtn, &GamutTriangles::CLRBtnClick);
}

// The timers are released on both paths, and the exception is rethrown so runHandler still reports
// it.
void GamutTriangles::Held(const std::function<void()>& body) {
  if (hooks_.holdTimers) hooks_.holdTimers();
  try {
    body();
  } catch (...) {
    if (hooks_.releaseTimers) hooks_.releaseTimers();
    throw;
  }
  if (hooks_.releaseTimers) hooks_.releaseTimers();
}

void GamutTriangles::RBtnClick() {
  Held([this] { Capture(kRed); });
}
void GamutTriangles::GBtnClick() {
  Held([this] { Capture(kGreen); });
}
void GamutTriangles::BBtnClick() {
  Held([this] { Capture(kBlue); });
}
void GamutTriangles::RGBBtnClick() {
  Held([this] { DrawTriangle(); });
}
void GamutTriangles::CLRBtnClick() {
  Held([this] { Erase(); });
}

void GamutTriangles::ClearSeries(std::initializer_list<SeriesId> ids) {
  for (SeriesId id : ids) diagrams_.Series(id)->Clear();
}

// Only the exact text "0.000" is refused. The marker uses the full-precision point while the
// triangle later uses the parsed texts, so the two can differ slightly. Capturing a corner again
// adds a second marker but replaces its spectrum.
void GamutTriangles::Capture(CornerIndex corner) {
  const QString x = hooks_.edtX();
  const QString y = hooks_.edtY();
  if (x == kZero || y == kZero) {
    hooks_.errorBox(QStringLiteral("Waiting data (Ожидание данных)"));
    return;
  }
  corners_[corner] = {x, y};
  const XyPoint point = hooks_.chromaticity();
  diagrams_.Series(kCornerSeries[corner].marker)->AddXY(point.x, point.y);
  ClearSeries({S::Graph});
  chart::TChartSeries* stored = diagrams_.Series(kCornerSeries[corner].spectrum);
  stored->Clear();
  for (XyPoint p : hooks_.spectrum()) stored->AddXY(p.x, p.y);
}

// Other texts are parsed with the current format settings, or with default settings when no hook
// is set.
double GamutTriangles::CornerValue(const QString& text) const {
  if (text == kZero) return 0;
  return format::ParseFloat(text.toStdString(), hooks_.formatSettings ? hooks_.formatSettings()
                                                                      : format::FormatSettings{});
}

void GamutTriangles::DrawTriangle() {
  // After the fifth triangle the next click clears everything, including the corners, and then
  // stops at the "Measure" error below, so the corners must be captured again.
  if (lbChart_ == QLatin1String("5")) {
    lbChart_ = QStringLiteral("0");
    ClearSeries(
        {S::Series1, S::Series74, S::Series75, S::Series76, S::Series92, S::Series93, S::Series94});
    for (const auto& slot : kSlotSides) ClearSeries({slot[0], slot[1], slot[2]});
    for (Corner& corner : corners_) corner = {};
  }
  const double xb = CornerValue(corners_[kBlue].x);
  const double xg = CornerValue(corners_[kGreen].x);
  const double xr = CornerValue(corners_[kRed].x);
  const double yb = CornerValue(corners_[kBlue].y);
  const double yg = CornerValue(corners_[kGreen].y);
  const double yr = CornerValue(corners_[kRed].y);
  // The error is given only when all three corners are unset; with one or two captured, the
  // missing vertices are drawn at 0,0.
  if (corners_[kBlue].x == kZero && corners_[kGreen].x == kZero && corners_[kRed].x == kZero) {
    hooks_.errorBox(QStringLiteral("Measure color gamut(Замерить цв. охват)"));
    return;
  }
  ClearSeries({S::Series1});
  // n is 0 to 4 here, because "5" was reset above; the first click draws slot 0 and leaves the
  // counter at "1".
  const int n = format::ParseInt32(lbChart_.toStdString());
  const auto& sides = kSlotSides[n];
  ClearSeries({sides[0], sides[1], sides[2]});
  const auto side = [this](SeriesId id, double x1, double y1, double x2, double y2) {
    chart::TChartSeries* s = diagrams_.Series(id);
    s->AddXY(x1, y1);
    s->AddXY(x2, y2);
  };
  side(sides[0], xb, yb, xg, yg);
  side(sides[1], xg, yg, xr, yr);
  side(sides[2], xb, yb, xr, yr);
  // The first triangle clears Graph; later ones clear the three stored corner spectra.
  if (n == 0) {
    ClearSeries({S::Graph});
  } else {
    ClearSeries({S::Series92, S::Series93, S::Series94});
  }
  lbChart_ = QString::number(n + 1);
  if (hooks_.discardUnreadInput) hooks_.discardUnreadInput();
}

// The corner texts are not reset, so a following RGB click draws slot 0 again from the old
// corners.
void GamutTriangles::Erase() {
  lbChart_ = QStringLiteral("0");
  ClearSeries({S::Series1, S::Series92, S::Series93, S::Series94, S::Graph});
  for (const CornerSeries& corner : kCornerSeries) diagrams_.Series(corner.marker)->Clear();
  for (const auto& slot : kSlotSides) ClearSeries({slot[0], slot[1], slot[2]});
  if (hooks_.discardUnreadInput) hooks_.discardUnreadInput();
}

}  // namespace chromalyst::diagrams
