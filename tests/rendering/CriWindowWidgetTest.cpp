// The colour rendering commands and the Special CRI chart on the real main
// window: its buttons, keys, the PPFD group's own click and the per-frame check.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "MainFormFixture.h"
#include "colorimetry/Cri.h"
#include "diagrams/DiagramFind.h"
#include "diagrams/ui/DiagramSet.h"
#include "platform/FilesTestSupport.h"
#include "platform/chart/TBarSeries.h"
#include "platform/spreadsheet/Workbook.h"
#include "rendering/SpreadsheetTestSupport.h"
#include "rendering/ui/CriWindow.h"
#include "sim/FrameSynthesis.h"
#include "sim/SourceSpectra.h"

namespace chromalyst::shell::testing {
namespace {

// Runs the commands on the real main window: the workbook path and clock are redirected to a
// temporary file and a fixed date, and the workbook dialog and desktop hand-off are replaced by
// recorders, so no real dialog or program opens.
class CriWindowTest : public MainFormTest {
 protected:
  CriWindowTest() {
    workbook_ = folder_.Path() / "CRI_KQ.xls";
    rendering::CreateEmptyCriWorkbook(workbook_);
    form->CriEnvironment().workbookPath = [this] { return workbook_; };
    form->CriEnvironment().clock = [] { return format::LocalDateTime{2026, 12, 17, 9, 5, 0}; };
    rendering::ui::CriServices& services = form->CriWindow().Services();
    services.chooseWorkbook = [this](const std::function<void()>& typeChanged) {
      ++dialogsShown_;
      // The type-changed callback runs before the choice is returned, as in the dialog.
      if (changeType_) typeChanged();
      return chosen_;
    };
    services.openWithDesktop = [this](const QString& path) {
      opened_.push_back(path);
      // Returning true reports the hand-off as done; the path is only recorded.
      return true;
    };
  }

  // A frame of the illuminance head measuring `source`.
  void Frame(const colorimetry::Spectrum& source, double lux = 1250) {
    const FrameBody body =
        EncodeFrameBody(sim::SynthesiseFrame(source, sim::Head::Illuminance, lux));
    // Each call replaces the window's current frame, so the loop in the first test rates one
    // source at a time.
    ASSERT_TRUE(form->OnFrameBody(body, true));
  }
  // The 61-point spectrum the window holds, as the workbook gets it.
  colorimetry::CriResult ExpectedCri() const {
    // The expected indices come from the float points the window holds, not from the source table,
    // because the command rates those points.
    const TMeasurement& m = form->State().Frame.measurement;
    colorimetry::Spectrum s;
    for (std::size_t i = 0; i < m.SpectrumValue.size(); ++i) {
      s.wavelengths.push_back(m.SpectrumWavelength[i]);
      s.values.push_back(m.SpectrumValue[i]);
    }
    return colorimetry::ColourRendering(s);
  }
  bool AcquisitionRunning() {
    // Acquisition counts as running only while both the search timer and the data timer are on.
    return form->Link().SearchTimerEnabled() && form->Link().DataTimerEnabled();
  }
  // Pausing first, as a running frame loop would, makes the later AcquisitionRunning check show
  // that the command resumed acquisition.
  void PauseLikeAFrameLoop() { form->PauseAcquisition(); }
  QString Title5() const { return form->Diagrams().Chart5()->Title(); }
  std::vector<QString> Messages() const {
    std::vector<QString> texts;
    for (const auto& shown : dialogs.shown) texts.push_back(shown.text);
    return texts;
  }

