/*
 * Opens a limit line's points from the main database, and fills the optional reason when they
 * cannot be read.
 */
#include "storage/main_limit_points.h"

#include "core/records/records.h"
#include "platform/db/recordset.h"
#include "storage/definition_tables.h"

bool OpenMainLimitPoints(platform::Recordset& rs, int32_t limitNr, QString* reason) {
  if (!DatabaseState.MainDb) {
    if (reason) *reason = QStringLiteral("The main database is not open");
    return false;
  }
  if (definitions::OpenPoints(rs, *DatabaseState.MainDb, definitions::LimitTables(), limitNr)) return true;
  // The recordset's own error text is preferred; an empty one becomes a general message.
  if (reason) *reason = rs.LastError().isEmpty() ? QStringLiteral("The limit line could not be read") : rs.LastError();
  return false;
}
