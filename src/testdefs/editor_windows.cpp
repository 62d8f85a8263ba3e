#include "testdefs/editor_windows.h"

#include <QWidget>
#include <functional>

#include "core/records/records.h"
#include "mainwindow/window_registry.h"
#include "storage/blanks.h"
#include "testdefs/test_settings.h"

namespace {

template <typename Window>
void Register(const QString& name, std::function<Window*()> create) {
  RegisterWindow(
      name, [create] { return static_cast<QWidget*>(create()); },
      [](QWidget* w) { static_cast<Window*>(w)->Refresh(); });
}

}  // namespace

void RegisterTestdefWindows() { Register<test>(QStringLiteral("test"), [] { return new test; }); }

void OpenTestOn(const QString& name) {
  const QString wanted = TrimBlanks(name);
  if (wanted.isEmpty()) return;
  if (auto* window = qobject_cast<test*>(OpenWindow(QStringLiteral("test")))) window->ShowTest(wanted);
}

void ShowTestSettings(const QString& testName) {
  EditorState.CurrentTestName = testName;
  OpenTestOn(testName);
}
