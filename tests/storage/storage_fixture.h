#pragma once
// Real files in a temporary program folder, the records at their start-up values, the user's
// answers scripted and a virtual clock for the time stamps.
#include <QTemporaryDir>
#include <QVariant>

#include "platform/clock.h"
#include "support/scripted_prompts_fixture.h"
#include "support/qstring_printer.h"
#include "support/run_sql.h"

class StorageTest : public ScriptedPromptsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString Path(const QString& name) const { return dir.filePath(name); }
  // A main database made from data/default.sql, followed by `extraSql` (several statements).
  QString MakeMainDatabase(const QString& name, const QString& extraSql = {});
  // Opens the main database at `path` as MainDb and names it in DatabasePath.
  void UseMainDatabase(const QString& path);
  // One value of a query's first row (invalid when there is no row).
  static QVariant Query(const QString& path, const QString& sql, const QString& column);

  QTemporaryDir dir;
  platform::VirtualClock clock;
};
