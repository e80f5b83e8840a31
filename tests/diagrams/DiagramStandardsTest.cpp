/*
 * Exercises a DiagramSet built the way the window builds it: four gamut buttons on a panel, the
 * start-up standard applied, then the locus overlays drawn from 65 locus rows. Tests drive the
 * standard combo box (by setting its text and calling ComboBox5Change, or by typed key events),
 * the language, a chart click, area judgements and mouse moves. Results are read only through
 * point counts of series, label texts and widget visibility, all found by object name. State
 * carries over between steps within one test, so the order of Choose calls is part of what each
 * test checks.
 */
#include <gtest/gtest.h>

#include "diagrams/DiagramFind.h"
#include "diagrams/DiagramTestApp.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "diagrams/LocusRows.h"
#include "diagrams/ui/DiagramSet.h"

namespace chromalyst::diagrams {
namespace {

// Key presses carrying the text, as a keyboard in any layout sends them.
void TypeInto(QWidget* widget, const QString& text) {
  // Each character goes as its own KeyPress with key code 0 and only the event text, so the line
  // edit has to act on the text, not on key codes; no key releases are sent.
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
  }
}

// The diagram set as the window has it after FormShow: the start-up
// standard, then the locus overlays.
class DiagramStandardsTest : public ::testing::Test {
 protected:
  DiagramStandardsTest() {
    // At or above the 1022 x 700 minimum that AcceptsWindowSize accepts in ResizeLayoutTest.
    window_.resize(1032, 701);
    set_ = new DiagramSet(&window_, &panel_);
    // The buttons are handed over before the start-up standard is applied, and the start-up test
    // expects all four enabled afterwards.
    for (QPushButton*& b : buttons_) b = new QPushButton(&panel_);
    set_->SetGamutButtons(buttons_);
    set_->ApplyStartStandard();
    // Series72 later holds one point per row passed here, hence its count of 65.
    set_->DrawLocusOverlays(LocusRows());
  }

  std::size_t Count(const char* series) const {
    // The found series is dereferenced directly, so the name has to exist in the set.
    return FindSeries(*set_, QString::fromLatin1(series))->Count();
  }
  QString Text(const char* label) const { return FindLabel(*set_, label)->text(); }
  void Choose(const QString& text) {
    set_->ComboBox5()->setCurrentText(text);
    // The change handler is called directly, so a standard is applied again even when the text
    // equals the current one, as the second call in the case loop relies on.
    set_->ComboBox5Change();
  }
  // A stand-in for the first point of a series.
  chart::ChartPoint First(const char* series) const {
    // front() needs the series to hold at least one point.
    return FindSeries(*set_, QString::fromLatin1(series))->Points().front();
  }

