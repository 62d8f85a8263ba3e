#include "testdefs/editor_windows.h"

#include <QWidget>
#include <functional>

#include "core/records/records.h"
#include "mainwindow/window_registry.h"
#include "storage/blanks.h"
#include "testdefs/config_editor.h"
#include "testdefs/delete_dialog.h"
#include "testdefs/new_copy_dialog.h"
#include "testdefs/test_settings.h"

namespace {

template <typename Window>
void Register(const QString& name, std::function<Window*()> create) {
  RegisterWindow(
      name, [create] { return static_cast<QWidget*>(create()); },
      [](QWidget* w) { static_cast<Window*>(w)->Refresh(); });
}

}  // namespace

void RegisterTestdefWindows() {
  Register<test>(QStringLiteral("test"), [] { return new test; });
  Register<configdef>(QStringLiteral("configdef"), [] { return new configdef; });
  Register<NewCopyDialog>(QStringLiteral("newtest"), [] { return new NewCopyDialog(NewTestKind()); });
  Register<NewCopyDialog>(QStringLiteral("newconf"), [] { return new NewCopyDialog(NewConfigKind()); });
  Register<DeleteDialog>(QStringLiteral("deltest"), [] { return new DeleteDialog(DeleteTestKind()); });
  Register<DeleteDialog>(QStringLiteral("delconf"), [] { return new DeleteDialog(DeleteConfigKind()); });
}

void OpenTestOn(const QString& name) {
  const QString wanted = TrimBlanks(name);
  if (wanted.isEmpty()) return;
  if (auto* window = qobject_cast<test*>(OpenWindow(QStringLiteral("test")))) window->ShowTest(wanted);
}

void ShowTestSettings(const QString& testName) {
  EditorState.CurrentTestName = testName;
  OpenTestOn(testName);
}

void OpenConfigOn(const QString& name) {
  const QString wanted = TrimBlanks(name);
  if (wanted.isEmpty()) return;
  if (auto* window = qobject_cast<configdef*>(OpenWindow(QStringLiteral("configdef")))) window->ShowConfig(wanted);
}
