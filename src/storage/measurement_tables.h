#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/db/field_type.h"
#include "storage/limit_line_row.h"

namespace platform {
class Database;
class Recordset;
class RowReader;
}  // namespace platform

// The three tables of measurement files (.mes) and EMC result files (.emc), Measurement,
// Limitlines and Settings: their names, their creation, the columns of the first two and every
// read and write of their rows. The columns are described with their definition in
// measurement_tables.cpp; the columns of the Settings row in storage/settings_row.h.
//
// A level column holds dBmW (in a result file corrected for the measuring chain and the
// distance); NoValueLevel (-1000) means "row exists, not measured", an empty value "not part of
// this kind of file or polarisation". In a sweep-and-step file Sample_dBmW is the candidate flag
// (1 candidate, 0 not, -1000 not compared). A row is found again by its frequency rounded to
// 0.001 MHz, never by comparing the stored 32-bit float exactly.

inline const QString kMeasurementTable = QStringLiteral("Measurement");
inline const QString kLimitLineTable = QStringLiteral("Limitlines");
inline const QString kSettingsTable = QStringLiteral("Settings");

// The columns of the Measurement table, in the order they are created.
namespace measurement_columns {
inline const QString Frequency = QStringLiteral("Frequency");
inline const QString Sample = QStringLiteral("Sample_dBmW");
inline const QString Average = QStringLiteral("Average_dBmW");
inline const QString Maxhold = QStringLiteral("Maxhold_dBmW");
inline const QString QPeak = QStringLiteral("QPeak_dBmW");
inline const QString Memory = QStringLiteral("memory_dBmW");
inline const QString AmbientH = QStringLiteral("Ambient_H_dBmW");
inline const QString AmbientV = QStringLiteral("Ambient_V_dBmW");
inline const QString HAverage = QStringLiteral("H_Average_dBmW");
inline const QString HMaxhold = QStringLiteral("H_Maxhold_dBmW");
inline const QString HQPeak = QStringLiteral("H_QPeak_dBmW");
inline const QString VAverage = QStringLiteral("V_Average_dBmW");
inline const QString VMaxhold = QStringLiteral("V_Maxhold_dBmW");
inline const QString VQPeak = QStringLiteral("V_QPeak_dBmW");
}  // namespace measurement_columns

// A level column holding it: the row exists, the quantity was not measured at its frequency.
inline constexpr float NoValueLevel = -1000;

// The columns of the Measurement and Limitlines tables, in the order they are created.
const QList<platform::FieldDef>& MeasurementTableColumns();
const QList<platform::FieldDef>& LimitLineTableColumns();

// Creates the three tables in a new file, Measurement, Limitlines and Settings in that order, in
// one transaction: all three or none.
[[nodiscard]] bool CreateMeasurementTables(platform::Database& file);
// Whether the file holds the three tables, the Measurement table with its Frequency column and
// the Limitlines table with the two columns of each line: what a load and the drawing read of
// them (a level column a file lacks is drawn as empty).
[[nodiscard]] bool HasMeasurementTables(const platform::Database& file);

// Opens the Settings rows, updatable: the one row of a file, none while it is being written.
[[nodiscard]] bool OpenSettingsRows(platform::Database& file, platform::Recordset& rows);

// The frequency in whole kHz (MHz rounded to three decimals, halves away from zero): the key
// by which rows are matched. Nothing for NaN, infinity and values beyond the key's range.
std::optional<int64_t> FrequencyKey(double mhz);
// The value stored in Frequency for a frequency: the float32 nearest to its three-decimal value.
float StoredFrequency(double mhz);

// The Measurement rows.

// Indexes Frequency of the file's Measurement table (once; later calls find the index), so that
// a step finds its row without reading every row. Rows, values and their order stay as they are.
// False when the index cannot be made; the rows are then found by reading the table.
[[nodiscard]] bool IndexResultFrequencies(platform::Database& file);

// Opens every row in ascending frequency, rows of one frequency in their stored order.
[[nodiscard]] bool OpenRowsByFrequency(platform::Database& file, platform::Recordset& rows);
// Opens every row in ascending frequency, updatable.
[[nodiscard]] bool OpenResultRows(platform::Database& file, platform::Recordset& rows);
// Opens the candidates (Sample_dBmW = 1) in ascending frequency, updatable.
[[nodiscard]] bool OpenCandidateRows(platform::Database& file, platform::Recordset& rows);
// Opens the rows from `low` to `high` MHz in ascending frequency.
[[nodiscard]] bool OpenRowsBetween(platform::Database& file, double low, double high, platform::Recordset& rows);
// Opens the table for adding rows, reading none of those it holds.
[[nodiscard]] bool OpenRowsForAdding(platform::Database& file, platform::Recordset& rows);
// Opens `rows` on the given columns of every row (named as the file spells them; at least one):
// in stored order, or `byFrequency` in ascending frequency, rows of one frequency in their stored
// order. The drawing reads only the columns it shows, one row at a time.
[[nodiscard]] bool OpenColumnsOfRows(platform::Database& file, const QStringList& columns, bool byFrequency,
                                     platform::RowReader& rows);
