/*
 * Creates and fills measurement files: a database with three tables gets one row per trace point,
 * the two selected limit lines and a settings row, all in one transaction. SaveMeasurementFile
 * builds the file under a temporary name and renames it over the target. While a file is written,
 * its database and recordsets sit in DatabaseState (MeasFileDb, MeasFileRs). CloseMeasurementFile
 * releases them at the end of each write. Limit lines are read from the main database under one
 * lock wait, and a line that cannot be read is left out and reported instead of failing the write.
 */
#include "storage/measurement_file.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/records/records.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "storage/limit_line_copy.h"
#include "storage/main_database.h"
#include "storage/measurement_tables.h"
#include "storage/settings_row.h"

namespace rc = measurement_columns;

namespace {

constexpr int kCreateAttempts = 3;

// Sets a field and notes a failure in ok.
void Set(platform::Recordset& rs, const QString& name, const QVariant& value, bool& ok) {
  if (!rs.SetField(name, value)) ok = false;
}

bool WriteMeasurementRows(platform::Recordset& rs) {
  const int32_t n = TraceStore.TracePoints;
  const float start = DisplayState.StartFreq;
  // One point stands at the start frequency.
  const float step = n > 1 ? static_cast<float>(double(DisplayState.StopFreq - start) / double(n - 1)) : 0.0f;
  bool ok = true;
  // The loop stops at the first row whose AddNew, field or Update fails, since ok is carried
  // through each Set.
  for (int32_t i = 1; i <= n && ok; ++i) {
    ok = rs.AddNew();
    Set(rs, rc::Frequency, static_cast<float>(double(start) + double(i - 1) * double(step)), ok);
    // Trace values are read from index 1 upward. A point whose index is not below kTraceArraySize
    // gets only its frequency and QPeak.
    if (i < kTraceArraySize) {
      // Each stored trace value is divided by 2.5, so 250 is written as 100.
      Set(rs, rc::Sample, static_cast<float>(TraceStore.SampleTrace[size_t(i)] / 2.5), ok);
      Set(rs, rc::Average, static_cast<float>(TraceStore.AverageTrace[size_t(i)] / 2.5), ok);
      Set(rs, rc::Maxhold, static_cast<float>(TraceStore.MaxHoldTrace[size_t(i)] / 2.5), ok);
      Set(rs, rc::Memory, static_cast<float>(TraceStore.MemoryTrace[size_t(i)] / 2.5), ok);
    }
    Set(rs, rc::QPeak, 0.0f, ok);
    if (ok) ok = rs.Update();
  }
  return ok;
}

using LimitLineCopy = std::vector<LimitLineRow>;

// The points of the two selected limit lines; a line that cannot be read is missing, and
// `notRead` says why.
struct SelectedLines {
  std::optional<LimitLineCopy> average;
  std::optional<LimitLineCopy> maxHold;
  QString notRead;
};

SelectedLines ReadSelectedLines() {
  // While another program holds the main database, the first line waits for it, the second not again.
  const MainDatabaseLockWait waitOnce(platform::LockWait::Once);
  SelectedLines lines;
  lines.average = ReadLimitLineCopy(LimitSelection.AverageLimitNr, &lines.notRead);
  // Only the first failure's reason is kept: when the average line failed, the max-hold read gets
  // no place to write its own.
  lines.maxHold = ReadLimitLineCopy(LimitSelection.MaxLimitNr, lines.notRead.isEmpty() ? &lines.notRead : nullptr);
  return lines;
}

// The limit line rows of MeasFileDb, row k holding point k of each line.
bool AppendSelectedLines(const LimitLineCopy& average, const LimitLineCopy& maxHold) {
  if (!DatabaseState.MeasFileDb) return false;
  auto rows = std::make_shared<platform::Recordset>();
  // The recordset is kept in MeasFileRs, so it outlives this call and stays on the limit line
  // rows.
  DatabaseState.MeasFileRs = rows;
  return AppendLimitLineRows(*DatabaseState.MeasFileDb, *rows, average, maxHold);
}

bool WriteSettingsRow(platform::Recordset& rs) {
  bool ok = rs.AddNew();
  if (!PutSettings(rs, StoredFile::Measurement)) ok = false;
  // Update is tried only when both AddNew and PutSettings succeeded.
  return ok && rs.Update();
}

}  // namespace

void CloseMeasurementFile() {
  // The recordsets are released before the database they were opened on.
  DatabaseState.MeasFileRs.reset();
  DatabaseState.ScratchRs.reset();
  DatabaseState.MeasFileDb.reset();
}

QString MeasurementFilePath() { return TraceStore.MeasFilePath.TrimmedRight(); }

