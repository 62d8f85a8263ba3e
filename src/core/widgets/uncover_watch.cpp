/*
 * Tracks, for a window inside a QMdiSubWindow, which part of it other frames hid since its last
 * paint. Filters on the window, its frame's parent area and every widget child of that area add
 * the currently covered part to covered_ on each frame move, resize, show, hide, restack or state
 * change; Uncovers tests a paint against that sum and resets it.
 */
#include "core/widgets/uncover_watch.h"

#include <QChildEvent>
#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

UncoverWatch::UncoverWatch(QWidget* window) : QObject(window), window_(window) {
  window->installEventFilter(this);
  WatchFrame();
}

void UncoverWatch::WatchFrame() {
  QWidget* frame = window_->parentWidget();
  if (!qobject_cast<QMdiSubWindow*>(frame) || frame == frame_ || !frame->parentWidget()) return;
  frame_ = frame;
  // The frames of the area, those that come later too: each of their moves, resizes, shows and
  // raises can cover a part of the window.
  QWidget* area = frame->parentWidget();
  area->installEventFilter(this);
  for (QObject* child : area->children()) Watch(child);
}

void UncoverWatch::Watch(QObject* frame) {
  if (frame->isWidgetType()) frame->installEventFilter(this);
}

bool UncoverWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    if (event->type() == QEvent::ParentChange) WatchFrame();
    // The whole window counts as covered, so the first paint after it shows again counts as
    // uncovering.
    if (event->type() == QEvent::Hide) covered_ = window_->rect();  // minimised, or hidden
    return false;
  }
  if (frame_ && watched == frame_->parentWidget()) {
    if (event->type() == QEvent::ChildAdded) Watch(static_cast<QChildEvent*>(event)->child());
    return false;
  }
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
    case QEvent::WindowStateChange:
      // Added, not replaced: a frame that passes over the window and leaves between paints still
      // counts.
      covered_ += CoveredNow();
      break;
    default:
      break;
  }
  return false;
}

QRegion UncoverWatch::CoveredNow() const {
  if (!frame_ || !frame_->parentWidget()) return {};
  if (!window_->isVisible()) return window_->rect();
  // Children later in their parent's list lie in front.
  QWidget* area = frame_->parentWidget();
  const QObjectList& frames = area->children();
  QRegion covered;
  // indexOf gives -1 for a frame no longer listed; k then starts at 0, the k > 0 test skips the
  // loop, and nothing counts as covered.
  for (qsizetype k = frames.indexOf(frame_.data()) + 1; k > 0 && k < frames.size(); ++k) {
    const auto* other = qobject_cast<const QWidget*>(frames[k]);
    if (other && other->isVisible()) covered += other->geometry();
  }
  return covered.translated(-window_->mapTo(area, QPoint(0, 0))) & window_->rect();
}

bool UncoverWatch::Uncovers(const QRegion& painted) {
  if (!frame_) return true;
  const QRegion now = CoveredNow();
  // Only what was covered at some moment and shows now counts; painting a still covered part does
  // not.
  const bool uncovered = !(painted & (covered_ - now)).isEmpty();
  covered_ = now;
  return uncovered;
}