// The number of rows; nothing when they cannot be counted, and `error` then says why.
[[nodiscard]] std::optional<int64_t> CountMeasurementRows(platform::Database& file, QString* error);
// Opens, updatable, only the rows whose frequency lies near `mhz`, in ascending frequency, and
// makes the first whose key equals that of `mhz` current. False when none matches (the rows
// stay open for adding) or the table cannot be read (rows closed). Keeps a step's write cheap
// however many rows the file holds.
[[nodiscard]] bool OpenResultRowAt(platform::Database& file, double mhz, platform::Recordset& rows);
// From the first row of open rows (in ascending frequency): makes the first whose key equals
// that of `mhz` current. False when none matches; the current row then stays.
[[nodiscard]] bool FindResultRow(platform::Recordset& rows, double mhz);

// The three results of one zero-span dwell: peak in whole dB, average and quasi-peak in dB
// (not rounded), all in dBmW corrected for the chain and the distance.
struct DwellResult {
  int16_t Peak = -1000;
  double Average = 0;
  double QuasiPeak = 0;
};

// Which columns a dwell writes and how it combines with what a row holds.
struct DwellColumns {
  bool averageOn = false;     // write Average_dBmW and the polarisation's average column
  bool quasiPeakOn = false;   // write QPeak_dBmW and the polarisation's quasi-peak column
  bool horizontal = true;     // the H_ columns, else the V_ columns
  bool keepGreater = false;   // combined columns keep the greater of stored and new
};

// Sets the dwell's columns of the row being edited or added (Edit/AddNew done, Update not).
// With keepGreater a combined column takes the new value when it is empty or less than it;
// the polarisation's own columns always take the new values. False when a value is refused.
[[nodiscard]] bool SetDwellColumns(platform::Recordset& rows, const DwellResult& result, const DwellColumns& columns);

// Adds a row for a dwell at `mhz` and stores it.
[[nodiscard]] bool AddDwellRow(platform::Recordset& rows, double mhz, const DwellResult& result, const DwellColumns& columns);
// Edits the current row with a dwell and stores it.
[[nodiscard]] bool MergeDwellRow(platform::Recordset& rows, const DwellResult& result, const DwellColumns& columns);

// The column a swept pass stores its level in: memory_dBmW for the signal, Ambient_H_dBmW or
// Ambient_V_dBmW for the ambient of a polarisation.
enum class SweptColumn { Memory, AmbientH, AmbientV };

// Sweep-and-step passes: a first pass adds the row of a stored point with the swept level in
// its column and -1000 in Sample_dBmW, the combined levels and the other two swept columns.
[[nodiscard]] bool AddSweepRow(platform::Recordset& rows, double mhz, SweptColumn column, float level);
// A later pass edits the current row: the signal keeps the greater memory_dBmW, an ambient
// overwrites its column.
[[nodiscard]] bool MergeSweepRow(platform::Recordset& rows, SweptColumn column, float level);
// The limit comparison sets the candidate flag of the current row: 1 or 0.
[[nodiscard]] bool SetCandidateFlag(platform::Recordset& rows, int flag);

// The Limitlines rows: row k holds point k of the average line (avefreq, Average_dBmW) and
// point k of the max-hold line (maxfreq, Maxhold_dBmW), the shorter line's columns empty below
// its last point.

// A limitdef point as the file's limit line columns store it: each value the float32 nearest it,
// an empty value empty. Nothing when a column cannot hold one of the values (text that is no
// number, an infinite or too large number).
std::optional<LimitLineRow> AsLimitLineRow(const QVariant& frequency, const QVariant& level);

// Opens the file's Limitlines rows into `rows` and adds a row for each point of the average line;
// then puts point k of the max-hold line into row k, or into a new row past the table's end.
// False when the table cannot be opened or a row cannot be stored (that row is given up).
[[nodiscard]] bool AppendLimitLineRows(platform::Database& file, platform::Recordset& rows,
                                       const std::vector<LimitLineRow>& average,
                                       const std::vector<LimitLineRow>& maxHold);

enum class LimitLineKind { Peak, Average };

// The rows of the file's peak line (maxfreq, Maxhold_dBmW) or average line (avefreq,
// Average_dBmW); a row that holds no frequency in that column is no row of the line, so every row
// read holds a frequency. Ascending frequency, rows of equal frequency in the order they were
// written. A value is a number the float32 range holds (also one written as text); anything else
// is no value. Nothing when the table cannot be read, and `error` (when given) then says why.
[[nodiscard]] std::optional<std::vector<LimitLineRow>> ReadFileLimitLine(platform::Database& file, LimitLineKind line,
                                                                         QString* error = nullptr);
