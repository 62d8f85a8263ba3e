/*
 * Registers six window names with their factories: the two definition editors, and for each kind
 * of definition one New/Copy and one Delete window, each built on that kind's shared descriptor.
 */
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
  RegisterRefreshedWindow<NewCopyWindow>(QStringLiteral("newlim"), [] { return new NewCopyWindow(NewLimitKind()); });
  RegisterRefreshedWindow<NewCopyWindow>(QStringLiteral("newlos"), [] { return new NewCopyWindow(NewLosKind()); });
  RegisterRefreshedWindow<DeleteWindow>(QStringLiteral("dellim"), [] { return new DeleteWindow(DeleteLimitKind()); });
  RegisterRefreshedWindow<DeleteWindow>(QStringLiteral("dellos"), [] { return new DeleteWindow(DeleteLosKind()); });
}
