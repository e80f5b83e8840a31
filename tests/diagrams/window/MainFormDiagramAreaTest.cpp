// The diagram area inside the real main window: the start-up drawing of
// FormShow, the layout of a maximised window and the gamut buttons with
// scripted message boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "diagrams/DiagramFind.h"
#include "diagrams/ui/DiagramSet.h"
#include "fakes/DialogFakes.h"
#include "fakes/LinkFakes.h"
#include "link/FrameCodec.h"
#include "shell/MainUnit.h"

namespace chromalyst::shell {
namespace {

// One offscreen screen of 1600 x 900, larger than the window's minimum.
QApplication& App() {
  static QTemporaryDir dir;
  static QApplication* app = [] {
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
      file.write(R"({"screens":[{"name":"wide","x":0,"y":0,"width":1600,"height":900,)"
                 R"("logicalDpiX":96,"logicalDpiY":96}]})");
    }
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    static int argc = 1;
    static char name[] = "MainFormDiagramAreaTest";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  return *app;
}

class MainFormDiagramAreaTest : public ::testing::Test {
 protected:
  MainFormDiagramAreaTest() {
    auto fakePort = std::make_unique<chromalyst::testing::FakePort>(time_, portLog_);
    form_ = std::make_unique<TMainForm>(dialogs_, std::move(fakePort), time_, time_);
  }

  template <class T = QWidget>
  T* Find(const char* name) const {
    T* element = form_->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(element, nullptr) << name;
    return element;
  }
  std::size_t Count(const char* series) const {
    return diagrams::FindSeries(form_->Diagrams(), QString::fromLatin1(series))->Count();
  }

