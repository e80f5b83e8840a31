/*
 * Reads and checks the plot command's options, turns a given chromaticity or an instrument stream
 * into a measurement record, and drives a DiagramSet to lay out and fill one chart. SetPlotOption
 * runs once for each option, and CheckPlotRequest runs once after all of them. RunPlot then calls
 * PlotChart, LayOutPlot, PlotMeasurement and SmallestReadableSize in that order.
 * SmallestReadableSize lays the set out again at trial sizes through LayOutPlot, tests each with
 * TextsOverlap, and restores the asked layout before it returns.
 */
#include "cli/PlotInput.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QLabel>

#include "cli/CommandInput.h"
#include "cli/DecodeStream.h"
#include "diagrams/ToleranceCatalogue.h"
#include "diagrams/ui/DiagramSet.h"
#include "measurement/DominantWavelength.h"
#include "measurement/FramePipeline.h"
#include "measurement/RgbModel.h"
#include "platform/options/OptionParser.h"

namespace chromalyst::cli {
namespace {

// Accepts the text only if strtod reads all of it as a finite number. Empty text, a trailing tail
// as in '500px', an out-of-range value (errno set) or inf/nan give nullopt. Leading whitespace is
// accepted, because strtod skips it.
std::optional<double> Number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  // strtod sets errno only on error, so errno is cleared first to tell a fresh range error from an
  // old value.
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno != 0 || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Only text is lowered, so tail must be given in lowercase. For example, 'PIC.PNG' ends with
// '.png'.
bool EndsWith(const std::string& text, const std::string& tail) {
  if (text.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[text.size() - tail.size() + i])) != tail[i])
      return false;
  }
  return true;
}

}  // namespace

// The diagramGiven and standardGiven flags record that the option was given, because both fields
// have defaults. An option not named here changes nothing and returns no complaint.
std::optional<std::string> SetPlotOption(PlotRequest& r, const std::string& option,
                                         const std::string& value) {
  if (option == "--diagram") {
    if (value == "cie1931") {
      r.diagram = PlotDiagram::Cie1931;
    } else if (value == "zoom") {
      r.diagram = PlotDiagram::Zoom;
    } else if (value == "cie1976") {
      r.diagram = PlotDiagram::Cie1976;
    } else if (value == "rg") {
      r.diagram = PlotDiagram::Rg;
    } else {
      return "unknown diagram '" + value + "' (cie1931, zoom, cie1976 or rg)";
    }
    r.diagramGiven = true;
  } else if (option == "--standard") {
    // The name is checked against the catalogue here. Because standardGiven is set only after a
    // match, CheckPlotRequest can read the found standard without a null test.
    if (diagrams::FindToleranceStandard(value) == nullptr)
      return "unknown standard '" + value + "' (see 'chromalyst-cli areas --list')";
    r.standard = value;
    r.standardGiven = true;
  } else if (option == "--x" || option == "--y") {
    // The same reading, and the same complaint, as `areas`.
    (option == "--x" ? r.x : r.y) = options::ParseNumberValue(option, value, -10, 10);
  } else if (option == "--out") {
    if (!EndsWith(value, ".png") && !EndsWith(value, ".svg"))
      return "the output must end in .png or .svg: '" + value + "'";
    r.out = value;
  } else if (option == "--size") {
    // When there is no 'x', substr(0, npos) is the whole string and h is nullopt, so '800' is
    // refused. Only a lowercase 'x' separates the two numbers.
    const std::size_t cross = value.find('x');
    const std::optional<double> w = Number(value.substr(0, cross));
    const std::optional<double> h =
        cross == std::string::npos ? std::nullopt : Number(value.substr(cross + 1));
    // The test compares values, not text. So '800.0x600' is taken as 800x600, '800.5x600' fails
    // the floor test, and '100x100' is below the 200x160 minimum.
    if (!w || !h || *w != std::floor(*w) || *h != std::floor(*h) || *w < 200 || *h < 160 ||
        *w > 8000 || *h > 8000)
      return "--size takes WxH in whole pixels from 200x160 to 8000x8000: '" + value + "'";
    r.width = static_cast<int>(*w);
    r.height = static_cast<int>(*h);
  } else if (option == "--language") {
    if (value != "eng" && value != "rus") return "--language is eng or rus: '" + value + "'";
    r.language = value;
  }
  return std::nullopt;
}

