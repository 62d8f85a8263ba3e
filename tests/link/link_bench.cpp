// Trace acquisition costs.
//
// BM_ConvertAndCorrectTrace and BM_ReadSelectedTraces are in-process figures: the conversion
// and correction of one 2001-point trace with five loss/gain devices of 100 points each, and
// one ReadSelectedTraces over the in-process emulator on a virtual clock. They give the
// algorithm's cost only; the port, the system calls and the waits of a real line are not in them.
//
// BM_ReadOverPacedLine is what a user meets: one ReadSelectedTraces of one trace over the termios
// port against the analyzer-emulator daemon on a pseudo-terminal, which sends its bytes no faster
// than the line's byte time (10 bits per byte). It reports the program's CPU time per read cycle
// (process CPU clock; the daemon is another process) and its share of the cycle's wire time,
// the bytes that crossed the line both ways at 10 bits each.
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <sys/resource.h>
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
#include "platform/program_folder.h"
#include "support/daemon_link.h"
#include "support/main_database_file.h"
#include "support/line_cycles.h"
#include "support/paced_line.h"
#include "support/test_paths.h"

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

long VoluntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_nvcsw;
}

// Argument: the line's baud rate.
void BM_ReadOverPacedLine(benchmark::State& state) {
  const int baud = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  QProcess daemon;
  ResetRecords();
  LineBytes lineBytes;
  platform::SetProgramFolder(dir.path());
  CountLineBytes(&lineBytes);
  if (!UseFiveDevices(dir) || !StartPacedDaemon(daemon, dir.path(), baud)) {
    state.SkipWithError("no main database or no daemon");
  } else {
    LinkState.ComPort = 2;
    LinkState.BaudRate = baud;
    LinkState.SerialTimeout = 2;
    OpenComPort();
    LinkState.Online = 1;
    LinkState.UnitModel = QStringLiteral("7340");
    LinkState.FirmwareVersion = QStringLiteral("1.63");
    const long switches0 = VoluntarySwitches();
    RunLineCycles(state, lineBytes, baud, ReadSelectedTraces);
    // Each wait that finds the line empty puts the program to sleep once.
    state.counters["sleeps"] =
        benchmark::Counter(static_cast<double>(VoluntarySwitches() - switches0) / static_cast<double>(state.iterations()));
  }
  ResetRecords();
  CountLineBytes(nullptr);
  platform::SetProgramFolder(QString());
  StopDaemon(daemon);
}
// A few cycles each: one cycle is about 0.2 s of line at 115200 baud and 1.2 s at 19200.
BENCHMARK(BM_ReadOverPacedLine)->Arg(115200)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOverPacedLine)->Arg(19200)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
