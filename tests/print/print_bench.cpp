// Whole printed pages into a 600 dpi PDF file, as the printer would receive them: the page run,
// the file reading and the PDF writer.
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "core/records/records.h"
#include "display/measurement_file.h"
#include "print/page_renderer.h"
#include "print/printer.h"

namespace {

void PdfPrinter(const QTemporaryDir& dir) {
  ResetRecords();
  QPrinter& printer = SharedPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setResolution(600);
  printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
  TraceStore.GrafikMin = -250;
  TraceStore.GrafikMax = -20;
  DisplayState.StartFreq = 30;
  DisplayState.StopFreq = 1000;
  AnalyzerSettings.Span = 970;
}

void BM_PageOfFourLiveTraces(benchmark::State& state) {
  QTemporaryDir dir;
  PdfPrinter(dir);
  for (int k = 1; k <= 2001; ++k) {
    const int carrier = (k % 250 > 245) ? 120 : 0;
    TraceStore.SampleTrace[k] = static_cast<int16_t>(-230 + (k * 37) % 15 + carrier);
    TraceStore.AverageTrace[k] = static_cast<int16_t>(-225 + (k * 11) % 5 + carrier);
    TraceStore.MaxHoldTrace[k] = static_cast<int16_t>(-215 + (k * 7) % 8 + carrier);
    TraceStore.MemoryTrace[k] = static_cast<int16_t>(-228 + (k * 5) % 15 + carrier / 2);
  }
  DisplayStateRecord& ds = DisplayState;
  ds.ViewSample = ds.ViewAverage = ds.ViewMaxHold = ds.ViewB = 1;
  PrintOptions.PrintCursor = 1;
  for (auto _ : state) benchmark::DoNotOptimize(PrintPage(PrintRequest::Automatic));
}
BENCHMARK(BM_PageOfFourLiveTraces)->Unit(benchmark::kMillisecond)->Iterations(5);

// A sweep-and-step result of 100,000 rows: the swept max hold, both ambient traces and a
// candidate with three detector sticks every 100 rows; argument: "Economic" off (0) or on (1).
// With thinning off most of the time goes to the PDF writer (about 40,000 strokes at 600 dpi,
// each painted and compressed) and to reading the rows in frequency order.
void BM_PageOfResultFile(benchmark::State& state) {
  QTemporaryDir dir;
  PdfPrinter(dir);
  const QString path = dir.filePath(QStringLiteral("result.emc"));
  std::vector<MeasurementRow> rows;
  rows.reserve(100000);
  for (int r = 0; r < 100000; ++r) {
    MeasurementRow row;
    row.frequency = 30.0 + 970.0 * r / 99999.0;
    const bool candidate = r % 100 == 0;
    row.sample = candidate ? 1 : 0;
    row.memory = -90 + (r * 37) % 7;
    row.ambientH = -95 + (r * 11) % 5;
    row.ambientV = -96 + (r * 13) % 5;
    if (candidate) row.maxhold = -60, row.qpeak = -65, row.average = -70;
    rows.push_back(row);
  }
  if (!WriteMeasurementFile(path, rows)) {
    state.SkipWithError("result file not written");
    return;
  }
  TraceStore.FileMode = 1;
  TraceStore.MeasMode = 2;
  TraceStore.MeasFilePath = path;
  DisplayStateRecord& ds = DisplayState;
  ds.ViewMaxHold = ds.ViewQPeak = ds.ViewAverage = ds.ViewB = 1;
  ds.AmbientHorizontalOn = ds.AmbientVerticalOn = 1;
  // "Economic" on: the factor the screen computes for the file (rows / 500).
  ds.Economic = static_cast<uint8_t>(state.range(0));
  ds.DecimationFactor = 200;
  for (auto _ : state) benchmark::DoNotOptimize(PrintPage(PrintRequest::Automatic));
}
BENCHMARK(BM_PageOfResultFile)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
