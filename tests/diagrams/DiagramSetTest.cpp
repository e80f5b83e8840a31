/*
 * Builds a full DiagramSet on a 1032 x 701 window with a separate control panel. It checks the set
 * through its accessors and through lookups by object name. The tests pin chart placements and
 * axes, series kinds and looks, starting label and field texts, and where the wavelength labels
 * sit beside the xy locus. They also pin the starting state of the two combo boxes, how
 * ApplyDiagramSelection shows panels and runs the Special CRI check, how clicks cycle the
 * standard, and chart titles per language. Each test gets a fresh fixture, while the cases inside
 * one test run in order on a single set.
 */
#include "diagrams/ui/DiagramSet.h"

#include <gtest/gtest.h>

#include "diagrams/DiagramFind.h"
#include "diagrams/DiagramTestApp.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <string>
#include <vector>

#include "colorimetry/Colorimetry.h"
#include "diagrams/ui/DiagramLabels.h"

namespace chromalyst::diagrams {
namespace {

using chart::TChart;

class DiagramSetTest : public ::testing::Test {
 protected:
  // The window is sized before the set is built inside it, so the chart geometries checked below
  // are taken within a window of that size.
  DiagramSetTest() {
    window_.resize(1032, 701);
    // The selectors are later looked up on panel_, not on the window, so the set places them on
    // the second widget it receives.
    set_ = new DiagramSet(&window_, &panel_);
  }

  // The right-hand charts that are not hidden.
  QStringList VisiblePanels() const {
    // This uses isHidden rather than isVisible. The window is never shown, so isVisible would be
    // false for every chart, while isHidden reports only an explicit hide. Names come out in
    // Chart1 to Chart5 order.
    QStringList names;
    for (TChart* c :
         {set_->Chart1(), set_->Chart2(), set_->Chart3(), set_->Chart4(), set_->Chart5()}) {
      if (!c->isHidden()) names << c->objectName();
    }
    return names;
  }

