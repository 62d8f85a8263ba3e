// Trace acquisition costs: converting and correcting one 2001-point trace with five loss/gain
// devices of 100 points each, and one ReadSelectedTraces of one trace over the in-process
// emulator. At 115200 baud the block alone (2048 bytes) takes about 178 ms on the wire; the
// program's own time should stay below 2 % of that.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "core/records/records.h"
#include "emulator/analyzer.h"
#include "emulator/emulator_port.h"
#include "emulator/trace_block.h"
#include "link/serial_transport.h"
#include "link/trace_conversion.h"
#include "link/trace_reading.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "support/main_database_file.h"

namespace {

// A main database whose components 11 to 15 have 100 points each from 10 to 1000 MHz.
bool MakeTables(const QString& path) {
  QString points;
  for (int component = 11; component <= 15; ++component) {
    for (int p = 1; p <= 100; ++p) {
      points += QStringLiteral("INSERT INTO losdef VALUES (%1, %2, %3);\n")
                    .arg(component)
                    .arg(p * 10)
                    .arg(std::sin(p * 0.3 + component) * 5 + component, 0, 'f', 2);
    }
  }
  return CreateMainDatabaseFile(path, points);
}

bool UseFiveDevices(const QTemporaryDir& dir) {
  const QString path = dir.filePath("default.mdb");
  auto db = std::make_shared<platform::Database>();
  if (!MakeTables(path) || !db->Open(path)) return false;
  DatabaseState.MainDb = db;
  CorrectionSetup.CorrectionOn = 1;
  CorrectionSetup.DeviceA = 11;
  CorrectionSetup.DeviceB = 12;
  CorrectionSetup.DeviceC = 13;
  CorrectionSetup.DeviceD = 14;
  CorrectionSetup.DeviceE = 15;
  CorrectionSetup.ConfigDist = 3;
  LimitSelection.MaxLimitDist = 10;
  return true;
}

void BM_ConvertAndCorrectTrace(benchmark::State& state) {
  QTemporaryDir dir;
  ResetRecords();
  if (!UseFiveDevices(dir)) {
    state.SkipWithError("no main database");
    return;
  }
  OpenDevicePointTables();
  DisplayState.StartFreq = 0;
  DisplayState.StopFreq = 1000;
  TraceArray raw{};
  for (int i = 1; i <= 2001; ++i) raw[i] = int16_t(60 + (i * 37) % 150);
  for (auto _ : state) {
    TraceStore.RawTrace = raw;
    ConvertRawTrace();
    benchmark::DoNotOptimize(TraceStore.SampleTrace[2001]);
  }
  ResetRecords();
}
BENCHMARK(BM_ConvertAndCorrectTrace)->Unit(benchmark::kMicrosecond);

void BM_ReadSelectedTraces(benchmark::State& state) {
  QTemporaryDir dir;
  platform::VirtualClock clock;
  platform::SetClock(&clock);
  ResetRecords();
  if (!UseFiveDevices(dir)) {
    state.SkipWithError("no main database");
    platform::SetClock(nullptr);
    return;
  }
  emulator::AnalyzerConfig config;
  config.baud = 115200;
  config.keepTranscript = false;
  config.spectrum.carriers.push_back({100.0, -40.0});
  config.spectrum.carriers.push_back({433.9, -55.0});
  emulator::Analyzer unit(config);
  emulator::InstallInProcess(unit);
  LinkState.BaudRate = 115200;
  OpenComPort();
  LinkState.Online = 1;
  LinkState.UnitModel = QStringLiteral("7340");
  LinkState.FirmwareVersion = QStringLiteral("1.63");

  // What the emulator itself spends making one block (included in the read's time), to tell
  // the program's share apart.
  double unitSeconds = 0;
  for (auto _ : state) {
    ReadSelectedTraces();
    if (LinkState.Online != 1) {
      state.SkipWithError("the read failed");
      break;
    }
    state.PauseTiming();
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(emulator::BuildTraceBlock(unit.TraceBytes(0), 500, "", ""));
    unitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.ResumeTiming();
  }
  state.counters["unit_block_ms"] =
      benchmark::Counter(unitSeconds * 1000.0 / static_cast<double>(state.iterations()));
  ResetRecords();
  emulator::UninstallInProcess();
  platform::SetClock(nullptr);
}
BENCHMARK(BM_ReadSelectedTraces)->Unit(benchmark::kMillisecond);

}  // namespace
