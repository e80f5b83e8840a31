/*
 * Drives the LiveDisplay through the fixture to check the switch between the text view and the
 * diagram view, the screen mode cycle, the RGB model and white selectors, and the reset. Each test
 * pushes frames, keys or clicks, then reads captions, visibility and chart series back by object
 * name. Alongside, it checks the window state strings lblVisual and lblMode, which the display
 * writes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <string>
#include <vector>

#include "LiveDisplayFixture.h"
#include "diagrams/DiagramFind.h"
#include "diagrams/ui/DiagramSet.h"
#include "platform/Error.h"
#include "platform/chart/TChart.h"

namespace chromalyst::measurement::ui::testing {
namespace {

TEST_F(LiveDisplayTest, CtrlQGivesTheTextViewAndAnyOtherCtrlKeyTheDiagramView) {
  Push(RedLuminance());
  Find("lblFotn")->show();

  // Ctrl with Shift still counts as Ctrl+Q. lblVisual "0" marks the text view, where the axes and
  // the spectrum are cleared and lblFotn is hidden, although it was shown just before.
  ASSERT_TRUE(display->HandleViewKey(Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier));
  EXPECT_EQ(state.lblVisual, "0");
  EXPECT_FALSE(AxesShown());
  EXPECT_EQ(Points("Graph"), "");
  EXPECT_FALSE(Shown("lblFotn"));
  for (const char* name : {"BtnMode", "lblLummax", "lblCoordXmax", "lblCoordYmax"})
    EXPECT_TRUE(Shown(name)) << name;
  // Entering the text view does not fill the lines.
  EXPECT_EQ(Text("lblLummax"), QStringLiteral("L = 0,0"));

  // Without Ctrl nothing happens.
  EXPECT_FALSE(display->HandleViewKey(Qt::Key_A, Qt::NoModifier));
  EXPECT_EQ(state.lblVisual, "0");

  // btnGraph is disabled first so the check below proves that the switch to the diagram view
  // enables it.
  Find("btnGraph")->setEnabled(false);
  // Key_Control itself with the Ctrl modifier is enough: a Ctrl key other than Q selects the
  // diagram view, lblVisual "1".
  ASSERT_TRUE(display->HandleViewKey(Qt::Key_Control, Qt::ControlModifier));
  EXPECT_EQ(state.lblVisual, "1");
  EXPECT_TRUE(AxesShown());
  EXPECT_TRUE(Shown("lblFotn"));
  EXPECT_TRUE(Enabled("btnGraph"));
  for (const char* name : {"BtnMode", "lblLummax", "lblCoordXmax", "lblCoordYmax"})
    EXPECT_FALSE(Shown(name)) << name;

  // The spectrum comes back with the next frame.
  Push(RedLuminance());
  // The Graph series has one point per spectrum entry again, SpectrumPointCount in all.
  EXPECT_EQ(diagrams::FindSeries(*diagrams, QStringLiteral("Graph"))->Count(),
            static_cast<std::size_t>(SpectrumPointCount));
}

TEST_F(LiveDisplayTest, ClicksCycleTheScreenAndTheCaptionFollowsWithTheNextFrame) {
  // The test starts in the text view, where BtnMode is shown. Five clicks run the mode 0 to 4 and
  // wrap back to 0.
  ASSERT_TRUE(display->HandleViewKey(Qt::Key_Q, Qt::ControlModifier));
  auto* mode = Find<QAbstractButton>("BtnMode");
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    mode->click();
    seen.push_back(state.lblMode);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3", "4", "0"}));

  // A click on the chart counts too, in either view.
  emit(*diagrams).Chart()->Clicked(QPoint(100, 100), QPointF(500, 0.5), true);
  EXPECT_EQ(state.lblMode, "1");
  EXPECT_EQ(mode->text(), QStringLiteral("Mode:1"));
  Push(RedLuminance());
  EXPECT_EQ(mode->text(), QStringLiteral("Mode:2"));
}

TEST_F(LiveDisplayTest, ClickWithScreenThatIsNoNumberGoesToTheHandlerRunner) {
  std::vector<std::string> reported;
  // The runner stands between the click and its handler. Here it collects the Error's message
  // instead of letting it escape the click.
  display->SetHandlerRunner([&](const std::function<void()>& handler) {
    try {
      handler();
    } catch (const Error& e) {
      reported.emplace_back(e.what());
    }
  });
  // An empty lblMode cannot be read as an integer, so the click reports it and the mode stays "".
  state.lblMode = "";
  Find<QAbstractButton>("BtnMode")->click();
  EXPECT_EQ(reported, (std::vector<std::string>{"'' is not a valid integer value"}));
  EXPECT_EQ(state.lblMode, "");
}

TEST_F(LiveDisplayTest, ModelAndWhiteSelectorsSetCaptionsAndTheNextFrameUsesThem) {
  auto* model = Find<QComboBox>("ComboBox4");
  auto* white = Find<QComboBox>("ComboBox2");
  // Choosing sRGB offers D50 and D65 with D65 selected, no adaptation ("None") and the gamma
  // caption "Apr.2,2".
  model->setCurrentText(QStringLiteral("sRGB"));
  EXPECT_EQ(white->currentText(), QStringLiteral("D65"));
  ASSERT_EQ(white->count(), 2);
  EXPECT_EQ(white->itemText(0), QStringLiteral("D50"));
  EXPECT_EQ(white->itemText(1), QStringLiteral("D65"));
  EXPECT_EQ(Text("ComboBox3"), QStringLiteral("None"));
  EXPECT_EQ(Text("lbModel"), QStringLiteral("sRGB"));
  EXPECT_EQ(Text("lbGamma"), QStringLiteral("Apr.2,2"));

  // The user picks D50 from the list.
  white->setCurrentIndex(0);
  // setCurrentIndex alone does not emit activated, so the signal is raised by hand as a user's
  // pick would raise it. The adaptation then reads Bradford.
  emit white->activated(0);
  EXPECT_EQ(Text("ComboBox3"), QStringLiteral("Bradford"));
  ASSERT_TRUE(Push(RedLuminance()));
  EXPECT_EQ(Text("lblWhite"), QStringLiteral("D50"));
  // sRGB/D50 row R: 3.1339, -1.6169, -0.4906.
  EXPECT_EQ(Text("EdtCoordR"), QStringLiteral("4406"));

  // Back to the CIE model: the white list shrinks to E, the gamma to 2,2, and
  // a white typed meanwhile is replaced by the next frame.
  model->setCurrentText(QStringLiteral("CIE 1931 RGB"));
  EXPECT_EQ(white->currentText(), QStringLiteral("E"));
  EXPECT_EQ(white->count(), 1);
  EXPECT_EQ(Text("lbGamma"), QStringLiteral("2,2"));
  // A typed white is not kept: the next frame puts back E, the only entry for the CIE model.
  white->setEditText(QStringLiteral("D93"));
  ASSERT_TRUE(Push(RedLuminance()));
  EXPECT_EQ(white->currentText(), QStringLiteral("E"));
  // The same frame gives EdtCoordR 3606 under this model against 4406 under sRGB/D50.
  EXPECT_EQ(Text("EdtCoordR"), QStringLiteral("3606"));
}

TEST_F(LiveDisplayTest, ResetDisplayReturnsToTheDiagramViewWithStartTexts) {
  FrameFields illuminance = RedLuminance();
  // Kind 1 turns it into an illuminance frame. Under screen mode 2, lblLummax then shows its x
  // field, "X = 2000".
  illuminance.kind = 1;
  // Frames under both diagrams fill series of each, so the reset below has something to clear in
  // either.
  SelectDiagram("CIE 1976");
  Push(illuminance);
  SelectDiagram("CIE 1931");
  Push(illuminance);
  (*diagrams).SetLabIndex(5);
  ASSERT_TRUE(display->HandleViewKey(Qt::Key_Q, Qt::ControlModifier));
  state.lblMode = "2";
  Push(illuminance);
  ASSERT_EQ(Text("lblLummax"), QStringLiteral("X = 2000"));
  auto* lummax = Find<QLabel>("lblLummax");
  // The label is moved here and expected back at x 40 below, so the reset must also restore its
  // position.
  lummax->move(200, lummax->y());

  display->ResetDisplay();

  EXPECT_EQ(state.lblVisual, "1");
  EXPECT_TRUE(AxesShown());
  EXPECT_FALSE(Enabled("btnGraph"));
  EXPECT_TRUE(Shown("lblSquare"));
  EXPECT_EQ((*diagrams).LabIndex(), 0);
  const struct {
    const char* name;
    const char* text;
  } texts[] = {{"lblLum", "L"},
               {"lblLumfL", "L"},
               {"lblfL", "fL"},
               {"EdtLum", "0.0"},
               {"EdtLumfL", "0.00"},
               {"EdtCoordX", "0"},
               {"EdtCoordY", "0"},
               {"EdtCoordZ", "0"},
               {"EdtX", "0.000"},
               {"EdtY", "0.000"},
               {"EdtU", "0.000"},
               {"EdtV", "0.000"},
               {"EdtCoordR", "0"},
               {"EdtCoordG", "0"},
               {"EdtCoordB", "0"},
               {"EdtR", "0.000"},
               {"EdtG", "0.000"},
               {"EdtDominantNM", "0"},
               {"EdtPE", "0.000"},
               {"lblLummax", "L = 0,0"},
               {"lblCoordXmax", "x = 0,000"},
               {"lblCoordYmax", "y = 0,000"}};
  for (const auto& t : texts) EXPECT_EQ(Text(t.name), QString::fromLatin1(t.text)) << t.name;
  for (const char* name : {"lblLummax", "lblCoordXmax", "lblCoordYmax"}) {
    EXPECT_FALSE(Shown(name)) << name;
    EXPECT_EQ(Find(name)->x(), 40) << name;
  }
  // The font size follows the chart height, 48 points per 400 pixels: a 300-pixel chart gives 36.
  EXPECT_EQ(lummax->font().pointSize(), (*diagrams).Chart()->height() * 48 / 400);
  for (const char* series : {"Series1", "PointSeries3", "PointSeries1", "Series6", "LineSeries4"})
    EXPECT_EQ(Points(series), "") << series;
  // The mode button goes with the next frame.
  Push(illuminance);
  EXPECT_FALSE(Shown("BtnMode"));
}

TEST_F(LiveDisplayTest, ResetInTheDiagramViewClearsTheSpectrum) {
  Push(RedLuminance());
  display->ResetDisplay();
  // In the diagram view, the reset empties the spectrum series too.
  EXPECT_EQ(Points("Graph"), "");
}

}  // namespace
}  // namespace chromalyst::measurement::ui::testing
