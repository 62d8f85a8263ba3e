#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

class QMdiSubWindow;
class QWidget;

// Tells a window when it becomes the active window and when it stops being it: as a child of
// the main window through its frame, as a top-level window through the window system.
class WindowActivation : public QObject {
 public:
  WindowActivation(QWidget* window, std::function<void()> activated, std::function<void()> deactivated);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WatchFrame();

  QWidget* window_;
  QPointer<QMdiSubWindow> frame_;
  std::function<void()> activated_;
  std::function<void()> deactivated_;
};
