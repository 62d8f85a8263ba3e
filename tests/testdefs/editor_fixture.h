#pragma once
// The editor windows on a real main database in a temporary folder, opened through the window
// registry as the menu opens them and driven by real key and mouse events.
#include <QString>
#include <QWidget>

#include "support/main_database_test.h"

class EditorWindowTest : public MainDatabaseTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The window of that name, opened (or repainted) as its menu item does.
  template <typename Window>
  Window& Open(const char* name) {
    return OpenNamedWindow<Window>(name);
  }
  template <typename Window>
  static Window* Found(const char* name) {
    return FindOpenWindow<Window>(name);
  }
  // A named control of a window; fails the test when there is none.
  template <typename Control>
  static Control* Child(QWidget* window, const char* name) {
    auto* c = window->findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static void CloseWindows();
};
