// Full redraws of the plot window into a 1600 x 1000 backing image.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "core/records/records.h"
#include "display/draw_spectrum.h"
#include "display/grafik.h"
#include "measurement_file.h"
#include "platform/draw/image_surface.h"

namespace {

grafik& PlotWindow() {
  ResetRecords();
  delete FindGrafik();
  grafik& g = Grafik();
  g.Picture1()->SetSurface(std::make_unique<platform::ImageSurface>(QSize(1600, 1000)));
  g.Form_Resize();
  TraceStore.GrafikMin = -250;
  TraceStore.GrafikMax = -20;
  DisplayState.StartFreq = 0;
  DisplayState.StopFreq = 1000;
  return g;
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

void BM_FourLiveTraces(benchmark::State& state) {
  PlotWindow();
  if (state.range(0) == 0)
    FillSpectrumLikeTraces();
  else
    FillSawtoothTraces();
  DisplayState.ViewAverage = 1;
  DisplayState.ViewMaxHold = 1;
  DisplayState.ViewB = 1;
  for (auto _ : state) DrawSpectrum();
  delete FindGrafik();
}
// Argument: spectrum-like traces (0) or full-height sawtooth traces (1).
BENCHMARK(BM_FourLiveTraces)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A sweep-and-step result file of 100,000 rows; argument: "Economic" off (0) or on (1).
void BM_StoredResultFile(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("long.emc"));
  std::vector<MeasurementRow> rows(100000);
  for (int i = 0; i < 100000; ++i) {
    MeasurementRow& r = rows[size_t(i)];
    r.frequency = 30 + i * 0.0097;
    r.sample = i % 97 == 0 ? 1 : 0;
    r.maxhold = -60 + (i * 13) % 40;
    r.qpeak = -70 + (i * 7) % 40;
    r.average = -80 + (i * 3) % 40;
    r.memory = -65 + (i * 17) % 40;
    r.ambientH = -75 + (i * 19) % 20;
  }
  if (!WriteMeasurementFile(path, rows)) {
    state.SkipWithError("file not written");
    return;
  }
  PlotWindow();
  DisplayState.StartFreq = 30;
  DisplayState.StopFreq = 1000;
  TraceStore.GrafikMin = -250;
  TraceStore.FileMode = 1;
  TraceStore.MeasMode = 2;
  TraceStore.MeasFilePath = path;
  DisplayState.ViewMaxHold = 1;
  DisplayState.ViewAverage = 1;
  DisplayState.ViewB = 1;
  DisplayState.AmbientHorizontalOn = 1;
  DisplayState.AmbientCalcOn = 1;
  DisplayState.Economic = static_cast<uint8_t>(state.range(0));
  for (auto _ : state) DrawSpectrum();
  delete FindGrafik();
}
BENCHMARK(BM_StoredResultFile)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
