#pragma once
#include <QString>
#include <optional>

namespace platform {
class Database;
}

// Loading the selected EMC test definition from the main database into the run records
// (TestDefinition, EmcRunState) and the shared ones (AnalyzerSettings, CorrectionSetup,
// LimitSelection, DisplayState, TraceStore.MeasMode). Every table is read afresh on each load,
// so what an editor changed is used by the next run. Talks to no analyzer and no file.

// A check box of the EMC run window as the load leaves it.
struct LoadedBox {
  bool checked = false;
  bool enabled = false;
};

// What a load did, for the EMC run window to show.
struct LoadedEmcTest {
  bool loaded = false;      // false: no test row could be read; nothing was changed
  QString testName;         // the name of the row loaded (the test list's text)
  bool rangeTaken = false;  // the reload was pending: range, mode and detector views taken
  // Only with rangeTaken: the detector views and the sweep view.
  LoadedBox average;        // "Average"
  LoadedBox peak;           // "Peak"
  LoadedBox quasiPeak;      // "QPeak"
  LoadedBox sweep;          // "Sweep"
  // Only with an ambient pass (AmbientEnabled 1): the ambient controls are set as below and the
  // margin box, "Calc On" and "View Ambient" enabled, "Calc On" ticked.
  bool ambientSet = false;
  LoadedBox ambientHorizontal;  // "Calc/View Horizontal"
  LoadedBox ambientVertical;    // "Calc/View Vertical"
};

// The stored name of the test that a name kept in the record stands for: the row of that name
// (compared without regard to case), else the first row whose name, cut as the record cut it
// when it was picked, is that name (FindStoredName). Nothing when no row matches: a load then
// takes the first test.
std::optional<QString> PickedTestName(platform::Database& db, const QString& kept);

// Loads the test that TestName (trimmed) stands for (PickedTestName), or the first test when
// none matches, with its configuration, limit lines and unit; with
// TestReloadPending also its frequency range (stop held at 1050 MHz), run mode and detector
// views, and clears TestReloadPending. The main database is DatabasePath.
LoadedEmcTest LoadEmcTest();
