#include "shell/Unit3.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QUrlQuery>
#include <string>
#include <string_view>

#include "link/DeviceLink.h"
#include "platform/ErrorBoundary.h"
#include "platform/language/Language.h"
#include "shell/Elements.h"
#include "shell/LineFanOverlay.h"
#include "shell/MainUnit.h"
#include "shell/MakerData.h"

namespace chromalyst::shell {

namespace {

constexpr int LinkHoverPt = 12;
constexpr int LinkRestPt = 10;

}  // namespace

TLogo::TLogo(TMainForm& mainForm, ILanguageStore* store)
    : QDialog(&mainForm),
      mainForm_(mainForm),
      ownStore_(store == nullptr ? std::make_unique<QSettingsLanguageStore>() : nullptr),
      store_(store != nullptr ? *store : *ownStore_),
      openUrl_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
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
  BuildActions();
  languageTargets_ = {.ImgENG = ui_.ImgENG,
                      .ImgRUS = ui_.ImgRUS,
                      .LblSet = ui_.LblSet,
                      .UserName = ui_.UserName,
                      .lblVer = ui_.lblVer,
                      .Memo1 = ui_.Memo1,
                      .Label4 = ui_.Label4,
                      .Label5 = ui_.Label5,
                      .Label2 = ui_.Label2,
                      .lblSelect = ui_.lblSelect};
  KeepLabelsSized(this);
  // The window sees every key before its controls, and the clicks on its
  // pictures, links and contact block.
  qApp->installEventFilter(this);

  // Runs from creation on, so the first showing closes about 6 s after start.
  timer1_.setInterval(StartIntervalMs);
  connect(&timer1_, &QTimer::timeout, this, Guarded([this] { Timer1Timer(); }));
  timer1_.start();
  FormCreate();
}

TLogo::~TLogo() {
  qApp->removeEventFilter(this);
}

void TLogo::BuildTitleBand() {
  auto* band = new QFrame(this);
  band->setObjectName(QStringLiteral("Panel2"));
  band->setGeometry(8, 6, 505, 73);
  band->setFrameStyle(QFrame::Panel | QFrame::Raised);
  band->setLineWidth(5);
  // The window colour of the desktop's palette, not the splash's blue.
  QPalette window = band->palette();
  window.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
  band->setPalette(window);
  band->setAutoFillBackground(true);
  ui_.UserName = MakeLabel(band, QStringLiteral("UserName"), QStringLiteral("Chromalyst"), 144, 9,
                           ArialPx(24, true));
  ui_.lblVer = MakeLabel(band, QStringLiteral("lblVer"), QStringLiteral("version:"), 192, 38,
                         ArialPx(16, true));
  QLabel* version = MakeLabel(band, QStringLiteral("Label1"), QStringLiteral("3.0"), 264, 38,
                              ArialPx(16, true), Qt::white);
  // White on a light band: a dark edge keeps the number readable.
  auto* edge = new QGraphicsDropShadowEffect(version);
  edge->setOffset(1, 1);
  edge->setBlurRadius(2);
  edge->setColor(Navy);
  version->setGraphicsEffect(edge);
  MakePicture(band, QStringLiteral("Image1"), QStringLiteral(":/icons/chromalyst.svg"), 16, 12, 49,
              49);
  KeepLabelsSized(band);
}

void TLogo::BuildContacts() {
  ui_.Image3 = MakePicture(this, QStringLiteral("Image3"), QStringLiteral(":/icons/instrument.svg"),
                           8, 88, 193, 185);
  MakeLabel(this, QStringLiteral("Label6"), QStringLiteral("e-mail:"), 232, 96, ArialPx(16, true));
  ui_.Label2 =
      MakeLabel(this, QStringLiteral("Label2"), SupportEmail(), 296, 98, ArialPx(13, true), Green);
  QFont link = ArialPx(13, true);
  link.setUnderline(true);
  ui_.Label5 = MakeLabel(this, QStringLiteral("Label5"), WebAddress(), 232, 120, link, Qt::blue);
  ui_.Label4 =
      MakeLabel(this, QStringLiteral("Label4"), SecondWebAddress(), 232, 144, link, Qt::blue);
  for (QLabel* label : {ui_.Label2, ui_.Label5, ui_.Label4}) {
    // The design pointer of the links; FormCreate gives two of them the hand.
    label->setCursor(Qt::BusyCursor);
    label->setMouseTracking(true);
  }
  MakePicture(this, QStringLiteral("Image5"), QStringLiteral(":/icons/badge.svg"), 312, 169, 97,
              40);
  MakeLabel(this, QStringLiteral("LbCopyright"), MakerNotice(), 216, 216, ArialPt(8));
  ui_.Memo1 = new QPlainTextEdit(this);
  ui_.Memo1->setObjectName(QStringLiteral("Memo1"));
  ui_.Memo1->setReadOnly(true);
  ui_.Memo1->setGeometry(216, 240, 297, 153);
  ui_.Memo1->setFont(ArialPt(8));
}

