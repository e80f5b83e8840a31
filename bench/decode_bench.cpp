// Frames per second through the scanner and the decoder, on a stream of
// frames with noise between them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "link/FrameCodec.h"
#include "link/FrameScanner.h"

namespace {

using namespace chromalyst;

constexpr int kFrames = 1000;

// Builds one stream of kFrames encoded frames, each preceded by noisePerFrame random bytes. The
// generator is seeded with 1, so every run and every iteration sees the same bytes.
std::vector<std::uint8_t> NoisyStream(std::size_t noisePerFrame) {
  std::mt19937 rng(1);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<std::uint8_t> stream;
  for (int i = 0; i < kFrames; ++i) {
    for (std::size_t n = 0; n < noisePerFrame; ++n) {
      // Never 'F', so the noise cannot complete a marker.
      int b = byte(rng);
      if (b == 'F') b = 'T';
      stream.push_back(static_cast<std::uint8_t>(b));
    }
    FrameFields f;
    f.kind = 0;
    f.x = 95047;
    // Y differs from frame to frame, so no two frame bodies in the stream are identical.
    f.y = 100000 + static_cast<std::uint32_t>(i);
    f.z = 108883;
    f.chromaX = 3127;
    f.chromaY = 3290;
    f.photometricTenths = 1000000;
    f.cct = 6504;
    for (std::size_t k = 0; k < f.wavelengthTenths.size(); ++k) {
      // Integer division spreads the wavelengths from 3800 at k=0 to 7800 at k=60; k=1 gives 3800
      // + 66 = 3866.
      f.wavelengthTenths[k] = static_cast<std::uint16_t>(3800 + 4000 * k / 60);
      // The largest value is 255 × 39 = 9945, which stays below 10000 and fits in uint16.
      f.valueTenThousandths[k] = static_cast<std::uint16_t>(byte(rng) * 39);
    }
    const auto frame = EncodeFrame(f);
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  return stream;
}

void BM_ScanAndDecode(benchmark::State& state) {
  const auto stream = NoisyStream(static_cast<std::size_t>(state.range(0)));
  std::int64_t good = 0;
  for (auto _ : state) {
    // A fresh scanner on each pass keeps any partial state from the previous pass out of the next
    // one.
    FrameScanner scanner;
    TMeasurement m;
    for (const std::uint8_t b : stream) {
      if (scanner.Push(b) == FrameScanner::Result::Body) {
        good += DecodeFrameBody(scanner.Body(), true, m) ? 1 : 0;
      }
    }
    benchmark::DoNotOptimize(m);
  }
  // good accumulates over every iteration, so it is compared with iterations × kFrames. A single
  // frame that the scanner drops or the decoder rejects marks the whole run as failed.
  if (good != static_cast<std::int64_t>(state.iterations()) * kFrames) {
    state.SkipWithError("frames lost");
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
}
BENCHMARK(BM_ScanAndDecode)->Arg(0)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
