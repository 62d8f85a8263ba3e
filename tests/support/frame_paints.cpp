/*
 * Watches every object's events through an application-wide filter and counts the paint events
 * that reach QMdiSubWindow frames, keyed by the object name of the widget inside. The filter never
 * consumes an event.
 */
#include "support/frame_paints.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QPaintEvent>

FramePaints::FramePaints() { QCoreApplication::instance()->installEventFilter(this); }

FramePaints::~FramePaints() { QCoreApplication::instance()->removeEventFilter(this); }

int FramePaints::Total() const {
  int total = 0;
  for (const auto& [window, paints] : all_) total += paints;
  return total;
}

bool FramePaints::eventFilter(QObject* watched, QEvent* event) {
  auto* frame = event->type() == QEvent::Paint ? qobject_cast<QMdiSubWindow*>(watched) : nullptr;
  if (!frame) return false;
  // A frame with no inner widget is counted under an empty name.
  const QString window = frame->widget() ? frame->widget()->objectName() : QString();
  ++all_[window];
  // The title bar lies above the frame's contents.
  const QRect titleBar(0, 0, frame->width(), frame->contentsMargins().top());
  // Only a paint whose region touches the frame's top margin counts as a title-bar paint.
  if (static_cast<QPaintEvent*>(event)->region().intersects(titleBar)) ++titleBars_[window];
  return false;
}
