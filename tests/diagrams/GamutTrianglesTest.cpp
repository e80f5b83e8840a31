/*
 * Drives GamutTriangles through five real buttons on a DiagramSet, with GamutHooks lambdas
 * supplying the edit texts, the exact chromaticity, a fixed three-point spectrum and the comma
 * format, and recording error boxes, input discards and timer hold/release calls in log_. Measure
 * only sets what the next click reads. The R, G and B buttons capture a corner with a marker, RGB
 * draws the next of five triangle slots, and CLR erases the drawing. Tests check the log order,
 * the slot counter LbChart, the displayed EdXr text and series point counts.
 */
#include "diagrams/DiagramFind.h"
#include "diagrams/ui/GamutTriangles.h"

#include <gtest/gtest.h>

#include "diagrams/DiagramTestApp.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "diagrams/ui/DiagramSet.h"

namespace chromalyst::diagrams {
namespace {

// The gamut buttons on a diagram set, the window's part played by a script:
// the displayed x, y texts, the record's values, and a log of error boxes,
// timer holds and discards.
class GamutTrianglesTest : public ::testing::Test {
 protected:
  GamutTrianglesTest() {
    set_ = new DiagramSet(&window_, &panel_);
    // Five buttons, used below as RBtn, GBtn, BBtn, RGBBtn and CLRBtn.
    buttons_ = {new QPushButton(&panel_), new QPushButton(&panel_), new QPushButton(&panel_),
                new QPushButton(&panel_), new QPushButton(&panel_)};
    GamutHooks hooks;
    // The lambdas capture this and read the fields at call time, so a Measure before a click
    // changes what that click sees.
    hooks.edtX = [this] { return edtX_; };
    hooks.edtY = [this] { return edtY_; };
    hooks.chromaticity = [this] { return exact_; };
    // Three points; the spectrum series drawn on a capture hold exactly three.
    hooks.spectrum = [] { return std::vector<XyPoint>{{380, 0.1}, {385, 0.2}, {390, 0.3}}; };
    hooks.errorBox = [this](const QString& text) { log_.push_back("box: " + text); };
    hooks.discardUnreadInput = [this] { log_.push_back("discard"); };
    hooks.holdTimers = [this] { log_.push_back("hold"); };
    hooks.releaseTimers = [this] { log_.push_back("release"); };
    // A comma separator, which is why the expected texts read "0,640".
    hooks.formatSettings = [] { return format::FormatSettings{','}; };
    gamut_ = new GamutTriangles(*set_, buttons_, hooks);
  }

