#include "core/widgets/window_activation.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

#include "core/deletion_hold.h"
#include "core/widgets/dropped_click.h"

WindowActivation::WindowActivation(QWidget* window, std::function<void()> activated,
                                   std::function<void()> deactivated, std::function<QStringList()> shown)
    : QObject(window),
      window_(window),
      activated_(std::move(activated)),
      deactivated_(std::move(deactivated)),
      shown_(std::move(shown)) {
  window->installEventFilter(this);
}

void WindowActivation::WatchFrame() {
  auto* frame = qobject_cast<QMdiSubWindow*>(window_->parentWidget());
  if (!frame || frame == frame_) return;
  frame_ = frame;
  connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
    const bool was = before.testFlag(Qt::WindowActive);
    const bool is = now.testFlag(Qt::WindowActive);
    if (is && !was) Activated();
    if (was && !is && deactivated_) Tell(deactivated_);
  });
}

bool WindowActivation::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) return false;
  if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) WatchFrame();
  // A top-level window hears of its activation itself; a child window through its frame.
  if (event->type() == QEvent::ActivationChange && !frame_ && window_->isWindow()) {
    if (window_->isActiveWindow()) {
      Activated();
    } else if (deactivated_) {
      Tell(deactivated_);
    }
  }
  return false;
}

void WindowActivation::Activated() {
  if (!activated_) return;
  const QStringList before = shown_ ? shown_() : QStringList();
  if (Tell(activated_) && shown_ && shown_() != before) DropClickUnderWay(window_);
}

bool WindowActivation::Tell(const std::function<void()>& handler) {
  // Qt's code for the change goes on with the window and its frame once the window has been
  // told: closed while a message of the handler is open, they are deleted after that code.
  const DeletionHold hold(window_, DeletionHold::Release::AfterReturn);
  handler();
  return !hold.Closed();
}
