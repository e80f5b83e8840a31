#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "diagrams/ui/LayoutApply.h"
#include "link/DeviceLink.h"
#include "link/DeviceLinkListener.h"
#include "link/LinkPlatform.h"
#include "link/LinkPort.h"
#include "rendering/CriCommands.h"
#include "shell/LanguageTable.h"
#include "shell/MainButtons.h"
#include "shell/MainCommands.h"
#include "shell/MainWindowState.h"

class QAbstractButton;
class QGroupBox;
class QPushButton;

namespace chromalyst::diagrams {
class DiagramSet;
}
namespace chromalyst::measurement::ui {
class LiveDisplay;
class NumbersPanel;
class RgbModelGroup;
}  // namespace chromalyst::measurement::ui
namespace chromalyst::rendering::ui {
class CriWindow;
class CriIndexChart;
}  // namespace chromalyst::rendering::ui
namespace chromalyst::quality {
class TLightQualityForm;
}
namespace chromalyst::store {
struct CapturedFrame;
struct Measurement;
}  // namespace chromalyst::store
namespace chromalyst::store::ui {
class CaptureBar;
class LibraryChoice;
class RecordingSession;
class TLibraryForm;
}  // namespace chromalyst::store::ui
namespace chromalyst::compare {
class StoredMeasurements;
}
namespace chromalyst::compare::ui {
class ReferenceDialog;
class ReferenceView;
}  // namespace chromalyst::compare::ui
namespace chromalyst::exporting {
struct ReportComparison;
}
namespace chromalyst::exporting::ui {
class ExportCommand;
class SaveCommands;
class TExcelForm;
struct SaveHost;
}  // namespace chromalyst::exporting::ui

namespace chromalyst::shell {

class IDialogs;
class LinkStatusView;
class StatusLog;
class StatusPanel;
class TForm_1;
class TLogo;

// The main window: the composition root. It creates, places and connects the
// panels of the folders (the numbers panel and RGB model group of
// measurement, the diagram set, the status panel and the link status view),
// holds the window state, and runs the keys: F1 to F9, F11, F12 and the Ctrl keys, once
// per press whatever element has the focus.
//
// Other folders add to it in three ways: a command behind a button and a
// function key goes into Commands() (see MainCommands); any other button of a
// panel gets its handler with OnClick(); a text that depends on the language
// goes into the language table (platform/language/Texts.h), and fixed
// captions also into the order of shell/LanguageTable.cpp.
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
  void SetWindows(TForm_1* manual, TLogo* splash, exporting::ui::TExcelForm* workbook);
  // Where the link status and every frame read are also written; may be null.
  void SetStatusLog(StatusLog* log);
  // The consumers of data: every frame the link reads, whether the window
  // shows it or not (the display is paced). Add a recorder here.
  FrameConsumers& Consumers() { return link_->Consumers(); }

  MainWindowState& State() { return state_; }
  const MainWindowState& State() const { return state_; }
  ILinkPort& COMPort() { return *comPort_; }
  DeviceLink& Link() { return *link_; }
  diagrams::DiagramSet& Diagrams() { return *diagrams_; }
  measurement::ui::LiveDisplay& Display() { return *display_; }
  measurement::ui::NumbersPanel& Numbers() { return *numbers_; }
  measurement::ui::RgbModelGroup& RgbModel() { return *rgbModel_; }
  StatusPanel& Status() { return *statusPanel_; }
  LinkStatusView& LinkView() { return *linkView_; }
  QGroupBox& PpfdGroup() { return *ppfdGroup_; }
  const MainButtons& Buttons() const { return buttons_; }
  MainCommands& Commands() { return commands_; }
  quality::TLightQualityForm& LightQuality() { return *lightQuality_; }
  IDialogs& Dialogs() { return dialogs_; }
  // Colour rendering: the commands' view of the window and their environment
  // (the workbook's place, the clock), both replaceable by tests.
  rendering::ui::CriWindow& CriWindow() { return *criWindow_; }
  rendering::CriEnvironment& CriEnvironment() { return criEnvironment_; }
  // The measurement library: the capture bar along the bottom edge, the
  // recording behind it, the library window and which library they use.
  store::ui::CaptureBar& CaptureBar() { return *captureBar_; }
  store::ui::RecordingSession& Recording() { return *recording_; }
  store::ui::TLibraryForm& LibraryWindow() { return *libraryForm_; }
  store::ui::LibraryChoice& LibraryChoice() { return *libraryChoice_; }
  // A stored measurement shown as if its frame had just arrived (MainUnitLibrary.cpp).
  void ShowStoredMeasurement(const store::Measurement& measurement);
  // The height the layout pass lays the window out in: above the capture bar.
  int ContentHeight() const;
  // The reference the frames are compared with (MainUnitReference.cpp).
  compare::ui::ReferenceView& Reference() { return *reference_; }
  compare::ui::ReferenceDialog& ReferenceForm() { return *referenceDialog_; }

