// chromalyst-cli compare: how far a light is from its reference, for a
// spectrum file or for every good frame of the instrument's byte stream.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "CliCommands.h"
#include "cli/CommandInput.h"
#include "cli/CompareOutput.h"
#include "cli/DecodeStream.h"
#include "compare/References.h"
#include "compare/Tolerance.h"
#include "platform/options/OptionParser.h"
#include "platform/options/OutputMode.h"

namespace chromalyst::cli {
namespace {

constexpr const char* kProgram = "chromalyst-cli compare";
constexpr int kOutside = 4;
constexpr int kUnreadable = 1;
constexpr int kBadInput = 2;

void PrintCompareUsage(std::FILE* out) {
  std::fputs(
      "usage: chromalyst-cli compare --reference REF (--spd FILE | FILE | -)\n"
      "                              [--max-duv D] [--standard NAME] [--text|--json]\n"
      "\n"
      "How far a light is from its reference, each difference as test minus reference:\n"
      "dx, dy, duv_prime (distance in the CIE 1976 u'v' diagram), dcct (K), dcct_percent,\n"
      "dduv, photometric_ratio (both absolute values of one quantity), and with both\n"
      "spectra the largest deviation of their ratio at equal luminance (max_ratio_deviation,\n"
      "at max_ratio_deviation_nm) and the Academy Spectral Similarity Index (ssi, rounded;\n"
      "ssi_unrounded). One line a measurement: the spectrum of --spd, or every good frame of\n"
      "the instrument's byte stream in FILE ('-': standard input); a readable table at a\n"
      "terminal, one JSON object a line otherwise. Values that do not exist are null.\n"
      "\n"
      "  --reference REF  illuminant:NAME (A, C, D50, D65, F1 ... F12), planck:K\n"
      "                   (1000-100000 K), daylight:K (CIE daylight, 4000-25000 K),\n"
      "                   xy:X,Y (a chromaticity), or a spectrum file\n"
      "  --spd FILE       the test's spectrum: CSV, IES TM-27 XML or a handheld\n"
      "                   spectrometer's text export\n"
      "  --max-duv D      tolerance: within D of the reference in u'v' (on the circle is\n"
      "                   inside)\n"
      "  --standard NAME  tolerance: in the area of the standard that holds the reference\n"
      "                   (names: chromalyst-cli areas --list)\n"
      "  --text, --json   the table or JSON lines, wherever the output goes\n"
      "  --help           this text\n"
      "\n"
      "\"inside\" is true when every tolerance given holds, null without one.\n"
      "Exit status: 0 done and every measurement within tolerance, 4 one or more outside,\n"
      "2 bad usage or input (no good frame, a spectrum that cannot be summed), 1 a file\n"
      "that cannot be read.\n",
      out);
}

struct CompareOptions {
  bool help = false;
  options::OutputMode output = options::OutputMode::Automatic;
  std::string reference;
  std::string spd;
  std::string input;  // FILE or "-"
  std::optional<double> maxDuv;
  std::string standard;
};

CompareOptions ParseCompareArgs(const std::vector<std::string>& args) {
  CompareOptions o;
  options::OptionParser()
      .Flag("--help", o.help)
      .Alias("-h", "--help")
      .Flag("--text", [&] { o.output = options::OutputMode::Text; })
      .Flag("--json", [&] { o.output = options::OutputMode::Json; })
      .Value("--reference", o.reference)
      .Value("--spd",
             [&](const std::string& file) {
               if (file.empty()) throw options::UsageError("option --spd needs a file name");
               o.spd = file;
             })
      .Value("--max-duv",
             [&](const std::string& value) {
               o.maxDuv = options::ParseNumberValue("--max-duv", value, 0, 1);
             })
      .Value("--standard", o.standard)
      .Positional(OneInput(o.input))
      .Parse(args);
  if (o.help) return o;
  if (o.reference.empty()) throw options::UsageError("--reference REF is needed");
  if (o.spd.empty() == o.input.empty()) {
    throw options::UsageError("give one test: --spd FILE, or frames from FILE or -");
  }
  if (!o.standard.empty() && diagrams::FindToleranceStandard(o.standard) == nullptr) {
    throw options::UsageError("unknown standard '" + o.standard + "' (see areas --list)");
  }
  return o;
}

// Compares each test as it comes and keeps the exit status.
class Comparer {
 public:
  Comparer(const CompareOptions& o, compare::Reference reference, compare::Tolerance tolerance)
      : options_(o),
        reference_(std::move(reference)),
        tolerance_(std::move(tolerance)),
        text_(options::ResolveOutputMode(o.output, STDOUT_FILENO) == options::OutputMode::Text) {
    if (text_) std::puts(ComparedTextHeader().c_str());
  }

