// One step of a stepped run as the program pays for it in-process: evaluating a 2001-sample
// zero-span block (peak, average, quasi-peak, with a two-device chain and the distance term)
// and writing its row into the .emc file, which is opened and closed for every step. This is
// the algorithm's and the SQLite file's cost, without the serial transfer of the block. Every
// row is committed durably, so on a disk the wall time also holds the file system's flush;
// with TMPDIR on a memory file system it is the in-process cost alone.
// A stepped run 30-1000 MHz at 120 kHz makes 8084 of these steps per polarisation.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "core/records/records.h"
#include "emc/dwell_evaluation.h"
#include "emc/emc_codes.h"
#include "link/trace_reading.h"
#include "platform/db/database.h"
#include "platform/program_folder.h"
#include "storage/measurement_file.h"
#include "support/main_database_file.h"

namespace {

bool Prepare(QTemporaryDir& dir) {
  platform::SetProgramFolder(dir.path());
  ResetRecords();
  const QString main = dir.filePath("default.mdb");
  auto db = std::make_shared<platform::Database>();
  if (!CreateMainDatabaseFile(main) || !db->Open(main)) return false;
  DatabaseState.MainDb = db;
  DatabaseState.DatabasePath = main;
  // The starter configuration: antenna calibrated at 3 m and a cable, against a 10 m limit.
  CorrectionSetup.CorrectionOn = 1;
  CorrectionSetup.DeviceA = 1;
  CorrectionSetup.DeviceB = 2;
  CorrectionSetup.ConfigDist = 3;
  LimitSelection.MaxLimitDist = 10;
  OpenDevicePointTables();
  TestDefinition.AverageOn = 1;
  TestDefinition.QuasiPeakOn = 1;
  TraceStore.TracePoints = 2001;
  for (int i = 1; i <= 2001; ++i) TraceStore.RawTrace[size_t(i)] = int16_t(40 + (i * 37) % 150);
  TraceStore.MeasFilePath = dir.filePath("run.emc");
  return CreateMeasurementFile();
}

// arg 0: first pass (adds rows); arg 1: the second pass merging into a file of 8084 rows.
void BM_SteppedStep(benchmark::State& state) {
  QTemporaryDir dir;
  if (!Prepare(dir)) {
    state.SkipWithError("no database");
    return;
  }
  EmcRunState.HorizontalPass = kTrue;
  double f = 30;
  if (state.range(0) == 1) {
    for (int k = 0; k < 8084; ++k) {
      if (!EvaluateStepDwell(30 + 0.12 * k)) {
        state.SkipWithError("first pass not stored");
        return;
      }
    }
    EmcRunState.LaterPass = 1;
  }
  int k = 0;
  for (auto _ : state) {
    f = 30 + 0.12 * (k++ % 8084);
    if (!EvaluateStepDwell(f)) {
      state.SkipWithError("row not written");
      break;
    }
  }
  ResetRecords();
  platform::SetProgramFolder(QString());
}
BENCHMARK(BM_SteppedStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_EvaluateBlockOnly(benchmark::State& state) {
  QTemporaryDir dir;
  if (!Prepare(dir)) {
    state.SkipWithError("no database");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(EvaluateDwellBlock(500));
  ResetRecords();
  platform::SetProgramFolder(QString());
}
BENCHMARK(BM_EvaluateBlockOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
