#pragma once
#include <QWidget>

class QGroupBox;
class QPushButton;
class QRadioButton;

// "Serial port setup": choose the port and the baud rate and connect, or search automatically.
// The option buttons of each group share one objectName ("baud", "port") and carry their index
// (1 to 5, 1 to 4) in the property "index".
class boxcom : public QWidget {
  Q_OBJECT
 public:
  boxcom();

  QRadioButton* baud(int index) const;  // 1 = 4800 ... 5 = 115200
  QRadioButton* port(int index) const;  // 1 = Com1 ... 4 = Com4

  QGroupBox* Frame1;  // "Port:"
  QGroupBox* Frame2;  // "Baudrate:"
  QPushButton* cbok;
  QPushButton* cbabbruch;
  QPushButton* Command1;

  void cbok_Click();
  void cbabbruch_Click();
  void Command1_Click();

 private:
  QRadioButton* baud_[6] = {};
  QRadioButton* port_[5] = {};
};

// The dialog, created when it is not open; not shown (a child window of the main window shows
// itself as it is placed there).
boxcom* LoadBoxcom();
// Opens the dialog (or raises the open one) and returns it.
boxcom* ShowBoxcom();
// The open dialog, or nullptr.
boxcom* OpenBoxcom();
