// chromalyst-cli report: the measurement report of the last good frame.
#include <clocale>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "CliCommands.h"
#include "cli/CommandInput.h"
#include "cli/DecodeDerived.h"
#include "cli/DecodeStream.h"
#include "export/MeasurementReport.h"
#include "export/Sheet.h"
#include "measurement/FramePipeline.h"
#include "measurement/RgbModel.h"
#include "platform/Error.h"
#include "platform/files/AtomicFile.h"
#include "platform/options/OptionParser.h"

namespace chromalyst::cli {
namespace {

// The name before every message this command writes to standard error, passed to ReportUsageError
// and NoGoodFrame.
constexpr const char* kProgram = "chromalyst-cli report";

void PrintReportUsage(std::FILE* out) {
  std::fputs(
      "usage: chromalyst-cli report [FILE|-] --out FILE [--lang eng|rus] [--text-mode]\n"
      "                             [--decimal-separator C] [--model M] [--white W]\n"
      "                             [--format txt|xlsx]\n"
      "\n"
      "Reads the instrument's frames from FILE or, with '-' or no FILE, from standard input,\n"
      "and writes the measurement report of the last good frame as the program's \"Save\n"
      "table\" writes it (Windows-1251, tab-separated), with the window as it is at start-up\n"
      "unless the options say otherwise.\n"
      "\n"
      "  --out FILE               the report file; replaced as a whole, or left as it was\n"
      "  --lang eng|rus           language of the headings (default eng)\n"
      "  --text-mode              the large-type text view: no spectrum lines\n"
      "  --decimal-separator C    the decimal separator (default: the locale's)\n"
      "  --model M                RGB model: 'CIE 1931 RGB' (default), 'sRGB', ...\n"
      "  --white W                its reference white (default: the model's own)\n"
      "  --format txt|xlsx        txt (default) or the same cells as an .xlsx workbook\n"
      "  --help                   this text\n"
      "\n"
      "Exit status: 0 written, 1 the file cannot be written, 2 bad usage, unreadable input\n"
      "or no good frame in the input.\n",
      out);
}

// An empty separator means the locale's is used. An empty model and white leave the window's
// start-up RGB choice. The input "-" means standard input.
struct ReportOptions {
  bool help = false;
  std::string input = "-";
  std::string out;
  std::string lang = "eng";
  bool textMode = false;
  std::optional<char> separator;
  std::string model;
  std::string white;
  bool xlsx = false;
};

// The number settings of the user's locale.
char LocaleSeparator() {
  // LC_NUMERIC is set to the user's locale only long enough to read its decimal point, then put
  // back to "C" so numbers elsewhere keep the C form.
  std::setlocale(LC_NUMERIC, "");
  const char* point = std::localeconv()->decimal_point;
  // Only a one-byte separator is taken: "," gives ','; an empty or multi-byte decimal_point falls
  // back to '.'.
  const char separator = point != nullptr && point[0] != '\0' && point[1] == '\0' ? point[0] : '.';
  std::setlocale(LC_NUMERIC, "C");
  return separator;
}

// tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1; localtime_r is the POSIX
// form that fills the caller's struct.
format::LocalDateTime Now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&t, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

// Assigns only when the optional holds a value, so texts the frame update leaves out keep their
// earlier contents.
template <class Target, class T>
void SetIfGiven(Target& target, const std::optional<T>& value) {
  if (value) target = *value;
}

// What the window's texts become after one frame, as far as the report reads
// them; the photometric captions come with the frame state.
void ApplyFrame(const measurement::FrameUpdate& update, exporting::ReportWindowTexts& t) {
  // Only the texts the report reads are carried over: Labk, the two RGB selection boxes and LbTcc.
  if (const auto& p = update.photometric) SetIfGiven(t.Labk, p->Labk);
  if (const auto& s = update.rgbSelection) {
    SetIfGiven(t.ComboBox2, s->ComboBox2);
    SetIfGiven(t.ComboBox3, s->ComboBox3);
  }
  if (update.temperature) SetIfGiven(t.LbTcc, update.temperature->LbTcc);
}

// Each handler throws UsageError on a bad value, and RunReport turns it into exit status 2.
ReportOptions ParseReportArgs(const std::vector<std::string>& args) {
  ReportOptions o;
  bool inputGiven = false;
  options::OptionParser()
      .Flag("--help", o.help)
      .Alias("-h", "--help")
      .Flag("--text-mode", o.textMode)
      .Value("--out", o.out)
      .Value("--lang",
             [&](const std::string& value) {
               if (value != "eng" && value != "rus")
                 throw options::UsageError("option --lang takes eng or rus, not '" + value + "'");
               o.lang = value;
             })
      .Value("--decimal-separator",
             [&](const std::string& value) {
               // A tab is refused because the report's columns are tab-separated, and digits
               // because they would be read as part of the numbers.
               if (value.size() != 1 || value[0] == '\t' || (value[0] >= '0' && value[0] <= '9'))
                 throw options::UsageError(
                     "option --decimal-separator takes one character other than a digit, not '" +
                     value + "'");
               o.separator = value[0];
             })
      .Value("--model", o.model)
      .Value("--white", o.white)
      .Value(
          "--format",
          [&](const std::string& value) {
            if (value != "txt" && value != "xlsx")
              throw options::UsageError("option --format takes txt or xlsx, not '" + value + "'");
            o.xlsx = value == "xlsx";
          })
      .Positional([&](const std::string& input) {
        // inputGiven separates an explicit FILE or '-' from the default "-", so a second
        // positional is refused even when the first was '-'.
        if (inputGiven) throw options::UsageError("give one input; already have '" + o.input + "'");
        o.input = input;
        inputGiven = true;
      })
      .Parse(args);
  // --out is required except with --help, so help works on its own.
  if (!o.help && o.out.empty()) throw options::UsageError("option --out FILE is needed");
  return o;
}

}  // namespace

// Exit status: 0 after writing, 1 when writing fails, 2 on bad usage, unreadable input or no good
// frame.
int RunReport(const std::vector<std::string>& args) {
  ReportOptions o;
  try {
    o = ParseReportArgs(args);
  } catch (const options::UsageError& e) {
    return options::ReportUsageError(stderr, kProgram, e.what());
  }
  if (o.help) {
    PrintReportUsage(stdout);
    return 0;
  }

  exporting::ReportInput input;
  exporting::ReportWindowTexts& texts = input.texts;
  // lblLand holds the report language, and the frame context and start-up captions read it from
  // here.
  texts.lblLand = o.lang;
  if (o.textMode) texts.lblVisual = std::string("0");  // move: GCC 12 warns on the literal
  input.format.decimalSeparator = o.separator ? *o.separator : LocaleSeparator();
  // The RGB texts are set only when --model or --white is given. --white alone is paired with the
  // CIE 1931 RGB model. ComboBox3 takes the model's own value when the white is the model's
  // default white, and otherwise the value ComboBox2Click gives for that white.
  if (!o.model.empty() || !o.white.empty()) {
    if (o.model.empty()) o.model = std::string(measurement::Cie1931Rgb);
    if (const auto complaint = CheckRgbChoice(o.model, o.white))
      return options::ReportUsageError(stderr, kProgram, *complaint);
    const measurement::ModelChange change = measurement::ComboBox4Change(o.model);
    texts.ComboBox4 = o.model;
    texts.ComboBox2 = o.white;
    texts.ComboBox3 =
        o.white == change.ComboBox2 ? change.ComboBox3 : measurement::ComboBox2Click(o.white);
    texts.lbGamma = change.lbGamma;
  }

  // state persists across frames; the locus table is built once from the report format before
  // decoding starts.
  measurement::FrameState state;
  state.locus = measurement::BuildLocusTable(input.format);
  std::optional<TMeasurement> lastGood;
  exporting::ReportWindowTexts lastGoodTexts;
  std::optional<PhotometricCaptions> lastGoodCaptions;
  StreamDecoder decoder([&](const DecodedFrame& frame) {
    // The context is rebuilt for each frame from the current texts, so changes ApplyFrame makes
    // after one frame are seen by the next.
    const measurement::FrameContext context{.lblVisual = texts.lblVisual,
                                            .lblMode = "0",
                                            .lblLand = texts.lblLand,
                                            .ComboBox1 = "CIE 1931",
                                            .ComboBox4 = texts.ComboBox4,
                                            .ComboBox2 = texts.ComboBox2,
                                            .format = input.format};
    const measurement::FrameUpdate update = measurement::ProcessFrame(frame.body, context, state);
    ApplyFrame(update, texts);
    // A good frame's measurement, texts and captions are copied together, because later bad frames
    // still change texts and state.
    if (update.good) {
      lastGood = state.measurement;
      lastGoodTexts = texts;
      lastGoodCaptions = state.captions;
    }
  });
  // A decoding problem returns status 2 without writing, even if good frames were already seen.
  if (const auto complaint = DecodeInput(o.input, decoder)) {
    std::fprintf(stderr, "%s: %s\n", kProgram, complaint->c_str());
    return 2;
  }
  if (!lastGood) return NoGoodFrame(kProgram, o.input);
  input.measurement = *lastGood;
  // texts refers to input.texts, so from here it holds the last good frame's texts too; the
  // language it gives below is unchanged.
  input.texts = lastGoodTexts;
  // Those of the last frame of a known head, or the window's first ones in
  // the report's language when every frame came from an unknown head.
  input.texts.captions = lastGoodCaptions.value_or(measurement::StartCaptions(texts.lblLand));
  // The time is read once, so the stored date and the time text agree.
  input.now = Now();
  input.timeText = format::FormatDateTime("hh:nn:ss", input.now);

  // A writer failure of type Error becomes exit status 1. For xlsx, the tab-separated bytes are
  // parsed back into cells, so the workbook holds exactly the txt report's cells.
  try {
    const exporting::MeasurementReport report = exporting::WriteMeasurementReport(input);
    if (o.xlsx)
      exporting::WriteXlsx(o.out, exporting::ReadTabSeparated(report.bytes), input.format);
    else
      files::WriteFileAtomically(o.out, report.bytes);
  } catch (const Error& e) {
    std::fprintf(stderr, "chromalyst-cli report: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace chromalyst::cli
