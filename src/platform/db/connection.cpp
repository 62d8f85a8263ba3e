/*
 * Manages the lifetime of the SQLite connection that a Database and its recordsets share, and
 * turns QVariant values into SQLite parameter bindings. Each Connection takes a fresh serial from
 * a process-wide counter. Close finalizes the cached data_version statement before releasing the
 * handle. BindValue picks an SQLite binding for each Qt type, and BindValues checks the parameter
 * count before binding each value in order, reporting failures through ErrorText.
 */
#include "platform/db/connection.h"

#include "platform/db/field_type.h"

#include <QDateTime>
#include <sqlite3.h>

namespace platform::db_detail {

namespace {
// Counts the Connections built in this process; serials start at 1, so 0 never names a connection.
uint64_t lastSerial = 0;
}  // namespace

Connection::Connection() : serial(++lastSerial) {}

void Connection::Close() {
  // The cached statement is finalized before the close, since sqlite3_close_v2 keeps the handle
  // alive until its statements are gone.
  sqlite3_finalize(dataVersion);
  dataVersion = nullptr;
  if (db) {
    // Statements that outlive the handle wait for no lock: this connection may be gone by then.
    sqlite3_busy_handler(db, nullptr, nullptr);
    sqlite3_close_v2(db);
  }
  db = nullptr;
}

int BindValue(sqlite3_stmt* statement, int index, const QVariant& value) {
  if (value.isNull()) return sqlite3_bind_null(statement, index);
  switch (value.metaType().id()) {
    case QMetaType::Bool:
      // Booleans follow the files' convention of -1 for true rather than 1.
      return sqlite3_bind_int64(statement, index, value.toBool() ? -1 : 0);
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::Long:
    case QMetaType::LongLong:
      return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
      const qulonglong number = value.toULongLong();
      // Values above the int64 range are bound as a double and lose their low digits:
      // 18446744073709551615 binds as about 1.8446744073709552e19.
      if (number > qulonglong(std::numeric_limits<qint64>::max()))
        return sqlite3_bind_double(statement, index, double(number));
      return sqlite3_bind_int64(statement, index, qint64(number));
    }
    case QMetaType::Float:
    case QMetaType::Double:
      return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
      const QByteArray bytes = value.toByteArray();
      // SQLITE_TRANSIENT makes SQLite copy the bytes, because the local array is freed when the
      // function returns.
      return sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime:
      return BindValue(statement, index, value.toDateTime().toString(QString::fromLatin1(kDateTimeFormat)));
    case QMetaType::QDate:
      return BindValue(statement, index,
                       value.toDate().startOfDay().toString(QString::fromLatin1(kDateTimeFormat)));
    default: {
      const QByteArray text = value.toString().toUtf8();
      return sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
    }
  }
}

bool BindValues(sqlite3_stmt* statement, const QVariantList& values, QString* error) {
  const int expected = sqlite3_bind_parameter_count(statement);
  // A count mismatch fails before anything is bound: one value for "WHERE a = ? AND b = ?" yields
  // "takes 2 values, 1 given".
  if (expected != values.size()) {
    *error = QStringLiteral("The statement takes %1 values, %2 given").arg(expected).arg(values.size());
    return false;
  }
  for (int i = 0; i < values.size(); ++i) {
    // Parameters are 1-based in SQLite, so list element i goes to index i + 1.
    if (BindValue(statement, i + 1, values[i]) != SQLITE_OK) {
      *error = ErrorText(sqlite3_db_handle(statement));
      return false;
    }
  }
  return true;
}

QString ErrorText(sqlite3* db) {
  return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("The database is not open");
}

}  // namespace platform::db_detail