  // Members are initialised in declaration order. Moving this member below window_ or panel_ would
  // construct those widgets without an application.
  QApplication& app_ = DiagramTestApp();  // before any widget
  QWidget window_;
  QWidget panel_;
  DiagramSet* set_;  // owned by window_
};

TEST_F(DiagramSetTest, ChartsStandAtTheirPlacesWithFixedAxes) {
  struct AxisCase {
    const char* chart;
    QRect geometry;
    double bottomMin, bottomMax, bottomStep;
    double leftMin, leftMax, leftStep;
    bool hidden;
  };
  // Chart1 to Chart5 share one rectangle at x 508 and only Chart1 starts shown, so a selected
  // panel takes the place of the previous one. The spectrum chart Chart sits to the left of them.
  const AxisCase cases[] = {
      {"Chart", {5, 5, 500, 364}, 375, 785, 0, 0, 1.025, 0.1, false},
      {"Chart1", {508, 5, 500, 400}, 0, 0.901, 0.1, 0, 0.901, 0.1, false},
      {"Chart4", {508, 5, 500, 400}, 0.2, 0.7, 0.1, 0.202, 0.5, 0.1, true},
      {"Chart2", {508, 5, 500, 400}, 0, 0.701, 0.1, 0, 0.6, 0.1, true},
      {"Chart3", {508, 5, 500, 400}, -2, 2, 0.5, -0.501, 2.98, 0.5, true},
      {"Chart5", {508, 5, 500, 400}, 0, 17, 1, 0, 110, 20, true},
  };
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(c.chart);
    TChart* chart = window_.findChild<TChart*>(QString::fromLatin1(c.chart));
    ASSERT_NE(chart, nullptr);
    // Charts() holds Chart, Chart1 .. Chart5 in that order.
    const QString number = QString::fromLatin1(c.chart).mid(5);
    EXPECT_EQ(chart, set_->Charts()[number.isEmpty() ? 0 : number.toUInt()]);
    EXPECT_EQ(chart->geometry(), c.geometry);
    EXPECT_DOUBLE_EQ(chart->BottomAxis().Minimum(), c.bottomMin);
    EXPECT_DOUBLE_EQ(chart->BottomAxis().Maximum(), c.bottomMax);
    EXPECT_DOUBLE_EQ(chart->BottomAxis().Increment(), c.bottomStep);
    EXPECT_DOUBLE_EQ(chart->LeftAxis().Minimum(), c.leftMin);
    EXPECT_DOUBLE_EQ(chart->LeftAxis().Maximum(), c.leftMax);
    EXPECT_DOUBLE_EQ(chart->LeftAxis().Increment(), c.leftStep);
    EXPECT_EQ(chart->isHidden(), c.hidden);
  }
  EXPECT_TRUE(set_->Chart5()->LeftAxis().AutomaticMinimum());
  EXPECT_EQ(set_->Chart3()->LeftAxis().LinePosition(), chart::AxisLinePosition::Middle);
  EXPECT_TRUE(set_->Chart1()->LeftAxis().TitleHorizontal());
  // The axis titles carry padding spaces, and these are compared exactly.
  EXPECT_EQ(set_->Chart1()->LeftAxis().Title(), QStringLiteral(" y   "));
  EXPECT_EQ(set_->Chart2()->LeftAxis().Title(), QStringLiteral("  v'"));
  EXPECT_FALSE(set_->Chart()->LeftAxis().TitleHorizontal());
}

TEST_F(DiagramSetTest, SeriesCarryTheirNamesKindsAndLooks) {
  struct SeriesCase {
    const char* series;
    const char* chart;
    QColor colour;
    int size;  // pen width for lines, half-width for points
    chart::PointerStyle style;
  };
  using chart::PointerStyle;
  // FindSeries returns nullptr for a series of another kind, so the ASSERT in the loop checks the
  // kind as well as the name.
  const SeriesCase lines[] = {
      {"Graph", "Chart", Qt::black, 2, {}},
      {"Series93", "Chart", QColor(0, 255, 0), 2, {}},
      {"Series6", "Chart1", Qt::white, 1, {}},
      {"Series27", "Chart1", QColor(255, 0, 0), 1, {}},
      {"Series62", "Chart1", Qt::black, 1, {}},
      {"Series80", "Chart1", QColor(128, 64, 64), 1, {}},
      {"Series81", "Chart1", QColor(128, 0, 0), 1, {}},
      {"Series91", "Chart1", QColor(128, 128, 128), 1, {}},
      {"LineSeries4", "Chart4", Qt::white, 1, {}},
      {"LineSeries60", "Chart4", Qt::black, 1, {}},
      {"Series73", "Chart4", Qt::black, 1, {}},
  };
  // Each line series must sit on its named chart with the given colour and pen width.
  for (const SeriesCase& c : lines) {
    SCOPED_TRACE(c.series);
    auto* s = FindSeries<chart::TLineSeries>(*set_, QString::fromLatin1(c.series));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Chart().objectName(), QString::fromLatin1(c.chart));
    EXPECT_EQ(s->Colour(), c.colour);
    EXPECT_EQ(s->PenWidth(), c.size);
  }
  // For these point series, size is the pointer half-width and style is the marker shape, both
  // checked along with chart and colour.
  const SeriesCase points[] = {
      {"Series1", "Chart1", QColor(255, 0, 0), 4, PointerStyle::Circle},
      {"Series4", "Chart1", QColor(0, 128, 0), 3, PointerStyle::Circle},
      {"Series72", "Chart1", QColor(255, 255, 0), 2, PointerStyle::Circle},
      {"Series74", "Chart1", QColor(0, 128, 0), 4, PointerStyle::Triangle},
      {"PointSeries3", "Chart4", QColor(255, 0, 0), 4, PointerStyle::Circle},
      {"PointSeries12", "Chart4", QColor(192, 192, 192), 3, PointerStyle::Triangle},
      {"PointSeries1", "Chart2", QColor(255, 0, 0), 4, PointerStyle::Circle},
      {"PointSeries2", "Chart3", QColor(255, 0, 0), 4, PointerStyle::Circle},
  };
  // The same lookup with TPointSeries rejects a line or bar series of the same name.
  for (const SeriesCase& c : points) {
    SCOPED_TRACE(c.series);
    auto* s = FindSeries<chart::TPointSeries>(*set_, QString::fromLatin1(c.series));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Chart().objectName(), QString::fromLatin1(c.chart));
    EXPECT_EQ(s->Colour(), c.colour);
    EXPECT_EQ(s->PointerSize(), c.size);
    EXPECT_EQ(s->Style(), c.style);
  }
  // Series96 is the bar series, checked for its colour and its bar width in percent.
  auto* bars = FindSeries<chart::TBarSeries>(*set_, QStringLiteral("Series96"));
  ASSERT_NE(bars, nullptr);
  EXPECT_EQ(bars->Colour(), QColor(128, 0, 255));
  EXPECT_EQ(bars->BarWidthPercent(), 80);
  // A series asked for as the wrong kind is not handed out.
  EXPECT_EQ(set_->Series<chart::TPointSeries>(SeriesId::Graph), nullptr);
  // Every id stands for the series of its name.
  for (std::size_t i = 0; i < kSeriesCount; ++i) {
    // Each index from 0 to kSeriesCount - 1 is cast to a SeriesId. Each id must give a series
    // whose Name() equals SeriesName of that id.
    const auto id = static_cast<SeriesId>(i);
    ASSERT_NE(set_->Series(id), nullptr);
    EXPECT_EQ(set_->Series(id)->Name().toStdString(), SeriesName(id));
  }
}

