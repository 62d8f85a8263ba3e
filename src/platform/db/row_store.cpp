/*
 * Holds rows compactly, row-major, width_ cells to a row. A cell keeps numbers inline, keeps text
 * and blob bytes as an offset and length into pool_, and keeps any other QVariant as an index into
 * objects_. Read builds a cell from a statement column, choosing its kind by declared type and
 * then by storage class. FromVariant builds one from a program value, and Value turns a cell back
 * into a QVariant. The pool and the object list only grow until Clear; cells that are overwritten
 * or removed leave their bytes behind.
 */
#include "platform/db/row_store.h"

#include <QDateTime>
#include <sqlite3.h>

#include <limits>

namespace platform::db_detail {
namespace {

// Decides whether a whole number reads back as int or as qint64.
bool FitsInt(qint64 number) {
  return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

}  // namespace

// Emptying the pool and the objects also makes every offset held by an earlier cell meaningless.
void RowStore::Clear(int width) {
  width_ = width;
  count_ = 0;
  cells_.clear();
  pool_.clear();
  objects_.clear();
}

Cell RowStore::Pooled(Cell::Kind kind, const void* bytes, int size) {
  Cell cell;
  cell.kind = kind;
  // The offset is taken before appending. A size of 0 appends nothing and reads back empty.
  cell.at = pool_.size();
  cell.size = std::uint32_t(size);
  if (size > 0) pool_.append(static_cast<const char*>(bytes), size_t(size));
  return cell;
}

Cell RowStore::Read(sqlite3_stmt* statement, int column, FieldType type) {
  Cell cell;
  const int storage = sqlite3_column_type(statement, column);
  if (storage == SQLITE_NULL) return cell;
  auto text = [&](Cell::Kind kind) {
    // sqlite3_column_text is called before sqlite3_column_bytes, so the byte count is that of the
    // UTF-8 text.
    const unsigned char* bytes = sqlite3_column_text(statement, column);
    if (!bytes) {  // out of memory: an empty value, as before
      Cell empty;
      empty.kind = Cell::Kind::Object;
      empty.at = objects_.size();
      objects_.emplace_back(QString());
      return empty;
    }
    return Pooled(kind, bytes, sqlite3_column_bytes(statement, column));
  };
  // The declared type is tried first: SINGLE and DOUBLE turn integer storage into floating point,
  // and DATETIME is taken only from text. Anything else falls to the storage switch, so an integer
  // in a TEXT column is read as its text, "42".
  switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
      return text(Cell::Kind::Text);
    case FieldType::Single:
      if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
        cell.kind = Cell::Kind::Single;
        // An 8-byte 0.1 becomes 0.1f, the same value a float written to the column holds.
        cell.single = float(sqlite3_column_double(statement, column));
        return cell;
      }
      break;
    case FieldType::Double:
      if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
        cell.kind = Cell::Kind::Real;
        cell.real = sqlite3_column_double(statement, column);
        return cell;
      }
      break;
    case FieldType::DateTime:
      if (storage == SQLITE_TEXT) return text(Cell::Kind::DateText);
      break;
    default:
      break;
  }
  switch (storage) {
    case SQLITE_INTEGER:
      cell.kind = Cell::Kind::Whole;
      cell.whole = sqlite3_column_int64(statement, column);
      return cell;
    case SQLITE_FLOAT:
      cell.kind = Cell::Kind::Real;
      cell.real = sqlite3_column_double(statement, column);
      return cell;
    case SQLITE_BLOB: {
      const void* bytes = sqlite3_column_blob(statement, column);
      // A zero-length blob can give a null pointer; its size is then taken as 0.
      return Pooled(Cell::Kind::Bytes, bytes, bytes ? sqlite3_column_bytes(statement, column) : 0);
    }
    default:
      return text(Cell::Kind::Text);
  }
}

