#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "store/Derivation.h"
#include "store/Location.h"
#include "store/Store.h"

namespace chromalyst::store {

struct RecorderCounts {
  std::uint64_t taken = 0;    // frames handed in and accepted this run
  std::uint64_t stored = 0;   // measurements this run put into the library
  std::uint64_t waiting = 0;  // PostgreSQL: measurements in the local spool
  std::uint64_t lost = 0;     // taken but not stored when recording failed
};

// What a recorder tells. Every call comes on the recorder's own thread; a
// window hands it on to its own (a queued signal).
class RecorderListener {
 public:
  virtual ~RecorderListener() = default;
  // After each commit: the measurements just stored, ids set, in order.
  virtual void OnStored(std::span<const Measurement> stored, const RecorderCounts& counts) = 0;
  // PostgreSQL: the server went out of reach (frames wait in the spool from
  // now on), or it is back and the spool is being sent.
  virtual void OnServer(bool reachable, const std::string& text, const RecorderCounts& counts) = 0;
  // Recording has stopped for good; `text` says why and what became of the
  // frames, for the user.
  virtual void OnFailed(Failure failure, const std::string& text, const RecorderCounts& counts) = 0;
};

struct RecorderOptions {
  Location where;
  // Store one frame at most every this long; 0: every frame.
  std::int64_t everyMs = 0;
  // A batch is committed this long after its first frame came, or when full.
  std::chrono::milliseconds commitAfter{250};
  std::size_t batchLimit = 1000;
  // PostgreSQL: how often to try the server again while it is away.
  std::chrono::milliseconds retryAfter{1000};
  // PostgreSQL: the folder of the spool; empty: DataFolder()/spool.
  std::string spoolFolder;
};

// Stores frames off the caller's thread: each good frame handed in is
// decoded and derived there and committed in batches, so a kill loses at
// most the last fraction of a second. For PostgreSQL a lost server is no
// loss: frames wait in a local SQLite spool (SpoolFile) and are sent, once
// each, when it is back, in this run or the next one into that database.
class Recorder {
 public:
  // Opens the library on the recorder's thread and sends what waits in the
  // spool; throws StoreError when the library cannot be opened.
  Recorder(RecorderOptions options, RecorderListener& listener);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Hands in a good frame; never waits for the library. False when it is not
  // taken: too soon after the last one (everyMs), or recording has failed.
  bool Add(CapturedFrame frame);
  // Stores everything handed in and ends the thread. PostgreSQL: what the
  // server does not take now stays in the spool.
  RecorderCounts Stop();
  RecorderCounts Counts() const;
  // The spool of a PostgreSQL library; empty for SQLite.
  const std::string& SpoolPath() const { return spoolPath_; }

 private:
  void Run(std::promise<void>& opened);
  void Work();
  void Deliver(std::vector<Measurement>& batch);
  void Spool(std::vector<Measurement>& batch);
  bool SendSpool();
  void ServerLost(const std::string& why);
  void TryServer();
  bool Failed() const;
  void Fail(Failure failure, const std::string& text);
  void Report(std::span<const Measurement> stored);

  RecorderOptions options_;
  RecorderListener& listener_;
  std::string spoolPath_;

  // Shared with the caller's thread.
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<CapturedFrame> pending_;
  std::chrono::steady_clock::time_point firstPending_;
  std::optional<std::int64_t> lastTakenMs_;
  bool stopping_ = false;
  bool failed_ = false;
  RecorderCounts counts_;

  // The recorder's thread only.
  std::unique_ptr<Store> store_;
  std::unique_ptr<Store> spool_;
  bool serverUp_ = true;
  std::chrono::steady_clock::time_point nextTry_;
  std::thread thread_;
};

// Where frames for a PostgreSQL library wait while its server is away: one
// SQLite file per database (named by the connection without its password)
// in `folder` (DataFolder()/spool when empty).
std::string SpoolFile(const Location& where, const std::string& folder);

}  // namespace chromalyst::store
