/*
 * Registers the six editor windows by name, each with a factory that builds a new widget, and
 * opens the test or configuration window on a named row. OpenWindow returns the window registered
 * under that name; the qobject_cast means a window of any other type is not used.
 */
#include "testdefs/editor_windows.h"

#include <QWidget>
#include <functional>

#include "core/blanks.h"
#include "core/records/records.h"
#include "core/window_registry.h"
#include "testdefs/config_editor.h"
#include "testdefs/delete_kinds.h"
#include "testdefs/new_copy_kinds.h"
#include "testdefs/test_settings.h"

void RegisterTestdefWindows() {
  RegisterRefreshedWindow<test>(QStringLiteral("test"), [] { return new test; });
  RegisterRefreshedWindow<configdef>(QStringLiteral("configdef"), [] { return new configdef; });
  RegisterRefreshedWindow<NewCopyWindow>(QStringLiteral("newtest"), [] { return new NewCopyWindow(NewTestKind()); });
  RegisterRefreshedWindow<NewCopyWindow>(QStringLiteral("newconf"), [] { return new NewCopyWindow(NewConfigKind()); });
  RegisterRefreshedWindow<DeleteWindow>(QStringLiteral("deltest"), [] { return new DeleteWindow(DeleteTestKind()); });
  RegisterRefreshedWindow<DeleteWindow>(QStringLiteral("delconf"), [] { return new DeleteWindow(DeleteConfigKind()); });
}

void OpenTestOn(const QString& name) {
  // A name made only of blanks trims to empty, and then no window is opened at all.
  const QString wanted = TrimBlanks(name);
  if (wanted.isEmpty()) return;
  if (auto* window = qobject_cast<test*>(OpenWindow(QStringLiteral("test")))) window->ShowTest(wanted);
}

void ShowTestSettings(const QString& testName) {
  // Unlike OpenTestOn, the name is stored and shown untrimmed, even when it is empty.
  EditorState.CurrentTestName = testName;
  auto* window = qobject_cast<test*>(OpenWindow(QStringLiteral("test")));
  if (window) window->ShowTest(testName);
}

void OpenConfigOn(const QString& name) {
  const QString wanted = TrimBlanks(name);
  if (wanted.isEmpty()) return;
  if (auto* window = qobject_cast<configdef*>(OpenWindow(QStringLiteral("configdef")))) window->ShowConfig(wanted);
}
