#pragma once
#include "platform/db/field_type.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace platform {

class Database;

// A forward-only pass over the rows of a query, each read straight from the database as it is
// reached; nothing is loaded or kept. For drawing or printing many rows where a Recordset would
// hold them all. Values read as a Recordset over the same query reads them (a SINGLE column
// gives its float32 value, a null field an invalid QVariant); field names are matched without
// regard to case. The database must stay open while the rows are read.
class RowReader {
 public:
  RowReader();
  ~RowReader();
  RowReader(RowReader&& other) noexcept;
  RowReader& operator=(RowReader&& other) noexcept;

  // sql: one SELECT statement whose '?' parameters take values in order. Before the first
  // Next() there is no current row. An open reader is closed first.
  [[nodiscard]] bool Open(Database& database, const QString& sql, const QVariantList& values = {});
  void Close();
  bool IsOpen() const;

  // Moves to the next row; false at the end, and on a failure (then LastError() says why).
  // Once at the end the reader stays there.
  [[nodiscard]] bool Next();
  bool HasRow() const;

  QStringList FieldNames() const;
  // The column of a field name, or -1; look the name up once and read each row by index.
  int FieldIndex(const QString& name) const;
  FieldDef FieldDefinition(int index) const;  // type Other for a computed column
  // The current row's value at a column; invalid for a null, a bad index or no row.
  QVariant Field(int index) const;
  // The value when it is a number (NaN included), without making a QVariant; empty for null,
  // text, dates, bytes, a bad index or no row.
  std::optional<double> FieldNumber(int index) const;
  // Whether the field is empty (null); false for a bad index or no row.
  bool FieldIsNull(int index) const;

  // The reason of the last failure; empty after a call that succeeded.
  QString LastError() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace platform
