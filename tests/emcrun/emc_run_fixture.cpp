/*
 * Sets up and drives the EMC run tests. SetUp puts a fresh main database in a temporary program
 * folder, built from the TestRows() rows plus the demo script, and installs the virtual clock and
 * scripted prompts. A test then plugs an emulated analyzer, opens the main window in EMC mode,
 * picks a test, scripts its prompts and ticks Timer2 by hand until the run stops it. Rows and
 * FileNumber read the result file afterwards. Unplug stops Timer2 and drops the main window before
 * the unit; TearDown calls it too.
 */
#include "emc_run_fixture.h"

#include <QFile>
#include <cmath>
#include <QTimer>

#include "core/records/records.h"
#include "core/window_services.h"
#include "emc/emc_window.h"
#include "emc/run_activity.h"
#include "emulator/emulator_port.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/program_folder.h"
#include "storage/settings_file.h"
#include "support/main_database_file.h"
#include "support/test_paths.h"
#include "support/scripted_prompts_fixture.h"
#include "support/wired_unit.h"

namespace {

// Booleans go into the test table's SQL as -1 for true and 0 for false.
QString Bool(bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); }

// This builds one INSERT for the row, ending in a semicolon and a newline so that many of them
// join into one script. Columns that TestRow lacks are fixed: average limit 0, ref -40, unit dBmW,
// atten 10, empty config. Each arg fills the lowest marker that is left, and Qt reads %10 to %13
// as two-digit markers, so they survive the %1 fill. The two-argument call fills %6 and %7.
QString InsertSql(const TestRow& r) {
  return QStringLiteral(
             "INSERT INTO test (name, config, peak, average, peakdet, avdet, rbw, ref, unit, atten, horizontal, "
             "vertical, mode, leveldist, meastime, limitbezug, startfreq, stopfreq, ambient) VALUES "
             "('%1', '', %2, 0, %3, %4, %5, -40, 'dBmW', 10, %6, %7, %8, %9, %10, 0, %11, %12, %13);\n")
      .arg(r.name)
      .arg(r.peakLimit)
      .arg(r.peakdet)
      .arg(Bool(r.avdet))
      .arg(r.rbw)
      .arg(Bool(r.horizontal), Bool(r.vertical))
      .arg(r.mode)
      .arg(r.levelDist)
      .arg(r.measTime)
      .arg(r.start)
      .arg(r.stop)
      .arg(Bool(r.ambient));
}

// An invalid or null field gives nullopt, so an empty cell stays apart from a measured 0.
std::optional<double> Num(const platform::Recordset& rs, const char* name) {
  const QVariant v = rs.Field(QString::fromLatin1(name));
  if (!v.isValid() || v.isNull()) return std::nullopt;
  return v.toDouble();
}

}  // namespace

// Bools print through the int overload as 1 or 0; horizontal only, without ambient, gives "m<mode>
// h1 v0 a0".
QString RowName(int mode, bool horizontal, bool vertical, bool ambient) {
  return QStringLiteral("m%1 h%2 v%3 a%4").arg(mode).arg(horizontal).arg(vertical).arg(ambient);
}

// This searches on the exact name. An unknown name records a non-fatal failure and returns the
// first row, so the caller still gets a valid reference.
const TestRow& Row(const QString& name) {
  for (const TestRow& r : TestRows())
    if (r.name == name) return r;
  ADD_FAILURE() << "no test row " << name.toStdString();
  return TestRows().front();
}

const ResultRow* RowAt(const std::vector<ResultRow>& rows, double mhz) {
  for (const ResultRow& r : rows)
    if (std::fabs(r.frequency - mhz) < 0.0005) return &r;
  return nullptr;
}

