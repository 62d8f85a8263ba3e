// What "Auto" costs while it reads: the real main window in a program folder of its own, with its
// panels, "Auto" ticked and four traces shown (Sample, Average and Max. Hold with the
// calculation on, and Memory B), over the termios port against the analyzer-emulator daemon on a
// pseudo-terminal that sends its bytes no faster than the line. An iteration is one Auto cycle:
// a tick of Timer1 (the four traces read, the plot redrawn) and the event pass that paints what
// it changed.
//
// Per cycle: the program's processor time (the daemon is another process), per trace and as a
// share of the wire time of the bytes that crossed the line both ways (10 bits each), and the
// paint events the child windows' frames received.
#include <QCoreApplication>
#include <QCheckBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "core/records/records.h"
#include "core/widgets/mouse_up.h"
#include "core/window_registry.h"
#include "mainwindow/mdi.h"
#include "mainwindow/panels/detec.h"
#include "platform/program_folder.h"
#include "platform/ui/scripted_prompts.h"
#include "support/daemon_link.h"
#include "support/frame_paints.h"
#include "support/input_events.h"
#include "support/line_cycles.h"
#include "support/main_database_file.h"
#include "support/paced_line.h"

namespace {

constexpr int kTraces = 4;

// Ticks Calculation On, Average, Max. Hold and Memory B in the Display Mode panel; Sample is
// shown from the start. True when all four are shown.
bool ShowFourTraces() {
  auto* panel = qobject_cast<detec*>(FindWindow(QStringLiteral("detec")));
  if (!panel) return false;
  for (QWidget* box : std::initializer_list<QWidget*>{panel->Check7, panel->Check2, panel->Check3, panel->omemb(1)})
    input::Click(box);
  const DisplayStateRecord& ds = DisplayState;
  return AnalyzerSettings.CalcOn == 1 && ds.ViewSample + ds.ViewAverage + ds.ViewMaxHold + ds.ViewB == kTraces;
}

void RunAutoCycles(benchmark::State& state, MDI& mdi, int baud, LineBytes& line) {
  // The cycles are ticked here, one at a time.
  mdi.Timer1->stop();
  LinkState.ComPort = 2;
  LinkState.BaudRate = baud;
  LinkState.SerialTimeout = 2;
  input::Click(mdi.ckauto);
  if (DisplayState.AutoMode != 1 || !ShowFourTraces()) {
    state.SkipWithError("Auto did not start with four traces");
    return;
  }
  mdi.Timer1_Timer();  // the first cycle lays out what the later ones only repaint
  QCoreApplication::processEvents();

  FramePaints paints;
  const double cpuSeconds = RunLineCycles(state, line, baud, [&mdi] {
    mdi.Timer1_Timer();
    QCoreApplication::processEvents();
  });
  const double cycles = static_cast<double>(state.iterations());
  state.counters["cpu_per_trace_ms"] = cpuSeconds * 1000.0 / kTraces;
  state.counters["frame_paints"] = paints.Total() / cycles;
}

// Argument: the line's baud rate.
void BM_AutoCycle(benchmark::State& state) {
  const int baud = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  QProcess daemon;
  LineBytes line;
  platform::ScriptedPrompts prompts;
  prompts.ExpectMessageBox(QStringLiteral("Generate new default settings"), QStringLiteral("Load default settings"),
                           platform::MsgBoxResult::Ok);
  platform::SetPrompts(&prompts);
  platform::SetProgramFolder(dir.path());
  CountLineBytes(&line);
  if (!CreateMainDatabaseFile(dir.filePath(QStringLiteral("default.mdb"))) ||
      !StartPacedDaemon(daemon, dir.path(), baud)) {
    state.SkipWithError("no main database or no daemon");
  } else {
    MDI mdi;
    mdi.Form_Load();
    RunAutoCycles(state, mdi, baud, line);
  }
  ResetRecords();
  CountLineBytes(nullptr);
  platform::SetProgramFolder(QString());
  platform::SetPrompts(nullptr);
  StopDaemon(daemon);
}
// A cycle of four traces is about a second of line at 115200 baud.
BENCHMARK(BM_AutoCycle)->Arg(115200)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
