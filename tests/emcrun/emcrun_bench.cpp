// The program's own time in an EMC run over the in-process emulator on a virtual clock, so that
// neither the dwell nor the line costs real time: per stepped point (reading, evaluating and
// storing one zero-span block) and per 5-MHz segment of a sweep-and-step pass with zero dwell
// (reading and merging one max-hold trace). A real run adds the dwell and the wire time: a block
// of 2048 bytes takes about 530 ms at 38400 baud, so the program's share stays within 5 % when
// these figures stay below about 25 ms.
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>

#include "core/records/records.h"
#include "emc/emc_start.h"
#include "emc/run_activity.h"
#include "emulator/analyzer.h"
#include "emulator/emulator_port.h"
#include "mainwindow/mdi.h"
#include "platform/clock.h"
#include "platform/program_folder.h"
#include "platform/ui/scripted_prompts.h"
#include "storage/settings_file.h"
#include "support/main_database_file.h"

namespace {

// 101 steps at 120 kHz from 30 MHz; 10 segments of 5 MHz at 400 kHz without dwell.
const char* kTests =
    "INSERT INTO test (name, config, peak, average, peakdet, avdet, rbw, ref, unit, atten, horizontal, vertical, "
    "mode, leveldist, meastime, limitbezug, startfreq, stopfreq, ambient) VALUES "
    "('bench stepped', '', 1, 0, 1, -1, 1, -40, 'dBmW', 10, -1, 0, 1, 0, 0, 0, 30, 42, 0), "
    "('bench sweep', '', 1, 0, 1, -1, 0, -40, 'dBmW', 10, -1, 0, 0, 0, 0, 0, 30, 80, 0);";

void RunEmcTest(benchmark::State& state, const char* test, bool stepped, int units) {
  QTemporaryDir dir;
  platform::VirtualClock clock;
  platform::ScriptedPrompts prompts;
  platform::SetProgramFolder(dir.path());
  platform::SetClock(&clock);
  platform::SetPrompts(&prompts);
  if (!CreateMainDatabaseFile(dir.filePath("default.mdb"), QString::fromLatin1(kTests))) {
    state.SkipWithError("no main database");
    return;
  }
  emulator::AnalyzerConfig config;
  config.keepTranscript = false;
  auto unit = std::make_unique<emulator::Analyzer>(config);
  emulator::InstallInProcess(*unit);
  ResetRecords();
  LinkState.ComPort = 2;
  TraceStore.MeasMode = kMeasModeStepped;
  SaveSettingsFile();
  auto mdi = std::make_unique<MDI>();
  mdi->Form_Load();
  mdi->Timer1->stop();
  int run = 0;
  for (auto _ : state) {
    TestDefinition.TestName = QString::fromLatin1(test);
    prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), dir.filePath(QStringLiteral("r%1.emc").arg(run++)));
    prompts.ExpectMessageBox(QStringLiteral("Set to horizontal / L position"),
                             stepped ? QStringLiteral("EMC - Stepped") : QStringLiteral("EMC - Sweep + Step"),
                             platform::MsgBoxResult::Ok);
    StartEmcRun();
    while (mdi->Timer2->isActive()) mdi->Timer2_Timer();
  }
  state.SetItemsProcessed(state.iterations() * units);
  state.counters["ms_per_unit"] = benchmark::Counter(
      static_cast<double>(units) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  mdi.reset();
  ResetRecords();
  emulator::UninstallInProcess();
  unit.reset();
  platform::SetPrompts(nullptr);
  platform::SetClock(nullptr);
  platform::SetProgramFolder(QString());
}

void BM_SteppedPoint(benchmark::State& state) { RunEmcTest(state, "bench stepped", true, 101); }
void BM_SweepSegment(benchmark::State& state) { RunEmcTest(state, "bench sweep", false, 10); }

}  // namespace

BENCHMARK(BM_SteppedPoint)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SweepSegment)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
