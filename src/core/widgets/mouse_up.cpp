/*
 * Check boxes and option buttons that emit a signal when a mouse button is released over them, and
 * a filter that runs an action on such a release. Each press is accepted so that the release
 * returns to the same control. The base handler runs before the signal, so the checked state read
 * then is the new one.
 */
#include "core/widgets/mouse_up.h"

#include <QButtonGroup>
#include <QMouseEvent>

#include "core/widgets/control_events.h"

namespace {

// Uses the widget's own coordinates, so a press dragged off the control and released outside its
// rectangle reports nothing.
bool Over(const QWidget* w, const QMouseEvent* event) { return w->rect().contains(event->position().toPoint()); }

}  // namespace

MouseUpCheck::MouseUpCheck(const QString& text, QWidget* parent, const char* name) : QCheckBox(text, parent) {
  setObjectName(QString::fromLatin1(name));
}

// Any button pressed here is taken, so that its release comes back here too.
void MouseUpCheck::mousePressEvent(QMouseEvent* event) {
  QCheckBox::mousePressEvent(event);
  event->accept();
}

void MouseUpCheck::mouseReleaseEvent(QMouseEvent* event) {
  const bool over = Over(this, event);
  QCheckBox::mouseReleaseEvent(event);
  if (over) emit mouseUp();
}

MouseUpOption::MouseUpOption(const QString& text, QWidget* parent, const char* arrayName, int index)
    : QRadioButton(text, parent) {
  setObjectName(QString::fromLatin1(arrayName));
  setProperty("index", index);
}

int MouseUpOption::Index() const { return property("index").toInt(); }

void MouseUpOption::mousePressEvent(QMouseEvent* event) {
  QRadioButton::mousePressEvent(event);
  event->accept();
}

void MouseUpOption::mouseReleaseEvent(QMouseEvent* event) {
  const bool over = Over(this, event);
  QRadioButton::mouseReleaseEvent(event);
  if (over) emit mouseUp(Index());
}

// Both the group's and the button's own exclusivity refuse to uncheck the checked button, so each
// is lifted around setChecked(false) and then restored.
void TurnOffAll(std::span<MouseUpOption* const> options) {
  for (MouseUpOption* option : options) {
    QButtonGroup* group = option->group();
    if (group) group->setExclusive(false);
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
    if (group) group->setExclusive(true);
  }
}

MouseUpAction::MouseUpAction(QWidget* watched, std::function<void()> action)
    : QObject(watched), watched_(watched), action_(std::move(action)) {
  watched->installEventFilter(this);
}

bool MouseUpAction::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watched_ && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A release with no action set passes on. When the action left the widget gone, the release is
    // consumed.
    if (Over(watched_, mouse) && action_) return GoneAfter(watched_, action_);
  }
  return false;
}
