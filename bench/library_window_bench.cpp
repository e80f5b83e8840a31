// The library window beside the instrument: opening it over 100,000
// measurements (count, first page, statistics of every one shown, painted),
// summing them up again, and the CPU that recording at line rate (41 frames
// a second) costs the program, the recorder's thread included.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QThread>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell/Dialogs.h"
#include "store/Derivation.h"
#include "store/Store.h"
#include "store/TestFrames.h"
#include "store/ui/LibraryChoice.h"
#include "store/ui/MeasurementTableModel.h"
#include "store/ui/RecordingSession.h"
#include "store/ui/TLibraryForm.h"

namespace {

using namespace chromalyst;

constexpr int kLibraryRows = 100000;
constexpr int kLineRate = 41;  // frames a second

std::string Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/chromalyst-library-window-bench-XXXXXX";
    return std::string(::mkdtemp(pattern));
  }();
  return folder;
}

// A library of 100,000 line-rate measurements, made once.
const std::string& Library() {
  static const std::string path = [] {
    const std::string file = Folder() + "/library.sqlite";
    const auto library = store::Store::Open(store::ParseLocation(file));
    store::Deriver deriver;
    std::vector<store::Measurement> batch;
    for (int i = 0; i < kLibraryRows; ++i) {
      batch.push_back(deriver.FromFrame(testing::TestFrame(
          1709640000000 + std::int64_t{i} * 24, static_cast<std::uint32_t>(1000 + i % 97))));
      batch.back().sample = i % 10 == 0 ? "lamp A" : "lamp B";
      if (batch.size() == 1000) {
        library->Insert(batch);
        batch.clear();
      }
    }
    return file;
  }();
  return path;
}

void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// A new window each time: the library opened, counted, its first page read,
// every measurement summed up, and the window painted.
void BM_LibraryWindowOpening(benchmark::State& state) {
  const std::string& path = Library();
  shell::QtDialogs dialogs;
  for (auto _ : state) {
    store::ui::LibraryChoice choice;
    choice.UseForThisRun(path);
    store::ui::TLibraryForm form(nullptr, dialogs, choice, {});
    form.resize(1200, 800);
    form.ShowLibrary();
    Settle();
    benchmark::DoNotOptimize(form.grab());
    if (form.Model().Total() != kLibraryRows) state.SkipWithError("not every measurement shown");
  }
}
BENCHMARK(BM_LibraryWindowOpening)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window already open: counting and summing up the 100,000 again, as
// after a search or a refresh.
void BM_LibraryStatisticsOfAll(benchmark::State& state) {
  const std::string& path = Library();
  shell::QtDialogs dialogs;
  store::ui::LibraryChoice choice;
  choice.UseForThisRun(path);
  store::ui::TLibraryForm form(nullptr, dialogs, choice, {});
  form.ShowLibrary();
  Settle();
  for (auto _ : state) {
    form.Refresh();
    Settle();
  }
}
BENCHMARK(BM_LibraryStatisticsOfAll)->Unit(benchmark::kMillisecond)->UseRealTime();

// One second of line rate offered to the recording as the window does it,
// waited for until stored; the counter is the process CPU (every thread)
// those 41 frames cost, as a share of one core.
void BM_RecordingAtLineRate(benchmark::State& state) {
  const std::string file = Folder() + "/recording.sqlite";
  std::filesystem::remove(file);
  store::ui::RecordingSession session(store::ParseLocation(file));
  if (!session.SetRecording(true)) {
    state.SkipWithError("the library cannot be opened");
    return;
  }
  std::int64_t at = 1709640000000;
  std::uint32_t tenths = 1000;
  double cpuSeconds = 0;
  for (auto _ : state) {
    const std::clock_t cpu0 = std::clock();
    const std::uint64_t before = session.StoredThisRun();
    for (int i = 0; i < kLineRate; ++i) {
      store::CapturedFrame frame = testing::TestFrame(at, tenths++);
      at += 24;
      session.Offer(frame);
      QCoreApplication::processEvents();
    }
    while (session.StoredThisRun() < before + kLineRate) {
      QCoreApplication::processEvents();
      QThread::msleep(5);
    }
    cpuSeconds += static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
  }
  session.Finish();
  state.counters["core_percent"] = 100.0 * cpuSeconds / static_cast<double>(state.iterations());
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(kLineRate), benchmark::Counter::kIsIterationInvariant);
}
BENCHMARK(BM_RecordingAtLineRate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(Folder());
  return 0;
}
