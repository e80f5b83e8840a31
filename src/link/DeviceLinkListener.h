#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "link/FrameCodec.h"

namespace chromalyst {

// The link status line: which text it shows. The window picks the language
// (LinkStatusText in link/LinkTexts.h gives both).
enum class LinkStatus { Searching, Waiting, Receiving };

// Colour of the status line: blue while searching or waiting, black once the
// search has found a port, green while frames arrive, red after a bad frame.
enum class StatusColour { Blue, Black, Green, Red };

// The link indicator pictures. All: the three shown at once (black is seen).
enum class Indicator { Green, Red, Black, All };

// What the window decides before a frame is processed.
enum class RunDecision {
  Continue,  // go on with the frame
  EndRun,    // the Special CRI check refused: the run ends, both timers are
             // armed again and the port stays open
  Abort      // an error was reported: the run ends, no timer is armed again
};

// What the device link asks of the main window. Every call comes on the UI
// thread from inside the link's handlers. The window may call DeviceLink's
// Pause/Resume/Stop from inside these calls.
class IDeviceLinkListener {
 public:
  virtual ~IDeviceLinkListener() = default;

  // A search begins: status "Search for devices..." in blue, the photometric
  // captions of the search, and the display reset (back to the diagram view,
  // series cleared, number fields zeroed).
  virtual void OnSearchStarted() = 0;

  // The status line shows `status` in `colour`.
  virtual void OnStatus(LinkStatus status, StatusColour colour) = 0;

  // Only the colour of the status line changes; its text stays.
  virtual void OnStatusColour(StatusColour colour) = 0;

  virtual void OnIndicator(Indicator indicator) = 0;

  // The port number being probed or taken (COMEdit).
  virtual void OnPortShown(int port) = 0;

  // The port remembered for later searches (hint of ImgCOM, "СОМ %d").
  virtual void OnPortKnown(int port) = 0;

  // The search has found or taken a port: status "Waiting data..." in black
  // follows through OnStatus; the window clears Graph if it shows the text
  // view.
  virtual void OnSearchFinished() = 0;

  // A marker was seen and the body is being read: enable ComboBox1. The
  // status and indicator come through OnStatus and OnIndicator.
  virtual void OnReceiving() = 0;

  // Before each frame: BtnMode visibility, the Special CRI check, the diagram
  // selection, the text-mode screen and, in the text view, clearing Graph.
  virtual RunDecision OnBeforeProcessing() = 0;

  // The frame body, 275 bytes: complete, or cut short by the read time-out
  // (then the bytes behind those that arrived are the previous frame's). The
  // window decodes and displays it and returns whether the checksum matched.
  virtual bool OnFrameBody(std::span<const std::uint8_t, FrameBodySize> body, bool complete) = 0;

  // The body stopped arriving for 5 s: clear Series6 and Graph.
  virtual void OnBodyTimedOut() = 0;

  // 20 s without a marker, the run hands back to the search: clear Series6
  // and Graph; disable ComboBox1, btnCRI and btnOpen.
  virtual void OnGaveUp() = 0;

  // A port could not be opened for a reason the system told ("" is never
  // passed; a number with no device behind it is not reported). The link
  // goes on as if the port were silent.
  virtual void OnPortOpenFailed(int port, const std::string& reason) = 0;

  // A listener call threw: the run ended there with the port left open and no
  // timer armed (the general error report shows `what`).
  virtual void OnRunError(const std::string& what) = 0;
};

}  // namespace chromalyst
