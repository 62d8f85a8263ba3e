#pragma once
#include <QCheckBox>
#include <QObject>
#include <QRadioButton>
#include <QString>
#include <functional>
#include <span>

// Controls that act when a mouse button is released over them, as the program's windows do
// for most of their controls. Changes made by keyboard or from code are not reported.

// A check box that reports the release of any mouse button over it, after its own handling,
// so that the value read then is the new one.
class MouseUpCheck : public QCheckBox {
  Q_OBJECT

 public:
  MouseUpCheck(const QString& text, QWidget* parent, const char* name);

 signals:
  void mouseUp();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// One option button of an array: the buttons of an array share one objectName and carry their
// index in the property "index". Reports the release of any mouse button over it, after its
// own handling.
class MouseUpOption : public QRadioButton {
  Q_OBJECT

 public:
  MouseUpOption(const QString& text, QWidget* parent, const char* arrayName, int index);
  int Index() const;

 signals:
  void mouseUp(int index);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// Turns every option button of an array off, which the buttons' exclusivity would not allow:
// the array then shows no choice.
void TurnOffAll(std::span<MouseUpOption* const> options);

// Runs an action when a mouse button is released over the watched widget (a button, mostly);
// a click made with the keyboard does nothing.
class MouseUpAction : public QObject {
 public:
  MouseUpAction(QWidget* watched, std::function<void()> action);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* watched_;
  std::function<void()> action_;
};
