#include "storage/measurement_tables.h"

#include <cmath>
#include <limits>

#include "core/conversions.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/row_reader.h"
#include "storage/settings_row.h"
#include "storage/value_into_field.h"

using platform::FieldType;
namespace rc = measurement_columns;

namespace {

// A line's two columns in the Limitlines table.
struct LineColumns {
  platform::FieldDef frequency;
  platform::FieldDef level;
};

const LineColumns& ColumnsOf(LimitLineKind line) {
  static const LineColumns average{{QStringLiteral("avefreq"), FieldType::Single, 0},
                                   {rc::Average, FieldType::Single, 0}};
  static const LineColumns peak{{QStringLiteral("maxfreq"), FieldType::Single, 0},
                                {rc::Maxhold, FieldType::Single, 0}};
  return line == LimitLineKind::Peak ? peak : average;
}

// Ascending frequency, rows of one frequency in their stored order; without the row order where
// the table has none to give.
const QString kByFrequency = QStringLiteral(" order by %1, rowid").arg(rc::Frequency);
const QString kByFrequencyAlone = QStringLiteral(" order by %1").arg(rc::Frequency);

const QString kAllRows = QStringLiteral("select * from %1").arg(kMeasurementTable) + kByFrequency;
const QString kCandidates =
    QStringLiteral("select * from %1 where %2 = 1").arg(kMeasurementTable, rc::Sample) + kByFrequency;
const QString kNear =
    QStringLiteral("select * from %1 where %2 >= ? and %2 <= ?").arg(kMeasurementTable, rc::Frequency);
const QString kRowsNear = kNear + kByFrequency;
const QString kRowsBetween = kNear + kByFrequencyAlone;
const QString kNoRows = QStringLiteral("select * from %1 where 0").arg(kMeasurementTable);
const QString kRowCount = QStringLiteral("select count(*) from %1").arg(kMeasurementTable);
const QString kLimitLineRows = QStringLiteral("select * from %1").arg(kLimitLineTable);
const QString kSettingsRows = QStringLiteral("select * from %1").arg(kSettingsTable);

// The rows of one line that hold a frequency there, with its two columns.
QString LineQuery(LimitLineKind line) {
  const LineColumns& c = ColumnsOf(line);
  return QStringLiteral("select %1, %2 from %3 where %1 is not null order by %1, rowid")
      .arg(c.frequency.name, c.level.name, kLimitLineTable);
}

bool OpenRows(platform::Database& file, const QString& sql, platform::Recordset& rows, const QVariantList& values = {}) {
  if (rows.Open(file, sql, values) && rows.IsUpdatable()) return true;
  rows.Close();
  return false;
}

// Sets the combined column to `value` unless keepGreater and the stored value is not less.
bool SetCombined(platform::Recordset& rows, const QString& column, double value, bool keepGreater) {
  if (keepGreater) {
    const QVariant stored = rows.Field(column);
    bool ok = false;
    const double old = stored.toDouble(&ok);
    if (stored.isValid() && !stored.isNull() && ok && !(old < value)) return true;
  }
  return rows.SetField(column, value);
}

bool Store(platform::Recordset& rows, bool ok) {
  if (ok && rows.Update()) return true;
  rows.CancelUpdate();
  return false;
}

const QString& NameOf(SweptColumn column) {
  if (column == SweptColumn::AmbientH) return rc::AmbientH;
  if (column == SweptColumn::AmbientV) return rc::AmbientV;
  return rc::Memory;
}

// A value to store: the number, or empty.
QVariant ValueOf(const std::optional<float>& value) { return value ? QVariant(*value) : QVariant(); }

// A value as `column` stores it: the float32 nearest it, or empty; nothing when it cannot hold it.
std::optional<std::optional<float>> AsStored(const platform::FieldDef& column, const QVariant& value) {
  QVariant stored;
  if (!platform::ConvertForField(column, value, &stored, nullptr)) return std::nullopt;
  return stored.isNull() ? std::optional<float>() : std::optional<float>(stored.toFloat());
}

// Sets a limit point's two columns in the row just added or opened for editing (`opened`) and
// stores the row; on a failure the row is given up.
bool StoreLimitPoint(platform::Recordset& rows, bool opened, LimitLineKind line, const LimitLineRow& point) {
  const LineColumns& c = ColumnsOf(line);
  const bool ok = opened && rows.SetField(c.frequency.name, ValueOf(point.frequency)) &&
                  rows.SetField(c.level.name, ValueOf(point.level));
  return Store(rows, ok);
}

// A stored value as a float32: a number, or text that reads as one, within the float32 range.
std::optional<float> SingleOf(const QVariant& v) {
  const std::optional<double> number = NumberOf(v);
  return number ? CSngChecked(*number) : std::nullopt;
}

}  // namespace

