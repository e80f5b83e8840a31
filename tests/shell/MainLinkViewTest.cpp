/*
 * Tests how the main window's link view reflects the device link: status text and colour in each
 * language, the three indicator pictures, port numbers, the reset on a new search, command
 * enablement, frame decoding and error reports. Most tests call LinkView handlers directly on the
 * fixture's form, and the handlers read the language from form->State().lblLand when they run. The
 * last test drives the whole path. It sends bytes through the fake port and advances fake time so
 * the link finds the instrument and decodes a frame.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "MainFormFixture.h"
#include "diagrams/ui/DiagramSet.h"
#include "link/DeviceLink.h"
#include "link/FrameCodec.h"
#include "shell/LinkStatusView.h"

namespace chromalyst::shell {
namespace {

using testing::MainFormTest;

// Expected colours of the status label, compared with its WindowText palette colour.
const QColor Blue(0, 0, 255);
const QColor Black(0, 0, 0);
const QColor Green(0, 128, 0);
const QColor Red(255, 0, 0);

TEST_F(MainFormTest, StatusLineShowsTheLinkStateInTheWindowLanguage) {
  struct Case {
    const char* language;
    LinkStatus status;
    StatusColour colour;
    const char* text;
    QColor shown;
  };
  // In every row the shown colour equals the requested StatusColour. The Russian waiting status is
  // requested in blue, where the English one is black.
  const Case cases[] = {
      {"eng", LinkStatus::Searching, StatusColour::Blue, "Search for devices...", Blue},
      {"eng", LinkStatus::Waiting, StatusColour::Black, "Waiting data...", Black},
      {"eng", LinkStatus::Receiving, StatusColour::Green, "Receiving data...", Green},
      {"rus", LinkStatus::Searching, StatusColour::Blue, "Поиск прибора...", Blue},
      {"rus", LinkStatus::Waiting, StatusColour::Blue, "Ожидание данных...", Blue},
      {"rus", LinkStatus::Receiving, StatusColour::Green, "Прием данных...", Green},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    form->State().lblLand = c.language;
    form->LinkView().OnStatus(c.status, c.colour);
    EXPECT_EQ(Text("lblStatus"), QString::fromUtf8(c.text));
    EXPECT_EQ(TextColour("lblStatus"), c.shown);
  }
  // A bad checksum turns only the colour red.
  form->LinkView().OnStatusColour(StatusColour::Red);
  // The text left by the last case, the Russian receiving status, stays unchanged.
  EXPECT_EQ(Text("lblStatus"), QStringLiteral("Прием данных..."));
  EXPECT_EQ(TextColour("lblStatus"), Red);
}

TEST_F(MainFormTest, IndicatorShowsItsPicturesWithBlackAboveRedAboveGreen) {
  struct Case {
    Indicator indicator;
    bool green, red, black;
    const char* seen;
  };
  // Indicator::All shows all three pictures, and the black one lies on top.
  const Case cases[] = {
      {Indicator::Green, true, false, false, "ImgGreen"},
      {Indicator::Red, false, true, false, "ImgRed"},
      {Indicator::Black, false, false, true, "ImgBlack"},
      {Indicator::All, true, true, true, "ImgBlack"},
  };
  QWidget* panel = Find("Panel1");
  // The checks assume the pictures overlap at ImgGreen's centre. childAt returns the topmost
  // visible child there, which is the picture actually seen.
  const QPoint centre = Find("ImgGreen")->geometry().center();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seen);
    form->LinkView().OnIndicator(c.indicator);
    EXPECT_EQ(Shown("ImgGreen"), c.green);
    EXPECT_EQ(Shown("ImgRed"), c.red);
    EXPECT_EQ(Shown("ImgBlack"), c.black);
    ASSERT_NE(panel->childAt(centre), nullptr);
    EXPECT_EQ(panel->childAt(centre)->objectName(), QString::fromLatin1(c.seen));
  }
  // Red and green together: red is seen.
  form->LinkView().OnIndicator(Indicator::Red);
  // Showing green again after red keeps red on top, matching the black-above-red-above-green
  // order.
  Find("ImgGreen")->show();
  EXPECT_EQ(panel->childAt(centre)->objectName(), QStringLiteral("ImgRed"));
}

TEST_F(MainFormTest, PortNumberAndRememberedPortAreShown) {
  // OnPortShown writes the number into the edit field, while OnPortKnown puts it into the image's
  // tool tip.
  form->LinkView().OnPortShown(3);
  EXPECT_EQ(Text("COMEdit"), QStringLiteral("3"));
  form->LinkView().OnPortKnown(12);
  // Cyrillic С, О, М, as the search compares it.
  EXPECT_EQ(Find("ImgCOM")->toolTip(), QStringLiteral("\u0421\u041E\u041C 12"));
}

TEST_F(MainFormTest, SearchStartResetsCaptionsAndNumbersInTheWindowLanguage) {
  // Sets a Russian window and changes read-outs, captions, visibility, enablement and the Lab
  // index, so the reset can be seen on each of them.
  form->State().lblLand = "rus";
  form->State().lblVisual = "0";
  Find<QLineEdit>("EdtX")->setText(QStringLiteral("0.3127"));
  Find<QLineEdit>("EdtCoordY")->setText(QStringLiteral("100"));
  Find<QLineEdit>("EdtLum")->setText(QStringLiteral("12.5"));
  Find<QLabel>("lblLum")->setText(QStringLiteral("E"));
  Find("lblSquare")->hide();
  Find("btnGraph")->setEnabled(true);
  form->Diagrams().SetLabIndex(5);

  form->LinkView().OnSearchStarted();

  EXPECT_EQ(Text("lblStatus"), QStringLiteral("Поиск прибора..."));
  EXPECT_EQ(TextColour("lblStatus"), Blue);
  EXPECT_EQ(Text("lblLumStr"), QStringLiteral("Яркость:"));
  EXPECT_EQ(Text("lblcd_m"), QStringLiteral("кд/м"));
  EXPECT_EQ(Text("EdtTc"), QStringLiteral("Не определена..."));
  EXPECT_EQ(Text("lblTc"), QStringLiteral("Тц"));
  EXPECT_EQ(Text("EdtX"), QStringLiteral("0.000"));
  EXPECT_EQ(Text("EdtCoordY"), QStringLiteral("0"));
  EXPECT_EQ(Text("EdtLum"), QStringLiteral("0.0"));
  EXPECT_EQ(Text("lblLum"), QStringLiteral("L"));
  EXPECT_TRUE(Shown("lblSquare"));
  EXPECT_FALSE(Find("btnGraph")->isEnabled());
  // Lab index 5 returns to 0, and lblVisual returns from "0" to "1".
  EXPECT_EQ(form->Diagrams().LabIndex(), 0);
  EXPECT_EQ(form->State().lblVisual, "1");

  // Only the language-dependent texts are checked again in English; the reset of the numbers was
  // already shown above.
  form->State().lblLand = "eng";
  form->LinkView().OnSearchStarted();
  EXPECT_EQ(Text("lblStatus"), QStringLiteral("Search for devices..."));
  EXPECT_EQ(Text("lblcd_m"), QStringLiteral("cd/m"));
  EXPECT_EQ(Text("EdtTc"), QStringLiteral("Is not defined..."));
}

TEST_F(MainFormTest, MarkerEnablesTheDiagramSelectorAndGivingUpDisablesTheCommands) {
  form->LinkView().OnReceiving();
  EXPECT_TRUE(Find("ComboBox1")->isEnabled());
  // The commands are enabled by hand so that OnGaveUp has something to disable; the diagram
  // selector was enabled by OnReceiving.
  Find("btnCRI")->setEnabled(true);
  Find("btnOpen")->setEnabled(true);
  form->OnGaveUp();
  EXPECT_FALSE(Find("ComboBox1")->isEnabled());
  EXPECT_FALSE(Find("btnCRI")->isEnabled());
  EXPECT_FALSE(Find("btnOpen")->isEnabled());
}

TEST_F(MainFormTest, FrameBodyIsDecodedIntoTheMeasurementAndItsChecksumReported) {
  FrameFields fields;
  // Fields are encoded as integers. chromaX 3127 decodes to 0.3127, a factor of 10000, while the
  // tristimulus value 950 and the temperature 6504 come through unchanged.
  fields.x = 950;
  fields.y = 1000;
  fields.chromaX = 3127;
  fields.cct = 6504;
  FrameBody body = EncodeFrameBody(fields);
  EXPECT_TRUE(form->OnFrameBody(body, true));
  EXPECT_EQ(form->State().Frame.measurement.TristimulusX, 950u);
  EXPECT_EQ(form->State().Frame.measurement.Cct, 6504u);
  EXPECT_FLOAT_EQ(form->State().Frame.measurement.ChromaX, 0.3127f);

  // Adding one to the checksum byte makes it disagree with the body, even when the byte wraps from
  // 255 to 0, so decoding reports failure.
  body[ChecksumOffset] = static_cast<std::uint8_t>(body[ChecksumOffset] + 1);
  EXPECT_FALSE(form->OnFrameBody(body, false));
}

TEST_F(MainFormTest, PortThatCannotBeOpenedExplainsItselfInTheStatusHint) {
  // The hint names the port as COM 2, carries the system's error text and mentions the dialout
  // group, which on Linux grants access to serial ports.
  form->LinkView().OnPortOpenFailed(2, "/dev/ttyUSB1: Permission denied");
  const QString hint = Find("lblStatus")->toolTip();
  EXPECT_TRUE(hint.contains(QStringLiteral("COM 2"))) << hint.toStdString();
  EXPECT_TRUE(hint.contains(QStringLiteral("Permission denied")));
  EXPECT_TRUE(hint.contains(QStringLiteral("dialout")));
  // Frames flowing again clear it.
  form->LinkView().OnReceiving();
  EXPECT_TRUE(Find("lblStatus")->toolTip().isEmpty());
}

TEST_F(MainFormTest, ErrorInsideARunGoesToTheGeneralErrorReport) {
  form->LinkView().OnRunError("'x' is not a valid integer value");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  // The report adds a full stop to the message and uses the error icon. The scripted dialogs
  // record it in shown instead of displaying it.
  EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("'x' is not a valid integer value."));
  EXPECT_EQ(dialogs.shown[0].icon, DialogIcon::Error);
}

TEST_F(MainFormTest, InstrumentFoundByTheSearchShowsItsFramesArriving) {
  // The first showing (without a splash here) resumes the link and fills
  // the locus table.
  form->FormShow();
  // The fake port answers on COM 1 at time 3100. Advancing to 3200 lets the search see the reply,
  // after which the port number, its tool tip and a black waiting status are shown.
  port->Send(1, 3100, {'T', 'A', 'A', 'F'});
  time.AdvanceTo(3200);
  EXPECT_EQ(Text("COMEdit"), QStringLiteral("1"));
  EXPECT_EQ(Find("ImgCOM")->toolTip(), QStringLiteral("\u0421\u041E\u041C 1"));
  EXPECT_EQ(Text("lblStatus"), QStringLiteral("Waiting data..."));
  EXPECT_EQ(TextColour("lblStatus"), Black);

  FrameFields fields;
  fields.y = 1234;
  // Unlike the body above, EncodeFrame builds a whole frame, here with only y set. Sent at 4300
  // and read by 4400, it turns the status green, enables the diagram selector and stores 1234 as
  // TristimulusY.
  const auto frame = EncodeFrame(fields);
  port->Send(1, 4300, {frame.begin(), frame.end()});
  time.AdvanceTo(4400);
  EXPECT_EQ(Text("lblStatus"), QStringLiteral("Receiving data..."));
  EXPECT_EQ(TextColour("lblStatus"), Green);
  EXPECT_TRUE(Find("ComboBox1")->isEnabled());
  EXPECT_EQ(form->State().Frame.measurement.TristimulusY, 1234u);
  // A good frame leaves the black indicator shown and the red one hidden.
  EXPECT_TRUE(Shown("ImgBlack"));
  EXPECT_FALSE(Shown("ImgRed"));
}

}  // namespace
}  // namespace chromalyst::shell
