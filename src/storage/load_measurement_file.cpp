#include "storage/load_measurement_file.h"

#include <QDateTime>
#include <QVariant>
#include <functional>
#include <memory>

#include "core/busy.h"
#include "core/conversions.h"
#include "core/records/records.h"
#include "core/window_services.h"
#include "link/unit_connection.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/prompts.h"
#include "storage/blanks.h"
#include "storage/measurement_file.h"

namespace {

constexpr int kMeasurementVersion = 100;
constexpr int kResultVersion = 101;

bool loading = false;

// Conversions of a stored value into a field; a value that is empty or does not fit leaves
// the field unchanged.
std::optional<double> NumberOf(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return std::nullopt;
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok) return std::nullopt;
  return d;
}

void Take(const QVariant& v, float& field) {
  if (const std::optional<double> d = NumberOf(v))
    if (const std::optional<float> f = CSngChecked(*d)) field = *f;
}

void Take(const QVariant& v, int16_t& field) {
  if (const std::optional<double> d = NumberOf(v))
    if (const std::optional<int16_t> i = CIntChecked(*d)) field = *i;
}

void Take(const QVariant& v, uint8_t& field) {
  if (const std::optional<double> d = NumberOf(v))
    if (const std::optional<uint8_t> b = CByteChecked(*d)) field = *b;
}

template <int N>
void Take(const QVariant& v, FixedText<N>& field) {
  if (v.isValid() && !v.isNull()) field = v.toString();
}

void Take(const QVariant& v, QDateTime& field) {
  if (!v.isValid() || v.isNull()) return;
  QDateTime t = v.typeId() == QMetaType::QDateTime ? v.toDateTime()
                                                    : QDateTime::fromString(v.toString(), Qt::ISODate);
  if (t.isValid()) field = t;
}

struct RestoredColumn {
  const char* column;
  std::function<void(const QVariant&)> take;
};

// The stored settings in the order they are read; a measurement file holds all but the last.
const std::vector<RestoredColumn>& RestoredColumns() {
  static const std::vector<RestoredColumn> columns = {
      {"dat", [](const QVariant& v) { Take(v, TraceStore.MeasureDate); }},
      {"centerfreq", [](const QVariant& v) { Take(v, AnalyzerSettings.CenterFreq); }},
      {"reflevel", [](const QVariant& v) { Take(v, AnalyzerSettings.RefLevel); }},
      {"attenuator", [](const QVariant& v) { Take(v, AnalyzerSettings.Attenuator); }},
      {"bandwith", [](const QVariant& v) { Take(v, AnalyzerSettings.RbwKHz); }},
      {"videofilter", [](const QVariant& v) { Take(v, AnalyzerSettings.VideoFilter); }},
      {"span", [](const QVariant& v) { Take(v, AnalyzerSettings.Span); }},
      {"unit", [](const QVariant& v) { Take(v, CorrectionSetup.UnitName); }},
      {"correctionon", [](const QVariant& v) { Take(v, CorrectionSetup.CorrectionOn); }},
      {"configname", [](const QVariant& v) { Take(v, CorrectionSetup.ConfigName); }},
      {"readmode", [](const QVariant& v) { Take(v, AnalyzerSettings.ReadMode); }},
      {"viewsample", [](const QVariant& v) { Take(v, DisplayState.ViewSample); }},
      {"viewaverage", [](const QVariant& v) { Take(v, DisplayState.ViewAverage); }},
      {"viewmaxhold", [](const QVariant& v) { Take(v, DisplayState.ViewMaxHold); }},
      {"viewb", [](const QVariant& v) { Take(v, DisplayState.ViewB); }},
      {"viewab", [](const QVariant& v) { Take(v, DisplayState.ViewAB); }},
      {"viewqpeak", [](const QVariant& v) { Take(v, DisplayState.ViewQPeak); }},
      {"viewlimitmax", [](const QVariant& v) { Take(v, DisplayState.ViewLimitMax); }},
      {"viewlimitave", [](const QVariant& v) { Take(v, DisplayState.ViewLimitAve); }},
      {"averagename", [](const QVariant& v) { Take(v, LimitSelection.AverageLimitName); }},
      {"maxholdname", [](const QVariant& v) { Take(v, LimitSelection.MaxLimitName); }},
      {"tgon", [](const QVariant& v) { Take(v, AnalyzerSettings.TrackGenOn); }},
      {"tglevel", [](const QVariant& v) { Take(v, AnalyzerSettings.TrackGenLevel); }},
      {"mode", [](const QVariant& v) { Take(v, TraceStore.MeasMode); }},
      {"lmaxdist", [](const QVariant& v) { Take(v, LimitSelection.MaxLimitDist); }},
      {"lavedist", [](const QVariant& v) { Take(v, LimitSelection.AverageLimitDist); }},
      {"configdist", [](const QVariant& v) { Take(v, CorrectionSetup.ConfigDist); }},
      {"lmaxlog", [](const QVariant& v) { Take(v, LimitSelection.MaxLimitLog); }},
      {"lavelog", [](const QVariant& v) { Take(v, LimitSelection.AverageLimitLog); }},
      {"grafikmin", [](const QVariant& v) { Take(v, TraceStore.GrafikMin); }},
      {"grafikmax", [](const QVariant& v) { Take(v, TraceStore.GrafikMax); }},
      {"headline", [](const QVariant& v) { Take(v, TraceStore.Headline); }},
      {"note",
       [](const QVariant& v) {
         if (v.isValid() && !v.isNull()) TraceStore.Notes = TrimBlanks(v.toString());
       }},
      {"ambient", [](const QVariant& v) { Take(v, TestDefinition.AmbientEnabled); }},
  };
  return columns;
}

