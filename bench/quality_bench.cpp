// The light-quality set of one spectrum: on the 5 nm grid, from the
// instrument's 61 points (the window recomputes it for live frames), and of a
// 1 nm spectrum; each must stay well under a millisecond.
#include <benchmark/benchmark.h>

#include <cmath>

#include "colorimetry/AlphaOpic.h"
#include "colorimetry/Cie2017.h"
#include "colorimetry/Cri.h"
#include "colorimetry/Tm30.h"
#include "link/FrameCodec.h"
#include "quality/LightQuality.h"
#include "quality/QualityView.h"
#include "sim/FrameSynthesis.h"
#include "sim/SourceSpectra.h"

namespace {

using namespace chromalyst;
using colorimetry::Spectrum;

// The virtual instrument's warm white LED on 380-780 nm at 5 nm.
Spectrum WarmLed5nm() {
  return sim::SourceSpectrum("led-warm").Resampled(380, 780, 5);
}

// The 61 points of the instrument's frame of a source.
Spectrum Frame(const char* source) {
  TMeasurement m;
  DecodeFrameBody(EncodeFrameBody(sim::SynthesiseFrame(sim::SourceSpectrum(source),
                                                       sim::Head::Illuminance, 500)),
                  true, m);
  return quality::FrameSpectrum(m);
}

// 380-780 nm at 1 nm: the warm LED, and a mercury discharge's narrow lines.
Spectrum OneNanometre(int which) {
  Spectrum s;
  for (int nm = 380; nm <= 780; ++nm) {
    const auto band = [nm](double peak, double fwhm) {
      const double d = (nm - peak) / fwhm;
      return std::exp(-4.0 * std::log(2.0) * d * d);
    };
    s.wavelengths.push_back(nm);
    s.values.push_back(which == 0 ? band(450, 20) + 2.0 * band(605, 150)
                                  : 0.02 + band(435.8, 0.8) + 1.2 * band(546.1, 0.8) +
                                        1.3 * band(611.5, 1.5) + 0.15 * band(590, 60));
  }
  return s;
}

// 0, 1: 5 nm (F2, the warm LED); 2, 3: frames (F2, the warm LED); 4, 5: 1 nm (the warm
// LED, a discharge).
const Spectrum& Source(int which) {
  static const Spectrum all[] = {colorimetry::IlluminantF(2), WarmLed5nm(),    Frame("F2"),
                                 Frame("led-warm"),           OneNanometre(0), OneNanometre(1)};
  return all[which];
}

// Everything the window shows: CRI, CIE 2017, TM-30, α-opic and the texts.
void BM_LightQualitySet(benchmark::State& state) {
  const Spectrum& s = Source(static_cast<int>(state.range(0)));
  quality::EvaluateLightQuality(s, 500.0);  // tables built outside the timed loop
  for (auto _ : state) {
    const quality::LightQuality q = quality::EvaluateLightQuality(s, 500.0);
    benchmark::DoNotOptimize(
        quality::MakeLightQualityView(q, language::Language::English, format::FormatSettings{}));
  }
}
BENCHMARK(BM_LightQualitySet)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_ColourRenderingCie133(benchmark::State& state) {
  const Spectrum& s = Source(0);
  colorimetry::ColourRendering(s);
  for (auto _ : state) benchmark::DoNotOptimize(colorimetry::ColourRendering(s));
}
BENCHMARK(BM_ColourRenderingCie133)->Unit(benchmark::kMicrosecond);

void BM_FidelityAndTm30(benchmark::State& state) {
  const Spectrum& s = Source(0);
  colorimetry::ColourFidelity(s);
  for (auto _ : state) benchmark::DoNotOptimize(colorimetry::Tm30(colorimetry::ColourFidelity(s)));
}
BENCHMARK(BM_FidelityAndTm30)->Unit(benchmark::kMicrosecond);

void BM_AlphaOpic(benchmark::State& state) {
  const Spectrum& s = Source(0);
  colorimetry::AlphaOpicQuantities(s, 500.0);
  for (auto _ : state) benchmark::DoNotOptimize(colorimetry::AlphaOpicQuantities(s, 500.0));
}
BENCHMARK(BM_AlphaOpic)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