// The list is built once on first use and then kept: 2 modes × 2 × 2 × 2 gives 16 combination
// rows, and 7 named rows follow, 23 in all.
const std::vector<TestRow>& TestRows() {
  static const std::vector<TestRow> rows = [] {
    std::vector<TestRow> all;
    for (int mode : {kEmcModeSweepAndStep, kEmcModeStepped})
      for (bool h : {false, true})
        for (bool v : {false, true})
          for (bool a : {false, true}) {
            TestRow r;
            r.name = RowName(mode, h, v, a);
            r.mode = mode;
            r.horizontal = h;
            r.vertical = v;
            r.ambient = a;
            if (mode == kEmcModeStepped) {  // stepped: 30 to 30.1 MHz at 9 kHz, 11 steps
              r.rbw = 2;
              r.stop = 30.1f;
            }
            all.push_back(r);
          }
    all.push_back({.name = QStringLiteral("sweep 25-40 400k"), .rbw = 0, .start = 25});
    all.push_back({.name = QStringLiteral("sweep 25-40 400k HV"), .vertical = true, .rbw = 0, .start = 25});
    all.push_back({.name = QStringLiteral("sweep 25.1-40 400k HV"), .vertical = true, .rbw = 0, .start = 25.1f});
    for (bool v : {false, true})
      all.push_back({.name = v ? QStringLiteral("stepped 30-31 HV") : QStringLiteral("stepped 30-31 H"),
                     .mode = kEmcModeStepped, .vertical = v, .rbw = 2, .stop = 31});
    all.push_back({.name = QStringLiteral("stepped 30-30.3 H"), .mode = kEmcModeStepped, .rbw = 2, .stop = 30.3f});
    all.push_back({.name = QStringLiteral("stepped to the top"), .mode = kEmcModeStepped, .rbw = 1, .start = 1049.5f, .stop = 1050});
    return all;
  }();
  return rows;
}

// The program folder is the temporary directory, so the settings file and the main database both
// land there; the clock and the prompts are installed before any window is made.
void EmcRunTest::SetUp() {
  ASSERT_TRUE(dir.isValid());
  platform::SetProgramFolder(dir.path());
  platform::SetClock(&clock);
  platform::SetPrompts(&prompts);
  QString sql;
  // All the rows and the demo script go into one SQL text, so the database is created in a single
  // call.
  for (const TestRow& r : TestRows()) sql += InsertSql(r);
  // The demo's short tests, as scripts/demo adds them.
  QFile demo(SourcePath(QStringLiteral("data/demo.sql")));
  ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
  sql += QString::fromUtf8(demo.readAll());
  QString error;
  ASSERT_TRUE(CreateMainDatabaseFile(Path("default.mdb"), sql, &error)) << error.toStdString();
}

// Unplug runs first, so the main window and Timer2 are gone before TearDownWiredUnit gets the unit
// and the prompts.
void EmcRunTest::TearDown() {
  Unplug();
  TearDownWiredUnit(unit, prompts);
}

void EmcRunTest::AddTestRow(const TestRow& row) {
  platform::Database db;
  ASSERT_TRUE(db.Open(Path("default.mdb")));
  // trimmed() drops the trailing newline that InsertSql adds for joining scripts.
  ASSERT_TRUE(db.Execute(InsertSql(row).trimmed())) << db.LastError().toStdString();
}

// The row is copied with INSERT … SELECT *, and the copy, found by last_insert_rowid(), is renamed
// before the column is set. That way the update by the new name touches only the copy. Only the
// name is bound; the column and the value are pasted into the SQL text.
void EmcRunTest::AddChangedRow(const QString& from, const QString& name, const char* column, const char* value) {
  platform::Database db;
  ASSERT_TRUE(db.Open(Path("default.mdb")));
  ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO test SELECT * FROM test WHERE name = ?"), {from}));
  ASSERT_TRUE(db.Execute(QStringLiteral("UPDATE test SET name = ? WHERE rowid = last_insert_rowid()"), {name}));
  ASSERT_TRUE(db.Execute(QStringLiteral("UPDATE test SET %1 = %2 WHERE name = ?")
                             .arg(QString::fromLatin1(column), QString::fromLatin1(value)),
                         {name}));
}