// The checks run in order and the first failing one is returned, so a command missing both
// --diagram and --out reports only --diagram.
std::optional<std::string> CheckPlotRequest(const PlotRequest& r) {
  if (!r.diagramGiven) return "--diagram is needed";
  if (r.out.empty()) return "--out FILE.png|.svg is needed";
  if (r.x.has_value() != r.y.has_value()) return "--x and --y go together";
  if (r.x && !r.input.empty()) return "give either --x/--y or an input, not both";
  // MeasurementAt divides by y, so a y of zero or below is refused here.
  if (r.x && *r.y <= 0) return "--y must be above 0";
  if (r.standardGiven) {
    // A standard's areas lie on one diagram; elsewhere they would be drawn
    // on a chart that is not in the picture.
    const bool zoomed =
        diagrams::FindToleranceStandard(r.standard)->chart == diagrams::CatalogueChart::Chart4;
    const PlotDiagram own = zoomed ? PlotDiagram::Zoom : PlotDiagram::Cie1931;
    if (r.diagram != own) {
      const std::string name = zoomed ? "zoom" : "cie1931";
      return "standard '" + r.standard + "' is drawn on the " + name +
             " diagram only: give --diagram " + name;
    }
  }
  return std::nullopt;
}

// Uses X = Y·x/y and Z = Y·(1−x−y)/y with Y = 100000, and u' = 4x/d, v' = 9y/d with d = −2x + 12y
// + 3. For x 0.3127, y 0.329 this gives X 95046, Z 108906, d 6.3226, u' ≈ 0.1978 and v' ≈ 0.4683.
TMeasurement MeasurementAt(double x, double y) {
  TMeasurement m;
  // Whole tristimulus values for Y = 100000 and the CIE 1976 UCS
  // coordinates of x, y.
  constexpr double kY = 100000;
  // X and Z are clamped at zero before rounding, so a point with x + y above 1 gets Z = 0.
  m.TristimulusX = static_cast<std::uint32_t>(std::lround(std::max(0.0, kY * x / y)));
  m.TristimulusY = static_cast<std::uint32_t>(kY);
  m.TristimulusZ = static_cast<std::uint32_t>(std::lround(std::max(0.0, kY * (1 - x - y) / y)));
  m.ChromaX = static_cast<float>(x);
  m.ChromaY = static_cast<float>(y);
  const double d = -2 * x + 12 * y + 3;
  m.ChromaU = static_cast<float>(4 * x / d);
  m.ChromaV = static_cast<float>(9 * y / d);
  return m;
}

// Each frame with a good checksum replaces the one before, so the last one in the stream wins.
// Only the checksum flag is tested. A read failure and an input without a good frame both set
// error and return nullopt.
std::optional<TMeasurement> LastGoodFrame(const std::string& path, std::string& error) {
  std::optional<TMeasurement> last;
  StreamDecoder decoder([&](const DecodedFrame& frame) {
    if (frame.checksumOk) last = frame.record;
  });
  if (const auto complaint = DecodeInput(path, decoder)) {
    error = *complaint;
    return std::nullopt;
  }
  if (!last) error = "no frame with a good checksum in " + InputName(path);
  return last;
}

chart::TChart* PlotChart(diagrams::DiagramSet& set, PlotDiagram diagram) {
  switch (diagram) {
    case PlotDiagram::Cie1931:
      return set.Chart1();
    case PlotDiagram::Zoom:
      return set.Chart4();
    case PlotDiagram::Cie1976:
      return set.Chart2();
    case PlotDiagram::Rg:
      return set.Chart3();
  }
  // Reached only for a value outside the enum.
  return set.Chart1();
}

// The window size is derived from the chart size. For the default 505x408 the layout pass gets a
// window of 2·505+14 = 1024 by 408+266 = 674.
void LayOutPlot(diagrams::DiagramSet& set, chart::TChart& chart, QSize size) {
  chart.setGeometry(0, 0, size.width(), size.height());
  // The window whose right-hand charts have this size.
  set.ApplyLayout(
      diagrams::LayoutPass({2 * size.width() + 14, size.height() + 266, true, set.Lbl1931aLeft()}));
}

