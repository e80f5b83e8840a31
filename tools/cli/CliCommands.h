#pragma once

#include <string>
#include <vector>

namespace chromalyst::cli {

// Each command takes its arguments (without the command word) and returns the
// process exit status: 0 success, 2 bad usage or unreadable input.
int RunDecode(const std::vector<std::string>& args);
int RunMonitor(const std::vector<std::string>& args);
int RunCri(const std::vector<std::string>& args);
int RunQuality(const std::vector<std::string>& args);
int RunReport(const std::vector<std::string>& args);
int RunAreas(const std::vector<std::string>& args);
int RunCompare(const std::vector<std::string>& args);
#ifdef CHROMALYST_CLI_STORE
int RunLog(const std::vector<std::string>& args);
int RunHistory(const std::vector<std::string>& args);
#endif
#ifdef CHROMALYST_CLI_PLOT
int RunPlot(const std::vector<std::string>& args);
#endif

}  // namespace chromalyst::cli
