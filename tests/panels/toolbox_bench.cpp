// What the waiting toolbox costs the machine: the triggered single measurement armed over the
// real termios port against the emulator daemon on a pseudo-terminal, on the real clock, with
// no trigger coming. "Stop" is pressed after two seconds; the program's own processor time
// (user and system) over that wait is given as a share of one core. The trigger wait sleeps on
// the port between its event passes, so this stays far below 5 %.
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "core/records/records.h"
#include "core/window_services.h"
#include "emulator/emulator_port.h"
#include "link/unit_connection.h"
#include "mainwindow/toolbox/setsingle.h"
#include "platform/program_folder.h"
#include "support/daemon_link.h"
#include "support/test_paths.h"

namespace {

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_TriggerWaitCpu(benchmark::State& state) {
  QTemporaryDir folder;
  QDir(folder.path()).mkdir(QStringLiteral("dev"));
  const QString link = folder.filePath(QStringLiteral("dev/com2"));
  QProcess daemon;
  if (!StartDaemon(daemon, link, {"--model", "7340", "--firmware", "1.70", "--baud", "19200"})) {
    state.SkipWithError("the emulator daemon did not start");
    return;
  }
  emulator::UninstallInProcess();
  platform::SetProgramFolder(folder.path());
  ResetRecords();
  WindowServices = WindowServicesRecord{};
  LinkState.ComPort = 2;
  LinkState.BaudRate = 19200;
  SingleMeasurement.TriggerLevel = -30;
  ConnectUnit();
  if (LinkState.Online != 1) {
    state.SkipWithError("no link to the emulator daemon");
    return;
  }
  auto* toolbox = new setsingle;
  constexpr double kWaitSeconds = 2.0;
  for (auto _ : state) {
    QTimer::singleShot(int(kWaitSeconds * 1000), toolbox->Command3, &QPushButton::click);
    const double cpuBefore = ProcessCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    toolbox->Command2->click();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    state.counters["cpu_share_of_one_core_pct"] = 100.0 * (ProcessCpuSeconds() - cpuBefore) / wall;
    state.counters["wait_s"] = wall;
  }
  delete toolbox;
  ResetRecords();
  platform::SetProgramFolder(QString());
  StopDaemon(daemon);
}

}  // namespace

BENCHMARK(BM_TriggerWaitCpu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
