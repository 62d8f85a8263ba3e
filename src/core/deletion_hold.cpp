#include "core/deletion_hold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>

DeletionHold::DeletionHold(QWidget* window) : window_(window) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

DeletionHold::~DeletionHold() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
  // Deleted here: asked for once already, a deletion posted again would be dropped as a
  // repeat. Nothing of the window is in use any more.
  for (const QPointer<QObject>& object : held_) delete object.data();
}

bool DeletionHold::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::DeferredDelete || !window_) return false;
  // The window itself or its child-window frame; nothing further out (the main window).
  if (watched != window_ && !(watched == window_->parent() && qobject_cast<QMdiSubWindow*>(watched))) return false;
  held_.emplace_back(watched);
  return true;
}
