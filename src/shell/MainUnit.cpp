#include "shell/MainUnit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <utility>

#include "diagrams/ui/DiagramSet.h"
#include "measurement/ui/LiveDisplay.h"
#include "shell/Dialogs.h"
#include "shell/Elements.h"
#include "shell/InfoPanel.h"
#include "shell/MakerData.h"
#include "shell/StatusPanel.h"
#include "shell/Unit3.h"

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

  BuildPpfdGroup(this);
  BuildInfoPanel(this);
  QFrame* panel = BuildStatusPanel(this);
  BuildBottomButtons();
  diagrams_ = new diagrams::DiagramSet(this, panel, SiteWatermark());
  WireDiagrams();
  display_ = std::make_unique<measurement::ui::LiveDisplay>(
      *this, *diagrams_,
      measurement::ui::DisplayState{state_.lblVisual, state_.lblMode, state_.lblLand, state_.Labk,
                                    state_.LbTcc, state_.Frame});
  display_->SetHandlerRunner([this](const std::function<void()>& handler) { RunHandler(handler); });
  WireDiagramArea();
  KeepLabelsSized(this);
  qApp->installEventFilter(this);

  // SearchTimer starts enabled, DataTimer disabled; nothing fires before the
  // event loop runs, and FormShow pauses both first.
  link_ = std::make_unique<DeviceLink>(*comPort_, clock, timers, *this);

  Element<QPushButton>("btnTable")->setFocus();
}

TMainForm::~TMainForm() {
  // The link calls back into the window's elements; end it first.
  link_.reset();
  qApp->removeEventFilter(this);
}

void TMainForm::SetWindows(TForm_1* manual, TLogo* splash, TExcelForm* workbook) {
  manual_ = manual;
  splash_ = splash;
  workbook_ = workbook;
}

void TMainForm::BuildBottomButtons() {
  const QFont font = ArialPt(8);
  QPushButton* about = MakeButton(this, QStringLiteral("BitBtn1"), {}, 705, 549, 100, 50, font);
  about->setIcon(QIcon(QStringLiteral(":/icons/about.svg")));
  about->setIconSize(QSize(40, 40));
  about->setToolTip(QStringLiteral("About ..."));
  QPushButton* snapshot = MakeButton(this, QStringLiteral("BtnPrtSc"), {}, 705, 606, 100, 50, font);
  snapshot->setIcon(QIcon(QStringLiteral(":/icons/snapshot.svg")));
  snapshot->setIconSize(QSize(40, 40));
  snapshot->setToolTip(QStringLiteral("Print Screen..."));

  MakeButton(this, QStringLiteral("btnTable"), QStringLiteral("Save table"), 815, 545, 193, 33,
             font)
      ->setToolTip(QStringLiteral("Save as..."));
  QPushButton* graph = MakeButton(this, QStringLiteral("btnGraph"), QStringLiteral("Save diagram"),
                                  815, 585, 193, 33, font);
  graph->setToolTip(QStringLiteral("Save as..."));
  graph->setEnabled(false);
  MakeButton(this, QStringLiteral("btnExcel"), QStringLiteral("Export to Excel"), 815, 625, 193, 33,
             font)
      ->setToolTip(QStringLiteral("Export to MS Excel"));
}

void TMainForm::WireDiagrams() {
  diagrams_->SetSelectionAcceptedHandler([this] {
    Element<QLabel>("lblL")->setEnabled(true);
    Element<QLabel>("lblF")->setEnabled(true);
    Element<QLabel>("lblFotn")->hide();
    Element<QPushButton>("btnGraph")->setEnabled(true);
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
  // The start-up standard, the locus table, then the locus overlays.
  DrawStartDiagrams();
}

void TMainForm::FormClose() {
  link_->Stop();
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
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    const auto* key = static_cast<QKeyEvent*>(event);
    RunHandler([&] { FormKeyDown(key->key(), key->modifiers()); });
  }
  return QWidget::eventFilter(watched, event);
}

void TMainForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  display_->HandleViewKey(key, modifiers);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
  // The other windows live as long as this one; closing it ends the program.
  QCoreApplication::quit();
}

}  // namespace chromalyst::shell
