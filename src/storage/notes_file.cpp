/*
 * Opens the measurement file on display, rewrites the notes and headline of its first Settings row
 * and closes the file again, returning the message to show when that fails.
 */
#include "storage/notes_file.h"

#include <memory>

#include "core/records/records.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "storage/measurement_tables.h"
#include "storage/settings_row.h"

QString WriteNotesToFile() {
  DatabaseStateRecord& dbs = DatabaseState;
  TraceStoreRecord& ts = TraceStore;
  const QString path = ts.MeasFilePath.TrimmedRight();
  auto db = std::make_shared<platform::Database>();
  auto rs = std::make_shared<platform::Recordset>();
  // The handles sit in DatabaseState while the write runs and are reset at the end on every path,
  // so they never outlive the call.
  dbs.MeasFileDb = db;
  dbs.MeasFileRs = rs;
  QString problem;
  if (!db->Open(path) || !OpenSettingsRows(*db, *rs)) {
    problem = QStringLiteral("The notes could not be written: the file %1 cannot be opened.").arg(path);
  } else if (!rs->MoveFirst()) {
    problem = QStringLiteral("The notes could not be written: the file %1 has no settings.").arg(path);
  } else {
    if (ts.Headline.TrimmedRight().trimmed().isEmpty()) ts.Headline = TestDefinition.TestName.Padded();
    const bool written = rs->Edit() && PutNotes(*rs) && rs->Update();
    if (!written) {
      rs->CancelUpdate();
      problem = QStringLiteral("The notes could not be written to the file %1.").arg(path);
    }
  }
  dbs.MeasFileRs.reset();
  dbs.MeasFileDb.reset();
  return problem;
}
