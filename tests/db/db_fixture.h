#pragma once
// A fresh database file in a temporary folder for each test.
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(db_.Create(Path("test.db"))) << db_.LastError().toStdString();
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }

  // Creates table t with the given columns.
  void MakeTable(const QList<platform::FieldDef>& fields, const QString& name = QStringLiteral("t")) {
    ASSERT_TRUE(db_.CreateTable(name, fields)) << db_.LastError().toStdString();
  }

  QTemporaryDir dir_;
  platform::Database db_;
};