  QApplication& app_ = App();
  chromalyst::testing::ScriptedDialogs dialogs_;
  chromalyst::testing::FakeTime time_;
  std::vector<std::string> portLog_;
  std::unique_ptr<TMainForm> form_;
};

TEST_F(MainFormDiagramAreaTest, FormShowDrawsTheStartStandardAndTheLocus) {
  form_->FormShow();
  EXPECT_EQ(Find<QLabel>("lblMSC")->text(), "GOST R 53784-2010");
  EXPECT_EQ(Find<QLabel>("lblMSC70")->text(), "Possible areas chromaticity");
  EXPECT_EQ(Count("Series72"), 65u);
  EXPECT_EQ(Count("Series27"), 40u);
  EXPECT_EQ(Count("Series26"), 2u);
  EXPECT_EQ(Count("PointSeries13"), 38u);
  EXPECT_EQ(Count("Series8"), 3u);
  EXPECT_TRUE(Find("RGBBtn")->isEnabled());
}

TEST_F(MainFormDiagramAreaTest, MaximisedWindowFillsTheScreenAndLaysItOut) {
  form_->showMaximized();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  QTest::qWait(50);
  const QRect screen = form_->screen()->availableGeometry();
  EXPECT_EQ(form_->frameGeometry().size(), screen.size());
  const int cw = form_->width();
  // The layout rules fill the window above the capture bar.
  const int ch = form_->ContentHeight();
  EXPECT_EQ(form_->height() - ch, 32);
  ASSERT_GT(cw, 1200);
  EXPECT_EQ(Find("Chart")->geometry(), QRect(5, 5, cw / 2 - 7, ch - 302));
  EXPECT_EQ(Find("Chart1")->geometry(), QRect(cw / 2 + 1, 5, cw / 2 - 7, ch - 266));
  EXPECT_EQ(Find("Chart4")->geometry(), QRect(cw / 2 + 1, 5, cw / 2 - 7, ch - 266));
  EXPECT_EQ(Find<QGroupBox>("GroupBoxInfo")->y(), ch - 257);
  EXPECT_EQ(Find<QGroupBox>("GroupBoxInfo")->width(), cw - 15);
  EXPECT_EQ(Find("Panel1")->y(), ch - 122);
  EXPECT_EQ(Find("btnTable")->pos(), QPoint(cw - 200, ch - 122));
  EXPECT_EQ(Find("BtnPrtSc")->pos(), QPoint(cw - 310, ch - 63));
  EXPECT_EQ(Find("RGBBtn")->x(), cw - 15 - 145);
  EXPECT_EQ(Find<QLabel>("lbl1931")->y(), ch - 266 - 90);
  // Every chart stays inside the window.
  for (const char* chart : {"Chart", "Chart1", "Chart2", "Chart3", "Chart5"}) {
    EXPECT_TRUE(form_->rect().contains(Find(chart)->geometry())) << chart;
  }

  // The smallest size (the offscreen window has no frame: outer = client).
  form_->showNormal();
  form_->resize(1024, 700);
  QTest::qWait(20);
  EXPECT_EQ(Find("Chart")->size(), QSize(505, 398 - 32));
  EXPECT_EQ(Find("Chart3")->geometry(), QRect(513, 5, 505, 434 - 32));
  EXPECT_EQ(Find<QGroupBox>("GroupBoxInfo")->y(), 443 - 32);
  EXPECT_EQ(Find("btnTable")->pos(), QPoint(824, 578 - 32));
  EXPECT_EQ(Find("CaptureBar")->geometry(), QRect(0, 700 - 32, 1024, 32));
  for (const char* bottom : {"Panel1", "btnExcel", "BtnPrtSc"}) {
    EXPECT_LT(Find(bottom)->geometry().bottom(), 700 - 32) << bottom << " above the bar";
  }
  // Below the minimum the window does not go.
  form_->resize(600, 400);
  QTest::qWait(20);
  EXPECT_GE(form_->frameGeometry().width(), 1022);
  EXPECT_GE(form_->frameGeometry().height(), 700);
  EXPECT_FALSE(form_->FormCanResize(1021, 800));
  EXPECT_FALSE(form_->FormCanResize(1200, 699));
  EXPECT_TRUE(form_->FormCanResize(1022, 700));
}

// The PPFD group stays in view under the spectrum chart, and the row of index
// fields of the Special CRI chart under its bars, whichever way the window
// is resized from the minimum up.
TEST_F(MainFormDiagramAreaTest, PpfdGroupAndIndexRowFollowEverySize) {
  form_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  auto* ppfd = Find<QGroupBox>("GroupBoxPPFD");
  ppfd->show();  // as an illuminance frame shows it
  const chart::TChart* chart5 = form_->Diagrams().Chart5();
  for (const QSize size :
       {QSize(1024, 700), QSize(1400, 900), QSize(1022, 700), QSize(1600, 900), QSize(1200, 760)}) {
    SCOPED_TRACE(QTest::toString(size));
    form_->resize(size);
    QTest::qWait(20);
    ASSERT_EQ(form_->size(), size);
    const QRect group = ppfd->geometry();
    EXPECT_FALSE(group.intersects(Find("Chart")->geometry()));
    EXPECT_TRUE(form_->rect().contains(group));
    EXPECT_LE(group.bottom(), Find<QGroupBox>("GroupBoxInfo")->y() + 4);
    // Nothing lies over it: its own caption is what the window shows there.
    const QPoint caption = group.topLeft() + QPoint(group.width() / 2, 2);
    QWidget* top = form_->childAt(caption);
    EXPECT_TRUE(top == ppfd || ppfd->isAncestorOf(top))
        << (top ? top->objectName().toStdString() : "");

    const chart::ChartMapping mapping = chart5->Mapping();
    for (int number = 1; number <= 16; ++number) {
      SCOPED_TRACE(number);
      const QLineEdit* field = form_->Diagrams().CriField(number);
      EXPECT_NEAR(field->geometry().center().x(), mapping.HorizontalPixel(number), 1.5);
      // Along the bottom of the chart, below the zero line of the bars.
      EXPECT_LE(field->geometry().bottom(), chart5->height());
      EXPECT_GE(field->y(), chart5->height() - 30);
    }
  }
}

TEST_F(MainFormDiagramAreaTest, GamutButtonsAskThroughTheDialogs) {
  form_->FormShow();
  QTest::mouseClick(Find<QPushButton>("RGBBtn"), Qt::LeftButton);
  QTest::mouseClick(Find<QPushButton>("RBtn"), Qt::LeftButton);
  ASSERT_EQ(dialogs_.shown.size(), 2u);
  EXPECT_EQ(dialogs_.shown[0].text, "Measure color gamut(Замерить цв. охват)");
  EXPECT_EQ(dialogs_.shown[0].icon, DialogIcon::Error);
  EXPECT_EQ(dialogs_.shown[0].buttons, DialogButtons::OkCancel);
  EXPECT_EQ(dialogs_.shown[1].text, "Waiting data (Ожидание данных)");
  // The timers run again after each handler.
  EXPECT_TRUE(form_->Link().SearchTimerEnabled());
  EXPECT_TRUE(form_->Link().DataTimerEnabled());

  // A measurement on display: R is captured and the triangle drawn.
  Find<QLineEdit>("EdtX")->setText(QStringLiteral("0.640"));
  Find<QLineEdit>("EdtY")->setText(QStringLiteral("0.330"));
  QTest::mouseClick(Find<QPushButton>("RBtn"), Qt::LeftButton);
  EXPECT_EQ(Count("Series76"), 1u);
  EXPECT_EQ(Count("Series92"), 61u);
  QTest::mouseClick(Find<QPushButton>("RGBBtn"), Qt::LeftButton);
  EXPECT_EQ(Count("Series79"), 2u);
  EXPECT_EQ(dialogs_.shown.size(), 2u);

  // Another standard disables the four buttons and clears the drawing.
  form_->Diagrams().Chart1Click();
  EXPECT_FALSE(Find("RBtn")->isEnabled());
  EXPECT_TRUE(Find("CLRBtn")->isEnabled());
  EXPECT_EQ(Count("Series79"), 0u);
}

TEST_F(MainFormDiagramAreaTest, EveryGoodFrameIsJudgedAgainstTheStandard) {
  form_->FormShow();
  const auto frame = [this](std::uint16_t x, std::uint16_t y) {
    FrameFields fields;
    fields.x = 1000;
    fields.y = 1000;
    fields.z = 1000;
    fields.chromaX = x;
    fields.chromaY = y;
    return form_->OnFrameBody(EncodeFrameBody(fields), true);
  };
  ASSERT_TRUE(frame(3800, 3600));
  EXPECT_EQ(form_->Diagrams().AreaReadoutText(), "white: inside");
  ASSERT_TRUE(frame(3300, 2000));
  EXPECT_EQ(form_->Diagrams().AreaReadoutText(), "outside all areas");
  // The judgement follows a new standard at once, and a dark frame hides it.
  form_->Diagrams().Chart1Click();  // LabIndex 1 -> "МКС-1983"
  EXPECT_EQ(form_->Diagrams().AreaReadoutText(), "outside all areas");
  ASSERT_TRUE(frame(0, 0));
  EXPECT_EQ(form_->Diagrams().AreaReadoutText(), QString());
  // A search start forgets the point.
  ASSERT_TRUE(frame(3800, 3600));
  form_->OnSearchStarted();
  EXPECT_EQ(form_->Diagrams().AreaReadoutText(), QString());
}

}  // namespace
}  // namespace chromalyst::shell
