/*
 * Runs a background thread that turns captured frames into measurements and commits them in
 * batches, with a local SQLite spool for a PostgreSQL library. Add queues frames under mutex_ and
 * wakes the thread. Work waits until a batch is due (full, old enough or stopping), derives
 * measurements and hands them to Deliver, which writes to the library or, while the server is
 * away, to the spool. ServerGone marks the server lost, and TryServer retries every retryAfter and
 * sends the spool in chunks once the server answers. Fail ends recording once, and every outcome
 * reaches the listener with a copy of the counts.
 */
#include "store/Recorder.h"

#include <sys/stat.h>

#include <QCryptographicHash>
#include <cerrno>
#include <cstring>

namespace chromalyst::store {
namespace {

// Rows sent from the spool in one transaction.
constexpr std::int64_t kSpoolChunk = 500;

// Waiting 1 gives "1 measurement waits in <spool> ..."; any other count, 0 included, takes the
// plural.
std::string WaitingText(std::uint64_t waiting, const std::string& spool) {
  return std::to_string(waiting) + (waiting == 1 ? " measurement waits" : " measurements wait") +
         " in " + spool + " and will be sent by the next recording into this database.";
}

}  // namespace

// SQLite libraries get an empty path, meaning no spool; for PostgreSQL the name is the first 16
// hex digits of the SHA-256 of where.Kept(), so one connection maps to the same file in every run.
std::string SpoolFile(const Location& where, const std::string& folder) {
  if (where.engine != Engine::Postgresql) return {};
  const QByteArray digest =
      QCryptographicHash::hash(QByteArray::fromStdString(where.Kept()), QCryptographicHash::Sha256)
          .toHex()
          .left(16);
  return (folder.empty() ? DataFolder() + "/spool" : folder) + "/" + digest.toStdString() +
         ".sqlite";
}

// The constructor blocks until Run has opened the library; opened is a local captured by
// reference, safe because Run touches it only until this get returns, and an open failure joins
// the thread and rethrows.
Recorder::Recorder(RecorderOptions options, RecorderListener& listener)
    : options_(std::move(options)), listener_(listener) {
  spoolPath_ = SpoolFile(options_.where, options_.spoolFolder);
  std::promise<void> opened;
  std::future<void> result = opened.get_future();
  thread_ = std::thread([this, &opened] { Run(opened); });
  try {
    result.get();
  } catch (...) {
    thread_.join();
    throw;
  }
}

Recorder::~Recorder() {
  Stop();
}

void Recorder::Run(std::promise<void>& opened) {
  try {
    store_ = Store::Open(options_.where);
    if (!spoolPath_.empty()) {
      // The spool's folder is made first; the waiting count starts from rows an earlier run left
      // there.
      MakePrivateFolders(spoolPath_.substr(0, spoolPath_.rfind('/')));
      spool_ = Store::Open(ParseLocation(spoolPath_));
      counts_.waiting = static_cast<std::uint64_t>(spool_->Count({}));
    }
  } catch (...) {
    store_.reset();
    spool_.reset();
    opened.set_exception(std::current_exception());
    return;
  }
  opened.set_value();
  // Work returns only after Stop; both stores are then closed on the thread that opened them.
  Work();
  store_.reset();
  spool_.reset();
}

bool Recorder::Add(CapturedFrame frame) {
  {
    std::lock_guard lock(mutex_);
    if (failed_ || stopping_) return false;
    // A frame less than everyMs after the last accepted one is refused: with everyMs 1000 and last
    // 5000, 5400 is refused while 6000 and the earlier 4000 are taken.
    if (options_.everyMs > 0 && lastTakenMs_ && frame.takenAtMs >= *lastTakenMs_ &&
        frame.takenAtMs - *lastTakenMs_ < options_.everyMs) {
      return false;
    }
    lastTakenMs_ = frame.takenAtMs;
    // The commit deadline counts from a batch's first frame, not its latest.
    if (pending_.empty()) firstPending_ = std::chrono::steady_clock::now();
    pending_.push_back(std::move(frame));
    ++counts_.taken;
  }
  wake_.notify_one();
  return true;
}

RecorderCounts Recorder::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  // A second Stop, as from the destructor, skips the join and returns the final counts again.
  if (thread_.joinable()) thread_.join();
  return Counts();
}

RecorderCounts Recorder::Counts() const {
  std::lock_guard lock(mutex_);
  return counts_;
}

