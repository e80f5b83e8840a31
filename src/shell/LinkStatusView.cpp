/*
 * Builds the link group's widgets on the status panel and stands between the device link and the
 * next listener. Status, colour, indicator and port calls update these widgets, and the status log
 * if one is set, before being passed on. The frame, timeout and error calls pass straight through
 * to next_, and the open-failure call only sets a hint first. Texts are looked up through
 * lblLand_, a reference read on each call, so a language switch shows from the next status on.
 */
#include "shell/LinkStatusView.h"

#include <QLabel>
#include <QLineEdit>
#include <string_view>

#include "link/LinkTexts.h"
#include "shell/Elements.h"
#include "shell/LanguageTable.h"
#include "shell/StatusLog.h"

namespace chromalyst::shell {

namespace {

// StatusColour::Black breaks out to the shared black return.
QColor ToColour(StatusColour colour) {
  switch (colour) {
    case StatusColour::Blue:
      return Qt::blue;
    case StatusColour::Green:
      return Green;
    case StatusColour::Red:
      return Qt::red;
    case StatusColour::Black:
      break;
  }
  return Qt::black;
}

}  // namespace

// lblLand_ and next_ are held by reference, so the window's language string and the next listener
// must outlive this view.
LinkStatusView::LinkStatusView(QWidget* panel, const std::string& lblLand,
                               IDeviceLinkListener& next)
    : lblLand_(lblLand), next_(next) {
  const QFont font = ArialPt(8);
  lblStatusStr = MakeLabel(panel, QStringLiteral("lblStatusStr"),
                           QStringLiteral("Connection status:"), 15, 64, font);
  // Fixed size: a long status text is cut off rather than running under the
  // port picture.
  lblStatus = MakeLabel(panel, QStringLiteral("lblStatus"), QStringLiteral("Search for devices.."),
                        15, 84, ArialPx(16, true), Navy);
  FixLabelSize(lblStatus, 150, 19);
  // One place, three pictures; later siblings are drawn above earlier ones,
  // so black lies above red above green.
  ImgGreen = MakePicture(panel, QStringLiteral("ImgGreen"), QStringLiteral(":/icons/led-green.svg"),
                         135, 20, 20, 20);
  // Green and red start hidden, so only black shows until OnIndicator.
  ImgGreen->hide();
  ImgRed = MakePicture(panel, QStringLiteral("ImgRed"), QStringLiteral(":/icons/led-red.svg"), 135,
                       20, 20, 20);
  ImgRed->hide();
  ImgBlack = MakePicture(panel, QStringLiteral("ImgBlack"), QStringLiteral(":/icons/led-black.svg"),
                         135, 20, 20, 20);
  ImgCOM = MakePicture(panel, QStringLiteral("ImgCOM"), QStringLiteral(":/icons/port.svg"), 170, 12,
                       33, 33);
  ImgCOM->setCursor(Qt::CrossCursor);
  // The starting hint; OnPortKnown replaces it with the port's own text.
  ImgCOM->setToolTip(QStringLiteral("СОМ 0"));
  MakeLabel(panel, QStringLiteral("COMLabel"), QStringLiteral("COM"), 218, 27, ArialPx(11, true),
            Navy);
  COMEdit = MakeEdit(panel, QStringLiteral("COMEdit"), QStringLiteral("0"), 249, 24, 25, 24, font,
                     Qt::black);
}

// Looks the text up for the status's key in the current language, then sets the colour; the log
// receives the status after its colour.
void LinkStatusView::ShowStatus(LinkStatus status, StatusColour colour) {
  lblStatus->setText(LanguageText(LinkStatusTextKey(status), lblLand_));
  ShowColour(colour);
  if (statusLog_ != nullptr) statusLog_->Status(status);
}

void LinkStatusView::ShowColour(StatusColour colour) {
  SetTextColour(lblStatus, ToColour(colour));
  if (statusLog_ != nullptr) statusLog_->Colour(colour);
}

void LinkStatusView::OnSearchStarted() {
  // A new search always shows the searching text in blue before the window hears of it.
  ShowStatus(LinkStatus::Searching, StatusColour::Blue);
  next_.OnSearchStarted();
}

void LinkStatusView::OnStatus(LinkStatus status, StatusColour colour) {
  ShowStatus(status, colour);
  next_.OnStatus(status, colour);
}

void LinkStatusView::OnStatusColour(StatusColour colour) {
  ShowColour(colour);
  next_.OnStatusColour(colour);
}

void LinkStatusView::OnIndicator(Indicator indicator) {
  // Each picture shows for its own value or for All, which shows all three together.
  ImgGreen->setVisible(indicator == Indicator::Green || indicator == Indicator::All);
  ImgRed->setVisible(indicator == Indicator::Red || indicator == Indicator::All);
  ImgBlack->setVisible(indicator == Indicator::Black || indicator == Indicator::All);
  next_.OnIndicator(indicator);
}

void LinkStatusView::OnPortShown(int port) {
  COMEdit->setText(QString::number(port));
  // The log sees the port only if one was set through SetStatusLog.
  if (statusLog_ != nullptr) statusLog_->Port(port);
  next_.OnPortShown(port);
}

void LinkStatusView::OnPortKnown(int port) {
  ImgCOM->setToolTip(QString::fromStdString(PortHintText(port)));
  next_.OnPortKnown(port);
}

void LinkStatusView::OnSearchFinished() {
  next_.OnSearchFinished();
}

void LinkStatusView::OnReceiving() {
  // Frames flow: an earlier open failure no longer applies.
  lblStatus->setToolTip({});
  next_.OnReceiving();
}

RunDecision LinkStatusView::OnBeforeProcessing() {
  // The decision is entirely next_'s; this view adds nothing to it.
  return next_.OnBeforeProcessing();
}

bool LinkStatusView::OnFrameBody(std::span<const std::uint8_t, FrameBodySize> body, bool complete) {
  return next_.OnFrameBody(body, complete);
}

void LinkStatusView::OnBodyTimedOut() {
  next_.OnBodyTimedOut();
}

void LinkStatusView::OnGaveUp() {
  next_.OnGaveUp();
}

void LinkStatusView::OnPortOpenFailed(int port, const std::string& reason) {
  // The port fills the table text's lowest-numbered placeholder and the reason fills the next one.
  QString hint = LanguageText(language::Text::PortCannotBeOpened, lblLand_)
                     .arg(port)
                     .arg(QString::fromStdString(reason));
  // The port's own text names missing rights; say how to get them once.
  const QString lowered = QString::fromStdString(reason).toLower();
  // For example, the reason "Permission denied" gets the dialout advice appended; a reason that
  // already names dialout does not.
  if (lowered.contains(QStringLiteral("permission")) &&
      !lowered.contains(QStringLiteral("dialout"))) {
    hint += LanguageText(language::Text::PortNeedsDialout, lblLand_);
  }
  // The hint stays on the status line until OnReceiving clears it.
  lblStatus->setToolTip(hint);
  next_.OnPortOpenFailed(port, reason);
}

void LinkStatusView::OnRunError(const std::string& what) {
  next_.OnRunError(what);
}

}  // namespace chromalyst::shell
