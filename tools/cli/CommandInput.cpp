#include "cli/CommandInput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/options/OptionParser.h"

namespace chromalyst::cli {

std::function<void(const std::string&)> OneInput(std::string& target) {
  return [&target](const std::string& input) {
    if (!target.empty()) throw options::UsageError("give one input; already have '" + target + "'");
    target = input;
  };
}

std::optional<std::string> ReadWholeInput(const std::string& path,
                                          std::vector<std::uint8_t>& bytes) {
  const bool fromStdin = path == "-";
  const std::string name = fromStdin ? "standard input" : path;
  const int fd = fromStdin ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return "cannot open " + name + ": " + std::strerror(errno);
  std::optional<std::string> complaint;
  std::uint8_t buffer[4096];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      complaint = "cannot read " + name + ": " + std::strerror(errno);
      break;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  if (!fromStdin) ::close(fd);
  return complaint;
}

}  // namespace chromalyst::cli
