// chromalyst-cli decode: frames from a file or standard input, one line each.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CliCommands.h"
#include "cli/DecodeDerived.h"
#include "cli/DecodeStream.h"
#include "link/DeviceLink.h"
#include "measurement/RgbModel.h"

namespace chromalyst::cli {

namespace {

// How long a body may take, counted from its marker, before it counts as cut
// short: the instrument link's rule (DeviceLink::BodyMs).
constexpr std::int64_t kBodyTimeoutMs = DeviceLink::BodyMs;

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void PrintDecodeUsage(std::FILE* out) {
  std::fputs(
      "usage: chromalyst-cli decode [--text | --derived [--model M] [--white W]] [FILE|-]\n"
      "\n"
      "Finds the instrument's frames (\"TAAF\" + 275-byte body) in FILE or, with '-' or no\n"
      "FILE, in standard input, and prints each frame as it arrives: one JSON object a line\n"
      "with kind, X, Y, Z, x, y, u, v, value, cct, wavelengths, values, checksum_ok and\n"
      "complete.\n"
      "\n"
      "A body not whole 5 s after its marker (the program's rule), or that the input ends\n"
      "in, is printed with \"complete\": false; its missing bytes are those of the frame\n"
      "before, as in the program's receive buffer. A file carries no time, so there a cut\n"
      "body is completed by the bytes that follow it.\n"
      "\n"
      "  --text       a readable table instead of JSON\n"
      "  --derived    adds to each good frame what the program derives from it, worked out\n"
      "               as its main window does with the CIE 1931 diagram: \"rgb\" {R, G, B,\n"
      "               r, g} (r and g null when R + G + B = 0), \"wavelength\" (nm),\n"
      "               \"wavelength_kind\" (0 dominant, 1 complementary) and \"purity\"\n"
      "  --model M    RGB model of --derived: 'CIE 1931 RGB' (default), 'sRGB' or\n"
      "               'Adobe RGB(1998)'\n"
      "  --white W    its reference white: E for the CIE model, D65 (default) or D50 for\n"
      "               the others\n"
      "  --help       this text\n"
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
  bool derived = false;
  std::string model;
  std::string white;
  bool rgbChoiceGiven = false;
  std::string path = "-";
  bool pathGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      PrintDecodeUsage(stdout);
      return 0;
    }
    if (a == "--text") {
      text = true;
    } else if (a == "--derived") {
      derived = true;
    } else if (a == "--model" || a == "--white") {
      if (i + 1 == args.size()) return Usage("a value must follow", a);
      (a == "--model" ? model : white) = args[++i];
      rgbChoiceGiven = true;
    } else if (a.size() > 1 && a[0] == '-') {
      return Usage("unknown option", a);
    } else if (pathGiven) {
      return Usage("give one input; already have", path);
    } else {
      path = a;
      pathGiven = true;
    }
  }
  if (text && derived) return Usage("the derived values come as JSON only, not with", "--text");
  if (rgbChoiceGiven && !derived)
    return Usage("--model and --white need --derived; got", model.empty() ? white : model);
  if (model.empty()) model = std::string(measurement::Cie1931Rgb);
  if (const auto complaint = CheckRgbChoice(model, white)) {
    std::fprintf(stderr, "chromalyst-cli decode: %s\n", complaint->c_str());
    return 2;
  }
  FrameDeriver deriver(model, white);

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
    const std::string line = text      ? FrameTextRow(frame, count)
                             : derived ? DerivedFrameJson(frame, deriver.Derive(frame))
                                       : FrameJson(frame);
    std::puts(line.c_str());
    std::fflush(stdout);  // one line as each frame arrives
  });

  int status = 0;
  std::vector<std::uint8_t> buffer(4096);
  std::uint64_t markers = 0;
  std::int64_t bodyStart = 0;  // when the open body's marker arrived
  while (true) {
    int waitMs = -1;
    if (decoder.Receiving()) {
      waitMs = static_cast<int>(std::max<std::int64_t>(0, bodyStart + kBodyTimeoutMs - NowMs()));
    }
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, waitMs);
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
    // Bytes of one read arrive together: a marker among them started its body now.
    if (decoder.Markers() != markers) {
      markers = decoder.Markers();
      bodyStart = NowMs();
    }
  }
  if (!fromStdin) ::close(fd);
  return status;
}

}  // namespace chromalyst::cli
