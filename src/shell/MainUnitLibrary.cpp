// The main window's part of the measurement library: the capture bar and its
// recording, the Capture and Library commands on their keys, the library
// window, and a stored measurement shown as if it had just arrived.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "link/FrameCodec.h"
#include "measurement/ui/LiveDisplay.h"
#include "shell/Dialogs.h"
#include "shell/MainUnit.h"
#include "store/TimeText.h"
#include "store/ui/CaptureBar.h"
#include "store/ui/LibraryChoice.h"
#include "store/ui/RecordingSession.h"
#include "store/ui/TLibraryForm.h"

namespace chromalyst::shell {

void TMainForm::WireLibrary() {
  recordingTap_ = std::make_unique<FrameConsumerFunction>(
      [this](const ReceivedFrame& frame) { RecordFrameRead(frame); });
  libraryChoice_ = new store::ui::LibraryChoice(this);
  recording_ = new store::ui::RecordingSession(libraryChoice_->Current(), this);
  captureBar_ = new store::ui::CaptureBar(this, *recording_);
  store::ui::LibraryHooks hooks;
  hooks.showInMainWindow = [this](const store::Measurement& m) {
    RunHandler([&] { ShowStoredMeasurement(m); });
  };
  libraryForm_ = new store::ui::TLibraryForm(this, dialogs_, *libraryChoice_, std::move(hooks));
  libraryForm_->SetFormatSettings(display_->FormatSettings());

  connect(libraryChoice_, &store::ui::LibraryChoice::Changed, this,
          [this] { recording_->SetLocation(libraryChoice_->Current()); });
  connect(recording_, &store::ui::RecordingSession::Stored, libraryForm_,
          [this](int count) { libraryForm_->NotifyStored(count); });

  commands_.Set(MainCommand::Capture, [this] { CaptureShownFrame(); });
  commands_.Set(MainCommand::Library, [this] { libraryForm_->ShowLibrary(); });
  OnClick(captureBar_->btnCapture, [this] { commands_.Run(MainCommand::Capture); });
  connect(captureBar_->EdtSample, &QLineEdit::returnPressed, this,
          [this] { RunHandler([this] { commands_.Run(MainCommand::Capture); }); });
  connect(captureBar_->actOpenLibrary, &QAction::triggered, this,
          [this] { RunHandler([this] { commands_.Run(MainCommand::Library); }); });
  connect(captureBar_->actChooseLibrary, &QAction::triggered, this,
          [this] { RunHandler([this] { libraryForm_->ChooseLibrary(); }); });
}

int TMainForm::ContentHeight() const {
  return height() - store::ui::CaptureBar::kHeight;
}

store::CapturedFrame TMainForm::Captured(std::vector<std::uint8_t> bytes) {
  // The device behind the port, named once a run: finding its stable name
  // reads folders, too slow for every frame.
  if (portName_.empty()) portName_ = comPort_->DeviceIdentity(comPort_->ComNumber());
  store::CapturedFrame frame;
  frame.bytes = std::move(bytes);
  frame.takenAtMs = store::NowUtcMs();
  frame.sample = captureBar_->SampleName();
  frame.port = portName_;
  return frame;
}

void TMainForm::KeepGoodFrame(std::span<const std::uint8_t, FrameBodySize> body) {
  shownFrame_.assign(FrameMarker.begin(), FrameMarker.end());
  shownFrame_.insert(shownFrame_.end(), body.begin(), body.end());
}

void TMainForm::RecordFrameRead(const ReceivedFrame& frame) {
  // At line rate the display skips frames; the recording takes each good one read.
  if (!recording_->Recording() || !frame.complete || !frame.checksumOk) return;
  std::vector<std::uint8_t> bytes(FrameMarker.begin(), FrameMarker.end());
  bytes.insert(bytes.end(), frame.body.begin(), frame.body.end());
  recording_->Offer(Captured(std::move(bytes)));
}

void TMainForm::CaptureShownFrame() {
  if (shownFrame_.empty()) {
    captureBar_->ShowNoFrame();
    return;
  }
  recording_->Capture(Captured(shownFrame_));
}

void TMainForm::ShowStoredMeasurement(const store::Measurement& measurement) {
  if (measurement.frame.size() != FrameSize) return;
  std::array<std::uint8_t, FrameBodySize> body{};
  std::copy(measurement.frame.begin() + FrameMarker.size(), measurement.frame.end(), body.begin());
  if (OnBeforeProcessing() != RunDecision::Continue) return;
  ShowFrameBody(body, true);
  // What Capture stores is a frame from the instrument, not this one.
  shownFrame_.clear();
}

}  // namespace chromalyst::shell
