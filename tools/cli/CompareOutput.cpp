/*
 * Turns each comparison into one JSON object or one fixed-width text row, and counts the verdicts
 * that set the exit status. ComparisonPrinter holds the reference and the tolerance. Each Print
 * computes the differences and the verdict, wraps pointers to them in a ComparedLine that lives
 * only for that call, and writes one flushed line. In text mode the header is written by the
 * constructor, before any row.
 */
#include "cli/CompareOutput.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "cli/JsonWriter.h"
#include "compare/References.h"

namespace chromalyst::cli {

namespace {

// A missing or non-finite value becomes null, since JSON has no NaN.
void AddOptional(JsonObject& json, std::string_view key, const std::optional<double>& value) {
  if (value && std::isfinite(*value)) {
    json.AddDouble(key, *value);
  } else {
    json.AddNull(key);
  }
}

void AddOptional(JsonObject& json, std::string_view key, const std::optional<bool>& value) {
  if (value) {
    json.AddBool(key, *value);
  } else {
    json.AddNull(key);
  }
}

// CCT and Duv come from the same fit: both are null when it is not valid.
std::optional<double> Cct(const compare::Light& light) {
  return light.cct.valid ? std::optional<double>(light.cct.cct) : std::nullopt;
}
std::optional<double> Duv(const compare::Light& light) {
  return light.cct.valid ? std::optional<double>(light.cct.duv) : std::nullopt;
}

// "-" fills a column whose value is missing or non-finite; 32 characters suffice for the short
// formats used here.
std::string Column(const std::optional<double>& value, const char* format) {
  if (!value || !std::isfinite(*value)) return "-";
  char text[32];
  std::snprintf(text, sizeof text, format, *value);
  return text;
}

}  // namespace

std::string ComparedJson(const ComparedLine& line) {
  const compare::Light& light = *line.light;
  const compare::Differences& d = *line.differences;
  JsonObject json;
  json.AddString("reference", line.reference).AddString("test", line.test.name);
  // frame is written only for frames from a stream, which are numbered from 1; id only for stored
  // measurements.
  if (line.test.frame > 0) json.AddUnsigned("frame", line.test.frame);
  if (line.test.id) json.AddInt("id", *line.test.id);
  json.AddDouble("x", light.xy.x).AddDouble("y", light.xy.y);
  json.AddDouble("u", light.uv.u).AddDouble("v", light.uv.v);
  AddOptional(json, "cct", Cct(light));
  AddOptional(json, "duv", Duv(light));
  json.AddDouble("dx", d.dx).AddDouble("dy", d.dy).AddDouble("duv_prime", d.duvPrime);
  AddOptional(json, "dcct", d.dcct);
  AddOptional(json, "dcct_percent", d.dcctPercent);
  AddOptional(json, "dduv", d.dduv);
  AddOptional(json, "photometric_ratio", d.photometricRatio);
  // ssi is rounded half away from zero by lround, so 87.5 becomes 88. Both keys are null together
  // when there is no finite index.
  if (d.ssi && std::isfinite(*d.ssi)) {
    json.AddInt("ssi", std::lround(*d.ssi)).AddDouble("ssi_unrounded", *d.ssi);
  } else {
    json.AddNull("ssi").AddNull("ssi_unrounded");
  }
  if (d.spectralRatio) {
    json.AddDouble("max_ratio_deviation", d.spectralRatio->largestDeviation)
        .AddDouble("max_ratio_deviation_nm", d.spectralRatio->largestDeviationNm);
  } else {
    json.AddNull("max_ratio_deviation").AddNull("max_ratio_deviation_nm");
  }
  // The standard and area keys appear only when the tolerance uses an area.
  if (line.tolerance->area) {
    json.AddString("standard", line.tolerance->area->standard)
        .AddString("area", line.tolerance->area->area);
  }
  AddOptional(json, "inside", line.verdict->inside);
  return json.Text();
}

std::string ComparedTextHeader() {
  // The column widths match the row format in ComparedTextRow.
  char text[160];
  std::snprintf(text, sizeof text, "%-24s %9s %9s %9s %8s %7s %9s %4s %s", "test", "dx", "dy",
                "du'v'", "dCCT/K", "dCCT/%", "dDuv", "SSI", "verdict");
  return text;
}

std::string ComparedTextRow(const ComparedLine& line) {
  const compare::Differences& d = *line.differences;
  const std::optional<bool>& inside = line.verdict->inside;
  std::string name = line.test.frame > 0 ? "frame " + std::to_string(line.test.frame)
                     : line.test.id      ? std::to_string(*line.test.id) + " " + line.test.name
                                         : line.test.name;
  // A long name keeps its last 21 characters after "...", 24 in all. A 30-character path loses its
  // first 9 characters.
  if (name.size() > 24) name = "..." + name.substr(name.size() - 21);
  // Rounded here so the SSI column shows the same integer as the JSON ssi.
  const std::optional<double> ssi =
      d.ssi ? std::optional<double>(std::round(*d.ssi)) : std::nullopt;
  char text[200];
  std::snprintf(text, sizeof text, "%-24s %9.5f %9.5f %9.5f %8s %7s %9s %4s %s", name.c_str(), d.dx,
                d.dy, d.duvPrime, Column(d.dcct, "%.0f").c_str(),
                Column(d.dcctPercent, "%.2f").c_str(), Column(d.dduv, "%.5f").c_str(),
                Column(ssi, "%.0f").c_str(),
                !inside   ? "-"
                : *inside ? "inside"
                          : "OUTSIDE");
  return text;
}

ComparisonPrinter::ComparisonPrinter(compare::Reference reference, compare::Tolerance tolerance,
                                     bool text)
    : reference_(std::move(reference)), tolerance_(std::move(tolerance)), text_(text) {
  if (text_) std::puts(ComparedTextHeader().c_str());
}

void ComparisonPrinter::Print(const compare::Light& test, const TestName& name) {
  const compare::Differences d = compare::Compare(test, reference_);
  const compare::Verdict verdict = compare::Judge(tolerance_, test, d);
  // Each line adds to exactly one counter: unjudged without a tolerance, otherwise inside or
  // outside.
  ++(!verdict.inside ? unjudged_ : *verdict.inside ? inside_ : outside_);
  // The line points at this call's locals and at members; it must not outlive the call.
  const ComparedLine line{reference_.Name(), name, &test, &d, &verdict, &tolerance_};
  std::puts((text_ ? ComparedTextRow(line) : ComparedJson(line)).c_str());
  // Flushed so that a piped reader gets each line as it arrives.
  std::fflush(stdout);  // one line as each measurement arrives
}

int ComparisonPrinter::Status() const {
  // Inside and unjudged lines both leave the status 0.
  constexpr int kOutside = 4;
  return outside_ > 0 ? kOutside : 0;
}

}  // namespace chromalyst::cli
