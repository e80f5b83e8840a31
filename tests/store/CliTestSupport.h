#pragma once

// What the tests of the log and history commands share: the virtual
// instrument at line rate, the library's own ids in printed lines, a look
// at the library beside our code.

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "e2e/ChildProcess.h"
#include "platform/pty/SimLauncher.h"
#include "store/RawDatabase.h"
#include "store/StoreTestSupport.h"

namespace chromalyst::testing {

inline const char* kCli = "tools/cli/chromalyst-cli";

// The instrument streaming gap-free at 41 frames a second, its value drifting.
inline std::unique_ptr<pty::SimLauncher> LineRateInstrument() {
  return std::make_unique<pty::SimLauncher>(
      std::vector<std::string>{"--line-rate", "--interval-ms", "0", "--source", "D65", "--drift"},
      ChildProcess::BuildDir() + "/tools/sim/orvex-sim");
}

// The ids of the measurement lines (JSON) among `lines`.
inline std::vector<std::int64_t> PrintedIds(const std::vector<std::string>& lines) {
  static const std::regex id(R"(^\{"id": ?(\d+),)");
  std::vector<std::int64_t> ids;
  for (const std::string& line : lines) {
    std::smatch m;
    if (std::regex_search(line, m, id)) ids.push_back(std::stoll(m[1]));
  }
  return ids;
}

// How many of `ids` the library holds.
inline std::int64_t Held(const store::Location& where, const std::vector<std::int64_t>& ids) {
  if (ids.empty()) return 0;
  std::string list;
  for (const std::int64_t id : ids) list += (list.empty() ? "" : ",") + std::to_string(id);
  // The ids are numbers this test made into text itself.
  return std::stoll(
      RawQuery(where, {"SELECT COUNT(*) FROM measurements WHERE id IN (" + list + ")"}));
}

// Sets an environment variable for this test and what it starts, and puts
// the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    if (old != nullptr) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace chromalyst::testing
