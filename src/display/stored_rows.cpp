#include "display/stored_rows.h"

#include <QStringList>

#include "core/conversions.h"
#include "platform/db/database.h"

namespace {

// The file's columns as the program names them; files spell them in several ways.
const std::array<QString, kStoredColumns>& LevelColumnNames() {
  static const std::array<QString, kStoredColumns> names = {
      QStringLiteral("sample_dbmw"), QStringLiteral("average_dbmw"),
      QStringLiteral("maxhold_dbmw"), QStringLiteral("qpeak_dbmw"),
      QStringLiteral("memory_dbmw"), QStringLiteral("ambient_h_dbmw"),
      QStringLiteral("ambient_v_dbmw")};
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
  const QString table = QStringLiteral("measurement");
  const QStringList present = file.ColumnNames(table);
  // Only the columns drawn are selected: sorting and reading the others costs as much again.
  QStringList selected;
  QString frequency = ColumnAsSpelled(present, QStringLiteral("frequency"));
  if (!frequency.isEmpty()) selected << frequency;
  std::array<QString, kStoredColumns> levels;
  for (int c = 0; c < kStoredColumns; ++c) {
    levels[size_t(c)] = ColumnAsSpelled(present, LevelColumnNames()[size_t(c)]);
    if (!levels[size_t(c)].isEmpty()) selected << levels[size_t(c)];
  }
  QStringList quoted;
  for (const QString& name : selected) quoted << platform::QuoteIdentifier(name);
  if (quoted.isEmpty()) quoted << QStringLiteral("1");
  // Without a frequency column the ordering fails, and the file is not read.
  if (!rows_.Open(file, QStringLiteral("select %1 from measurement order by frequency").arg(quoted.join(u", "))))
    return false;

  platform::RowReader count;
  if (!count.Open(file, QStringLiteral("select count(*) from measurement")) || !count.Next()) return false;
  count_ = static_cast<int64_t>(count.FieldNumber(0).value_or(0));

  frequency_ = frequency.isEmpty() ? -1 : rows_.FieldIndex(frequency);
  for (int c = 0; c < kStoredColumns; ++c)
    columns_[size_t(c)] = levels[size_t(c)].isEmpty() ? -1 : rows_.FieldIndex(levels[size_t(c)]);
  running_ = StoredPoint();
  return true;
}

bool StoredRows::Next(StoredPoint& point) {
  if (!rows_.Next()) return false;
  // A field's number; empty when the field is missing, empty or holds no number.
  auto number = [this](int column) -> std::optional<double> {
    if (column < 0) return std::nullopt;
    if (const std::optional<double> n = rows_.FieldNumber(column)) return n;
    const QVariant v = rows_.Field(column);  // text, or a foreign kind
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double n = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return n;
  };
  if (const std::optional<double> f = number(frequency_)) {
    if (const std::optional<float> single = CSngChecked(*f)) running_.frequency = *single;
  }
  for (int c = 0; c < kStoredColumns; ++c) {
    const std::optional<double> level = number(columns_[size_t(c)]);
    if (!level) continue;
    if (const std::optional<int16_t> count = CIntChecked(*level * 2.5)) running_.level[size_t(c)] = *count;
  }
  point = running_;
  return true;
}