void Recorder::Work() {
  Deriver deriver;
  // Measurements an earlier run left in the spool go out before any new frame.
  if (spool_ && counts_.waiting > 0) SendSpool();
  while (true) {
    std::vector<CapturedFrame> frames;
    bool last = false;
    {
      std::unique_lock lock(mutex_);
      const auto due = [&] {
        return stopping_ || pending_.size() >= options_.batchLimit ||
               (!pending_.empty() &&
                std::chrono::steady_clock::now() >= firstPending_ + options_.commitAfter);
      };
      // Sleeps until a batch is due, waking at its commit deadline or, while the server is away,
      // at the next retry; a timed-out wait with the retry due tries the server with the lock
      // released, so Add never waits on the network.
      while (!due()) {
        auto until = std::chrono::steady_clock::time_point::max();
        if (!pending_.empty()) until = firstPending_ + options_.commitAfter;
        if (!serverUp_) until = std::min(until, nextTry_);
        if (until == std::chrono::steady_clock::time_point::max()) {
          wake_.wait(lock);
        } else if (wake_.wait_until(lock, until) == std::cv_status::timeout && !serverUp_ &&
                   std::chrono::steady_clock::now() >= nextTry_ && !due()) {
          lock.unlock();
          TryServer();
          lock.lock();
        }
      }
      // The whole queue is taken at once; since Add refuses frames after stopping_, reading last
      // under the same lock means the final pass holds every accepted frame.
      frames.swap(pending_);
      last = stopping_;
    }
    std::vector<Measurement> batch;
    batch.reserve(frames.size());
    for (const CapturedFrame& frame : frames) {
      try {
        batch.push_back(deriver.FromFrame(frame));
      } catch (const Error&) {
        // Only good frames are to be handed in; one that is not is no measurement.
        std::lock_guard lock(mutex_);
        ++counts_.lost;
      }
    }
    if (!batch.empty() && !Failed()) Deliver(batch);
    // Retrying here too matters because a steady stream of frames can keep the wait from ever
    // timing out.
    if (spool_ && !serverUp_ && !last && !Failed() &&
        std::chrono::steady_clock::now() >= nextTry_) {
      TryServer();
    }
    if (last) {
      // One last attempt on stop lets the spool empty now; what the server does not take stays for
      // the next run.
      if (spool_ && !serverUp_ && !Failed()) TryServer();
      return;
    }
  }
}

bool Recorder::Failed() const {
  std::lock_guard lock(mutex_);
  return failed_;
}

void Recorder::Deliver(std::vector<Measurement>& batch) {
  // While the server is away batches go straight to the spool without trying the library.
  if (spool_ && !serverUp_) {
    Spool(batch);
    return;
  }
  try {
    store_->Insert(batch);
  } catch (const StoreError& e) {
    if (!spool_) {
      {
        std::lock_guard lock(mutex_);
        counts_.lost += batch.size();
      }
      Fail(e.failure(), std::string(e.what()) + " Recording stopped: the last " +
                            std::to_string(batch.size()) +
                            " frames were not stored; every measurement stored before is kept.");
      return;
    }
    // Nothing is lost: the batch waits in the spool under its keys.
    Spool(batch);
    // A lost connection switches to spooling and retrying; any other library error stops
    // recording, with the batch kept in the spool.
    if (e.failure() == Failure::ServerGone) {
      ServerLost(e.what());
    } else if (!Failed()) {
      Fail(e.failure(), std::string(e.what()) + " Recording stopped. " +
                            WaitingText(Counts().waiting, spoolPath_));
    }
    return;
  }
  Report(batch);
}

void Recorder::Spool(std::vector<Measurement>& batch) {
  try {
    spool_->Insert(batch);
  } catch (const StoreError& e) {
    {
      std::lock_guard lock(mutex_);
      counts_.lost += batch.size();
    }
    Fail(e.failure(), "The server is out of reach and the spool " + spoolPath_ +
                          " cannot take more: " + e.what() + " Recording stopped.");
    return;
  }
  std::lock_guard lock(mutex_);
  counts_.waiting += batch.size();
}

bool Recorder::SendSpool() {
  while (!Failed()) {
    std::vector<Measurement> rows;
    try {
      rows = spool_->Oldest(kSpoolChunk);
    } catch (const StoreError& e) {
      Fail(e.failure(), std::string("Cannot read the spool: ") + e.what());
      return false;
    }
    if (rows.empty()) return true;
    // Spool rows come in id order, so forgetting through the last id removes the chunk just sent.
    const std::int64_t lastInSpool = rows.back().id;
    try {
      store_->Insert(rows);
    } catch (const StoreError& e) {
      if (e.failure() == Failure::ServerGone) {
        ServerLost(e.what());
      } else {
        Fail(e.failure(), std::string(e.what()) + " " + WaitingText(Counts().waiting, spoolPath_));
      }
      return false;
    }
    try {
      spool_->ForgetThrough(lastInSpool);  // sent again after a failure here: stored once
    } catch (const StoreError& e) {
      Fail(e.failure(), std::string("Cannot empty the spool: ") + e.what());
      return false;
    }
    {
      std::lock_guard lock(mutex_);
      // Clamped at zero so the count cannot wrap below the spool's real contents.
      counts_.waiting -= std::min<std::uint64_t>(counts_.waiting, rows.size());
    }
    Report(rows);
  }
  return false;
}

void Recorder::ServerLost(const std::string& why) {
  // The next retry is retryAfter from now, 1000 ms by default.
  serverUp_ = false;
  nextTry_ = std::chrono::steady_clock::now() + options_.retryAfter;
  listener_.OnServer(false, why, Counts());
}

void Recorder::TryServer() {
  nextTry_ = std::chrono::steady_clock::now() + options_.retryAfter;
  try {
    store_->Reconnect();
  } catch (const StoreError&) {
    return;  // still away
  }
  serverUp_ = true;
  listener_.OnServer(true, "The server is back.", Counts());
  SendSpool();
}

void Recorder::Fail(Failure failure, const std::string& text) {
  RecorderCounts counts;
  {
    std::lock_guard lock(mutex_);
    // Only the first failure is reported; frames still queued count as lost.
    if (failed_) return;
    failed_ = true;
    counts_.lost += pending_.size();
    pending_.clear();
    counts = counts_;
  }
  // The listener is called outside the lock, with a copy, so it may call Counts without locking
  // the mutex twice.
  listener_.OnFailed(failure, text, counts);
}

void Recorder::Report(std::span<const Measurement> stored) {
  RecorderCounts counts;
  {
    std::lock_guard lock(mutex_);
    counts_.stored += stored.size();
    counts = counts_;
  }
  listener_.OnStored(stored, counts);
}

}  // namespace chromalyst::store
