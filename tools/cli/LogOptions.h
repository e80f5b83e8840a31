#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/PortTable.h"
#include "platform/options/OutputMode.h"

namespace chromalyst::cli {

struct LogOptions {
  std::vector<PortOverride> ports;  // --port N=PATH
  int com = 0;                      // --com N
  bool demo = false;
  std::string db;                         // --db FILE|URL; empty: the default library
  std::string sample;                     // --sample NAME
  std::string note;                       // --note TEXT
  std::int64_t everyMs = 0;               // --every SECONDS
  std::optional<std::uint64_t> frames;    // --frames N
  std::optional<std::int64_t> secondsMs;  // --seconds S
  options::OutputMode output = options::OutputMode::Automatic;
  bool help = false;
};

// Throws options::UsageError on a bad option or value, or without a source.
LogOptions ParseLogArgs(const std::vector<std::string>& args);
std::string LogUsage();

}  // namespace chromalyst::cli
