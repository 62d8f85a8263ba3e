// Saving one live sweep: creating the measurement file and writing 2001 points with both limit
// lines and the settings row.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "core/records/records.h"
#include "platform/db/database.h"
#include "platform/program_folder.h"
#include "storage/measurement_file.h"
#include "support/main_database_file.h"

namespace {

bool MakeMainDatabase(const QString& path) { return CreateMainDatabaseFile(path); }

// Setup runs once, outside the timed loop. Each iteration then calls CreateMeasurementFile and
// WriteMeasurementFile on the same sweep.mes path, so the timing covers both calls together.
void BM_SaveMeasurement(benchmark::State& state) {
  QTemporaryDir dir;
  platform::SetProgramFolder(dir.path());
  ResetRecords();
  const QString main = dir.filePath("default.mdb");
  auto db = std::make_shared<platform::Database>();
  if (!MakeMainDatabase(main) || !db->Open(main)) {
    state.SkipWithError("no main database");
    return;
  }
  // These records are filled once, before the timed loop, so only the saving is timed.
  DatabaseState.MainDb = db;
  LimitSelection.AverageLimitNr = 4;  // the starter library's conducted lines
  LimitSelection.MaxLimitNr = 3;
  DisplayState.StartFreq = 0.15f;
  DisplayState.StopFreq = 30;
  // The indices run from 1 to 2001, one for each point of the sweep. The modulo terms keep the
  // sample levels in -150..-61 and the max-hold levels in -120..-61.
  for (int i = 1; i <= 2001; ++i) {
    TraceStore.SampleTrace[i] = int16_t(-150 + i % 90);
    TraceStore.MaxHoldTrace[i] = int16_t(-120 + i % 60);
  }
  TraceStore.MeasFilePath = dir.filePath("sweep.mes");
  for (auto _ : state) {
    if (!CreateMeasurementFile() || !WriteMeasurementFile()) {
      state.SkipWithError("saving failed");
      // The loop stops at the first failure, so the error is reported once and later iterations
      // are not timed.
      break;
    }
  }
  // The records and the program folder go back to their defaults, so later benchmarks in the same
  // binary start clean.
  ResetRecords();
  platform::SetProgramFolder(QString());
}
BENCHMARK(BM_SaveMeasurement)->Unit(benchmark::kMillisecond);

}  // namespace