  void Print(const compare::Light& test, const std::string& name, std::uint64_t frame) {
    const compare::Differences d = compare::Compare(test, reference_);
    const compare::Verdict verdict = compare::Judge(tolerance_, test, d);
    if (verdict.inside == false) anyOutside_ = true;
    const ComparedLine line{options_.reference, name, frame, &test, &d, &verdict, &tolerance_};
    std::puts((text_ ? ComparedTextRow(line) : ComparedJson(line)).c_str());
    std::fflush(stdout);  // one line as each measurement arrives
  }

  int Status() const { return anyOutside_ ? kOutside : 0; }

 private:
  const CompareOptions& options_;
  compare::Reference reference_;
  compare::Tolerance tolerance_;
  bool text_;
  bool anyOutside_ = false;
};

// Every good frame of the stream, read in pieces: memory stays small whatever
// the input's size.
int CompareFrames(Comparer& comparer, const std::string& path) {
  const bool fromStdin = path == "-";
  const std::string name = fromStdin ? "standard input" : path;
  const int fd = fromStdin ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "%s: cannot open %s: %s\n", kProgram, name.c_str(), std::strerror(errno));
    return kUnreadable;
  }
  std::uint64_t good = 0;
  StreamDecoder decoder([&](const DecodedFrame& frame) {
    if (!frame.checksumOk || !frame.complete) return;
    comparer.Print(compare::LightOfFrame(frame.record), name, ++good);
  });
  std::vector<std::uint8_t> buffer(65536);
  int status = 0;
  while (true) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      std::fprintf(stderr, "%s: cannot read %s: %s\n", kProgram, name.c_str(),
                   std::strerror(errno));
      status = kUnreadable;
      break;
    }
    if (n == 0) break;
    decoder.Feed(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(n)));
  }
  decoder.CutShort();
  if (!fromStdin) ::close(fd);
  if (status == 0 && good == 0) {
    std::fprintf(stderr, "%s: no complete frame with a good checksum in %s\n", kProgram,
                 name.c_str());
    return kBadInput;
  }
  return status != 0 ? status : comparer.Status();
}

}  // namespace

int RunCompare(const std::vector<std::string>& args) {
  CompareOptions parsed;
  try {
    parsed = ParseCompareArgs(args);
  } catch (const options::UsageError& e) {
    return options::ReportUsageError(stderr, kProgram, e.what());
  }
  if (parsed.help) {
    PrintCompareUsage(stdout);
    return 0;
  }
  try {
    compare::Reference reference = compare::ResolveReference(parsed.reference, nullptr);
    compare::Tolerance tolerance;
    tolerance.maxDuvPrime = parsed.maxDuv;
    if (!parsed.standard.empty()) {
      const diagrams::ToleranceStandard& standard =
          *diagrams::FindToleranceStandard(parsed.standard);
      tolerance.area = compare::AreaHolding(standard, reference.Of().xy);
      if (!tolerance.area) {
        throw compare::InputError("the reference lies in no area of '" + parsed.standard + "'");
      }
    }
    Comparer comparer(parsed, std::move(reference), std::move(tolerance));
    if (!parsed.input.empty()) return CompareFrames(comparer, parsed.input);
    comparer.Print(compare::LightOfSpectrumFile(parsed.spd), parsed.spd, 0);
    return comparer.Status();
  } catch (const compare::SourceError& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    return kUnreadable;
  } catch (const Error& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    return kBadInput;
  }
}

}  // namespace chromalyst::cli
