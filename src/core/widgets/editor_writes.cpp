#include "core/widgets/editor_writes.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/prompts.h"

QString NotStoredText(const QString& error) {
  if (platform::IsBusyError(error)) return QStringLiteral("Database is busy: the value was not stored");
  return QStringLiteral("The value was not stored: ") + error;
}

QString RowsNotReadReason(const platform::Database& db, const platform::Recordset& rows) {
  // A database that did not open keeps the reason; a call made on it since says it is not open.
  QString reason = db.IsOpen() ? rows.LastError() : db.LastError();
  if (reason.isEmpty()) reason = db.IsOpen() ? QStringLiteral("The rows could not be read")
                                             : QStringLiteral("The database is not open");
  return reason;
}

bool StoreOrShowStored(const QString& caption, const std::function<bool(QString* error)>& store,
                       const std::function<void()>& showStored) {
  QString error;
  if (store(&error)) return true;
  if (error.isEmpty()) return false;
  // The window is put right first: the message may end with the window closed.
  showStored();
  platform::MsgBox(NotStoredText(error), platform::MsgBoxButtons::Ok, caption);
  return false;
}
