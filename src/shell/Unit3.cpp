/*
 * Builds the splash, about and settings dialog at fixed positions and keeps the interface language
 * in QSettings. The constructor lays out the title band, contacts and settings, starts timer1_ and
 * then calls FormCreate, which reads the stored language into the main window's state and applies
 * it to both windows. The dialog closes on its timer or on a left press on its bare background,
 * the photo or the memo. Every close passes through done, which writes lblLand back to the store.
 * The port box reports each change to the main window's state and to its link.
 */
#include "shell/Unit3.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <string>

#include "diagrams/ui/DiagramSet.h"

#include "link/DeviceLink.h"
#include "shell/Elements.h"
#include "shell/MainUnit.h"
#include "shell/MakerData.h"

namespace chromalyst::shell {

namespace {

// Each read or write opens a fresh QSettings with the same organisation and application names, so
// both helpers share one store.
QSettings Store() {
  return QSettings(QStringLiteral("Orvex"), QStringLiteral("KQ"));
}

// The slash places the Language value under the group 2.0.
const QString LanguageKey = QStringLiteral("2.0/Language");

}  // namespace

QString ReadStoredLanguage() {
  QSettings settings = Store();
  // An absent key gives an empty QString.
  return settings.value(LanguageKey).toString();
}

void WriteStoredLanguage(const QString& language) {
  QSettings settings = Store();
  settings.setValue(LanguageKey, language);
}

TLogo::TLogo(TMainForm& mainForm) : QDialog(&mainForm), mainForm_(mainForm) {
  setObjectName(QStringLiteral("Logo"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFixedSize(523, 405);
  setFont(ArialPt(8));
  QPalette background = palette();
  background.setColor(QPalette::Window, QColor(156, 207, 255));
  setPalette(background);
  setAutoFillBackground(true);

  BuildTitleBand();
  BuildContacts();
  BuildSettings();
  // Runs after the three builders so it reaches every label they made.
  KeepLabelsSized(this);

  // Runs from creation on, so the first showing closes about 6 s after start.
  timer1_.setInterval(StartIntervalMs);
  // Timer1Timer closes the dialog only while it is shown; the timer keeps running, so ticks while
  // the dialog is hidden do nothing.
  connect(&timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
  timer1_.start();
  // Last, because FormCreate uses Label2 and Label5, which BuildContacts stores in language_.
  FormCreate();
}

void TLogo::BuildTitleBand() {
  auto* band = new QFrame(this);
  band->setObjectName(QStringLiteral("Panel2"));
  band->setGeometry(8, 6, 505, 73);
  band->setFrameStyle(QFrame::Panel | QFrame::Raised);
  band->setLineWidth(5);
  QPalette window = band->palette();
  window.setColor(QPalette::Window, Qt::white);
  band->setPalette(window);
  band->setAutoFillBackground(true);
  language_.UserName = MakeLabel(band, QStringLiteral("UserName"), QStringLiteral("Chromalyst"),
                                 144, 9, ArialPx(24, true));
  language_.lblVer = MakeLabel(band, QStringLiteral("lblVer"), QStringLiteral("version:"), 192, 38,
                               ArialPx(16, true));
  MakeLabel(band, QStringLiteral("Label1"), QStringLiteral("3.0"), 264, 38, ArialPx(16, true),
            Qt::white);
  MakePicture(band, QStringLiteral("Image1"), QStringLiteral(":/icons/chromalyst.svg"), 16, 12, 49,
              49);
  KeepLabelsSized(band);
}

void TLogo::BuildContacts() {
  QLabel* photo = MakePicture(this, QStringLiteral("Image3"),
                              QStringLiteral(":/icons/instrument.svg"), 8, 88, 193, 185);
  // A left press on the photo reaches eventFilter and closes the dialog.
  photo->installEventFilter(this);
  MakeLabel(this, QStringLiteral("Label6"), QStringLiteral("e-mail:"), 232, 96, ArialPx(16, true));
  QLabel* mail =
      MakeLabel(this, QStringLiteral("Label2"), SupportEmail(), 296, 98, ArialPx(13, true), Green);
  mail->setToolTip(QStringLiteral("mailto: ") + SupportEmail());
  QFont link = ArialPx(13, true);
  link.setUnderline(true);
  QLabel* site = MakeLabel(this, QStringLiteral("Label5"), WebAddress(), 232, 120, link, Qt::blue);
  site->setToolTip(QStringLiteral("Site of the company"));
  QLabel* newSite =
      MakeLabel(this, QStringLiteral("Label4"), SecondWebAddress(), 232, 144, link, Qt::blue);
  newSite->setToolTip(QStringLiteral("new Site of the company"));
  // The design pointer of the links; FormCreate gives two of them the hand.
  for (QLabel* label : {mail, site, newSite}) label->setCursor(Qt::BusyCursor);
  MakePicture(this, QStringLiteral("Image5"), QStringLiteral(":/icons/badge.svg"), 312, 169, 97,
              40);
  MakeLabel(this, QStringLiteral("LbCopyright"),
            QStringLiteral("© ") + MakerName() + QStringLiteral(". All rights reserved."), 216, 216,
            ArialPt(8));
  auto* memo = new QPlainTextEdit(this);
  // language_ keeps the memo and the three link labels so the language step can reach them.
  language_.Memo1 = memo;
  language_.Label2 = mail;
  language_.Label5 = site;
  language_.Label4 = newSite;
  memo->setObjectName(QStringLiteral("Memo1"));
  memo->setReadOnly(true);
  memo->setGeometry(216, 240, 297, 153);
  // The filter sits on the viewport, where the memo's mouse presses arrive, so a left click in the
  // memo closes the dialog instead of placing the caret.
  memo->viewport()->installEventFilter(this);
}

void TLogo::BuildSettings() {
  language_.LblSet = MakeLabel(this, QStringLiteral("LblSet"), QStringLiteral("SETTING"), 57, 294,
                               ArialPx(18, true));
  language_.LblSet->setToolTip(QStringLiteral("Auto"));
  cbPort_ = new QComboBox(this);
  cbPort_->setObjectName(QStringLiteral("cbPort"));
  cbPort_->setGeometry(14, 335, 85, 22);
  cbPort_->addItem(QStringLiteral("AUTO"));
  // Item n for n from 1 to 32 is COM n, so the index equals the port number; item 0 is AUTO.
  for (int port = 1; port <= 32; ++port) {
    cbPort_->addItem(QStringLiteral("COM %1").arg(port));
  }
  cbPort_->setCurrentIndex(0);
  cbPort_->setToolTip(QStringLiteral("set COM port"));
  // Connected only after the list is filled and set to index 0, so building it does not call
  // cbPortChange.
  connect(cbPort_, &QComboBox::currentIndexChanged, this, [this] { cbPortChange(); });
  LblCOM_ = MakeLabel(this, QStringLiteral("LblCOM"), QStringLiteral("COM port"), 27, 368,
                      ArialPt(8, true));
  LblCOM_->setToolTip(QStringLiteral("Auto"));
  QLabel* english = MakePicture(this, QStringLiteral("ImgENG"),
                                QStringLiteral(":/icons/flag-us.svg"), 112, 328, 75, 33);
  english->setToolTip(QStringLiteral("Сменить интерфейс"));
  QLabel* russian = MakePicture(this, QStringLiteral("ImgRUS"),
                                QStringLiteral(":/icons/flag-ru.svg"), 112, 328, 75, 33);
  russian->setToolTip(QStringLiteral("Change interface"));
  // Both flags occupy the same place; only the English one is visible at first.
  russian->hide();
  language_.ImgENG = english;
  language_.ImgRUS = russian;
  language_.lblSelect =
      MakeLabel(this, QStringLiteral("lblSelect"), QStringLiteral("язык"), 128, 368, ArialPt(8));
  cbPort_->setFocus();
}

void TLogo::FormCreate() {
  language_.Label2->setCursor(Qt::PointingHandCursor);
  language_.Label5->setCursor(Qt::PointingHandCursor);
  const QString stored = ReadStoredLanguage();
  mainForm_.State().lblLand =
      std::string(language::Code(language::FromStored(stored.toStdString())));
  mainForm_.ApplyLanguage(LanguageMoment::StartUp, &language_);
}

void TLogo::Timer1Timer() {
  if (isVisible()) {
    done(QDialog::Accepted);
  }
}

void TLogo::cbPortChange() {
  const int index = cbPort_->currentIndex();
  MainWindowState& state = mainForm_.State();
  // Index 0 (AUTO) and -1 (no selection) both mean automatic, giving LblCOM "0" and the hint Auto.
  // Index 3, for example, gives LblCOM "3", the hint Manual and SetManualPort(3).
  if (index <= 0) {
    LblCOM_->setText(QStringLiteral("COM  1"));
    state.LblCOM = "0";
    state.LblCOMHint = "Auto";
  } else {
    state.LblCOM = std::to_string(index);
    state.LblCOMHint = "Manual";
  }
  LblCOM_->setToolTip(QString::fromStdString(state.LblCOMHint));
  // The link receives 0 for automatic, else the port number.
  mainForm_.Link().SetManualPort(index <= 0 ? 0 : index);
}

void TLogo::done(int result) {
  // Every closing stores the language.
  WriteStoredLanguage(QString::fromStdString(mainForm_.State().lblLand));
  QDialog::done(result);
}

void TLogo::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred on the desktop, not on the main window.
  if (QScreen* desktop = screen()) {
    // Subtracting the dialog's own centre from the screen's centre gives the top-left corner that
    // centres it.
    move(desktop->availableGeometry().center() - rect().center());
  }
}

void TLogo::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  // Presses that a label, a flag or the title band pass on are clicks on
  // that element, not on the window.
  if (event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr) {
    FormClick();
  }
}

bool TLogo::eventFilter(QObject* watched, QEvent* event) {
  // Only the photo and the memo viewport are watched. Returning true keeps the left press from
  // reaching them.
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    FormClick();
    return true;
  }
  // Every other event continues as usual.
  return QDialog::eventFilter(watched, event);
}

}  // namespace chromalyst::shell