std::optional<QString> MeasurementPathRefusal(const QString& path) {
  // This counts characters, unlike the byte limit used for the database path.
  if (path.size() <= kLongestMeasurementPath) return std::nullopt;
  return QStringLiteral("Path too long ( ") + path + QStringLiteral(" )");
}

bool CreateMeasurementFile() { return CreateMeasurementFileAt(MeasurementFilePath()); }

bool WriteMeasurementFile(QString* limitLinesNotRead) {
  return WriteMeasurementFileAt(MeasurementFilePath(), limitLinesNotRead);
}

bool SaveMeasurementFile(const QString& path, QString* limitLinesNotRead) {
  // A name of our own next to the target, so that the final rename stays within one file system.
  const QFileInfo target(path);
  QString temporary;
  // For example, a target named run.mes tries .run.mes.saving0, then .run.mes.saving1, and so on,
  // until a name is free.
  for (int n = 0; temporary.isEmpty() || QFileInfo::exists(temporary); ++n)
    temporary = target.dir().filePath(QStringLiteral(".%1.saving%2").arg(target.fileName()).arg(n));
  bool saved = CreateMeasurementFileAt(temporary) && WriteMeasurementFileAt(temporary, limitLinesNotRead);
  // rename() replaces an existing file in one step: the old measurement stays whole until then.
  saved = saved && ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0;
  if (!saved) {
    QFile::remove(temporary);
    if (limitLinesNotRead) limitLinesNotRead->clear();  // nothing saved, nothing left out
  }
  return saved;
}

CorrectionGap LiveTracesCorrectionGap() {
  const TraceStoreRecord& t = TraceStore;
  CorrectionGap lacks;
  for (const CorrectionGap* gap : {&t.SampleGap, &t.AverageGap, &t.MaxHoldGap, &t.MemoryGap}) {
    if (gap->components.isEmpty()) continue;
    // The reason comes from the first trace, in the order sample, average, max-hold and memory,
    // that lacks any component.
    if (lacks.components.isEmpty()) lacks.reason = gap->reason;
    lacks.components << gap->components;
  }
  lacks.components.removeDuplicates();
  // The list is sorted numerically, so "10" and "2" become "2" and "10". Text that is not a number
  // counts as 0.
  std::sort(lacks.components.begin(), lacks.components.end(),
            [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
  return lacks;
}

bool CreateMeasurementFileAt(const QString& path) {
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    // Each attempt starts from a free path, removing any file left there.
    QFile::remove(path);
    platform::Database db;
    if (!db.Create(path)) continue;  // nothing of ours to remove: the path was taken or not writable
    const bool created = CreateMeasurementTables(db);
    // The database is closed here so that writing opens the finished file on a new connection.
    db.Close();
    if (created) return true;
    QFile::remove(path);
  }
  return false;
}

bool WriteMeasurementFileAt(const QString& path, QString* limitLinesNotRead) {
  QString notRead;
  auto db = std::make_shared<platform::Database>();
  // MeasFileDb is set before Open because AppendSelectedLines writes the limit lines through it.
  DatabaseState.MeasFileDb = db;
  bool ok = db->Open(path);
  if (ok) {
    platform::Transaction transaction(*db);
    auto rs = std::make_shared<platform::Recordset>();
    DatabaseState.MeasFileRs = rs;
    ok = transaction.Active() && OpenRowsForAdding(*db, *rs) && WriteMeasurementRows(*rs) &&
         WriteReadableLimitLineRows(&notRead);
    if (ok) {
      rs = std::make_shared<platform::Recordset>();
      DatabaseState.MeasFileRs = rs;
      ok = OpenSettingsRows(*db, *rs) && WriteSettingsRow(*rs) && transaction.Commit();
    }
    // Measurement, limit line and settings rows are all undone together.
    if (!ok) transaction.Rollback();
  }
  // This runs on every path, including a file that failed to open.
  CloseMeasurementFile();
  // The reason is reported only for a file that was written.
  if (limitLinesNotRead) *limitLinesNotRead = ok ? notRead : QString();
  return ok;
}

std::optional<LimitLineCopies> ReadSelectedLimitLines(QString* notRead) {
  SelectedLines lines = ReadSelectedLines();
  *notRead = lines.notRead;
  // notRead is already set, even when nothing is returned.
  if (!lines.average || !lines.maxHold) return std::nullopt;
  return LimitLineCopies{std::move(*lines.average), std::move(*lines.maxHold)};
}

bool WriteLimitLineRows(const LimitLineCopies& lines) { return AppendSelectedLines(lines.average, lines.maxHold); }

bool WriteReadableLimitLineRows(QString* notRead) {
  const SelectedLines lines = ReadSelectedLines();
  *notRead = lines.notRead;
  // A line that could not be read becomes an empty list and adds no rows.
  return AppendSelectedLines(lines.average.value_or(LimitLineCopy{}), lines.maxHold.value_or(LimitLineCopy{}));
}
