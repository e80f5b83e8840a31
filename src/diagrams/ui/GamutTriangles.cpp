#include "diagrams/ui/GamutTriangles.h"

#include <QPushButton>

#include "diagrams/ui/DiagramSet.h"
#include "platform/format/NumberParse.h"

namespace chromalyst::diagrams {
namespace {

const QString kZero = QStringLiteral("0.000");

struct CornerSeries {
  const char* marker;
  const char* spectrum;
};
constexpr CornerSeries kCornerSeries[] = {
    {"Series76", "Series92"}, {"Series74", "Series93"}, {"Series75", "Series94"}};

// The three sides B-G, G-R, B-R of each of the five slots.
constexpr const char* kSlotSides[5][3] = {{"Series77", "Series79", "Series78"},
                                          {"Series80", "Series81", "Series82"},
                                          {"Series83", "Series84", "Series85"},
                                          {"Series86", "Series87", "Series88"},
                                          {"Series89", "Series90", "Series91"}};

}  // namespace

GamutTriangles::GamutTriangles(DiagramSet& diagrams, const GamutButtons& buttons, GamutHooks hooks)
    : QObject(&diagrams), diagrams_(diagrams), hooks_(std::move(hooks)) {
  const auto wire = [this](QPushButton* button, void (GamutTriangles::*handler)()) {
    if (button == nullptr) return;
    connect(button, &QPushButton::clicked, this, [this, handler] {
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

void GamutTriangles::ClearSeries(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (chart::TChartSeries* s = diagrams_.Series(QString::fromLatin1(name))) s->Clear();
  }
}

void GamutTriangles::Capture(CornerIndex corner) {
  const QString x = hooks_.edtX();
  const QString y = hooks_.edtY();
  if (x == kZero || y == kZero) {
    hooks_.errorBox(QStringLiteral("Waiting data (Ожидание данных)"));
    return;
  }
  corners_[corner] = {x, y};
  const XyPoint point = hooks_.chromaticity();
  diagrams_.Series(QString::fromLatin1(kCornerSeries[corner].marker))->AddXY(point.x, point.y);
  const QString spectrumName = QString::fromLatin1(kCornerSeries[corner].spectrum);
  ClearSeries({"Graph"});
  chart::TChartSeries* stored = diagrams_.Series(spectrumName);
  stored->Clear();
  for (XyPoint p : hooks_.spectrum()) stored->AddXY(p.x, p.y);
}

double GamutTriangles::CornerValue(const QString& text) const {
  if (text == kZero) return 0;
  return format::ParseFloat(text.toStdString(), hooks_.formatSettings ? hooks_.formatSettings()
                                                                      : format::FormatSettings{});
}

void GamutTriangles::DrawTriangle() {
  if (lbChart_ == QLatin1String("5")) {
    lbChart_ = QStringLiteral("0");
    ClearSeries(
        {"Series1", "Series74", "Series75", "Series76", "Series92", "Series93", "Series94"});
    for (const auto& slot : kSlotSides) ClearSeries({slot[0], slot[1], slot[2]});
    for (Corner& corner : corners_) corner = {};
  }
  const double xb = CornerValue(corners_[kBlue].x);
  const double xg = CornerValue(corners_[kGreen].x);
  const double xr = CornerValue(corners_[kRed].x);
  const double yb = CornerValue(corners_[kBlue].y);
  const double yg = CornerValue(corners_[kGreen].y);
  const double yr = CornerValue(corners_[kRed].y);
  if (corners_[kBlue].x == kZero && corners_[kGreen].x == kZero && corners_[kRed].x == kZero) {
    hooks_.errorBox(QStringLiteral("Measure color gamut(Замерить цв. охват)"));
    return;
  }
  ClearSeries({"Series1"});
  const int n = format::ParseInt32(lbChart_.toStdString());
  const auto& sides = kSlotSides[n];
  ClearSeries({sides[0], sides[1], sides[2]});
  const auto side = [this](const char* name, double x1, double y1, double x2, double y2) {
    chart::TChartSeries* s = diagrams_.Series(QString::fromLatin1(name));
    s->AddXY(x1, y1);
    s->AddXY(x2, y2);
  };
  side(sides[0], xb, yb, xg, yg);
  side(sides[1], xg, yg, xr, yr);
  side(sides[2], xb, yb, xr, yr);
  if (n == 0) {
    ClearSeries({"Graph"});
  } else {
    ClearSeries({"Series92", "Series93", "Series94"});
  }
  lbChart_ = QString::number(n + 1);
  if (hooks_.discardUnreadInput) hooks_.discardUnreadInput();
}

void GamutTriangles::Erase() {
  lbChart_ = QStringLiteral("0");
  ClearSeries({"Series1", "Series92", "Series93", "Series94", "Graph"});
  for (int n = 74; n <= 91; ++n) {
    diagrams_.Series(QStringLiteral("Series%1").arg(n))->Clear();
  }
  if (hooks_.discardUnreadInput) hooks_.discardUnreadInput();
}

}  // namespace chromalyst::diagrams
