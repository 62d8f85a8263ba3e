#include "emc/load_emc_test.h"

#include <optional>

#include "core/blanks.h"
#include "core/conversions.h"
#include "core/records/records.h"
#include "core/widgets/panel_controls.h"
#include "emc/emc_codes.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "storage/main_database.h"
#include "testdefs/config_table.h"
#include "testdefs/named_table.h"
#include "testdefs/row_values.h"
#include "testdefs/test_table.h"

namespace {

constexpr float kHighestStopFreq = 1050;  // MHz

const QString kEquals = QStringLiteral("=");

// The first row of `table` whose numeric `key` equals `value`.
bool FindNumbered(platform::Database& db, const QString& table, const QString& key, int32_t value,
                  platform::Recordset& rows) {
  return rows.Open(db, table) && rows.FindFirst(key, kEquals, value);
}

// Distance of the antenna in position A: its losHead row's distance when it is an antenna
// (lostyp 0) with a distance above 0, else 0.
float AntennaDistance(platform::Database& db, int32_t deviceA) {
  platform::Recordset rows;
  if (!FindNumbered(db, QStringLiteral("losHead"), QStringLiteral("losnr"), deviceA, rows)) return 0;
  int32_t type = -1;
  float distance = 0;
  row_values::ReadWhole(rows, QStringLiteral("lostyp"), type);
  row_values::ReadFloat(rows, QStringLiteral("distance"), distance);
  return type == 0 && distance > 0 ? distance : 0;
}

void LoadConfiguration(platform::Database& db, const TestRow& test) {
  CorrectionSetupRecord& c = CorrectionSetup;
  const std::optional<ConfigRow> config = ReadConfigRow(db, TrimBlanks(test.config));
  if (!config) {
    c.ConfigDist = 0;
    c.CorrectionOn = 0;
    return;
  }
  c.ConfigName = config->configname;
  c.CorrectionOn = 1;
  int32_t* devices[] = {&c.DeviceA, &c.DeviceB, &c.DeviceC, &c.DeviceD, &c.DeviceE};
  for (size_t i = 0; i < 5; ++i) *devices[i] = config->devices[i];
  c.ConfigDist = AntennaDistance(db, c.DeviceA);
}

struct LimitFields {
  int32_t& number;
  FixedText<80>& name;
  int16_t& log;
  float& distance;
  uint8_t& view;
};

void LoadLimitLine(platform::Database& db, int32_t number, const LimitFields& out) {
  platform::Recordset rows;
  if (number == 0 || !FindNumbered(db, QStringLiteral("LimitHead"), QStringLiteral("limitnr"), number, rows)) {
    out.number = 0;
    out.name = "Not set";
    out.log = kFalse;
    out.distance = 0;
    out.view = 0;
    return;
  }
  QString name;
  bool log = false;
  float distance = 0;
  row_values::ReadText(rows, QStringLiteral("limitname"), name);
  row_values::ReadTruth(rows, QStringLiteral("loga"), log);
  row_values::ReadFloat(rows, QStringLiteral("distance"), distance);
  out.number = number;
  out.log = log ? kTrue : kFalse;
  out.distance = distance;
  out.view = 1;
  out.name = name;
}

void LoadUnit(platform::Database& db, const QString& unit) {
  CorrectionSetupRecord& c = CorrectionSetup;
  platform::Recordset rows;
  if (rows.Open(db, QStringLiteral("unit")) && rows.FindFirst(QStringLiteral("unitname"), kEquals, unit)) {
    QString name;
    float offset = 0;
    row_values::ReadText(rows, QStringLiteral("unitname"), name);
    row_values::ReadFloat(rows, QStringLiteral("unitoffset"), offset);
    c.UnitName = name;
    c.UnitOffset = offset;
    return;
  }
  c.UnitName = "dBmW";
  c.UnitOffset = 0;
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
  d.StopFreq = test.stopfreq > kHighestStopFreq ? kHighestStopFreq : test.stopfreq;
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

}  // namespace

std::optional<QString> PickedTestName(platform::Database& db, const QString& kept) {
  const NamedTableLayout& layout = TestTableLayout();
  platform::Recordset rows;
  if (FindNamedRow(db, layout, kept, rows)) return kept;
  if (rows.IsOpen() && FindStoredName(rows, layout.nameField, kept, decltype(TestDefinition.TestName)::Width))
    return rows.Field(layout.nameField).toString();
  return std::nullopt;
}

LoadedEmcTest LoadEmcTest() {
  LoadedEmcTest out;
  platform::Database db;
  if (!db.Open(MainDatabasePath(), true)) return out;
  TestDefinitionRecord& t = TestDefinition;
  const std::optional<QString> picked = PickedTestName(db, TrimBlanks(t.TestName.Padded()));
  std::optional<TestRow> test = picked ? ReadTestRow(db, *picked) : std::nullopt;
  if (!test) test = ReadFirstTestRow(db);
  if (!test) return out;  // an empty table changes nothing; a pending reload stays pending

  out.loaded = true;
  out.testName = test->name;
  t.TestName = test->name;
  LoadConfiguration(db, *test);
  DisplayState.ViewSample = 0;
  LimitSelectionRecord& l = LimitSelection;
  LoadLimitLine(db, test->peak,
                {l.MaxLimitNr, l.MaxLimitName, l.MaxLimitLog, l.MaxLimitDist, DisplayState.ViewLimitMax});
  LoadLimitLine(db, test->average,
                {l.AverageLimitNr, l.AverageLimitName, l.AverageLimitLog, l.AverageLimitDist,
                 DisplayState.ViewLimitAve});

  if (test->peakdet == 0 || test->peakdet == 1) {
    t.PeakOn = 1;
    t.QuasiPeakOn = test->peakdet == 1 ? 1 : 0;
  }
  t.AverageOn = test->avdet ? 1 : 0;
  DisplayState.ViewAverage = t.AverageOn;
  if (const int16_t rbw = RbwKHzOfCode(test->rbw); rbw != 0) AnalyzerSettings.RbwKHz = rbw;
  LoadUnit(db, TrimBlanks(test->unit));
  AnalyzerSettings.RefLevel = test->ref;
  AnalyzerSettings.Attenuator = test->atten;
  if (const std::optional<uint8_t> mode = CByteChecked(test->mode)) t.EmcMode = *mode;

  if (EmcRunState.TestReloadPending == 1) TakeRangeAndViews(*test, out);
  AnalyzerSettings.Span = 1000;
  t.MeasTime = test->meastime;
  if (const std::optional<uint8_t> reference = CByteChecked(test->limitbezug)) t.LimitReference = *reference;
  t.LevelDist = test->leveldist;
  t.HorizontalEnabled = test->horizontal ? kTrue : kFalse;
  t.VerticalEnabled = test->vertical ? kTrue : kFalse;
  TakeAmbient(*test, out);
  return out;
}
