#include "emc/load_emc_test.h"

#include <optional>

#include "core/blanks.h"
#include "core/conversions.h"
#include "core/main_database_tables.h"
#include "core/records/records.h"
#include "core/widgets/panel_controls.h"
#include "emc/emc_codes.h"
#include "emc/test_values_check.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "storage/main_database.h"
#include "testdefs/config_table.h"
#include "testdefs/named_table.h"
#include "testdefs/row_values.h"
#include "testdefs/test_table.h"

namespace {

const QString kEquals = QStringLiteral("=");

// A limit line of the test as its LimitHead row gives it; number 0 when the test names none or
// no row has its number.
struct LimitHeadRead {
  int32_t number = 0;
  QString name;
  bool log = false;
  float distance = 0;
};

// A display unit found in table `unit`.
struct UnitRead {
  QString name;
  float offset = 0;
};

// Everything a load takes from the main database, read before any record changes.
struct TestRead {
  TestRow test;
  uint8_t emcMode = 0;
  std::optional<QString> cannotRun;
  std::optional<ConfigRow> config;
  float configDist = 0;
  LimitHeadRead peak;
  LimitHeadRead average;
  std::optional<UnitRead> unit;
};

// The lookups of one load. A table that cannot be read (not: a row that is not there) makes the
// whole load unreadable.
class Lookups {
 public:
  explicit Lookups(platform::Database& db) : db_(db) {}
  bool Failed() const { return failed_; }
  // Why the first table that could not be read was not.
  const QString& Reason() const { return reason_; }

  // The first row of `table` whose `key` equals `value`.
  bool Find(const QString& table, const QString& key, const QVariant& value, platform::Recordset& rows) {
    if (!rows.Open(db_, table)) return Fail(rows);
    return rows.FindFirst(key, kEquals, value);
  }

  // The row of `name` in a table of named rows (FindNamedRow).
  bool FindNamed(const NamedTableLayout& layout, const QString& name, platform::Recordset& rows) {
    if (FindNamedRow(db_, layout, name, rows)) return true;
    if (!rows.IsOpen()) Fail(rows);  // the table could not be read, not: no such row
    return false;
  }

 private:
  bool Fail(const platform::Recordset& rows) {
    if (!failed_) reason_ = rows.LastError();
    failed_ = true;
    return false;
  }

