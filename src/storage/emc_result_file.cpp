#include "storage/emc_result_file.h"

#include <memory>

#include "core/records/records.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "storage/measurement_file.h"
#include "storage/settings_row.h"

void WriteEmcFileSettings() {
  auto db = std::make_shared<platform::Database>();
  DatabaseState.MeasFileDb = db;
  if (!db->Open(MeasurementFilePath())) {
    CloseMeasurementFile();
    return;
  }
  platform::Transaction transaction(*db);
  WriteLimitLineRows();

  auto rs = std::make_shared<platform::Recordset>();
  DatabaseState.MeasFileRs = rs;
  if (rs->Open(*db, QStringLiteral("select * from settings")) && rs->AddNew()) {
    PutSettings(*rs, StoredFile::Result);
    if (!rs->Update()) rs->CancelUpdate();
  }
  transaction.Commit();
  CloseMeasurementFile();
}

bool WriteFileGraphRange() {
  auto db = std::make_shared<platform::Database>();
  DatabaseState.MeasFileDb = db;
  auto rs = std::make_shared<platform::Recordset>();
  DatabaseState.MeasFileRs = rs;
  const bool ok = db->Open(MeasurementFilePath()) && rs->Open(*db, QStringLiteral("select * from settings")) &&
                  rs->MoveFirst() && rs->Edit() && rs->SetField(QStringLiteral("grafikmin"), TraceStore.GrafikMin) &&
                  rs->SetField(QStringLiteral("grafikmax"), TraceStore.GrafikMax) && rs->Update();
  DatabaseState.MeasFileRs.reset();
  DatabaseState.MeasFileDb.reset();
  return ok;
}
