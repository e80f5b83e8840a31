#include "shell/MainUnit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <utility>

#include "compare/References.h"
#include "compare/ui/ReferenceView.h"
#include "diagrams/ui/DiagramSet.h"
#include "export/ui/ExcelUnit.h"
#include "export/ui/ExportCommand.h"
#include "export/ui/ReportElements.h"
#include "export/ui/SaveCommands.h"
#include "measurement/ui/LiveDisplay.h"
#include "measurement/ui/NumbersPanel.h"
#include "measurement/ui/RgbModelGroup.h"
#include "platform/widgets/RepaintPacer.h"
#include "quality/ui/TLightQualityForm.h"
#include "rendering/ui/CriIndexChart.h"
#include "rendering/ui/CriWindow.h"
#include "shell/Dialogs.h"
#include "shell/Elements.h"
#include "shell/LinkStatusView.h"
#include "shell/MakerData.h"
#include "shell/StatusLog.h"
#include "shell/StatusPanel.h"
#include "shell/Unit3.h"
#include "shell/UnitForm_1.h"
#include "store/ui/CaptureBar.h"
#include "store/ui/RecordingSession.h"
#include "store/ui/TLibraryForm.h"

namespace chromalyst::shell {

TMainForm::TMainForm(IDialogs& dialogs, std::unique_ptr<ILinkPort> comPort, IClock& clock,
                     ITimerService& timers, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), comPort_(std::move(comPort)) {
  EnsurePictures();
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Chromalyst v.3.0"));
  setWindowIcon(QIcon(QStringLiteral(":/icons/chromalyst.svg")));
  resize(DesignWidth, DesignHeight);
  setFont(ArialPt(8));
  QPalette background = palette();
  background.setColor(QPalette::Window, QColor(227, 223, 224));
  setPalette(background);
  setAutoFillBackground(true);
  new widgets::RepaintPacer(*this, chart::TChart::MinRepaintMs);  // a child of the window

  ppfdGroup_ = measurement::ui::BuildPpfdGroup(this);
  numbers_ = new measurement::ui::NumbersPanel(this);
  statusPanel_ = new StatusPanel(this);
  linkView_ = std::make_unique<LinkStatusView>(statusPanel_, state_.lblLand, *this);
  rgbModel_ = std::make_unique<measurement::ui::RgbModelGroup>(statusPanel_);
  BuildBottomButtons();
  lightQuality_ = new quality::TLightQualityForm(clock, timers, this);
  // In the numbers panel's free corner beside the purity field: it keeps its
  // place there at every window size, where the bottom row has no room left.
  buttons_.btnQuality = MakeButton(numbers_, QStringLiteral("btnQuality"),
                                   QStringLiteral("Light quality"), 572, 92, 78, 36, ArialPt(8));
  diagrams_ = new diagrams::DiagramSet(this, statusPanel_, SiteWatermark());
  WireDiagrams();
  display_ = std::make_unique<measurement::ui::LiveDisplay>(
      this, *numbers_, *rgbModel_, ppfdGroup_,
      measurement::ui::ViewSwitchTargets{buttons_.btnGraph, statusPanel_->lblFotn}, *diagrams_,
      measurement::ui::DisplayState{state_.lblVisual, state_.lblMode, state_.lblLand, state_.Labk,
                                    state_.LbTcc, state_.Frame});
  display_->SetHandlerRunner([this](const std::function<void()>& handler) { RunHandler(handler); });
  WireColourRendering();
  WireLibrary();
  WireDiagramArea();
  WireReference();
  KeepLabelsSized(this);
  qApp->installEventFilter(this);

  // SearchTimer starts enabled, DataTimer disabled; nothing fires before the
  // event loop runs, and FormShow pauses both first. The link status view
  // hears the link first and passes every call on to this window.
  link_ = std::make_unique<DeviceLink>(*comPort_, clock, timers, *linkView_);
  link_->Consumers().Add(*recordingTap_);

  ConnectCommands();
  ConnectExportCommands();
  buttons_.btnTable->setFocus();
}

TMainForm::~TMainForm() {
  // The link calls back into the window's elements; end it first.
  link_.reset();
  qApp->removeEventFilter(this);
}

void TMainForm::SetWindows(TForm_1* manual, TLogo* splash, exporting::ui::TExcelForm* workbook) {
  manual_ = manual;
  splash_ = splash;
  workbook_ = workbook;
  if (workbook_ != nullptr) {
    exportCommand_ =
        std::make_unique<exporting::ui::ExportCommand>(ExportHost(), dialogs_, *workbook_);
    commands_.Set(MainCommand::Export, [this] { exportCommand_->btnExcelClick(); });
  }
}

exporting::ui::SaveHost TMainForm::ExportHost() {
  exporting::ui::ReportElements e;
  e.ComboBox4 = rgbModel_->ComboBox4;
  e.ComboBox2 = rgbModel_->ComboBox2;
  e.ComboBox3 = rgbModel_->ComboBox3;
  e.lbGamma = rgbModel_->lbGamma;
  e.lblLumStr = numbers_->lblLumStr;
  e.lblLum = numbers_->lblLum;
  e.lblcd_m = numbers_->lblcd_m;
  e.lblLumfL = numbers_->lblLumfL;
  e.lblfL = numbers_->lblfL;
  e.EdtCRI = numbers_->EdtCRI;
  e.EdtRall = numbers_->EdtRall;
  e.criFields = diagrams_->Labels().criFields;
  e.Series96 = diagrams_->Series(diagrams::SeriesId::Series96);

  exporting::ui::SaveHost host;
  host.window = this;
  host.pauseAcquisition = [this] { PauseAcquisition(); };
  host.resumeAcquisition = [this] { ResumeAcquisition(); };
  host.lblLand = [this] { return state_.lblLand; };
  host.reportInput = [this, e] {
    exporting::ReportInput input;
    input.measurement = state_.Frame.measurement;
    input.texts.lblLand = state_.lblLand;
    input.texts.Labk = state_.Labk;
    input.texts.lblVisual = state_.lblVisual;
    input.texts.LbTcc = state_.LbTcc;
    input.texts.LbTcc1 = state_.LbTcc1;
    exporting::ui::ReadReportElements(e, input.texts);
    // The unit of the value the record holds, even after a search start has
    // put the panel's captions back.
    if (state_.Frame.captions) input.texts.captions = *state_.Frame.captions;
    input.convertedPhotometricValue = state_.ConvertedPhotometricValue;
    input.format = display_->FormatSettings();
    input.comparison = ReportComparisonNow();
    return input;
  };
  host.reportWritten = [this, e](const exporting::MeasurementReport& report) {
    state_.ConvertedPhotometricValue = report.convertedPhotometricValue;
    if (report.criResultsCleared) exporting::ui::ClearCriResults(e);
  };
  host.editTime = [this] { return QString::fromStdString(state_.EditTime); };
  host.setEditTime = [this](const QString& text) { state_.EditTime = text.toStdString(); };
  host.comboBox1 = [this] { return diagrams_->ComboBox1()->currentText(); };
  host.comboBox5Index = [this] { return diagrams_->ComboBox5()->currentIndex(); };
  host.chart = [this](int number) { return diagrams_->Charts()[static_cast<std::size_t>(number)]; };
  return host;
}

void TMainForm::ConnectExportCommands() {
  saveCommands_ = std::make_unique<exporting::ui::SaveCommands>(ExportHost(), dialogs_);
  commands_.Set(MainCommand::SaveTable, [this] { saveCommands_->btnTableClick(); });
  commands_.Set(MainCommand::SaveDiagram, [this] { saveCommands_->btnGraphClick(); });
  commands_.Set(MainCommand::Snapshot, [this] { saveCommands_->BtnPrtScClick(); });
}

void TMainForm::SetStatusLog(StatusLog* log) {
  if (statusLog_ != nullptr) link_->Consumers().Remove(*statusLog_);
  statusLog_ = log;
  linkView_->SetStatusLog(log);
  if (log == nullptr) return;
  log->SetFormatSettings(display_->FormatSettings());
  link_->Consumers().Add(*log);
}

void TMainForm::BuildBottomButtons() {
  const QFont font = ArialPt(8);
  buttons_.BitBtn1 = MakeButton(this, QStringLiteral("BitBtn1"), {}, 705, 549, 100, 50, font);
  buttons_.BitBtn1->setIcon(QIcon(QStringLiteral(":/icons/about.svg")));
  buttons_.BitBtn1->setIconSize(QSize(40, 40));
  buttons_.BitBtn1->setToolTip(QStringLiteral("About ..."));
  buttons_.BtnPrtSc = MakeButton(this, QStringLiteral("BtnPrtSc"), {}, 705, 606, 100, 50, font);
  buttons_.BtnPrtSc->setIcon(QIcon(QStringLiteral(":/icons/snapshot.svg")));
  buttons_.BtnPrtSc->setIconSize(QSize(40, 40));
  buttons_.BtnPrtSc->setToolTip(QStringLiteral("Print Screen..."));

  buttons_.btnTable = MakeButton(this, QStringLiteral("btnTable"), QStringLiteral("Save table"),
                                 815, 545, 193, 33, font);
  buttons_.btnTable->setToolTip(QStringLiteral("Save as..."));
  buttons_.btnGraph = MakeButton(this, QStringLiteral("btnGraph"), QStringLiteral("Save diagram"),
                                 815, 585, 193, 33, font);
  buttons_.btnGraph->setToolTip(QStringLiteral("Save as..."));
  buttons_.btnGraph->setEnabled(false);
  buttons_.btnExcel = MakeButton(this, QStringLiteral("btnExcel"),
                                 QStringLiteral("Export to Excel"), 815, 625, 193, 33, font);
  buttons_.btnExcel->setToolTip(QStringLiteral("Export to MS Excel"));
}

void TMainForm::ConnectCommands() {
  commands_.Set(MainCommand::Help, [this] { BtnHelpClick(); });
  commands_.Set(MainCommand::About, [this] { BitBtn1Click(); });
  commands_.Set(MainCommand::LightQuality, [this] { BtnQualityClick(); });
  const std::pair<QAbstractButton*, MainCommand> buttons[] = {
      {statusPanel_->BtnHelp, MainCommand::Help},     {buttons_.BitBtn1, MainCommand::About},
      {numbers_->btnOpen, MainCommand::OpenWorkbook}, {buttons_.btnExcel, MainCommand::Export},
      {buttons_.btnTable, MainCommand::SaveTable},    {buttons_.btnGraph, MainCommand::SaveDiagram},
      {buttons_.BtnPrtSc, MainCommand::Snapshot},     {numbers_->btnCRI, MainCommand::Cri},
  };
  for (const auto& [button, command] : buttons) {
    OnClick(button, [this, command = command] { commands_.Run(command); });
  }
  OnClick(buttons_.btnQuality, [this] { commands_.Run(MainCommand::LightQuality); });
}

void TMainForm::OnClick(QAbstractButton* button, std::function<void()> handler) {
  connect(button, &QAbstractButton::clicked, this,
          [this, handler = std::move(handler)] { RunHandler(handler); });
}

void TMainForm::WireDiagrams() {
  diagrams_->SetSelectionAcceptedHandler([this] {
    statusPanel_->lblL->setEnabled(true);
    statusPanel_->lblF->setEnabled(true);
    statusPanel_->lblFotn->hide();
    buttons_.btnGraph->setEnabled(true);
  });
}

bool TMainForm::RunHandler(const std::function<void()>& handler) {
  return RunReportingErrors(dialogs_, this, handler);
}

void TMainForm::PauseAcquisition() {
  link_->PauseAcquisition();
}

void TMainForm::ResumeAcquisition() {
  link_->ResumeAcquisition();
}

void TMainForm::FormShow() {
  PauseAcquisition();
  if (splash_ != nullptr) {
    splash_->exec();
  }
  ResumeAcquisition();
  // The diagram set-up, in its order: the start-up tolerance standard, the
  // spectral-locus table, then the locus overlays drawn from it.
  DrawStartDiagrams();
}

void TMainForm::FormClose() {
  link_->Stop();
  recording_->Finish();  // what was handed in is stored before the program ends
}

void TMainForm::BtnHelpClick() {
  PauseAcquisition();
  // The one manual window, brought to the front where it was left.
  if (manual_ != nullptr) manual_->ShowManual();
  ResumeAcquisition();
}

void TMainForm::BitBtn1Click() {
  PauseAcquisition();
  if (splash_ != nullptr) {
    splash_->ShowAbout();
  }
  ResumeAcquisition();
}

void TMainForm::BtnQualityClick() {
  // The one Light quality window, brought to the front; it follows the
  // frames while it is open.
  lightQuality_->show();
  lightQuality_->raise();
  lightQuality_->activateWindow();
}

void TMainForm::ApplyLanguage(LanguageMoment moment, const SplashLanguageTargets* splash) {
  ApplyLanguageTable(language::ForMostTexts(state_.lblLand), moment, splash, LanguageTargets());
}

void TMainForm::SwitchLanguage(language::Language lang, const SplashLanguageTargets* splash) {
  state_.lblLand = std::string(language::Code(lang));
  ApplyLanguage(LanguageMoment::Switch, splash);
}

MainLanguageTargets TMainForm::LanguageTargets() {
  MainLanguageTargets t;
  t.window = this;
  t.numbers = numbers_;
  t.status = statusPanel_;
  t.link = linkView_.get();
  t.buttons = &buttons_;
  t.BtnMode = display_->Elements().text.BtnMode;
  t.lblMSC70 = [heading = diagrams_->Labels().cie1931.lblMSC70](const QString& text) {
    heading->setText(text);
    heading->adjustSize();
  };
  t.chartTitles = [this](language::Language lang) { diagrams_->ApplyLanguage(lang); };
  t.lightQuality = [this](language::Language lang) {
    buttons_.btnQuality->setText(LanguageText(language::Text::QualityButton, lang));
    buttons_.btnQuality->setToolTip(LanguageText(language::Text::QualityButtonHint, lang));
    lightQuality_->SetLanguage(lang);
  };
  t.library = [this](language::Language lang) {
    captureBar_->SetLanguage(lang);
    libraryForm_->SetLanguage(lang);
  };
  t.reference = [this](language::Language lang) { reference_->SetLanguage(lang); };
  return t;
}

void TMainForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shownOnce_) {
    shownOnce_ = true;
    // After the window has appeared, from the event loop: the splash runs a
    // modal loop of its own.
    QTimer::singleShot(0, this, [this] { RunHandler([this] { FormShow(); }); });
  }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // The filter sits on the application, so it sees a key press once for the
  // element that gets it and again for every parent it is passed on to. It
  // acts on the first of these only: after FormKeyDown it hands the press to
  // the element itself (which passes it on as usual) and drops the original.
  if (event->type() != QEvent::KeyPress || redelivering_ || !watched->isWidgetType())
    return QWidget::eventFilter(watched, event);
  QWidget* window = static_cast<QWidget*>(watched)->window();
  if (window != this && (manual_ == nullptr || window != manual_))
    return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  bool taken = false;
  RunHandler([&] { taken = KeyPressed(window, key->key(), key->modifiers()); });
  if (!taken) {
    if (window != this) return QWidget::eventFilter(watched, event);
    redelivering_ = true;
    QCoreApplication::sendEvent(watched, event);
    redelivering_ = false;
  }
  // Accepted, or the application would pass the original on to the parent.
  event->accept();
  return true;
}

bool TMainForm::KeyPressed(QWidget* window, int key, Qt::KeyboardModifiers modifiers) {
  // The function keys are actions: they run their command even while its
  // button is disabled, and the key goes no further.
  if ((modifiers & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (const auto command = MainCommands::ForFunctionKey(key)) {
      commands_.Run(*command);
      return true;
    }
  }
  if (window == this) FormKeyDown(key, modifiers);
  return false;
}

void TMainForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  if (!display_->HandleViewKey(key, modifiers)) return;
  reference_->ShowView();
  // Ctrl+S saves the table after switching to the diagram view.
  if (key == Qt::Key_S) commands_.Run(MainCommand::SaveTable);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
  // The other windows live as long as this one; closing it ends the program.
  QCoreApplication::quit();
}

}  // namespace chromalyst::shell
