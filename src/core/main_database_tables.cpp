/*
 * Builds each of the two table sets once, on first call, as function-local statics, and builds the
 * points query from a set.
 */
#include "core/main_database_tables.h"

namespace definitions {

const DefinitionTables& LimitTables() {
  static const DefinitionTables tables{main_tables::LimitHead, main_columns::LimitName, main_columns::LimitNumber,
                                       main_tables::LimitPoints};
  return tables;
}

const DefinitionTables& LosTables() {
  static const DefinitionTables tables{main_tables::LosHead, main_columns::LosName, main_columns::LosNumber,
                                       main_tables::LosPoints};
  return tables;
}

QString PointsQuery(const DefinitionTables& t) {
  // For limits this gives "select * from LimitDef where limitnr = ? order by frequency, rowid".
  return QStringLiteral("select * from %1 where %2 = ? order by %3, rowid")
      .arg(t.points, t.number, main_columns::Frequency);
}

}  // namespace definitions
