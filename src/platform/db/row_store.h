#pragma once
// Internal to the database layer: the loaded rows of a recordset, kept compactly. Numbers are
// held as numbers and text as UTF-8 bytes; a cell becomes a QVariant only when it is read, so
// loading a large table allocates nothing per cell.
#include "platform/db/field_type.h"

#include <QVariant>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3_stmt;

namespace platform::db_detail {

struct Cell {
  enum class Kind : std::uint8_t { Null, Whole, Single, Real, Text, Bytes, DateText, Object };
  union {
    qint64 whole;
    double real;
    float single;
    std::uint64_t at;  // Text, Bytes, DateText: offset in the byte pool; Object: its index
  };
  std::uint32_t size;  // bytes in the pool
  Kind kind;

  Cell() : whole(0), size(0), kind(Kind::Null) {}
};

class RowStore {
 public:
  explicit RowStore(int width = 0) : width_(width) {}

  int Width() const { return width_; }
  int Count() const { return width_ > 0 ? int(cells_.size() / size_t(width_)) : count_; }
  void Clear(int width);

  // Appends one row read from the statement's current result row: the recordset's columns
  // start at result column `first`, with the declared types given.
  void AppendRow(sqlite3_stmt* statement, int first, const std::vector<FieldType>& types);
  // Appends one row of values as the program sees them.
  void AppendRow(const std::vector<QVariant>& values);
  // Overwrites row `row` with the statement's result row, or with the values.
  void SetRow(int row, sqlite3_stmt* statement, int first, const std::vector<FieldType>& types);
  void SetRow(int row, const std::vector<QVariant>& values);
  void RemoveRow(int row);

  const Cell& At(int row, int column) const { return cells_[size_t(row) * size_t(width_) + size_t(column)]; }
  // The cell as the program sees it (see field_type.h); a value of a foreign kind keeps its kind.
  QVariant Value(const Cell& cell) const;
  QVariant Value(int row, int column) const { return Value(At(row, column)); }
  // The number of a cell that holds one (NaN included), without making a QVariant.
  static std::optional<double> Number(const Cell& cell);

 private:
  Cell Read(sqlite3_stmt* statement, int column, FieldType type);
  Cell FromVariant(const QVariant& value);
  Cell Pooled(Cell::Kind kind, const void* bytes, int size);

  int width_;
  int count_ = 0;  // rows of a recordset without columns
  std::vector<Cell> cells_;  // row-major
  std::string pool_;
  std::vector<QVariant> objects_;
};

}  // namespace platform::db_detail
