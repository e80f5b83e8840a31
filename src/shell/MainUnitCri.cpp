// The main window's part of colour rendering: the Special CRI chart and its
// per-frame check, the CRI, PPFD and Open commands on their buttons and keys.
#include <QCoreApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QLineEdit>
#include <QStandardPaths>

#include "diagrams/ui/DiagramSet.h"
#include "measurement/ui/LiveDisplay.h"
#include "measurement/ui/NumbersPanel.h"
#include "measurement/ui/RgbModelGroup.h"
#include "rendering/CriCommands.h"
#include "rendering/WorkbookLocation.h"
#include "rendering/ui/CriIndexChart.h"
#include "rendering/ui/CriWindow.h"
#include "rendering/ui/PpfdGroup.h"
#include "shell/Dialogs.h"
#include "shell/MainUnit.h"

namespace chromalyst::shell {
namespace {

format::LocalDateTime Now() {
  const QDateTime now = QDateTime::currentDateTime();
  return {now.date().year(), now.date().month(),  now.date().day(),
          now.time().hour(), now.time().minute(), now.time().second()};
}

// CRI_KQ.xls beside a portable program (a build tree or a copy with the
// marker), else in the per-user data folder; made from the template that lies
// beside a portable program or in the installed data folder.
std::filesystem::path WorkbookPath() {
  const std::filesystem::path programDir = QCoreApplication::applicationDirPath().toStdString();
  rendering::WorkbookPlaces places;
  places.programDir = programDir;
  places.dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
  places.templates = {
      programDir / rendering::kWorkbookTemplateName,
      programDir / ".." / "share" / "chromalyst" / rendering::kWorkbookTemplateName};
  return rendering::LocateWorkbook(places);
}

}  // namespace

void TMainForm::WireColourRendering() {
  const rendering::ui::CriElements e{*numbers_, *rgbModel_,
                                     rendering::ui::FillPpfdGroup(*ppfdGroup_)};
  const rendering::ui::SpecialCriState criState{state_.lblLand, state_.LbTcc, state_.LbTcc1,
                                                state_.Frame.measurement, state_.SpecialCriValues};
  specialCri_ = std::make_unique<rendering::ui::CriIndexChart>(
      *diagrams_, numbers_->EdtCRI, numbers_->EdtRall, criState, [this] {
        dialogs_.Message(this, QStringLiteral("Error"), rendering::ui::kClickCriText,
                         DialogIcon::Error, DialogButtons::OkCancel);
      });
  diagrams_->SetSpecialCriCheck([this] { return specialCri_->Check(); });

  rendering::ui::CriServices services;
  services.pauseAcquisition = [this] { PauseAcquisition(); };
  services.resumeAcquisition = [this] { ResumeAcquisition(); };
  services.message = [this](const QString& text) {
    dialogs_.Message(this, ApplicationTitle, text, DialogIcon::None, DialogButtons::Ok);
  };
  services.errorReport = [this](const QString& text) { ShowErrorReport(dialogs_, this, text); };
  services.chooseWorkbook = [this](const std::function<void()>& typeChanged) {
    return rendering::ui::ShowWorkbookOpenDialog(this, typeChanged);
  };
  services.openWithDesktop = rendering::ui::OpenWithDesktopProgram;
  criWindow_ = std::make_unique<rendering::ui::CriWindow>(e, *specialCri_, criState, state_.LbTcc1,
                                                          std::move(services));

  criEnvironment_.spreadsheet = [this] {
    return rendering::InProcessSpreadsheet(display_->FormatSettings());
  };
  criEnvironment_.workbookPath = WorkbookPath;
  criEnvironment_.clock = Now;
  criEnvironment_.settings = display_->FormatSettings();

  // The buttons and keys reach the commands through the window's command table.
  commands_.Set(MainCommand::Cri, [this] { RunCriCommand(rendering::CriCommand); });
  commands_.Set(MainCommand::OpenWorkbook, [this] { RunCriCommand(rendering::OpenCommand); });
  rendering::ui::ConnectOwnClick(*ppfdGroup_,
                                 [this] { RunHandler([this] { GroupBoxPPFDClick(); }); });
}

void TMainForm::GroupBoxPPFDClick() {
  RunCriCommand(rendering::PpfdCommand);
}

void TMainForm::RunCriCommand(void (*command)(rendering::ICriWindow&,
                                              const rendering::CriEnvironment&)) {
  // Numbers are read with the separator the panel shows them with now.
  criEnvironment_.settings = display_->FormatSettings();
  command(*criWindow_, criEnvironment_);
}

}  // namespace chromalyst::shell
