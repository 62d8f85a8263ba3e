#pragma once
// Internal to the database layer: the SQLite connection shared by a Database and the recordsets
// opened on it, so a recordset that outlives its database fails cleanly instead of crashing.
#include <QString>
#include <QVariant>
#include <chrono>
#include <cstdint>

#include "platform/db/lock_wait.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db_detail {

struct Connection {
  Connection();
  sqlite3* db = nullptr;  // null once closed
  bool readOnly = false;
  // Tells this opening of a file from every other one, also from a later one at the same address.
  const uint64_t serial;
  // "PRAGMA data_version", kept prepared: it is asked before every trace read.
  sqlite3_stmt* dataVersion = nullptr;
  int64_t lastDataVersion = -1;  // its value when last read; -1 before
  // How an operation waits for another connection's lock (platform/db/lock_wait.h).
  int busyTimeoutMs = 0;
  LockWait lockWait = LockWait::Full;
  bool lockWaitRanOut = false;  // a wait has run out since LockWait::Once was set
  std::chrono::steady_clock::time_point lockWaitStart;

  ~Connection() { Close(); }
  bool IsOpen() const { return db != nullptr; }
  // Closes at once; statements still held by recordsets keep the handle alive until finalized.
  void Close();
};

// Makes the connection wait for another connection's lock as its LockWait says, at most
// `timeoutMs` milliseconds.
void InstallLockWait(Connection& connection, int timeoutMs);

// Binds one value to parameter index (1-based): null, whole numbers, floating point, text,
// bytes; true is bound as -1 and false as 0, date-times as ISO-8601 text. Returns the SQLite code.
int BindValue(sqlite3_stmt* statement, int index, const QVariant& value);

// Binds all values in order; on failure *error holds the reason.
bool BindValues(sqlite3_stmt* statement, const QVariantList& values, QString* error);

// The text of the connection's last error.
QString ErrorText(sqlite3* db);

}  // namespace platform::db_detail
