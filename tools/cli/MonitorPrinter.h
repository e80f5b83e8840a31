#pragma once

#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "DecodeStream.h"
#include "link/DeviceLinkListener.h"
#include "link/FrameConsumer.h"
#include "link/FrameScanner.h"

namespace chromalyst::cli {

std::string StatusJson(LinkStatus status, StatusColour colour, int port);
std::string OpenErrorJson(int port, std::string_view reason);

// The monitor's window: prints each change of the status line (text, colour,
// port) and, as a consumer of data, each frame read, as JSON lines or
// readable text, flushing every line so a pipe reader sees it at once.
// Frames are printed as the decode command prints them.
class MonitorPrinter : public IDeviceLinkListener, public IFrameConsumer {
 public:
  MonitorPrinter(std::FILE* out, bool text) : out_(out), text_(text) {}

  // The link's scanner, which tells how many bytes a cut-short body got.
  void SetScanner(const FrameScanner* scanner) { scanner_ = scanner; }

  void OnSearchStarted() override;
  void OnStatus(LinkStatus status, StatusColour colour) override;
  void OnStatusColour(StatusColour colour) override;
  void OnIndicator(Indicator) override {}
  void OnPortShown(int port) override;
  void OnPortKnown(int) override {}
  void OnSearchFinished() override {}
  void OnReceiving() override {}
  RunDecision OnBeforeProcessing() override { return RunDecision::Continue; }
  bool OnFrameBody(std::span<const std::uint8_t, FrameBodySize> body, bool complete) override;
  void OnFrame(const ReceivedFrame& frame) override;
  void OnBodyTimedOut() override {}
  void OnGaveUp() override {}
  void OnPortOpenFailed(int port, const std::string& reason) override;
  void OnRunError(const std::string& what) override;

 private:
  void PrintStatusIfChanged();
  void Print(const std::string& line);

  std::FILE* out_;
  bool text_;
  LinkStatus status_ = LinkStatus::Searching;
  StatusColour colour_ = StatusColour::Blue;
  int port_ = 0;
  bool statusShown_ = false;
  LinkStatus shownStatus_ = LinkStatus::Searching;
  StatusColour shownColour_ = StatusColour::Blue;
  int shownPort_ = 0;
  std::map<int, std::string> openErrors_;  // the last reason told per port
  const FrameScanner* scanner_ = nullptr;
  DecodedFrame frame_;
  std::uint64_t frameCount_ = 0;
};

}  // namespace chromalyst::cli
