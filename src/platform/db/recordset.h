#pragma once
#include "platform/db/field_type.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace platform {

class Database;

// The rows of a query or a table, loaded when opened, with a current row that moves and can be
// searched, and that can be edited, added and deleted.
//
// Positions: after opening, the first row is current; an empty recordset is at its end and its
// beginning at once. MoveNext past the last row reaches the end (Eof), MovePrevious before the
// first the beginning (Bof); there is no current row there.
//
// Writing: a recordset over a table, or over a SELECT of plain columns of one table, is
// updatable; one over a join, an aggregate, DISTINCT or computed columns is read-only and its
// write calls fail saying so. Edit or AddNew starts a change, SetField checks each value against
// its column's type (range, width) and refuses what does not fit, Update writes the change and
// CancelUpdate drops it. Moving or searching drops a pending change. After AddNew/Update the row
// that was current stays current; the new row is the last one. After Delete there is no current
// row until the next move; MoveNext then reaches the row after the deleted one.
//
// Field names are matched without regard to case. A null field reads as an invalid QVariant.
// Text is compared literally (no wildcards) and without regard to case, also beyond ASCII;
// numbers are compared as numbers, and a value searched in a SINGLE column is first rounded
// to float32, so a float stored there is found again by equality.
class Recordset {
 public:
  enum class EditMode { None, Edit, Add };

  Recordset();
  ~Recordset();
  Recordset(Recordset&& other) noexcept;
  Recordset& operator=(Recordset&& other) noexcept;

  // source: a SELECT statement whose '?' parameters take values in order, or a table name.
  // An open recordset is closed first.
  [[nodiscard]] bool Open(Database& database, const QString& source, const QVariantList& values = {});
  // Open for rows that are only read: the same rows, read-only, without looking at the table's
  // definition (what an updatable recordset needs costs several times the query itself).
  [[nodiscard]] bool OpenSnapshot(Database& database, const QString& source, const QVariantList& values = {});
  void Close();
  bool IsOpen() const;
  bool IsUpdatable() const;
  QString TableName() const;  // the table that updates write to; empty when read-only

  int RecordCount() const;
  bool Eof() const;
  bool Bof() const;
  int Position() const;  // index of the current row, or -1 when there is none
  // Each move returns whether a row is current afterwards.
  bool MoveFirst();
  bool MoveLast();
  bool MoveNext();
  bool MovePrevious();
  bool MoveTo(int row);

  QStringList FieldNames() const;
  bool HasField(const QString& name) const;
  FieldDef FieldDefinition(const QString& name) const;  // type Other for a computed column
  // The current row's value (during Edit/AddNew the pending value); invalid without a row.
  QVariant Field(const QString& name) const;
  // The column of a field name (as Field(name) finds it), or -1; for reading many rows, look
  // the name up once and read each row by index.
  int FieldIndex(const QString& name) const;
  // Field(name) by column index (0 to FieldNames().size() - 1); invalid for another index.
  QVariant Field(int index) const;
  // Field(index) when it holds a number (a whole number or floating point, NaN included),
  // without making a QVariant; empty for null, text, dates, bytes, a bad index or no row.
  std::optional<double> FieldNumber(int index) const;
  // The value, or fallback when it is null, missing or there is no current row.
  QVariant FieldOr(const QString& name, const QVariant& fallback) const;
  // The value of any loaded row, for views over the recordset.
  QVariant Value(int row, const QString& name) const;
  // Value(row, name) by column index (see FieldIndex).
  QVariant Value(int row, int column) const;

  // Searches for a row whose field compares with value by op: "=", "<>", "<", "<=", ">", ">=".
  // A null field matches nothing. Found: that row becomes current. Not found: NoMatch() and
  // the current row stays. FindNext/FindPrevious start after/before the current row.
  [[nodiscard]] bool FindFirst(const QString& field, const QString& op, const QVariant& value);
  [[nodiscard]] bool FindNext(const QString& field, const QString& op, const QVariant& value);
  [[nodiscard]] bool FindLast(const QString& field, const QString& op, const QVariant& value);
  [[nodiscard]] bool FindPrevious(const QString& field, const QString& op, const QVariant& value);
  bool NoMatch() const;

  [[nodiscard]] bool Edit();
  [[nodiscard]] bool AddNew();
  [[nodiscard]] bool SetField(const QString& name, const QVariant& value);
  [[nodiscard]] bool Update();
  void CancelUpdate();
  [[nodiscard]] bool Delete();
  EditMode Mode() const;

  // The reason of the last failure; empty after a call that succeeded.
  QString LastError() const;

 private:
  bool OpenRows(Database& database, const QString& source, const QVariantList& values, bool updatable);

  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace platform
