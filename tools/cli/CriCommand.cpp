// chromalyst-cli cri: colour rendering (CIE 13.3), photon flux and irradiance of
// a spectrum from a file or of the last good instrument frame.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "CliCommands.h"
#include "cli/CommandInput.h"
#include "cli/DecodeStream.h"
#include "cli/JsonWriter.h"
#include "colorimetry/Cri.h"
#include "colorimetry/Ppfd.h"
#include "link/HeadKind.h"
#include "platform/Error.h"
#include "platform/options/OptionParser.h"
#include "platform/spreadsheet/Workbook.h"
#include "quality/LightQuality.h"
#include "quality/QualityView.h"
#include "rendering/CriFormulas.h"
#include "rendering/CriWorkbookLayout.h"
#include "spectra/SpectrumFile.h"

namespace chromalyst::cli {
namespace {

// Exit status returned when the rating finds no valid CCT; RunCri prints the first rating note to
// stderr and leaves stdout and the workbook untouched.
constexpr int kNoCct = 3;

// This text describes the options ParseCriArgs accepts and the keys ResultJson writes, so a change
// to either belongs here as well.
void PrintCriUsage(std::FILE* out) {
  std::fputs(
      "usage: chromalyst-cli cri (--spd FILE | FILE | -) [--illuminance LX]\n"
      "                          [--workbook FILE]\n"
      "\n"
      "Colour rendering after CIE 13.3-1995 with the photon flux and irradiance, printed as\n"
      "one JSON object: cct (from the spectrum), instrument_cct (the frame's, null for a\n"
      "CSV), duv, dc, dc_ok (DC within 5.4E-3), reference (\"planckian\" or \"daylight\"),\n"
      "ra, rall, r (R1..R15, unrounded), ppfd {b, g, r, par} in umol/s/m2 (400-500,\n"
      "500-600, 600-700, 400-700 nm), ee in W/m2 (380-780 nm) and notes (what limits the\n"
      "indices); ppfd and ee are null without an illuminance.\n"
      "\n"
      "  --spd FILE         a spectrum file: CSV (two columns, wavelength (nm) and value, an\n"
      "                     optional header line, any spacing), IES TM-27 XML or a handheld\n"
      "                     spectrometer's text export\n"
      "  FILE | -           instrument frames (a file, or standard input with '-'): the last\n"
      "                     good frame's 61-point spectrum and, for the illuminance head,\n"
      "                     its illuminance\n"
      "  --illuminance LX   the illuminance in lx (overrides the frame's)\n"
      "  --workbook FILE    also write the CRI workbook (made when missing); its index\n"
      "                     cells hold the indices printed, rounded. A spectrum from a file\n"
      "                     goes into it whole; workbook_note says when its 61 points alone\n"
      "                     would give indices more than 0.5 away (null when they would not)\n"
      "  --help             this text\n"
      "\n"
      "A spectrum is rated when it has at least 3 points, covers 400-700 nm and steps no\n"
      "more than 20 nm there; outside its range its end values are held.\n"
      "\n"
      "Exit status: 0 done, 1 the workbook could not be written, 2 bad usage, unreadable\n"
      "input or a spectrum that cannot be rated, 3 the light has no CCT (farther than\n"
      "Duv 0.05 from the Planckian locus, or outside 1000-100000 K).\n",
      out);
}

// Passed to ReportUsageError and NoGoodFrame; the error messages in RunCri spell the same name out
// in full.
constexpr const char* kProgram = "chromalyst-cli cri";

// csv is the --spd file, frames is the positional input (a path or "-"), and lux is the
// --illuminance value.
struct CriOptions {
  bool help = false;
  std::optional<std::string> csv, frames, workbook;
  std::optional<double> lux;
};

// The parser's callbacks fill o as each argument is met; a UsageError from a callback or from the
// check below propagates to RunCri.
CriOptions ParseCriArgs(const std::vector<std::string>& args) {
  CriOptions o;
  options::OptionParser()
      .Flag("--help", o.help)
      .Alias("-h", "--help")
      .Value("--spd", [&](const std::string& file) { o.csv = file; })
      .Value("--illuminance",
             [&](const std::string& text) {
               // The text is checked by ParseNumberValue against the range 0 to 1e9, under the
               // option's own name.
               o.lux = options::ParseNumberValue("--illuminance", text, 0, 1e9);
             })
      .Value("--workbook", [&](const std::string& file) { o.workbook = file; })
      .Positional([&](const std::string& input) {
        // A second positional is refused rather than replacing the first, so "cri a b" is a usage
        // error that names a.
        if (o.frames) throw options::UsageError("give one input; already have '" + *o.frames + "'");
        o.frames = input;
      })
      .Parse(args);
  // Exactly one source is accepted: --spd together with a frame input, or neither, gives this
  // error. The --help check comes first, so "cri --help" alone still works.
  if (!o.help && o.csv.has_value() == o.frames.has_value()) {
    throw options::UsageError("give either --spd FILE or frames from FILE or -");
  }
  return o;
}

// spectrum is what gets rated; instrumentCct stays 0 for a file; lux comes from an
// illuminance-head frame or from --illuminance; frame is set only for frame input and makes
// WriteWorkbook take the frame's chromaticity and its 61 samples.
struct Light {
  colorimetry::Spectrum spectrum;
  std::uint32_t instrumentCct = 0;
  std::optional<double> lux;
  std::optional<DecodedFrame> frame;
};

// The last good frame of a byte stream; a body cut short by the end counts when
// its checksum holds, as in the program.
std::optional<DecodedFrame> LastGoodFrame(const std::string& source) {
  // Each frame with a good checksum overwrites last, so the result is the latest such frame, or
  // empty when there was none.
  std::optional<DecodedFrame> last;
  StreamDecoder decoder([&](const DecodedFrame& f) {
    if (f.checksumOk) last = f;
  });
  // A complaint from DecodeInput becomes an Error, which RunCri reports with status 2.
  if (const auto complaint = DecodeInput(source, decoder)) throw Error(*complaint);
  return last;
}

// `workbookNote`: with --workbook, the note on its 61 points (null when they
// carry the spectrum).
std::string ResultJson(const quality::LightQuality& q,
                       const std::optional<colorimetry::PhotonFluxResult>& photons,
                       const std::optional<std::optional<std::string>>& workbookNote) {
  const colorimetry::CriResult& cri = q.cri;
  JsonObject o;
  o.AddDouble("cct", cri.cct);
  // 0 prints as null. That covers both a spectrum file and a frame whose CCT field is 0.
  if (q.instrumentCct != 0) {
    o.AddUnsigned("instrument_cct", q.instrumentCct);
  } else {
    o.AddNull("instrument_cct");
  }
  o.AddDouble("duv", cri.duv)
      .AddDouble("dc", cri.dc)
      .AddBool("dc_ok", cri.dcOk)
      .AddString("reference", cri.daylightReference ? "daylight" : "planckian")
      .AddDouble("ra", cri.ra)
      .AddDouble("rall", cri.rall)
      .AddDoubleArray("r", cri.r);
  // ppfd and ee go together: both are null when no illuminance is known or when PhotonFlux marks
  // its result invalid.
  if (photons && photons->valid) {
    JsonObject ppfd;
    ppfd.AddDouble("b", photons->blue)
        .AddDouble("g", photons->green)
        .AddDouble("r", photons->red)
        .AddDouble("par", photons->par);
    o.AddObject("ppfd", ppfd).AddDouble("ee", photons->irradiance);
  } else {
    o.AddNull("ppfd").AddNull("ee");
  }
  // English notes with default format settings, the same call RunCri makes for its stderr message
  // when there is no CCT.
  o.AddStringArray("notes",
                   quality::RatingNotes(q, language::Language::English, format::FormatSettings{}));
  // The outer optional is set only with --workbook. Without it there is no workbook_note key; with
  // it the value is null or the note string.
  if (workbookNote) {
    if (*workbookNote)
      o.AddString("workbook_note", **workbookNote);
    else
      o.AddNull("workbook_note");
  }
  return o.Text();
}

// The cells the window's command would write that the results depend on,
// with the date and the chromaticity of a frame. A spectrum from a file is
// written whole beside its 61 points, and the results come from it; the
// note says when the 61 points alone cannot carry it.
std::optional<std::string> WriteWorkbook(const std::string& file, const Light& light,
                                         const colorimetry::CriResult& cri) {
  namespace l = rendering::layout;
  std::error_code error;
  // exists with an error_code does not throw; on failure it returns false, and a new empty CRI
  // workbook is created, just as for a missing file.
  if (!std::filesystem::exists(file, error)) rendering::CreateEmptyCriWorkbook(file);
  auto book = rendering::OpenCriWorkbook(file);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16], time[16];
  // The date is day.month.year and the time is hour:minute:second, 10 and 8 characters, well
  // within the 16-byte buffers.
  std::strftime(date, sizeof date, "%d.%m.%Y", &local);
  std::strftime(time, sizeof time, "%H:%M:%S", &local);
  book->Write(l::kDate, std::string(date));
  book->Write(l::kTime, std::string(time));
  // Only a frame carries a chromaticity; for a spectrum file these four cells are not written.
  if (light.frame) {
    const TMeasurement& m = light.frame->record;
    book->Write(l::kChromaX, static_cast<double>(m.ChromaX));
    book->Write(l::kChromaY, static_cast<double>(m.ChromaY));
    book->Write(l::kChromaU, static_cast<double>(m.ChromaU));
    book->Write(l::kChromaV, static_cast<double>(m.ChromaV));
  }
  // The illuminance cells are written only when a lux value exists, either from the frame or from
  // --illuminance.
  if (light.lux) {
    book->Write(l::kQuantityName, std::string("Illuminance:"));
    book->Write(l::kPhotometricSymbol, std::string("E ="));
    book->Write(l::kPhotometricValue, *light.lux);
    book->Write(l::kPhotometricUnit, std::string("lx"));
  }
  // The instrument's CCT, as the window writes it; the light's own where the
  // instrument sent none (the indices are rated from the spectrum either way).
  const std::int32_t cct = light.instrumentCct != 0
                               ? static_cast<std::int32_t>(light.instrumentCct)
                               : static_cast<std::int32_t>(std::lround(cri.cct));
  // Example: instrumentCct 0 and cri.cct 5999.6 gives lround 6000; an instrument value of 6100
  // would be written as it is.
  book->Write(l::kCct, cct);
  // The map holds 61 samples: the instrument's as the frame holds them (as the
  // window writes them), or the file's spectrum on their grid.
  colorimetry::Spectrum grid;
  // The loop below reads kSpectrumPoints entries from grid without a size check, so both the
  // frame's arrays and InstrumentGridOf must provide at least that many.
  if (light.frame) {
    const TMeasurement& m = light.frame->record;
    grid.wavelengths.assign(m.SpectrumWavelength.begin(), m.SpectrumWavelength.end());
    grid.values.assign(m.SpectrumValue.begin(), m.SpectrumValue.end());
  } else {
    grid = rendering::InstrumentGridOf(light.spectrum);
  }
  for (int i = 0; i < l::kSpectrumPoints; ++i) {
    const auto at = static_cast<std::size_t>(i);
    book->Write(l::SpectrumNm(i), static_cast<float>(grid.wavelengths[at]));
    book->Write(l::SpectrumValue(i), static_cast<float>(grid.values[at]));
  }
  // The measured block is cleared on every run, so a shorter spectrum leaves no rows from an
  // earlier one. For frame input it stays empty.
  book->Clear(l::kMeasuredBlockFirst, l::kMeasuredBlockLast);
  std::optional<std::string> note;
  if (!light.frame) {
    // A spectrum longer than the block throws an Error, which RunCri turns into exit status 1.
    if (light.spectrum.size() > static_cast<std::size_t>(l::kMeasuredMostPoints)) {
      throw Error("the spectrum has " + std::to_string(light.spectrum.size()) +
                  " points; the workbook holds at most " + std::to_string(l::kMeasuredMostPoints));
    }
    // The file's spectrum goes in at its own resolution, row i holding point i.
    for (std::size_t i = 0; i < light.spectrum.size(); ++i) {
      book->Write(l::MeasuredNm(static_cast<int>(i)), light.spectrum.wavelengths[i]);
      book->Write(l::MeasuredValue(static_cast<int>(i)), light.spectrum.values[i]);
    }
    // The note is set only when GridLoss reports a loss, so it stays empty (null in the JSON) when
    // the 61 points carry the spectrum.
    if (const auto loss = rendering::GridLoss(cri, grid)) note = rendering::GridLossNote(*loss);
  }
  book->Close(true);
  return note;
}

}  // namespace

