#include "core/widgets/window_activation.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

WindowActivation::WindowActivation(QWidget* window, std::function<void()> activated,
                                   std::function<void()> deactivated)
    : QObject(window), window_(window), activated_(std::move(activated)), deactivated_(std::move(deactivated)) {
  window->installEventFilter(this);
}

void WindowActivation::WatchFrame() {
  auto* frame = qobject_cast<QMdiSubWindow*>(window_->parentWidget());
  if (!frame || frame == frame_) return;
  frame_ = frame;
  connect(frame, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
    const bool was = before.testFlag(Qt::WindowActive);
    const bool is = now.testFlag(Qt::WindowActive);
    if (is && !was && activated_) activated_();
    if (was && !is && deactivated_) deactivated_();
  });
}

bool WindowActivation::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) return false;
  if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) WatchFrame();
  // A top-level window hears of its activation itself; a child window through its frame.
  if (event->type() == QEvent::ActivationChange && !frame_ && window_->isWindow()) {
    if (window_->isActiveWindow()) {
      if (activated_) activated_();
    } else if (deactivated_) {
      deactivated_();
    }
  }
  return false;
}
