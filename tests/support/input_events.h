#pragma once
// What a user does with the mouse and the keyboard, as real events sent to widgets.
#include <QString>
#include <Qt>

class QComboBox;
class QWidget;

namespace input {

// A press and release of a mouse button near the left edge, where a box or an option has its
// indicator.
void Click(QWidget* w, Qt::MouseButton button = Qt::LeftButton);
// A key press and release.
void PressKey(QWidget* w, int key, const QString& text = {});
// Characters typed one by one (each a key press and release).
void Type(QWidget* w, const QString& text);
void PressEnter(QWidget* w);
// Shows a name in a list combo box and releases a mouse button over it.
void Choose(QComboBox* box, const QString& name);

}  // namespace input
