#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/HeadKind.h"

namespace chromalyst::sim {

// The measuring head decides the photometric quantity and the frame's kind byte.
using Head = HeadKind;

struct SimOptions {
  // Output: exactly one of the two.
  bool pty = false;
  std::string output;  // file path, or "-" for standard output

  std::optional<std::uint64_t> frames;  // endless when empty
  int intervalMs = 1000;
  bool lineRate = false;

  std::string source = "D65";
  std::string spdFile;  // replaces `source` when set
  Head head = Head::Luminance;
  double value = 100.0;  // cd/m2, lx or mlm

  bool drift = false;
  bool noise = false;
  std::uint32_t seed = 1;

  // Faults; 0 = off.
  std::uint64_t badChecksumEvery = 0;
  std::uint64_t truncateEvery = 0;
  int truncateSilenceMs = 6000;
  std::size_t noiseBytes = 0;
  std::uint64_t silenceAfter = 0;
  int silenceMs = 25000;
  bool markerInBody = false;

  bool help = false;
};

// Parses the command line (without the program name). Throws Error with a
// one-line explanation on a bad option or value.
SimOptions ParseSimArgs(const std::vector<std::string>& args);

std::string SimUsage();

}  // namespace chromalyst::sim
