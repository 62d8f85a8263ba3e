#include "core/activation_hand_back.h"

#include <QChildEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Watches the area's viewport: a closed frame leaves it (the frame's close tells the viewport
// before Qt's own handler runs, which would activate a window of its choosing). Only a frame
// that is whole, in an area that is whole, is looked at: frames and area that are being
// destroyed leave the viewport too.
class ActivationHandBack : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ChildRemoved) return false;
    auto* closed = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child());
    QMdiArea* area = closed ? closed->mdiArea() : nullptr;
    if (!area) return false;
    const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    // The latest activated comes last; only the closing of that one hands the activation on.
    if (history.isEmpty() || history.last() != closed) return false;
    for (auto before = history.crbegin() + 1; before != history.crend(); ++before) {
      if ((*before)->isVisible() && !(*before)->isMinimized()) {
        area->setActiveSubWindow(*before);
        (*before)->raise();
        break;
      }
    }
    return false;
  }
};

}  // namespace

void HandActivationBackOnClose(QMdiArea* area) {
  const QString name = QStringLiteral("activationHandBack");
  if (area->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;  // one watch an area
  auto* watch = new ActivationHandBack(area);
  watch->setObjectName(name);
  area->viewport()->installEventFilter(watch);
}
