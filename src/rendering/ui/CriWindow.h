#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "rendering/CriCommands.h"
#include "rendering/ui/CriIndexChart.h"
#include "rendering/ui/PpfdGroup.h"

class QWidget;

namespace chromalyst::measurement::ui {
class NumbersPanel;
class RgbModelGroup;
}  // namespace chromalyst::measurement::ui

namespace chromalyst::rendering::ui {

// The elements of the main window the CRI, PPFD and Open commands read and
// write: the numbers panel, the RGB model selectors and the PPFD fields.
struct CriElements {
  const measurement::ui::NumbersPanel& numbers;
  const measurement::ui::RgbModelGroup& rgbModel;
  PpfdFields ppfd;
};

// What the window lends the commands besides its elements.
struct CriServices {
  std::function<void()> pauseAcquisition;
  std::function<void()> resumeAcquisition;
  // A plain message box, and the general error report.
  std::function<void(const QString&)> message;
  std::function<void(const QString&)> errorReport;
  // The open dialog: the chosen file or nothing; a change of the file type in
  // it calls the given function.
  std::function<std::optional<QString>(const std::function<void()>& typeChanged)> chooseWorkbook;
  // Opens a file in the user's program for it; false when there is none.
  std::function<bool(const QString& path)> openWithDesktop;
};

// The commands' view of the main window over its real elements.
class CriWindow final : public ICriWindow {
 public:
  CriWindow(const CriElements& elements, CriIndexChart& chart, SpecialCriState state,
            std::string& LbTcc1, CriServices services);

  void PauseAcquisition() override;
  void ResumeAcquisition() override;
  CriInputs Inputs() const override;
  void SetResult(ResultField field, const std::string& text) override;
  void SetIndex(int number, const std::string& text) override;
  void ShowCriIndexChart() override;
  void SetChart5Title(const std::string& title) override;
  void FillSpecialCriBars() override;
  void ShowMessage(const std::string& text) override;
  void ShowErrorReport(const std::string& text) override;
  std::optional<std::filesystem::path> ChooseWorkbook(
      const std::function<void()>& typeChanged) override;
  void OpenWithDesktop(const std::filesystem::path& path) override;

  // The window's services, replaceable (widget tests script the dialogs).
  CriServices& Services() { return services_; }

 private:
  CriElements e_;
  CriIndexChart& chart_;
  SpecialCriState state_;
  std::string& lbTcc1_;
  CriServices services_;
};

// The open dialog of the Open command: title "Открыть XLS-файл", the workbook
// filter, the file must exist; `typeChanged` runs when the user picks another
// file type.
std::optional<QString> ShowWorkbookOpenDialog(QWidget* parent,
                                              const std::function<void()>& typeChanged);
// The desktop's program for the file.
bool OpenWithDesktopProgram(const QString& path);

}  // namespace chromalyst::rendering::ui
