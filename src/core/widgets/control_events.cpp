#include "core/widgets/control_events.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "core/blanks.h"
#include "core/deletion_hold.h"
#include "core/widgets/panel_controls.h"

NameKeyLimit::NameKeyLimit(QObject* parent, std::function<QString()> text, int width, bool pastePasses)
    : QObject(parent), text_(std::move(text)), width_(width), pastePasses_(pastePasses) {}

bool NameKeyLimit::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool atLimit = TrimBlanks(text_()).size() >= width_;
  // A paste lengthens the name whichever keys give it (Ctrl+V, Shift+Insert).
  if (key->matches(QKeySequence::Paste)) return !pastePasses_ && atLimit;
  if (key->key() == Qt::Key_Delete || key->text().isEmpty()) return false;
  // Tab, Shift+Tab and select all type nothing into the box, whatever text the key carries.
  if (MovesFocus(key) || key->matches(QKeySequence::SelectAll)) return false;
  // Backspace, Enter and the control keys (copy, cut, undo) type no character.
  if (key->key() == Qt::Key_Backspace || !key->text().at(0).isPrint() ||
      key->modifiers().testFlag(Qt::ControlModifier))
    return false;
  return atLimit;
}

ReleaseWatcher::ReleaseWatcher(QObject* parent, std::function<void()> action)
    : QObject(parent), action_(std::move(action)) {}

bool ReleaseWatcher::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease) action_();
  return false;
}

bool GoneAfter(QWidget* control, const std::function<void()>& action) {
  const QPointer<QWidget> alive(control);
  const DeletionHold hold(WindowOfControl(control), DeletionHold::Release::AfterReturn);
  action();
  return !alive || hold.Closed();
}

void UnloadForm(QWidget* form) {
  if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
    frame->close();
  else
    form->close();
}
