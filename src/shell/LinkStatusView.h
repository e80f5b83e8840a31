#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "link/DeviceLinkListener.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace chromalyst::shell {

class StatusLog;

// The link group of the status panel: the heading `lblStatusStr`, the status
// line `lblStatus` (15,84; 150 × 19), the indicator pictures `ImgGreen`,
// `ImgRed`, `ImgBlack` (135,20; only black shown at design), the port
// picture `ImgCOM` with its hint, `COMLabel` and the port field `COMEdit`.
//
// It is the device link's listener: it shows the status, indicator and port
// calls itself and passes every call on to `next` (the window, which shows
// the frames).
class LinkStatusView final : public IDeviceLinkListener {
 public:
  // `lblLand` is the window's language value, read whenever a text is set.
  LinkStatusView(QWidget* panel, const std::string& lblLand, IDeviceLinkListener& next);

  // Where the status changes are also written; may be null.
  void SetStatusLog(StatusLog* log) { statusLog_ = log; }

  void OnSearchStarted() override;
  void OnStatus(LinkStatus status, StatusColour colour) override;
  void OnStatusColour(StatusColour colour) override;
  void OnIndicator(Indicator indicator) override;
  void OnPortShown(int port) override;
  void OnPortKnown(int port) override;
  void OnSearchFinished() override;
  void OnReceiving() override;
  RunDecision OnBeforeProcessing() override;
  bool OnFrameBody(std::span<const std::uint8_t, FrameBodySize> body, bool complete) override;
  void OnBodyTimedOut() override;
  void OnGaveUp() override;
  void OnPortOpenFailed(int port, const std::string& reason) override;
  void OnRunError(const std::string& what) override;

  QLabel* lblStatusStr = nullptr;
  QLabel* lblStatus = nullptr;
  QLabel* ImgGreen = nullptr;
  QLabel* ImgRed = nullptr;
  QLabel* ImgBlack = nullptr;
  QLabel* ImgCOM = nullptr;
  QLineEdit* COMEdit = nullptr;

 private:
  void ShowStatus(LinkStatus status, StatusColour colour);
  void ShowColour(StatusColour colour);

  const std::string& lblLand_;
  IDeviceLinkListener& next_;
  StatusLog* statusLog_ = nullptr;
};

}  // namespace chromalyst::shell
