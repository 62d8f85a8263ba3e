#pragma once
// A main database made from data/default.sql in a temporary folder, open as MainDb and named by
// DatabasePath, with the records at their start-up values and the user's answers scripted.
#include <QString>
#include <ostream>
#include <vector>

#include "storage/definition_tables.h"
#include "support/main_database_test.h"
#include "support/qstring_printer.h"

class LimitsTest : public MainDatabaseTest {
 protected:
  // The stored points of one definition in ascending frequency.
  std::vector<definitions::DefinitionPoint> Points(const definitions::DefinitionTables& t, int number);
  int NumberOf(const definitions::DefinitionTables& t, const QString& name);
};
