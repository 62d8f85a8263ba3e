#pragma once
// The real main window in EMC mode with the run window "emc", a main database made from
// data/default.sql plus the tests' own EMC test rows, a virtual clock, scripted prompts and the
// analyzer emulator on COM2 in process. Timer2's ticks are driven by the test.
#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "core/records/test_definition.h"
#include "emulator/analyzer.h"
#include "mainwindow/mdi.h"
#include "platform/clock.h"
#include "platform/ui/scripted_prompts.h"
#include "support/qstring_printer.h"

class emc;

// A row of the main database's table `test`.
struct TestRow {
  QString name;
  int mode = kEmcModeSweepAndStep;  // the test's run mode
  bool horizontal = true;
  bool vertical = false;
  bool ambient = false;
  int rbw = 1;  // 0: 400 kHz, 1: 120 kHz, 2: 9 kHz
  float start = 30;
  float stop = 40;
  int measTime = 1;
  float levelDist = 0;
  int peakdet = 1;  // 1: peak and quasi-peak
  bool avdet = true;
  int peakLimit = 1;  // limit line 1: -77 dBmW from 30 to 230 MHz
};

// The tests' EMC test rows: one per mode, polarisation and ambient pass, and a few more.
const std::vector<TestRow>& TestRows();
// The name of the row with that mode, polarisations and ambient pass.
QString RowName(int mode, bool horizontal, bool vertical, bool ambient);
// The row of that name.
const TestRow& Row(const QString& name);

// A measured row of the result file.
struct ResultRow {
  double frequency = 0;
  std::optional<double> sample, average, maxhold, qpeak, memory, ambientH, ambientV;
  std::optional<double> hAverage, hMaxhold, hQPeak, vAverage, vMaxhold, vQPeak;
};

// The row of that frequency (to 0.5 kHz), or nullptr.
const ResultRow* RowAt(const std::vector<ResultRow>& rows, double mhz);

// The run's message that its result file refused a step, with the file's reason.
inline QString ResultNotStored(const QString& file, const QString& reason) {
  return QStringLiteral("Result not stored ( ") + file + QStringLiteral(" ): ") + reason;
}
// The file's reason when there is no file at the path.
inline QString FileNotFound(const QString& file) { return QStringLiteral("File not found: ") + file; }

class EmcRunTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString Path(const QString& name) const { return dir.filePath(name); }
  // An analyzer on COM2 in process; `site` is its spectrum (carriers, DUT, polarisation).
  emulator::Analyzer& Plug(emulator::AnalyzerConfig config = {});
  // The default unit for the tests: firmware 1.63 at 19200 baud, a bursty carrier of the
  // device under test at 35.04 MHz (-60 dBm horizontal, -66 dBm vertical) and an ambient carrier
  // at 32.04 MHz (-85 dBm, below the limit line), noise at -100 dBm.
  static emulator::AnalyzerConfig SiteUnit(int firmware = 163, int baud = 19200);
  // Adds a test row to the main database (before StartEmcMode), beside TestRows().
  void AddTestRow(const TestRow& row);
  // Adds a copy of the test row `from` named `name`, with `column` set to the SQL literal `value`
  // (any time: the run window's list re-reads the table when a test is picked).
  void AddChangedRow(const QString& from, const QString& name, const char* column, const char* value);
  // Adds limit line `nr` with its points (MHz, dBmW), linear in frequency.
  void AddLimitLine(int nr, const std::vector<std::pair<float, float>>& points);
  // Closes the main window and unplugs the unit, for a case of a table that plugs its own.
  void Unplug();
  // Starts the main window in EMC mode (the run window open).
  void StartEmcMode();
  emc& Window();
  // Picks the test in the run window's list.
  void Pick(const QString& test);
  // Scripts the result-file dialog (answering `file` in the temporary folder) and the prompts
  // of a run of the row, flipping the test site as the operator would.
  void ExpectRunPrompts(const TestRow& row, const QString& file = QStringLiteral("run.emc"));
  // Presses Start, then ticks Timer2 until the stepped run has ended; `eachTick` runs before
  // every tick (nothing for a sweep-and-step run).
  void RunToEnd(const std::function<void(int tick)>& eachTick = {});
  // The result rows in ascending frequency.
  std::vector<ResultRow> Rows(const QString& file = QStringLiteral("run.emc")) const;
  // Plugs a unit of `config`, starts EMC mode and runs the test row (in the main database) to its
  // end with its prompts, into a result file named after the row; its rows.
  std::vector<ResultRow> RunTestRow(const TestRow& row, emulator::AnalyzerConfig config = SiteUnit());
  // One value of a query on the result file.
  std::optional<double> FileNumber(const QString& sql, const QString& file = QStringLiteral("run.emc")) const;
  // Command lines the unit heard since the last ClearLog.
  std::vector<std::string> Lines() const { return unit->ReceivedLines(); }

  QTemporaryDir dir;
  platform::VirtualClock clock;
  platform::ScriptedPrompts prompts;
  std::unique_ptr<emulator::Analyzer> unit;
  std::unique_ptr<MDI> mdi;
};
