// What the main window does for the instrument link besides the status it
// shows (the link status view has shown that before these calls).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "compare/ui/ReferenceView.h"
#include "diagrams/ui/DiagramSet.h"
#include "measurement/ui/LiveDisplay.h"
#include "measurement/ui/NumbersPanel.h"
#include "platform/chart/TChart.h"
#include "quality/ui/TLightQualityForm.h"
#include "shell/Dialogs.h"
#include "shell/MainUnit.h"
#include "shell/StatusLog.h"

namespace chromalyst::shell {

void TMainForm::OnSearchStarted() {
  portName_.clear();  // the instrument may come back on another device
  display_->ResetDisplay();
  diagrams_->ShowAreaJudgement(std::nullopt);
  reference_->ShowView();
}

void TMainForm::OnSearchFinished() {
  if (state_.lblVisual == "0") {
    display_->Elements().Graph->Clear();
  }
}

void TMainForm::OnReceiving() {
  diagrams_->ComboBox1()->setEnabled(true);
}

RunDecision TMainForm::OnBeforeProcessing() {
  // BtnMode follows the view before the selection, which may end the run;
  // the frame's own steps (clearing Graph in the text view) come with it.
  display_->Elements().text.BtnMode->setVisible(state_.lblVisual == "0");
  if (diagrams_->ApplyDiagramSelection() == diagrams::SelectionOutcome::RunEnded) {
    return RunDecision::EndRun;
  }
  return RunDecision::Continue;
}

// The display path: the frames the paced link shows. The consumers of data
// (the status log among them) get every frame from the link itself.
bool TMainForm::OnFrameBody(std::span<const std::uint8_t, FrameBodySize> body, bool complete) {
  const bool good = ShowFrameBody(body, complete);
  if (good) KeepGoodFrame(body);
  return good;
}

bool TMainForm::ShowFrameBody(std::span<const std::uint8_t, FrameBodySize> body, bool complete) {
  // A body cut short is judged by its checksum like any other.
  const bool good = display_->OnFrameBody(body, complete);
  if (good) lightQuality_->OfferFrame(state_.Frame.measurement);
  if (good) reference_->OfferFrame(body);
  JudgeMeasuredPoint(good);
  return good;
}

void TMainForm::OnBodyTimedOut() {
  display_->Elements().Series6->Clear();
  display_->Elements().Graph->Clear();
}

void TMainForm::OnGaveUp() {
  OnBodyTimedOut();
  diagrams_->ComboBox1()->setEnabled(false);
  numbers_->btnCRI->setEnabled(false);
  numbers_->btnOpen->setEnabled(false);
}

void TMainForm::OnRunError(const std::string& what) {
  ShowErrorReport(dialogs_, this, QString::fromStdString(what));
}

}  // namespace chromalyst::shell
