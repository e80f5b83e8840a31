/*
 * Builds one row of widgets for capturing and recording and ties the Record switch and the
 * interval box to a RecordingSession. Toggling the switch passes the interval and the new state to
 * the session. The session's StateChanged and Stored signals bring the switch and the status label
 * back in line with it. ShowState builds the status text from the session's count, health and
 * location plus the noFrame_ flag, and SetLanguage sets every text again. btnCapture and the two
 * actions get no handler of their own here.
 */
#include "store/ui/CaptureBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "platform/language/Texts.h"
#include "store/ui/LibraryColumns.h"
#include "store/ui/Named.h"
#include "store/ui/RecordingSession.h"

namespace chromalyst::store::ui {
namespace {

using language::Text;

}  // namespace

CaptureBar::CaptureBar(QWidget* window, RecordingSession& session)
    : QFrame(window), session_(session) {
  setObjectName(QStringLiteral("CaptureBar"));
  setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  // Every widget is parented to the bar or to its menu, so Qt deletes them together with it.
  lblSample = Named(new QLabel(this), "lblSample");
  EdtSample = Named(new QLineEdit(this), "EdtSample");
  EdtSample->setMaxLength(200);
  EdtSample->setMinimumWidth(180);
  lblSample->setBuddy(EdtSample);
  btnCapture = Named(new QPushButton(this), "btnCapture");
  btnRecord = Named(new QPushButton(this), "btnRecord");
  btnRecord->setCheckable(true);
  lblEvery = Named(new QLabel(this), "lblEvery");
  SpinEvery = Named(new QSpinBox(this), "SpinEvery");
  // Seconds between recorded readings, from 0 up to a day; at 0 the box shows the special-value
  // text set in SetLanguage instead of a number.
  SpinEvery->setRange(0, 24 * 3600);
  SpinEvery->setMinimumWidth(100);
  lblRecordStatus = Named(new QLabel(this), "lblRecordStatus");
  lblRecordStatus->setMinimumWidth(120);
  lblRecordStatus->setTextFormat(Qt::PlainText);
  btnLibrary = Named(new QToolButton(this), "btnLibrary");
  btnLibrary->setPopupMode(QToolButton::MenuButtonPopup);
  btnLibrary->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* menu = Named(new QMenu(btnLibrary), "MenuLibrary");
  actOpenLibrary = Named(menu->addAction(QString()), "actOpenLibrary");
  actChooseLibrary = Named(menu->addAction(QString()), "actChooseLibrary");
  btnLibrary->setMenu(menu);
  // MenuButtonPopup gives the button an arrow that opens the menu; a click on its face triggers
  // the open action, so the face and the first menu entry do the same thing.
  connect(btnLibrary, &QToolButton::clicked, actOpenLibrary, &QAction::trigger);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 2, 6, 2);
  row->setSpacing(6);
  row->addWidget(lblSample);
  // The sample field and the status label share the spare width, two parts to three.
  row->addWidget(EdtSample, 2);
  row->addWidget(btnCapture);
  row->addSpacing(12);
  row->addWidget(btnRecord);
  row->addWidget(lblEvery);
  row->addWidget(SpinEvery);
  row->addSpacing(12);
  row->addWidget(lblRecordStatus, 3);
  row->addWidget(btnLibrary);

