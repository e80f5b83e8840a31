// Comparing a frame with its reference: the window does it for every frame
// it shows, so it must stay far below a millisecond.
#include <benchmark/benchmark.h>

#include "colorimetry/Colorimetry.h"
#include "compare/Differences.h"
#include "compare/References.h"
#include "compare/Tolerance.h"
#include "link/FrameCodec.h"
#include "sim/FrameSynthesis.h"

namespace {

using namespace chromalyst;

TMeasurement FrameOf(const colorimetry::Spectrum& s) {
  TMeasurement m;
  DecodeFrameBody(EncodeFrameBody(sim::SynthesiseFrame(s, sim::Head::Illuminance, 500)), true, m);
  return m;
}

// One frame: its light, every difference against D65, and the circle.
void BM_CompareFrame(benchmark::State& state) {
  const compare::Reference reference = compare::ResolveReference("illuminant:D65", nullptr);
  compare::Tolerance tolerance;
  tolerance.maxDuvPrime = 0.005;
  const TMeasurement frame = FrameOf(colorimetry::IlluminantF(2));
  for (auto _ : state) {
    const compare::Light test = compare::LightOfFrame(frame);
    const compare::Differences d = compare::Compare(test, reference);
    benchmark::DoNotOptimize(compare::Judge(tolerance, test, d));
  }
}
BENCHMARK(BM_CompareFrame)->Unit(benchmark::kMicrosecond);

// Preparing a reference, done once when it is chosen.
void BM_PrepareReference(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(compare::ResolveReference("illuminant:D65", nullptr));
  }
}
BENCHMARK(BM_PrepareReference)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
