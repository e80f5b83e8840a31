// The main window's part of colour rendering: the Special CRI chart and its
// per-frame check, the CRI, PPFD and Open commands on their buttons and keys.
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

#include "diagrams/ui/DiagramSet.h"
#include "measurement/ui/LiveDisplay.h"
#include "rendering/CriCommands.h"
#include "rendering/WorkbookLocation.h"
#include "rendering/ui/CriWindow.h"
#include "rendering/ui/PpfdGroup.h"
#include "rendering/ui/SpecialCriChart.h"
#include "shell/Dialogs.h"
#include "shell/MainUnit.h"

namespace chromalyst::shell {
namespace {

format::LocalDateTime Now() {
  const QDateTime now = QDateTime::currentDateTime();
  return {now.date().year(), now.date().month(),  now.date().day(),
          now.time().hour(), now.time().minute(), now.time().second()};
}

// CRI_KQ.xls beside the program when its folder is writable, else in the
// per-user data folder, made from the template shipped beside the program.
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
  const measurement::ui::DisplayElements& d = display_->Elements();
  auto* ppfdBox = Element<QGroupBox>("GroupBoxPPFD");
  const rendering::ui::PpfdFields ppfd = rendering::ui::FillPpfdGroup(*ppfdBox);

  rendering::ui::CriElements e;
  e.ComboBox2 = d.ComboBox2;
  e.ComboBox3 = d.ComboBox3;
  e.ComboBox4 = d.ComboBox4;
  e.lbGamma = d.lbGamma;
  e.EdtCoordX = d.EdtCoordX;
  e.EdtCoordY = d.EdtCoordY;
  e.EdtCoordZ = d.EdtCoordZ;
  e.EdtCoordR = d.EdtCoordR;
  e.EdtCoordG = d.EdtCoordG;
  e.EdtCoordB = d.EdtCoordB;
  e.EdtX = d.EdtX;
  e.EdtY = d.EdtY;
  e.EdtU = d.EdtU;
  e.EdtV = d.EdtV;
  e.EdtR = d.EdtR;
  e.EdtG = d.EdtG;
  e.lblLumStr = d.lblLumStr;
  e.lblcd_m = d.lblcd_m;
  e.EdtLum = d.EdtLum;
  e.EdtLumfL = d.EdtLumfL;
  e.EdtTc = d.EdtTc;
  e.EdtDominantNM = d.EdtDominantNM;
  e.EdtPE = d.EdtPE;
  e.EdtCRI = Element<QLineEdit>("EdtCRI");
  e.EdtRall = Element<QLineEdit>("EdtRall");
  e.EdtPPFDB = ppfd.EdtPPFDB;
  e.EdtPPFDG = ppfd.EdtPPFDG;
  e.EdtPPFDR = ppfd.EdtPPFDR;
  e.EdtPPFDPAR = ppfd.EdtPPFDPAR;
  e.EdtIrrad = d.EdtIrrad;

  const rendering::ui::SpecialCriState criState{state_.lblLand, state_.LbTcc, state_.LbTcc1,
                                                state_.Frame.measurement, state_.SpecialCriValues};
  specialCri_ = std::make_unique<rendering::ui::SpecialCriChart>(
      *diagrams_, e.EdtCRI, e.EdtRall, criState, [this] {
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

  connect(d.btnCRI, &QAbstractButton::clicked, this, [this] { btnCRIClick(); });
  connect(d.btnOpen, &QAbstractButton::clicked, this, [this] { btnOpenClick(); });
  rendering::ui::ConnectOwnClick(*ppfdBox, [this] { GroupBoxPPFDClick(); });
}

void TMainForm::btnCRIClick() {
  criEnvironment_.settings = display_->FormatSettings();
  rendering::CriCommand(*criWindow_, criEnvironment_);
}

void TMainForm::btnOpenClick() {
  rendering::OpenCommand(*criWindow_, criEnvironment_);
}

void TMainForm::GroupBoxPPFDClick() {
  criEnvironment_.settings = display_->FormatSettings();
  rendering::PpfdCommand(*criWindow_, criEnvironment_);
}

}  // namespace chromalyst::shell
