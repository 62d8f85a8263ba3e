#pragma once
#include <QString>
#include <optional>

#include "core/records/correction_gap.h"
#include "core/records/trace_store.h"
#include "storage/limit_line_copy.h"

// Measurement files (.mes) and EMC result files (.emc): one database each with the three tables
// of storage/measurement_tables.h (the columns of its Settings row in storage/settings_row.h).

// Replaces the file at MeasFilePath (without its filling blanks) by a new, empty file with the
// three tables; three attempts at most. A failed attempt closes and removes what it created.
// Returns whether the file was created; on false the callers write nothing.
[[nodiscard]] bool CreateMeasurementFile();
[[nodiscard]] bool CreateMeasurementFileAt(const QString& path);

// Fills the file that CreateMeasurementFile has just made: one Measurement row per point of the
// live traces, the two selected limit lines, and the Settings row (version 100). All rows go in
// one transaction: on any failure nothing is written and false is returned. Closes MeasFileRs,
// ScratchRs and MeasFileDb.
// The traces cannot be measured again, a limit line stays in the main database: a selected line that
// cannot be read leaves its rows out, the rest is written all the same, and `limitLinesNotRead`
// receives why (empty when both lines are in the file). The caller says so.
[[nodiscard]] bool WriteMeasurementFile(QString* limitLinesNotRead = nullptr);
[[nodiscard]] bool WriteMeasurementFileAt(const QString& path, QString* limitLinesNotRead = nullptr);

// Saves the live measurement (as CreateMeasurementFile and WriteMeasurementFile do) into the file at
// path. The new file is written under a temporary name in the same folder and replaces an existing
// file only when it is complete: a save that fails leaves the old file as it was and nothing else.
// A saved file without a limit line that could not be read is complete; `limitLinesNotRead` says why.
[[nodiscard]] bool SaveMeasurementFile(const QString& path, QString* limitLinesNotRead = nullptr);

// What a measurement file of the live traces lacks: every component that one of the four traces
// (all four are written, shown or not) was read without, each once in ascending number, and the
// reason of the first trace that lacks one.
CorrectionGap LiveTracesCorrectionGap();

// Releases the measurement or result file: MeasFileRs, ScratchRs and MeasFileDb.
void CloseMeasurementFile();

// The points of the two selected limit lines, read together: while another program holds the
// main database the first waits for it, the second not again. Nothing when a selected line cannot
// be read (`notRead` then says why).
[[nodiscard]] std::optional<LimitLineCopies> ReadSelectedLimitLines(QString* notRead);

// Appends `lines` to the limit line rows of MeasFileDb, row k holding point k of each line.
// Leaves MeasFileRs on those rows. False when a row cannot be written. A result file's header
// uses it: the run compares against these rows.
[[nodiscard]] bool WriteLimitLineRows(const LimitLineCopies& lines);

// Appends the two selected lines as the main database holds them now, for a file that is kept
// without a line that cannot be read: such a line contributes no rows and `notRead` receives why
// (empty when both lines were read). False only when a row cannot be written.
[[nodiscard]] bool WriteReadableLimitLineRows(QString* notRead);

// MeasFilePath without its filling blanks.
QString MeasurementFilePath();

// The longest path of a measurement or result file: what MeasFilePath holds. A longer path,
// cut to fit, would name another file.
inline constexpr int kLongestMeasurementPath = decltype(TraceStore.MeasFilePath)::Width;
// "Path too long ( path )" for a path longer than that; nothing for one that fits.
std::optional<QString> MeasurementPathRefusal(const QString& path);
