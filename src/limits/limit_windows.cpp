#include "limits/limit_windows.h"

#include <functional>

#include "core/window_registry.h"
#include "limits/delete_kinds.h"
#include "limits/limit_editor.h"
#include "limits/los_editor.h"
#include "limits/new_copy_kinds.h"

void RegisterLimitWindows() {
  RegisterRefreshedWindow<Limitdef>(QStringLiteral("Limitdef"), [] { return new Limitdef; });
  RegisterRefreshedWindow<losdef>(QStringLiteral("losdef"), [] { return new losdef; });
  RegisterRefreshedWindow<NewCopyBase>(QStringLiteral("newlim"), [] { return new NewCopyBase(NewLimitKind()); });
  RegisterRefreshedWindow<NewCopyBase>(QStringLiteral("newlos"), [] { return new NewCopyBase(NewLosKind()); });
  RegisterRefreshedWindow<DeleteBase>(QStringLiteral("dellim"), [] { return new DeleteBase(DeleteLimitKind()); });
  RegisterRefreshedWindow<DeleteBase>(QStringLiteral("dellos"), [] { return new DeleteBase(DeleteLosKind()); });
}
