#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "link/DeviceLinkListener.h"
#include "link/FrameConsumer.h"
#include "platform/format/NumberFormat.h"

namespace chromalyst::shell {

// What the window shows of the link, as JSON lines for scripts and tests
// (option --status-log): one line for each change of the status line (its
// text in English, colour and port) and one for each frame the link read,
// shown or not (a consumer of data), flushed at once so a reader sees it.
//   {"status": "Receiving data...", "colour": "green", "port": 3}
//   {"frame": 1, "checksum_ok": true, "complete": true, "kind": 0, "Y": 100,
//    "x": 0.3127, "y": 0.329, "EdtLum": "100.0", "EdtX": "0.313"}
class StatusLog final : public IFrameConsumer {
 public:
  // Opens `path` for writing (truncated). Throws Error when it cannot.
  explicit StatusLog(const std::string& path);
  ~StatusLog();
  StatusLog(const StatusLog&) = delete;
  StatusLog& operator=(const StatusLog&) = delete;

  void Status(LinkStatus status);
  void Colour(StatusColour colour);
  void Port(int port);
  // The number format of the numbers panel, for EdtLum and EdtX.
  void SetFormatSettings(const format::FormatSettings& settings) { format_ = settings; }
  // A frame read; for a good checksum the values decoded and the texts the
  // numbers panel shows for it (the photometric value and x).
  void OnFrame(const ReceivedFrame& frame) override;

 private:
  void WriteStatusIfChanged();
  void Write(const std::string& line);

  std::FILE* file_ = nullptr;
  LinkStatus status_ = LinkStatus::Searching;
  StatusColour colour_ = StatusColour::Blue;
  int port_ = 0;
  bool written_ = false;
  LinkStatus writtenStatus_ = LinkStatus::Searching;
  StatusColour writtenColour_ = StatusColour::Blue;
  int writtenPort_ = 0;
  std::uint64_t frames_ = 0;
  format::FormatSettings format_;
};

}  // namespace chromalyst::shell