TEST_F(DiagramSetTest, LabelsAndFieldsStartWithTheirTexts) {
  struct LabelCase {
    const char* label;
    const char* chart;
    QString text;
    bool hidden;
  };
  // The site labels all start with kDefaultSiteAddress. Those on Chart2, Chart3 and Chart5 are
  // hidden themselves, not just through their charts.
  const QString site = DiagramSet::kDefaultSiteAddress;
  const LabelCase cases[] = {
      {"lbl1931", "Chart1", "1931 2-degree Observer", false},
      {"lbl1931a", "Chart4", "1931 2-degree Observer", false},
      {"LblDominantNM", "Chart1", "= NaN", false},
      {"LblPurityExca", "Chart4", "= NaN", false},
      {"LblLambda", "Chart1", QString(QChar(0x03BB)), false},
      {"Lab5700a", "Chart4", "5700K", false},
      {"lbModel", "Chart3", "CIE RGB", false},
      {"LblIllum", "Chart3", "Illuminant = ", false},
      {"lblWhite", "Chart3", "E", false},
      {"LbSite1", "Chart", site, false},
      {"LbSite2", "Chart1", site, false},
      {"LbSite2a", "Chart4", site, false},
      {"LbSite3", "Chart2", site, true},
      {"LbSite4", "Chart3", site, true},
      {"LbSite5", "Chart5", site, true},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.label);
    QLabel* label = FindLabel(*set_, c.label);
    ASSERT_NE(label, nullptr);
    // parent() is checked rather than any ancestor, so each label must be a direct child of its
    // chart.
    EXPECT_EQ(label->parent()->objectName(), QString::fromLatin1(c.chart));
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(label->isHidden(), c.hidden);
  }
  // CRI fields are numbered 1 to 16. Each starts with the text "0" and is itself hidden.
  for (int number = 1; number <= 16; ++number) {
    QLineEdit* field = set_->CriField(number);
    ASSERT_NE(field, nullptr) << number;
    EXPECT_EQ(field->text(), QStringLiteral("0"));
    EXPECT_TRUE(field->isHidden());
  }
  // Field 16 is RaLb, and field 9 has a red base colour in its palette.
  EXPECT_EQ(set_->CriField(16)->objectName(), QStringLiteral("RaLb"));
  EXPECT_EQ(set_->CriField(9)->palette().color(QPalette::Base), QColor(255, 0, 0));

  // Setting the site address reaches LbSite5 even though that label is hidden.
  set_->SetSiteAddress(QStringLiteral("www.example.org"));
  EXPECT_EQ(FindLabel(*set_, "LbSite5")->text(), QStringLiteral("www.example.org"));
}

