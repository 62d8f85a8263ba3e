#include "storage/emc_result_file.h"

#include <memory>

#include "core/records/records.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "storage/measurement_file.h"
#include "storage/measurement_tables.h"
#include "storage/settings_row.h"

bool WriteEmcFileSettings() {
  auto db = std::make_shared<platform::Database>();
  DatabaseState.MeasFileDb = db;
  bool ok = db->Open(MeasurementFilePath());
  if (ok) {
    platform::Transaction transaction(*db);
    ok = transaction.Active() && WriteLimitLineRows();
    auto rs = std::make_shared<platform::Recordset>();
    DatabaseState.MeasFileRs = rs;
    ok = ok && OpenSettingsRows(*db, *rs) && rs->AddNew();
    if (ok) {
      // A value its column refuses leaves that column empty; the row is stored all the same.
      static_cast<void>(PutSettings(*rs, StoredFile::Result));
      ok = rs->Update();
      if (!ok) rs->CancelUpdate();
    }
    ok = ok && transaction.Commit();
  }
  CloseMeasurementFile();
  return ok;
}

bool WriteFileGraphRange() {
  auto db = std::make_shared<platform::Database>();
  DatabaseState.MeasFileDb = db;
  auto rs = std::make_shared<platform::Recordset>();
  DatabaseState.MeasFileRs = rs;
  const bool ok = db->Open(MeasurementFilePath()) && OpenSettingsRows(*db, *rs) &&
                  rs->MoveFirst() && rs->Edit() && rs->SetField(QStringLiteral("grafikmin"), TraceStore.GrafikMin) &&
                  rs->SetField(QStringLiteral("grafikmax"), TraceStore.GrafikMax) && rs->Update();
  DatabaseState.MeasFileRs.reset();
  DatabaseState.MeasFileDb.reset();
  return ok;
}
