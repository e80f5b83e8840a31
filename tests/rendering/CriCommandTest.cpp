/*
 * Drives CriCommand, PpfdCommand and OpenCommand against FakeWindow, an ICriWindow that logs each
 * pause, resume, chart, title, bar fill, message, error report, dialog and desktop hand-off in
 * call order, so a test can compare the whole log at once. The fixture's CriEnvironment supplies
 * an in-process spreadsheet whose factory counts its calls, a fresh empty CRI_KQ.xls in a
 * temporary folder, and a fixed clock. F2Inputs fills the window's inputs as the panel shows one
 * F2 frame from the illuminance head. The tests then read the saved workbook cell by cell and
 * check that acquisition resumes after success and failure alike.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "colorimetry/Cri.h"
#include "platform/Error.h"
#include "platform/format/NumberParse.h"
#include "rendering/CriCommands.h"
#include "rendering/SpreadsheetTestSupport.h"

namespace chromalyst::rendering {
namespace {

using spreadsheet::Workbook;

// The window side, recording what the commands do to it in order.
class FakeWindow final : public ICriWindow {
 public:
  // What Inputs() hands the command; each test sets it, mostly from F2Inputs.
  CriInputs inputs;
  std::vector<std::string> log;
  std::map<ResultField, std::string> results;
  // Slots 1 to 16 receive SetIndex texts, and slot 0 is unused; FillSpecialCriBars reads slots 1
  // to 16.
  std::array<std::string, 17> indices;  // 1..16
  bool barsFail = false;
  // An empty value makes ChooseWorkbook act as a cancelled dialog.
  std::optional<std::filesystem::path> chosen;
  bool desktopFails = false;
  // When set, ChooseWorkbook runs the type-changed callback before returning, as the dialog does
  // when the user switches file type.
  bool changeTypeInDialog = false;

  void PauseAcquisition() override { log.push_back("pause"); }
  void ResumeAcquisition() override { log.push_back("resume"); }
  CriInputs Inputs() const override { return inputs; }
  void SetResult(ResultField f, const std::string& text) override { results[f] = text; }
  void SetIndex(int number, const std::string& text) override {
    indices[static_cast<std::size_t>(number)] = text;
  }
  void ShowCriIndexChart() override { log.push_back("chart"); }
  void SetChart5Title(const std::string& title) override { log.push_back("title " + title); }
  void FillSpecialCriBars() override {
    // Every index text from 1 to 16 goes through format::ParseInt32 before the bars count as
    // filled, so the command must leave text it accepts in each slot.
    for (int i = 1; i <= 16; ++i) format::ParseInt32(indices[static_cast<std::size_t>(i)]);
    // When barsFail is set, the throw comes after parsing and before "bars" is logged, so the log
    // ends without "bars".
    if (barsFail) throw Error("'85.4' is not a valid integer value");
    log.push_back("bars");
  }
  void ShowMessage(const std::string& text) override { log.push_back("message " + text); }
  void ShowErrorReport(const std::string& text) override { log.push_back("error " + text); }
  std::optional<std::filesystem::path> ChooseWorkbook(
      const std::function<void()>& typeChanged) override {
    log.push_back("dialog");
    if (changeTypeInDialog) typeChanged();
    return chosen;
  }
  void OpenWithDesktop(const std::filesystem::path& path) override {
    // The throw comes before logging, so a failed hand-off leaves no "desktop" entry.
    if (desktopFails) throw Error("No program to open the workbook with.");
    log.push_back("desktop " + path.filename().string());
  }
};

// A frame of the illuminance head measuring F2 at 4230 K, as the panel shows it.
CriInputs F2Inputs() {
  CriInputs in;
  in.ComboBox4 = "sRGB";
  in.ComboBox2 = "D65";
  in.ComboBox3 = "Bradford";
  in.lbGamma = "2.2";
  in.EdtCoordX = "98.5";
  in.EdtCoordY = "100";
  in.EdtCoordZ = "67.2";
  in.EdtCoordR = "1.1";
  in.EdtCoordG = "0.9";
  in.EdtCoordB = "0.6";
  in.EdtX = "0.372";
  in.EdtY = "0.375";
  in.EdtU = "0.220";
  in.EdtV = "0.499";
  in.EdtR = "0.45";
  in.EdtG = "0.33";
  in.lblLumStr = "Illuminance:";
  in.EdtLum = "1.25";
  in.EdtLumfL = "116.1";
  in.lblcd_m = "klx";
  in.EdtTc = "4230";
  in.EdtDominantNM = "578";
  in.EdtPE = "25";
  // Kind 1 is the illuminance head here, matching the "Illuminance:" and "klx" captions; EdtLum
  // 1.25 klx means 1250 lx.
  in.measurement.Kind = 1;
  in.measurement.Cct = 4230;
  // The 61 instrument points of F2 are narrowed to float, as a frame carries them.
  const colorimetry::Spectrum s = testing::InstrumentGrid(colorimetry::IlluminantF(2));
  for (std::size_t i = 0; i < 61; ++i) {
    in.measurement.SpectrumWavelength[i] = static_cast<float>(s.wavelengths[i]);
    in.measurement.SpectrumValue[i] = static_cast<float>(s.values[i]);
  }
  return in;
}

class CriCommandTest : public ::testing::Test {
 protected:
  // Each test starts with a fresh empty workbook; the spreadsheet factory counts in applications_
  // how often the command opens an application.
  CriCommandTest() {
    path_ = folder_.Path() / "CRI_KQ.xls";
    rendering::CreateEmptyCriWorkbook(path_);
    window_.inputs = F2Inputs();
    env_.spreadsheet = [this] {
      ++applications_;
      return InProcessSpreadsheet(format::FormatSettings{'.'});
    };
    env_.workbookPath = [this] { return path_; };
    // The fixed clock makes the date and time cells exact.
    env_.clock = [] { return format::LocalDateTime{2024, 3, 5, 14, 7, 9}; };
  }
  // Reopens the saved file and returns its stored cells, keyed by cell, to show what the command
  // wrote.
  spreadsheet::Cells Saved() { return rendering::OpenCriWorkbook(path_)->Stored(); }
  std::string SavedText(const char* cell) {
    return spreadsheet::VariantToText(Saved()[spreadsheet::ParseCellName(cell)], {'.'});
  }

  testing::TempFolder folder_;
  std::filesystem::path path_;
  FakeWindow window_;
  CriEnvironment env_;
  int applications_ = 0;
};

TEST_F(CriCommandTest, CalculationFillsTheFieldsTheChartAndTheWorkbook) {
  CriCommand(window_, env_);
  // A successful run pauses acquisition, shows the index chart, titles it with the instrument's
  // CCT, fills the bars, then resumes.
  EXPECT_EQ(window_.log,
            (std::vector<std::string>{"pause", "chart", "title Tcc =4230K", "bars", "resume"}));
  const colorimetry::CriResult cri =
      colorimetry::ColourRendering(testing::InstrumentGrid(colorimetry::IlluminantF(2)));
  EXPECT_EQ(window_.results[ResultField::EdtCRI], std::to_string(std::lround(cri.ra)));
  EXPECT_EQ(window_.results[ResultField::EdtRall], std::to_string(std::lround(cri.rall)));
  for (int i = 1; i <= 15; ++i) {
    EXPECT_EQ(window_.indices[i], std::to_string(std::lround(cri.r[i - 1]))) << i;
  }
  // Slot 16 repeats Ra, the same rounded text as the CRI field.
  EXPECT_EQ(window_.indices[16], window_.results[ResultField::EdtCRI]);
  EXPECT_EQ(window_.results[ResultField::LbTcc1], "4230");
  EXPECT_GT(format::ParseFloat(window_.results[ResultField::EdtPPFDPAR], {'.'}), 0);
  EXPECT_GT(format::ParseFloat(window_.results[ResultField::EdtIrrad], {'.'}), 0);

  // The saved map, cell by cell where the kind or the text is the point.
  spreadsheet::Cells saved = Saved();
  // The lambda's copy of the cells map is read with operator[], so a cell that was never written
  // yields a default value.
  const auto at = [&](const char* name) { return saved[spreadsheet::ParseCellName(name)]; };
  // The date and time cells hold the clock's value as text: day.month.year with two-digit day and
  // month, and hours:minutes:seconds.
  EXPECT_EQ(std::get<std::string>(at("E7")), "05.03.2024");
  EXPECT_EQ(std::get<std::string>(at("F7")), "14:07:09");
  // The colour-space inputs are joined into one text cell in this order and spelling.
  EXPECT_EQ(std::get<std::string>(at("E9")), "sRGB, Ref.White:D65, Ad.Metod:Bradford, Gamma: 2.2");
  EXPECT_EQ(std::get<std::string>(at("F12")), "98.5");
  // x, y, u', v', r, g in F19 .. F24, as the map orders them.
  EXPECT_EQ(std::get<double>(at("F19")), 0.372);
  EXPECT_EQ(std::get<double>(at("F20")), 0.375);
  EXPECT_EQ(std::get<double>(at("F21")), 0.220);
  EXPECT_EQ(std::get<double>(at("F22")), 0.499);
  EXPECT_EQ(std::get<double>(at("F23")), 0.45);
  EXPECT_EQ(std::get<double>(at("F24")), 0.33);
  // The luminous value is stored as the number typed, 1.25, with its caption in E26 and unit in
  // G26.
  EXPECT_EQ(std::get<double>(at("F26")), 1.25);
  EXPECT_EQ(std::get<std::string>(at("E26")), "E =");
  EXPECT_EQ(std::get<std::string>(at("G26")), "klx");
  EXPECT_EQ(std::get<std::string>(at("G27")), "fc");
  EXPECT_EQ(std::get<double>(at("F30")), 4230);
  EXPECT_EQ(std::get<std::string>(at("E31")), "Доминантная длина волны:");
  // The window's 61 points fill rows 37 to 97, so E97 holds the last wavelength: 37 + 60 = 97, at
  // 780 nm.
  EXPECT_EQ(std::get<double>(at("E97")), 780);
  // One run opens the spreadsheet application once.
  EXPECT_EQ(applications_, 1);
}

// The command line leaves a spectrum as measured in the workbook (O37:P...);
// the window's 61 points are the whole spectrum of its light, so the results
// follow them and no stale spectrum stays behind.
TEST_F(CriCommandTest, AnEarlierSpectrumAsMeasuredGivesWayToTheWindows) {
  {
    auto book = rendering::OpenCriWorkbook(path_);
    const colorimetry::Spectrum& a = colorimetry::IlluminantA();
    for (std::size_t i = 0; i < a.size(); ++i) {
      // Columns 15 and 16 are O and P; illuminant A goes there, starting at row 37, as the command
      // line leaves a measured spectrum.
      book->Write({37 + static_cast<int>(i), 15}, a.wavelengths[i]);
      book->Write({37 + static_cast<int>(i), 16}, a.values[i]);
    }
    book->Close(true);
  }
  CriCommand(window_, env_);
  const colorimetry::CriResult cri =
      colorimetry::ColourRendering(testing::InstrumentGrid(colorimetry::IlluminantF(2)));
  EXPECT_EQ(window_.results[ResultField::EdtCRI], std::to_string(std::lround(cri.ra)));
  // No saved cell may remain in column O or beyond, so the command must clear the old spectrum,
  // not just write beside it.
  for (const auto& [cell, value] : Saved())
    EXPECT_LT(cell.column, 15) << spreadsheet::CellName(cell);
}

TEST_F(CriCommandTest, CaptionsFollowTheMeasuringHead) {
  struct Case {
    std::uint8_t kind;
    const char *e26, *e27, *g26, *g27;
  };
  // Kind 0 gives the luminance captions and kind 57 the flux captions; kind 7 runs after 57 and
  // keeps its captions, because the fixture's workbook carries over between cases.
  const Case cases[] = {{0, "L =", "L =", "кд/м^2", "fL"},
                        {57, "F =", " ", "mlm", " "},
                        {7, "F =", " ", "mlm", " "}};  // another head keeps the last ones
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    window_.inputs.measurement.Kind = c.kind;
    window_.inputs.lblcd_m = "mlm";
    // With this WavelengthKind, E31 holds the complementary-wavelength caption instead of the
    // dominant one, for each head.
    window_.inputs.measurement.WavelengthKind = 10000;
    CriCommand(window_, env_);
    EXPECT_EQ(SavedText("E26"), c.e26);
    EXPECT_EQ(SavedText("E27"), c.e27);
    EXPECT_EQ(SavedText("G26"), c.g26);
    EXPECT_EQ(SavedText("G27"), c.g27);
    EXPECT_EQ(SavedText("E31"), "Дополнительная длина волны:");
  }
}

TEST_F(CriCommandTest, WithoutChromaticityTheWorkbookIsNotTouched) {
  // With x reading zero there is no chromaticity, so the chart is not shown and the workbook is
  // left alone; the indices are preset to "0" so the bar fill still parses them.
  window_.inputs.EdtX = "0.000";
  for (int i = 1; i <= 16; ++i) window_.indices[i] = "0";
  const auto before = std::filesystem::last_write_time(path_);
  CriCommand(window_, env_);
  EXPECT_EQ(window_.log, (std::vector<std::string>{"pause", "title Tcc =4230K", "bars", "resume"}));
  // Zero applications and an unchanged write time show the workbook was neither opened nor saved.
  EXPECT_EQ(applications_, 0);
  EXPECT_EQ(std::filesystem::last_write_time(path_), before);
}

TEST_F(CriCommandTest, WorkbookFailureShowsItsMessageAndAcquisitionResumes) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string message;
  };
  // A CCT that is not a number, a CCT of 0, a malformed luminance and a missing file each end in
  // the workbook message; the Russian case takes the Russian text, and a missing file adds a
  // second line that names the full path.
  const Case cases[] = {
      {"no CCT", [&] { window_.inputs.EdtTc = "Is not defined..."; },
       "message Error opening the file CRI_KQ.xls!"},
      {"instrument CCT 0", [&] { window_.inputs.EdtTc = "0"; },
       "message Error opening the file CRI_KQ.xls!"},
      {"russian",
       [&] {
         window_.inputs.lblLand = "rus";
         window_.inputs.EdtLum = "1.2.5";
       },
       "message Ошибка открытия файла CRI_KQ.xls!"},
      {"missing workbook", [&] { std::filesystem::remove(path_); },
       "message Error opening the file CRI_KQ.xls!\nThe file \"" + path_.string() +
           "\" does not exist."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh FakeWindow clears the log and fields left by the previous case.
    window_ = FakeWindow{};
    window_.inputs = F2Inputs();
    c.arrange();
    CriCommand(window_, env_);
    EXPECT_EQ(window_.log,
              (std::vector<std::string>{"pause", c.message, "title Special CRI", "resume"}));
  }
}

TEST_F(CriCommandTest, OtherFailuresGoToTheErrorReportAndAcquisitionResumes) {
  // A factory that throws leaves no title at all: the error report comes straight after the pause.
  env_.spreadsheet = []() -> std::unique_ptr<ISpreadsheetApplication> {
    throw Error("No spreadsheet application.");
  };
  CriCommand(window_, env_);
  EXPECT_EQ(window_.log,
            (std::vector<std::string>{"pause", "error No spreadsheet application.", "resume"}));

  window_ = FakeWindow{};
  window_.inputs = F2Inputs();
  window_.barsFail = true;
  env_.spreadsheet = [] { return InProcessSpreadsheet({'.'}); };
  CriCommand(window_, env_);
  EXPECT_EQ(window_.log.back(), "resume");
  // An error from the bar fill is reported after the chart and title steps, just before the
  // resume.
  EXPECT_EQ(window_.log[window_.log.size() - 2], "error '85.4' is not a valid integer value");
}

TEST_F(CriCommandTest, PpfdReadsOnlyThePhotonFlux) {
  PpfdCommand(window_, env_);
  EXPECT_EQ(window_.log, (std::vector<std::string>{"pause", "resume"}));
  // PPFD writes only its own result fields: no CRI, no CCT, and no index texts.
  EXPECT_FALSE(window_.results.contains(ResultField::EdtCRI));
  EXPECT_FALSE(window_.results.contains(ResultField::LbTcc1));
  EXPECT_TRUE(window_.indices[1].empty());
  // 1.25 klx of F2: PAR about 1250 lx × 0.0135 µmol/s/m² per lx.
  const double par = format::ParseFloat(window_.results[ResultField::EdtPPFDPAR], {'.'});
  // PAR is expected within 1250 × 0.0015 of 1250 × 0.0135, that is about 16.9 give or take 1.9.
  EXPECT_NEAR(par, 1250 * 0.0135, 1250 * 0.0015);

  window_ = FakeWindow{};
  window_.inputs = F2Inputs();
  // A CCT text that is not a number stops PPFD with the same workbook message, here in Russian.
  window_.inputs.EdtTc = "Не измерить...";
  window_.inputs.lblLand = "rus";
  PpfdCommand(window_, env_);
  EXPECT_EQ(window_.log, (std::vector<std::string>{
                             "pause", "message Ошибка открытия файла CRI_KQ.xls!", "resume"}));
}

TEST_F(CriCommandTest, OpenHandsTheChosenWorkbookToTheDesktop) {
  // With nothing chosen the dialog closes without a hand-off.
  OpenCommand(window_, env_);  // cancelled
  EXPECT_EQ(window_.log, (std::vector<std::string>{"pause", "dialog", "resume"}));

  window_.log.clear();
  window_.chosen = path_;
  OpenCommand(window_, env_);
  EXPECT_EQ(window_.log,
            (std::vector<std::string>{"pause", "dialog", "desktop CRI_KQ.xls", "resume"}));

  window_.log.clear();
  window_.desktopFails = true;
  window_.changeTypeInDialog = true;  // the type change runs the CRI command inside
  OpenCommand(window_, env_);
  // The type change runs a whole CRI command, with its own pause and resume, inside the open
  // command; the later desktop failure goes to the error report, then the outer resume follows.
  EXPECT_EQ(window_.log, (std::vector<std::string>{
                             "pause", "dialog", "pause", "chart", "title Tcc =4230K", "bars",
                             "resume", "error No program to open the workbook with.", "resume"}));
}

}  // namespace
}  // namespace chromalyst::rendering
