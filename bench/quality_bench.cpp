// The light-quality set of one spectrum on the 5 nm grid: the window
// recomputes it for live frames, so it must stay well under a millisecond.
#include <benchmark/benchmark.h>

#include "colorimetry/AlphaOpic.h"
#include "colorimetry/Cie2017.h"
#include "colorimetry/Cri.h"
#include "colorimetry/Tm30.h"
#include "quality/LightQuality.h"
#include "quality/QualityView.h"
#include "sim/SourceSpectra.h"

namespace {

using namespace chromalyst;
using colorimetry::Spectrum;

// The virtual instrument's warm white LED on 380-780 nm at 5 nm.
Spectrum WarmLed5nm() {
  return sim::SourceSpectrum("led-warm").Resampled(380, 780, 5);
}

const Spectrum& Source(int which) {
  static const Spectrum led = WarmLed5nm();
  return which == 0 ? colorimetry::IlluminantF(2) : led;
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
BENCHMARK(BM_LightQualitySet)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
