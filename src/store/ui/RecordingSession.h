#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "store/Recorder.h"

namespace chromalyst::store::ui {

enum class RecordingHealth {
  Fine,
  ServerAway,  // PostgreSQL out of reach: frames wait in the spool
  Stopped,     // the library failed; nothing more is stored until asked again
};

// The program's recording into the measurement library. Captures and the
// Record switch hand frames to one Recorder (its own thread, batched
// commits), opened on first use for the library chosen then and kept until
// the choice changes. Everything here runs on the window's thread; what the
// recorder reports arrives here as queued calls.
class RecordingSession final : public QObject {
  Q_OBJECT

 public:
  explicit RecordingSession(Location where, QObject* parent = nullptr);
  ~RecordingSession() override;

  // Where frames go from now on; those handed in so far are stored where
  // they were going first. Recording goes on into the new library.
  void SetLocation(const Location& where);
  const Location& Where() const { return where_; }

  // Stores one frame whatever the Record switch. False when it is not
  // taken: the library cannot be opened or has failed (Problem() says why).
  bool Capture(CapturedFrame frame);

  // The Record switch: while on, every frame offered is stored, or one at
  // most every `everyMs` (by the frames' times) when that is above 0.
  // Switching on opens the library; false when it cannot be opened.
  bool SetRecording(bool on);
  bool Recording() const { return recording_; }
  void SetEveryMs(std::int64_t everyMs) { everyMs_ = everyMs; }
  std::int64_t EveryMs() const { return everyMs_; }
  // Every good frame received; taken when recording and due. Returns whether
  // it was taken.
  bool Offer(const CapturedFrame& frame);

  // Measurements stored in this run of the program, in every library.
  std::uint64_t StoredThisRun() const { return stored_; }
  // PostgreSQL: measurements waiting in the spool for the server.
  std::uint64_t Waiting() const { return waiting_; }
  RecordingHealth Health() const { return health_; }
  // The last failure, for the user; empty while all is well.
  const QString& Problem() const { return problem_; }

  // Stores everything handed in and closes the library (the program ends).
  void Finish();

 signals:
  // Measurements were stored: the library has `count` more.
  void Stored(int count);
  // A count, the health or the switch changed.
  void StateChanged();

 private:
  bool EnsureRecorder();
  void CloseRecorder();
  void Failed(const QString& problem);

  // What one recorder reports, on its thread, handed on to this one queued.
  class Relay;
  struct Report {
    int generation = 0;
    int stored = 0;
    std::uint64_t waiting = 0;
    std::optional<bool> reachable;  // the server went away or came back
    bool failed = false;
    QString text;  // why the server went away, or why recording stopped
  };
  void Reported(const Report& report);

  Location where_;
  std::unique_ptr<Relay> relay_;  // outlives recorder_
  std::unique_ptr<Recorder> recorder_;
  int generation_ = 0;  // of recorder_: the health a closed one reports is dropped
  bool recording_ = false;
  std::int64_t everyMs_ = 0;
  std::optional<std::int64_t> lastRecordedMs_;
  std::uint64_t stored_ = 0;
  std::uint64_t waiting_ = 0;
  RecordingHealth health_ = RecordingHealth::Fine;
  QString problem_;
};

}  // namespace chromalyst::store::ui
