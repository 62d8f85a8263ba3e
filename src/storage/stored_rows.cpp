#include "storage/stored_rows.h"

#include <QStringList>

#include <cmath>
#include <limits>

#include "core/conversions.h"
#include "platform/db/database.h"
#include "storage/measurement_tables.h"

namespace {

namespace mc = measurement_columns;

// The file's columns as the program names them; files spell them in several ways.
const std::array<QString, kStoredColumns>& LevelColumnNames() {
  static const std::array<QString, kStoredColumns> names = {mc::Sample, mc::Average,  mc::Maxhold, mc::QPeak,
                                                            mc::Memory, mc::AmbientH, mc::AmbientV};
  return names;
}

// The file's own spelling of a column, or empty when it has none.
QString ColumnAsSpelled(const QStringList& columns, const QString& name) {
  for (const QString& column : columns) {
    if (column.compare(name, Qt::CaseInsensitive) == 0) return column;
  }
  return QString();
}

}  // namespace

bool StoredRows::Open(platform::Database& file) {
  const QStringList present = file.ColumnNames(kMeasurementTable);
  // Only the columns drawn are selected: reading the others costs as much again.
  QStringList selected;
  const QString frequency = ColumnAsSpelled(present, mc::Frequency);
  if (!frequency.isEmpty()) selected << frequency;
  std::array<QString, kStoredColumns> levels;
  for (int c = 0; c < kStoredColumns; ++c) {
    levels[size_t(c)] = ColumnAsSpelled(present, LevelColumnNames()[size_t(c)]);
    if (!levels[size_t(c)].isEmpty()) selected << levels[size_t(c)];
  }
  auto findColumns = [&] {
    frequency_ = rows_.FieldIndex(frequency);
    for (int c = 0; c < kStoredColumns; ++c)
      columns_[size_t(c)] = levels[size_t(c)].isEmpty() ? -1 : rows_.FieldIndex(levels[size_t(c)]);
  };
  running_ = StoredPoint();
  held_.clear();
  nextHeld_ = 0;
  error_.clear();
  auto fail = [this](const QString& error) {
    error_ = error;
    return false;
  };
  // Without a frequency column the file is not read.
  if (frequency.isEmpty()) return fail(file.LastError());
  if (!OpenColumnsOfRows(file, selected, false, rows_)) return fail(rows_.LastError());
  findColumns();
  fromHeld_ = HoldStoredOrder();
  if (fromHeld_) {
    count_ = static_cast<int64_t>(held_.size());
    rows_.Close();
    return true;
  }
  held_ = std::vector<StoredRow>();
  // Rows out of order: the database sorts them; rows of one frequency stay in stored order.
  if (!OpenColumnsOfRows(file, selected, true, rows_)) return fail(rows_.LastError());
  findColumns();
  QString error;
  const std::optional<int64_t> count = CountMeasurementRows(file, &error);
  if (!count) return fail(error);
  count_ = *count;
  return true;
}

std::optional<double> StoredRows::ReadRow(StoredRow& row) const {
  // A field's number; empty when the field is missing, empty or holds no number.
  auto number = [this](int column) -> std::optional<double> {
    if (column < 0) return std::nullopt;
    if (const std::optional<double> n = rows_.FieldNumber(column)) return n;
    if (rows_.FieldIsNull(column)) return std::nullopt;
    const QVariant v = rows_.Field(column);  // text, or a foreign kind
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double n = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return n;
  };
  row.present = 0;
  const std::optional<double> f = number(frequency_);
  if (f) {
    if (const std::optional<float> single = CSngChecked(*f)) {
      row.frequency = *single;
      row.present |= kFrequencyPresent;
    }
  }
  for (int c = 0; c < kStoredColumns; ++c) {
    const std::optional<double> level = number(columns_[size_t(c)]);
    if (!level) continue;
    if (const std::optional<int16_t> count = CIntChecked(*level * 2.5)) {
      row.level[size_t(c)] = *count;
      row.present |= static_cast<uint8_t>(1u << c);
    }
  }
  return f;
}

bool StoredRows::HoldStoredOrder() {
  double last = -std::numeric_limits<double>::infinity();
  StoredRow row{};
  while (rows_.Next()) {
    // Only a stored number orders as a number (no text, no empty field).
    if (!rows_.FieldNumber(frequency_)) return false;
    const std::optional<double> f = ReadRow(row);
    if (!f || std::isnan(*f) || *f < last) return false;
    last = *f;
    held_.push_back(row);
  }
  return rows_.LastError().isEmpty();
}

void StoredRows::Apply(const StoredRow& row) {
  if (row.present & kFrequencyPresent) running_.frequency = row.frequency;
  for (int c = 0; c < kStoredColumns; ++c) {
    if (row.present & (1u << c)) running_.level[size_t(c)] = row.level[size_t(c)];
  }
}

bool StoredRows::Next(StoredPoint& point) {
  StoredRow row{};
  if (fromHeld_) {
    if (nextHeld_ >= held_.size()) return false;
    Apply(held_[nextHeld_++]);
  } else {
    if (!rows_.Next()) return false;
    ReadRow(row);
    Apply(row);
  }
  point = running_;
  return true;
}