  platform::Database& db_;
  bool failed_ = false;
  QString reason_;
};

// Makes the test row current that `name` stands for: the row of that name, else the first row
// whose name, cut as the record cuts a picked name, is that name (FindStoredName), else the
// first row. False when the table is empty or cannot be read.
bool FindTestRow(Lookups& lookups, const QString& name, platform::Recordset& rows) {
  const NamedTableLayout& layout = TestTableLayout();
  if (lookups.FindNamed(layout, name, rows)) return true;
  if (lookups.Failed()) return false;
  return FindStoredName(rows, layout.nameField, name, decltype(TestDefinition.TestName)::Width) || rows.MoveFirst();
}

// Distance of the antenna in position A: its losHead row's distance when it is an antenna
// (lostyp 0) with a distance above 0, else 0.
float AntennaDistance(Lookups& lookups, int32_t deviceA) {
  platform::Recordset rows;
  if (!lookups.Find(main_tables::LosHead, main_columns::LosNumber, deviceA, rows)) return 0;
  int32_t type = -1;
  float distance = 0;
  row_values::ReadWhole(rows, main_columns::LosType, type);
  row_values::ReadFloat(rows, main_columns::Distance, distance);
  return type == 0 && distance > 0 ? distance : 0;
}

LimitHeadRead ReadLimitHead(Lookups& lookups, int32_t number) {
  LimitHeadRead line;
  platform::Recordset rows;
  if (number == 0 || !lookups.Find(main_tables::LimitHead, main_columns::LimitNumber, number, rows)) return line;
  line.number = number;
  row_values::ReadText(rows, main_columns::LimitName, line.name);
  row_values::ReadTruth(rows, main_columns::Logarithmic, line.log);
  row_values::ReadFloat(rows, main_columns::Distance, line.distance);
  return line;
}

std::optional<UnitRead> ReadUnit(Lookups& lookups, const QString& unit) {
  platform::Recordset rows;
  if (!lookups.Find(main_tables::Unit, main_columns::UnitName, unit, rows)) return std::nullopt;
  UnitRead found;
  row_values::ReadText(rows, main_columns::UnitName, found.name);
  row_values::ReadFloat(rows, main_columns::UnitOffset, found.offset);
  return found;
}

enum class ReadOutcome { Read, NoTest, Unreadable };

// `reason`: why the main database could not be read (Unreadable).
ReadOutcome ReadTest(const QString& name, TestRead& out, QString& reason) {
  platform::Database db;
  if (!db.Open(MainDatabasePath(), true)) {
    reason = db.LastError();
    return ReadOutcome::Unreadable;
  }
  Lookups lookups(db);
  const auto outcome = [&lookups, &reason](ReadOutcome otherwise) {
    if (!lookups.Failed()) return otherwise;
    reason = lookups.Reason();
    return ReadOutcome::Unreadable;
  };
  platform::Recordset tests;
  if (!FindTestRow(lookups, name, tests)) return outcome(ReadOutcome::NoTest);
  out.test = TestRowAt(tests);
  out.emcMode = CByteChecked(out.test.mode).value_or(TestDefinition.EmcMode);
  // The check reads the very row the run's values come from.
  out.cannotRun = TestValueThatCannotRun(tests, out.emcMode != kEmcModeStepped);

  platform::Recordset configs;
  if (lookups.FindNamed(ConfigTableLayout(), TrimBlanks(out.test.config), configs)) {
    out.config = ConfigRowAt(configs);
    out.configDist = AntennaDistance(lookups, out.config->devices[0]);
  }
  out.peak = ReadLimitHead(lookups, out.test.peak);
  out.average = ReadLimitHead(lookups, out.test.average);
  out.unit = ReadUnit(lookups, TrimBlanks(out.test.unit));
  return outcome(ReadOutcome::Read);
}

void TakeConfiguration(const TestRead& read) {
  CorrectionSetupRecord& c = CorrectionSetup;
  if (!read.config) {
    c.ConfigDist = 0;
    c.CorrectionOn = 0;
    return;
  }
  c.ConfigName = read.config->configname;
  c.CorrectionOn = 1;
  int32_t* devices[] = {&c.DeviceA, &c.DeviceB, &c.DeviceC, &c.DeviceD, &c.DeviceE};
  for (size_t i = 0; i < 5; ++i) *devices[i] = read.config->devices[i];
  c.ConfigDist = read.configDist;
}

struct LimitFields {
  int32_t& number;
  FixedText<kNameWidth>& name;
  int16_t& log;
  float& distance;
  uint8_t& view;
};

void TakeLimitLine(const LimitHeadRead& line, const LimitFields& out) {
  const bool found = line.number != 0;
  out.number = line.number;
  out.name = found ? line.name : QStringLiteral("Not set");
  out.log = line.log ? kTrue : kFalse;
  out.distance = line.distance;
  out.view = found ? 1 : 0;
}

void TakeUnit(const std::optional<UnitRead>& unit) {
  CorrectionSetupRecord& c = CorrectionSetup;
  c.UnitName = unit ? unit->name : QStringLiteral("dBmW");
  c.UnitOffset = unit ? unit->offset : 0;
}

// A detector view: on when the detector is, its box ticked and enabled likewise.
LoadedBox ShowDetector(uint8_t on, uint8_t& view) {
  view = on == 1 ? 1 : 0;
  return LoadedBox{on == 1, on == 1};
}

void TakeRangeAndViews(const TestRow& test, LoadedEmcTest& out) {
  DisplayStateRecord& d = DisplayState;
  const TestDefinitionRecord& t = TestDefinition;
  EmcRunState.TestReloadPending = 0;
  d.StopFreq = test.stopfreq;
  d.StartFreq = test.startfreq;
  AnalyzerSettings.CenterFreq = d.StartFreq;
  out.average = ShowDetector(t.AverageOn, d.ViewAverage);
  out.peak = ShowDetector(t.PeakOn, d.ViewMaxHold);
  out.quasiPeak = ShowDetector(t.QuasiPeakOn, d.ViewQPeak);
  const bool sweep = t.EmcMode == kEmcModeSweepAndStep;
  TraceStore.MeasMode = sweep ? kMeasModeSweepAndStep : kMeasModeStepped;
  d.ViewB = sweep ? 1 : 0;
  out.sweep = LoadedBox{sweep, sweep};
  out.rangeTaken = true;
}

void TakeAmbient(const TestRow& test, LoadedEmcTest& out) {
  TestDefinitionRecord& t = TestDefinition;
  DisplayStateRecord& d = DisplayState;
  t.AmbientEnabled = test.ambient.value_or(false) ? 1 : 0;
  if (t.AmbientEnabled != 1) {
    d.AmbientHorizontalOn = 0;
    d.AmbientVerticalOn = 0;
    d.AmbientCalcOn = 0;
    return;
  }
  d.AmbientHorizontalOn = t.HorizontalEnabled == kTrue ? 1 : 0;
  d.AmbientVerticalOn = t.VerticalEnabled == kTrue ? 1 : 0;
  d.AmbientCalcOn = 1;
  d.ViewAmbient = 1;
  out.ambientSet = true;
  out.ambientHorizontal = LoadedBox{d.AmbientHorizontalOn == 1, d.AmbientHorizontalOn == 1};
  out.ambientVertical = LoadedBox{d.AmbientVerticalOn == 1, d.AmbientVerticalOn == 1};
}

// Puts what was read into the records.
void Take(const TestRead& read, LoadedEmcTest& out) {
  const TestRow& test = read.test;
  TestDefinitionRecord& t = TestDefinition;
  out.loaded = true;
  out.testName = test.name;
  out.cannotRun = read.cannotRun;
  t.TestName = test.name;
  TakeConfiguration(read);
  DisplayState.ViewSample = 0;
  LimitSelectionRecord& l = LimitSelection;
  TakeLimitLine(read.peak, {l.MaxLimitNr, l.MaxLimitName, l.MaxLimitLog, l.MaxLimitDist, DisplayState.ViewLimitMax});
  TakeLimitLine(read.average, {l.AverageLimitNr, l.AverageLimitName, l.AverageLimitLog, l.AverageLimitDist,
                               DisplayState.ViewLimitAve});

  if (test.peakdet == 0 || test.peakdet == 1) {
    t.PeakOn = 1;
    t.QuasiPeakOn = test.peakdet == 1 ? 1 : 0;
  }
  t.AverageOn = test.avdet ? 1 : 0;
  DisplayState.ViewAverage = t.AverageOn;
  if (const int16_t rbw = RbwKHzOfCode(test.rbw); rbw != 0) AnalyzerSettings.RbwKHz = rbw;
  TakeUnit(read.unit);
  AnalyzerSettings.RefLevel = test.ref;
  AnalyzerSettings.Attenuator = test.atten;
  t.EmcMode = read.emcMode;

  if (EmcRunState.TestReloadPending == 1) TakeRangeAndViews(test, out);
  AnalyzerSettings.Span = 1000;
  t.MeasTime = test.meastime;
  if (const std::optional<uint8_t> reference = CByteChecked(test.limitbezug)) t.LimitReference = *reference;
  t.LevelDist = test.leveldist;
  t.HorizontalEnabled = test.horizontal ? kTrue : kFalse;
  t.VerticalEnabled = test.vertical ? kTrue : kFalse;
  TakeAmbient(test, out);
}

}  // namespace

LoadedEmcTest LoadEmcTest(const QString& name) {
  LoadedEmcTest out;
  TestRead read;
  switch (ReadTest(TrimBlanks(name), read, out.unreadableReason)) {
    case ReadOutcome::Read:
      Take(read, out);
      break;
    case ReadOutcome::Unreadable:
      // Tried once: the paint that follows the window's opening does not try (and tell) again.
      EmcRunState.TestReloadPending = 0;
      out.unreadable = true;
      break;
    case ReadOutcome::NoTest:
      break;
  }
  return out;
}

LoadedEmcTest LoadEmcTest() { return LoadEmcTest(TestDefinition.TestName.Padded()); }