Cell RowStore::FromVariant(const QVariant& value) {
  Cell cell;
  switch (value.metaType().id()) {
    case QMetaType::UnknownType:
      return cell;
    case QMetaType::Int:
      cell.kind = Cell::Kind::Whole;
      cell.whole = value.toInt();
      return cell;
    case QMetaType::LongLong:
      // For example, a LongLong 5 is kept as an Object and reads back as LongLong.
      if (!FitsInt(value.toLongLong())) {  // a smaller one reads back as int
        cell.kind = Cell::Kind::Whole;
        cell.whole = value.toLongLong();
        return cell;
      }
      break;
    case QMetaType::Float:
      cell.kind = Cell::Kind::Single;
      cell.single = value.toFloat();
      return cell;
    case QMetaType::Double:
      cell.kind = Cell::Kind::Real;
      cell.real = value.toDouble();
      return cell;
    default:
      break;
  }
  // Strings, dates, booleans and any other type are stored whole in objects_.
  cell.kind = Cell::Kind::Object;
  cell.at = objects_.size();
  objects_.push_back(value);
  return cell;
}

void RowStore::AppendRow(sqlite3_stmt* statement, int first, const std::vector<FieldType>& types) {
  // With no columns there are no cells, so count_ alone counts the rows.
  if (width_ == 0) ++count_;
  // types must hold width_ entries; column c is read from result column c + first.
  for (int c = 0; c < width_; ++c) cells_.push_back(Read(statement, c + first, types[size_t(c)]));
}

void RowStore::AppendRow(const std::vector<QVariant>& values) {
  if (width_ == 0) ++count_;
  for (int c = 0; c < width_; ++c) cells_.push_back(FromVariant(values[size_t(c)]));
}

void RowStore::SetRow(int row, sqlite3_stmt* statement, int first, const std::vector<FieldType>& types) {
  for (int c = 0; c < width_; ++c) {
    // The row must already exist. The pool bytes of the old cells stay in the pool.
    cells_[size_t(row) * size_t(width_) + size_t(c)] = Read(statement, c + first, types[size_t(c)]);
  }
}

void RowStore::SetRow(int row, const std::vector<QVariant>& values) {
  for (int c = 0; c < width_; ++c) cells_[size_t(row) * size_t(width_) + size_t(c)] = FromVariant(values[size_t(c)]);
}

void RowStore::RemoveRow(int row) {
  if (width_ == 0) {
    --count_;
    return;
  }
  const auto first = cells_.begin() + ptrdiff_t(row) * width_;
  // Later rows move up one, so every row index after this one drops by one.
  cells_.erase(first, first + width_);
}

QVariant RowStore::Value(const Cell& cell) const {
  switch (cell.kind) {
    case Cell::Kind::Null:
      return QVariant();
    case Cell::Kind::Whole:
      // For example, 3000000000 is above the int range and comes back as qint64.
      if (FitsInt(cell.whole)) return int(cell.whole);
      return cell.whole;
    case Cell::Kind::Single:
      return cell.single;
    case Cell::Kind::Real:
      return cell.real;
    case Cell::Kind::Text:
      return QString::fromUtf8(pool_.data() + cell.at, qsizetype(cell.size));
    case Cell::Kind::Bytes:
      if (cell.size == 0) return QByteArray();
      return QByteArray(pool_.data() + cell.at, qsizetype(cell.size));
    case Cell::Kind::DateText: {
      const QString text = QString::fromUtf8(pool_.data() + cell.at, qsizetype(cell.size));
      const QDateTime when = QDateTime::fromString(text, Qt::ISODate);
      // Text that is not an ISO date comes back unchanged as a QString.
      return when.isValid() ? QVariant(when) : QVariant(text);
    }
    case Cell::Kind::Object:
      return objects_[size_t(cell.at)];
  }
  return QVariant();
}

// Text and Object cells give no number, even when they hold digits.
std::optional<double> RowStore::Number(const Cell& cell) {
  switch (cell.kind) {
    case Cell::Kind::Whole: return double(cell.whole);
    case Cell::Kind::Single: return double(cell.single);
    case Cell::Kind::Real: return cell.real;
    default: return std::nullopt;
  }
}

}  // namespace platform::db_detail
