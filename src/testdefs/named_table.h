#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace platform {
class Database;
class Recordset;
}  // namespace platform

// The one way into the main database's definition tables `test` and `config`: rows are found by
// their name field, whose value is compared literally (no wildcards) and without regard to case;
// every value is bound, never spliced into SQL. Each change (add, copy, delete, set fields) is
// one transaction and either happens completely or not at all.

// A table whose rows are found by a name field.
struct NamedTableLayout {
  QString table;
  QString nameField;
  QStringList copiedFields;  // what a copy writes into an existing row, in this order
};

enum class AddRowOutcome {
  Added,
  EmptyName,  // the trimmed name is empty: nothing added
  Exists,     // a row of that name exists: nothing added
  Failed,     // the table cannot be read or written
};

// The name of every row, in the table's own order (nothing sorted); a row without a name gives "".
// Empty when the table cannot be read.
QStringList NamedRowNames(platform::Database& db, const NamedTableLayout& layout);

// Opens all rows of the table (updatable, in the table's own order) and makes the first row whose
// name equals `name` as a whole current. False when no row matches (the rows stay open, the
// first current) or the table cannot be read (rows closed; their LastError() says why).
bool FindNamedRow(platform::Database& db, const NamedTableLayout& layout, const QString& name, platform::Recordset& rows);

// Whether a row's name equals `name` as a whole; nothing when the table cannot be read, and
// `error` then says why.
std::optional<bool> HasNamedRow(platform::Database& db, const NamedTableLayout& layout, const QString& name,
                                QString* error = nullptr);

// Adds a row holding only the trimmed name; every other field takes the table's default. When
// it fails, `error` says why.
AddRowOutcome AddNamedRow(platform::Database& db, const NamedTableLayout& layout, const QString& name,
                          QString* error = nullptr);

// Sets the copied fields of the row `to` to the values of the row `from`, empty values
// included; `to` keeps its name and every field not copied. False, changing nothing, when either
// row is missing, a value does not fit or the database refuses; `error` then says why.
bool CopyNamedRow(platform::Database& db, const NamedTableLayout& layout, const QString& from, const QString& to,
                  QString* error = nullptr);

// Deletes the first row of that name; false when there is none or it cannot be deleted, and
// `error` then says why.
bool DeleteNamedRow(platform::Database& db, const NamedTableLayout& layout, const QString& name,
                    QString* error = nullptr);

// Sets fields of the first row of that name and stores it; false, changing nothing, when the
// row is missing, a field is not one of the table's, a value does not fit its column or the
// database refuses the change; `error` then says why.
bool SetNamedRowFields(platform::Database& db, const NamedTableLayout& layout, const QString& name,
                       const QList<QPair<QString, QVariant>>& values, QString* error = nullptr);
