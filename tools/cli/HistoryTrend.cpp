// chromalyst-cli history trend: a quantity over time as PNG or SVG.
#include <algorithm>
#include <cstdio>

#include "cli/HistoryCommands.h"
#include "platform/files/AtomicFile.h"
#include "platform/options/OptionParser.h"
#include "store/TrendPlot.h"
#ifdef CHROMALYST_CLI_PNG
#include "quality/ui/ScenePainter.h"
#endif

namespace chromalyst::cli {
namespace {

// The default plot size, used when --size is not given.
constexpr int kWidth = 900, kHeight = 500;
constexpr int kLargest = 10000;

// Takes the text by value so lowercasing changes only a copy. The check ignores case, so
// "Plot.SVG" counts as svg.
bool EndsWith(std::string text, const std::string& tail) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

int HistoryTrend(store::Store& library, const HistoryOptions& o) {
  const bool svg = EndsWith(o.out, ".svg");
  // The file's extension alone chooses the format. Any other ending is a usage error.
  if (!svg && !EndsWith(o.out, ".png")) {
    return options::ReportUsageError(stderr, "chromalyst-cli history trend",
                                     "the plot is a .png or .svg file, not '" + o.out + "'");
  }
  int width = kWidth, height = kHeight;
  if (!o.size.empty()) {
    // Splits at the first 'x': "1200x800" gives width 1200 and height 800. A missing 'x' throws so
    // it reaches the same message as a bad number.
    const std::size_t cross = o.size.find('x');
    try {
      if (cross == std::string::npos) throw options::UsageError("");
      // The width may run from 320 to 10000 and the height from 240 to 10000. Both are checked
      // before any data is read.
      width = static_cast<int>(
          options::ParseWholeValue("--size", o.size.substr(0, cross), 320, kLargest));
      height = static_cast<int>(
          options::ParseWholeValue("--size", o.size.substr(cross + 1), 240, kLargest));
    } catch (const options::UsageError&) {
      return options::ReportUsageError(stderr, "chromalyst-cli history trend",
                                       "option --size needs WIDTHxHEIGHT in pixels (320x240 to "
                                       "10000x10000), not '" +
                                           o.size + "'");
    }
  }
  // ParseHistoryArgs has required exactly one --quantity for trend, so front() exists.
  const store::Quantity quantity = o.quantities.front();
  const std::string key(store::QuantityKey(quantity));
  const std::vector<store::TimedValue> series = library.Series(o.filter, quantity);
  // No readings means nothing to draw: status 2, and the file is not written.
  if (series.empty()) return HistoryFail(o, "no chosen measurement has a value of " + key, 2);
  // Titled by the quantity key, with " of <sample>" added when --sample was given, e.g. "cct of
  // lamp".
  const std::string title = key + (o.sample.empty() ? "" : " of " + o.sample);
  const quality::Scene scene = store::LayOutTrend(series, title, width, height);
  std::string picture;
  if (svg) {
    picture = quality::SceneSvg(scene);
  } else {
#ifdef CHROMALYST_CLI_PNG
    picture = quality::ScenePng(scene);
    // An empty result means encoding failed, reported with status 1.
    if (picture.empty()) return HistoryFail(o, "the picture could not be encoded as PNG");
#else
    // Builds without CHROMALYST_CLI_PNG can write only SVG, so asking for .png there is treated as
    // bad usage.
    return HistoryFail(o, "this build draws no PNG (it has no Qt Gui); use .svg", 2);
#endif
  }
  try {
    // The picture is written atomically. A failed write is reported with status 1.
    files::WriteFileAtomically(o.out, picture);
  } catch (const Error& e) {
    return HistoryFail(o, e.what());
  }
  std::fprintf(stderr, "chromalyst-cli history trend: %zu readings of %s drawn to %s\n",
               series.size(), key.c_str(), o.out.c_str());
  return 0;
}

}  // namespace chromalyst::cli