  void Measure(const char* x, const char* y, XyPoint exact) {
    edtX_ = QString::fromLatin1(x);
    edtY_ = QString::fromLatin1(y);
    exact_ = exact;
  }
  std::size_t Count(const char* series) const {
    return FindSeries(*set_, QString::fromLatin1(series))->Count();
  }
  chart::ChartPoint Point(const char* series, std::size_t i) const {
    // at() throws on a bad index, and gtest reports the exception as a failure.
    return FindSeries(*set_, QString::fromLatin1(series))->Points().at(i);
  }
  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  QApplication& app_ = DiagramTestApp();
  QWidget window_;
  QWidget panel_;
  DiagramSet* set_;
  GamutButtons buttons_;
  GamutTriangles* gamut_;
  // These initial texts reappear in EdXr once the sixth RGB press resets everything.
  QString edtX_ = QStringLiteral("0.000");
  QString edtY_ = QStringLiteral("0.000");
  XyPoint exact_;
  std::vector<QString> log_;
};

// Five RGB presses fill slots 1 to 5, each logging hold, discard, release and drawing three
// two-point sides; the sixth shows an error box, logs no discard, and resets the counter, texts
// and all drawn series.
TEST_F(GamutTrianglesTest, FiveTrianglesThenTheSixthPressErasesAll) {
  Measure("0,640", "0,330", {0.64012, 0.32987});
  Click(buttons_.RBtn);
  Measure("0,300", "0,600", {0.3, 0.6});
  Click(buttons_.GBtn);
  Measure("0,150", "0,060", {0.15, 0.06});
  Click(buttons_.BBtn);
  EXPECT_EQ(gamut_->EdXr(), "0,640");
  // The marker keeps the full precision, the triangle the displayed text.
  EXPECT_DOUBLE_EQ(Point("Series76", 0).x, 0.64012);
  EXPECT_EQ(Count("Series92"), 3u);
  EXPECT_EQ(Count("Series94"), 3u);

  // Per slot, the sides in B-G, G-R, B-R order.
  const char* slotSides[5][3] = {{"Series77", "Series79", "Series78"},
                                 {"Series80", "Series81", "Series82"},
                                 {"Series83", "Series84", "Series85"},
                                 {"Series86", "Series87", "Series88"},
                                 {"Series89", "Series90", "Series91"}};
  for (int slot = 0; slot < 5; ++slot) {
    log_.clear();
    Click(buttons_.RGBBtn);
    EXPECT_EQ(log_, (std::vector<QString>{"hold", "discard", "release"}));
    EXPECT_EQ(gamut_->LbChart(), QString::number(slot + 1));
    for (const char* side : slotSides[slot]) EXPECT_EQ(Count(side), 2u) << side;
  }
  // B-G from blue to green, G-R from green to red, B-R from blue to red.
  EXPECT_DOUBLE_EQ(Point("Series77", 0).x, 0.15);
  EXPECT_DOUBLE_EQ(Point("Series77", 1).y, 0.6);
  // 0.64 rather than 0.64012: the side uses the edit text.
  EXPECT_DOUBLE_EQ(Point("Series79", 1).x, 0.64);
  EXPECT_DOUBLE_EQ(Point("Series78", 0).y, 0.06);
  // Slots 2 to 5 clear the stored spectra.
  EXPECT_EQ(Count("Series92"), 0u);

  log_.clear();
  Click(buttons_.RGBBtn);
  EXPECT_EQ(log_, (std::vector<QString>{"hold", "box: Measure color gamut(Замерить цв. охват)",
                                        "release"}));
  EXPECT_EQ(gamut_->LbChart(), "0");
  EXPECT_EQ(gamut_->EdXr(), "0.000");
  EXPECT_EQ(Count("Series76"), 0u);
  EXPECT_EQ(Count("Series77"), 0u);
  EXPECT_EQ(Count("Series91"), 0u);
}

// With the initial 0.000 texts a capture is refused with a "Waiting data" box and no marker; later
// captures of one corner replace it but each adds a marker.
TEST_F(GamutTrianglesTest, CapturesNeedAMeasurementAndEraseKeepsTheCorners) {
  Click(buttons_.RBtn);
  EXPECT_EQ(log_, (std::vector<QString>{"hold", "box: Waiting data (Ожидание данных)", "release"}));
  EXPECT_EQ(Count("Series76"), 0u);

  // Only R captured: the other corners are at (0, 0). R twice: two markers.
  Measure("0,600", "0,300", {0.6, 0.3});
  Click(buttons_.RBtn);
  Measure("0,650", "0,320", {0.65, 0.32});
  Click(buttons_.RBtn);
  EXPECT_EQ(Count("Series76"), 2u);
  Click(buttons_.RGBBtn);
  EXPECT_DOUBLE_EQ(Point("Series79", 1).x, 0.65);
  // G and B were never captured, so the B-G side starts at (0, 0).
  EXPECT_DOUBLE_EQ(Point("Series77", 0).x, 0.0);

  log_.clear();
  // CLR erases markers and sides and resets the counter, but the captured corners and EdXr keep
  // their values.
  Click(buttons_.CLRBtn);
  EXPECT_EQ(log_, (std::vector<QString>{"hold", "discard", "release"}));
  EXPECT_EQ(gamut_->LbChart(), "0");
  EXPECT_EQ(Count("Series76"), 0u);
  EXPECT_EQ(Count("Series79"), 0u);
  EXPECT_EQ(gamut_->EdXr(), "0,650");
  // Slot 1 again from the old corners.
  Click(buttons_.RGBBtn);
  EXPECT_EQ(gamut_->LbChart(), "1");
  EXPECT_DOUBLE_EQ(Point("Series79", 1).x, 0.65);
}

// Changing the standard empties the marker and side series while LbChart and EdXr keep their
// values.
TEST_F(GamutTrianglesTest, StandardsClearTheDrawingButKeepTheCounter) {
  Measure("0,600", "0,300", {0.6, 0.3});
  Click(buttons_.RBtn);
  Click(buttons_.RGBBtn);
  set_->ComboBox5()->setCurrentText(QStringLiteral("Convention"));
  set_->ComboBox5Change();
  EXPECT_EQ(Count("Series76"), 0u);
  EXPECT_EQ(Count("Series79"), 0u);
  EXPECT_EQ(gamut_->LbChart(), "1");
  EXPECT_EQ(gamut_->EdXr(), "0,600");
}

}  // namespace
}  // namespace chromalyst::diagrams
