#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "diagrams/ui/LayoutApply.h"
#include "link/DeviceLink.h"
#include "link/DeviceLinkListener.h"
#include "link/LinkPlatform.h"
#include "link/LinkPort.h"
#include "shell/MainWindowState.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace chromalyst::diagrams {
class DiagramSet;
}
namespace chromalyst::measurement::ui {
class LiveDisplay;
}

namespace chromalyst::shell {

class IDialogs;
class StatusLog;
class TForm_1;
class TLogo;
class TExcelForm;

// The main window: composition root of the panels, the chart area and the
// instrument link, and holder of the window state.
class TMainForm final : public QWidget, public IDeviceLinkListener {
  Q_OBJECT

 public:
  static constexpr int DesignWidth = 1032;
  static constexpr int DesignHeight = 701;

  // The window owns `comPort` (COMPort) and the link built on it; the clock
  // and the timer service must outlive the window.
  TMainForm(IDialogs& dialogs, std::unique_ptr<ILinkPort> comPort, IClock& clock,
            ITimerService& timers, QWidget* parent = nullptr);
  ~TMainForm() override;

  // The other windows, created after this one.
  void SetWindows(TForm_1* manual, TLogo* splash, TExcelForm* workbook);
  // Where the link status and the frames shown are also written; may be null.
  void SetStatusLog(StatusLog* log) { statusLog_ = log; }

  MainWindowState& State() { return state_; }
  const MainWindowState& State() const { return state_; }
  ILinkPort& COMPort() { return *comPort_; }
  DeviceLink& Link() { return *link_; }
  diagrams::DiagramSet& Diagrams() { return *diagrams_; }
  measurement::ui::LiveDisplay& Display() { return *display_; }
  IDialogs& Dialogs() { return dialogs_; }

  void PauseAcquisition();
  void ResumeAcquisition();
  void FormShow();
  // The proposed outer size: refused below 1022 x 700; otherwise the layout
  // pass places the charts, panels, buttons and chart labels (diagram area).
  bool FormCanResize(int outerWidth, int outerHeight);
  // The layout pass for the current client size.
  void LayOut();
  void FormClose();

  // Runs a handler; an error escaping it goes to the general error report.
  bool RunHandler(const std::function<void()>& handler);

  // The link's calls.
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

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The window sees every key before its controls.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  template <class T>
  T* Element(const char* name) const {
    return findChild<T*>(QString::fromLatin1(name));
  }
  void BuildBottomButtons();
  void WireDiagrams();
  // The diagram area's parts that need the window: read-outs, gamut
  // buttons, the start-up drawing, the layout and the area judgement.
  void WireDiagramArea();
  void DrawStartDiagrams();
  void JudgeMeasuredPoint(bool good);
  void KeepMinimumSize();
  bool English() const { return state_.lblLand == "eng"; }
  void ClearSeries(const char* name);
  void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

  IDialogs& dialogs_;
  MainWindowState state_;
  std::unique_ptr<ILinkPort> comPort_;
  diagrams::DiagramSet* diagrams_ = nullptr;  // a child QObject
  std::unique_ptr<measurement::ui::LiveDisplay> display_;
  std::unique_ptr<DeviceLink> link_;
  TForm_1* manual_ = nullptr;
  TLogo* splash_ = nullptr;
  TExcelForm* workbook_ = nullptr;
  bool shownOnce_ = false;
  std::vector<diagrams::NamedWidget> layoutWidgets_;  // the window's part of the layout
  StatusLog* statusLog_ = nullptr;
};

}  // namespace chromalyst::shell