// Restores the settings of the Settings row that the recordset stands on, as its version says.
void RestoreSettings(const platform::Recordset& settings) {
  const std::optional<double> version = NumberOf(settings.Field(QStringLiteral("vernr")));
  size_t count = 0;
  if (version == kMeasurementVersion) count = RestoredColumns().size() - 1;
  else if (version == kResultVersion) count = RestoredColumns().size();
  for (size_t i = 0; i < count; ++i) {
    const RestoredColumn& c = RestoredColumns()[i];
    c.take(settings.Field(QString::fromLatin1(c.column)));
  }
}

// The unit of a result file, looked up by its name in the main database.
void LookUpUnit() {
  CorrectionSetupRecord& cs = CorrectionSetup;
  const QString name = TrimBlanks(cs.UnitName.Padded());
  platform::Recordset units;
  if (DatabaseState.MainDb &&
      units.Open(*DatabaseState.MainDb, QStringLiteral("select unitname, unitoffset from unit")) &&
      units.FindFirst(QStringLiteral("unitname"), QStringLiteral("="), name)) {
    cs.UnitName = units.Field(QStringLiteral("unitname")).toString();
    cs.UnitOffset = 0;
    Take(units.Field(QStringLiteral("unitoffset")), cs.UnitOffset);
    return;
  }
  cs.UnitName = "dBmW";
  cs.UnitOffset = 0;
}

// A result file shows what it stored: its settings are taken again over whatever the EMC
// window set when it loaded its test.
void TakeResultSettings(const platform::Recordset& settings) {
  RestoreSettings(settings);
  TestDefinition.TestName = CorrectionSetup.ConfigName.Padded();
  LookUpUnit();
}

void Refuse(const QString& path) {
  platform::MsgBox(QStringLiteral("The file is not a measurement or EMC result file:") + QChar(13) + path,
                   platform::MsgBoxButtons::Ok, QStringLiteral("Select Measurement"),
                   platform::MsgBoxIcon::Critical);
}

}  // namespace

bool CheckMeasurementFile(const QString& path) {
  platform::Database db;
  platform::Recordset settings;
  const bool ok = db.Open(path, true) && db.TableExists(QStringLiteral("Measurement")) &&
                  db.TableExists(QStringLiteral("Limitlines")) && db.TableExists(QStringLiteral("Settings")) &&
                  settings.Open(db, QStringLiteral("select * from settings")) && settings.RecordCount() > 0;
  if (!ok) Refuse(path);
  return ok;
}

bool LoadMeasurementFile() {
  if (loading) return false;
  const QString path = TraceStore.MeasFilePath.Trimmed();
  if (!CheckMeasurementFile(path)) return false;
  loading = true;
  DatabaseStateRecord& dbs = DatabaseState;
  TraceStoreRecord& ts = TraceStore;

  auto db = std::make_shared<platform::Database>();
  dbs.MeasFileDb = db;
  auto settings = std::make_shared<platform::Recordset>();
  dbs.MeasFileRs = settings;
  if (!db->Open(path, true) || !settings->Open(*db, QStringLiteral("select * from settings")) ||
      !settings->MoveFirst()) {
    // The file changed since it was checked.
    CloseMeasurementFile();
    loading = false;
    return false;
  }
  RestoreSettings(*settings);
  ts.FileMode = 1;

  const bool result = ts.MeasMode != 0;
  if (result) {
    TestDefinition.TestName = CorrectionSetup.ConfigName.Padded();
    CallService(WindowServices.UnloadPanels);
    CallService(WindowServices.RefreshEmc);
    CallService(WindowServices.CancelTestReload);
    TakeResultSettings(*settings);
    CallService(WindowServices.SetModeChecks, true);
  } else {
    CallService(WindowServices.RefreshMeasur);
    CallService(WindowServices.RefreshTrack);
    CallService(WindowServices.RefreshDetec);
    CallService(WindowServices.UnloadEmc);
    CallService(WindowServices.SetModeChecks, false);
  }

  platform::DoEvents();

  if (result) TakeResultSettings(*settings);
  Take(settings->Field(QStringLiteral("mode")), ts.MeasMode);

  auto rows = std::make_shared<platform::Recordset>();
  dbs.MeasFileRs = rows;
  if (rows->Open(*db, QStringLiteral("select * from measurement order by frequency"))) {
    ts.TracePoints = rows->RecordCount();
    if (rows->MoveFirst()) Take(rows->Field(QStringLiteral("frequency")), DisplayState.StartFreq);
    if (rows->MoveLast()) Take(rows->Field(QStringLiteral("frequency")), DisplayState.StopFreq);
  }
  CloseMeasurementFile();
  loading = false;
  return true;
}

bool ShowMeasurementFile(const QString& path) {
  // MeasFilePath keeps the first 200 characters of a path; that is the file checked and loaded.
  const FixedText<200> kept(path);
  if (loading || !CheckMeasurementFile(kept.Trimmed())) return false;
  BusyOn();
  TraceStore.MeasFilePath = kept.Padded();
  if (CallService(WindowServices.RmCheck) == 1) {
    DisconnectUnit();
    BusyOn();  // releasing the unit ends its own busy state
  }
  CallService(WindowServices.SetMainCaption,
              QStringLiteral("Quarnel - V1.53") + QStringLiteral("   File: ") + TraceStore.MeasFilePath.Padded());
  const bool loaded = LoadMeasurementFile();
  if (loaded) {
    CallService(WindowServices.EnableSaveMeasurement, false);
    DisplayState.RedrawRequest = 1;
  }
  BusyOff();
  return loaded;
}
