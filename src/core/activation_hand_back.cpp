#include "core/activation_hand_back.h"

#include <QChildEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Watches the area's viewport: a closed frame leaves it (the frame's close tells the viewport
// before Qt's own handler runs, which would activate a window of its choosing).
class ActivationHandBack : public QObject {
 public:
  explicit ActivationHandBack(QMdiArea* area) : QObject(area), area_(area) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != area_->viewport() || event->type() != QEvent::ChildRemoved) return false;
    const QList<QMdiSubWindow*> history = area_->subWindowList(QMdiArea::ActivationHistoryOrder);
    // The latest activated comes last; only the closing of that one hands the activation on.
    if (history.isEmpty() || history.last() != static_cast<QChildEvent*>(event)->child()) return false;
    for (auto before = history.crbegin() + 1; before != history.crend(); ++before) {
      if ((*before)->isVisible() && !(*before)->isMinimized()) {
        area_->setActiveSubWindow(*before);
        (*before)->raise();
        break;
      }
    }
    return false;
  }

 private:
  QMdiArea* area_;
};

}  // namespace

void HandActivationBackOnClose(QMdiArea* area) {
  const QString name = QStringLiteral("activationHandBack");
  if (area->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;  // one watch an area
  auto* watch = new ActivationHandBack(area);
  watch->setObjectName(name);
  area->viewport()->installEventFilter(watch);
}
