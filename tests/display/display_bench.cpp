// Full redraws of the plot window "Measurement Display" at 1600 x 1000 pixels: the window
// itself with its axis strips and legend laid out at that size, every redraw followed by the
// copy of the pictures to the window (a synchronous repaint).
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

#include "core/records/records.h"
#include "display/draw_spectrum.h"
#include "display/grafik.h"
#include "measurement_file.h"
#include "platform/db/database.h"
#include "support/main_database_file.h"

namespace {

grafik& PlotWindow() {
  ResetRecords();
  delete FindGrafik();
  grafik& g = Grafik();
  g.showNormal();
  g.resize(1600, 1000);
  QApplication::processEvents();
  g.Form_Resize();
  TraceStore.GrafikMin = -250;
  TraceStore.GrafikMax = -20;
  DisplayState.StartFreq = 0;
  DisplayState.StopFreq = 1000;
  return g;
}

// One redraw as the user sees it: drawn, then copied to the screen.
void Redraw(grafik& g) {
  DrawSpectrum();
  g.repaint();
}

// The window's and the plot's sizes, so that the figures say what was drawn.
void ReportSizes(benchmark::State& state, const grafik& g) {
  state.counters["window_w"] = g.width();
  state.counters["window_h"] = g.height();
  state.counters["plot_w"] = g.Picture1()->DeviceWidth();
  state.counters["plot_h"] = g.Picture1()->DeviceHeight();
}

// Four traces as the analyzer delivers them: a noise floor a few dB wide with carriers.
void FillSpectrumLikeTraces() {
  uint32_t noise = 12345;
  auto jitter = [&noise](int width) {
    noise = noise * 1103515245u + 12345u;
    return static_cast<int>((noise >> 16) % static_cast<uint32_t>(width));
  };
  for (int k = 1; k <= 2001; ++k) {
    const int carrier = (k % 250 > 245) ? 120 : 0;
    TraceStore.SampleTrace[k] = static_cast<int16_t>(-230 + jitter(15) + carrier);
    TraceStore.AverageTrace[k] = static_cast<int16_t>(-225 + jitter(5) + carrier);
    TraceStore.MaxHoldTrace[k] = static_cast<int16_t>(-215 + jitter(8) + carrier);
    TraceStore.MemoryTrace[k] = static_cast<int16_t>(-228 + jitter(15) + carrier / 2);
  }
}

// The worst case for the pixels: every segment spans most of the plot's height.
void FillSawtoothTraces() {
  for (int k = 1; k <= 2001; ++k) {
    TraceStore.SampleTrace[k] = static_cast<int16_t>(-240 + (k * 37) % 200);
    TraceStore.AverageTrace[k] = static_cast<int16_t>(-200 + (k * 11) % 100);
    TraceStore.MaxHoldTrace[k] = static_cast<int16_t>(-150 + (k * 7) % 120);
    TraceStore.MemoryTrace[k] = static_cast<int16_t>(-230 + (k * 5) % 60);
  }
}

// The live plot of four traces of 2001 points in a 30 to 1000 MHz sweep, with the two limit
// lines of a main database ("CISPR 32 B radiated QP" at 3 m and 10 m). Argument: spectrum-like
// traces (0) or full-height sawtooth traces (1), the worst case for the pixels.
void BM_LiveRedraw(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("default.mdb"));
  auto db = std::make_shared<platform::Database>();
  if (!CreateMainDatabaseFile(path) || !db->Open(path)) {
    state.SkipWithError("no main database");
    return;
  }
  grafik& g = PlotWindow();
  DatabaseState.MainDb = db;
  if (state.range(0) == 0)
    FillSpectrumLikeTraces();
  else
    FillSawtoothTraces();
  AnalyzerSettings.Span = 970;
  DisplayState.StartFreq = 30;
  DisplayState.StopFreq = 1000;
  TraceStore.TracePoints = 2001;
  DisplayState.ViewSample = 1;
  DisplayState.ViewAverage = 1;
  DisplayState.ViewMaxHold = 1;
  DisplayState.ViewB = 1;
  DisplayState.ViewLimitMax = 1;
  DisplayState.ViewLimitAve = 1;
  LimitSelection.MaxLimitNr = 2;
  LimitSelection.AverageLimitNr = 1;
  for (auto _ : state) Redraw(g);
  ReportSizes(state, g);
  delete FindGrafik();
  ResetRecords();
}
BENCHMARK(BM_LiveRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A result file of 100,000 rows from 30 to 1000 MHz as a scan leaves it: levels in the
// analyzer's steps of 0.4 dB, a noise floor a few dB wide, carriers standing out of it, and
// (for sticks) every 97th row marked as a candidate. `withLimits` adds the two limit lines to
// the file's Limitlines table.
bool WriteLongResultFile(const QString& path, bool sticks, bool withLimits) {
  constexpr int kRows = 100000;
  std::vector<MeasurementRow> rows(kRows);
  uint32_t noise = 2024;
  auto jitter = [&noise](int steps) {
    noise = noise * 1103515245u + 12345u;
    return static_cast<int>((noise >> 16) % static_cast<uint32_t>(steps)) * 0.4;
  };
  for (int i = 0; i < kRows; ++i) {
    MeasurementRow& r = rows[size_t(i)];
    r.frequency = 30 + i * 0.0097;
    const double carrier = (i % 2500 > 2480) ? 30.0 + 0.4 * (i % 7) : 0.0;
    const double floor = -96 + carrier;
    r.sample = sticks ? (i % 97 == 0 ? 1 : 0) : floor + jitter(20);
    r.average = floor - 3 + jitter(6);
    r.maxhold = floor + 4 + jitter(10);
    r.qpeak = floor + 2 + jitter(8);
    r.memory = floor + jitter(20);
    r.ambientH = floor - 2 + jitter(5);
  }
  if (!WriteMeasurementFile(path, rows)) return false;
  if (!withLimits) return true;
  platform::Database db;
  if (!db.Open(path)) return false;
  const double limits[][4] = {{30, -70, 30, -60}, {230, -70, 230, -60}, {230, -63, 230, -53}, {1000, -63, 1000, -53}};
  for (const auto& l : limits) {
    if (!db.Execute(QStringLiteral("insert into Limitlines (avefreq, Average_dBmW, maxfreq, Maxhold_dBmW) "
                                   "values (?, ?, ?, ?)"),
                    {l[0], l[1], l[2], l[3]}))
      return false;
  }
  return true;
}

// The redraw of the plot with the stored 100,000-row file, reading included. Arguments: drawing
// mode (stepped: segments, sweep-and-step: sticks), thinning ("Economic") off (0) or on (1), limit lines (0 or 1).
void BM_StoredResultFile(benchmark::State& state) {
  const uint8_t mode = static_cast<uint8_t>(state.range(0));
  const bool withLimits = state.range(2) == 1;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("long.emc"));
  if (!WriteLongResultFile(path, mode == kMeasModeSweepAndStep, withLimits)) {
    state.SkipWithError("file not written");
    return;
  }
  PlotWindow();
  DisplayState.StartFreq = 30;
  DisplayState.StopFreq = 1000;
  TraceStore.GrafikMin = -250;
  TraceStore.GrafikMax = -100;
  TraceStore.FileMode = kFileModeStored;
  TraceStore.MeasMode = mode;
  TraceStore.MeasFilePath = path;
  DisplayState.ViewSample = 1;
  DisplayState.ViewMaxHold = 1;
  DisplayState.ViewAverage = 1;
  DisplayState.ViewQPeak = 1;
  DisplayState.ViewB = 1;
  DisplayState.ViewAmbient = 1;
  DisplayState.AmbientHorizontalOn = 1;
  DisplayState.AmbientCalcOn = 1;
  DisplayState.ViewLimitMax = withLimits ? 1 : 0;
  DisplayState.ViewLimitAve = withLimits ? 1 : 0;
  DisplayState.Economic = static_cast<uint8_t>(state.range(1));
  grafik& g = Grafik();
  for (auto _ : state) Redraw(g);
  ReportSizes(state, g);
  delete FindGrafik();
}
BENCHMARK(BM_StoredResultFile)
    ->ArgNames({"mode", "economic", "limits"})
    ->ArgsProduct({{kMeasModeStepped, kMeasModeSweepAndStep}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
