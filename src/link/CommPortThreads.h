#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace chromalyst {

class TCustomCommPort;

// A component thread: holds its port and a copy of the descriptor taken when
// it was created, signals once it runs, and stops on request.
class TCommThread {
 public:
  TCommThread(TCustomCommPort& port, int fd) : port_(port), fd_(fd) {}
  virtual ~TCommThread();
  TCommThread(const TCommThread&) = delete;
  TCommThread& operator=(const TCommThread&) = delete;

  void Start();
  // Waits for the start signal; false when `limit` passed first.
  bool WaitStarted(std::chrono::milliseconds limit);
  // Requests termination, wakes the thread and waits until it has ended.
  void Stop();

 protected:
  virtual void Execute() = 0;
  // Makes a waiting Execute notice the termination request.
  virtual void Wake() = 0;
  void SignalStarted();
  // Termination requested or the port is closing.
  bool Stopping() const;

  TCustomCommPort& port_;
  const int fd_;
  std::thread thread_;

 private:
  std::atomic<bool> terminated_{false};
  std::mutex signalLock_;
  std::condition_variable signal_;
  bool started_ = false;
  bool finished_ = false;
};

// Watches the modem lines and hands their changes to the UI thread.
class TStatusThread : public TCommThread {
 public:
  TStatusThread(TCustomCommPort& port, int fd);

 protected:
  void Execute() override;
  void Wake() override;

 private:
  std::mutex waitLock_;
  std::condition_variable idle_;
};

// Moves received bytes from the driver into the input buffer.
class TReadThread : public TCommThread {
 public:
  using TCommThread::TCommThread;

 protected:
  void Execute() override;
  void Wake() override;
};

// Sends the output buffer while the CTS line is raised.
class TWriteThread : public TCommThread {
 public:
  using TCommThread::TCommThread;

 protected:
  void Execute() override;
  void Wake() override;
};

}  // namespace chromalyst
