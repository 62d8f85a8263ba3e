#include "core/widgets/window_activation.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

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
    if (was && !is && deactivated_) deactivated_();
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
      deactivated_();
    }
  }
  return false;
}

void WindowActivation::Activated() {
  if (!activated_) return;
  const QStringList before = shown_ ? shown_() : QStringList();
  // The window may be closed while a message of its activation is open.
  const QPointer<WindowActivation> alive(this);
  activated_();
  if (alive && shown_ && shown_() != before) DropClickUnderWay(window_);
}
