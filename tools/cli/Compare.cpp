// chromalyst-cli compare: how far a light is from its reference, for a
// spectrum file or for every good frame of the instrument's byte stream.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CliCommands.h"
#include "cli/CommandInput.h"
#include "cli/CompareLibrary.h"
#include "cli/CompareOutput.h"
#include "cli/DecodeStream.h"
#include "compare/References.h"
#include "compare/Tolerance.h"
#include "platform/options/OptionParser.h"
#include "platform/options/OutputMode.h"

namespace chromalyst::cli {
namespace {

// Exit statuses: 1 for a file or library that cannot be read, 2 for bad input. Status 4 comes from
// ComparisonPrinter::Status.
constexpr const char* kProgram = "chromalyst-cli compare";
constexpr int kUnreadable = 1;
constexpr int kBadInput = 2;

void PrintCompareUsage(std::FILE* out) {
  std::fputs(
      "usage: chromalyst-cli compare --reference REF (--spd FILE | --id N | FILE | -)\n"
      "                              [--max-duv D] [--standard NAME] [--db FILE|URL]\n"
      "                              [--text|--json]\n"
      "\n"
      "How far a light is from its reference, each difference as test minus reference:\n"
      "dx, dy, duv_prime (distance in the CIE 1976 u'v' diagram), dcct (K), dcct_percent,\n"
      "dduv, photometric_ratio (both absolute values of one quantity), and with both\n"
      "spectra the largest deviation of their ratio at equal luminance (max_ratio_deviation,\n"
      "at max_ratio_deviation_nm) and the Academy Spectral Similarity Index (ssi, rounded;\n"
      "ssi_unrounded). One line a measurement: the spectrum of --spd, the stored\n"
      "measurement of --id, or every good frame of the instrument's byte stream in FILE\n"
      "('-': standard input); a readable table at a terminal, one JSON object a line\n"
      "otherwise. Values that do not exist are null.\n"
      "\n"
      "  --reference REF  illuminant:NAME (A, C, D50, D65, F1 ... F12), planck:K\n"
      "                   (1000-100000 K), daylight:K (CIE daylight, 4000-25000 K),\n"
      "                   xy:X,Y (a chromaticity), id:N (a stored measurement), or a\n"
      "                   spectrum file\n"
      "  --spd FILE       the test's spectrum: CSV, IES TM-27 XML or a handheld\n"
      "                   spectrometer's text export\n"
      "  --id N           the test is stored measurement N\n"
      "  --max-duv D      tolerance: within D of the reference in u'v' (on the circle is\n"
      "                   inside)\n"
      "  --standard NAME  tolerance: in the area of the standard that holds the reference\n"
      "                   (names: chromalyst-cli areas --list)\n"
      "  --db FILE|URL    the measurement library of id:N and --id (default: the user's)\n"
      "  --text, --json   the table or JSON lines, wherever the output goes\n"
      "  --help           this text\n"
      "\n"
      "\"inside\" is true when every tolerance given holds, null without one.\n"
      "Exit status: 0 done and every measurement within tolerance, 4 one or more outside,\n"
      "2 bad usage or input (no good frame, a spectrum that cannot be summed, no such\n"
      "measurement), 1 a file or the library that cannot be read.\n",
      out);
}

// Filled by ParseCompareArgs. An empty string means the option was not given.
struct CompareOptions {
  bool help = false;
  // Automatic is settled later against whatever standard output turns out to be.
  options::OutputMode output = options::OutputMode::Automatic;
  std::string reference;
  std::string spd;
  std::optional<std::int64_t> id;
  std::string input;  // FILE or "-"
  std::optional<double> maxDuv;
  std::string standard;
  std::string db;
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
               // An empty --spd is refused here because an empty spd would otherwise count as no
               // test at all in the check below.
               if (file.empty()) throw options::UsageError("option --spd needs a file name");
               o.spd = file;
             })
      .Value("--id",
             [&](const std::string& value) {
               // Ids start at 1.
               o.id = options::ParseWholeValue("--id", value, 1, INT64_MAX);
             })
      .Value("--max-duv",
             [&](const std::string& value) {
               // A tolerance radius in u'v' from 0 to 1.
               o.maxDuv = options::ParseNumberValue("--max-duv", value, 0, 1);
             })
      .Value("--standard", o.standard)
      .Value("--db", o.db)
      .Positional(OneInput(o.input))
      .Parse(args);
  // With --help the remaining checks are skipped.
  if (o.help) return o;
  if (o.reference.empty()) throw options::UsageError("--reference REF is needed");
  // The bools add up as 0 or 1, so exactly one test source is allowed. For example, --spd a.csv
  // together with FILE sums to 2, and no source at all sums to 0; both are refused.
  if (!o.spd.empty() + o.id.has_value() + !o.input.empty() != 1) {
    throw options::UsageError("give one test: --spd FILE, --id N, or frames from FILE or -");
  }
  // An unknown standard is caught here, so it is reported as a usage error rather than when the
  // tolerance is built.
  if (!o.standard.empty() && diagrams::FindToleranceStandard(o.standard) == nullptr) {
    throw options::UsageError("unknown standard '" + o.standard + "' (see areas --list)");
  }
  return o;
}

