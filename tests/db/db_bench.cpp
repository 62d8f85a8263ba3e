// Writing one measurement of 2001 points through a recordset in one transaction.
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using platform::FieldType;

// Each iteration makes a new numbered file, so every timing starts on an empty table; creating the
// file and table happens with timing paused.
static void BM_WriteMeasurementRows(benchmark::State& state) {
  QTemporaryDir dir;
  int file = 0;
  for (auto _ : state) {
    state.PauseTiming();
    platform::Database db;
    if (!db.Create(dir.filePath(QStringLiteral("m%1.mes").arg(file++))) ||
        !db.CreateTable("Measurement", {{"Frequency", FieldType::Single, 0},
                                        {"Sample_dBmW", FieldType::Single, 0},
                                        {"Average_dBmW", FieldType::Single, 0},
                                        {"Maxhold_dBmW", FieldType::Single, 0},
                                        {"Memory_dBmW", FieldType::Single, 0}})) {
      // Stops the benchmark at the first failure instead of timing a loop that does nothing.
      state.SkipWithError("cannot create the file");
      break;
    }
    state.ResumeTiming();

    // All 2001 rows go into one transaction, committed once at the end.
    platform::Transaction transaction(db);
    platform::Recordset rs;
    bool ok = rs.Open(db, "select * from measurement");
    // ok is part of the loop condition, so the first failed call ends the row loop.
    for (int i = 0; i < 2001 && ok; ++i) {
      ok = rs.AddNew() && rs.SetField("Frequency", float(i * 0.5)) && rs.SetField("Sample_dBmW", float(-74.8)) &&
           rs.SetField("Average_dBmW", float(-70.0)) && rs.SetField("Maxhold_dBmW", float(-60.4)) &&
           rs.SetField("Memory_dBmW", float(-80.0)) && rs.Update();
    }
    if (!ok || !transaction.Commit()) {
      state.SkipWithError("rows not stored");
      break;
    }
  }
  // Counts 2001 rows per iteration, so the report gives rows per second.
  state.SetItemsProcessed(state.iterations() * 2001);
}
BENCHMARK(BM_WriteMeasurementRows)->Unit(benchmark::kMillisecond);

// Loading a large measurement table (100,000 rows) into a recordset.
static void BM_LoadLargeTable(benchmark::State& state) {
  // The 100,000 rows are written once through Execute in one transaction, outside the timed loop;
  // only the ordered load is timed.
  QTemporaryDir dir;
  platform::Database db;
  bool ok = db.Create(dir.filePath("big.mes")) &&
            db.CreateTable("Measurement", {{"Frequency", FieldType::Single, 0}, {"Maxhold_dBmW", FieldType::Single, 0}}) &&
            db.BeginTransaction();
  for (int i = 0; i < 100000 && ok; ++i)
    ok = db.Execute("INSERT INTO Measurement VALUES (?, ?)", {float(i * 0.01), -50.0f});
  if (!ok || !db.Commit()) {
    state.SkipWithError("cannot fill the table");
    return;
  }
  for (auto _ : state) {
    platform::Recordset rs;
    if (!rs.Open(db, "select * from measurement order by frequency")) {
      state.SkipWithError("cannot read the table");
      break;
    }
    // DoNotOptimize keeps the compiler from discarding the count, and with it the load.
    benchmark::DoNotOptimize(rs.RecordCount());
  }
}
BENCHMARK(BM_LoadLargeTable)->Unit(benchmark::kMillisecond);
