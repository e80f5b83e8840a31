// The reference on the real main window fed by the virtual instrument on a
// pseudo-terminal: the real port, the real link and the real clock.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "compare/ui/ReferenceDialog.h"
#include "compare/ui/ReferenceView.h"
#include "diagrams/DiagramFind.h"
#include "diagrams/ui/DiagramSet.h"
#include "fakes/DialogFakes.h"
#include "link/CommPort.h"
#include "link/PortTable.h"
#include "platform/chart/TChart.h"
#include "platform/pty/SimLauncher.h"
#include "shell/MainUnit.h"
#include "shell/QtLinkPlatform.h"
#include "shell/ReferenceStore.h"

namespace chromalyst::compare::ui {
namespace {

using shell::TMainForm;

// Published chromaticities (CIE 015): illuminant A and D65.
constexpr double kAx = 0.44757, kAy = 0.40745;
constexpr double kD65x = 0.31272, kD65y = 0.32903;
// The frame carries x and y to four decimals; the instrument sums its own
// spectrum.
constexpr double kFramePrecision = 3e-4;
// The search, the hand-over to the acquisition and a frame (FormShow waits
// for none of them).
constexpr int kFirstReadingMs = 30000;

class ReferenceStream : public ::testing::Test {
 protected:
  // The window on port 1, which is the simulator of `source`.
  void Start(const std::string& source) {
    shell::WriteKeptReference(std::nullopt);  // nothing kept by an earlier test
    sim = std::make_unique<pty::SimLauncher>(std::vector<std::string>{
        "--source", source, "--head", "illuminance", "--value", "500", "--interval-ms", "200"});
    PortTable table;
    table.SetOverride({1, sim->PtyPath()});
    auto port = std::make_unique<TCommPort>(&dispatcher, table);
    ApplyCOMPortSettings(*port);
    form = std::make_unique<TMainForm>(dialogs, std::move(port), clock, timers);
    form->FormShow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->State().Frame.measurement.ChromaX > 0; },
                                kFirstReadingMs));
  }
  void TearDown() override {
    form.reset();
    sim.reset();
  }

  template <class T = QWidget>
  T* Find(const char* name) const {
    T* element = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(element, nullptr) << name;
    return element;
  }
  // The number a line of the numbers panel shows ("Δx 0.1349" -> 0.1349).
  double Shown(const char* name) const {
    const QString text = Find<QLabel>(name)->text();
    bool number = false;
    const double value = text.section(QLatin1Char(' '), 1, 1).toDouble(&number);
    EXPECT_TRUE(number) << name << ": " << text.toStdString();
    return value;
  }
  // Sets the reference in the dialog as the user does: F10, the illuminant,
  // a circle of `radius`, OK.
  void ChooseIlluminant(const char* name, double radius) {
    QTest::keyClick(form.get(), Qt::Key_F10);
    ASSERT_TRUE(form->ReferenceForm().isVisible());
    Find<QRadioButton>("RBtnRefIlluminant")->setChecked(true);
    Find<QComboBox>("ComboRefIlluminant")->setCurrentText(QString::fromLatin1(name));
    Find<QDoubleSpinBox>("EdtRefMaxDuv")->setValue(radius);
    Find<QCheckBox>("ChkRefCircle")->setChecked(true);
    Find<QPushButton>("BtnRefOk")->click();
    ASSERT_FALSE(form->ReferenceForm().isVisible());
    ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text.toStdString();
  }

  chromalyst::testing::ScriptedDialogs dialogs;
  shell::QtClock clock;
  shell::QtTimerService timers;
  shell::QtDispatcher dispatcher;
  std::unique_ptr<pty::SimLauncher> sim;
  std::unique_ptr<TMainForm> form;
};

