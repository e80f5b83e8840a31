#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/format/DateFormat.h"
#include "rendering/CellMap.h"

namespace chromalyst::rendering {

// The result fields of the main window the commands fill (LbTcc1 last).
enum class ResultField {
  EdtCRI,
  EdtRall,
  EdtPPFDB,
  EdtPPFDG,
  EdtPPFDR,
  EdtPPFDPAR,
  EdtIrrad,
  LbTcc1,
};

// The window as the CRI, PPFD and Open commands see it.
class ICriWindow {
 public:
  virtual ~ICriWindow() = default;
  virtual void PauseAcquisition() = 0;
  virtual void ResumeAcquisition() = 0;
  virtual CriInputs Inputs() const = 0;
  virtual void SetResult(ResultField field, const std::string& text) = 0;
  // `R1Lb` .. `R15Lb` (1..15) and `RaLb` (16).
  virtual void SetIndex(int number, const std::string& text) = 0;
  // `ComboBox1` gets the text "CRI" and the Special CRI chart is shown.
  virtual void ShowCriIndexChart() = 0;
  virtual void SetChart5Title(const std::string& title) = 0;
  // The bars from `R1Lb` .. `RaLb`; throws chromalyst::Error for a text that is
  // no whole number.
  virtual void FillSpecialCriBars() = 0;
  // A plain message box.
  virtual void ShowMessage(const std::string& text) = 0;
  // The general error report.
  virtual void ShowErrorReport(const std::string& text) = 0;
  // The open dialog: the chosen file, or nothing when cancelled. Choosing
  // another file type in it runs `typeChanged` (the CRI command).
  virtual std::optional<std::filesystem::path> ChooseWorkbook(
      const std::function<void()>& typeChanged) = 0;
  // Opens a file in the user's own program for it; throws chromalyst::Error
  // when there is none.
  virtual void OpenWithDesktop(const std::filesystem::path& path) = 0;
};

struct CriEnvironment {
  SpreadsheetFactory spreadsheet;
  std::function<std::filesystem::path()> workbookPath;  // may throw chromalyst::Error
  std::function<format::LocalDateTime()> clock;
  format::FormatSettings settings;
};

// "Tcc =5600K" ("Тц =5600K" in Russian).
std::string CctTitle(std::uint32_t kelvin, const std::string& lblLand);
// "Error opening the file CRI_KQ.xls!" ("Ошибка открытия файла CRI_KQ.xls!").
std::string WorkbookErrorText(const std::string& lblLand);
inline constexpr const char* kSpecialCriTitle = "Special CRI";

// The commands. Each pauses acquisition first and resumes it last, also after
// a failure, once the failure's message has been closed.
void CriCommand(ICriWindow& window, const CriEnvironment& env);
void PpfdCommand(ICriWindow& window, const CriEnvironment& env);
void OpenCommand(ICriWindow& window, const CriEnvironment& env);

}  // namespace chromalyst::rendering
