#pragma once
// A main database made from data/default.sql in a temporary folder, open as MainDb and named by
// DatabasePath, with the records at their start-up values ('.' as the decimal character) and the
// user's answers scripted.
#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QWidget>
#include <memory>

#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "support/scripted_prompts_fixture.h"

class MainDatabaseTest : public ScriptedPromptsTest {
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
  // Renders a window into <name>.png in the test's temporary folder, for a look at it.
  void Snapshot(QWidget* window, const QString& name) const;

  QTemporaryDir dir;
  std::shared_ptr<platform::Database> db;
};

// The open window of that name and class, or nullptr.
template <typename Window>
Window* FindOpenWindow(const char* name) {
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == QLatin1String(name))
      if (auto* window = qobject_cast<Window*>(w)) return window;
  return nullptr;
}

// Opens the window of that name through the window registry, as its menu item does (or repaints
// it when it is open), and returns it; fails the test when none opens.
void OpenRegisteredWindow(const QString& name);
template <typename Window>
Window& OpenNamedWindow(const char* name) {
  OpenRegisteredWindow(QString::fromLatin1(name));
  Window* w = FindOpenWindow<Window>(name);
  EXPECT_NE(w, nullptr) << name;
  return *w;
}

