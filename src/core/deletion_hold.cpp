/*
 * Each hold of a window that has no outer hold joins a process-wide list and filters every
 * application event. It swallows DeferredDelete for its window, or for that window's child-window
 * frame, and keeps those objects. On destruction it deletes them at once or on a zero-length
 * timer. A hold of the same window made inside it finds the outer one in the list and neither
 * filters nor deletes anything.
 */
#include "core/deletion_hold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QTimer>
#include <algorithm>

namespace {

std::vector<const DeletionHold*>& Holds() {
  static std::vector<const DeletionHold*> holds;
  return holds;
}

}  // namespace

DeletionHold::DeletionHold(QWidget* window, Release release) : window_(window), release_(release), outer_(nullptr) {
  for (const DeletionHold* hold : Holds())
    if (window && hold->window_ == window) outer_ = hold;
  if (outer_) return;
  Holds().push_back(this);
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

DeletionHold::~DeletionHold() {
  if (outer_) return;
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
  // Holds of different windows may end in any order, so the entry is searched for rather than
  // taken off the back.
  Holds().erase(std::find(Holds().begin(), Holds().end(), this));
  if (held_.empty()) return;
  // Deleted here, not posted: asked for once already, a deletion posted again would be dropped
  // as a repeat.
  const auto deleteHeld = [held = held_] {
    for (const QPointer<QObject>& object : held) delete object.data();
  };
  if (release_ == Release::AtEnd)
    deleteHeld();
  else
    QTimer::singleShot(0, deleteHeld);
}

// The window also counts as closed when it was deleted outright, because the QPointer then reads
// null.
bool DeletionHold::Closed() const { return outer_ ? outer_->Closed() : !held_.empty() || !window_; }

bool DeletionHold::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::DeferredDelete || !window_) return false;
  // The window itself or its child-window frame; nothing further out (the main window).
  if (watched != window_ && !(watched == window_->parent() && qobject_cast<QMdiSubWindow*>(watched))) return false;
  held_.emplace_back(watched);
  return true;
}

QWidget* WindowOfControl(QWidget* control) {
  QWidget* window = control;
  while (window && !window->isWindow() && !qobject_cast<QMdiSubWindow*>(window->parentWidget()))
    window = window->parentWidget();
  return window;
}
