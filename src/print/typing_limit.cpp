/*
 * Refuses key presses in a text box that would push its length past a limit, with the length
 * counted by a function the caller supplies. The filter is parented to the box and installs itself
 * on it.
 */
#include "print/typing_limit.h"

#include <QKeyEvent>
#include <QWidget>

bool TypesPastLimit(const QKeyEvent& key, qsizetype length, int limit, int lineBreakLength) {
  qsizetype typed = 0;
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
    typed = lineBreakLength;
  } else if (!key.text().isEmpty() && key.text().front().isPrint() &&
             !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    typed = key.text().size();
  }
  // Example: with length 60 and limit 61, a printable key makes 61 and is allowed, and the next
  // makes 62 and is refused. Enter with a line-break length of 0 types nothing and is never
  // refused.
  return typed > 0 && length + typed > limit;
}

TypingLimit::TypingLimit(QWidget* box, std::function<qsizetype()> length, int limit, int lineBreakLength)
    : QObject(box), length_(std::move(length)), limit_(limit), lineBreakLength_(lineBreakLength) {
  box->installEventFilter(this);
}

bool TypingLimit::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  // Returning true discards the key before the box sees it.
  return TypesPastLimit(*static_cast<QKeyEvent*>(event), length_(), limit_, lineBreakLength_);
}
