#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QMdiSubWindow;
class QWidget;

// Tells a window when it becomes the active window and when it stops being it: as a child of
// the main window through its frame, as a top-level window through the window system.
// A click on a window that is not active activates it before it reaches the control under the
// pointer. A window that shows other rows at its activation names the rows it shows (`shown`):
// when the activation a click brings changes them, the click goes no further, so that it acts
// on nothing the user had not seen. The window shows the rows it shows now, and the user acts
// again on what is there.
class WindowActivation : public QObject {
 public:
  WindowActivation(QWidget* window, std::function<void()> activated, std::function<void()> deactivated,
                   std::function<QStringList()> shown = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WatchFrame();
  void Activated();
  // Runs the window's activation or deactivation handler; false when the window was closed
  // meanwhile.
  bool Tell(const std::function<void()>& handler);

  QWidget* window_;
  QPointer<QMdiSubWindow> frame_;
  std::function<void()> activated_;
  std::function<void()> deactivated_;
  std::function<QStringList()> shown_;
};
