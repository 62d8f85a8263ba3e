#pragma once
#include <QWidget>

class QPushButton;

// "About/Support": the program's name and version and where to find support; "OK" closes it.
class about : public QWidget {
  Q_OBJECT
 public:
  about();
  void Command1_Click();

  QPushButton* Command1 = nullptr;
};
