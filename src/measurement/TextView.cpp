/*
 * Turns one decoded measurement and the current text-view screen number into what the text view
 * shows: three big lines, the point size of the first line, the mode-button caption and the
 * temperature text. PresentTextScreen chooses the content by screen. Screens 0 and 1 show the
 * photometric value with x,y or u',v'. Screen 2 shows tristimulus X,Y,Z, screen 3 shows R,G,B, and
 * screen 4 shows the temperature with r,g. ChartClick steps the screen number round the five
 * screens. The helpers format single lines with the caller's separator settings and the window
 * language picked from lblLand.
 */
#include "measurement/TextView.h"

#include "link/HeadKind.h"
#include "platform/language/Texts.h"

namespace chromalyst::measurement {
namespace {

using format::FixedPoint4;
using format::FormatPattern;

// Looks the key up in the language picked from lblLand and returns it as an owned std::string, so
// it can be concatenated and stored in the view.
std::string Tr(language::Text key, std::string_view lblLand) {
  return std::string(language::Tr(key, language::ForMostTexts(lblLand)));
}

std::optional<std::string> PhotometricLine(const TMeasurement& m,
                                           const format::FormatSettings& settings) {
  // The head symbol comes from the measurement's kind. An unknown kind gives no line, and
  // PresentTextScreen then leaves all three lines unset.
  const HeadKindInfo* head = HeadOfKind(m.Kind);
  if (head == nullptr) return std::nullopt;
  // One decimal: a photometric value of 123.456 gives the head symbol followed by " = 123.5", or "
  // = 123,5" when settings use a comma.
  return std::string(head->symbol) +
         FormatPattern(" = %1.1f", {static_cast<double>(m.PhotometricValue)}, settings);
}

std::string Chroma(std::string_view name, float value, const format::FormatSettings& settings) {
  // Three decimals: name "x" and 0.31271 give "x = 0.313", or "x = 0,313" with a comma separator.
  return std::string(name) + FormatPattern(" = %1.3f", {static_cast<double>(value)}, settings);
}

}  // namespace

int ChartClick(int screen) {
  // Wraps after the last screen. With TextScreenCount 5, screen 3 gives 4 and screen 4 gives 0.
  // Any value of 4 or more also gives 0, and -1 gives 0.
  return screen + 1 > TextScreenCount - 1 ? 0 : screen + 1;
}

int LummaxFontSize(const TMeasurement& m, int screen) {
  // Only screen 4 without a temperature gives 30; every other screen and measurement gives 48.
  return screen == 4 && m.Cct == 0 ? 30 : 48;
}

TextScreenView PresentTextScreen(const TMeasurement& m, int screen, std::string_view lblLand,
                                 const format::FormatSettings& settings) {
  TextScreenView view;
  // Set before the switch so that early returns still carry a size. Screen 4 overrides it with 48
  // or 36 below.
  view.lblLummaxFontSize = LummaxFontSize(m, screen);
  switch (screen) {
    case 0:
    case 1: {
      std::optional<std::string> first = PhotometricLine(m, settings);
      // Without a head symbol the view carries only the font size: no lines, no button caption and
      // no LbTcc.
      if (!first) return view;
      if (screen == 0)
        view.lines = {*first, Chroma("x", m.ChromaX, settings), Chroma("y", m.ChromaY, settings)};
      else
        view.lines = {*first, Chroma("u'", m.ChromaU, settings), Chroma("v'", m.ChromaV, settings)};
      break;
    }
    case 2:
      // Unsigned as the instrument sends them: a value above 2^31 is no
      // negative number.
      view.lines = {FormatPattern("X = %d", {std::int64_t{m.TristimulusX}}, settings),
                    FormatPattern("Y = %d", {std::int64_t{m.TristimulusY}}, settings),
                    FormatPattern("Z = %d", {std::int64_t{m.TristimulusZ}}, settings)};
      break;
    // Each RGB value is passed as FixedPoint4 and printed with no decimals.
    case 3:
      view.lines = {FormatPattern("R = %1.0f", {FixedPoint4{m.RgbR}}, settings),
                    FormatPattern("G = %1.0f", {FixedPoint4{m.RgbG}}, settings),
                    FormatPattern("B = %1.0f", {FixedPoint4{m.RgbB}}, settings)};
      break;
    case 4: {
      std::string first;
      // A zero temperature takes the localised no-temperature text and a 36-point first line
      // instead of the formatted value at 48.
      if (m.Cct != 0) {
        first = FormatPattern(Tr(language::Text::TextViewTemperature, lblLand),
                              {std::int64_t{m.Cct}}, settings);
        view.lblLummaxFontSize = 48;
      } else {
        first = Tr(language::Text::TextViewNoTemperature, lblLand);
        view.lblLummaxFontSize = 36;
      }
      // With an RGB sum of zero, r and g both read NaN instead of a formatted value.
      bool noChroma = m.RgbR + m.RgbG + m.RgbB == 0;
      view.lines = {
          first,
          noChroma ? "r = NaN" : FormatPattern("r = %1.3f", {FixedPoint4{m.RgbChromaR}}, settings),
          noChroma ? "g = NaN" : FormatPattern("g = %1.3f", {FixedPoint4{m.RgbChromaG}}, settings)};
      // LbTcc is written on screen 4 even when the temperature is 0, though the first line then
      // shows the no-temperature text.
      view.LbTcc = format::FormatWhole(m.Cct);
      break;
    }
    default:
      // Screens outside 0..4 return only the font size, with no lines and no caption.
      return view;
  }
  // Reached only for screens 0..4 with lines set. The caption is 1-based, so screen 2 gives the
  // mode prefix followed by "3".
  view.BtnModeCaption = Tr(language::Text::ModePrefix, lblLand) + std::to_string(screen + 1);
  return view;
}

}  // namespace chromalyst::measurement
