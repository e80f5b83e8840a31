/*
 * Handles the one input that several commands share: taking it from the command line, naming it in
 * messages, streaming it into a StreamDecoder, and reporting input that held no usable frame.
 * DecodeInput reads fixed 64 KiB blocks and hands each one to the decoder as it arrives.
 */
#include "cli/CommandInput.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>

#include "cli/DecodeStream.h"
#include "platform/options/OptionParser.h"

namespace chromalyst::cli {

std::function<void(const std::string&)> OneInput(std::string& target) {
  return [&target](const std::string& input) {
    // A second positional argument is a usage error that quotes the first.
    if (!target.empty()) throw options::UsageError("give one input; already have '" + target + "'");
    target = input;
  };
}

std::string InputName(const std::string& path) {
  return path == "-" ? "standard input" : path;
}

std::optional<std::string> DecodeInput(const std::string& path, StreamDecoder& decoder) {
  const bool fromStdin = path == "-";
  // Standard input is used as it stands; files are opened read-only, without becoming the
  // controlling terminal and without passing to child processes.
  const int fd = fromStdin ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return "cannot open " + InputName(path) + ": " + std::strerror(errno);
  std::optional<std::string> complaint;
  std::array<std::uint8_t, 65536> block;
  while (true) {
    const ssize_t n = ::read(fd, block.data(), block.size());
    // A read interrupted by a signal is retried rather than reported.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      complaint = "cannot read " + InputName(path) + ": " + std::strerror(errno);
      break;
    }
    if (n == 0) break;
    decoder.Feed(std::span<const std::uint8_t>(block.data(), static_cast<std::size_t>(n)));
  }
  // Standard input is not closed here.
  if (!fromStdin) ::close(fd);
  // The trailing partial body is cut short only after the whole input was read; after a read error
  // the decoder is left as it is.
  if (!complaint) decoder.CutShort();
  return complaint;
}

int NoGoodFrame(const char* program, const std::string& path, const std::string& what) {
  std::fprintf(stderr, "%s: no %s in %s\n", program, what.c_str(), InputName(path).c_str());
  return 2;
}

}  // namespace chromalyst::cli