// Callers reach the labels through the typed members only: each member must
// be the chart child that carries its name.
TEST_F(DiagramSetTest, TypedLabelsAreTheNamedChildren) {
  // Each typed member must be the very widget found by name, not just one with the same text. A
  // null member fails the ASSERT before that comparison. The zoom members are the Chart4 labels,
  // whose names end in a.
  const DiagramLabels& l = set_->Labels();
  struct Member {
    const char* name;
    const QWidget* widget;
  };
  std::vector<Member> members = {
      {"LbSite1", l.LbSite1},
      {"lblMSC", l.cie1931.lblMSC},
      {"lblMSC70", l.cie1931.lblMSC70},
      {"lblArea", l.cie1931.lblArea},
      {"LblLambda", l.cie1931.LblLambda},
      {"LblDominant", l.cie1931.LblDominant},
      {"LblDominantNM", l.cie1931.LblDominantNM},
      {"LblPurity", l.cie1931.LblPurity},
      {"LblPurityIdex", l.cie1931.LblPurityIdex},
      {"LblPurityExc", l.cie1931.LblPurityExc},
      {"lbl1931", l.cie1931.lbl1931},
      {"LbSite2", l.cie1931.LbSite2},
      {"lblMSCa", l.zoom.lblMSC},
      {"lblMSC70a", l.zoom.lblMSC70},
      {"lblAreaa", l.zoom.lblArea},
      {"LblLambdaa", l.zoom.LblLambda},
      {"LblDominanta", l.zoom.LblDominant},
      {"LblDominantNMa", l.zoom.LblDominantNM},
      {"LblPuritya", l.zoom.LblPurity},
      {"LblPurityIdexa", l.zoom.LblPurityIdex},
      {"LblPurityExca", l.zoom.LblPurityExc},
      {"lbl1931a", l.zoom.lbl1931},
      {"LbSite2a", l.zoom.LbSite2},
      {"Lab2700a", l.cct.front()},
      {"Lab6500a", l.cct.back()},
      {"LbSite3", l.LbSite3},
      {"lbModel", l.lbModel},
      {"LblIllum", l.LblIllum},
      {"lblWhite", l.lblWhite},
      {"LbSite4", l.LbSite4},
      {"LbSite5", l.LbSite5},
      {"lbl380", l.wavelength.front()},
      {"lbl780", l.wavelength.back()},
  };
  for (const Member& m : members) {
    SCOPED_TRACE(m.name);
    ASSERT_NE(m.widget, nullptr);
    EXPECT_EQ(m.widget, FindLabel(*set_, m.name));
  }
  // criFields is zero-based while CriField is numbered from 1. So criFields[14] is R15Lb, the last
  // element is RaLb, and numbers 0 and 17 fall outside and give nullptr.
  EXPECT_EQ(l.criFields.front(), set_->Chart5()->findChild<QLineEdit*>(QStringLiteral("R1Lb")));
  EXPECT_EQ(l.criFields[14], set_->Chart5()->findChild<QLineEdit*>(QStringLiteral("R15Lb")));
  EXPECT_EQ(l.criFields.back(), set_->Chart5()->findChild<QLineEdit*>(QStringLiteral("RaLb")));
  EXPECT_EQ(set_->CriField(0), nullptr);
  EXPECT_EQ(set_->CriField(17), nullptr);
}

