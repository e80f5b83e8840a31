// chromalyst-cli quality: the light-quality set of a spectrum file or of the
// last good instrument frame, as JSON; optionally the colour vector graphic.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "CliCommands.h"
#include "cli/CommandInput.h"
#include "cli/DecodeStream.h"
#include "cli/JsonWriter.h"
#include "cli/QualityJson.h"
#include "platform/Error.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileError.h"
#include "platform/options/OptionParser.h"
#include "quality/LightQuality.h"
#include "quality/QualityView.h"
#include "quality/VectorGraphic.h"
#include "spectra/SpectrumFile.h"
#ifdef CHROMALYST_CLI_PNG
#include "quality/ui/ScenePainter.h"
#endif

namespace chromalyst::cli {

namespace {

// The size in pixels passed to LayOutVectorGraphic for the colour vector graphic.
constexpr int kPlotSizePx = 800;
constexpr double kMaxLux = 1e7;  // far above direct sunlight

// Written to stdout for --help. Exit status 2 covers every failure except an unwritten plot, which
// is 1.
void PrintQualityUsage(std::FILE* out) {
  std::fputs(
      "usage: chromalyst-cli quality (--spd FILE | FILE|-) [--illuminance LX]\n"
      "                              [--plot FILE.png|FILE.svg]\n"
      "\n"
      "Prints the light quality of a spectrum as one JSON object: cct, duv, ra, r9 (CIE\n"
      "13.3), rf and rf_i (99, CIE 224:2017), rg, rf_hj, rcs_hj, rhs_hj (16 hue bins,\n"
      "ANSI/IES TM-30-20; rcs_hj, the chroma shift, is a fraction of the reference\n"
      "chroma: -0.12 is 12 % less), alpha_opic {sc, mc, lc, rh, mel: {irradiance, edi,\n"
      "der}} (CIE S 026), dc and the notes that limit the values. Values that cannot be\n"
      "computed are null; beyond Duv 0.05 the light has no CCT and no index that needs\n"
      "one. cct is computed from the spectrum; for a frame instrument_cct is the\n"
      "instrument's.\n"
      "\n"
      "  --spd FILE          a relative spectrum: CSV (wavelength (nm) and value a line),\n"
      "                      IES TM-27 XML or a handheld spectrometer's text export\n"
      "  FILE|-              instrument frames (a file, or standard input with '-' or\n"
      "                      nothing): the last frame with a good checksum is used, and\n"
      "                      its value as the illuminance when the head measures it\n"
      "  --illuminance LX    the illuminance (lx) for the absolute alpha-opic values\n"
      "                      (irradiance W/m², EDI lx); without one they are null\n"
      "  --plot FILE         also draw the TM-30 colour vector graphic, PNG or SVG by\n"
      "                      the file's extension\n"
      "  --help              this text\n"
      "\n"
      "A spectrum is rated when it has at least 3 points, covers 400-700 nm and steps\n"
      "no more than 20 nm there; outside its range its end values are held.\n"
      "\n"
      "Exit status: 0 done, 1 the plot could not be written, 2 bad usage, unreadable\n"
      "input, no usable frame or a spectrum that cannot be rated.\n",
      out);
}

// The only status other than Fail's default of 2; it is used when the plot file cannot be written.
constexpr int kNotWritten = 1;

// Prints the message to stderr with the command prefix and returns the status, so RunQuality can
// return it directly.
int Fail(const std::string& text, int status = 2) {
  std::fprintf(stderr, "chromalyst-cli quality: %s\n", text.c_str());
  return status;
}

// Each char is cast to unsigned char because std::tolower is undefined for negative values other
// than EOF.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The comparison is case-sensitive, so callers pass text that has already gone through Lower.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The last complete frame with a good checksum in the input, if any.
std::optional<TMeasurement> LastGoodFrame(const std::string& path) {
  std::optional<TMeasurement> last;
  StreamDecoder decoder([&](const DecodedFrame& frame) {
    // Unlike a checksum-only test, a frame must also be complete, so a cut-short last frame leaves
    // the earlier good one in place.
    if (frame.checksumOk && frame.complete) last = frame.record;
  });
  // A read failure becomes Error, which RunQuality reports with status 2. A stream with no usable
  // frame returns nullopt.
  if (const auto complaint = DecodeInput(path, decoder)) throw Error(*complaint);
  return last;
}

// illuminance starts as NaN, meaning unknown. illuminanceGiven separates a given value from one
// taken from the frame.
struct QualityOptions {
  bool help = false;
  std::string spdPath, framePath, plotPath;
  double illuminance = std::nan("");
  bool illuminanceGiven = false;
};

// Usage errors are thrown as UsageError. With --help the checks between options are skipped, so
// help works even on an incomplete command.
QualityOptions ParseQualityArgs(const std::vector<std::string>& args) {
  QualityOptions o;
  options::OptionParser()
      .Flag("--help", o.help)
      .Alias("-h", "--help")
      .Value("--spd", o.spdPath)
      .Value("--plot", o.plotPath)
      .Value("--illuminance",
             [&](const std::string& text) {
               // ParseNumberValue limits the value to 0 up to kMaxLux.
               o.illuminance = options::ParseNumberValue("--illuminance", text, 0, kMaxLux);
               o.illuminanceGiven = true;
             })
      .Positional([&](const std::string& path) {
        // Only one positional input is accepted; a second one is a usage error.
        if (!o.framePath.empty())
          throw options::UsageError("give one input; already have '" + o.framePath + "'");
        o.framePath = path;
      })
      .Parse(args);
  if (o.help) return o;
  if (!o.spdPath.empty() && !o.framePath.empty())
    throw options::UsageError("give --spd or a frame input, not both");
  // The plot path is lowered first, so 'OUT.SVG' is accepted.
  const std::string kind = Lower(o.plotPath);
  if (!o.plotPath.empty() && !EndsWith(kind, ".png") && !EndsWith(kind, ".svg"))
    throw options::UsageError("the plot is a .png or .svg file, not '" + o.plotPath + "'");
  return o;
}

}  // namespace

// Parses the options, reads either a spectrum or the last usable frame, evaluates the light
// quality, prints it as JSON and then optionally draws the vector graphic.
int RunQuality(const std::vector<std::string>& args) {
  QualityOptions parsed;
  try {
    parsed = ParseQualityArgs(args);
  } catch (const options::UsageError& e) {
    return options::ReportUsageError(stderr, "chromalyst-cli quality", e.what());
  }
  if (parsed.help) {
    PrintQualityUsage(stdout);
    return 0;
  }
  const std::string& spdPath = parsed.spdPath;
  const std::string& framePath = parsed.framePath;
  const std::string& plotPath = parsed.plotPath;
  const std::string plotKind = Lower(plotPath);
  double illuminance = parsed.illuminance;
#ifndef CHROMALYST_CLI_PNG
  // A build without PNG support refuses .png before any input is read.
  if (EndsWith(plotKind, ".png")) return Fail("this build draws no PNG (it has no Qt); use .svg");
#endif

  try {
    colorimetry::Spectrum spectrum;
    std::uint32_t instrumentCct = 0;
    if (!spdPath.empty()) {
      spectrum = spectra::ReadSpectrumFile(spdPath).document.spectrum;
    } else {
      // With no positional input, frames are read from standard input.
      const std::string input = framePath.empty() ? std::string("-") : framePath;
      const std::optional<TMeasurement> frame = LastGoodFrame(input);
      if (!frame) {
        return NoGoodFrame("chromalyst-cli quality", input, "complete frame with a good checksum");
      }
      instrumentCct = frame->Cct;
      spectrum = quality::FrameSpectrum(*frame);
      // An illuminance given with --illuminance takes precedence over the frame's own.
      if (!parsed.illuminanceGiven) illuminance = quality::FrameIlluminance(*frame);
    }
    quality::LightQuality q = quality::EvaluateLightQuality(spectrum, illuminance);
    // Stays 0 for a spectrum file, and QualityJson writes no value for an instrument CCT of 0.
    q.instrumentCct = instrumentCct;
    const quality::LightQualityView view =
        quality::MakeLightQualityView(q, language::Language::English, format::FormatSettings{});
    // The JSON is printed and flushed before the plot is drawn, so a failed plot still leaves the
    // values on stdout while the exit status is 1.
    std::puts(QualityJson(q, view.notes).c_str());
    std::fflush(stdout);
    if (!plotPath.empty()) {
      const quality::Scene scene = quality::LayOutVectorGraphic(q.tm30, view.caption, kPlotSizePx);
      std::string picture;
      if (EndsWith(plotKind, ".svg")) {
        picture = quality::SceneSvg(scene);
      } else {
#ifdef CHROMALYST_CLI_PNG
        // In a PNG build an empty result means encoding failed. In a build without PNG this branch
        // is not reached, because .png was refused earlier.
        picture = quality::ScenePng(scene);
        if (picture.empty()) return Fail("cannot encode the picture as PNG");
#endif
      }
      try {
        // The picture is held in memory and written atomically, so a failed write leaves no
        // partial file.
        files::WriteFileAtomically(plotPath, picture);
      } catch (const files::FileError& e) {
        return Fail(e.what(), kNotWritten);
      }
    }
  } catch (const Error& e) {
    // Errors from reading the spectrum file, decoding frames or evaluating the quality all end
    // here with status 2.
    return Fail(e.what());
  }
  return 0;
}

}  // namespace chromalyst::cli
