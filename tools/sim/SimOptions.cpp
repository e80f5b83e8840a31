/*
 * Turns the simulator's command line into SimOptions and supplies its help text. Each option's
 * callback checks its value's range and throws UsageError on a bad one. After parsing, the
 * combinations are checked: exactly one output, at most one of --source and --spd, and
 * --silence-ms only with --silence-after. Two flags record whether --source and --silence-ms were
 * given, because a default value cannot show that. --help skips the combination checks.
 */
#include "sim/SimOptions.h"

#include <limits>

#include "platform/options/OptionParser.h"

namespace chromalyst::sim {

namespace {

// The photometric value travels as value × 10 in an unsigned 32-bit field.
constexpr double kMaxValue = 429496729.0;
// Caps the noise written before each frame at one million bytes.
constexpr std::uint64_t kMaxNoiseBytes = 1000000;
constexpr std::uint64_t kMaxCount = std::numeric_limits<std::uint64_t>::max();
// 86 400 000 ms is 24 hours; the bound also keeps the millisecond options within int when cast.
constexpr std::int64_t kMaxMs = 86400000;

// HeadNamed returns null for an unknown name, which becomes a usage error.
Head ParseHead(const std::string& text) {
  if (const HeadKindInfo* head = HeadNamed(text)) return head->kind;
  throw options::UsageError("option --head takes luminance, illuminance or flux, not '" + text +
                            "'");
}

}  // namespace

SimOptions ParseSimArgs(const std::vector<std::string>& args) {
  using options::ParseCountValue;
  using options::ParseWholeValue;
  SimOptions o;
  bool sourceGiven = false;
  bool silenceMsGiven = false;
  options::OptionParser()
      .Flag("--help", o.help)
      .Alias("-h", "--help")
      .Flag("--pty", o.pty)
      .Value("--output",
             [&](const std::string& value) {
               // An empty name is refused because an empty output means "not chosen" in the check
               // after parsing.
               if (value.empty())
                 throw options::UsageError("option --output needs a file name or '-'");
               o.output = value;
             })
      .Value("--frames",
             [&](const std::string& value) {
               // At least 1; leaving --frames out keeps the optional empty, which means endless.
               o.frames = ParseCountValue("--frames", value, 1, kMaxCount);
             })
      .Value("--interval-ms",
             [&](const std::string& value) {
               o.intervalMs = static_cast<int>(ParseWholeValue("--interval-ms", value, 0, kMaxMs));
             })
      .Flag("--line-rate", o.lineRate)
      .Value("--source",
             [&](const std::string& value) {
               // The default source is "D65", so only this flag can tell an explicit --source
               // apart when --spd is also given.
               o.source = value;
               sourceGiven = true;
             })
      .Value("--spd",
             [&](const std::string& value) {
               if (value.empty()) throw options::UsageError("option --spd needs a file name");
               o.spdFile = value;
             })
      .Value("--head", [&](const std::string& value) { o.head = ParseHead(value); })
      .Value("--value",
             [&](const std::string& value) {
               o.value = options::ParseNumberValue("--value", value, 0.0, kMaxValue);
             })
      .Flag("--drift", o.drift)
      .Flag("--noise", o.noise)
      .Value("--seed",
             [&](const std::string& value) {
               // The seed may be any 32-bit value, including 0.
               o.seed = static_cast<std::uint32_t>(
                   ParseCountValue("--seed", value, 0, std::numeric_limits<std::uint32_t>::max()));
             })
      .Value("--bad-checksum-every",
             [&](const std::string& value) {
               // The minimum is 1 because 0 means the fault is off.
               o.badChecksumEvery = ParseCountValue("--bad-checksum-every", value, 1, kMaxCount);
             })
      .Value("--truncate-every",
             [&](const std::string& value) {
               o.truncateEvery = ParseCountValue("--truncate-every", value, 1, kMaxCount);
             })
      .Value("--truncate-silence-ms",
             [&](const std::string& value) {
               o.truncateSilenceMs =
                   static_cast<int>(ParseWholeValue("--truncate-silence-ms", value, 0, kMaxMs));
             })
      .Value("--noise-bytes",
             [&](const std::string& value) {
               o.noiseBytes = ParseCountValue("--noise-bytes", value, 0, kMaxNoiseBytes);
             })
      .Value("--silence-after",
             [&](const std::string& value) {
               // The minimum is 1 because 0 means no silence; --silence-ms depends on this being
               // non-zero.
               o.silenceAfter = ParseCountValue("--silence-after", value, 1, kMaxCount);
             })
      .Value("--silence-ms",
             [&](const std::string& value) {
               o.silenceMs = static_cast<int>(ParseWholeValue("--silence-ms", value, 0, kMaxMs));
               // The flag is recorded because silenceMs has a default of 25000 that cannot show
               // whether the option was given.
               silenceMsGiven = true;
             })
      .Flag("--marker-in-body", o.markerInBody)
      .Parse(args);
  // --help returns before the combination checks, so help works without an output option.
  if (o.help) return o;
  // This matches both mistakes: neither option (false == false) and both options (true == true).
  if (o.pty == !o.output.empty())
    throw options::UsageError("choose exactly one of --pty and --output FILE");
  if (sourceGiven && !o.spdFile.empty())
    throw options::UsageError("choose either --source or --spd, not both");
  if (silenceMsGiven && o.silenceAfter == 0)
    throw options::UsageError("option --silence-ms needs --silence-after");
  return o;
}

// Returns the help text for the caller to print.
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
         "  --spd FILE             the source from a spectrum file: CSV (wavelength in nm and\n"
         "                         relative value a line, optional header line), IES TM-27\n"
         "                         XML or a handheld spectrometer's text export\n"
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