// The head row comes first, then one LimitDef point for each pair, and every insert is checked.
// The line is named "line <nr>"; an empty list leaves a head with no points.
void EmcRunTest::AddLimitLine(int nr, const std::vector<std::pair<float, float>>& points) {
  platform::Database db;
  ASSERT_TRUE(db.Open(Path("default.mdb")));
  ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO LimitHead (limitnr, limitname, limunit, loga, Distance) "
                                        "VALUES (?, ?, 'dBmW', 0, 0)"),
                         {nr, QStringLiteral("line %1").arg(nr)}));
  for (const auto& [mhz, dbmw] : points)
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO LimitDef (limitnr, frequency, level_dbmw) VALUES (?, ?, ?)"),
                           {nr, mhz, dbmw}));
}

emulator::AnalyzerConfig EmcRunTest::SiteUnit(int firmware, int baud) {
  emulator::AnalyzerConfig config;
  config.firmware = firmware;
  config.baud = baud;
  // The device's carrier bursts on for 1 ms in every 5 ms period and is 6 dB lower in vertical
  // polarisation.
  emulator::Carrier dut{.freqMHz = 35.04, .levelDbm = -60};
  dut.burstPeriodSeconds = 0.005;
  dut.burstOnSeconds = 0.001;
  dut.fromDut = true;
  dut.verticalDb = -6;
  config.spectrum.carriers.push_back(dut);
  config.spectrum.carriers.push_back({.freqMHz = 32.04, .levelDbm = -85});
  return config;
}

// Replacing `unit` destroys any analyzer plugged before, and the new one is installed in process
// for the main window to reach.
emulator::Analyzer& EmcRunTest::Plug(emulator::AnalyzerConfig config) {
  unit = std::make_unique<emulator::Analyzer>(std::move(config));
  emulator::InstallInProcess(*unit);
  return *unit;
}

// Timer2 is stopped before the window is dropped, so no tick runs after it. The run-active flag is
// cleared, and the window goes before the unit. With no main window, only the flag and the unit
// are handled.
void EmcRunTest::Unplug() {
  if (mdi) mdi->Timer2->stop();
  SetEmcRunActive(false);
  mdi.reset();
  UnplugUnit(unit);
}

// Records are reset and the link is set to COM2 at the plugged unit's baud (19200 when none is
// plugged). This is saved to the settings file before the main window loads.
void EmcRunTest::StartEmcMode() {
  ResetRecords();
  LinkState.ComPort = 2;
  LinkState.BaudRate = unit ? unit->Config().baud : 19200;
  TraceStore.MeasMode = kMeasModeStepped;
  SaveSettingsFile();
  mdi = std::make_unique<MDI>();
  mdi->Form_Load();
  mdi->Timer1->stop();  // redraws are requested, not timed, in these tests
  ASSERT_NE(FindEmc(), nullptr);
}

emc& EmcRunTest::Window() { return *FindEmc(); }

// Setting the name and the reload flag makes Refresh load that test. The check compares the name
// with trailing blanks trimmed, so a name that the window cannot load fails here.
void EmcRunTest::Pick(const QString& test) {
  TestDefinition.TestName = test;
  EmcRunState.TestReloadPending = 1;
  Window().Refresh();
  ASSERT_EQ(TestDefinition.TestName.TrimmedRight(), test);
}

