/*
 * Reads and writes definitions kept in two tables, whose names a DefinitionTables gives: a head
 * table with a number and a name per definition, and a points table with frequency and level rows
 * per definition number. Points are opened per number, read as float pairs, found by exact
 * frequency, stored, deleted or copied. Adding takes the next number from the larger of the
 * counter row and the highest number in use. Adding, copying and deleting definitions each run in
 * one transaction and report the database's error text on failure.
 */
#include "storage/definition_tables.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "core/blanks.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace definitions {

namespace {

// A value that is invalid, not numeric, infinite or NaN gives no value. A finite double is
// narrowed to float.
std::optional<float> SingleOf(const QVariant& v) {
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!v.isValid() || !ok || !std::isfinite(d)) return std::nullopt;
  return static_cast<float>(d);
}

// The highest whole number in a column, 0 for none.
std::optional<double> Highest(platform::Database& db, const QString& table, const QString& column) {
  platform::Recordset rs;
  if (!rs.Open(db, QStringLiteral("select max(%1) as highest from %2")
                       .arg(platform::QuoteIdentifier(column), platform::QuoteIdentifier(table))))
    return std::nullopt;
  // A query that fails gives no value, while a result that does not convert to a finite number
  // counts as 0.
  bool ok = false;
  const double value = rs.Field(QStringLiteral("highest")).toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0.0;
}

// Sets the error text when the caller asked for one and returns false, so callers can return its
// result directly.
bool Fail(QString* error, const QString& reason) {
  if (error) *error = reason;
  return false;
}

}  // namespace

// Lists all heads sorted by name, with the table and column names taken from the DefinitionTables
// fields.
QString HeadsByName(const DefinitionTables& t) {
  return QStringLiteral("select * from %1 order by %2").arg(t.head, t.name);
}

QString HeadsInStoredOrder(const DefinitionTables& t) { return QStringLiteral("select * from %1").arg(t.head); }

// Lists only heads whose number is above 0, sorted by name.
QString NumberedHeadsByName(const DefinitionTables& t) {
  return QStringLiteral("select * from %1 where %2 > 0 order by %3").arg(t.head, t.number, t.name);
}

// Opens the points of one definition, with the number bound as the query's parameter.
bool OpenPoints(platform::Recordset& points, platform::Database& db, const DefinitionTables& t, int32_t number) {
  return points.Open(db, PointsQuery(t), {number});
}

std::vector<DefinitionPoint> ReadPoints(const platform::Recordset& points) {
  std::vector<DefinitionPoint> result;
  // A closed recordset gives an empty list. Rows whose frequency or level is missing or not finite
  // are skipped.
  if (!points.IsOpen()) return result;
  for (int row = 0; row < points.RecordCount(); ++row) {
    const std::optional<float> f = SingleOf(points.Value(row, main_columns::Frequency));
    const std::optional<float> l = SingleOf(points.Value(row, main_columns::Level));
    if (f && l) result.push_back({*f, *l});
  }
  return result;
}

// Moves to the first row whose frequency equals the given one exactly, compared as a double.
// Returns false for a closed or empty set, or when no row matches.
bool FindPoint(platform::Recordset& points, float frequency) {
  return points.IsOpen() && points.RecordCount() > 0 &&
         points.FindFirst(main_columns::Frequency, QStringLiteral("="), static_cast<double>(frequency));
}

bool StorePoint(platform::Database& db, const DefinitionTables& t, int32_t number, float frequency, float level,
                QString* error) {
  platform::Recordset points;
  if (!OpenPoints(points, db, t, number)) return Fail(error, points.LastError());
  // A point already at this frequency is edited, otherwise a row is added, so storing at a
  // frequency already present overwrites its level.
  const bool written = (FindPoint(points, frequency) ? points.Edit() : points.AddNew()) &&
                       points.SetField(t.number, number) && points.SetField(main_columns::Frequency, frequency) &&
                       points.SetField(main_columns::Level, level) && points.Update();
  if (!written) {
    // The error text is read before CancelUpdate, so the reason reported is the one from the
    // failed write.
    const QString reason = points.LastError();
    points.CancelUpdate();
    return Fail(error, reason);
  }
  return true;
}

bool DeletePoint(platform::Database& db, const DefinitionTables& t, int32_t number, float frequency, QString* error) {
  platform::Recordset points;
  if (!OpenPoints(points, db, t, number)) return Fail(error, points.LastError());
  // A frequency with no point counts as already deleted.
  if (!FindPoint(points, frequency)) return true;
  return points.Delete() || Fail(error, points.LastError());
}

bool FindName(platform::Recordset& rows, const DefinitionTables& t, const QString& name) {
  // An empty name never matches.
  if (name.isEmpty() || !rows.IsOpen() || rows.RecordCount() == 0) return false;
  return rows.FindFirst(t.name, QStringLiteral("="), name);
}