  chromalyst::testing::TempFolder folder_;
  std::filesystem::path workbook_;
  std::optional<QString> chosen_;
  bool changeType_ = false;
  int dialogsShown_ = 0;
  std::vector<QString> opened_;
};

TEST_F(CriWindowTest, CriButtonFillsFieldsChartAndWorkbook) {
  for (const char* source : {"D65", "A", "F2", "led-warm"}) {
    SCOPED_TRACE(source);
    Frame(sim::SourceSpectrum(source));
    ASSERT_TRUE(Find("btnCRI")->isEnabled());
    PauseLikeAFrameLoop();
    QTest::mouseClick(Find<QPushButton>("btnCRI"), Qt::LeftButton);

    const colorimetry::CriResult cri = ExpectedCri();
    EXPECT_EQ(Text("EdtCRI"), QString::number(std::lround(cri.ra)));
    EXPECT_EQ(Text("EdtRall"), QString::number(std::lround(cri.rall)));
    const auto* bars = diagrams::FindSeries(form->Diagrams(), QStringLiteral("Series96"));
    // The special-index series has 16 bars; bars 1 to 15 sit at x = k with height R_k rounded.
    ASSERT_EQ(bars->Count(), 16u);
    for (int k = 1; k <= 15; ++k) {
      EXPECT_EQ(form->Diagrams().CriField(k)->text(), QString::number(std::lround(cri.r[k - 1])));
      EXPECT_EQ(bars->XValue(k - 1), k);
      EXPECT_EQ(bars->YValue(k - 1), std::lround(cri.r[k - 1]));
    }
    EXPECT_EQ(form->Diagrams().CriField(16)->text(), Text("EdtCRI"));
    // The window state keeps each special index as the rounded value times 10000; slot 8 is R9.
    EXPECT_EQ(form->State().SpecialCriValues[8], std::lround(cri.r[8]) * 10000);
    const QString cct = QString::number(form->State().Frame.measurement.Cct);
    EXPECT_EQ(Title5(), "Tcc =" + cct + "K");
    EXPECT_EQ(QString::fromStdString(form->State().LbTcc1), cct);
    EXPECT_EQ(form->Diagrams().ComboBox1()->currentText(), "CRI");
    EXPECT_FALSE(form->Diagrams().Chart5()->isHidden());
    // "CRI" is none of the selector's items: later frames leave the chart be.
    EXPECT_EQ(form->OnBeforeProcessing(), RunDecision::Continue);
    EXPECT_FALSE(form->Diagrams().Chart5()->isHidden());
    EXPECT_EQ(diagrams::FindSeries(form->Diagrams(), QStringLiteral("Series96"))->Count(), 16u);
    EXPECT_GT(Text("EdtPPFDPAR").toDouble(), 0);
    EXPECT_GT(Text("EdtIrrad").toDouble(), 0);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(AcquisitionRunning());

    auto saved = rendering::OpenCriWorkbook(workbook_);
    // Row 7, column 5 is E7, the date cell in day.month.year form from the fixed clock; {26, 7} is
    // G26, the unit caption.
    EXPECT_EQ(saved->Text({7, 5}, {'.'}), "17.12.2026");
    EXPECT_EQ(saved->Text({26, 7}, {'.'}), Text("lblcd_m").toStdString());
    EXPECT_EQ(saved->Text({4, 6}, {'.'}), Text("EdtCRI").toStdString());
  }
}

TEST_F(CriWindowTest, RussianTitleAndMessage) {
  form->State().lblLand = "rus";
  Frame(colorimetry::IlluminantA());
  form->Commands().Run(MainCommand::Cri);
  // Under "rus" the title uses the Cyrillic Tc label, followed by the CCT and K.
  EXPECT_EQ(Title5(),
            QString::fromUtf8("Тц =") + QString::number(form->State().Frame.measurement.Cct) + "K");
  std::filesystem::remove(workbook_);
  // Running again after deleting the file gives the Russian message, whose second line names the
  // full path.
  form->Commands().Run(MainCommand::Cri);
  EXPECT_EQ(Messages(), std::vector<QString>{
                            QString::fromStdString("Ошибка открытия файла CRI_KQ.xls!\nФайл \"" +
                                                   workbook_.string() + "\" не существует.")});
}

TEST_F(CriWindowTest, WorkbookFailureShowsTheMessageAndAcquisitionResumes) {
  Frame(colorimetry::IlluminantA());
  std::filesystem::remove(workbook_);
  PauseLikeAFrameLoop();
  // F8 runs the CRI command as the button does.
  QTest::keyClick(form.get(), Qt::Key_F8);
  EXPECT_EQ(Messages(), std::vector<QString>{QString::fromStdString(
                            "Error opening the file CRI_KQ.xls!\nThe file \"" + workbook_.string() +
                            "\" does not exist.")});
  EXPECT_EQ(Title5(), "Special CRI");
  // After a failed open the CRI field keeps its "0", and the title is "Special CRI".
  EXPECT_EQ(Text("EdtCRI"), "0");
  EXPECT_TRUE(AcquisitionRunning());
}

// A workbook another program holds (a record lock, as an office program
// takes) or that the user made read-only is left as it is; the message box
// says why, and the window goes on.
TEST_F(CriWindowTest, AWorkbookHeldElsewhereOrReadOnlyIsLeftAlone) {
  Frame(colorimetry::IlluminantA());
  const std::string before = chromalyst::testing::ReadBytes(workbook_.string());
  {
    chromalyst::testing::LockHolder holder(workbook_.string());
    ASSERT_TRUE(holder.Locked());
    form->Commands().Run(MainCommand::Cri);
    ASSERT_EQ(Messages().size(), 1u);
    // The program name is cut to 15 characters, the length the Linux kernel keeps for a process
    // name.
    EXPECT_TRUE(Messages()[0].startsWith("Error opening the file CRI_KQ.xls!\nThe file \"" +
                                         QString::fromStdString(workbook_.string()) +
                                         "\" is open in the program rendering_windo"))
        << Messages()[0].toStdString();
    EXPECT_TRUE(Messages()[0].contains("(process " + QString::number(holder.Pid()) + ", user "));
  }
  ::chmod(workbook_.c_str(), 0444);
  form->Commands().Run(MainCommand::Cri);
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1].toStdString(), "Error opening the file CRI_KQ.xls!\nThe file \"" +
                                             workbook_.string() +
                                             "\" is read-only; it was left unchanged.");
  EXPECT_EQ(chromalyst::testing::ReadBytes(workbook_.string()), before);
  EXPECT_TRUE(AcquisitionRunning());
}

