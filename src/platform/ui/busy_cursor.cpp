/*
 * Tracks the requested busy state in one flag and mirrors each change onto Qt's override cursor
 * stack.
 */
#include "platform/ui/busy_cursor.h"

#include <QApplication>
#include <QGuiApplication>

namespace platform {

namespace {
bool shown = false;
}

void SetBusyCursor(bool busy) {
  if (busy == shown) return;
  shown = busy;
  // Without a GUI application the flag still changes, but no cursor is pushed.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  if (busy)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QGuiApplication::restoreOverrideCursor();
}

bool BusyCursorShown() { return shown; }

}  // namespace platform