TEST_F(ReferenceStream, TheSameSourceAsItsIlluminantDiffersInNothingAndPasses) {
  Start("D65");
  ChooseIlluminant("D65", 0.005);
  EXPECT_EQ(Find<QLabel>("lblRefName")->text(), "illuminant:D65");
  EXPECT_NEAR(Shown("lblRefDx"), 0, kFramePrecision);
  EXPECT_NEAR(Shown("lblRefDy"), 0, kFramePrecision);
  EXPECT_NEAR(Shown("lblRefDuv"), 0, kFramePrecision);
  EXPECT_NEAR(Shown("lblRefDduv"), 0, kFramePrecision);
  EXPECT_EQ(Find<QLabel>("lblRefVerdict")->text(), "PASS");
  EXPECT_TRUE(Find<QLabel>("lblRefVerdict")->isVisibleTo(form.get()));
  // Both have spectra: SSI is shown; the illuminant is relative, so there
  // is no photometric ratio.
  ASSERT_TRUE(Find<QLabel>("lblRefSsi")->isVisibleTo(form.get()));
  EXPECT_GE(Shown("lblRefSsi"), 90);
  EXPECT_FALSE(Find<QLabel>("lblRefRatio")->isVisibleTo(form.get()));

  // The spectrum chart: the reference at the frame's luminance lies on the
  // frame's own spectrum.
  const chart::TChartSeries* graph =
      chromalyst::diagrams::FindSeries(form->Diagrams(), QStringLiteral("Graph"));
  const chart::TChartSeries* overlay =
      chromalyst::diagrams::FindSeries(form->Diagrams(), QStringLiteral("SeriesRefSpectrum"));
  ASSERT_NE(overlay, nullptr);
  ASSERT_GT(overlay->Count(), 50u);
  EXPECT_TRUE(overlay->Visible());
  const auto at = [](const chart::TChartSeries& s, double nm) {
    for (std::size_t i = 1; i < s.Count(); ++i) {
      if (s.XValue(i) >= nm) {
        const double f = (nm - s.XValue(i - 1)) / (s.XValue(i) - s.XValue(i - 1));
        return s.YValue(i - 1) + f * (s.YValue(i) - s.YValue(i - 1));
      }
    }
    return std::nan("");
  };
  for (double nm : {450.0, 555.0, 650.0}) {
    EXPECT_NEAR(at(*overlay, nm), at(*graph, nm), 0.05) << nm;
  }

  // The ratio view: test over reference near 1 in place of the spectrum.
  auto* ratioButton = Find<QPushButton>("btnRatio");
  ASSERT_TRUE(ratioButton->isVisibleTo(form.get()));
  ratioButton->click();
  const chart::TChartSeries* ratio =
      chromalyst::diagrams::FindSeries(form->Diagrams(), QStringLiteral("SeriesRefRatio"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ratio->Count() > 0; }, 2000));
  EXPECT_TRUE(ratio->Visible());
  EXPECT_FALSE(graph->Visible());
  EXPECT_FALSE(overlay->Visible());
  EXPECT_EQ(form->Diagrams().Chart()->LeftAxis().Title(), "Test / reference");
  EXPECT_NEAR(at(*ratio, 555), 1, 0.05);
  ratioButton->click();
  EXPECT_TRUE(graph->Visible());
  EXPECT_EQ(form->Diagrams().Chart()->LeftAxis().Title(), "Relative spectral intensity");
  EXPECT_EQ(form->Diagrams().Chart()->LeftAxis().Maximum(), 1.025);

  // The text view hides what belongs to the spectrum.
  QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(overlay->Visible());
  EXPECT_FALSE(ratioButton->isVisibleTo(form.get()));
  QTest::keyClick(form.get(), Qt::Key_Control, Qt::ControlModifier);
  EXPECT_TRUE(overlay->Visible());
}

TEST_F(ReferenceStream, IlluminantAAgainstD65ShowsThePublishedDifferenceAndFails) {
  Start("A");
  ChooseIlluminant("D65", 0.005);
  EXPECT_NEAR(Shown("lblRefDx"), kAx - kD65x, kFramePrecision);  // 0.13485
  EXPECT_NEAR(Shown("lblRefDy"), kAy - kD65y, kFramePrecision);  // 0.07842
  // u' = 4x / (-2x + 12y + 3), v' = 9y / (-2x + 12y + 3): A (0.25596,
  // 0.52429), D65 (0.19783, 0.46834).
  EXPECT_NEAR(Shown("lblRefDuv"), std::hypot(0.25596 - 0.19783, 0.52429 - 0.46834),
              kFramePrecision);
  EXPECT_EQ(Find<QLabel>("lblRefVerdict")->text(), "FAIL");
  // CCT: A 2856 K, D65 6504 K (CIE 015).
  EXPECT_TRUE(Find<QLabel>("lblRefDcct")->text().startsWith("ΔTcc -36"))
      << Find<QLabel>("lblRefDcct")->text().toStdString();

  // The CIE 1976 diagram: the reference's point and its circle.
  const chart::TChartSeries* point =
      chromalyst::diagrams::FindSeries(form->Diagrams(), QStringLiteral("PointSeriesRef"));
  ASSERT_EQ(point->Count(), 1u);
  EXPECT_NEAR(point->XValue(0), 0.19783, 1e-4);
  EXPECT_NEAR(point->YValue(0), 0.46834, 1e-4);
  for (const char* name : {"LineSeriesRefCircle1", "LineSeriesRefCircle2"}) {
    const chart::TChartSeries* half =
        chromalyst::diagrams::FindSeries(form->Diagrams(), QString::fromLatin1(name));
    ASSERT_GT(half->Count(), 10u) << name;
    for (std::size_t i = 0; i < half->Count(); ++i) {
      EXPECT_NEAR(
          std::hypot(half->XValue(i) - point->XValue(0), half->YValue(i) - point->YValue(0)), 0.005,
          1e-12)
          << name;
    }
  }
}

// A reference of a chromaticity `distance` above the measured point in u'v'.
std::string ReferenceAbove(double u, double v, double distance) {
  v += distance;
  const double d = 6 * u - 16 * v + 12;  // CIE 015: x = 9u' / d, y = 4v' / d
  char text[64];
  std::snprintf(text, sizeof text, "xy:%.9f,%.9f", 9 * u / d, 4 * v / d);
  return text;
}

TEST_F(ReferenceStream, ALightJustInsideTheCirclePassesAndJustOutsideFails) {
  Start("D50");
  ChooseIlluminant("D65", 0.004);
  const TMeasurement& m = form->State().Frame.measurement;
  const double u = m.ChromaU, v = m.ChromaV;
  struct Case {
    double distance;
    const char* verdict;
  };
  for (const Case& c : {Case{0.99 * 0.004, "PASS"}, Case{1.01 * 0.004, "FAIL"}}) {
    SCOPED_TRACE(c.distance);
    ASSERT_TRUE(form->SetReference(ReferenceAbove(u, v, c.distance)));
    EXPECT_NEAR(Shown("lblRefDuv"), c.distance, 1e-4);
    EXPECT_EQ(Find<QLabel>("lblRefVerdict")->text(), c.verdict);
  }
  // The circle's radius stayed what the dialog set.
  EXPECT_EQ(form->Reference().Setting()->maxDuvPrime, 0.004);
}

}  // namespace
}  // namespace chromalyst::compare::ui
