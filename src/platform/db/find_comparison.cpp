/*
 * Compares stored cell values with a searched value for a recordset's find, without building SQL.
 * MakeNeedle converts the searched value once, by the column's type, into text, a number or a
 * date-time. Order then ranks each cell against that needle as -1, 0 or 1, or gives nothing when
 * the two cannot be compared, and Holds decides from that rank whether the parsed operator
 * matches. Booleans rank as numbers, true as -1 and false as 0, the way BOOLEAN columns store
 * them.
 */
#include "platform/db/find_comparison.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace platform::db_detail {

namespace {

bool IsText(const QVariant& value) {
  return value.metaType().id() == QMetaType::QString || value.metaType().id() == QMetaType::QChar;
}

bool IsNumber(const QVariant& value, double* number) {
  switch (value.metaType().id()) {
    case QMetaType::Bool:
      *number = value.toBool() ? -1.0 : 0.0;
      return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
      *number = value.toDouble();
      // NaN is refused here because Sign would rank it equal to any needle.
      return !std::isnan(*number);
    default:
      return false;
  }
}

// Gives 0 whenever neither operand is below the other, so a NaN operand would rank as equal;
// callers keep NaN out before calling it.
int Sign(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

std::optional<FindOp> ParseFindOp(const QString& text) {
  // Surrounding spaces are ignored, so " >= " parses, while "==" or "!=" give nothing.
  const QString op = text.trimmed();
  if (op == QLatin1String("=")) return FindOp::Equal;
  if (op == QLatin1String("<>")) return FindOp::NotEqual;
  if (op == QLatin1String("<")) return FindOp::Less;
  if (op == QLatin1String("<=")) return FindOp::LessEqual;
  if (op == QLatin1String(">")) return FindOp::Greater;
  if (op == QLatin1String(">=")) return FindOp::GreaterEqual;
  return std::nullopt;
}

bool Holds(FindOp op, int order) {
  switch (op) {
    case FindOp::Equal: return order == 0;
    case FindOp::NotEqual: return order != 0;
    case FindOp::Less: return order < 0;
    case FindOp::LessEqual: return order <= 0;
    case FindOp::Greater: return order > 0;
    case FindOp::GreaterEqual: return order >= 0;
  }
  // Reached only for a value outside the six enumerators.
  return false;
}

Needle MakeNeedle(const FieldDef& column, const QVariant& value) {
  Needle needle;
  // A null searched value leaves the needle as Nothing, which no cell is ordered against.
  if (value.isNull()) return needle;
  double number = 0;
  if (column.type == FieldType::Text || column.type == FieldType::Memo) {
    needle.kind = Needle::Kind::Text;
    // A float is written in its shortest form, so 0.1f searches as "0.1" rather than as all the
    // digits of its double value.
    needle.text = value.metaType().id() == QMetaType::Float
                      ? QString::number(value.toFloat(), 'g', QLocale::FloatingPointShortest)
                      : value.toString();
  } else if (column.type == FieldType::DateTime || value.metaType().id() == QMetaType::QDateTime ||
             value.metaType().id() == QMetaType::QDate) {
    needle.kind = Needle::Kind::Date;
    // A bare date searches as the start of that day; text is parsed as ISO-8601, and text that
    // does not parse leaves the needle as Nothing.
    if (value.metaType().id() == QMetaType::QDate) needle.date = value.toDate().startOfDay();
    else if (IsText(value)) needle.date = QDateTime::fromString(value.toString().trimmed(), Qt::ISODate);
    else needle.date = value.toDateTime();
    if (!needle.date.isValid()) needle.kind = Needle::Kind::Nothing;
  } else if (IsNumber(value, &number) || (IsText(value) && !value.toString().trimmed().isEmpty())) {
    if (IsText(value)) {
      bool ok = false;
      number = value.toString().trimmed().toDouble(&ok);
      if (!ok) {  // text searched in a column of another type: compared as text
        needle.kind = Needle::Kind::Text;
        needle.text = value.toString();
        return needle;
      }
    }
    needle.kind = Needle::Kind::Number;
    // A SINGLE column holds float32 values; the searched value is taken at that precision.
    needle.number = column.type == FieldType::Single ? double(float(number)) : number;
  }
  return needle;
}

std::optional<int> Order(const QVariant& cell, const Needle& needle) {
  if (cell.isNull()) return std::nullopt;
  switch (needle.kind) {
    case Needle::Kind::Text: {
      // A float cell is turned into the same shortest text the needle uses, so a stored 0.1f
      // matches a search for "0.1".
      if (cell.metaType().id() == QMetaType::Float) {
        return QString::number(cell.toFloat(), 'g', QLocale::FloatingPointShortest)
            .compare(needle.text, Qt::CaseInsensitive);
      }
      // Case is ignored: "abc" ranks equal to "ABC".
      const int order = cell.toString().compare(needle.text, Qt::CaseInsensitive);
      return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    case Needle::Kind::Number: {
      double number = 0;
      // Text cells that parse as numbers compare numerically; any other cell gives nothing, so
      // even "<>" does not match it.
      if (IsNumber(cell, &number)) return Sign(number, needle.number);
      if (IsText(cell)) {
        bool ok = false;
        number = cell.toString().trimmed().toDouble(&ok);
        if (ok) return Sign(number, needle.number);
      }
      return std::nullopt;
    }
    case Needle::Kind::Date: {
      // Only date-time cells compare; text holding a date is not parsed here.
      if (cell.metaType().id() != QMetaType::QDateTime) return std::nullopt;
      const QDateTime when = cell.toDateTime();
      return when < needle.date ? -1 : (needle.date < when ? 1 : 0);
    }
    case Needle::Kind::Nothing:
      break;
  }
  return std::nullopt;
}

// The order of a loaded cell against the needle; numbers are compared without making a QVariant.
std::optional<int> Order(const RowStore& rows, const Cell& cell, const Needle& needle) {
  // For a number needle the store's own numeric reading is tried first; a cell it does not read as
  // a number falls back to the general comparison.
  if (needle.kind == Needle::Kind::Number) {
    if (const std::optional<double> number = RowStore::Number(cell)) {
      if (std::isnan(*number)) return std::nullopt;
      return Sign(*number, needle.number);
    }
  }
  return Order(rows.Value(cell), needle);
}

}  // namespace platform::db_detail
