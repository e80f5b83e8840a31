/*
 * Decodes one frame body into the record kept in FrameState and collects every window change into
 * a FrameUpdate, touching no window element itself. On a good frame, the photometric presentation,
 * which may rescale the record's value in place, runs before the captions take it over, and
 * ConvertToRgb runs before the rg point reads the chroma it writes. The dark check and the uv
 * point run on every frame and read the record as decoding left it.
 */
#include "measurement/FramePipeline.h"

#include "link/HeadKind.h"
#include "platform/format/NumberParse.h"

namespace chromalyst::measurement {

FrameUpdate ProcessFrame(std::span<const std::uint8_t, FrameBodySize> body,
                         const FrameContext& context, FrameState& state) {
  FrameUpdate update;
  TMeasurement& m = state.measurement;
  const bool textView = context.lblVisual == "0";
  update.BtnModeVisible = textView;
  // Parsed before decoding, so a lblMode that is not a number throws before the record changes.
  const int screen = format::ParseInt32(context.lblMode);
  update.clearGraph = textView;

  update.good = DecodeFrameBody(body, context.lblVisual == "1", m);
  std::string_view diagram = context.ComboBox1;
  if (update.good) {
    update.photometric = PresentPhotometricValues(m, context.lblLand, context.format);
    if (HeadOfKind(m.Kind) != nullptr) {
      // Through value_or, the start captions seed only the first known-head frame.
      state.captions = WithCaptions(state.captions.value_or(StartCaptions(context.lblLand)),
                                    *update.photometric);
    }
    update.rgbSelection = SelectRgbMatrix(context.ComboBox4, context.ComboBox2, state.rgbMatrix);
    update.rgb = ConvertToRgb(m, state.rgbMatrix, context.format);
    update.lblLummaxFontSize = LummaxFontSize(m, screen);
    update.temperature = PresentTemperature(m, context.lblLand);
    if (diagram == " ") {
      update.setComboBox1 = true;
      // Changes only this frame's later checks, so cie1931 below is true.
      diagram = "CIE 1931";
    }
    if (textView) {
      update.textScreen = PresentTextScreen(m, screen, context.lblLand, context.format);
    } else {
      std::vector<ChartPoint> points(SpectrumPointCount);
      for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = {static_cast<double>(m.SpectrumWavelength[i]),
                     static_cast<double>(m.SpectrumValue[i])};
      update.spectrum = std::move(points);
    }
    // Needs R + G + B nonzero, because only then does ConvertToRgb write RgbChromaR and
    // RgbChromaG.
    if (diagram == "CIE rg xy" && m.RgbR + m.RgbG + m.RgbB != 0)
      update.rgPoint = ChartPoint{static_cast<double>(m.RgbChromaR) / 10000.0,
                                  static_cast<double>(m.RgbChromaG) / 10000.0};
    const bool cie1931 = diagram == "CIE 1931";
    if (cie1931)
      update.xyPoint = ChartPoint{static_cast<double>(m.ChromaX), static_cast<double>(m.ChromaY)};
    update.dominant = ComputeDominantWavelength(m, cie1931, state.locus, context.format);
  }
  update.dark = ClearDominantWhenDark(m);
  if (diagram == "CIE 1976" && m.ChromaU != 0 && m.ChromaV != 0)
    update.uvPoint = ChartPoint{static_cast<double>(m.ChromaU), static_cast<double>(m.ChromaV)};
  return update;
}

}  // namespace chromalyst::measurement
