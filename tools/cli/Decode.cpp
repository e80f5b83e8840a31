// chromalyst-cli decode: frames from a file or standard input, one line each.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CliCommands.h"
#include "cli/DecodeStream.h"

namespace chromalyst::cli {

namespace {

// How long a body may wait for its next byte before it counts as cut short,
// as the instrument link waits.
constexpr int kBodyTimeoutMs = 5000;

void PrintDecodeUsage(std::FILE* out) {
  std::fputs(
      "usage: chromalyst-cli decode [--text] [FILE|-]\n"
      "\n"
      "Finds the instrument's frames (\"TAAF\" + 275-byte body) in FILE or, with '-' or no\n"
      "FILE, in standard input, and prints each frame as it arrives: one JSON object a line\n"
      "with kind, X, Y, Z, x, y, u, v, value, cct, wavelengths, values, checksum_ok and\n"
      "complete.\n"
      "\n"
      "A body that gets no byte for 5 s, or that the input ends in, is printed with\n"
      "\"complete\": false; its missing bytes are those of the frame before, as in the\n"
      "program's receive buffer. A file carries no time, so there a cut body is completed\n"
      "by the bytes that follow it.\n"
      "\n"
      "  --text   a readable table instead of JSON\n"
      "  --help   this text\n"
      "\n"
      "Exit status: 0 done, 2 bad usage or unreadable input.\n",
      out);
}

int Usage(const char* complaint, const std::string& what) {
  std::fprintf(stderr, "chromalyst-cli decode: %s '%s'\n", complaint, what.c_str());
  PrintDecodeUsage(stderr);
  return 2;
}

}  // namespace

int RunDecode(const std::vector<std::string>& args) {
  bool text = false;
  std::string path = "-";
  bool pathGiven = false;
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      PrintDecodeUsage(stdout);
      return 0;
    }
    if (a == "--text") {
      text = true;
    } else if (a.size() > 1 && a[0] == '-') {
      return Usage("unknown option", a);
    } else if (pathGiven) {
      return Usage("give one input; already have", path);
    } else {
      path = a;
      pathGiven = true;
    }
  }

  const bool fromStdin = path == "-";
  const std::string name = fromStdin ? "standard input" : path;
  const int fd = fromStdin ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "chromalyst-cli decode: cannot open %s: %s\n", name.c_str(),
                 std::strerror(errno));
    return 2;
  }

  std::uint64_t count = 0;
  if (text) {
    std::puts(FrameTextHeader().c_str());
    std::fflush(stdout);
  }
  StreamDecoder decoder([&](const DecodedFrame& frame) {
    ++count;
    const std::string line = text ? FrameTextRow(frame, count) : FrameJson(frame);
    std::puts(line.c_str());
    std::fflush(stdout);  // one line as each frame arrives
  });

  int status = 0;
  std::vector<std::uint8_t> buffer(4096);
  while (true) {
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, decoder.Receiving() ? kBodyTimeoutMs : -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      decoder.CutShort();
      continue;
    }
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      std::fprintf(stderr, "chromalyst-cli decode: cannot read %s: %s\n", name.c_str(),
                   std::strerror(errno));
      status = 2;
      break;
    }
    if (n == 0) {
      decoder.CutShort();
      break;
    }
    decoder.Feed(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(n)));
  }
  if (!fromStdin) ::close(fd);
  return status;
}

}  // namespace chromalyst::cli
