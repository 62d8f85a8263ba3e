// Whole printed pages through the program's printer into a PDF file, which it draws at 600 dpi:
// the page run, the file reading and the PDF writer.
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "core/records/records.h"
#include "display/measurement_file.h"
#include "print/page_renderer.h"
#include "print/printer.h"

namespace {

// The program's printer writing into a PDF file, as "Prin&ter setup" leaves it with a file chosen.
void PdfPrinter(const QTemporaryDir& dir) {
  ResetRecords();
  QPrinter& printer = SharedPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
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

// The page of a result file of 100,000 rows from 30 to 1000 MHz, as MeasMode `mode`, the rows
// made by `row` (r = 0 to 99,999) and the traces shown by `show`; the benchmark's argument is
// "Economic" off (0) or on (1, with the factor the screen computes for the file: rows / 500).
template <typename Row, typename Show>
void PageOfResultFile(benchmark::State& state, uint8_t mode, Row row, Show show) {
  QTemporaryDir dir;
  PdfPrinter(dir);
  const QString path = dir.filePath(QStringLiteral("result.emc"));
  constexpr int kRows = 100000;
  std::vector<MeasurementRow> rows;
  rows.reserve(kRows);
  for (int r = 0; r < kRows; ++r) {
    rows.push_back(row(r));
    rows.back().frequency = 30.0 + 970.0 * r / (kRows - 1);
  }
  if (!WriteMeasurementFile(path, rows)) {
    state.SkipWithError("result file not written");
    return;
  }
  TraceStore.FileMode = kFileModeStored;
  TraceStore.MeasMode = mode;
  TraceStore.MeasFilePath = path;
  show(DisplayState);
  DisplayState.Economic = static_cast<uint8_t>(state.range(0));
  DisplayState.DecimationFactor = 200;
  for (auto _ : state) benchmark::DoNotOptimize(PrintPage(PrintRequest::Automatic));
}

// A sweep-and-step result: the swept max hold, both ambient traces and a candidate with three
// detector sticks every 100 rows. With thinning off most of the time goes to the PDF writer
// (about 40,000 strokes at 600 dpi, each painted and compressed, the two ambient traces taking
// turns down each pixel column) and to reading the rows in frequency order.
void BM_PageOfResultFile(benchmark::State& state) {
  PageOfResultFile(
      state, kMeasModeSweepAndStep,
      [](int r) {
        MeasurementRow row;
        const bool candidate = r % 100 == 0;
        row.sample = candidate ? 1 : 0;
        row.memory = -90 + (r * 37) % 7;
        row.ambientH = -95 + (r * 11) % 5;
        row.ambientV = -96 + (r * 13) % 5;
        if (candidate) row.maxhold = -60, row.qpeak = -65, row.average = -70;
        return row;
      },
      [](DisplayStateRecord& ds) {
        ds.ViewMaxHold = ds.ViewQPeak = ds.ViewAverage = ds.ViewB = 1;
        ds.AmbientHorizontalOn = ds.AmbientVerticalOn = 1;
      });
}
BENCHMARK(BM_PageOfResultFile)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// A stepped result: peak, quasi-peak and average of every step over a noisy floor with a
// carrier every 2,000 rows; the sample and memory columns stay empty, as a stepped run leaves
// them, and are not shown.
void BM_PageOfSteppedFile(benchmark::State& state) {
  PageOfResultFile(
      state, kMeasModeStepped,
      [](int r) {
        MeasurementRow row;
        const double carrier = (r % 2000 < 6) ? 30 : 0;
        row.maxhold = -80 + (r * 37) % 9 * 0.4 + carrier;
        row.qpeak = -83 + (r * 11) % 7 * 0.4 + carrier;
        row.average = -88 + (r * 13) % 8 * 0.4 + carrier;
        return row;
      },
      [](DisplayStateRecord& ds) {
        ds.ViewSample = ds.ViewB = ds.ViewAB = 0;
        ds.ViewMaxHold = ds.ViewQPeak = ds.ViewAverage = 1;
      });
}
BENCHMARK(BM_PageOfSteppedFile)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
