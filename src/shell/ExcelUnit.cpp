/*
 * Builds the modal workbook dialog with a menu bar whose File, Exit rejects it, and centres the
 * dialog over its parent window.
 */
#include "shell/ExcelUnit.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace chromalyst::shell {

TExcelForm::TExcelForm(QWidget* mainWindow) : QDialog(mainWindow) {
  setObjectName(QStringLiteral("ExcelForm"));
  setWindowTitle(QStringLiteral("Microsoft Excel"));
  resize(800, 570);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  mainMenu_ = new QMenuBar(this);
  mainMenu_->setObjectName(QStringLiteral("MainMenu"));
  layout->setMenuBar(mainMenu_);
  QMenu* file = mainMenu_->addMenu(QStringLiteral("File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  QAction* exit = file->addAction(QStringLiteral("Exit"));
  exit->setObjectName(QStringLiteral("mnuExit"));
  connect(exit, &QAction::triggered, this, &QDialog::reject);
}

void TExcelForm::PlaceOverMainWindow() {
  if (QWidget* main = parentWidget()) {
    const QRect frame = main->geometry();
    // Moves by the difference of the centres; e.g. a main window at 100,100 of 1000 × 600 (centre
    // 599,399) and this 800 × 570 dialog (centre 399,284) give 200,115.
    move(frame.center() - rect().center());
  }
}

}  // namespace chromalyst::shell