// Each box's callback flips the emulated site, polarisation or DUT power, when the box is
// answered, as the operator would. A stepped run gets one box for the first polarisation, plus one
// for vertical when it has both. A sweep-and-step run gets a position box per polarisation, plus
// DUT off and on boxes when there is an ambient pass: H, V and ambient together give six boxes.
void EmcRunTest::ExpectRunPrompts(const TestRow& row, const QString& file) {
  using R = platform::MsgBoxResult;
  prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), Path(file));
  emulator::SpectrumModel& site = unit->Config().spectrum;
  const auto box = [&](const char* text, const char* title, std::function<void()> flip = {}) {
    prompts.ExpectMessageBox(QString::fromUtf8(text), QString::fromUtf8(title), R::Ok, flip);
  };
  const auto horizontal = [&site] { site.vertical = false; };
  const auto vertical = [&site] { site.vertical = true; };
  const auto dutOff = [&site] { site.dutOn = false; };
  const auto dutOn = [&site] { site.dutOn = true; };
  if (row.mode == kEmcModeStepped) {
    box(row.horizontal ? "Set to horizontal / L position" : "Set to vertical / N position", "EMC - Stepped",
        row.horizontal ? std::function<void()>(horizontal) : vertical);
    if (row.horizontal && row.vertical) box("Set Antenna to vertical position", "EMC - Stepped", vertical);
    return;
  }
  const char* title = "EMC - Sweep + Step";
  if (row.horizontal) {
    box("Set to horizontal / L position", title, horizontal);
    if (row.ambient) {
      box("Switch DUT Off", title, dutOff);
      box("Switch DUT ON", title, dutOn);
    }
  }
  if (row.vertical) {
    box("Set to vertical / N position", title, vertical);
    if (row.ambient) {
      box("Switch DUT Off", title, dutOff);
      box("Switch DUT ON", title, dutOn);
    }
  }
}

// Start is pressed, then Timer2_Timer is called by hand for as long as the timer stays active; the
// run stops the timer when it ends.
void EmcRunTest::RunToEnd(const std::function<void(int tick)>& eachTick) {
  Window().Command1_MouseUp();
  for (int tick = 0; mdi->Timer2->isActive(); ++tick) {
    if (eachTick) eachTick(tick);
    mdi->Timer2_Timer();
  }
}

std::vector<ResultRow> EmcRunTest::RunTestRow(const TestRow& row, emulator::AnalyzerConfig config) {
  Plug(std::move(config));
  StartEmcMode();
  Pick(row.name);
  // The result file is named after the row, for example "stepped 30-31 H.emc".
  const QString file = row.name + QStringLiteral(".emc");
  ExpectRunPrompts(row, file);
  RunToEnd();
  return Rows(file);
}

std::vector<ResultRow> EmcRunTest::Rows(const QString& file) const {
  std::vector<ResultRow> rows;
  platform::Database db;
  // A missing file or a failed query returns an empty list. Frequency is always read as a number,
  // while the other columns keep empty cells as nullopt.
  if (!db.Open(Path(file), true)) return rows;
  platform::Recordset rs;
  if (!rs.Open(db, QStringLiteral("select * from measurement order by frequency"))) return rows;
  for (bool more = rs.MoveFirst(); more; more = rs.MoveNext()) {
    ResultRow r;
    r.frequency = rs.Field(QStringLiteral("Frequency")).toDouble();
    r.sample = Num(rs, "Sample_dBmW");
    r.average = Num(rs, "Average_dBmW");
    r.maxhold = Num(rs, "Maxhold_dBmW");
    r.qpeak = Num(rs, "QPeak_dBmW");
    r.memory = Num(rs, "memory_dBmW");
    r.ambientH = Num(rs, "Ambient_H_dBmW");
    r.ambientV = Num(rs, "Ambient_V_dBmW");
    r.hAverage = Num(rs, "H_Average_dBmW");
    r.hMaxhold = Num(rs, "H_Maxhold_dBmW");
    r.hQPeak = Num(rs, "H_QPeak_dBmW");
    r.vAverage = Num(rs, "V_Average_dBmW");
    r.vMaxhold = Num(rs, "V_Maxhold_dBmW");
    r.vQPeak = Num(rs, "V_QPeak_dBmW");
    rows.push_back(r);
  }
  return rows;
}

std::optional<double> EmcRunTest::FileNumber(const QString& sql, const QString& file) const {
  platform::Database db;
  if (!db.Open(Path(file), true)) return std::nullopt;
  platform::Recordset rs;
  // This reads only the first column of the first row; a missing file, a failed query or an empty
  // result gives nullopt.
  if (!rs.Open(db, sql) || !rs.MoveFirst()) return std::nullopt;
  return rs.FieldNumber(0);
}
