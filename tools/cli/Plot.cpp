// chromalyst-cli plot: a diagram of the main window drawn without a display,
// for reports and documentation.
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "CliCommands.h"
#include "cli/Areas.h"
#include "cli/CommandInput.h"
#include "cli/PlotInput.h"
#include "diagrams/ui/DiagramSet.h"
#include "platform/desktop/PrivateFolder.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileError.h"
#include "platform/options/OptionParser.h"

namespace chromalyst::cli {
namespace {

// Written to stdout for --help. The exit codes it lists are the values RunPlot returns: 2 for
// usage errors, unreadable input and a size whose texts overlap, and 1 when drawing or writing
// fails.
void PrintPlotUsage(std::FILE* out) {
  std::fputs(
      "usage: chromalyst-cli plot --diagram cie1931|cie1976|rg|zoom --standard NAME\n"
      "                           [--x X --y Y | FILE|-] --out FILE.png|.svg [--size WxH]\n"
      "\n"
      "Draws a chromaticity diagram as the main window shows it: the background picture,\n"
      "the spectral-locus overlays, the areas of the tolerance standard with its caption\n"
      "and subtitle, and the measured point with its white line and area read-out. The\n"
      "point is given with --x and --y, or is the last good frame of the instrument's\n"
      "byte stream in FILE ('-': standard input); without either the diagram has no point.\n"
      "\n"
      "  --diagram D      cie1931 (x,y), zoom (x,y around white), cie1976 (u',v') or rg\n"
      "  --standard NAME  a standard of 'chromalyst-cli areas --list' (default\n"
      "                   'GOST R 53784'); each standard draws on one diagram, the\n"
      "                   zoomed ones on 'zoom', the others on 'cie1931'\n"
      "  --out FILE       .png or .svg\n"
      "  --size WxH       picture size in pixels (default 505x408, the window's); a size\n"
      "                   at which the texts would overlap is refused with the\n"
      "                   smallest of its shape that reads\n"
      "  --language L     eng (default) or rus\n"
      "  --help           this text\n"
      "\n"
      "Exit status: 0 done, 1 the picture could not be written, 2 bad usage or unreadable\n"
      "input.\n",
      out);
}

// Creates the single QApplication on the first call and returns that same one on later calls. argc
// and argv are static because QApplication needs them valid for its whole life. The offscreen
// platform is chosen only when QT_QPA_PLATFORM is unset or empty, so a caller can still choose
// another one, and it has to be set before the application is constructed.
QApplication& OffscreenApplication() {
  static int argc = 1;
  static char name[] = "chromalyst-cli";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  desktop::ProvideRuntimeFolder();
  // Kept until exit: the widgets are drawn once and the process ends.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace

// Parses the options into a PlotRequest and finds the point, if any. It then builds the diagram
// set in hidden widgets and refuses a size whose texts overlap. Only after that does it render
// into memory and write the file.
int RunPlot(const std::vector<std::string>& args) {
  PlotRequest request;
  bool help = false;
  try {
    options::OptionParser parser;
    parser.Flag("--help", help).Alias("-h", "--help");
    // Each option that takes a value goes through SetPlotOption, and its complaint becomes a
    // UsageError, so every bad value is reported by the catch below. The lambda captures option by
    // value, and option points at a string literal.
    for (const char* option :
         {"--diagram", "--standard", "--x", "--y", "--out", "--size", "--language"}) {
      parser.Value(option, [&request, option](const std::string& value) {
        if (const auto complaint = SetPlotOption(request, option, value))
          throw options::UsageError(*complaint);
      });
    }
    // The positional argument is the frame input. The checks that involve several options run only
    // after everything is parsed, and they are skipped for --help so that help works even on an
    // incomplete command.
    parser.Positional(OneInput(request.input)).Parse(args);
    if (!help) {
      if (const auto complaint = CheckPlotRequest(request)) throw options::UsageError(*complaint);
    }
  } catch (const options::UsageError& e) {
    return options::ReportUsageError(stderr, "chromalyst-cli plot", e.what());
  }
  if (help) {
    PrintPlotUsage(stdout);
    return 0;
  }

  std::optional<TMeasurement> point;
  // CheckPlotRequest has already made sure --x and --y come together, so y is set whenever x is.
  // With neither of them and no input, point stays empty and the diagram is drawn without a
  // measurement.
  if (request.x) {
    point = MeasurementAt(*request.x, *request.y);
  } else if (!request.input.empty()) {
    std::string error;
    point = LastGoodFrame(request.input, error);
    if (!error.empty()) {
      std::fprintf(stderr, "chromalyst-cli plot: %s\n", error.c_str());
      return 2;
    }
  }

  // The application must exist before any QWidget is built. window and selectors only serve as
  // parents for the set's widgets and are never shown.
  OffscreenApplication();
  QWidget window;
  QWidget selectors;
  diagrams::DiagramSet set(&window, &selectors);
  set.ApplyLanguage(language::FromStored(request.language));
  chart::TChart* chart = PlotChart(set, request.diagram);
  LayOutPlot(set, *chart, {request.width, request.height});
  // The overlays of the start, then the standard as a later choice applies it.
  set.DrawLocusOverlays(LocusOverlayRows());
  set.ComboBox5()->setCurrentText(QString::fromStdString(request.standard));
  set.ComboBox5Change();
  chart->show();
  // Plotting the point fills the dominant-wavelength and purity labels, so it has to come before
  // the overlap check, which measures those texts.
  if (point) PlotMeasurement(set, request.diagram, *point);
  // The texts keep their size: on too small a picture they would overlap.
  const QSize asked(request.width, request.height);
  // readable equals asked when nothing overlaps. Otherwise it is the first larger size of the same
  // shape that reads, or nullopt. Any difference exits with 2, so no picture is written with
  // overlapping texts.
  const std::optional<QSize> readable = SmallestReadableSize(set, *chart);
  if (readable != asked) {
    std::fprintf(stderr, "chromalyst-cli plot: at %dx%d the diagram's texts overlap; ",
                 asked.width(), asked.height());
    if (readable) {
      std::fprintf(stderr, "the smallest size of that shape that reads is --size %dx%d\n",
                   readable->width(), readable->height());
    } else {
      std::fputs("no size of that shape reads\n", stderr);
    }
    return 2;
  }

  // Drawn into memory, then saved by the one writer: a failure leaves no file.
  QByteArray picture;
  QBuffer buffer(&picture);
  buffer.open(QIODevice::WriteOnly);
  bool drawn = false;
  // The format follows the suffix of --out, compared case-insensitively. SetPlotOption has already
  // limited the suffix to .png or .svg, so every other case here is PNG.
  if (QFileInfo(QString::fromStdString(request.out))
          .suffix()
          .compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // Both the size and the view box equal the chart's widget size, so one SVG unit is one pixel
    // of the layout.
    svg.setSize(chart->size());
    svg.setViewBox(QRect(QPoint(0, 0), chart->size()));
    svg.setTitle(chart->Title());
    QPainter painter;
    // drawn stays false when the painter cannot begin on the generator; end() reports whether
    // painting finished.
    if (painter.begin(&svg)) {
      chart->render(&painter);
      drawn = painter.end();
    }
  } else {
    drawn = chart->RenderToImage().save(&buffer, "PNG");
  }
  if (!drawn) {
    std::fprintf(stderr, "chromalyst-cli plot: cannot draw %s\n", request.out.c_str());
    return 1;
  }
  try {
    // Only a completely drawn picture reaches this point. A write failure is reported with exit
    // status 1.
    files::WriteFileAtomically(
        request.out,
        std::string_view(picture.constData(), static_cast<std::size_t>(picture.size())));
  } catch (const files::FileError& e) {
    std::fprintf(stderr, "chromalyst-cli plot: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace chromalyst::cli
