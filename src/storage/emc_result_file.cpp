/*
 * Writes into the result file at MeasurementFilePath through DatabaseState's MeasFileDb and
 * MeasFileRs, which hold the database and its recordset while a write runs. WriteEmcFileSettings
 * adds the limit line rows and a new Settings row in one transaction, then closes the file.
 * WriteFileGraphRange edits the first Settings row that is already there and then drops both
 * shared handles. Every failure returns false and hands the database's reason out through Fail.
 */
#include "storage/emc_result_file.h"

#include <memory>

#include "core/records/records.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "storage/measurement_file.h"
#include "storage/measurement_tables.h"
#include "storage/settings_row.h"

namespace {

// Fail always returns false, so callers can write `ok || Fail(...)`; the reason is stored only
// when `error` is given.
bool Fail(QString* error, const QString& reason) {
  if (error) *error = reason;
  return false;
}

// The limit lines and the Settings row, in one transaction; on failure says why.
bool WriteHeader(platform::Database& db, const LimitLineCopies& lines, QString* error) {
  platform::Transaction transaction(db);
  // Every return after this and before Commit leaves the transaction uncommitted.
  if (!transaction.Active()) return Fail(error, db.LastError());
  if (!WriteLimitLineRows(lines)) {
    // WriteLimitLineRows leaves its reason in the recordset it put in MeasFileRs; the fixed text
    // is used when it left none.
    const std::shared_ptr<platform::Recordset> rows = DatabaseState.MeasFileRs;
    return Fail(error, rows ? rows->LastError() : QStringLiteral("The limit lines could not be written"));
  }
  auto rs = std::make_shared<platform::Recordset>();
  DatabaseState.MeasFileRs = rs;
  if (!OpenSettingsRows(db, *rs) || !rs->AddNew()) return Fail(error, rs->LastError());
  // A value its column refuses leaves that column empty; the row is stored all the same.
  static_cast<void>(PutSettings(*rs, StoredFile::Result));
  if (!rs->Update()) {
    const QString reason = rs->LastError();
    // The reason is read before CancelUpdate drops the pending new row.
    rs->CancelUpdate();
    return Fail(error, reason);
  }
  return transaction.Commit() || Fail(error, db.LastError());
}

// Stores the level range into the file's first Settings row; on failure says why.
bool PutGraphRange(platform::Database& db, platform::Recordset& rs, QString* error) {
  if (!OpenSettingsRows(db, rs)) return Fail(error, rs.LastError());
  // MoveFirst fails when the Settings table has no rows.
  if (!rs.MoveFirst()) return Fail(error, QStringLiteral("The file holds no Settings row"));
  // Update runs only after Edit and PutLevelRange succeed; a failure at any step reports the
  // recordset's last error.
  const bool ok = rs.Edit() && PutLevelRange(rs) && rs.Update();
  return ok || Fail(error, rs.LastError());
}

}  // namespace

bool WriteEmcFileSettings(const LimitLineCopies& lines, QString* error) {
  auto db = std::make_shared<platform::Database>();
  DatabaseState.MeasFileDb = db;
  // When the file does not open, the database's error is reported; CloseMeasurementFile runs
  // either way.
  const bool ok = db->Open(MeasurementFilePath()) ? WriteHeader(*db, lines, error) : Fail(error, db->LastError());
  CloseMeasurementFile();
  return ok;
}

bool WriteFileGraphRange(QString* error) {
  auto db = std::make_shared<platform::Database>();
  DatabaseState.MeasFileDb = db;
  auto rs = std::make_shared<platform::Recordset>();
  DatabaseState.MeasFileRs = rs;
  const bool ok = db->Open(MeasurementFilePath()) ? PutGraphRange(*db, *rs, error) : Fail(error, db->LastError());
  // The recordset handle is dropped before the database it was opened on.
  DatabaseState.MeasFileRs.reset();
  DatabaseState.MeasFileDb.reset();
  return ok;
}