TEST_F(DiagramSetTest, WavelengthLabelsStandBesideTheLocus) {
  // Each label is placed against the locus point of its wavelength. The colour matching functions
  // give XYZ at that wavelength, ToChromaticity turns it into x and y, and the chart mapping turns
  // those into pixels.
  const chart::ChartMapping mapping = set_->Chart1()->Mapping();
  const QRect plot = set_->Chart1()->PlotRect();
  for (int nm : kWavelengthLabels) {
    SCOPED_TRACE(nm);
    QLabel* label = FindLabel(*set_, QStringLiteral("lbl%1").arg(nm));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::number(nm));
    const colorimetry::XYZ xyz{colorimetry::CmfX().At(nm), colorimetry::CmfY().At(nm),
                               colorimetry::CmfZ().At(nm)};
    const colorimetry::Chromaticity xy = colorimetry::ToChromaticity(xyz);
    const QPointF locus(mapping.HorizontalPixel(xy.x), mapping.VerticalPixel(xy.y));
    const QRectF box = label->geometry();
    // The label box must lie fully inside the plotting rectangle, and its centre within 30 pixels
    // of the locus point.
    EXPECT_TRUE(plot.contains(label->geometry())) << "outside the plotting rectangle";
    const double distance = std::hypot(box.center().x() - locus.x(), box.center().y() - locus.y());
    EXPECT_LT(distance, 30.0) << "too far from its locus point";
  }
}

TEST_F(DiagramSetTest, SelectorsStartDisabledWithTheirItems) {
  // Both selectors are children of panel_, not of the window.
  QComboBox* diagram = panel_.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
  QComboBox* standard = panel_.findChild<QComboBox*>(QStringLiteral("ComboBox5"));
  ASSERT_NE(diagram, nullptr);
  ASSERT_NE(standard, nullptr);
  EXPECT_EQ(diagram->currentText(), QStringLiteral("CIE 1931"));
  EXPECT_EQ(standard->currentText(), QStringLiteral("GOST R 53784"));
  // Both boxes start disabled. The diagram box is editable, so a text outside its item list can be
  // set.
  EXPECT_FALSE(diagram->isEnabled());
  EXPECT_FALSE(standard->isEnabled());
  EXPECT_TRUE(diagram->isEditable());
  EXPECT_EQ(standard->toolTip(), QStringLiteral("Edit"));
  QStringList items;
  for (int i = 0; i < standard->count(); ++i) items << standard->itemText(i);
  EXPECT_EQ(items, QStringList({"GOST R 53784", "Convention", "МКС-1983", "GOST R 52282", "СОФ",
                                "ЕЭК ООН N65", "MSC 70/23", "GOST R 54350", "GOST R 60601"}));
  EXPECT_EQ(diagram->itemText(3), QStringLiteral("Special CRI"));
  // LabIndex starts at 1 even though the standard box shows item 0.
  EXPECT_EQ(set_->LabIndex(), 1);
}

TEST_F(DiagramSetTest, SelectionShowsExactlyTheChosenPanel) {
  struct Case {
    const char* diagram;
    const char* standard;
    QStringList visible;
    bool standardEnabled;
    bool accepted;
  };
  // Cases run in order on one set, so each starts from the panels and enabled state the previous
  // case left.
  const Case cases[] = {
      {"CIE 1931", "GOST R 53784", {"Chart1"}, true, true},
      {"CIE 1931", "MSC 70/23", {"Chart4"}, true, true},
      {"CIE 1976", "MSC 70/23", {"Chart2"}, false, true},
      {"CIE 1931", "GOST R 60601", {"Chart4"}, true, true},
      {"CIE rg xy", "GOST R 60601", {"Chart3"}, false, true},
      {"CIE 1931", "Convention", {"Chart1"}, true, true},
      // No Special CRI check is installed: an unknown text like any other.
      {"Special CRI", "Convention", {}, true, false},
      {"typed", "Convention", {}, true, false},
  };
  int accepted = 0;
  // The handler counts acceptances. The counter is reset before each apply, so each case sees
  // whether its own selection was accepted once.
  set_->SetSelectionAcceptedHandler([&accepted] { ++accepted; });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.diagram) + " / " + c.standard);
    set_->ComboBox1()->setCurrentText(QString::fromUtf8(c.diagram));
    set_->ComboBox5()->setCurrentText(QString::fromUtf8(c.standard));
    accepted = 0;
    // Every case here returns Continue, accepted or not. Only a refused Special CRI check ends the
    // run, as the next test shows.
    EXPECT_EQ(set_->ApplyDiagramSelection(), SelectionOutcome::Continue);
    EXPECT_EQ(VisiblePanels(), c.visible);
    EXPECT_EQ(set_->ComboBox5()->isEnabled(), c.standardEnabled);
    EXPECT_EQ(accepted, c.accepted ? 1 : 0);
  }
}

