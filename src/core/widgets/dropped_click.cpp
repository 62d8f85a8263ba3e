#include "core/widgets/dropped_click.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {

// Watches every event of the program until the click ends: the release of its last button,
// which the control that took the press receives.
class ClickDrop : public QObject {
 public:
  explicit ClickDrop(QWidget* window) : QObject(window), window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease && type != QEvent::ContextMenu)
      return false;
    // The click passes the top-level window first, on its way to the control under the pointer.
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
      QCoreApplication::instance()->removeEventFilter(this);
      deleteLater();
    }
    if (widget != window_ && !window_->isAncestorOf(widget)) return false;
    // Taken here, the event goes on to no parent either.
    event->accept();
    return true;
  }

 private:
  QWidget* window_;
};

}  // namespace

void DropClickUnderWay(QWidget* window) {
  if (QGuiApplication::mouseButtons() != Qt::NoButton) new ClickDrop(window);
}
