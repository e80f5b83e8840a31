// Cost of one frame through the main window: decoding and the derived
// quantities, applying them to the widgets, and repainting the window as the
// event loop would (the whole window is grabbed into an image).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <cstdlib>
#include <memory>

#include "link/CommPort.h"
#include "link/FrameCodec.h"
#include "link/PortTable.h"
#include "measurement/ui/LiveDisplay.h"
#include "shell/Dialogs.h"
#include "shell/MainUnit.h"
#include "shell/QtLinkPlatform.h"

namespace {

using namespace chromalyst;

// Only chromaX varies between bodies. Two bodies that differ there make each applied frame change
// what the window shows.
FrameBody SampleBody(std::uint16_t x) {
  FrameFields f;
  f.kind = 0;
  f.x = 9505;
  f.y = 10000;
  f.z = 10888;
  f.chromaX = x;
  f.chromaY = 3290;
  f.chromaU = 1978;
  f.chromaV = 4683;
  f.photometricTenths = 1000;
  f.cct = 6504;
  for (std::size_t i = 0; i < SpectrumPointCount; ++i) {
    f.wavelengthTenths[i] = static_cast<std::uint16_t>(3800 + (4000 * i) / 60);
    // The values rise from 5000 at i=0 to 5000 + 80 × 60 = 9800 at i=60.
    f.valueTenThousandths[i] = static_cast<std::uint16_t>(5000 + 80 * i);
  }
  return EncodeFrameBody(f);
}

// The form is declared last, so it is destroyed first, before the dispatcher, timers and port
// table it was built from.
struct Window {
  shell::QtDialogs dialogs;
  shell::QtClock clock;
  shell::QtTimerService timers;
  shell::QtDispatcher dispatcher;
  PortTable table;
  std::unique_ptr<shell::TMainForm> form;
  Window() {
    // The port takes the dispatcher and the port table, and the form takes ownership of the port
    // through the unique_ptr.
    form = std::make_unique<shell::TMainForm>(
        dialogs, std::make_unique<TCommPort>(&dispatcher, table), clock, timers);
    // The form gets its design size so that layout and painting cover the same area as in normal
    // use.
    form->resize(shell::TMainForm::DesignWidth, shell::TMainForm::DesignHeight);
    // As the first showing does, without the splash.
    form->Display().FillLocusTable();
  }
};

void BM_FrameThroughWindow(benchmark::State& state) {
  Window window;
  // The two bodies alternate, so consecutive frames never carry the same chromaticity.
  const FrameBody bodies[] = {SampleBody(3127), SampleBody(4500)};
  std::size_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(window.form->Display().OnFrameBody(bodies[n++ % 2], true));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameThroughWindow);

void BM_FrameThroughWindowWithRepaint(benchmark::State& state) {
  Window window;
  const FrameBody bodies[] = {SampleBody(3127), SampleBody(4500)};
  std::size_t n = 0;
  for (auto _ : state) {
    window.form->Display().OnFrameBody(bodies[n++ % 2], true);
    // grab renders the whole widget into a pixmap, which forces a full paint of the window after
    // each frame.
    QPixmap picture = window.form->grab();
    benchmark::DoNotOptimize(picture);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameThroughWindowWithRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The last argument 0 keeps a QT_QPA_PLATFORM the caller has already set; otherwise the
  // offscreen platform lets the benchmark run without a display. The QApplication must exist
  // before any benchmark builds widgets.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