// Measurement: one row per point; every column a Single, empty where a kind of file writes none.
//   Frequency       MHz. A measurement file: the trace's points from StartFreq to StopFreq; a
//                   result file: one row per step or swept point, at its StoredFrequency.
//   Sample_dBmW     the sample trace; in a sweep-and-step file the candidate flag.
//   Average_dBmW, Maxhold_dBmW, QPeak_dBmW   the average and max-hold traces and 0; in a result
//                   file a dwell's average, peak and quasi-peak, the greater of the polarisations.
//   memory_dBmW     the memory trace; in a sweep-and-step file the swept signal.
//   Ambient_H_dBmW, Ambient_V_dBmW   the swept ambient of each polarisation.
//   H_Average_dBmW, H_Maxhold_dBmW, H_QPeak_dBmW and the same with V_: a dwell's results in
//                   each polarisation.
// Limitlines: avefreq, Average_dBmW and maxfreq, Maxhold_dBmW (Singles), the points of the average
// and the max-hold line selected when the file was written, copied from LimitDef of MainDb.

const QList<platform::FieldDef>& MeasurementTableColumns() {
  static const QList<platform::FieldDef> columns = [] {
    QList<platform::FieldDef> list;
    for (const QString* name : {&rc::Frequency, &rc::Sample, &rc::Average, &rc::Maxhold, &rc::QPeak, &rc::Memory,
                                &rc::AmbientH, &rc::AmbientV, &rc::HAverage, &rc::HMaxhold, &rc::HQPeak, &rc::VAverage,
                                &rc::VMaxhold, &rc::VQPeak})
      list.append({*name, FieldType::Single, 0});
    return list;
  }();
  return columns;
}

const QList<platform::FieldDef>& LimitLineTableColumns() {
  static const QList<platform::FieldDef> columns = {
      ColumnsOf(LimitLineKind::Average).frequency, ColumnsOf(LimitLineKind::Average).level,
      ColumnsOf(LimitLineKind::Peak).frequency, ColumnsOf(LimitLineKind::Peak).level};
  return columns;
}

bool CreateMeasurementTables(platform::Database& file) {
  platform::Transaction transaction(file);
  return transaction.Active() && file.CreateTable(kMeasurementTable, MeasurementTableColumns()) &&
         file.CreateTable(kLimitLineTable, LimitLineTableColumns()) &&
         file.CreateTable(kSettingsTable, SettingsTableColumns()) && transaction.Commit();
}

bool HasMeasurementTables(const platform::Database& file) {
  const auto hasColumns = [&file](const QString& table, const QStringList& names) {
    const QStringList present = file.ColumnNames(table);
    for (const QString& name : names)
      if (!present.contains(name, Qt::CaseInsensitive)) return false;
    return true;
  };
  QStringList limitLineColumns;
  for (const platform::FieldDef& column : LimitLineTableColumns()) limitLineColumns << column.name;
  return hasColumns(kMeasurementTable, {rc::Frequency}) && hasColumns(kLimitLineTable, limitLineColumns) &&
         file.TableExists(kSettingsTable);
}

