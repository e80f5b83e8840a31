#pragma once

#include <QDialog>

class QMenuBar;

namespace chromalyst::shell {

// The workbook window: shown modally by the export, placed over the middle of
// the main window; its document area is filled by the export.
class TExcelForm final : public QDialog {
  Q_OBJECT

 public:
  explicit TExcelForm(QWidget* mainWindow);

  QMenuBar* MainMenu() const { return mainMenu_; }

  // Centres the window on its main window before it is shown.
  void PlaceOverMainWindow();

 private:
  QMenuBar* mainMenu_ = nullptr;
};

}  // namespace chromalyst::shell