  // Connects a click on `button` to `handler`; an error escaping it goes to
  // the general error report.
  void OnClick(QAbstractButton* button, std::function<void()> handler);

  void PauseAcquisition();
  void ResumeAcquisition();
  void FormShow();
  // The proposed outer size: refused below 1022 x 700; otherwise the layout
  // pass places the charts, panels, buttons and chart labels (diagram area).
  bool FormCanResize(int outerWidth, int outerHeight);
  // The layout pass for the current client size.
  void LayOut();
  void FormClose();
  // F1 and BtnHelp: the manual window, without blocking this one.
  void BtnHelpClick();
  // F2 and BitBtn1: the about and settings window, modally.
  void BitBtn1Click();
  // F9 and btnQuality: the Light quality window, without blocking this one.
  void BtnQualityClick();
  // F10 and btnReference: the Reference dialog, without blocking this one.
  void BtnReferenceClick();
  // Compares with the reference named as the Reference dialog and the
  // command line name it ("id:42", "illuminant:D65", a file), judged by the
  // tolerance set now; kept for the next run. A reference that cannot be
  // built goes to the general error report and changes nothing; returns
  // whether it was set. For "Use as reference" of other windows.
  bool SetReference(const std::string& text);

  // Applies the language of lblLand to the fixed captions of this window
  // and, when given, of the splash (its own creation and its switches call
  // this, with its elements).
  void ApplyLanguage(LanguageMoment moment, const SplashLanguageTargets* splash);
  // A switch from the splash: lblLand becomes the language, then it is
  // applied (the splash stores it).
  void SwitchLanguage(language::Language lang, const SplashLanguageTargets* splash);
  // The PPFD command: a click on GroupBoxPPFD itself. The CRI and Open
  // commands are in Commands().
  void GroupBoxPPFDClick();

  // Runs a handler; an error escaping it goes to the general error report.
  bool RunHandler(const std::function<void()>& handler);