bool OpenSettingsRows(platform::Database& file, platform::Recordset& rows) { return rows.Open(file, kSettingsRows); }

std::optional<int64_t> FrequencyKey(double mhz) {
  const double scaled = std::round(mhz * 1000.0);  // std::round takes halves away from zero
  if (!std::isfinite(scaled) || std::fabs(scaled) > 9.0e15) return std::nullopt;
  return static_cast<int64_t>(scaled);
}

float StoredFrequency(double mhz) {
  const std::optional<int64_t> key = FrequencyKey(mhz);
  return key ? static_cast<float>(static_cast<double>(*key) / 1000.0) : static_cast<float>(mhz);
}

bool IndexResultFrequencies(platform::Database& file) {
  return file.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS measurement_frequency ON %1 (%2)")
                          .arg(kMeasurementTable, rc::Frequency));
}

bool OpenRowsByFrequency(platform::Database& file, platform::Recordset& rows) { return rows.Open(file, kAllRows); }

bool OpenResultRows(platform::Database& file, platform::Recordset& rows) { return OpenRows(file, kAllRows, rows); }

bool OpenCandidateRows(platform::Database& file, platform::Recordset& rows) {
  return OpenRows(file, kCandidates, rows);
}

bool OpenRowsBetween(platform::Database& file, double low, double high, platform::Recordset& rows) {
  return rows.Open(file, kRowsBetween, {low, high});
}

bool OpenRowsForAdding(platform::Database& file, platform::Recordset& rows) { return rows.Open(file, kNoRows); }

bool OpenColumnsOfRows(platform::Database& file, const QStringList& columns, bool byFrequency,
                       platform::RowReader& rows) {
  QStringList quoted;
  for (const QString& name : columns) quoted << platform::QuoteIdentifier(name);
  const QString query = QStringLiteral("select %1 from %2").arg(quoted.join(u", "), kMeasurementTable);
  if (!byFrequency) return rows.Open(file, query);
  return rows.Open(file, query + kByFrequency) || rows.Open(file, query + kByFrequencyAlone);
}

std::optional<int64_t> CountMeasurementRows(platform::Database& file, QString* error) {
  platform::RowReader count;
  if (!count.Open(file, kRowCount) || !count.Next()) {
    if (error) *error = count.LastError();
    return std::nullopt;
  }
  return static_cast<int64_t>(count.FieldNumber(0).value_or(0));
}

bool OpenResultRowAt(platform::Database& file, double mhz, platform::Recordset& rows) {
  const std::optional<int64_t> key = FrequencyKey(mhz);
  if (!key) {
    rows.Close();
    return false;
  }
  // Every float32 that rounds to the key lies within half a kHz of it; the window is wider.
  const double low = (static_cast<double>(*key) - 1.0) / 1000.0;
  const double high = (static_cast<double>(*key) + 1.0) / 1000.0;
  return OpenRows(file, kRowsNear, rows, {low, high}) && FindResultRow(rows, mhz);
}

bool FindResultRow(platform::Recordset& rows, double mhz) {
  const std::optional<int64_t> key = FrequencyKey(mhz);
  const int column = rows.FieldIndex(rc::Frequency);
  if (!key || column < 0) return false;
  const int before = rows.Position();
  for (bool more = rows.MoveFirst(); more; more = rows.MoveNext()) {
    const std::optional<double> stored = rows.FieldNumber(column);
    if (stored && FrequencyKey(*stored) == key) return true;
  }
  if (before >= 0) rows.MoveTo(before);
  return false;
}

bool SetDwellColumns(platform::Recordset& rows, const DwellResult& result, const DwellColumns& columns) {
  const bool h = columns.horizontal;
  bool ok = SetCombined(rows, rc::Maxhold, result.Peak, columns.keepGreater) &&
            rows.SetField(h ? rc::HMaxhold : rc::VMaxhold, result.Peak);
  if (ok && columns.averageOn) {
    ok = SetCombined(rows, rc::Average, result.Average, columns.keepGreater) &&
         rows.SetField(h ? rc::HAverage : rc::VAverage, result.Average);
  }
  if (ok && columns.quasiPeakOn) {
    ok = SetCombined(rows, rc::QPeak, result.QuasiPeak, columns.keepGreater) &&
         rows.SetField(h ? rc::HQPeak : rc::VQPeak, result.QuasiPeak);
  }
  return ok;
}