// Every good frame of the stream, read block by block: memory stays small
// whatever the input's size.
int CompareFrames(ComparisonPrinter& printer, const std::string& path) {
  const std::string name = InputName(path);
  std::uint64_t good = 0;
  StreamDecoder decoder([&](const DecodedFrame& frame) {
    // Incomplete frames and frames with a bad checksum are skipped silently. good counts only
    // printed frames, so they are numbered 1, 2, 3 in TestName.
    if (!frame.checksumOk || !frame.complete) return;
    printer.Print(compare::LightOfFrame(frame.record), TestName{name, ++good, std::nullopt});
  });
  // An unreadable input returns 1 even when some frames were already printed.
  if (const std::optional<std::string> complaint = DecodeInput(path, decoder)) {
    std::fprintf(stderr, "%s: %s\n", kProgram, complaint->c_str());
    return kUnreadable;
  }
  // No complete good frame gives 2.
  if (good == 0) return NoGoodFrame(kProgram, path, "complete frame with a good checksum");
  // 4 if any printed frame was outside its tolerance, else 0.
  return printer.Status();
}

}  // namespace

#ifndef CHROMALYST_CLI_STORE
// Without the library build there is no library, and a null pointer is passed to ResolveReference
// and LightOfStoredMeasurement.
std::unique_ptr<compare::StoredMeasurements> LibraryLights(const std::string&) {
  return nullptr;
}
#endif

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
    const std::unique_ptr<compare::StoredMeasurements> library = LibraryLights(parsed.db);
    compare::Reference reference = compare::ResolveReference(parsed.reference, library.get());
    // With --standard, the tolerance is built from the reference, since it uses the standard's
    // area that holds the reference.
    compare::Tolerance tolerance = compare::ToleranceOf(parsed.maxDuv, parsed.standard, reference);
    // In text mode the constructor prints the table header at once, so the header appears even if
    // no frame is later found.
    ComparisonPrinter printer(
        std::move(reference), std::move(tolerance),
        options::ResolveOutputMode(parsed.output, STDOUT_FILENO) == options::OutputMode::Text);
    // Frames from FILE or - return their own status, which includes the no-good-frame case.
    if (!parsed.input.empty()) return CompareFrames(printer, parsed.input);
    if (parsed.id) {
      printer.Print(compare::LightOfStoredMeasurement(*parsed.id, library.get()),
                    TestName{"id:" + std::to_string(*parsed.id), 0, parsed.id});
    } else {
      // The only case left after parsing is --spd.
      printer.Print(compare::LightOfSpectrumFile(parsed.spd), TestName{parsed.spd, 0, {}});
    }
    return printer.Status();
  } catch (const compare::SourceError& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    return kUnreadable;
  } catch (const Error& e) {
    std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    return kBadInput;
  }
}

}  // namespace chromalyst::cli
