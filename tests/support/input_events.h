#pragma once
// What a user does with the mouse and the keyboard, as real events sent to widgets.
#include <QPoint>
#include <QString>
#include <Qt>

class QComboBox;
class QWidget;

namespace input {

// A press and release of a mouse button near the left edge, where a box or an option has its
// indicator.
void Click(QWidget* w, Qt::MouseButton button = Qt::LeftButton);
// A click as the window system delivers it: to the top-level window, at the place of `w` (`at`
// inside it; by default near its left edge, as Click), where Qt finds the control under the
// pointer. As a user's click, its press first gives the focus, which activates the child window
// under the pointer when that is not the active one, and only then reaches the control. False,
// and no click, when another window covers that place.
bool ClickOnScreen(QWidget* w, QPoint at = {});
// A key press and release.
void PressKey(QWidget* w, int key, const QString& text = {});
// Characters typed one by one (each a key press and release).
void Type(QWidget* w, const QString& text);
void PressEnter(QWidget* w);
// Shows a name in a list combo box and releases a mouse button over it.
void Choose(QComboBox* box, const QString& name);

}  // namespace input
