#pragma once
#include <QString>
#include <functional>

namespace platform {
class Database;
class Recordset;
}  // namespace platform

// Every value the user types or chooses in an editor goes into the database at once. When the
// database refuses it, the window shows the stored value again and then says, in one message
// under the window's caption, that the value was not stored: what the window shows is always
// what is stored.
//
// `store` writes and, when it fails, gives the database's reason. A failure without a reason
// means there was nothing to write to (no row shown): then nothing is shown again and nothing
// said. False when the value was not stored. The window may have been closed while the message
// was open, so after false the caller leaves the window alone.
bool StoreOrShowStored(const QString& caption, const std::function<bool(QString* error)>& store,
                       const std::function<void()>& showStored);

// The text that says a value was not stored: "Database is busy: the value was not stored" while
// another program holds the database, otherwise the database's reason.
QString NotStoredText(const QString& error);

// Why a window has no rows to write into although it read them when it opened or was last
// activated: its database did not open (missing, not a database, held by another program) or
// its rows could not be read. A window that shows nothing for that reason refuses what the
// user gives it, as a window whose row was refused does.
QString RowsNotReadReason(const platform::Database& db, const platform::Recordset& rows);
