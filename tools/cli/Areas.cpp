// chromalyst-cli areas: which tolerance area of a standard holds a
// chromaticity, for a point or for every frame of a capture.
#include "cli/Areas.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CliCommands.h"
#include "cli/CommandInput.h"
#include "cli/DecodeStream.h"
#include "cli/JsonWriter.h"
#include "diagrams/AreaJudgement.h"
#include "diagrams/LocusOverlays.h"
#include "measurement/LocusTable.h"
#include "platform/options/OptionParser.h"

namespace chromalyst::cli {
namespace {

// Called with stdout for --help.
void PrintAreasUsage(std::FILE* out) {
  std::fputs(
      "usage: chromalyst-cli areas --standard NAME (--x X --y Y | FILE|-)\n"
      "       chromalyst-cli areas --list\n"
      "\n"
      "Says which permitted area of a tolerance standard holds a CIE 1931 chromaticity:\n"
      "one JSON line {\"standard\", \"x\", \"y\", \"area\", \"inside\"} for the point given\n"
      "with --x and --y, or for every good frame of the instrument's byte stream in FILE\n"
      "('-': standard input). \"area\" is the area's name (white, red, yellow, green, blue,\n"
      "amber, selective yellow, 2700K ... 6500K, permitted area) or null. A point on an\n"
      "edge is inside; open areas are closed along the spectral locus.\n"
      "\n"
      "  --standard NAME  as in the program's list: 'GOST R 53784', 'Convention',\n"
      "                   'МКС-1983', 'GOST R 52282', 'СОФ', 'ЕЭК ООН N65', 'MSC 70/23',\n"
      "                   'GOST R 54350', 'GOST R 60601'\n"
      "  --x X --y Y      the chromaticity (decimal point)\n"
      "  --list           the catalogue: standards, areas and their vertices\n"
      "  --help           this text\n"
      "\n"
      "Exit status: 0 done, 2 bad usage, unreadable input or no frame with a good checksum.\n",
      out);
}

// The shortest text that reads back to the same double ("0.36", not
// "0.35999999999999999"): coordinates are read by people here.
std::string ShortDouble(double value) {
  // JSON has no NaN or infinity, so a non-finite coordinate is written as the literal null.
  if (!std::isfinite(value)) return "null";
  char text[32];
  // to_chars with no format or precision writes the shortest text that reads back to the same
  // double; 32 characters hold any double written that way.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// A frame's single-precision coordinate as the decimal it stands for.
double FromFloat(float value) {
  // Writes the float in its own shortest form and reads that text as a double. A float stored for
  // 0.3127 thus becomes the double 0.3127, not the longer decimal that widening the float would
  // give.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::strtod(std::string(text, result.ptr).c_str(), nullptr);
}

std::string JsonPoint(diagrams::XyPoint p) {
  return "[" + ShortDouble(p.x) + "," + ShortDouble(p.y) + "]";
}

}  // namespace

std::vector<diagrams::XyPoint> LocusOverlayRows() {
  std::vector<diagrams::XyPoint> rows;
  // Stops at kLocusOverlayRows, or sooner if the table is shorter.
  for (const measurement::LocusPoint& p : measurement::SpectralLocus()) {
    if (rows.size() == diagrams::kLocusOverlayRows) break;
    rows.push_back({p.x, p.y});
  }
  return rows;
}

std::string AreaJudgementJson(const diagrams::ToleranceStandard& standard,
                              diagrams::XyPoint point) {
  // AreaContaining gives the name of the area holding the point, or nothing; "inside" is true
  // exactly when a name came back.
  const std::optional<std::string_view> area = diagrams::AreaContaining(standard, point);
  return "{\"standard\": " + JsonString(standard.selectorText) +
         ", \"x\": " + ShortDouble(point.x) + ", \"y\": " + ShortDouble(point.y) +
         ", \"area\": " + (area ? JsonString(*area) : std::string("null")) +
         ", \"inside\": " + (area ? "true" : "false") + "}";
}

std::vector<std::string> CatalogueJsonLines() {
  std::vector<std::string> lines;
  // One line per standard. Chart1 is written as "cie1931" and any other chart as "zoom".
  for (const diagrams::ToleranceStandard& s : diagrams::ToleranceCatalogue()) {
    std::string line =
        "{\"standard\":" + JsonString(s.selectorText) + ",\"diagram\":" +
        JsonString(s.chart == diagrams::CatalogueChart::Chart1 ? "cie1931" : "zoom") +
        ",\"caption\":" + JsonString(s.caption) + ",\"areas\":[";
    for (std::size_t a = 0; a < s.areas.size(); ++a) {
      const diagrams::ToleranceArea& area = s.areas[a];
      if (a > 0) line += ",";
      line += "{\"name\":" + JsonString(area.name) + ",\"open\":" + (area.open ? "true" : "false") +
              ",\"vertices\":[";
      const std::vector<diagrams::XyPoint> polygon = diagrams::AreaPolygon(area);
      for (std::size_t v = 0; v < polygon.size(); ++v) {
        if (v > 0) line += ",";
        line += JsonPoint(polygon[v]);
      }
      line += "]";
      // Only the first point of the first centre is written, and only for areas that have centres.
      if (!area.centres.empty()) line += ",\"centre\":" + JsonPoint(area.centres[0].points[0]);
      line += "}";
    }
    line += "]}";
    lines.push_back(line);
  }
  return lines;
}

std::optional<std::string> CheckAreasRequest(const AreasRequest& r) {
  // With --list, any standard, coordinate or input is an error; only whether --x or --y was given
  // is checked, not their values.
  if (r.list) {
    if (!r.standard.empty() || r.x || r.y || !r.input.empty())
      return "--list takes no other option";
    return std::nullopt;
  }
  if (r.standard.empty()) return "--standard NAME is needed";
  // The standard is checked before the coordinates, so an unknown name is reported even when the
  // rest of the request is also wrong.
  if (diagrams::FindToleranceStandard(r.standard) == nullptr)
    return "unknown standard '" + r.standard + "' (see --list)";
  // Exactly one of a point or an input. For example, --x alone gives "--x and --y go together",
  // and --x --y together with FILE gives "not both".
  if (r.x.has_value() != r.y.has_value()) return "--x and --y go together";
  if (r.x && !r.input.empty()) return "give either --x/--y or an input, not both";
  if (!r.x && r.input.empty()) return "give --x X --y Y or an input (FILE or -)";
  return std::nullopt;
}

int RunAreas(const std::vector<std::string>& args) {
  AreasRequest request;
  bool help = false;
  try {
    // Builds one handler per option, bound to its name for messages and to its target. Each value
    // is read with the bounds -10 to 10.
    const auto coordinate = [](const char* option, std::optional<double>& target) {
      return [option, &target](const std::string& value) {
        target = options::ParseNumberValue(option, value, -10, 10);
      };
    };
    options::OptionParser()
        .Flag("--help", help)
        .Alias("-h", "--help")
        .Flag("--list", request.list)
        .Value("--standard", request.standard)
        .Value("--x", coordinate("--x", request.x))
        .Value("--y", coordinate("--y", request.y))
        .Positional(OneInput(request.input))
        .Parse(args);
    // With --help the request is not checked, so help is printed even for an incomplete request.
    // Unknown options still fail inside Parse.
    if (!help) {
      if (const auto complaint = CheckAreasRequest(request)) throw options::UsageError(*complaint);
    }
  } catch (const options::UsageError& e) {
    return options::ReportUsageError(stderr, "chromalyst-cli areas", e.what());
  }
  if (help) {
    PrintAreasUsage(stdout);
    return 0;
  }

  if (request.list) {
    for (const std::string& line : CatalogueJsonLines()) std::puts(line.c_str());
    return 0;
  }
  // CheckAreasRequest has already refused any name FindToleranceStandard cannot find, so this
  // pointer is not null.
  const diagrams::ToleranceStandard& standard = *diagrams::FindToleranceStandard(request.standard);
  if (request.x) {
    std::puts(AreaJudgementJson(standard, {*request.x, *request.y}).c_str());
    return 0;
  }
  std::uint64_t judged = 0;
  std::uint64_t skipped = 0;
  // Lines are printed from inside the decoder, as each frame completes, rather than after the
  // whole input has been read.
  StreamDecoder decoder([&](const DecodedFrame& frame) {
    // A frame whose checksum fails carries no chromaticity to judge.
    if (!frame.checksumOk) {
      ++skipped;
      return;
    }
    ++judged;
    std::puts(AreaJudgementJson(standard,
                                {FromFloat(frame.record.ChromaX), FromFloat(frame.record.ChromaY)})
                  .c_str());
  });
  // A read failure returns 2 even when some frames were already judged and printed.
  if (const auto complaint = DecodeInput(request.input, decoder)) {
    std::fprintf(stderr, "chromalyst-cli areas: %s\n", complaint->c_str());
    return 2;
  }
  // When every frame failed its checksum, or the input held none, the command exits 2 through
  // NoGoodFrame.
  if (judged == 0) return NoGoodFrame("chromalyst-cli areas", request.input);
  // Skipped frames are only reported; the status stays 0 once at least one frame was judged.
  if (skipped > 0) {
    std::fprintf(stderr, "chromalyst-cli areas: %llu frame(s) with a bad checksum skipped\n",
                 static_cast<unsigned long long>(skipped));
  }
  return 0;
}

}  // namespace chromalyst::cli