bool AddDwellRow(platform::Recordset& rows, double mhz, const DwellResult& result, const DwellColumns& columns) {
  if (!rows.AddNew()) return false;
  DwellColumns added = columns;
  added.keepGreater = false;  // a new row has nothing to keep
  return Store(rows, rows.SetField(rc::Frequency, StoredFrequency(mhz)) && SetDwellColumns(rows, result, added));
}

bool MergeDwellRow(platform::Recordset& rows, const DwellResult& result, const DwellColumns& columns) {
  if (!rows.Edit()) return false;
  return Store(rows, SetDwellColumns(rows, result, columns));
}

bool AddSweepRow(platform::Recordset& rows, double mhz, SweptColumn column, float level) {
  if (!rows.AddNew()) return false;
  bool ok = rows.SetField(rc::Frequency, StoredFrequency(mhz));
  for (const QString* name : {&rc::Sample, &rc::Memory, &rc::Maxhold, &rc::Average, &rc::QPeak, &rc::AmbientH,
                              &rc::AmbientV})
    ok = ok && rows.SetField(*name, NoValueLevel);
  ok = ok && rows.SetField(NameOf(column), level);
  return Store(rows, ok);
}

bool MergeSweepRow(platform::Recordset& rows, SweptColumn column, float level) {
  if (!rows.Edit()) return false;
  return Store(rows, SetCombined(rows, NameOf(column), level, column == SweptColumn::Memory));
}

bool SetCandidateFlag(platform::Recordset& rows, int flag) {
  if (!rows.Edit()) return false;
  return Store(rows, rows.SetField(rc::Sample, flag));
}

std::optional<LimitLineRow> AsLimitLineRow(const QVariant& frequency, const QVariant& level) {
  // The columns of both lines are alike: a point stores the same into either.
  const LineColumns& c = ColumnsOf(LimitLineKind::Average);
  const std::optional<std::optional<float>> f = AsStored(c.frequency, frequency);
  const std::optional<std::optional<float>> l = AsStored(c.level, level);
  if (!f || !l) return std::nullopt;
  return LimitLineRow{*f, *l};
}

bool AppendLimitLineRows(platform::Database& file, platform::Recordset& rows, const std::vector<LimitLineRow>& average,
                         const std::vector<LimitLineRow>& maxHold) {
  if (!rows.Open(file, kLimitLineRows)) return false;
  for (const LimitLineRow& point : average)
    if (!StoreLimitPoint(rows, rows.AddNew(), LimitLineKind::Average, point)) return false;
  // Point k of the max-hold line goes into row k of the table, or into a new row past its end.
  for (size_t k = 0; k < maxHold.size(); ++k) {
    const bool opened = rows.MoveTo(static_cast<int>(k)) ? rows.Edit() : rows.AddNew();
    if (!StoreLimitPoint(rows, opened, LimitLineKind::Peak, maxHold[k])) return false;
  }
  return true;
}

std::optional<std::vector<LimitLineRow>> ReadFileLimitLine(platform::Database& file, LimitLineKind line,
                                                           QString* error) {
  platform::Recordset rs;
  if (!rs.Open(file, LineQuery(line))) {
    if (error) *error = rs.LastError();
    return std::nullopt;
  }
  std::vector<LimitLineRow> rows;
  for (bool row = rs.MoveFirst(); row; row = rs.MoveNext()) {
    if (const std::optional<float> f = SingleOf(rs.Field(0))) rows.push_back({*f, SingleOf(rs.Field(1))});
  }
  return rows;
}
