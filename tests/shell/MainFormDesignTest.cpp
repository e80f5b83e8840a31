/*
 * Checks the main window as built, before any device traffic: texts, visibility, enablement,
 * fonts, geometry, the window's look, and the starting state of the link and the diagrams. Each
 * test uses the MainFormTest fixture, which builds a TMainForm on a fake port and fake time and
 * finds child widgets by object name. Two tests drive the window further. One calls FormShow with
 * a splash that a zero-timer closes, recording the link timers at two points. The other closes the
 * window with the port open.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QTimer>
#include <string>
#include <vector>

#include "MainFormFixture.h"
#include "diagrams/ui/DiagramSet.h"
#include "diagrams/ui/GamutTriangles.h"
#include "link/DeviceLink.h"
#include "shell/Unit3.h"

namespace chromalyst::shell {
namespace {

using testing::MainFormTest;

// Each element's text, shown flag and enabled flag are checked together. Text reads whichever
// property holds the visible text for the widget's type, so combo boxes are compared by their
// current item.
TEST_F(MainFormTest, ElementsStartWithTheirDesignTextsAndStates) {
  struct Design {
    const char* name;
    const char* text;
    bool shown;
    bool enabled;
  };
  const Design design[] = {
      {"GroupBoxInfo", "Information", true, true},
      {"lblLumStr", "Luminance:", true, true},
      {"lblcd_m", "cd/m", true, true},
      {"EdtLum", "0.0", true, true},
      {"EdtLumfL", "0.00", true, true},
      {"lblIrrad", "Ee", false, true},
      {"EdtIrrad", "0.00", false, true},
      {"EdtX", "0.000", true, true},
      {"EdtCoordZ", "0", true, true},
      {"lblTrastU", "u'", true, true},
      {"EdtDominantNM", "0", true, true},
      {"EdtTc", "Is not defined...", true, true},
      {"EdtCRI", "0", true, true},
      {"btnCRI", "CRI", true, false},
      {"btnOpen", "Open...", true, false},
      {"RGBBtn", "RGB", true, true},
      {"lblCursorPosStr", "Cursor position:", true, true},
      {"lblL", "x = x,xxx", true, false},
      {"lblFotn", "ret.", false, true},
      {"lblStatusStr", "Connection status:", true, true},
      {"lblStatus", "Search for devices..", true, true},
      {"COMLabel", "COM", true, true},
      {"COMEdit", "0", true, true},
      {"lblDiagram", "Diagram:", true, true},
      {"ComboBox1", "CIE 1931", true, false},
      {"LblPoss", "Possible areas:", true, true},
      {"ComboBox5", "GOST R 53784", true, false},
      {"ComboBox4", "CIE 1931 RGB", true, true},
      {"ComboBox2", "E", true, true},
      {"ComboBox3", "None", true, false},
      {"lbGamma", "2,2", true, true},
      {"btnTable", "Save table", true, true},
      {"btnGraph", "Save diagram", true, false},
      {"btnExcel", "Export to Excel", true, true},
  };
  for (const Design& d : design) {
    SCOPED_TRACE(d.name);
    EXPECT_EQ(Text(d.name), QString::fromUtf8(d.text));
    EXPECT_EQ(Shown(d.name), d.shown);
    EXPECT_EQ(Find(d.name)->isEnabled(), d.enabled);
  }
  // The PPFD group starts hidden and is checked apart from the table because it has no text entry.
  EXPECT_FALSE(Shown("GroupBoxPPFD"));
  EXPECT_EQ(Find("EdtIrrad")->toolTip(), QStringLiteral(">>> click CRI"));
  // Collects every item text of a combo box in index order, so the lists below also check the
  // order of the entries.
  const auto items = [&](const char* name) {
    QStringList list;
    auto* combo = Find<QComboBox>(name);
    for (int i = 0; i < combo->count(); ++i) list << combo->itemText(i);
    return list;
  };
  EXPECT_EQ(items("ComboBox4"), (QStringList{"Adobe RGB(1998)", "CIE 1931 RGB", "sRGB"}));
  EXPECT_EQ(items("ComboBox3"), (QStringList{"None", "Bradford", "CIECAT02", "CMCCAT2000",
                                             "Von Kries", "XYZ Scaling", "Sharp"}));
}

// The cursor read-outs are bold black Arial of 16 px; where Arial is not
// installed its metric twin Liberation Sans draws them.
TEST_F(MainFormTest, CursorReadoutsAreBoldBlackArialOfSixteenPixels) {
  for (const char* name : {"lblL", "lblF"}) {
    SCOPED_TRACE(name);
    auto* label = Find<QLabel>(name);
    EXPECT_EQ(label->font().pixelSize(), 16);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
    // QFontInfo reports the font actually resolved on this system. Besides the requested font,
    // this checks the family, size and weight used for drawing.
    const QFontInfo drawn(label->font());
    EXPECT_TRUE(drawn.family() == "Arial" || drawn.family() == "Liberation Sans")
        << drawn.family().toStdString();
    EXPECT_EQ(drawn.pixelSize(), 16);
    EXPECT_TRUE(drawn.bold());
  }
  // "ret." stands after the second value however wide the larger type makes it.
  chart::TChart& spectrum = *form->Diagrams().Chart();
  // Moving the mouse to the centre of the spectrum chart's plot area fills the read-outs and shows
  // lblFotn. Its left edge must then lie at or past the right edge of lblF.
  form->Diagrams().ChartMouseMove(spectrum, spectrum.PlotRect().center());
  const QLabel* value = Find<QLabel>("lblF");
  EXPECT_TRUE(Shown("lblFotn"));
  EXPECT_GE(Find("lblFotn")->x(), value->x() + value->width());
}

TEST_F(MainFormTest, LinkElementsStartWithNoPortAndTheBlackIndicator) {
  EXPECT_FALSE(Shown("ImgGreen"));
  EXPECT_FALSE(Shown("ImgRed"));
  EXPECT_TRUE(Shown("ImgBlack"));
  // The tool tip is the Cyrillic letters С, О, М followed by the port number, which is 0 while no
  // port is known.
  EXPECT_EQ(Find("ImgCOM")->toolTip(), QStringLiteral("\u0421\u041E\u041C 0"));
  EXPECT_EQ(Find("ImgCOM")->cursor().shape(), Qt::CrossCursor);
  const QFont status = Find("lblStatus")->font();
  EXPECT_EQ(status.pixelSize(), 16);
  EXPECT_TRUE(status.bold());
  // The status line starts in navy, (0, 0, 128).
  EXPECT_EQ(TextColour("lblStatus"), QColor(0, 0, 128));
  // Until the splash has closed the link waits: search armed, acquisition not.
  EXPECT_TRUE(form->Link().SearchTimerEnabled());
  EXPECT_FALSE(form->Link().DataTimerEnabled());
}

TEST_F(MainFormTest, ContainersSitAtTheirDesignPlaces) {
  struct Place {
    const char* name;
    QRect rect;
  };
  // Rectangles are x, y, width and height in each widget's parent coordinates; Chart1 and Chart5
  // share one place.
  const Place places[] = {
      {"Chart", {5, 5, 500, 364}},           {"Chart1", {508, 5, 500, 400}},
      {"Chart5", {508, 5, 500, 400}},        {"GroupBoxPPFD", {8, 370, 496, 40}},
      {"GroupBoxInfo", {8, 408, 1002, 135}}, {"Panel1", {8, 543, 689, 114}},
      {"BitBtn1", {705, 549, 100, 50}},      {"BtnPrtSc", {705, 606, 100, 50}},
      {"btnTable", {815, 545, 193, 33}},     {"btnExcel", {815, 625, 193, 33}},
      {"EdtTc", {684, 40, 113, 24}},         {"btnCRI", {910, 8, 87, 70}},
      {"ImgBlack", {135, 20, 20, 20}},       {"ImgCOM", {170, 12, 33, 33}},
      {"COMEdit", {249, 24, 25, 24}},        {"ImgLogo", {596, 4, 85, 57}},
      {"lblStatus", {15, 84, 150, 19}},
  };
  for (const Place& p : places) {
    EXPECT_EQ(Find(p.name)->geometry(), p.rect) << p.name;
  }
  // The status line keeps its size whatever the link writes into it.
  Find<QLabel>("lblStatus")->setText(QStringLiteral("Receiving data... (a much longer text)"));
  // Flushes posted events so any relayout the longer text would trigger runs before the geometry
  // is read again.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(Find("lblStatus")->geometry(), QRect(15, 84, 150, 19));
}

TEST_F(MainFormTest, WindowStartsWithItsDesignLookAndState) {
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Chromalyst v.3.0"));
  EXPECT_EQ(form->size(), QSize(TMainForm::DesignWidth, TMainForm::DesignHeight));
  EXPECT_EQ(form->palette().color(QPalette::Window), QColor(227, 223, 224));
  EXPECT_EQ(form->font().pointSize(), 8);
  EXPECT_EQ(form->focusWidget(), Find("btnTable"));
  // The state strings start at "eng" for the language, "0" for the port, "1" for lblVisual and "0"
  // for lblMode.
  const MainWindowState& state = form->State();
  EXPECT_EQ(state.lblLand, "eng");
  EXPECT_EQ(state.LblCOM, "0");
  EXPECT_EQ(state.lblVisual, "1");
  EXPECT_EQ(state.lblMode, "0");
  const auto* gamut = form->Diagrams().findChild<diagrams::GamutTriangles*>();
  ASSERT_NE(gamut, nullptr);
  EXPECT_EQ(gamut->EdXr(), QStringLiteral("0.000"));
  EXPECT_EQ(gamut->LbChart(), QStringLiteral("0"));
  EXPECT_EQ(state.Frame.measurement.Cct, 0u);
}

TEST_F(MainFormTest, FirstShowingHoldsTheLinkWhileTheSplashIsOpen) {
  TLogo logo(*form);
  form->SetWindows(nullptr, &logo, nullptr);
  const auto linkState = [this] {
    return std::string(form->Link().SearchTimerEnabled() ? "search on" : "search off") +
           (form->Link().DataTimerEnabled() ? ", data on" : ", data off");
  };
  // locus[1][1] stays empty until the spectral-locus table has been filled.
  const auto locusFilled = [this] { return !form->State().Frame.locus[1][1].empty(); };
  std::vector<std::string> seen;
  // Records the link timers and whether the locus is filled at the moment the standard combo box
  // fires. The expected sequence shows the link resumed before the standard is applied, and the
  // locus filled only afterwards.
  form->Diagrams().SetComboBox5ChangeHandler([&] {
    seen.push_back("standard: " + linkState() + (locusFilled() ? ", locus" : ", no locus"));
  });
  // A zero-timer fires only once FormShow processes events while the splash is open. It records
  // the link fully held, then clicks the splash, after which the splash is expected to be hidden.
  QTimer::singleShot(0, &logo, [&] {
    seen.push_back("splash: " + linkState());
    logo.FormClick();
  });
  form->FormShow();
  EXPECT_EQ(seen, (std::vector<std::string>{"splash: search off, data off",
                                            "standard: search on, data on, no locus"}));
  EXPECT_FALSE(logo.isVisible());
  // The spectral-locus table comes after the standard: x of 380 nm.
  EXPECT_TRUE(
      QString::fromStdString(form->State().Frame.locus[1][1]).contains(QStringLiteral("17411")));
}

TEST_F(MainFormTest, ClosingStopsTheLinkAndClosesThePort) {
  form->Link().ResumeAcquisition();
  // Puts the fake port on COM 1 and opens it, so closing the window has an open port to close.
  port->SetComNumber(1);
  port->SetOpen(true);
  ASSERT_TRUE(port->Open());
  form->close();
  // Closing stops the link, disables both of its timers and leaves the port closed.
  EXPECT_TRUE(form->Link().Stopped());
  EXPECT_FALSE(form->Link().SearchTimerEnabled());
  EXPECT_FALSE(form->Link().DataTimerEnabled());
  EXPECT_FALSE(port->Open());
}

}  // namespace
}  // namespace chromalyst::shell
