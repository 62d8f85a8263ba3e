#include "core/minimised_bars.h"

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <utility>

namespace {

// The area's frames as they lay just before an activation, put back in order after it.
class MinimisedBars : public QObject {
 public:
  explicit MinimisedBars(QMdiArea* area) : QObject(area), area_(area) {
    connect(area, &QMdiArea::subWindowActivated, this, &MinimisedBars::PutBack);
  }

  void Remember() {
    stacked_.clear();
    for (QMdiSubWindow* frame : area_->subWindowList(QMdiArea::StackingOrder)) stacked_.append(frame);
  }

 private:
  // From the top down, each minimised frame under the one that lay over it (the activated
  // window, now on top, for the one that lay highest).
  void PutBack(QMdiSubWindow* active) {
    const QList<QPointer<QWidget>> stacked = std::exchange(stacked_, {});
    if (!active) return;
    QWidget* over = active;
    for (auto it = stacked.crbegin(); it != stacked.crend(); ++it) {
      QWidget* frame = *it;
      if (!frame || frame == active) continue;
      if (frame->isMinimized()) frame->stackUnder(over);
      over = frame;
    }
  }

  QMdiArea* area_;
  QList<QPointer<QWidget>> stacked_;  // frames, held as widgets: one may be in its destruction
};

}  // namespace

void KeepMinimisedBarsInPlace(QMdiArea* area, QMdiSubWindow* frame) {
  const QString name = QStringLiteral("minimisedBars");
  auto* bars = static_cast<MinimisedBars*>(area->findChild<QObject*>(name, Qt::FindDirectChildrenOnly));
  if (!bars) {  // one watch an area
    bars = new MinimisedBars(area);
    bars->setObjectName(name);
  }
  QObject::connect(frame, &QMdiSubWindow::aboutToActivate, bars, &MinimisedBars::Remember);
}
