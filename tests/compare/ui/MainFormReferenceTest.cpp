// The Reference command on the real main window (fake port, frames handed to
// the window's own listener): the dialog, the kept reference, the report.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "colorimetry/Colorimetry.h"
#include "compare/ui/ReferenceDialog.h"
#include "compare/ui/ReferenceView.h"
#include "diagrams/DiagramFind.h"
#include "diagrams/ui/DiagramSet.h"
#include "export/ExportTestSupport.h"
#include "export/Sheet.h"
#include "export/ui/ExcelUnit.h"
#include "fakes/DialogFakes.h"
#include "fakes/LinkFakes.h"
#include "fakes/TempFolder.h"
#include "link/FrameCodec.h"
#include "platform/chart/TChart.h"
#include "shell/MainUnit.h"
#include "shell/ReferenceStore.h"
#include "shell/SettingsPlace.h"
#include "sim/FrameSynthesis.h"
#include "store/Derivation.h"
#include "store/Store.h"

namespace chromalyst::compare::ui {
namespace {

using shell::TMainForm;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A good frame of the illuminance head measuring `spectrum` at 500 lx.
FrameFields FrameOf(const colorimetry::Spectrum& spectrum) {
  return sim::SynthesiseFrame(spectrum, sim::Head::Illuminance, 500);
}

class MainFormReference : public ::testing::Test {
 protected:
  MainFormReference() {
    shell::WriteKeptReference(std::nullopt);
    // The user's measurement library is the one in this test's data folder.
    ::setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    form = MakeForm();
  }
  ~MainFormReference() override { ::unsetenv("XDG_DATA_HOME"); }

  std::unique_ptr<TMainForm> MakeForm() {
    auto fakePort = std::make_unique<chromalyst::testing::FakePort>(time, portLog);
    return std::make_unique<TMainForm>(dialogs, std::move(fakePort), time, time);
  }
  void Show(const FrameFields& fields) {
    ASSERT_TRUE(form->OnFrameBody(EncodeFrameBody(fields), true));
  }

  template <class T = QWidget>
  T* Find(const char* name) const {
    T* element = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(element, nullptr) << name;
    return element;
  }
  ReferenceDialog& Dialog() { return form->ReferenceForm(); }
  void OpenDialog() {
    Find<QPushButton>("btnReference")->click();
    ASSERT_TRUE(Dialog().isVisible());
  }
  std::string Kept() const {
    const auto& setting = form->Reference().Setting();
    return setting ? setting->reference.Name() : std::string("(none)");
  }

