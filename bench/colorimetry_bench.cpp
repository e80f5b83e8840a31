#include <benchmark/benchmark.h>

#include "colorimetry/Colorimetry.h"

namespace {

using namespace chromalyst::colorimetry;

// A lamp spectrum on the 5 nm grid the instrument reports.
void BM_RelativeXYZ(benchmark::State& state) {
  const Spectrum& s = IlluminantF(2);
  for (auto _ : state) benchmark::DoNotOptimize(RelativeXYZ(s));
}
BENCHMARK(BM_RelativeXYZ);

void BM_RelativeXYZ1nm(benchmark::State& state) {
  const Spectrum& s = IlluminantD65();
  for (auto _ : state) benchmark::DoNotOptimize(RelativeXYZ(s, 360, 830, 1));
}
BENCHMARK(BM_RelativeXYZ1nm);

void BM_CctOhno2013(benchmark::State& state) {
  const Uv1960 uv = ToUv1960(RelativeXYZ(IlluminantF(2)));
  CctOhno2013(uv);  // builds the locus table outside the timed loop
  for (auto _ : state) benchmark::DoNotOptimize(CctOhno2013(uv));
}
BENCHMARK(BM_CctOhno2013);

}  // namespace
BENCHMARK_MAIN();
