#include "sim/SimOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/Error.h"

namespace chromalyst::sim {

namespace {

// The photometric value travels as value × 10 in an unsigned 32-bit field.
constexpr double kMaxValue = 429496729.0;
constexpr std::uint64_t kMaxNoiseBytes = 1000000;

template <typename T>
T ParseWhole(const std::string& option, const std::string& text, T minimum, T maximum) {
  T result{};
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, ec] = std::from_chars(first, last, result);
  if (ec != std::errc() || end != last || text.empty() || result < minimum || result > maximum) {
    throw Error("option " + option + " needs a whole number from " + std::to_string(minimum) +
                " to " + std::to_string(maximum) + ", not '" + text + "'");
  }
  return result;
}

double ParseDecimal(const std::string& option, const std::string& text, double minimum,
                    double maximum) {
  char* end = nullptr;
  const double result = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(result) ||
      result < minimum || result > maximum) {
    throw Error("option " + option + " needs a number from " + std::to_string(minimum) + " to " +
                std::to_string(maximum) + ", not '" + text + "'");
  }
  return result;
}

Head ParseHead(const std::string& text) {
  if (text == "luminance") return Head::Luminance;
  if (text == "illuminance") return Head::Illuminance;
  if (text == "flux") return Head::Flux;
  throw Error("option --head takes luminance, illuminance or flux, not '" + text + "'");
}

}  // namespace

SimOptions ParseSimArgs(const std::vector<std::string>& args) {
  SimOptions o;
  bool sourceGiven = false;
  bool silenceMsGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    const auto value = [&]() -> std::string {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= args.size()) throw Error("option " + name + " needs a value");
      return args[++i];
    };
    const auto flag = [&] {
      if (inlineValue) throw Error("option " + name + " takes no value");
    };

    if (name == "--help" || name == "-h") {
      flag();
      o.help = true;
    } else if (name == "--pty") {
      flag();
      o.pty = true;
    } else if (name == "--output") {
      o.output = value();
      if (o.output.empty()) throw Error("option --output needs a file name or '-'");
    } else if (name == "--frames") {
      o.frames =
          ParseWhole<std::uint64_t>(name, value(), 1, std::numeric_limits<std::uint64_t>::max());
    } else if (name == "--interval-ms") {
      o.intervalMs = ParseWhole<int>(name, value(), 0, 86400000);
    } else if (name == "--line-rate") {
      flag();
      o.lineRate = true;
    } else if (name == "--source") {
      o.source = value();
      sourceGiven = true;
    } else if (name == "--spd") {
      o.spdFile = value();
      if (o.spdFile.empty()) throw Error("option --spd needs a file name");
    } else if (name == "--head") {
      o.head = ParseHead(value());
    } else if (name == "--value") {
      o.value = ParseDecimal(name, value(), 0.0, kMaxValue);
    } else if (name == "--drift") {
      flag();
      o.drift = true;
    } else if (name == "--noise") {
      flag();
      o.noise = true;
    } else if (name == "--seed") {
      o.seed =
          ParseWhole<std::uint32_t>(name, value(), 0, std::numeric_limits<std::uint32_t>::max());
    } else if (name == "--bad-checksum-every") {
      o.badChecksumEvery =
          ParseWhole<std::uint64_t>(name, value(), 1, std::numeric_limits<std::uint64_t>::max());
    } else if (name == "--truncate-every") {
      o.truncateEvery =
          ParseWhole<std::uint64_t>(name, value(), 1, std::numeric_limits<std::uint64_t>::max());
    } else if (name == "--truncate-silence-ms") {
      o.truncateSilenceMs = ParseWhole<int>(name, value(), 0, 86400000);
    } else if (name == "--noise-bytes") {
      o.noiseBytes = ParseWhole<std::uint64_t>(name, value(), 0, kMaxNoiseBytes);
    } else if (name == "--silence-after") {
      o.silenceAfter =
          ParseWhole<std::uint64_t>(name, value(), 1, std::numeric_limits<std::uint64_t>::max());
    } else if (name == "--silence-ms") {
      o.silenceMs = ParseWhole<int>(name, value(), 0, 86400000);
      silenceMsGiven = true;
    } else if (name == "--marker-in-body") {
      flag();
      o.markerInBody = true;
    } else {
      throw Error("unknown option '" + args[i] + "'");
    }
  }
  if (o.help) return o;
  if (o.pty == !o.output.empty()) throw Error("choose exactly one of --pty and --output FILE");
  if (sourceGiven && !o.spdFile.empty()) throw Error("choose either --source or --spd, not both");
  if (silenceMsGiven && o.silenceAfter == 0)
    throw Error("option --silence-ms needs --silence-after");
  return o;
}

std::string SimUsage() {
  return "usage: orvex-sim (--pty | --output FILE|-) [OPTIONS]\n"
         "\n"
         "A virtual Orvex-KQ instrument: streams measurement frames (\"TAAF\" + 275-byte body)\n"
         "for a light source into a pseudo-terminal or a file.\n"
         "\n"
         "output:\n"
         "  --pty                  create a pseudo-terminal, print its device path as the first\n"
         "                         line and stream into it; bytes sent while no program has the\n"
         "                         device open are dropped, as by an unplugged cable\n"
         "  --output FILE|-        write the frames to FILE or to standard output\n"
         "  --frames N             send N frames, then exit (default: endless)\n"
         "  --interval-ms MS       time from one frame to the next (default 1000; 0 = at once)\n"
         "  --line-rate            pace the bytes at 115200 bit/s (10 bits a byte)\n"
         "\n"
         "light:\n"
         "  --source NAME          A, D65, D50, F1..F12, led-warm, led-cool, led-rgb, led-amber\n"
         "                         (default D65)\n"
         "  --spd FILE.csv         the source from a file: wavelength in nm and relative value\n"
         "                         a line, optional header line\n"
         "  --head luminance|illuminance|flux\n"
         "                         measuring head: frame kind 0, 1 or 57 (default luminance)\n"
         "  --value V              photometric value in cd/m2, lx or mlm (default 100);\n"
         "                         Y is sent as round(V), X and Z in proportion\n"
         "  --drift                let the value and the colour wander slowly\n"
         "  --noise                add small random variation to every frame\n"
         "  --seed N               seed of every random choice (default 1)\n"
         "\n"
         "faults (N counts frames from 1; every frame sent counts):\n"
         "  --bad-checksum-every N every Nth frame carries a wrong checksum\n"
         "  --truncate-every N     every Nth frame is cut short, then the line stays silent\n"
         "  --truncate-silence-ms MS\n"
         "                         that silence (default 6000, longer than a receiver's 5 s)\n"
         "  --noise-bytes N        N random bytes before every frame, with partial markers\n"
         "                         such as \"TA\" and \"TAA\" but never a whole one\n"
         "  --silence-after N      stay silent after frame N ...\n"
         "  --silence-ms MS        ... for MS milliseconds (default 25000)\n"
         "  --marker-in-body       every frame carries \"TAAF\" inside its body (photometric "
         "value\n"
         "                         552172.9 and the spare byte); the frames stay good\n"
         "\n"
         "  --help                 this text\n"
         "\n"
         "Exit status: 0 done, 1 output failed, 2 bad option or unreadable file.\n";
}

}  // namespace chromalyst::sim
