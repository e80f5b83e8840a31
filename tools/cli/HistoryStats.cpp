// chromalyst-cli history stats: count, mean, deviation, extremes; and the
// stabilisation judgement.
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "cli/HistoryCommands.h"
#include "cli/JsonWriter.h"
#include "cli/MeasurementOutput.h"
#include "store/TimeText.h"

namespace chromalyst::cli {
namespace {

using store::Quantity;

// What the library window sums up, unless --quantity says otherwise.
const std::vector<Quantity>& DefaultQuantities() {
  // Built once and shared; used only when no --quantity is given.
  static const std::vector<Quantity> quantities{
      Quantity::Value,   Quantity::ChromaX, Quantity::ChromaY, Quantity::ChromaU,
      Quantity::ChromaV, Quantity::Cct,     Quantity::Duv,     Quantity::Ra};
  return quantities;
}

bool TextOutput(const HistoryOptions& o) {
  return options::ResolveOutputMode(o.output, STDOUT_FILENO) == options::OutputMode::Text;
}

// NaN marks a statistic that has no value, shown as "-" in the table.
std::string Cell(double value) {
  return std::isnan(value) ? std::string("-") : NumberText(value);
}

// Each of the three verdicts has its own text. A value outside them falls through to an empty
// string.
const char* VerdictText(store::Stability verdict) {
  switch (verdict) {
    case store::Stability::Stable:
      return "stable";
    case store::Stability::Unstable:
      return "unstable";
    case store::Stability::TooFewReadings:
      return "too few readings";
  }
  return "";
}

// Milliseconds to minutes, e.g. 900000 ms gives 15.
double Minutes(std::int64_t ms) {
  return static_cast<double>(ms) / 60000.0;
}

int Stability(store::Store& library, const HistoryOptions& o) {
  // The judgement covers one quantity, the first --quantity given, or Value when none is.
  const Quantity quantity = o.quantities.empty() ? Quantity::Value : o.quantities.front();
  const std::vector<store::TimedValue> series = library.Series(o.filter, quantity);
  const store::StabilisationJudgement j = store::JudgeStabilisation(series, o.settings);
  const std::string key(store::QuantityKey(quantity));
  if (!TextOutput(o)) {
    // The array is built by hand. The separator is added once the string holds more than the
    // opening "[", that is, before each reading after the first.
    std::string readings = "[";
    for (const store::TimedValue& r : j.readings) {
      readings += (readings.size() > 1 ? ", " : "") +
                  JsonObject()
                      .AddInt("id", r.id)
                      .AddString("taken_at", store::FormatIsoUtc(r.takenAtMs))
                      .AddRaw(key, NumberText(r.value))
                      .Text();
    }
    // One JSON object with the verdict, the settings actually used, and the readings the judgement
    // chose.
    std::printf("%s\n", JsonObject()
                            .AddString("quantity", key)
                            .AddString("verdict", VerdictText(j.verdict))
                            .AddDouble("variation_percent", j.variationPercent)
                            .AddDouble("limit_percent", j.settings.limitPercent)
                            .AddDouble("mean", j.mean)
                            .AddInt("count", j.settings.count)
                            .AddDouble("interval_min", Minutes(j.settings.intervalMs))
                            .AddDouble("span_min", Minutes(j.spanMs))
                            .AddDouble("needed_min", Minutes(j.neededMs))
                            .AddRaw("readings", readings + "]")
                            .Text()
                            .c_str());
    return 0;
  }
  std::printf("stabilisation of %s: %s\n", key.c_str(), VerdictText(j.verdict));
  std::printf("  rule: %d readings %.4g min apart vary by less than %.4g %% of their mean\n",
              j.settings.count, Minutes(j.settings.intervalMs), j.settings.limitPercent);
  for (const store::TimedValue& r : j.readings) {
    std::printf("  %7lld  %s  %s\n", static_cast<long long>(r.id),
                store::FormatLocal(r.takenAtMs).c_str(), NumberText(r.value).c_str());
  }
  std::printf("  span %.4g min of %.4g min needed", Minutes(j.spanMs), Minutes(j.neededMs));
  // The variation is left out when it is NaN; the JSON output carries it regardless.
  if (!std::isnan(j.variationPercent)) {
    std::printf("; variation %.4g %% (limit %.4g %%)", j.variationPercent, j.settings.limitPercent);
  }
  std::printf("\n");
  return 0;
}

}  // namespace

int HistoryStats(store::Store& library, const HistoryOptions& o) {
  if (o.stability) return Stability(library, o);
  const std::vector<Quantity>& quantities =
      o.quantities.empty() ? DefaultQuantities() : o.quantities;
  // Statistics returns one summary per requested quantity, in the same order, so index i matches
  // quantities[i].
  const std::vector<store::Summary> summaries = library.Statistics(o.filter, quantities);
  const bool text = TextOutput(o);
  if (text) {
    std::printf("%-16s %8s %16s %14s %16s %16s\n", "quantity", "n", "mean", "sd", "min", "max");
  }
  for (std::size_t i = 0; i < quantities.size(); ++i) {
    const Quantity q = quantities[i];
    const store::Summary& s = summaries[i];
    const std::string key(store::QuantityKey(q));
    if (text) {
      std::printf("%-16s %8lld %16s %14s %16s %16s\n", key.c_str(), static_cast<long long>(s.n),
                  Cell(s.mean).c_str(), Cell(s.sd).c_str(), Cell(s.min).c_str(),
                  Cell(s.max).c_str());
    } else {
      // min and max write an explicit null for NaN through AddRaw, while mean and sd go through
      // AddDouble.
      std::printf("%s\n", JsonObject()
                              .AddString("quantity", key)
                              .AddInt("n", s.n)
                              .AddDouble("mean", s.mean)
                              .AddDouble("sd", s.sd)
                              .AddRaw("min", std::isnan(s.min) ? "null" : NumberText(s.min))
                              .AddRaw("max", std::isnan(s.max) ? "null" : NumberText(s.max))
                              .Text()
                              .c_str());
    }
  }
  return 0;
}

}  // namespace chromalyst::cli
