#pragma once

#include <vector>

#include "cli/DecodeStream.h"
#include "sim/FrameGenerator.h"
#include "sim/SourceSpectra.h"

namespace chromalyst::sim::simtest {

// Base options for in-process runs: a file-like stream with no pacing.
inline SimOptions Options(std::uint64_t frames) {
  SimOptions o;
  o.output = "-";
  o.frames = frames;
  o.intervalMs = 0;
  return o;
}

inline std::vector<SimStep> RunSim(const SimOptions& options, const std::string& source = "D65") {
  FrameGenerator generator(SourceSpectrum(source), options);
  std::vector<SimStep> steps;
  while (!generator.Done()) steps.push_back(generator.Next());
  return steps;
}

// What a receiver with the link's 5 s body time-out makes of the stream: the
// silences are where it stops waiting for a body.
inline std::vector<cli::DecodedFrame> Receive(const std::vector<SimStep>& steps) {
  std::vector<cli::DecodedFrame> frames;
  cli::StreamDecoder decoder([&](const cli::DecodedFrame& f) { frames.push_back(f); });
  for (const SimStep& step : steps) {
    decoder.Feed(step.bytes);
    if (step.pauseAfterMs > 5000) decoder.CutShort();
  }
  decoder.CutShort();
  return frames;
}

}  // namespace chromalyst::sim::simtest
