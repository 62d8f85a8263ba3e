#include "storage/measurement_tables.h"

#include <QVariant>
#include <cmath>
#include <limits>

#include "core/conversions.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "storage/stored_value.h"

using platform::FieldType;
namespace rc = measurement_columns;

namespace {

const QString kAllRows = QStringLiteral("select * from measurement order by frequency, rowid");
const QString kCandidates = QStringLiteral("select * from measurement where sample_dBmW = 1 order by frequency, rowid");
const QString kRowsNear =
    QStringLiteral("select * from measurement where frequency >= ? and frequency <= ? order by frequency, rowid");
const QString kRowsBetween =
    QStringLiteral("select * from measurement where frequency >= ? and frequency <= ? order by frequency");
const QString kNoRows = QStringLiteral("select * from measurement where 0");
const QString kAverageFrequency = QStringLiteral("avefreq");
const QString kMaxFrequency = QStringLiteral("maxfreq");
const QString kLimitLineRows = QStringLiteral("select * from limitlines");
const QString kPeakLine =
    QStringLiteral("select maxfreq, maxhold_dbmw from limitlines where maxfreq is not null order by maxfreq, rowid");
const QString kAverageLine =
    QStringLiteral("select avefreq, average_dbmw from limitlines where avefreq is not null order by avefreq, rowid");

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

// Sets a limit point's two columns in the row just added or opened for editing (`opened`) and
// stores the row; on a failure the row is given up.
bool StoreLimitPoint(platform::Recordset& rows, bool opened, const QString& frequencyColumn,
                     const QString& levelColumn, const LimitLineCopyPoint& point) {
  const bool ok = opened && rows.SetField(frequencyColumn, point.frequency) && rows.SetField(levelColumn, point.level);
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
  static const QList<platform::FieldDef> columns = {{kAverageFrequency, FieldType::Single, 0},
                                                    {rc::Average, FieldType::Single, 0},
                                                    {kMaxFrequency, FieldType::Single, 0},
                                                    {rc::Maxhold, FieldType::Single, 0}};
  return columns;
}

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
  return file.Execute(
      QStringLiteral("CREATE INDEX IF NOT EXISTS measurement_frequency ON measurement (Frequency)"));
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

bool AppendLimitLineRows(platform::Database& file, platform::Recordset& rows,
                         const std::vector<LimitLineCopyPoint>& average, const std::vector<LimitLineCopyPoint>& maxHold) {
  if (!rows.Open(file, kLimitLineRows)) return false;
  for (const LimitLineCopyPoint& point : average)
    if (!StoreLimitPoint(rows, rows.AddNew(), kAverageFrequency, rc::Average, point)) return false;
  // Point k of the max-hold line goes into row k of the table, or into a new row past its end.
  for (size_t k = 0; k < maxHold.size(); ++k) {
    const bool opened = rows.MoveTo(static_cast<int>(k)) ? rows.Edit() : rows.AddNew();
    if (!StoreLimitPoint(rows, opened, kMaxFrequency, rc::Maxhold, maxHold[k])) return false;
  }
  return true;
}

std::optional<std::vector<LimitLineRow>> ReadFileLimitLine(platform::Database& file, LimitLineKind line,
                                                           QString* error) {
  platform::Recordset rs;
  if (!rs.Open(file, line == LimitLineKind::Peak ? kPeakLine : kAverageLine)) {
    if (error) *error = rs.LastError();
    return std::nullopt;
  }
  std::vector<LimitLineRow> rows;
  for (bool row = rs.MoveFirst(); row; row = rs.MoveNext()) {
    if (const std::optional<float> f = SingleOf(rs.Field(0))) rows.push_back({*f, SingleOf(rs.Field(1))});
  }
  return rows;
}

std::vector<limits::DefinitionPoint> PointsWithLevel(const std::vector<LimitLineRow>& rows) {
  std::vector<limits::DefinitionPoint> points;
  for (const LimitLineRow& row : rows)
    if (row.level) points.push_back({row.frequency, *row.level});
  return points;
}
