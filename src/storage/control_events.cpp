/*
 * Provides a key filter that refuses typing keys once a text is past a limit, and a helper that
 * closes a form through its child-window frame when it has one.
 */
#include "storage/control_events.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QWidget>

#include "storage/blanks.h"

NameKeyLimit::NameKeyLimit(QObject* parent, std::function<QString()> text, int limit)
    : QObject(parent), text_(std::move(text)), limit_(limit) {}

bool NameKeyLimit::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Delete || key->text().isEmpty()) return false;
  // The length is measured before the key acts. With limit 60, a 60-character text still accepts
  // one key and reaches 61, and after that every typing key is refused.
  return TrimBlanks(text_()).size() > limit_;
}

void UnloadForm(QWidget* form) {
  if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
    frame->close();
  else
    form->close();
}
