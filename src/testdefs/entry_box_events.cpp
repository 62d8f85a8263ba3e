#include "testdefs/entry_box_events.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

#include "core/widgets/control_events.h"
#include "core/widgets/panel_controls.h"

EntryBoxEvents::EntryBoxEvents(QLineEdit* box, std::function<void()> apply, bool* busy)
    : QObject(box), box_(box), apply_(std::move(apply)), busy_(busy) {
  (new NumericKeyFilter(box, [this] { Apply(); }))->setParent(this);
  box->installEventFilter(this);
}

void EntryBoxEvents::Apply() {
  if (*busy_) return;
  *busy_ = true;
  // The window may be closed while the apply's message box is open.
  const QPointer<EntryBoxEvents> alive(this);
  apply_();
  if (alive) *busy_ = false;
}

bool EntryBoxEvents::eventFilter(QObject* watched, QEvent* event) {
  // A context menu takes the focus only for a moment: the box has not been left. A box that
  // shows nothing and was not typed in (the window shows no test) gives no value when left.
  if (watched == box_ && event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
      (box_->isModified() || !box_->text().isEmpty()))
    return GoneAfter(box_, [this] { Apply(); });
  return false;
}
