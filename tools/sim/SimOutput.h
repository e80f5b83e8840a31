#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>

namespace chromalyst::sim {

// Where the stream goes.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // False when the far end is gone for good (a closed pipe): time to stop.
  virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
  // Called while the line is silent.
  virtual void Idle() {}
  // Bytes thrown away so far because no one was listening.
  virtual std::uint64_t BytesDropped() const { return 0; }
};

// A file or standard output. Throws Error on a write failure other than a
// reader that went away.
class FdSink : public ByteSink {
 public:
  explicit FdSink(const std::string& path);  // "-" = standard output
  ~FdSink() override;
  FdSink(const FdSink&) = delete;
  FdSink& operator=(const FdSink&) = delete;
  bool Write(std::span<const std::uint8_t> bytes) override;

 private:
  int fd_ = -1;
  bool owned_ = false;
  std::string path_;
};

// A pseudo-terminal whose slave side the program under test opens. We keep no
// slave descriptor ourselves: bytes would then queue up in the slave while no
// one listens, reach the next program that opens it as stale frames, and the
// stream would stall once the queue is full. Instead bytes written while no
// one has the slave open are dropped, like a stream into an unplugged cable,
// and the program sees silence the moment we stop.
class PtySink : public ByteSink {
 public:
  PtySink();  // throws Error when no pseudo-terminal can be made
  ~PtySink() override;
  PtySink(const PtySink&) = delete;
  PtySink& operator=(const PtySink&) = delete;

  const std::string& SlavePath() const { return slavePath_; }
  bool Write(std::span<const std::uint8_t> bytes) override;
  void Idle() override;
  // Whether a program has the slave side open.
  bool PeerOpen();
  std::uint64_t BytesDropped() const override { return dropped_; }

 private:
  void DrainInput();

  int master_ = -1;
  std::string slavePath_;
  bool hungUp_ = true;
  std::uint64_t dropped_ = 0;
};

// Spaces the bytes of a stream at the serial line's pace, 115200 bit/s with
// ten bits a byte, by writing small chunks at their due time.
class LineRatePacer {
 public:
  static constexpr std::chrono::nanoseconds ByteTime{86806};
  // Writes `bytes` through `sink` at line pace; false as Write.
  bool Write(ByteSink& sink, std::span<const std::uint8_t> bytes);

 private:
  std::chrono::steady_clock::time_point due_{};
};

}  // namespace chromalyst::sim