AddOutcome AddDefinition(platform::Database& db, const DefinitionTables& t, const QString& typed) {
  AddOutcome out;
  out.name = TrimBlanks(typed);  // blanks around a name are not part of it
  // A name of blanks only is refused before the database is touched.
  if (out.name.isEmpty()) {
    out.result = AddResult::NoName;
    return out;
  }
  // The counter update and the new head row are committed together by the one Commit below.
  platform::Transaction transaction(db);
  platform::Recordset counter;
  platform::Recordset heads;
  if (!transaction.Active() || !counter.Open(db, main_tables::Counters) ||
      !heads.Open(db, HeadsInStoredOrder(t))) {
    // The error comes from the first step that failed: the transaction, then the counter, then the
    // heads.
    out.error = !transaction.Active() ? db.LastError() : counter.IsOpen() ? heads.LastError() : counter.LastError();
    return out;
  }
  // Without a counter row, no number can be handed out.
  if (counter.RecordCount() == 0) {
    out.result = AddResult::NoCounter;
    return out;
  }
  if (FindName(heads, t, out.name)) {
    out.result = AddResult::Exists;
    return out;
  }
  bool ok = false;
  const double last = counter.Field(t.number).toDouble(&ok);
  const std::optional<double> highest = Highest(db, t.head, t.number);
  if (!highest) {
    out.error = db.LastError();
    return out;
  }
  // Example: a counter of 7 and a highest number of 9 give 10, and an unreadable counter with an
  // empty table gives 1. Taking the larger value keeps a number already in the table from being
  // handed out again when the counter lags behind.
  const double next = std::max(ok && std::isfinite(last) ? last : 0.0, *highest) + 1;
  // A number past INT32_MAX would not fit the 32-bit definition number.
  if (next > INT32_MAX) {
    out.error = QStringLiteral("No number is left for a new definition");
    return out;
  }
  out.number = static_cast<int32_t>(next);
  // The counter takes the new number before the head row is written.
  if (!counter.Edit() || !counter.SetField(t.number, out.number) || !counter.Update()) {
    out.error = counter.LastError();
    return out;
  }
  if (!heads.AddNew() || !heads.SetField(t.number, out.number) || !heads.SetField(t.name, out.name) ||
      !heads.Update()) {
    out.error = heads.LastError();
    heads.CancelUpdate();
    return out;
  }
  // Only a successful commit reports Added.
  if (!transaction.Commit()) {
    out.error = db.LastError();
    return out;
  }
  out.result = AddResult::Added;
  return out;
}

std::optional<int> CopyMissingPoints(platform::Database& db, const DefinitionTables& t, int32_t source,
                                     int32_t destination, QString* error) {
  platform::Transaction transaction(db);
  platform::Recordset from;
  platform::Recordset to;
  if (!transaction.Active()) {
    Fail(error, db.LastError());
    return std::nullopt;
  }
  if (!OpenPoints(from, db, t, source)) {
    Fail(error, from.LastError());
    return std::nullopt;
  }
  if (!OpenPoints(to, db, t, destination)) {
    Fail(error, to.LastError());
    return std::nullopt;
  }
  // Frequencies the destination already holds are skipped, matched as exact float values.
  QSet<float> present;
  for (const DefinitionPoint& p : ReadPoints(to)) present.insert(p.frequency);
  int added = 0;
  for (const DefinitionPoint& p : ReadPoints(from)) {
    if (present.contains(p.frequency)) continue;
    if (!to.AddNew() || !to.SetField(t.number, destination) || !to.SetField(main_columns::Frequency, p.frequency) ||
        !to.SetField(main_columns::Level, p.level) || !to.Update()) {
      Fail(error, to.LastError());
      return std::nullopt;
    }
    // Recording each copied frequency stops a frequency listed twice in the source from being
    // added twice.
    present.insert(p.frequency);
    ++added;
  }
  if (!transaction.Commit()) {
    Fail(error, db.LastError());
    return std::nullopt;
  }
  // Returns the number of points added, which is 0 when the destination already held every
  // frequency.
  return added;
}

bool DeleteDefinition(platform::Database& db, const DefinitionTables& t, platform::Recordset& heads, QString* error) {
  bool ok = false;
  const QVariant number = heads.Field(t.number);
  // This only checks that the number converts; the original variant is what gets bound.
  number.toDouble(&ok);
  if (!ok) return Fail(error, QStringLiteral("The definition has no number"));
  platform::Transaction transaction(db);
  if (!transaction.Active()) return Fail(error, db.LastError());
  // The definition's points are deleted before its head row at the current position of `heads`,
  // both inside the transaction.
  if (!db.Execute(QStringLiteral("delete from %1 where %2 = ?").arg(t.points, t.number), {number}))
    return Fail(error, db.LastError());
  if (!heads.Delete()) return Fail(error, heads.LastError());
  // A failed commit is reported like any other step.
  return transaction.Commit() || Fail(error, db.LastError());
}

}  // namespace definitions
