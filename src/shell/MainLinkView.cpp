// What the main window shows for the instrument link.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string_view>

#include "diagrams/ui/DiagramSet.h"
#include "link/FrameCodec.h"
#include "link/LinkTexts.h"
#include "measurement/ui/LiveDisplay.h"
#include "platform/chart/TChart.h"
#include "shell/Dialogs.h"
#include "shell/Elements.h"
#include "shell/MainUnit.h"
#include "shell/StatusLog.h"

namespace chromalyst::shell {

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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

void TMainForm::ClearSeries(const char* name) {
  if (auto* series = diagrams_->Series(QString::fromLatin1(name))) {
    series->Clear();
  }
}

void TMainForm::OnSearchStarted() {
  const bool english = English();
  QLabel* status = Element<QLabel>("lblStatus");
  SetTextColour(status, Qt::blue);
  status->setText(FromUtf8(LinkStatusText(LinkStatus::Searching, state_.lblLand)));
  if (statusLog_ != nullptr) {
    statusLog_->Status(LinkStatus::Searching);
    statusLog_->Colour(StatusColour::Blue);
  }
  Element<QLabel>("lblLumStr")
      ->setText(english ? QStringLiteral("Luminance:") : QStringLiteral("Яркость:"));
  Element<QLabel>("lblcd_m")->setText(english ? QStringLiteral("cd/m") : QStringLiteral("кд/м"));
  Element<QLineEdit>("EdtTc")->setText(english ? QStringLiteral("Is not defined...")
                                               : QStringLiteral("Не определена..."));
  Element<QLabel>("lblTc")->setText(english ? QStringLiteral("Tcc") : QStringLiteral("Тц"));
  display_->ResetDisplay();
  diagrams_->ShowAreaJudgement(std::nullopt);
}

void TMainForm::OnStatus(LinkStatus status, StatusColour colour) {
  QLabel* label = Element<QLabel>("lblStatus");
  label->setText(FromUtf8(LinkStatusText(status, state_.lblLand)));
  SetTextColour(label, ToColour(colour));
  if (statusLog_ != nullptr) {
    statusLog_->Status(status);
    statusLog_->Colour(colour);
  }
}

void TMainForm::OnStatusColour(StatusColour colour) {
  SetTextColour(Element<QLabel>("lblStatus"), ToColour(colour));
  if (statusLog_ != nullptr) statusLog_->Colour(colour);
}

void TMainForm::OnIndicator(Indicator indicator) {
  Element<QLabel>("ImgGreen")
      ->setVisible(indicator == Indicator::Green || indicator == Indicator::All);
  Element<QLabel>("ImgRed")->setVisible(indicator == Indicator::Red || indicator == Indicator::All);
  Element<QLabel>("ImgBlack")
      ->setVisible(indicator == Indicator::Black || indicator == Indicator::All);
}

void TMainForm::OnPortShown(int port) {
  Element<QLineEdit>("COMEdit")->setText(QString::number(port));
  if (statusLog_ != nullptr) statusLog_->Port(port);
}

void TMainForm::OnPortKnown(int port) {
  Element<QLabel>("ImgCOM")->setToolTip(QString::fromStdString(PortHintText(port)));
}

void TMainForm::OnSearchFinished() {
  if (state_.lblVisual == "0") {
    ClearSeries("Graph");
  }
}

void TMainForm::OnReceiving() {
  diagrams_->ComboBox1()->setEnabled(true);
  // Frames flow: an earlier open failure no longer applies.
  Element<QLabel>("lblStatus")->setToolTip({});
}

RunDecision TMainForm::OnBeforeProcessing() {
  // BtnMode follows the view before the selection, which may end the run;
  // the frame's own steps (clearing Graph in the text view) come with it.
  if (QWidget* mode = diagrams_->Chart()->findChild<QWidget*>(QStringLiteral("BtnMode"))) {
    mode->setVisible(state_.lblVisual == "0");
  }
  if (diagrams_->ApplyDiagramSelection() == diagrams::SelectionOutcome::RunEnded) {
    return RunDecision::EndRun;
  }
  return RunDecision::Continue;
}

bool TMainForm::OnFrameBody(std::span<const std::uint8_t, FrameBodySize> body, bool complete) {
  // A body cut short is judged by its checksum like any other.
  const bool good = display_->OnFrameBody(body, complete);
  JudgeMeasuredPoint(good);
  if (statusLog_ != nullptr) statusLog_->Frame(good, complete, state_.Frame.measurement);
  return good;
}

void TMainForm::OnBodyTimedOut() {
  ClearSeries("Series6");
  ClearSeries("Graph");
}

void TMainForm::OnGaveUp() {
  ClearSeries("Series6");
  ClearSeries("Graph");
  diagrams_->ComboBox1()->setEnabled(false);
  Element<QPushButton>("btnCRI")->setEnabled(false);
  Element<QPushButton>("btnOpen")->setEnabled(false);
}

void TMainForm::OnPortOpenFailed(int port, const std::string& reason) {
  const bool english = English();
  QString hint = (english ? QStringLiteral("COM %1 cannot be opened: %2")
                          : QStringLiteral("Порт COM %1 не открывается: %2"))
                     .arg(port)
                     .arg(QString::fromStdString(reason));
  // The port's own text names missing rights; say how to get them once.
  const QString lowered = QString::fromStdString(reason).toLower();
  if (lowered.contains(QStringLiteral("permission")) &&
      !lowered.contains(QStringLiteral("dialout"))) {
    hint += english ? QStringLiteral(
                          "\nSerial ports need membership of the group \"dialout\": "
                          "sudo usermod -aG dialout $USER, then log in again.")
                    : QStringLiteral(
                          "\nДля доступа к портам нужна группа \"dialout\": "
                          "sudo usermod -aG dialout $USER, затем войти заново.");
  }
  Element<QLabel>("lblStatus")->setToolTip(hint);
}

void TMainForm::OnRunError(const std::string& what) {
  ShowErrorReport(dialogs_, this, QString::fromStdString(what));
}

}  // namespace chromalyst::shell
