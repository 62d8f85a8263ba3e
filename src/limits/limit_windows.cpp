#include "limits/limit_windows.h"

#include <functional>

#include "limits/delete_window.h"
#include "limits/limit_editor.h"
#include "limits/los_editor.h"
#include "limits/new_copy_window.h"
#include "mainwindow/window_registry.h"

namespace {

template <typename Window>
void Register(const QString& name, std::function<Window*()> create) {
  RegisterWindow(
      name, [create] { return static_cast<QWidget*>(create()); },
      [](QWidget* w) { static_cast<Window*>(w)->Refresh(); });
}

}  // namespace

void RegisterLimitWindows() {
  Register<Limitdef>(QStringLiteral("Limitdef"), [] { return new Limitdef; });
  Register<losdef>(QStringLiteral("losdef"), [] { return new losdef; });
  Register<NewCopyWindow>(QStringLiteral("newlim"), [] { return new NewCopyWindow(NewLimitKind()); });
  Register<NewCopyWindow>(QStringLiteral("newlos"), [] { return new NewCopyWindow(NewLosKind()); });
  Register<DeleteWindow>(QStringLiteral("dellim"), [] { return new DeleteWindow(DeleteLimitKind()); });
  Register<DeleteWindow>(QStringLiteral("dellos"), [] { return new DeleteWindow(DeleteLosKind()); });
}