TEST_F(DiagramSetTest, SpecialCriFollowsItsCheck) {
  bool accept = true;
  // On refusal the check writes CIE 1931 back into the diagram box before returning false, so the
  // next ApplyDiagramSelection finds that text.
  set_->SetSpecialCriCheck([&] {
    if (!accept) set_->ComboBox1()->setCurrentText(QStringLiteral("CIE 1931"));
    return accept;
  });
  // A single point in Series1 later shows whether a selection cleared the series.
  FindSeries(*set_, QStringLiteral("Series1"))->AddXY(0.3, 0.3);
  set_->ComboBox1()->setCurrentText(QStringLiteral("Special CRI"));
  EXPECT_EQ(set_->ApplyDiagramSelection(), SelectionOutcome::Continue);
  EXPECT_EQ(VisiblePanels(), QStringList{"Chart5"});
  // The accepted branch shows LbSite5 and the CRI fields, and hides the xy chart labels.
  EXPECT_FALSE(FindLabel(*set_, "LbSite5")->isHidden());
  EXPECT_TRUE(FindLabel(*set_, "LbSite2")->isHidden());
  EXPECT_TRUE(FindLabel(*set_, "lbl1931")->isHidden());
  EXPECT_FALSE(set_->CriField(16)->isHidden());

  // "CRI" (written by the CRI command) leaves the bars where they are.
  set_->ComboBox1()->setCurrentText(QStringLiteral("CRI"));
  // "CRI" is an unknown text, so it hides only Chart1 to Chart4 and leaves Chart5 as it was.
  set_->ApplyDiagramSelection();
  EXPECT_EQ(VisiblePanels(), QStringList{"Chart5"});

  // A refusal ends the run before anything on the panel changes.
  set_->ComboBox1()->setCurrentText(QStringLiteral("Special CRI"));
  accept = false;
  // With the check refusing, the call reports RunEnded instead of Continue.
  EXPECT_EQ(set_->ApplyDiagramSelection(), SelectionOutcome::RunEnded);
  EXPECT_EQ(VisiblePanels(), QStringList{"Chart5"});
  EXPECT_EQ(FindSeries(*set_, QStringLiteral("Series1"))->Count(), 1u);

  // The next frame finds "CIE 1931" back and shows its diagram.
  set_->ApplyDiagramSelection();
  EXPECT_EQ(VisiblePanels(), QStringList{"Chart1"});
  EXPECT_TRUE(set_->CriField(1)->isHidden());
  EXPECT_FALSE(FindLabel(*set_, "lbl1931")->isHidden());
  // The CIE 1931 plan clears Series1, so the point added earlier is gone.
  EXPECT_EQ(FindSeries(*set_, QStringLiteral("Series1"))->Count(), 0u);
}

