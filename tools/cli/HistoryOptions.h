#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/options/OutputMode.h"
#include "store/Measurement.h"
#include "store/Statistics.h"
#include "store/Store.h"

namespace chromalyst::cli {

// The options of every history command; each takes the ones it needs.
struct HistoryOptions {
  std::string command;  // list, show, stats, trend, export, delete, import
  std::string db;
  store::Filter filter;
  bool filtered = false;                    // any of --sample, --since, --until, --last
  std::vector<std::string> arguments;       // show: the id; import: the files
  std::vector<store::Quantity> quantities;  // stats, trend: --quantity
  std::string out;                          // trend, export: --out
  std::string format;                       // export: --format
  std::string size;                         // trend: --size WxH
  std::string sample, note;                 // import: --sample, --note
  bool yes = false;                         // delete: --yes
  std::string reference;                    // compare: --reference
  std::optional<double> maxDuv;             // compare: --max-duv
  std::string standard;                     // compare: --standard
  bool stability = false;                   // stats: --stability
  store::StabilisationSettings settings;    // stats: --count, --interval, --limit
  options::OutputMode output = options::OutputMode::Automatic;
  bool help = false;
};

// Throws options::UsageError on bad usage. `nowMs` anchors "2h"-style times.
HistoryOptions ParseHistoryArgs(const std::vector<std::string>& args, std::int64_t nowMs);
std::string HistoryUsage();

}  // namespace chromalyst::cli