void TLogo::BuildSettings() {
  ui_.LblSet = MakeLabel(this, QStringLiteral("LblSet"), QStringLiteral("SETTING"), 57, 294,
                         ArialPx(18, true));
  ui_.LblSet->setToolTip(QStringLiteral("Auto"));
  ui_.cbPort = MakeCombo(this, QStringLiteral("cbPort"), 14, 335, 85, 22, ArialPt(8));
  ui_.cbPort->addItem(QStringLiteral("AUTO"));
  for (int port = 1; port <= 32; ++port) ui_.cbPort->addItem(QStringLiteral("COM %1").arg(port));
  ui_.cbPort->setCurrentIndex(0);
  ui_.cbPort->setToolTip(QStringLiteral("set COM port"));
  connect(ui_.cbPort, &QComboBox::currentIndexChanged, this, Guarded([this] { cbPortChange(); }));
  ui_.LblCOM = MakeLabel(this, QStringLiteral("LblCOM"), QStringLiteral("COM port"), 27, 368,
                         ArialPt(8, true));
  ui_.LblCOM->setToolTip(QStringLiteral("Auto"));
  // The flag hints are worded in the language the flag switches to.
  ui_.ImgENG = MakePicture(this, QStringLiteral("ImgENG"), QStringLiteral(":/icons/flag-us.svg"),
                           112, 328, 75, 33);
  ui_.ImgENG->setToolTip(QStringLiteral("Сменить интерфейс"));
  ui_.ImgRUS = MakePicture(this, QStringLiteral("ImgRUS"), QStringLiteral(":/icons/flag-ru.svg"),
                           112, 328, 75, 33);
  ui_.ImgRUS->setToolTip(QStringLiteral("Change interface"));
  ui_.ImgRUS->hide();
  for (QLabel* flag : {ui_.ImgENG, ui_.ImgRUS}) {
    flag->setCursor(Qt::PointingHandCursor);
  }
  ui_.lblSelect =
      MakeLabel(this, QStringLiteral("lblSelect"), QStringLiteral("язык"), 128, 368, ArialPt(8));
  ui_.cbPort->setFocus();
}

void TLogo::BuildActions() {
  struct Binding {
    const char* name;
    const char* caption;
    Qt::Key key;
    void (TLogo::*handler)();
  };
  const Binding bindings[] = {
      {"Action1", "Com port", Qt::Key_F9, &TLogo::cbPortChange},
      {"Action4", "Form end", Qt::Key_F10, &TLogo::FormClick},
      {"Action2", "Lang eng", Qt::Key_F11, &TLogo::ImgRUSClick},
      {"Action3", "Lang rus", Qt::Key_F12, &TLogo::ImgENGClick},
  };
  for (const Binding& binding : bindings) {
    auto* action = new QAction(QString::fromLatin1(binding.caption), this);
    action->setObjectName(QString::fromLatin1(binding.name));
    action->setShortcut(binding.key);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, handler = binding.handler] {
      mainForm_.RunHandler([this, handler] { (this->*handler)(); });
    });
    addAction(action);
  }
}

void TLogo::FormCreate() {
  ui_.Label2->setCursor(Qt::PointingHandCursor);
  ui_.Label5->setCursor(Qt::PointingHandCursor);
  // An absent, unreadable or unknown value means English.
  const language::Language stored = language::FromStored(store_.ReadLanguage().toStdString());
  mainForm_.State().lblLand = std::string(language::Code(stored));
  mainForm_.ApplyLanguage(LanguageMoment::StartUp, &languageTargets_);
}

void TLogo::ImgRUSClick() {
  SwitchLanguage(language::Language::English);
}

void TLogo::ImgENGClick() {
  SwitchLanguage(language::Language::Russian);
}

void TLogo::SwitchLanguage(language::Language to) {
  // Stored at once (before the texts change), and again at every closing.
  const std::string_view code = language::Code(to);
  store_.WriteLanguage(QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())));
  mainForm_.SwitchLanguage(to, &languageTargets_);
}

