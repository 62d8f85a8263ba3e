#pragma once
// Internal to the database layer: how a recordset's find compares a stored value with the
// value searched for (FindFirst, FindNext, FindLast, FindPrevious), never through SQL text.
#include "platform/db/field_type.h"
#include "platform/db/row_store.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace platform::db_detail {

enum class FindOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// The comparison named by "=", "<>", "<", "<=", ">" or ">="; nothing for any other text.
std::optional<FindOp> ParseFindOp(const QString& text);
// Whether a value ordered `order` (-1 below, 0 equal, 1 above the searched value) matches.
bool Holds(FindOp op, int order);

// The value searched for, prepared once for the column it is compared with.
struct Needle {
  enum class Kind { Text, Number, Date, Nothing } kind = Kind::Nothing;
  QString text;
  double number = 0;
  QDateTime date;
};

// The searched value taken as the column's type compares it: as text, as a number (at float32
// precision in a SINGLE column), as a date, or as nothing that any value matches.
Needle MakeNeedle(const FieldDef& column, const QVariant& value);

// The order of a value against the needle; nothing when they cannot be compared (a null cell).
std::optional<int> Order(const QVariant& cell, const Needle& needle);
// The order of a loaded cell against the needle; numbers are compared without making a QVariant.
std::optional<int> Order(const RowStore& rows, const Cell& cell, const Needle& needle);

}  // namespace platform::db_detail
