/*
 * Keeps one Recorder for the chosen location. EnsureRecorder creates it on demand and
 * CloseRecorder tears it down, and the recorder's callbacks are turned into queued calls to
 * Reported on this object's thread. Each recorder gets its own Relay tagged with a generation
 * number, and both EnsureRecorder and CloseRecorder bump generation_. Reports from a closed
 * recorder therefore still add to the stored count but no longer change the health, waiting count
 * or problem. Failed is the one path that marks the session Stopped, turns recording off and
 * signals the change.
 */
#include "store/ui/RecordingSession.h"

namespace chromalyst::store::ui {

class RecordingSession::Relay final : public RecorderListener {
 public:
  Relay(RecordingSession& session, int generation) : session_(session), generation_(generation) {}

  void OnStored(std::span<const Measurement> stored, const RecorderCounts& counts) override {
    // A stored report carries no reachability, so it never changes the health, only the stored and
    // waiting counts.
    Post({generation_, static_cast<int>(stored.size()), counts.waiting, std::nullopt, false, {}});
  }
  void OnServer(bool reachable, const std::string& text, const RecorderCounts& counts) override {
    Post({generation_, 0, counts.waiting, reachable, false, QString::fromStdString(text)});
  }
  void OnFailed(Failure, const std::string& text, const RecorderCounts& counts) override {
    Post({generation_, 0, counts.waiting, std::nullopt, true, QString::fromStdString(text)});
  }

 private:
  void Post(Report report) {
    // The lambda holds a pointer to the session and a copy of the report, and runs on the
    // session's thread after this call returns. Because the session is the context object, Qt
    // drops the call if the session is destroyed first.
    QMetaObject::invokeMethod(
        &session_, [session = &session_, report] { session->Reported(report); },
        Qt::QueuedConnection);
  }

  RecordingSession& session_;
  const int generation_;
};

RecordingSession::RecordingSession(Location where, QObject* parent)
    : QObject(parent), where_(std::move(where)) {}

RecordingSession::~RecordingSession() {
  CloseRecorder();
}

void RecordingSession::SetLocation(const Location& where) {
  CloseRecorder();
  where_ = where;
  health_ = RecordingHealth::Fine;
  problem_.clear();
  // The old recorder is closed first, so frames already handed in go to the old location. With
  // recording on, the new library is opened at once; if that fails, recording ends here.
  if (recording_ && !EnsureRecorder()) recording_ = false;
  emit StateChanged();
}

bool RecordingSession::EnsureRecorder() {
  // A Stopped recorder is replaced on next use, so a capture or switching on again retries after a
  // failure.
  if (recorder_ && health_ != RecordingHealth::Stopped) return true;
  CloseRecorder();
  RecorderOptions options;
  options.where = where_;
  // The relay is created before the recorder, which is given a reference to it. Bumping the
  // generation makes this recorder's reports count as current.
  relay_ = std::make_unique<Relay>(*this, ++generation_);
  try {
    recorder_ = std::make_unique<Recorder>(options, *relay_);
  } catch (const std::exception& e) {
    Failed(QString::fromUtf8(e.what()));
    return false;
  }
  health_ = RecordingHealth::Fine;
  problem_.clear();
  return true;
}

void RecordingSession::CloseRecorder() {
  if (!recorder_) return;
  // The generation is bumped before Stop, so the last reports Stop queues carry the old generation
  // and add only to stored_.
  ++generation_;
  recorder_->Stop();  // what it holds is stored; its last reports come queued
  recorder_.reset();
  relay_.reset();
  // waiting_ counted the closed recorder's spool, so it is zeroed; later reports of the old
  // generation leave it alone.
  waiting_ = 0;
}

void RecordingSession::Finish() {
  recording_ = false;
  CloseRecorder();
}

bool RecordingSession::Capture(CapturedFrame frame) {
  if (!EnsureRecorder()) return false;
  const bool taken = recorder_->Add(std::move(frame));
  // A refused frame marks the session Stopped. The empty text is used only when there is no
  // problem text to keep.
  if (!taken && problem_.isEmpty()) Failed({});
  return taken;
}

bool RecordingSession::SetRecording(bool on) {
  if (on == recording_) return true;
  if (on && !EnsureRecorder()) {
    emit StateChanged();
    return false;
  }
  recording_ = on;
  // Clearing the last time makes the first frame offered after switching always due.
  lastRecordedMs_.reset();
  emit StateChanged();
  return true;
}

bool RecordingSession::Offer(const CapturedFrame& frame) {
  // Unlike Capture, Offer never opens a recorder; it relies on SetRecording having done so.
  if (!recording_ || !recorder_) return false;
  // A frame less than everyMs_ after the last recorded one is skipped. For example, with everyMs_
  // 5000 and the last frame at 10000, a frame at 14999 is skipped and one at 15000 is taken. A
  // frame older than the last one is taken, so a clock step backwards cannot block recording.
  if (everyMs_ > 0 && lastRecordedMs_ && frame.takenAtMs >= *lastRecordedMs_ &&
      frame.takenAtMs - *lastRecordedMs_ < everyMs_) {
    return false;
  }
  if (!recorder_->Add(frame)) return false;  // failed: its report is on the way
  lastRecordedMs_ = frame.takenAtMs;
  return true;
}

void RecordingSession::Failed(const QString& problem) {
  health_ = RecordingHealth::Stopped;
  problem_ = problem;
  recording_ = false;
  emit StateChanged();
}

void RecordingSession::Reported(const Report& report) {
  // What a closed recorder stored counts all the same; its health does not.
  stored_ += static_cast<std::uint64_t>(report.stored);
  // Only the current recorder's reports may change waiting_, the health or the problem.
  if (report.generation == generation_) {
    waiting_ = report.waiting;
    if (report.failed) {
      Failed(report.text);
    } else if (report.reachable && health_ != RecordingHealth::Stopped) {
      health_ = *report.reachable ? RecordingHealth::Fine : RecordingHealth::ServerAway;
      problem_ = *report.reachable ? QString() : report.text;
    }
  }
  // Stored is emitted for every generation, matching what stored_ counts.
  if (report.stored > 0) emit Stored(report.stored);
  emit StateChanged();
}

}  // namespace chromalyst::store::ui
