/*
 * Reads and writes the measurement table of a result file, where rows are matched by frequency
 * through a whole-kHz key (FrequencyKey) rather than by the stored float. Row sets are opened by
 * SQL ordered by frequency and are kept only when updatable. Every write goes through Edit or
 * AddNew, sets fields, then Store, which commits or cancels. Dwell results fill a combined column
 * plus a horizontal or vertical one per detector, and sweep levels fill the memory or an ambient
 * column. A combined column can keep a larger level already stored, so repeated passes build a
 * maximum.
 */
#include "emc/result_rows.h"

#include <QVariant>
#include <cmath>
#include <limits>

#include "emc/emc_codes.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace rc = result_columns;

namespace {

// Ordering by rowid after frequency gives rows of equal frequency a fixed order.
const QString kAllRows = QStringLiteral("select * from measurement order by frequency, rowid");
const QString kCandidates = QStringLiteral("select * from measurement where sample_dBmW = 1 order by frequency, rowid");
const QString kRowsNear =
    QStringLiteral("select * from measurement where frequency >= ? and frequency <= ? order by frequency, rowid");

// A row set that opens but cannot be updated is closed and counts as a failure, so callers never
// write into a read-only set.
bool OpenRows(platform::Database& file, const QString& sql, platform::Recordset& rows, const QVariantList& values = {}) {
  if (rows.Open(file, sql, values) && rows.IsUpdatable()) return true;
  rows.Close();
  return false;
}

// Sets the combined column to `value` unless keepGreater and the stored value is not less.
bool SetCombined(platform::Recordset& rows, const QString& column, double value, bool keepGreater) {
  // Only a stored value that is a valid number not less than the new one is kept: stored -40 with
  // value -45 stays -40, while value -30 is written; a null or non-numeric stored value is always
  // overwritten.
  if (keepGreater) {
    const QVariant stored = rows.Field(column);
    bool ok = false;
    const double old = stored.toDouble(&ok);
    if (stored.isValid() && !stored.isNull() && ok && !(old < value)) return true;
  }
  return rows.SetField(column, value);
}

// Cancelling after a failed set or Update leaves the row set out of edit mode for the next row.
bool Store(platform::Recordset& rows, bool ok) {
  if (ok && rows.Update()) return true;
  rows.CancelUpdate();
  return false;
}

// Ambient passes write their own columns; any other pass kind writes Memory.
const QString& SweepColumnOf(uint8_t passKind) {
  if (passKind == kAmbientHorizontalPass) return rc::AmbientH;
  if (passKind == kAmbientVerticalPass) return rc::AmbientV;
  return rc::Memory;
}

}  // namespace

std::optional<int64_t> FrequencyKey(double mhz) {
  // The key is in kHz: 30.0004 MHz scales to 30000.4 and rounds to 30000.
  const double scaled = std::round(mhz * 1000.0);  // std::round takes halves away from zero
  // The bound lies below 2^53, so the cast stays defined and the double still holds whole numbers
  // exactly; NaN and infinities give no key.
  if (!std::isfinite(scaled) || std::fabs(scaled) > 9.0e15) return std::nullopt;
  return static_cast<int64_t>(scaled);
}

// The key turned back to MHz, so 30.0004 is stored as 30.0; a frequency without a key is stored as
// given.
float StoredFrequency(double mhz) {
  const std::optional<int64_t> key = FrequencyKey(mhz);
  return key ? static_cast<float>(static_cast<double>(*key) / 1000.0) : static_cast<float>(mhz);
}

// The index serves the frequency range query of OpenResultRowAt; IF NOT EXISTS lets every open of
// the file run it again.
bool IndexResultFrequencies(platform::Database& file) {
  return file.Execute(
      QStringLiteral("CREATE INDEX IF NOT EXISTS measurement_frequency ON measurement (Frequency)"));
}

bool OpenResultRows(platform::Database& file, platform::Recordset& rows) { return OpenRows(file, kAllRows, rows); }

bool OpenCandidateRows(platform::Database& file, platform::Recordset& rows) {
  return OpenRows(file, kCandidates, rows);
}

// Selects only rows within one kHz of the key (30.0004 MHz gives key 30000 and the range 29.999 to
// 30.001), then FindResultRow picks the one whose key matches; a frequency without a key leaves
// the set closed.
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

// Scans from the first row and compares keys, not floats, so a float read back from the file
// matches the double asked for; when nothing matches, the earlier current row is restored if there
// was one.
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

// For each detector the combined column is written first, then the horizontal or vertical one;
// average and quasi-peak are written only when on, and the first failed set ends the chain with
// false.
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

// The frequency is stored rounded to whole kHz, so FindResultRow finds this row again by its key.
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

// Every level column starts at NoValueLevel, and only the pass's own column gets the level, so
// other passes can merge into the row later.
bool AddSweepRow(platform::Recordset& rows, double mhz, uint8_t passKind, float level) {
  if (!rows.AddNew()) return false;
  bool ok = rows.SetField(rc::Frequency, StoredFrequency(mhz));
  for (const QString* column : {&rc::Sample, &rc::Memory, &rc::Maxhold, &rc::Average, &rc::QPeak, &rc::AmbientH,
                                &rc::AmbientV})
    ok = ok && rows.SetField(*column, NoValueLevel);
  ok = ok && rows.SetField(SweepColumnOf(passKind), level);
  return Store(rows, ok);
}

bool MergeSweepRow(platform::Recordset& rows, uint8_t passKind, float level) {
  if (!rows.Edit()) return false;
  // Signal passes keep the larger level already in the row, while ambient columns take each new
  // level as it comes.
  const bool signal = passKind != kAmbientHorizontalPass && passKind != kAmbientVerticalPass;
  return Store(rows, SetCombined(rows, SweepColumnOf(passKind), level, signal));
}

// Edits the current row, and Store commits the flag or cancels the edit.
bool SetCandidateFlag(platform::Recordset& rows, int flag) {
  if (!rows.Edit()) return false;
  return Store(rows, rows.SetField(rc::Sample, flag));
}