TEST_F(CriWindowTest, SpecialCriStaysWithin19KelvinOfTheCalculation) {
  QComboBox* selector = form->Diagrams().ComboBox1();
  // Before any calculation: refused without reset.
  selector->setEditText(QStringLiteral("Special CRI"));
  // Choosing Special CRI before any calculation ends the run with an OK/Cancel prompt, puts the
  // selector back to "CIE 1931" and marks the title as having no Tc.
  EXPECT_EQ(form->OnBeforeProcessing(), RunDecision::EndRun);
  EXPECT_EQ(Messages(), std::vector<QString>{"Click CRI (Нажмите CRI)"});
  EXPECT_EQ(dialogs.shown.back().buttons, DialogButtons::OkCancel);
  EXPECT_EQ(selector->currentText(), "CIE 1931");
  EXPECT_EQ(Title5(), "Special CRI/ Tcc is not defined...");

  Frame(colorimetry::IlluminantF(11));
  form->Commands().Run(MainCommand::Cri);
  const std::int32_t at = std::stoi(form->State().LbTcc1);
  const QString ra = Text("EdtCRI");
  ASSERT_NE(ra, "0");
  // LbTcc within 19 K of the calculated LbTcc1 keeps the chart; with LbTcc1 at 4000, any value
  // from 3981 to 4019 passes.
  for (const int offset : {19, -19}) {
    selector->setEditText(QStringLiteral("Special CRI"));
    form->State().LbTcc = std::to_string(at + offset);
    EXPECT_EQ(form->OnBeforeProcessing(), RunDecision::Continue) << offset;
    EXPECT_FALSE(form->Diagrams().Chart5()->isHidden());
    EXPECT_EQ(form->Diagrams().CriField(16)->text(), ra);
  }
  // At 20 K away the run ends, the CRI fields and index fields drop to "0", the bar series is
  // emptied and the selector goes back to "CIE 1931".
  form->State().LbTcc = std::to_string(at + 20);
  EXPECT_EQ(form->OnBeforeProcessing(), RunDecision::EndRun);
  EXPECT_EQ(Text("EdtCRI"), "0");
  EXPECT_EQ(Text("EdtRall"), "0");
  EXPECT_EQ(form->Diagrams().CriField(3)->text(), "0");
  EXPECT_EQ(diagrams::FindSeries(form->Diagrams(), QStringLiteral("Series96"))->Count(), 0u);
  EXPECT_EQ(selector->currentText(), "CIE 1931");
}

TEST_F(CriWindowTest, PpfdRunsOnTheGroupBoxItselfOnly) {
  Frame(colorimetry::IlluminantD65(), 2000);
  auto* box = Find<QGroupBox>("GroupBoxPPFD");
  ASSERT_FALSE(box->isHidden());  // the illuminance head shows it
  // A click on a caption inside does nothing.
  QTest::mouseClick(Find<QLabel>("LblPPFDB"), Qt::LeftButton);
  EXPECT_EQ(Text("EdtPPFDPAR"), "0");
  // The click lands 3 pixels inside the bottom-right corner, on the box itself and away from its
  // children.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, box->height() - 3));
  EXPECT_GT(Text("EdtPPFDPAR").toDouble(), 0);
  EXPECT_EQ(Text("EdtCRI"), "0");  // PPFD leaves the indices alone
  EXPECT_EQ(Title5(), "Special CRI");
  EXPECT_TRUE(AcquisitionRunning());
}

TEST_F(CriWindowTest, OpenKeyHandsTheChosenWorkbookToTheDesktop) {
  QTest::keyClick(form.get(), Qt::Key_F3);  // cancelled
  EXPECT_EQ(dialogsShown_, 1);
  EXPECT_TRUE(opened_.empty());
  chosen_ = QString::fromStdString(workbook_.string());
  // With no CCT yet the button is disabled, so the click shows no dialog; F3 below still opens the
  // chosen file.
  QTest::mouseClick(Find<QPushButton>("btnOpen"), Qt::LeftButton);  // disabled: no CCT yet
  EXPECT_EQ(dialogsShown_, 1);
  QTest::keyClick(form.get(), Qt::Key_F3);
  EXPECT_EQ(opened_, std::vector<QString>{*chosen_});
  EXPECT_TRUE(AcquisitionRunning());
}

}  // namespace
}  // namespace chromalyst::shell::testing