// Returns true at the first visible, non-empty label that runs outside the chart or meets a label
// already collected. Labels are compared in child order, each against all earlier ones.
bool TextsOverlap(const diagrams::DiagramSet& set, const chart::TChart& chart) {
  // The subscripts of λd and pe are set into their symbols on purpose.
  const diagrams::DiagramLabels& labels = set.Labels();
  const QLabel* const subscripts[] = {labels.cie1931.LblDominant, labels.cie1931.LblPurityIdex,
                                      labels.zoom.LblDominant, labels.zoom.LblPurityIdex};
  std::vector<QRect> texts;
  // Every text on the chart: each label it holds, whatever its name.
  for (const QObject* child : chart.children()) {
    const auto* label = qobject_cast<const QLabel*>(child);
    // Hidden or empty labels take no space in the picture, so they are not counted.
    if (label == nullptr || !label->isVisibleTo(&chart) || label->text().isEmpty()) continue;
    if (std::find(std::begin(subscripts), std::end(subscripts), label) != std::end(subscripts))
      continue;
    // The glyphs' own box: a label's frame may be wider than its text.
    const QRect box(label->pos(), label->sizeHint());
    if (!chart.rect().contains(box)) return true;
    for (const QRect& other : texts) {
      if (box.intersects(other)) return true;
    }
    texts.push_back(box);
  }
  return false;
}

// Tries widths one pixel apart upward from the asked width, keeping the aspect ratio. For 505x408
// the first try is 506 by round(506·408/505) = 409. The search stops when either side passes 8000.
// Every try lays the whole set out again, so a late fit takes many passes.
std::optional<QSize> SmallestReadableSize(diagrams::DiagramSet& set, chart::TChart& chart) {
  const QSize asked = chart.size();
  if (!TextsOverlap(set, chart)) return asked;
  std::optional<QSize> found;
  for (int width = asked.width() + 1;; ++width) {
    const QSize size(width, qRound(double(width) * asked.height() / asked.width()));
    if (size.width() > 8000 || size.height() > 8000) break;
    LayOutPlot(set, chart, size);
    if (!TextsOverlap(set, chart)) {
      found = size;
      break;
    }
  }
  // Restored whether or not a size was found, so the caller still renders the asked size.
  LayOutPlot(set, chart, asked);
  return found;
}

// On the x,y diagrams it draws the white line, the labels, the white point marker and the point,
// and runs the area judgement. The u',v' diagram gets the point alone. On r,g the record is
// converted with the first RGB model and its chromaticity is plotted.
void PlotMeasurement(diagrams::DiagramSet& set, PlotDiagram diagram, TMeasurement m) {
  using S = diagrams::SeriesId;
  const auto add = [&set](diagrams::SeriesId series, double x, double y) {
    set.Series(series)->AddXY(x, y);
  };
  switch (diagram) {
    case PlotDiagram::Cie1931:
    case PlotDiagram::Zoom: {
      const bool zoom = diagram == PlotDiagram::Zoom;
      // The white line and the wavelength and purity texts come from ComputeDominantWavelength,
      // run on a locus table built for this call.
      measurement::LocusGrid grid = measurement::BuildLocusTable({});
      const measurement::DominantView view =
          measurement::ComputeDominantWavelength(m, true, grid, {});
      for (const measurement::ChartPoint& p : view.whiteLine) {
        add(zoom ? S::LineSeries4 : S::Series6, p.x, p.y);
      }
      const diagrams::XyDiagramLabels& labels = zoom ? set.Labels().zoom : set.Labels().cie1931;
      // adjustSize resizes the label to its new text so that its frame matches what is drawn.
      const auto write = [](QLabel* label, const std::string& text) {
        label->setText(QString::fromStdString(text));
        label->adjustSize();
      };
      write(labels.LblDominant, view.subscript);
      write(labels.LblDominantNM, view.wavelengthLabel);
      // The purity text is written only when the view provides one; otherwise the label keeps its
      // text.
      if (view.purityLabel) write(labels.LblPurityExc, *view.purityLabel);
      add(zoom ? S::PointSeries4 : S::Series4, measurement::WhitePointMarker.x,
          measurement::WhitePointMarker.y);
      add(zoom ? S::PointSeries3 : S::Series1, m.ChromaX, m.ChromaY);
      set.ShowAreaJudgement(diagrams::XyPoint{m.ChromaX, m.ChromaY});
      break;
    }
    case PlotDiagram::Cie1976:
      add(S::PointSeries1, m.ChromaU, m.ChromaV);
      break;
    case PlotDiagram::Rg: {
      // m is a by-value copy, so ConvertToRgb fills only this local record.
      const measurement::RgbMatrix matrix = measurement::RgbModelTable()[0].matrix;
      measurement::ConvertToRgb(m, matrix, {});
      // A zero RGB sum has no chromaticity, so nothing is plotted. The chromaticities are divided
      // by 10000 for the chart, so 3333 plots at 0.3333.
      if (m.RgbR + m.RgbG + m.RgbB != 0) {
        add(S::PointSeries2, double(m.RgbChromaR) / 10000, double(m.RgbChromaG) / 10000);
      }
      break;
    }
  }
}

}  // namespace chromalyst::cli
