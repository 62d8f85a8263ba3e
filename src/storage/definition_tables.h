#pragma once
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/main_database_tables.h"

namespace platform {
class Database;
class Recordset;
}  // namespace platform

// The two kinds of definitions of the main database (core/main_database_tables.h): names are
// matched whole and without regard to letter case, always as bound values; frequencies as 32-bit
// floats.
namespace definitions {

struct DefinitionPoint {
  float frequency;  // MHz
  float level;      // dB as stored
};

// Texts of the lookups, values bound at '?'.
// Every head row in ascending name.
QString HeadsByName(const DefinitionTables& t);
// Every head row in the order the database returns them.
QString HeadsInStoredOrder(const DefinitionTables& t);
// The head rows numbered above 0, in ascending name.
QString NumberedHeadsByName(const DefinitionTables& t);

// Opens `points` on the points of `number` in ascending frequency.
bool OpenPoints(platform::Recordset& points, platform::Database& db, const DefinitionTables& t, int32_t number);
// The rows of an open point source with both a frequency and a level, in its order.
std::vector<DefinitionPoint> ReadPoints(const platform::Recordset& points);
// Moves `points` to the point of frequency f (compared as a 32-bit float); false when none.
bool FindPoint(platform::Recordset& points, float frequency);

// Writes the point (number, f) with the level: overwrites the point of that frequency when the
// definition has one, otherwise adds it. One definition never holds two points of a frequency.
bool StorePoint(platform::Database& db, const DefinitionTables& t, int32_t number, float frequency, float level,
                QString* error = nullptr);
// Deletes the point (number, f); true also when there was none.
bool DeletePoint(platform::Database& db, const DefinitionTables& t, int32_t number, float frequency,
                 QString* error = nullptr);

enum class AddResult { Added, NoName, NoCounter, Exists, Failed };
struct AddOutcome {
  AddResult result = AddResult::Failed;
  int32_t number = 0;  // the new number when added
  QString name;        // the name without its outer blanks
  QString error;       // the database's reason when it failed
};
// Creates a definition of that name in one transaction: the counter is raised (never below the
// highest number in the head table, so no number is given twice) and the head row added with
// its number and name. A name that any head row already carries, letter case ignored, is
// refused (Exists) and nothing is written.
AddOutcome AddDefinition(platform::Database& db, const DefinitionTables& t, const QString& name);

// Copies into `destination` the points of `source` whose frequency it lacks, levels as stored,
// in one transaction: all of them or none. A source point of a frequency the destination has
// (or one already copied) is left out. The number of points added, or nothing on a failure.
std::optional<int> CopyMissingPoints(platform::Database& db, const DefinitionTables& t, int32_t source,
                                     int32_t destination, QString* error = nullptr);

// Deletes the head row current in `heads` (a recordset over the head table) and every point
// of its number, in one transaction: both or neither.
bool DeleteDefinition(platform::Database& db, const DefinitionTables& t, platform::Recordset& heads,
                      QString* error = nullptr);

// Moves `rows` to the first row whose name field equals `name` as a whole, letter case
// ignored; false (the current row unchanged) when there is none or the name is empty.
bool FindName(platform::Recordset& rows, const DefinitionTables& t, const QString& name);

}  // namespace definitions
