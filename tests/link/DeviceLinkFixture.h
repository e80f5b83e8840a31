#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/LinkFakes.h"
#include "link/DeviceLink.h"
#include "link/FrameCodec.h"

// The device link on a fake port and fake time, with the helpers its tests
// share.
namespace chromalyst {

using testing::FakePort;
using testing::FakeTime;
using testing::RecordingListener;

inline std::vector<std::uint8_t> Frame(std::uint8_t kind) {
  FrameFields fields;
  fields.kind = kind;
  fields.x = 1000u + kind;
  fields.cct = 2856;
  const auto frame = EncodeFrame(fields);
  return {frame.begin(), frame.end()};
}

inline std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

inline std::vector<std::uint8_t> Tail(const std::vector<std::uint8_t>& bytes, std::size_t from) {
  return {bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end()};
}

inline std::vector<std::uint8_t> Join(std::vector<std::uint8_t> a,
                                      const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Passes when `expected` appears in `log` in this order (other entries may
// come between).
inline ::testing::AssertionResult InOrder(const std::vector<std::string>& log,
                                          const std::vector<std::string>& expected) {
  auto at = log.begin();
  for (const auto& entry : expected) {
    at = std::find(at, log.end(), entry);
    if (at == log.end()) {
      std::string all;
      for (const auto& line : log) all += "  " + line + "\n";
      return ::testing::AssertionFailure() << "missing or out of order: \"" << entry << "\"\nlog:\n"
                                           << all;
    }
    ++at;
  }
  return ::testing::AssertionSuccess();
}

inline bool Contains(const std::vector<std::string>& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

// Every entry from `fromMs` to `toMs` (inclusive), in order: for checks that
// allow nothing between the expected entries.
inline std::vector<std::string> Between(const std::vector<std::string>& log, std::uint64_t fromMs,
                                        std::uint64_t toMs) {
  std::vector<std::string> out;
  for (const std::string& entry : log) {
    const std::uint64_t at = std::stoull(entry.substr(0, entry.find(' ')));
    if (at >= fromMs && at <= toMs) out.push_back(entry);
  }
  return out;
}

class DeviceLinkTest : public ::testing::Test {
 protected:
  // Frames from the device on `port` every second, at 500 ms past the second.
  void Stream(int devicePort, std::uint64_t fromMs, std::uint64_t toMs) {
    for (std::uint64_t t = fromMs; t <= toMs; t += 1000) {
      port.Send(devicePort, t, Frame(static_cast<std::uint8_t>(t / 1000)));
    }
  }
  // The device on port 1 shows its marker to the first search (3000 ms); the
  // run opens port 1 at 4100.
  void ConnectOnPort1() {
    port.Send(1, 3100, Bytes("TAAF"));
    time.AdvanceTo(4100);
    ASSERT_TRUE(Contains(log, "4100 open 1"));
  }

  std::vector<std::string> log;
  FakeTime time;
  FakePort port{time, log};
  RecordingListener window{time, log};
  DeviceLink link{port, time, time, window};
};

}  // namespace chromalyst