  // The link's calls, after the link status view has shown its part.
  void OnSearchStarted() override;
  void OnStatus(LinkStatus, StatusColour) override {}
  void OnStatusColour(StatusColour) override {}
  void OnIndicator(Indicator) override {}
  void OnPortShown(int) override {}
  void OnPortKnown(int) override {}
  void OnSearchFinished() override;
  void OnReceiving() override;
  RunDecision OnBeforeProcessing() override;
  bool OnFrameBody(std::span<const std::uint8_t, FrameBodySize> body, bool complete) override;
  void OnBodyTimedOut() override;
  void OnGaveUp() override;
  void OnPortOpenFailed(int, const std::string&) override {}
  void OnRunError(const std::string& what) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The window sees every key before its controls.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildBottomButtons();
  void ConnectCommands();
  void WireDiagrams();
  // The diagram area's parts that need the window: read-outs, gamut
  // buttons, the start-up drawing, the layout and the area judgement.
  void WireDiagramArea();
  void DrawStartDiagrams();
  void JudgeMeasuredPoint(bool good);
  void KeepMinimumSize();
  // A key press in this window or the manual window; true when an action
  // took it (it goes no further).
  bool KeyPressed(QWidget* window, int key, Qt::KeyboardModifiers modifiers);
  void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
  MainLanguageTargets LanguageTargets();
  void WireColourRendering();  // MainUnitCri.cpp
  void WireLibrary();          // MainUnitLibrary.cpp
  void CaptureShownFrame();
  // A frame to store: the bytes with the time, sample name and port of now.
  store::CapturedFrame Captured(std::vector<std::uint8_t> bytes);
  // A good frame body the link handed over to the display: kept for Capture.
  void KeepGoodFrame(std::span<const std::uint8_t, FrameBodySize> body);
  // Every frame the link reads, shown or not: a good one is offered to the
  // recording.
  void RecordFrameRead(const ReceivedFrame& frame);
  // The display's part of a frame: numbers, charts, light quality, area.
  bool ShowFrameBody(std::span<const std::uint8_t, FrameBodySize> body, bool complete);
  void WireReference();  // MainUnitReference.cpp
  // The reference section of a report written now; none without a reference.
  std::optional<exporting::ReportComparison> ReportComparisonNow() const;
  void RunCriCommand(void (*command)(rendering::ICriWindow&, const rendering::CriEnvironment&));
  // The save commands and the export: their view of this window.
  exporting::ui::SaveHost ExportHost();
  void ConnectExportCommands();

  IDialogs& dialogs_;
  MainWindowState state_;
  std::unique_ptr<ILinkPort> comPort_;
  // Child widgets, owned by the window.
  QGroupBox* ppfdGroup_ = nullptr;
  measurement::ui::NumbersPanel* numbers_ = nullptr;
  StatusPanel* statusPanel_ = nullptr;
  MainButtons buttons_;
  diagrams::DiagramSet* diagrams_ = nullptr;  // a child QObject
  std::unique_ptr<measurement::ui::RgbModelGroup> rgbModel_;
  std::unique_ptr<measurement::ui::LiveDisplay> display_;
  std::unique_ptr<LinkStatusView> linkView_;
  std::unique_ptr<DeviceLink> link_;
  MainCommands commands_;
  std::unique_ptr<rendering::ui::CriIndexChart> specialCri_;
  std::unique_ptr<rendering::ui::CriWindow> criWindow_;
  rendering::CriEnvironment criEnvironment_;
  std::unique_ptr<exporting::ui::SaveCommands> saveCommands_;
  std::unique_ptr<exporting::ui::ExportCommand> exportCommand_;
  TForm_1* manual_ = nullptr;
  TLogo* splash_ = nullptr;
  exporting::ui::TExcelForm* workbook_ = nullptr;
  std::vector<diagrams::NamedWidget> layoutWidgets_;  // the window's part of the layout
  StatusLog* statusLog_ = nullptr;
  quality::TLightQualityForm* lightQuality_ = nullptr;  // a window of its own, owned by this one
  store::ui::LibraryChoice* libraryChoice_ = nullptr;   // child QObjects of the window
  store::ui::RecordingSession* recording_ = nullptr;
  store::ui::CaptureBar* captureBar_ = nullptr;
  store::ui::TLibraryForm* libraryForm_ = nullptr;       // a window of its own, owned by this one
  std::unique_ptr<FrameConsumerFunction> recordingTap_;  // one of the link's frame consumers
  std::vector<std::uint8_t> shownFrame_;                 // the good frame shown last, for Capture
  std::string portName_;                                 // its device, found once a run
  compare::ui::ReferenceView* reference_ = nullptr;      // a child QObject of the numbers panel
  compare::ui::ReferenceDialog* referenceDialog_ = nullptr;
  std::unique_ptr<compare::StoredMeasurements> storedLights_;  // the library of id:N, opened on use
  bool shownOnce_ = false;
  bool redelivering_ = false;  // a key press passed on to its element after FormKeyDown
};

}  // namespace chromalyst::shell