  // Declared first so the application object exists before the widgets below are constructed;
  // members are initialised in declaration order.
  QApplication& app_ = DiagramTestApp();
  QWidget window_;
  QWidget panel_;
  DiagramSet* set_;
  // Value-initialised to null pointers; the constructor fills all four before use.
  std::array<QPushButton*, 4> buttons_{};
};

TEST_F(DiagramStandardsTest, StartUpShowsTheOutlineAndTheFilterAreas) {
  EXPECT_EQ(Count("Series72"), 65u);
  EXPECT_EQ(Count("PointSeries13"), 38u);
  EXPECT_EQ(Count("Series5"), 26u);
  EXPECT_EQ(Count("Series27"), 40u);
  EXPECT_EQ(Count("LineSeries25"), 40u);
  // The purple line is two points; its last one is checked below.
  EXPECT_EQ(Count("Series26"), 2u);
  EXPECT_EQ(Count("LineSeries24"), 2u);
  EXPECT_EQ(Count("Series7"), 3u);
  EXPECT_EQ(Count("Series13"), 2u);
  EXPECT_EQ(Text("lblMSC"), "GOST R 53784-2010");
  EXPECT_EQ(Text("lblMSC70"), "Possible areas chromaticity");
  for (QPushButton* b : buttons_) EXPECT_TRUE(b->isEnabled());
  const auto& purples = FindSeries(*set_, QStringLiteral("Series26"))->Points();
  EXPECT_DOUBLE_EQ(purples.back().x, 0.73684);
  EXPECT_DOUBLE_EQ(purples.back().y, 0.26316);
}

// Each case names the label pair its caption and subtitle go to, lblMSC/lblMSC70 or the a-suffixed
// pair, and one polygon series with its point count.
TEST_F(DiagramStandardsTest, EachStandardDrawsOnItsChartWithItsCaptions) {
  struct Case {
    const char* text;
    const char* captionLabel;
    const char* caption;
    const char* subtitleLabel;
    const char* english;
    const char* series;  // one of its polygons
    std::size_t points;
  };
  const Case cases[] = {
      {"Convention", "lblMSC", "Convention on Road Traffic", "lblMSC70",
       "Possible areas chromaticity UNECE", "Series26", 3},
      {"МКС-1983", "lblMSC", "MKS-1983", "lblMSC70", "Possible areas chromaticity", "Series34", 2},
      {"GOST R 52282", "lblMSC", "GOST R 52282-2004", "lblMSC70", "Road traffic lights", "Series44",
       2},
      {"СОФ", "lblMSC", "TU 6463-006-184454948-2013", "lblMSC70", "Possible areas chromaticity SOF",
       "Series42", 3},
      {"ЕЭК ООН N65", "lblMSC", "UNECE N65. Appendix 3.", "lblMSC70", "Possible areas chromaticity",
       "Series27", 2},
      {"MSC 70/23", "lblMSCa", "MSC 70/23/Add.1", "lblMSC70a", "Possible areas chromaticity",
       "LineSeries1", 4},
      {"GOST R 54350", "lblMSCa", "GOST R 54350-2011", "lblMSC70a", "Eight Nominal CCT Quadrangles",
       "PointSeries12", 1},
      {"GOST R 60601", "lblMSCa", "GOST R MEE 60601-2-41-2014", "lblMSC70a",
       "Medical electrical equipment", "Series73", 4},
      {"GOST R 53784", "lblMSC", "GOST R 53784-2010", "lblMSC70",
       "Optical element for light signal", "Series15", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Choose(QString::fromUtf8(c.text));
    Choose(QString::fromUtf8(c.text));  // twice gives the same picture
    EXPECT_EQ(Text(c.captionLabel), QString::fromUtf8(c.caption));
    EXPECT_EQ(Text(c.subtitleLabel), QString::fromUtf8(c.english));
    EXPECT_EQ(Count(c.series), c.points);
    // Only GOST R 53784 leaves the first gamut button enabled; every other standard disables it.
    EXPECT_EQ(buttons_[0]->isEnabled(), QString::fromUtf8(c.text) == "GOST R 53784");
  }
}

TEST_F(DiagramStandardsTest, SharedSeriesShowOnlyTheLastStandard) {
  Choose(QStringLiteral("СОФ"));
  // Series23 and Series61 are filled by this standard and emptied by the next one chosen.
  EXPECT_EQ(Count("Series23"), 2u);
  EXPECT_EQ(Count("Series61"), 4u);
  Choose(QStringLiteral("GOST R 52282"));
  EXPECT_EQ(Count("Series23"), 0u);
  EXPECT_EQ(Count("Series61"), 0u);
  // Compared with ==, so the stored first x has to equal the literal 0.67 exactly.
  EXPECT_EQ(First("Series39").x, 0.67);
  // The red group: the road-vehicle blue boundaries replace the outline...
  Choose(QStringLiteral("Convention"));
  EXPECT_EQ(Count("Series27"), 2u);
  EXPECT_EQ(First("Series27").x, 0.14983);
  // ... and the start-up standard draws the outline back instead of leaving
  // another standard's blue area under its caption.
  Choose(QStringLiteral("GOST R 53784"));
  // Back to the 40 points of the start-up outline.
  EXPECT_EQ(Count("Series27"), 40u);
  EXPECT_EQ(Count("Series26"), 2u);
  // GOST R 54350 and 60601 empty the zoomed outline; nothing draws it again.
  Choose(QStringLiteral("GOST R 54350"));
  EXPECT_EQ(Count("LineSeries25"), 0u);
  EXPECT_EQ(Count("Series27"), 40u);
  // GOST R 54350 shows its 2700 K label on the second chart.
  EXPECT_FALSE(FindLabel(*set_, "Lab2700a")->isHidden());
  Choose(QStringLiteral("MSC 70/23"));
  EXPECT_TRUE(FindLabel(*set_, "Lab6500a")->isHidden());
  EXPECT_EQ(Count("PointSeries5"), 0u);
}

// Qt does not deliver key events to a disabled widget, so the combo box is enabled first.
TEST_F(DiagramStandardsTest, TypedTextsAndTheLanguage) {
  set_->ComboBox5()->setEnabled(true);
  set_->ApplyLanguage(language::Language::Russian);
  // Cleared so the typed characters form the whole entry.
  set_->ComboBox5()->lineEdit()->clear();
  TypeInto(set_->ComboBox5()->lineEdit(), QStringLiteral("СОФ"));
  // The standard is applied as soon as the typed text equals an entry, without a change call.
  EXPECT_EQ(Text("lblMSC"), "TU 6463-006-184454948-2013");
  EXPECT_EQ(Text("lblMSC70"), "Допустимые области для контроля СОФ");
  TypeInto(set_->ComboBox5()->lineEdit(), QStringLiteral("x"));  // "СОФx": nothing
  EXPECT_EQ(Text("lblMSC"), "TU 6463-006-184454948-2013");
  // The series of the standard chosen before are still drawn.
  EXPECT_EQ(Count("Series61"), 4u);
  // A click goes on from LabIndex: index 2 applies "МКС-1983" in Russian.
  set_->Chart1Click();
  EXPECT_EQ(Text("lblMSC"), "MKS-1983");
  EXPECT_EQ(Text("lblMSC70"), "Аэронавигационные наземные огни");
}

TEST_F(DiagramStandardsTest, AreaReadoutSaysInsideOrOutside) {
  // Empty until a judgement is shown, and again after std::nullopt.
  EXPECT_EQ(set_->AreaReadoutText(), QString());  // no measurement yet
  set_->ShowAreaJudgement(XyPoint{0.38, 0.36});
  EXPECT_EQ(set_->AreaReadoutText(), "white: inside");
  set_->ShowAreaJudgement(XyPoint{0.33, 0.20});
  EXPECT_EQ(set_->AreaReadoutText(), "outside all areas");
  // The outside verdict is painted red.
  EXPECT_EQ(FindLabel(*set_, "lblArea")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  set_->ApplyLanguage(language::Language::Russian);
  // The verdict is now against the 54350 quadrangles, in Russian, and moves to the a-suffixed
  // label.
  Choose(QStringLiteral("GOST R 54350"));  // the judgement follows the standard
  set_->ShowAreaJudgement(XyPoint{0.4578, 0.4101});
  EXPECT_EQ(set_->AreaReadoutText(), "2700K: внутри");
  EXPECT_TRUE(FindLabel(*set_, "lblArea")->isHidden());
  EXPECT_FALSE(FindLabel(*set_, "lblAreaa")->isHidden());
  set_->ShowAreaJudgement(std::nullopt);
  EXPECT_EQ(set_->AreaReadoutText(), QString());
}

// The readout labels and the spectrum-shown callback are wired in first; the callback is read on
// each move, so flipping spectrum later changes the outcome.
TEST_F(DiagramStandardsTest, CursorReadoutsFollowTheMouse) {
  QLabel lblL, lblF, lblFotn;
  lblFotn.hide();
  set_->SetReadoutLabels(&lblL, &lblF, &lblFotn);
  bool spectrum = true;
  set_->SetSpectrumShown([&] { return spectrum; });
  // Shown so the charts are visible for the QTest mouse moves.
  window_.show();
  const chart::PixelRect plot1 = set_->Chart1()->Mapping().Plot();
  QTest::mouseMove(set_->Chart1(), QPoint(plot1.left, plot1.top));
  // The top-left plot pixel of Chart1 maps to x = 0.000, y = 0.901.
  EXPECT_EQ(lblL.text(), "x = 0.000");
  EXPECT_EQ(lblF.text(), "y = 0.901");
  // The comma separator takes effect on the next move, not retroactively.
  set_->SetFormatSettings({','});
  // One pixel down so the position differs from the previous move.
  QTest::mouseMove(set_->Chart1(), QPoint(plot1.left, plot1.top + 1));
  EXPECT_EQ(lblL.text(), "x = 0,000");
  const chart::PixelRect plot = set_->Chart()->Mapping().Plot();
  QTest::mouseMove(set_->Chart(), QPoint(plot.left + 10, plot.top + 10));
  EXPECT_TRUE(lblL.text().endsWith(" nm"));
  EXPECT_FALSE(lblFotn.isHidden());
  // The right edge counts as outside the plot and gives the placeholder text.
  QTest::mouseMove(set_->Chart(), QPoint(plot.right, plot.top + 10));  // right edge: outside
  EXPECT_EQ(lblL.text(), "xxx,x nm");
  EXPECT_FALSE(lblFotn.isHidden());
  spectrum = false;  // text mode: unchanged
  QTest::mouseMove(set_->Chart(), QPoint(plot.left + 10, plot.top + 10));
  EXPECT_EQ(lblL.text(), "xxx,x nm");
  set_->Chart1()->show();
  // The bottom-right corner is outside too, and leaving the plot here hides lblFotn.
  QTest::mouseMove(set_->Chart1(), QPoint(plot1.right, plot1.bottom));
  EXPECT_EQ(lblL.text(), "x = x,xxx");
  EXPECT_TRUE(lblFotn.isHidden());
}

}  // namespace
}  // namespace chromalyst::diagrams