  chromalyst::testing::TempFolder folder;
  chromalyst::testing::ScriptedDialogs dialogs;
  chromalyst::testing::FakeTime time;
  std::vector<std::string> portLog;
  std::unique_ptr<TMainForm> form;
};

TEST_F(MainFormReference, TheDialogNamesEveryKindOfReferenceAndClearRemovesIt) {
  // A library with one stored measurement (id 1) and a spectrum file.
  {
    const auto library = store::Store::Open(store::DefaultLocation());
    const auto bytes = EncodeFrame(FrameOf(colorimetry::IlluminantA()));
    store::CapturedFrame frame;
    frame.bytes.assign(bytes.begin(), bytes.end());
    frame.takenAtMs = 1700000000000;
    frame.sample = "lamp A";
    std::vector<store::Measurement> batch{store::Deriver().FromFrame(frame)};
    library->Insert(batch);
  }
  const std::string file = (folder.Path() / "warm.csv").string();
  std::ofstream(file) << "nm,value\n380,0.2\n500,0.6\n600,1\n780,1.2\n";

  struct Case {
    const char* radio;
    std::function<void()> fill;
    std::string expected;
  };
  const Case cases[] = {
      {"RBtnRefIlluminant", [&] { Find<QComboBox>("ComboRefIlluminant")->setCurrentText("F11"); },
       "illuminant:F11"},
      {"RBtnRefPlanck", [&] { Find<QSpinBox>("EdtRefPlanck")->setValue(2700); }, "planck:2700"},
      {"RBtnRefDaylight", [&] { Find<QSpinBox>("EdtRefDaylight")->setValue(5000); },
       "daylight:5000"},
      {"RBtnRefXy",
       [&] {
         Find<QDoubleSpinBox>("EdtRefX")->setValue(0.3127);
         Find<QDoubleSpinBox>("EdtRefY")->setValue(0.329);
       },
       "xy:0.3127,0.329"},
      {"RBtnRefFile",
       [&] {
         dialogs.openPaths = {QString::fromStdString(file)};
         Find<QPushButton>("BtnRefBrowse")->click();
       },
       file},
      {"RBtnRefStored", [&] { Find<QSpinBox>("EdtRefId")->setValue(1); }, "id:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    OpenDialog();
    Find<QRadioButton>(c.radio)->setChecked(true);
    c.fill();
    Find<QPushButton>("BtnRefOk")->click();
    ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_EQ(Kept(), c.expected);
    EXPECT_EQ(Find<QLabel>("lblRefName")->text().toStdString(), c.expected);
    EXPECT_EQ(chromalyst::diagrams::FindSeries(form->Diagrams(), QStringLiteral("PointSeriesRef"))
                  ->Count(),
              1u);
    // Opened again, the dialog shows the reference set.
    OpenDialog();
    EXPECT_TRUE(Find<QRadioButton>(c.radio)->isChecked());
    Find<QPushButton>("BtnRefCancel")->click();
  }
  ASSERT_EQ(dialogs.openDialogs.size(), 1u);
  EXPECT_EQ(dialogs.openDialogs[0].name, "OpenReferenceDialog");
  // The stored measurement is the library's illuminant A frame.
  EXPECT_NEAR(form->Reference().Current()->Of().xy.x, 0.4476, 2e-4);

  OpenDialog();
  Find<QPushButton>("BtnRefClear")->click();
  EXPECT_FALSE(form->Reference().Setting().has_value());
  EXPECT_EQ(
      chromalyst::diagrams::FindSeries(form->Diagrams(), QStringLiteral("PointSeriesRef"))->Count(),
      0u);
  EXPECT_FALSE(Find<QLabel>("lblRefDx")->isVisibleTo(form.get()));
  EXPECT_FALSE(shell::ReadKeptReference().has_value());
}

TEST_F(MainFormReference, AReferenceThatCannotBeBuiltIsRefusedAndTheDialogStays) {
  OpenDialog();
  Find<QRadioButton>("RBtnRefFrame")->setChecked(true);  // no frame has come
  Find<QPushButton>("BtnRefOk")->click();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "No good frame has arrived yet to take as the reference.");
  EXPECT_TRUE(Dialog().isVisible());

  Find<QRadioButton>("RBtnRefFile")->setChecked(true);
  Find<QLineEdit>("EdtRefFile")
      ->setText(QString::fromStdString((folder.Path() / "none.csv").string()));
  Find<QPushButton>("BtnRefOk")->click();
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_TRUE(dialogs.shown[1].text.contains("none.csv")) << dialogs.shown[1].text.toStdString();

  // Illuminant A lies in no area of GOST R 60601.
  Find<QRadioButton>("RBtnRefIlluminant")->setChecked(true);
  Find<QComboBox>("ComboRefIlluminant")->setCurrentText("A");
  Find<QCheckBox>("ChkRefArea")->setChecked(true);
  Find<QComboBox>("ComboRefStandard")->setCurrentText("GOST R 60601");
  Find<QPushButton>("BtnRefOk")->click();
  ASSERT_EQ(dialogs.shown.size(), 3u);
  EXPECT_TRUE(dialogs.shown[2].text.startsWith("the reference lies in no area"));
  EXPECT_TRUE(Dialog().isVisible());
  EXPECT_FALSE(form->Reference().Setting().has_value());

  // Use as reference, by the window's setter: a stored measurement that is
  // not there goes to the general error report.
  EXPECT_FALSE(form->SetReference("id:7"));
  EXPECT_EQ(dialogs.shown.size(), 4u);
  EXPECT_FALSE(form->Reference().Setting().has_value());
}

TEST_F(MainFormReference, TheReferenceAndItsToleranceSurviveARestart) {
  // A frame taken as the reference, judged by a circle and an area.
  Show(FrameOf(colorimetry::IlluminantD50()));
  QTest::keyClick(form.get(), Qt::Key_F10);
  Find<QRadioButton>("RBtnRefFrame")->setChecked(true);
  Find<QCheckBox>("ChkRefCircle")->setChecked(true);
  Find<QDoubleSpinBox>("EdtRefMaxDuv")->setValue(0.0035);
  Find<QCheckBox>("ChkRefArea")->setChecked(true);
  Find<QComboBox>("ComboRefStandard")->setCurrentText("GOST R 54350");  // its 5000 K area
  Find<QPushButton>("BtnRefOk")->click();
  ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
  const colorimetry::Chromaticity taken = form->Reference().Current()->Of().xy;
  const std::string name = Kept();
  EXPECT_EQ(name.rfind("frame ", 0), 0u) << name;
  // The reference stays what it was when later frames come.
  Show(FrameOf(colorimetry::IlluminantA()));

  form = MakeForm();  // the next run
  ASSERT_TRUE(form->Reference().Current().has_value());
  EXPECT_EQ(Kept(), name);
  EXPECT_EQ(form->Reference().Current()->Of().xy.x, taken.x);
  EXPECT_EQ(form->Reference().Current()->Of().xy.y, taken.y);
  EXPECT_EQ(form->Reference().CurrentTolerance().maxDuvPrime, 0.0035);
  ASSERT_TRUE(form->Reference().CurrentTolerance().area.has_value());
  EXPECT_EQ(form->Reference().CurrentTolerance().area->standard, "GOST R 54350");
  EXPECT_EQ(form->Reference().CurrentTolerance().area->area, "5000K");
  EXPECT_EQ(Find<QLabel>("lblRefName")->text().toStdString(), name);
  EXPECT_GT(
      chromalyst::diagrams::FindSeries(form->Diagrams(), QStringLiteral("LineSeriesRefCircle1"))
          ->Count(),
      0u);
  // Opened again, the dialog keeps that frame unless another is chosen.
  QTest::keyClick(form.get(), Qt::Key_F10);
  EXPECT_TRUE(Find<QRadioButton>("RBtnRefKept")->isChecked());
  EXPECT_EQ(Find<QRadioButton>("RBtnRefKept")->text().toStdString(), name);
  Find<QDoubleSpinBox>("EdtRefMaxDuv")->setValue(0.002);
  Find<QPushButton>("BtnRefOk")->click();
  EXPECT_EQ(Kept(), name);
  EXPECT_EQ(form->Reference().Current()->Of().xy.x, taken.x);

  // A kept file that has gone: the line says so, the setting waits for it.
  const std::string file = (folder.Path() / "gone.csv").string();
  std::ofstream(file) << "380,1\n780,1\n";
  // Use as reference keeps the tolerance: equal energy lies in no area of
  // GOST R 54350, so it is refused until the area is given up.
  EXPECT_FALSE(form->SetReference(file));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "the reference lies in no area of 'GOST R 54350'");
  EXPECT_EQ(Kept(), name);
  QTest::keyClick(form.get(), Qt::Key_F10);
  Find<QCheckBox>("ChkRefArea")->setChecked(false);
  Find<QPushButton>("BtnRefOk")->click();
  ASSERT_TRUE(form->SetReference(file));
  std::filesystem::remove(file);
  form = MakeForm();
  EXPECT_FALSE(form->Reference().Current().has_value());
  EXPECT_TRUE(Find<QLabel>("lblRefName")->text().startsWith("The reference is not available:"));
  ASSERT_TRUE(shell::ReadKeptReference().has_value());
  EXPECT_EQ(shell::ReadKeptReference()->reference.text, file);
}

TEST_F(MainFormReference, TheReferenceIsReadFromAndWrittenToTheSettingsFile) {
  // The file as an earlier run left it: the program's settings file, group
  // 2.0, written out here by hand once the window of this run has closed.
  form.reset();
  const QString path =
      QSettings(shell::kSettingsOrganisation, shell::kSettingsApplication).fileName();
  std::filesystem::create_directories(std::filesystem::path(path.toStdString()).parent_path());
  std::ofstream file(path.toStdString(), std::ios::trunc);
  file << "[2.0]\nReference\\Text=illuminant:A\nReference\\MaxDuvPrime=0.004\n";
  file.close();
  ASSERT_TRUE(file.good()) << path.toStdString();
  form = MakeForm();
  EXPECT_EQ(Kept(), "illuminant:A");
  EXPECT_EQ(form->Reference().CurrentTolerance().maxDuvPrime, 0.004);
  // Illuminant A at u' 0.2560, v' 0.5243 (CIE 015).
  const chart::TChartSeries* point =
      chromalyst::diagrams::FindSeries(form->Diagrams(), QStringLiteral("PointSeriesRef"));
  ASSERT_EQ(point->Count(), 1u);
  EXPECT_NEAR(point->XValue(0), 0.2560, 1e-4);
  EXPECT_NEAR(point->YValue(0), 0.5243, 1e-4);

  // Set in the dialog, the reference is in the file before the window closes.
  OpenDialog();
  Find<QRadioButton>("RBtnRefPlanck")->setChecked(true);
  Find<QSpinBox>("EdtRefPlanck")->setValue(2700);
  Find<QPushButton>("BtnRefOk")->click();
  const std::string bytes = ReadFile(path.toStdString());
  EXPECT_NE(bytes.find("Reference\\Text=planck:2700\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("Reference\\MaxDuvPrime=0.004\n"), std::string::npos) << bytes;
  // Cleared, the group is gone.
  OpenDialog();
  Find<QPushButton>("BtnRefClear")->click();
  EXPECT_EQ(ReadFile(path.toStdString()).find("Reference\\"), std::string::npos);
}

TEST_F(MainFormReference, TheSavedReportAndTheExportCarryTheReference) {
  // Illuminant A's chromaticity to four decimals, sent and named exactly.
  FrameFields fields = FrameOf(colorimetry::IlluminantA());
  fields.chromaX = 4476;
  fields.chromaY = 4074;
  fields.chromaU = 2560;
  fields.chromaV = 5243;
  Show(fields);
  QTest::keyClick(form.get(), Qt::Key_F10);
  Find<QRadioButton>("RBtnRefXy")->setChecked(true);
  Find<QDoubleSpinBox>("EdtRefX")->setValue(0.4476);
  Find<QDoubleSpinBox>("EdtRefY")->setValue(0.4074);
  Find<QCheckBox>("ChkRefCircle")->setChecked(true);
  Find<QDoubleSpinBox>("EdtRefMaxDuv")->setValue(0.005);
  Find<QPushButton>("BtnRefOk")->click();
  ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();

  const std::string report = (folder.Path() / "report.txt").string();
  dialogs.paths = {QString::fromStdString(report)};
  QTest::keyClick(form.get(), Qt::Key_F5);
  const std::string bytes = ReadFile(report);
  const std::string section =
      ReadFile(std::string(CHROMALYST_COMPARE_GOLDEN_DIR) + "/window_reference_section.txt");
  ASSERT_GT(bytes.size(), section.size());
  EXPECT_EQ(bytes.substr(bytes.size() - section.size()), section);
  // Before it, the report as it is without a reference: 92 lines.
  EXPECT_EQ(exporting::ReportLines(bytes.substr(0, bytes.size() - section.size())).size(), 92u);

  // The export's sheet holds the same cells.
  exporting::ui::TExcelForm workbook(form.get(), dialogs, [&] {
    return QString::fromStdString((folder.Path() / "Chromalyst.xls").string());
  });
  form->SetWindows(nullptr, nullptr, &workbook);
  exporting::SheetRows rows;
  QTimer::singleShot(0, &workbook, [&] {
    rows = workbook.GridRows();
    dialogs.answers = {chromalyst::testing::DialogAnswer::No};
    workbook.close();
  });
  QTest::keyClick(form.get(), Qt::Key_F4);
  ASSERT_GE(rows.size(), 111u);
  EXPECT_EQ(rows[93], (std::vector<std::string>{"Reference:", "xy:0.4476,0.4074"}));
  EXPECT_EQ(rows[110], (std::vector<std::string>{"Result:", "pass"}));

  // Against illuminant D65's published chromaticity (CIE 015: x 0.3127,
  // y 0.3290, 6504 K), the workbook saved from that window holds the
  // differences as numbers: dx = 0.4476 - 0.3127, dy = 0.4074 - 0.3290,
  // du'v' = |(0.2560, 0.5243) - (0.1978, 0.4683)|, dTcc = 2855 - 6504 K,
  // which is -56.1 % of 6504 K.
  ASSERT_TRUE(form->SetReference("xy:0.3127,0.3290"));
  const std::string book = (folder.Path() / "book.xlsx").string();
  QTimer::singleShot(0, &workbook, [&] {
    dialogs.paths = {QString::fromStdString(book)};
    workbook.mnuSaveAsClick();
    dialogs.answers = {chromalyst::testing::DialogAnswer::No};
    workbook.close();
  });
  QTest::keyClick(form.get(), Qt::Key_F4);
  const std::string sheet = exporting::ZipMember(book, "xl/worksheets/sheet1.xml");
  const std::string strings = exporting::ZipMember(book, "xl/sharedStrings.xml");
  EXPECT_NE(strings.find(">xy:0.3127,0.3290<"), std::string::npos) << strings;
  EXPECT_NE(strings.find(">fail<"), std::string::npos) << strings;
  const auto number = [&](const std::string& cell) {
    const std::size_t at = sheet.find("<c r=\"" + cell + "\"");
    const std::size_t value = sheet.find("<v>", at);
    if (at == std::string::npos || value == std::string::npos) return std::nan("");
    return std::stod(sheet.substr(value + 3));
  };
  // Rows 101 on: below the reference's name, its values and the heading.
  EXPECT_NEAR(number("B101"), 0.1349, 1e-12);
  EXPECT_NEAR(number("B102"), 0.0784, 1e-12);
  EXPECT_NEAR(number("B103"), 0.0807, 1e-12);
  EXPECT_NEAR(number("B104"), -3649, 1);  // the shown temperatures are rounded
  EXPECT_NEAR(number("B105"), -56.1, 1e-12);
}

TEST_F(MainFormReference, TheLineFitsTheNumbersPanelAtEverySizeInBothLanguages) {
  // Every value shown: a frame of the same head as the reference gives the
  // photometric ratio, both spectra give SSI, the circle a verdict.
  Show(FrameOf(colorimetry::IlluminantD50()));
  QTest::keyClick(form.get(), Qt::Key_F10);
  Find<QRadioButton>("RBtnRefFrame")->setChecked(true);
  Find<QCheckBox>("ChkRefCircle")->setChecked(true);
  Find<QPushButton>("BtnRefOk")->click();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  const char* shots = std::getenv("CHROMALYST_REFERENCE_SHOTS");
  for (const char* land : {"eng", "rus"}) {
    form->State().lblLand = land;
    form->ApplyLanguage(shell::LanguageMoment::Switch, nullptr);
    Show(FrameOf(colorimetry::IlluminantA()));
    QTest::qWait(2 * ReferenceView::kShowEveryMs);
    for (const QSize size : {QSize(1014, 673), QSize(1024, 674), QSize(1592, 973)}) {
      SCOPED_TRACE(std::string(land) + " " + std::to_string(size.width()));
      form->resize(size);
      QCoreApplication::processEvents();
      auto* panel = Find<QGroupBox>("GroupBoxInfo");
      auto* line = Find("PanelReference");
      // From the right of the caption to the gamut buttons, above the headings.
      EXPECT_GE(line->x(), panel->fontMetrics().horizontalAdvance(panel->title()) + 8);
      EXPECT_LE(line->geometry().right(), Find("RBtn")->x());
      EXPECT_LE(line->geometry().bottom(), Find("lblCoordXYZStr")->y());
      int left = Find("btnReference")->geometry().right();
      for (const char* value : {"lblRefDx", "lblRefDy", "lblRefDuv", "lblRefDcct", "lblRefDduv",
                                "lblRefSsi", "lblRefRatio", "lblRefVerdict"}) {
        auto* label = Find<QLabel>(value);
        EXPECT_TRUE(label->isVisibleTo(form.get())) << value;
        EXPECT_GT(label->x(), left) << value;  // none over another
        left = label->geometry().right();
        EXPECT_LE(label->geometry().right(), line->width()) << value;
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << value;
      }
      if (shots != nullptr) {
        form->grab().save(QStringLiteral("%1/window_%2_%3.png").arg(shots, land).arg(size.width()));
      }
    }
  }
  EXPECT_EQ(Find<QPushButton>("btnReference")->text(), "Эталон...");

  // The CIE 1976 diagram with the reference and its circle, the spectrum
  // chart in the ratio view.
  form->Diagrams().ComboBox1()->setCurrentText(QStringLiteral("CIE 1976"));
  ASSERT_EQ(form->OnBeforeProcessing(), RunDecision::Continue);
  Show(FrameOf(colorimetry::IlluminantD65()));
  EXPECT_TRUE(form->Diagrams().Chart2()->isVisible());
  Find<QPushButton>("btnRatio")->click();
  QTest::qWait(2 * ReferenceView::kShowEveryMs);
  EXPECT_GT(
      chromalyst::diagrams::FindSeries(form->Diagrams(), QStringLiteral("SeriesRefRatio"))->Count(),
      50u);
  if (shots != nullptr) form->grab().save(QStringLiteral("%1/window_uv_ratio.png").arg(shots));
}

}  // namespace
}  // namespace chromalyst::compare::ui
