// Frames per second through decoding and the per-frame measurement work.
#include <benchmark/benchmark.h>

#include "link/FrameCodec.h"
#include "measurement/FramePipeline.h"

namespace {

using namespace chromalyst;
using namespace chromalyst::measurement;

// Wavelengths step 50 tenths (5 nm) from 3800. Values follow (i × 397) mod 10000, so i=26 gives
// 10322 mod 10000 = 322.
FrameBody SampleBody(std::uint16_t chromaX, std::uint16_t chromaY) {
  FrameFields f;
  f.kind = 0;
  f.x = 52000;
  f.y = 48000;
  f.z = 31000;
  f.chromaX = chromaX;
  f.chromaY = chromaY;
  f.chromaU = 2500;
  f.chromaV = 5200;
  f.photometricTenths = 123456;
  for (std::size_t i = 0; i < SpectrumPointCount; ++i) {
    f.wavelengthTenths[i] = static_cast<std::uint16_t>(3800 + 50 * i);
    f.valueTenThousandths[i] = static_cast<std::uint16_t>((i * 397) % 10000);
  }
  f.cct = 4300;
  return EncodeFrameBody(f);
}

void RunFrames(benchmark::State& bench, const FrameContext& context) {
  // A dominant and a complementary colour in turn.
  const FrameBody bodies[] = {SampleBody(6400, 3300), SampleBody(5000, 2000)};
  // The state persists across frames, as in live use. Its locus table is built once from the
  // context's format, outside the timing.
  FrameState state;
  state.locus = BuildLocusTable(context.format);
  std::size_t n = 0;
  for (auto _ : bench) {
    // Frames alternate between the two bodies, so consecutive frames differ.
    FrameUpdate update = ProcessFrame(bodies[n++ % 2], context, state);
    benchmark::DoNotOptimize(update);
  }
  // kIsRate divides the iteration count by elapsed time, which gives frames per second.
  bench.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}

void BM_DiagramViewFrame(benchmark::State& bench) {
  RunFrames(bench, FrameContext{});
}

void BM_TextViewFrame(benchmark::State& bench) {
  FrameContext context;
  // The same frames are run with lblVisual "0", lblMode "4" and a comma as the decimal separator.
  context.lblVisual = "0";
  context.lblMode = "4";
  context.format.decimalSeparator = ',';
  RunFrames(bench, context);
}

BENCHMARK(BM_DiagramViewFrame);
BENCHMARK(BM_TextViewFrame);

}  // namespace

BENCHMARK_MAIN();
