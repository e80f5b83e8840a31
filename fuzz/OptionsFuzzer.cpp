// The command lines of our programs: the one option parser with every kind of
// option, the value readers, and the real parsers of orvex-sim and
// `chromalyst-cli monitor`. The input is the argument list, one argument a
// line. Refusals are Error exceptions (UsageError for bad usage); anything
// else, or a value outside the bounds it was read with, is a finding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/MonitorOptions.h"
#include "platform/Error.h"
#include "platform/options/OptionParser.h"
#include "sim/SimOptions.h"

using namespace chromalyst;

namespace {

std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      args.emplace_back();
    } else {
      args.back().push_back(static_cast<char>(data[i]));
    }
  }
  return args;
}

void GenericParser(const std::vector<std::string>& args) {
  bool flag = false;
  std::string text;
  std::vector<std::string> positional;
  options::OptionParser()
      .Flag("--flag", flag)
      .Alias("-f", "--flag")
      .Value("--text", text)
      .Value("--whole",
             [](const std::string& value) {
               const std::int64_t n = options::ParseWholeValue("--whole", value, -5, 1000);
               if (n < -5 || n > 1000) std::abort();
             })
      .Value("--count",
             [](const std::string& value) {
               const std::uint64_t n = options::ParseCountValue("--count", value, 1, 1u << 20);
               if (n < 1 || n > (1u << 20)) std::abort();
             })
      .Value("--number",
             [](const std::string& value) {
               const double x = options::ParseNumberValue("--number", value, -1e9, 1e9);
               if (!std::isfinite(x) || x < -1e9 || x > 1e9) std::abort();
             })
      .Positional([&](const std::string& value) { positional.push_back(value); })
      .Parse(args);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> args = Arguments(data, size);
  try {
    GenericParser(args);
  } catch (const options::UsageError&) {
  }
  try {
    const sim::SimOptions o = sim::ParseSimArgs(args);
    if (o.value < 0 || !std::isfinite(o.value)) std::abort();
  } catch (const Error&) {
  }
  try {
    const cli::MonitorOptions o = cli::ParseMonitorArgs(args);
    for (const PortOverride& port : o.ports) {
      if (port.number < 1 || port.path.empty()) std::abort();
    }
  } catch (const options::UsageError&) {
  }
  return 0;
}
