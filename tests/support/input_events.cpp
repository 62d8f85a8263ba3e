/*
 * Builds mouse and key events and sends them straight to a widget, which skips focus and
 * hit-testing. ClickOnScreen instead delivers its click through the top-level window, so Qt routes
 * it like real input.
 */
#include "support/input_events.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace input {

void Click(QWidget* w, Qt::MouseButton button) {
  // x is 8 pixels from the left edge, or the middle for widgets narrower than 16; for example,
  // width 10 gives x = 5. y is always the vertical middle.
  const QPointF at(std::min(8.0, w->width() / 2.0), w->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
}

bool ClickOnScreen(QWidget* w, QPoint at) {
  // QPoint(0, 0) counts as null, so it also selects the default place.
  if (at.isNull()) at = QPoint(std::min(8, w->width() / 2), w->height() / 2);
  QWidget* top = w->window();
  const QPoint place = w->mapTo(top, at);
  QWidget* hit = top->childAt(place);
  // The widget under the point must be w or one of its children. Otherwise something else covers
  // it and no click is sent.
  if (!top->windowHandle() || (hit != w && !w->isAncestorOf(hit))) return false;
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, place);
  return true;
}

void PressKey(QWidget* w, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(w, &release);
}

void Type(QWidget* w, const QString& text) {
  // The key code is the upper-case character's code, which matches Qt's key codes for letters. The
  // text carries the character as it was typed.
  for (QChar c : text) PressKey(w, c.toUpper().unicode(), QString(c));
}

void PressEnter(QWidget* w) { PressKey(w, Qt::Key_Return, QStringLiteral("\r")); }

void Choose(QComboBox* box, const QString& name) {
  box->setEditText(name);
  Click(box->lineEdit());
}

}  // namespace input
