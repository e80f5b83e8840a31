#include <benchmark/benchmark.h>

#include <vector>

#include "colorimetry/Colorimetry.h"
#include "colorimetry/Cri.h"
#include "colorimetry/Ppfd.h"
#include "link/FrameCodec.h"
#include "quality/LightQuality.h"
#include "sim/FrameSynthesis.h"
#include "sim/SourceSpectra.h"

namespace {

using namespace chromalyst::colorimetry;
namespace sim = chromalyst::sim;

// The CIE illuminants A, D65, D50 and F1..F12, cycled through by each benchmark.
std::vector<Spectrum> Illuminants() {
  std::vector<Spectrum> all{IlluminantA(), IlluminantD65(), IlluminantD50()};
  for (int i = 1; i <= 12; ++i) all.push_back(IlluminantF(i));
  return all;
}

// The 61-point spectra of the instrument's frames of every source of the virtual instrument.
std::vector<Spectrum> Frames() {
  std::vector<Spectrum> all;
  for (const std::string& name : sim::SourceNames()) {
    chromalyst::TMeasurement m;
    chromalyst::DecodeFrameBody(chromalyst::EncodeFrameBody(sim::SynthesiseFrame(
                                    sim::SourceSpectrum(name), sim::Head::Illuminance, 500)),
                                true, m);
    all.push_back(chromalyst::quality::FrameSpectrum(m));
  }
  return all;
}

void BM_CctOhno2013PerSpectrum(benchmark::State& state) {
  std::vector<Uv1960> points;
  for (const Spectrum& s : Illuminants()) points.push_back(ToUv1960(RelativeXYZ(s)));
  CctOhno2013(points[0]);  // the locus table is built once, outside the timing
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CctOhno2013(points[i]));
    i = (i + 1) % points.size();
  }
}
BENCHMARK(BM_CctOhno2013PerSpectrum);

// Ra, R1..R15, CCT and DC of one spectrum.
void BM_ColourRenderingPerSpectrum(benchmark::State& state) {
  const std::vector<Spectrum> spectra = Illuminants();
  ColourRendering(spectra[0]);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ColourRendering(spectra[i]));
    i = (i + 1) % spectra.size();
  }
}
BENCHMARK(BM_ColourRenderingPerSpectrum);

// The same from the instrument's frames.
void BM_ColourRenderingPerFrame(benchmark::State& state) {
  const std::vector<Spectrum> spectra = Frames();
  ColourRendering(spectra[0]);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ColourRendering(spectra[i]));
    i = (i + 1) % spectra.size();
  }
}
BENCHMARK(BM_ColourRenderingPerFrame);

void BM_PhotonFluxPerSpectrum(benchmark::State& state) {
  const std::vector<Spectrum> spectra = Illuminants();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PhotonFlux(spectra[i], 1000));
    i = (i + 1) % spectra.size();
  }
}
BENCHMARK(BM_PhotonFluxPerSpectrum);

}  // namespace
BENCHMARK_MAIN();
