#pragma once
// A main database made from data/default.sql in a temporary folder, open as MainDb and named by
// DatabasePath, with the records at their start-up values and the user's answers scripted.
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include <ostream>
#include <vector>

#include "limits/definition_tables.h"
#include "platform/db/database.h"
#include "support/scripted_prompts_fixture.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class LimitsTest : public ScriptedPromptsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the main database with `extraSql` after the seed rows.
  void UseDatabase(const QString& extraSql = {});
  // Runs one statement on the main database.
  void Sql(const QString& sql, const QVariantList& values = {});
  // One value of a query's first row (invalid when there is no row).
  QVariant Query(const QString& sql, const QVariantList& values = {});
  int Count(const QString& sql, const QVariantList& values = {}) { return Query(sql, values).toInt(); }
  // The stored points of one definition in ascending frequency.
  std::vector<limits::DefinitionPoint> Points(const limits::DefinitionTables& t, int number);
  int NumberOf(const limits::DefinitionTables& t, const QString& name);

  QTemporaryDir dir;
  std::shared_ptr<platform::Database> db;
};