// Steps run in order: parse, read the light, rate it, compute the photon flux, write the workbook,
// print the JSON. Reading or rating errors give 2, no CCT gives 3 and a workbook failure gives 1;
// the JSON is printed only when every step passes.
int RunCri(const std::vector<std::string>& args) {
  CriOptions parsed;
  try {
    parsed = ParseCriArgs(args);
  } catch (const options::UsageError& e) {
    return options::ReportUsageError(stderr, kProgram, e.what());
  }
  if (parsed.help) {
    PrintCriUsage(stdout);
    return 0;
  }
  const std::optional<std::string>& csv = parsed.csv;
  const std::optional<std::string>& frames = parsed.frames;
  const std::optional<std::string>& workbook = parsed.workbook;
  const std::optional<double>& lux = parsed.lux;

  Light light;
  try {
    if (csv) {
      light.spectrum = spectra::ReadSpectrumFile(*csv).document.spectrum;
    } else {
      light.frame = LastGoodFrame(*frames);
      // NoGoodFrame reports the input and supplies the status when no frame had a good checksum.
      if (!light.frame) return NoGoodFrame(kProgram, *frames);
      const TMeasurement& m = light.frame->record;
      // The indices come from the spectrum and its own CCT, whatever the instrument sent.
      light.spectrum = quality::FrameSpectrum(m);
      // The instrument's CCT is kept only for printing and for the workbook's CCT cell.
      light.instrumentCct = m.Cct;
      // Only an illuminance head's photometric value is taken as lux; frames from other heads
      // leave it unset.
      if (m.Kind == KindByte(HeadKind::Illuminance)) light.lux = m.PhotometricValue;
    }
  } catch (const Error& e) {
    std::fprintf(stderr, "chromalyst-cli cri: %s\n", e.what());
    return 2;
  }
  // --illuminance replaces any lux taken from the frame.
  if (lux) light.lux = lux;

  quality::LightQuality rated;
  try {
    rated = quality::EvaluateLightQuality(light.spectrum);
  } catch (const Error& e) {
    std::fprintf(stderr, "chromalyst-cli cri: %s\n", e.what());
    return 2;
  }
  // EvaluateLightQuality sees only the spectrum, so the instrument CCT is copied in afterwards for
  // RatingNotes and ResultJson.
  rated.instrumentCct = light.instrumentCct;
  const colorimetry::CriResult& cri = rated.cri;
  if (!cri.valid) {
    const auto notes =
        quality::RatingNotes(rated, language::Language::English, format::FormatSettings{});
    std::fprintf(stderr, "chromalyst-cli cri: %s\n", notes.front().c_str());
    return kNoCct;
  }
  std::optional<colorimetry::PhotonFluxResult> photons;
  // Without a lux value, photons stays empty and ppfd and ee print as null.
  if (light.lux) photons = colorimetry::PhotonFlux(light.spectrum, *light.lux);
  std::optional<std::optional<std::string>> workbookNote;
  if (workbook) {
    try {
      // A workbook Error stops before any JSON is printed, so the caller sees either the full
      // result or status 1.
      workbookNote = WriteWorkbook(*workbook, light, cri);
    } catch (const Error& e) {
      std::fprintf(stderr, "chromalyst-cli cri: %s\n", e.what());
      return 1;
    }
  }
  std::printf("%s\n", ResultJson(rated, photons, workbookNote).c_str());
  return 0;
}

}  // namespace chromalyst::cli
