#pragma once
// Real files in a temporary program folder and the records at their start-up values: a main
// database from data/default.sql (plus rows of the test's own) and EMC result files made as a
// run makes them.
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "support/run_sql.h"
#include "support/qstring_printer.h"

class EmcTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString Path(const QString& name) const { return dir.filePath(name); }
  // A main database from data/default.sql followed by `extraSql`, named in DatabasePath.
  QString UseMainDatabase(const QString& extraSql = {});
  // A new, empty EMC result file at MeasFilePath.
  QString MakeResultFile(const QString& name = QStringLiteral("run.emc"));
  // One value of a query's first row; nothing for NULL or no row.
  static std::optional<double> Number(const QString& path, const QString& sql);
  static int Count(const QString& path, const QString& sql);

  QTemporaryDir dir;
};
