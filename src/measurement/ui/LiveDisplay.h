#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <span>

#include "link/FrameCodec.h"
#include "measurement/ui/DisplayElements.h"
#include "measurement/ui/FrameDisplay.h"
#include "platform/format/NumberFormat.h"

class QWidget;

namespace chromalyst::measurement::ui {
class NumbersPanel;
class RgbModelGroup;
}  // namespace chromalyst::measurement::ui

namespace chromalyst::diagrams {
class DiagramSet;
}

namespace chromalyst::measurement::ui {

// The live display of the main window: turns each frame body into what the
// numbers panel, the charts and the text view show, switches between the
// diagram view and the text view, and runs the RGB selectors.
//
// Built after the panels it writes and the diagram set exist. It puts the
// text view (lblLummax, lblCoordXmax, lblCoordYmax, BtnMode) on `Chart`.
class LiveDisplay : public QObject {
 public:
  LiveDisplay(QObject* owner, NumbersPanel& numbers, RgbModelGroup& rgb, QWidget* ppfdGroup,
              const ViewSwitchTargets& window, diagrams::DiagramSet& diagrams, DisplayState state);

  // Decodes and shows one frame body (complete, or cut short: it is judged by
  // its checksum alike). Returns whether the checksum matched. Throws
  // chromalyst::Error when lblMode holds no whole number.
  bool OnFrameBody(std::span<const std::uint8_t, FrameBodySize> body, bool complete);

  // The display part of a device search's start: the photometric and
  // temperature captions in the window language, back to the diagram view
  // with empty points and the number fields at their start texts.
  void ResetDisplay();

  // Ctrl+Q: the text view; Ctrl with any other key, Ctrl alone included: the
  // diagram view. Returns false without Ctrl. Ctrl+S has switched to the
  // diagram view here; saving the table is the window's part.
  bool HandleViewKey(int key, Qt::KeyboardModifiers modifiers);

  // Handlers, connected to their elements: a click on `Chart` or `BtnMode`,
  // a change of ComboBox4's text, a pick from ComboBox2's list.
  void ChartClick();
  void ComboBox4Change();
  void ComboBox2Click();

  // How handlers started by the user run; the window routes their errors to
  // its general error report. Without one they run directly.
  using HandlerRunner = std::function<void(const std::function<void()>&)>;
  void SetHandlerRunner(HandlerRunner runner) { runner_ = std::move(runner); }

  // Fills the spectral-locus table the dominant wavelength reads (part of
  // the window's first showing; frames need it).
  void FillLocusTable();

  // The decimal separator numbers are shown with (the system locale's at
  // start); a filled locus table follows it.
  void SetFormatSettings(const format::FormatSettings& settings);
  const format::FormatSettings& FormatSettings() const { return format_; }

  const DisplayElements& Elements() const { return elements_; }

 private:
  void Run(const std::function<void()>& handler);
  void ShowTextView();
  void ShowDiagramView();
  void SetChartAxesVisible(bool on);
  void SetTextLinesVisible(bool on);

  diagrams::DiagramSet& diagrams_;
  DisplayState state_;
  DisplayElements elements_;
  format::FormatSettings format_;
  HandlerRunner runner_;
  bool locusFilled_ = false;
};

}  // namespace chromalyst::measurement::ui
