#pragma once
#include <QString>
#include <QTemporaryDir>

#include "link_fixture.h"

// A main database made from data/default.sql in a temporary folder, followed by `extraSql`
// (several statements), open as DatabaseState.MainDb.
bool UseMainDatabase(const QTemporaryDir& dir, const QString& extraSql = {});

// LinkTest with a main database for the loss/gain tables.
class TraceTest : public LinkTest {
 protected:
  void SetUp() override;
  void UseTables(const QString& extraSql) { ASSERT_TRUE(UseMainDatabase(dir, extraSql)); }

  QTemporaryDir dir;
};
