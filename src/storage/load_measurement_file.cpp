#include "storage/load_measurement_file.h"

#include <QDateTime>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "core/blanks.h"
#include "core/busy.h"
#include "core/conversions.h"
#include "core/main_database_tables.h"
#include "core/program_title.h"
#include "core/records/records.h"
#include "core/window_services.h"
#include "link/unit_connection.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "storage/displayed_file.h"
#include "storage/measurement_file.h"
#include "storage/measurement_tables.h"
#include "storage/settings_row.h"
#include "storage/unreadable_file.h"
#include "storage/value_into_field.h"

namespace {

bool loading = false;

// The unit of a result file, looked up by its name in the main database.
void LookUpUnit() {
  CorrectionSetupRecord& cs = CorrectionSetup;
  const QString name = TrimBlanks(cs.UnitName.Padded());
  platform::Recordset units;
  const QString query =
      QStringLiteral("select %1, %2 from %3").arg(main_columns::UnitName, main_columns::UnitOffset, main_tables::Unit);
  if (DatabaseState.MainDb && units.Open(*DatabaseState.MainDb, query) &&
      units.FindFirst(main_columns::UnitName, QStringLiteral("="), name)) {
    cs.UnitName = units.Field(main_columns::UnitName).toString();
    cs.UnitOffset = 0;
    Take(units.Field(main_columns::UnitOffset), cs.UnitOffset);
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

// A file that passed the check, open read-only on its first Settings row: what the check read
// is what the load reads, so the file is checked once.
struct CheckedFile {
  std::shared_ptr<platform::Database> db = std::make_shared<platform::Database>();
  std::shared_ptr<platform::Recordset> settings = std::make_shared<platform::Recordset>();
};

// Opens the file at `path` and checks that it can be loaded (LoadMeasurementFile); a refused
// file is said and gives nothing.
std::optional<CheckedFile> OpenCheckedFile(const QString& path) {
  CheckedFile file;
  platform::Database& db = *file.db;
  platform::Recordset& settings = *file.settings;
  const bool ok = db.Open(path, true) && HasMeasurementTables(db) && OpenSettingsRows(db, settings) &&
                  settings.MoveFirst();
  if (!ok) {
    SayFileCannotBeRead(path, FileFailureOf(db.LastError()));
    return std::nullopt;
  }
  if (const QString fault = SettingsRowFault(settings); !fault.isEmpty()) {
    SayFileCannotBeRead(path, FileFailure::NotOurs, fault);
    return std::nullopt;
  }
  return file;
}

// Puts the program into file mode for a checked file (LoadMeasurementFile). Never while another
// load runs: its callers refuse that before they open the file.
void LoadCheckedFile(const CheckedFile& file) {
  loading = true;
  DatabaseStateRecord& dbs = DatabaseState;
  TraceStoreRecord& ts = TraceStore;
  platform::Database& db = *file.db;
  const platform::Recordset& settings = *file.settings;
  dbs.MeasFileDb = file.db;
  dbs.MeasFileRs = file.settings;
  RestoreSettings(settings);
  ts.FileMode = kFileModeStored;

  const bool result = ts.MeasMode != kMeasModeAnalyzer;
  if (result) {
    TestDefinition.TestName = CorrectionSetup.ConfigName.Padded();
    CallService(WindowServices.UnloadPanels);
    CallService(WindowServices.RefreshEmc);
    CallService(WindowServices.CancelTestReload);
    TakeResultSettings(settings);
    CallService(WindowServices.SetModeChecks, true);
  } else {
    CallService(WindowServices.RefreshMeasur);
    CallService(WindowServices.RefreshTrack);
    CallService(WindowServices.RefreshDetec);
    CallService(WindowServices.UnloadEmc);
    CallService(WindowServices.SetModeChecks, false);
  }

  platform::DoEvents();

  if (result) TakeResultSettings(settings);
  RestoreMeasMode(settings);
  if (result) CallService(WindowServices.ShowResultViews);

  auto rows = std::make_shared<platform::Recordset>();
  dbs.MeasFileRs = rows;
  if (OpenRowsByFrequency(db, *rows)) {
    ts.TracePoints = rows->RecordCount();
    if (rows->MoveFirst()) Take(rows->Field(measurement_columns::Frequency), DisplayState.StartFreq);
    if (rows->MoveLast()) Take(rows->Field(measurement_columns::Frequency), DisplayState.StopFreq);
  }
  CloseMeasurementFile();
  loading = false;
  // Read now: when it can no longer be read, the next drawing says so again.
  ForgetDisplayedFileFailure();
}

}  // namespace

bool LoadMeasurementFile() {
  if (loading) return false;
  const std::optional<CheckedFile> file = OpenCheckedFile(TraceStore.MeasFilePath.TrimmedRight());
  if (!file) return false;
  LoadCheckedFile(*file);
  return true;
}

bool ShowMeasurementFile(const QString& path) {
  // MeasFilePath keeps the first 200 characters of a path; that is the file checked and loaded.
  const FixedText<200> kept(path);
  if (loading) return false;
  const std::optional<CheckedFile> file = OpenCheckedFile(kept.TrimmedRight());
  if (!file) return false;
  BusyOn();
  TraceStore.MeasFilePath = kept.Padded();
  if (CallService(WindowServices.RmCheck) == 1) {
    DisconnectUnit();
    BusyOn();  // releasing the unit ends its own busy state
  }
  CallService(WindowServices.SetMainCaption,
              kProgramTitle + QStringLiteral("   File: ") + TraceStore.MeasFilePath.TrimmedRight());
  LoadCheckedFile(*file);
  CallService(WindowServices.EnableSaveMeasurement, false);
  DisplayState.RedrawRequest = 1;
  BusyOff();
  return true;
}