TEST_F(DiagramSetTest, ClicksOnTheDiagramsCycleTheStandard) {
  std::vector<QString> applied;
  set_->SetComboBox5ChangeHandler([&] { applied.push_back(set_->ComboBox5()->currentText()); });
  // From index 6 the cycle goes to 7, then wraps to 0. The handler records the text each click
  // puts into ComboBox5: item 7, then item 0.
  set_->SetLabIndex(6);
  set_->Chart1Click();
  set_->Chart1Click();
  EXPECT_EQ(applied, (std::vector<QString>{"GOST R 54350", "GOST R 53784"}));
  EXPECT_EQ(set_->LabIndex(), 0);

  // The cycle goes on from the last click, not from a pick in the list, and
  // replaces a typed text.
  set_->ComboBox5()->setCurrentIndex(5);
  // Neither the pick of item 5 nor the typed text moves LabIndex, so the next click goes on from 0
  // to 1 and overwrites the typed text.
  set_->ComboBox5()->setEditText(QStringLiteral("typed"));
  applied.clear();
  // A real mouse click on Chart3 counts as a diagram click, just like Chart1Click.
  QTest::mouseClick(set_->Chart3(), Qt::LeftButton, {}, QPoint(200, 200));
  EXPECT_EQ(applied, (std::vector<QString>{"Convention"}));
  EXPECT_EQ(set_->ComboBox5()->currentIndex(), 1);
  EXPECT_EQ(set_->LabIndex(), 1);

  // A click on the spectrum chart or the bars is no diagram click.
  applied.clear();
  // Clicks on Chart and Chart5 leave LabIndex and ComboBox5 alone, so the handler is not called.
  QTest::mouseClick(set_->Chart(), Qt::LeftButton, {}, QPoint(200, 200));
  QTest::mouseClick(set_->Chart5(), Qt::LeftButton, {}, QPoint(200, 200));
  EXPECT_TRUE(applied.empty());
}

TEST_F(DiagramSetTest, UserEditsOfTheStandardApplyIt) {
  std::vector<QString> applied;
  set_->SetComboBox5ChangeHandler([&] { applied.push_back(set_->ComboBox5()->currentText()); });
  set_->ComboBox5()->setEnabled(true);
  set_->ComboBox5()->lineEdit()->clear();
  // Each typed key calls the change handler once, with the text typed so far.
  QTest::keyClicks(set_->ComboBox5()->lineEdit(), QStringLiteral("MSC"));
  EXPECT_EQ(applied, (std::vector<QString>{"M", "MS", "MSC"}));
  // Setting the index from code does not raise the change by itself.
  applied.clear();
  // An index change made from code does not call the handler.
  set_->ComboBox5()->setCurrentIndex(3);
  EXPECT_TRUE(applied.empty());
}

TEST_F(DiagramSetTest, LanguageSetsTheChartTitles) {
  // Under Russian, Chart1 to Chart3 change their titles while Chart4 keeps the English one.
  set_->ApplyLanguage(language::Language::Russian);
  EXPECT_EQ(set_->Chart1()->Title(),
            QStringLiteral("Диаграмма хроматичности в системе x,y (МКО-31)"));
  EXPECT_EQ(set_->Chart2()->Title(),
            QStringLiteral("Диаграмма хроматичности в системе u',v'(МКО-76)"));
  EXPECT_EQ(set_->Chart3()->Title(), QStringLiteral("Диаграмма хроматичности в системе rg-xy"));
  EXPECT_EQ(set_->Chart4()->Title(), QStringLiteral("CIE 1931 xy Chromaticity Diagram"));
  set_->ApplyLanguage(language::Language::English);
  EXPECT_EQ(set_->Chart1()->Title(), QStringLiteral("CIE 1931 xy Chromaticity Diagram"));
  EXPECT_EQ(set_->Chart2()->Title(), QStringLiteral("1976 CIE u'v' Chromaticity Diagram"));
  EXPECT_EQ(set_->Chart3()->Title(), QStringLiteral("CIE rg xy Chromaticity Diagram"));
  // Chart5 carries the title Special CRI, and the spectrum chart Chart has an empty title.
  EXPECT_EQ(set_->Chart5()->Title(), QStringLiteral("Special CRI"));
  EXPECT_TRUE(set_->Chart()->Title().isEmpty());
}

}  // namespace
}  // namespace chromalyst::diagrams
