#pragma once
// The editor windows on a real main database in a temporary folder, opened through the window
// registry as the menu opens them and driven by real key and mouse events.
#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QWidget>
#include <memory>

#include "platform/db/database.h"
#include "support/scripted_prompts_fixture.h"

class EditorWindowTest : public ScriptedPromptsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the main database from the program's own schema and seed rows, then `extraSql`.
  void UseDatabase(const QString& extraSql = {});
  void Sql(const QString& sql);
  // The first column of the first row of a query, or an invalid value.
  QVariant Query(const QString& sql, const QVariantList& values = {});

  // The window of that name, opened (or repainted) as its menu item does.
  template <typename Window>
  Window& Open(const char* name) {
    OpenWindow(QString::fromLatin1(name));
    Window* w = Found<Window>(name);
    EXPECT_NE(w, nullptr) << name;
    return *w;
  }
  template <typename Window>
  static Window* Found(const char* name) {
    for (QWidget* w : QApplication::allWidgets())
      if (w->objectName() == QLatin1String(name))
        if (auto* window = qobject_cast<Window*>(w)) return window;
    return nullptr;
  }
  // A named control of a window; fails the test when there is none.
  template <typename Control>
  static Control* Child(QWidget* window, const char* name) {
    auto* c = window->findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static void OpenWindow(const QString& name);
  static void CloseWindows();
  // Renders a window into /tmp/<name>.png for a look at it.
  static void Snapshot(QWidget* window, const QString& name);

  QTemporaryDir dir;
  std::shared_ptr<platform::Database> db;
};
