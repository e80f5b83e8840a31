/*
 * Runs the CRI, PPFD and Open commands against the main window through ICriWindow, taking the
 * spreadsheet, workbook path and clock from CriEnvironment. Each body runs inside Bracketed. The
 * CRI and PPFD commands read the window's inputs, write them into the workbook through
 * WriteInputCells and read its result cells back into the window.
 */
#include "rendering/CriCommands.h"

#include <exception>
#include <memory>

#include "platform/Error.h"
#include "platform/files/FileError.h"
#include "platform/format/NumberParse.h"
#include "platform/language/Texts.h"
#include "rendering/CriWorkbookLayout.h"

namespace chromalyst::rendering {
namespace {

namespace l = layout;

// Runs a command body between pause and resume; a failure that escapes the body
// goes to the general error report, and acquisition resumes after it.
void Bracketed(ICriWindow& window, const std::function<void()>& body) {
  window.PauseAcquisition();
  try {
    body();
  } catch (const std::exception& e) {
    window.ShowErrorReport(e.what());
  }
  window.ResumeAcquisition();
}

bool HasChromaticity(const CriInputs& in, const format::FormatSettings& settings) {
  // Both chromaticity texts must parse above zero; a text that is no number throws out of the
  // command body.
  return format::ParseFloat(in.EdtX, settings) > 0 && format::ParseFloat(in.EdtY, settings) > 0;
}

void ReadPhotonFlux(ICriWindow& window, ISheet& sheet) {
  window.SetResult(ResultField::EdtPPFDB, sheet.Read(l::kPpfdBlue));
  window.SetResult(ResultField::EdtPPFDG, sheet.Read(l::kPpfdGreen));
  window.SetResult(ResultField::EdtPPFDR, sheet.Read(l::kPpfdRed));
  window.SetResult(ResultField::EdtPPFDPAR, sheet.Read(l::kPpfdPar));
  window.SetResult(ResultField::EdtIrrad, sheet.Read(l::kIrradiance));
}

// Steps 5 to 11 of the CRI command (PPFD: its steps 5 to 8). A failure shows
// the workbook message and returns false; the workbook is left unsaved.
bool RunWorkbook(ICriWindow& window, const CriEnvironment& env, ISpreadsheetApplication& app,
                 const CriInputs& in, const format::LocalDateTime& now, bool withIndices) {
  try {
    // Opening, writing and reading happen in this order; a throw at any step skips the Close
    // below.
    std::unique_ptr<ISheet> sheet = app.Open(env.workbookPath());
    WriteInputCells(*sheet, in, now, env.settings);
    app.SetVisible(true);
    if (withIndices) {
      window.SetResult(ResultField::EdtCRI, sheet->Read(l::kRa));
      window.SetResult(ResultField::EdtRall, sheet->Read(l::kRall));
      window.ShowCriIndexChart();
      // Special indices 1 to 15, then Ra as number 16, each read from its own cell.
      for (int i = 1; i <= 16; ++i) window.SetIndex(i, sheet->Read(l::SpecialIndex(i)));
      // The CCT shown is the instrument's, not a workbook cell.
      window.SetResult(ResultField::LbTcc1, std::to_string(in.measurement.Cct));
    }
    ReadPhotonFlux(window, *sheet);
    sheet->Close(true);
    return true;
  } catch (const files::FileError& e) {
    // What is wrong with the file itself (read-only, held by another program,
    // no workbook) is said on a line of its own.
    window.ShowMessage(WorkbookErrorText(in.lblLand) + "\n" +
                       e.Text(language::ForMostTexts(in.lblLand)));
    return false;
  } catch (const std::exception&) {
    // Any other failure gets the workbook message alone.
    window.ShowMessage(WorkbookErrorText(in.lblLand));
    return false;
  }
}

}  // namespace

std::string CctTitle(std::uint32_t kelvin, const std::string& lblLand) {
  // For 5600 K the result is the translated title followed by "5600K".
  return std::string(Tr(language::Text::SpecialCriTitle, language::ForMostTexts(lblLand))) +
         std::to_string(kelvin) + "K";
}

std::string WorkbookErrorText(const std::string& lblLand) {
  return std::string(Tr(language::Text::WorkbookOpenError, language::ForMostTexts(lblLand)));
}

void CriCommand(ICriWindow& window, const CriEnvironment& env) {
  Bracketed(window, [&] {
    const CriInputs in = window.Inputs();
    // Without chromaticity the workbook is not touched, but the title and bars are still refreshed
    // from the window's current index texts.
    if (HasChromaticity(in, env.settings)) {
      const format::LocalDateTime now = env.clock();
      std::unique_ptr<ISpreadsheetApplication> app = env.spreadsheet();
      if (!RunWorkbook(window, env, *app, in, now, true)) {
        // After a workbook failure the chart keeps the plain title and its bars are not refilled.
        window.SetChart5Title(kSpecialCriTitle);
        return;
      }
    }
    window.SetChart5Title(CctTitle(in.measurement.Cct, in.lblLand));
    window.FillSpecialCriBars();
  });
}

void PpfdCommand(ICriWindow& window, const CriEnvironment& env) {
  Bracketed(window, [&] {
    const CriInputs in = window.Inputs();
    if (!HasChromaticity(in, env.settings)) return;
    const format::LocalDateTime now = env.clock();
    std::unique_ptr<ISpreadsheetApplication> app = env.spreadsheet();
    // Its false result needs no handling, because RunWorkbook has already shown the message.
    RunWorkbook(window, env, *app, in, now, false);
  });
}

void OpenCommand(ICriWindow& window, const CriEnvironment& env) {
  Bracketed(window, [&] {
    std::unique_ptr<ISpreadsheetApplication> app = env.spreadsheet();
    const std::optional<std::filesystem::path> chosen =
        window.ChooseWorkbook([&window, &env] { CriCommand(window, env); });
    // A cancelled dialog opens nothing.
    if (chosen) window.OpenWithDesktop(*chosen);
  });
}

}  // namespace chromalyst::rendering