  connect(btnRecord, &QPushButton::toggled, this, [this](bool on) {
    // The interval is set first, so a recording that starts now uses the box's value; it is
    // converted to milliseconds in 64 bits.
    session_.SetEveryMs(std::int64_t{SpinEvery->value()} * 1000);
    // Refused when the library cannot be opened: the switch goes back.
    if (!session_.SetRecording(on)) btnRecord->setChecked(false);
    // Unchecking the switch above emits toggled again, so this handler runs a second time with on
    // false before going on. In both runs the no-frame warning of an earlier capture is cleared.
    noFrame_ = false;
    ShowState();
  });
  // Changes made while recording reach the session at once, not only at the next toggle.
  connect(SpinEvery, &QSpinBox::valueChanged, this,
          [this](int seconds) { session_.SetEveryMs(std::int64_t{seconds} * 1000); });
  connect(&session_, &RecordingSession::StateChanged, this, [this] {
    // The recording stopped by itself (a full disk): the switch follows.
    if (btnRecord->isChecked() && !session_.Recording()) btnRecord->setChecked(false);
    ShowState();
  });
  // Only the flag changes here; the label shows it at the next ShowState.
  connect(&session_, &RecordingSession::Stored, this, [this] { noFrame_ = false; });
  // This comes last in the constructor because it ends in ShowState, which reads every widget and
  // the session.
  SetLanguage(language_);
}

void CaptureBar::SetLanguage(language::Language lang) {
  language_ = lang;
  lblSample->setText(LibraryText(Text::CaptureSampleCaption, lang));
  EdtSample->setToolTip(LibraryText(Text::CaptureSampleHint, lang));
  btnCapture->setText(LibraryText(Text::CaptureButton, lang));
  btnCapture->setToolTip(LibraryText(Text::CaptureHint, lang));
  btnRecord->setText(LibraryText(Text::RecordButton, lang));
  btnRecord->setToolTip(LibraryText(Text::RecordHint, lang));
  lblEvery->setText(LibraryText(Text::RecordEveryCaption, lang));
  SpinEvery->setSpecialValueText(LibraryText(Text::RecordEveryFrame, lang));
  SpinEvery->setSuffix(LibraryText(Text::RecordEverySuffix, lang));
  btnLibrary->setText(LibraryText(Text::LibraryButton, lang));
  btnLibrary->setToolTip(LibraryText(Text::LibraryButtonHint, lang));
  // The tab puts F12 in the menu's shortcut column; this is only text, and no key is bound here.
  actOpenLibrary->setText(LibraryText(Text::LibraryMenuOpen, lang) + QStringLiteral("\tF12"));
  actChooseLibrary->setText(LibraryText(Text::LibraryMenuChoose, lang));
  // The status text depends on the language too, so it is rebuilt.
  ShowState();
}

std::string CaptureBar::SampleName() const {
  return EdtSample->text().trimmed().toStdString();
}

void CaptureBar::ShowNoFrame() {
  noFrame_ = true;
  ShowState();
}

void CaptureBar::ShowState() {
  QString text = LibraryText(Text::RecordStoredCount, language_).arg(session_.StoredThisRun());
  QString problem;
  QColor colour = Qt::black;
  // The count always shows, and a problem is added according to health: the no-frame note only
  // while healthy, the waiting figure while the server is away, and the session's reason once
  // stopped.
  switch (session_.Health()) {
    case RecordingHealth::Fine:
      if (noFrame_) {
        problem = LibraryText(Text::RecordNoFrame, language_);
        colour = QColor(160, 80, 0);
      }
      break;
    case RecordingHealth::ServerAway:
      problem = LibraryText(Text::RecordServerAway, language_).arg(session_.Waiting());
      colour = QColor(160, 80, 0);
      break;
    case RecordingHealth::Stopped:
      problem = LibraryText(Text::RecordStopped, language_).arg(session_.Problem());
      colour = Qt::red;
      break;
  }
  if (!problem.isEmpty()) text += QStringLiteral(" \u2014 ") + problem;
  lblRecordStatus->setText(text);
  // The whole text (a long reason, the library) on the hint.
  lblRecordStatus->setToolTip(
      text + QStringLiteral("\n") + LibraryText(Text::LibraryLocationCaption, language_) +
      QStringLiteral(" ") + QString::fromStdString(session_.Where().Shown()));
  // The colour goes through the palette's WindowText role, which a QLabel uses for its text; black
  // clears an earlier warning colour.
  QPalette palette = lblRecordStatus->palette();
  palette.setColor(QPalette::WindowText, colour);
  lblRecordStatus->setPalette(palette);
}

}  // namespace chromalyst::store::ui
