#pragma once
#include <QString>
#include <optional>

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
  bool loaded = false;      // false: no test row was loaded; nothing was changed
  bool unreadable = false;  // the main database could not be read (not loaded)
  QString unreadableReason; // with unreadable: why, as the database said
  QString testName;         // the name of the row loaded (the test list's text)
  // The first value of the loaded test that a run cannot use (TestValueThatCannotRun, on the
  // row the load read), with the test's name; nothing when the test can run.
  std::optional<QString> cannotRun;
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

// Loads the test that `name` (trimmed) stands for: the row of that name (compared without regard
// to case), else the first row whose name, cut as the record cuts it, is that name, else the
// first test; with its configuration, limit lines and unit; with TestReloadPending also its
// frequency range as stored, run mode and detector views, and clears
// TestReloadPending. TestName becomes the loaded row's name. Everything is read before any record changes: when the main database
// (DatabasePath) cannot be read, nothing changes, TestName included, but the pending reload is
// dropped (it was tried); when the table `test` is empty nothing changes and a pending reload
// stays pending.
LoadedEmcTest LoadEmcTest(const QString& name);
// Loads the test that TestName stands for.
LoadedEmcTest LoadEmcTest();
