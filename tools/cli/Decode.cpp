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
#include "cli/DecodeDerived.h"
#include "cli/DecodeStream.h"
#include "measurement/RgbModel.h"
#include "platform/options/OptionParser.h"
#include "platform/options/OutputMode.h"

namespace chromalyst::cli {

namespace {

// How long a body may wait for its next byte before it counts as cut short,
// as the instrument link waits.
constexpr int kBodyTimeoutMs = 5000;

void PrintDecodeUsage(std::FILE* out) {
  std::fputs(
      "usage: chromalyst-cli decode [--text|--json] [--derived [--model M] [--white W]] "
      "[FILE|-]\n"
      "\n"
      "Finds the instrument's frames (\"TAAF\" + 275-byte body) in FILE or, with '-' or no\n"
      "FILE, in standard input, and prints each frame as it arrives: a readable table on a\n"
      "terminal, one JSON object a line into a pipe or a file, with kind, X, Y, Z, x, y,\n"
      "u, v, value, cct, wavelengths, values, checksum_ok and complete.\n"
      "\n"
      "A body that gets no byte for 5 s, or that the input ends in, is printed with\n"
      "\"complete\": false; its missing bytes are those of the frame before, as in the\n"
      "program's receive buffer. A file carries no time, so there a cut body is completed\n"
      "by the bytes that follow it.\n"
      "\n"
      "  --text       the readable table, wherever the output goes\n"
      "  --json       JSON lines, wherever the output goes\n"
      "  --derived    adds to each good frame what the program derives from it, worked out\n"
      "               as its main window does with the CIE 1931 diagram: \"rgb\" {R, G, B,\n"
      "               r, g} (r and g null when R + G + B = 0), \"wavelength\" (nm),\n"
      "               \"wavelength_kind\" (0 dominant, 1 complementary) and \"purity\";\n"
      "               JSON lines only\n"
      "  --model M    RGB model of --derived: 'CIE 1931 RGB' (default), 'sRGB' or\n"
      "               'Adobe RGB(1998)'\n"
      "  --white W    its reference white: E for the CIE model, D65 (default) or D50 for\n"
      "               the others\n"
      "  --help       this text\n"
      "\n"
      "Exit status: 0 done, 2 bad usage or unreadable input.\n",
      out);
}

// path defaults to "-", so with no positional the input is standard input; an empty model or white
// means not given, and both are filled in later.
struct DecodeOptions {
  bool help = false;
  options::OutputMode output = options::OutputMode::Automatic;
  bool derived = false;
  std::string model;
  std::string white;
  std::string path = "-";
};

// With --help it returns before the consistency checks, so usage is printed even next to
// conflicting flags.
DecodeOptions ParseDecodeArgs(const std::vector<std::string>& args) {
  DecodeOptions o;
  bool pathGiven = false;
  options::OptionParser()
      .Flag("--help", o.help)
      .Alias("-h", "--help")
      .Flag("--text", [&] { o.output = options::OutputMode::Text; })
      .Flag("--json", [&] { o.output = options::OutputMode::Json; })
      .Flag("--derived", o.derived)
      .Value("--model", o.model)
      .Value("--white", o.white)
      .Positional([&](const std::string& path) {
        // pathGiven is checked rather than the path itself, so "decode - file" is refused as well.
        if (pathGiven) throw options::UsageError("give one input; already have '" + o.path + "'");
        o.path = path;
        pathGiven = true;
      })
      .Parse(args);
  if (o.help) return o;
  // Only an explicit --text conflicts with --derived; --json and the automatic mode are accepted.
  if (o.derived && o.output == options::OutputMode::Text)
    throw options::UsageError("the derived values come as JSON only, not with --text");
  if ((!o.model.empty() || !o.white.empty()) && !o.derived)
    throw options::UsageError("--model and --white need --derived");
  return o;
}

}  // namespace

int RunDecode(const std::vector<std::string>& args) {
  DecodeOptions parsed;
  try {
    parsed = ParseDecodeArgs(args);
  } catch (const options::UsageError& e) {
    return options::ReportUsageError(stderr, "chromalyst-cli decode", e.what());
  }
  if (parsed.help) {
    PrintDecodeUsage(stdout);
    return 0;
  }
  const std::string& path = parsed.path;
  const bool derived = parsed.derived;
  // The derived values have no table form: they are JSON wherever they go.
  const bool text = !derived && options::ResolveOutputMode(parsed.output, STDOUT_FILENO) ==
                                    options::OutputMode::Text;
  // An empty model becomes Cie1931Rgb. CheckRgbChoice takes the white by reference and may fill in
  // the model's default before FrameDeriver copies it.
  const std::string model =
      parsed.model.empty() ? std::string(measurement::Cie1931Rgb) : parsed.model;
  // An unknown model, or a white that model does not offer, is reported as a usage error.
  if (const auto complaint = CheckRgbChoice(model, parsed.white)) {
    return options::ReportUsageError(stderr, "chromalyst-cli decode", *complaint);
  }
  FrameDeriver deriver(model, parsed.white);

  const bool fromStdin = path == "-";
  const std::string name = fromStdin ? "standard input" : path;
  // O_NOCTTY keeps a terminal device from becoming the controlling terminal, and O_CLOEXEC closes
  // the descriptor across exec.
  const int fd = fromStdin ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "chromalyst-cli decode: cannot open %s: %s\n", name.c_str(),
                 std::strerror(errno));
    return 2;
  }

  std::uint64_t count = 0;
  // The header is printed and flushed before any input arrives, so a terminal shows it at once.
  if (text) {
    std::puts(FrameTextHeader().c_str());
    std::fflush(stdout);
  }
  StreamDecoder decoder([&](const DecodedFrame& frame) {
    ++count;
    // count numbers every emitted frame from 1, including frames with a bad checksum or a
    // cut-short body.
    const std::string line = text      ? FrameTextRow(frame, count)
                             : derived ? DerivedFrameJson(frame, deriver.Derive(frame))
                                       : FrameJson(frame);
    std::puts(line.c_str());
    std::fflush(stdout);  // one line as each frame arrives
  });

  int status = 0;
  std::vector<std::uint8_t> buffer(4096);
  while (true) {
    pollfd p{fd, POLLIN, 0};
    // While a body is being received, poll waits at most kBodyTimeoutMs; between frames it blocks
    // without limit. A regular file is always readable, so there the timeout never fires and a cut
    // body is completed by the bytes that follow it.
    const int ready = ::poll(&p, 1, decoder.Receiving() ? kBodyTimeoutMs : -1);
    if (ready < 0 && errno == EINTR) continue;
    // On a timeout the partial body is emitted as cut short and reading continues, so later frames
    // are still found.
    if (ready == 0) {
      decoder.CutShort();
      continue;
    }
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      // Interrupted or would-block reads go back to poll instead of ending the run.
      if (errno == EINTR || errno == EAGAIN) continue;
      std::fprintf(stderr, "chromalyst-cli decode: cannot read %s: %s\n", name.c_str(),
                   std::strerror(errno));
      status = 2;
      break;
    }
    // At end of input, a body still open is emitted as cut short; between frames CutShort emits
    // nothing.
    if (n == 0) {
      decoder.CutShort();
      break;
    }
    decoder.Feed(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(n)));
  }
  // Standard input is left open; only a descriptor opened here is closed.
  if (!fromStdin) ::close(fd);
  return status;
}

}  // namespace chromalyst::cli