void TLogo::Timer1Timer() {
  if (isVisible()) done(QDialog::Accepted);
}

void TLogo::cbPortChange() {
  const int index = ui_.cbPort->currentIndex();
  MainWindowState& state = mainForm_.State();
  if (index <= 0) {
    ui_.LblCOM->setText(QStringLiteral("COM  1"));
    state.LblCOM = "0";
    state.LblCOMHint = "Auto";
  } else {
    state.LblCOM = std::to_string(index);
    state.LblCOMHint = "Manual";
  }
  ui_.LblCOM->setToolTip(QString::fromStdString(state.LblCOMHint));
  mainForm_.Link().SetManualPort(index <= 0 ? 0 : index);
}

QUrl TLogo::MailUrl() {
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  url.setPath(SupportEmail());
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("x-priority"), QStringLiteral("normal"));
  query.addQueryItem(QStringLiteral("subject"), QStringLiteral("HELP \"Chromalyst\""));
  url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
  return url;
}

void TLogo::OpenLink(const QUrl& url) {
  // A click restarts the countdown: the window stays while the user reads.
  timer1_.stop();
  // The address is handed over whole, never to a shell; a failure is not reported.
  if (openUrl_) openUrl_(url);
  timer1_.start();
}

void TLogo::Label2Click() {
  OpenLink(MailUrl());
}

void TLogo::Label4Click() {
  OpenLink(QUrl(SecondWebAddress()));
}

void TLogo::Label5Click() {
  OpenLink(QUrl(WebAddress()));
}

void TLogo::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  // The press of Ctrl itself may come without the Ctrl flag (X11 reports the
  // state before the key); Ctrl is held all the same.
  if (!modifiers.testFlag(Qt::ControlModifier) && key != Qt::Key_Control) {
    FormClick();
    return;
  }
  if (key == Qt::Key_T) LineFanOverlay::ShowOn(screen());
}

void TLogo::ShowAbout() {
  // Setting the interval restarts the countdown.
  timer1_.setInterval(AboutIntervalMs);
  exec();
}

void TLogo::done(int result) {
  if (!isVisible()) return;
  // Every closing stores the language.
  store_.WriteLanguage(QString::fromStdString(mainForm_.State().lblLand));
  QDialog::done(result);
}

void TLogo::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred on the desktop, not on the main window.
  if (QScreen* desktop = screen()) {
    move(desktop->availableGeometry().center() - rect().center());
  }
  ui_.cbPort->setFocus();
}

void TLogo::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  // Presses that a label, a flag or the title band pass on are clicks on
  // that element, not on the window.
  if (event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr) {
    FormClick();
  }
}

bool TLogo::LinkEvent(QLabel* link, QEvent* event) {
  int points = 0;
  switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
      points = LinkHoverPt;
      break;
    case QEvent::Leave:
      points = LinkRestPt;
      break;
    default:
      return false;
  }
  if (link->font().pointSize() != points) {
    QFont font = link->font();
    font.setPointSize(points);
    link->setFont(font);
  }
  return false;
}

bool TLogo::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    // Only the first receiver: a key the control ignores comes by again on
    // its way up to the window.
    QWidget* first = focusWidget() != nullptr ? focusWidget() : this;
    if (widget->window() == this && widget == first) {
      const auto* key = static_cast<QKeyEvent*>(event);
      mainForm_.RunHandler([&] { FormKeyDown(key->key(), key->modifiers()); });
    }
    // The key still reaches the control: an arrow key moves the port choice.
    return false;
  }
  if (type == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == ui_.Image3 || watched == ui_.Memo1->viewport()) {
      FormClick();
      return true;
    }
  }
  if (type == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    void (TLogo::*handler)() = nullptr;
    if (watched == ui_.ImgENG) handler = &TLogo::ImgENGClick;
    if (watched == ui_.ImgRUS) handler = &TLogo::ImgRUSClick;
    if (watched == ui_.Label2) handler = &TLogo::Label2Click;
    if (watched == ui_.Label4) handler = &TLogo::Label4Click;
    if (watched == ui_.Label5) handler = &TLogo::Label5Click;
    if (handler != nullptr) {
      mainForm_.RunHandler([this, handler] { (this->*handler)(); });
      return true;
    }
  }
  if (watched == ui_.Label2 || watched == ui_.Label4 || watched == ui_.Label5) {
    return LinkEvent(static_cast<QLabel*>(watched), event);
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace chromalyst::shell
