#pragma once
#include <QWidget>

class MouseUpCheck;
class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The toolbox "Toolbox": steps the analyzer's centre frequency down or up by a fixed amount,
// and runs the triggered single measurement (the unit waits for a signal above the trigger
// level, the program then reads memory B once, optionally prints and arms again).
//
// The measurement runs inside the "Start" click and lets window events run while it waits;
// "Stop" or closing the window ends the wait, which unwinds before the window goes.
class setsingle : public QWidget {
  Q_OBJECT

 public:
  // Loads the window 500 twips left of and above the Display Mode panel's stored place, kept
  // inside the main window, and paints it.
  explicit setsingle(QWidget* parent = nullptr);
  // Unload: a waiting measurement ends.
  ~setsingle() override;

  // The paint handler: state label, unit, trigger level and the print box from the records.
  void Refresh();

  void Command1_MouseUp();  // "Cursor 1 -->"
  void Command4_MouseUp();  // "Step -"
  void Command5_MouseUp();  // "Step +"
  void Check1_MouseUp();
  void Text1_Enter();
  void Command2_Click();  // "Start"
  void Command3_Click();  // "Stop"

  // The state label, repainted at once.
  void ShowState(const QString& state);

  QGroupBox* Frame1;  // "Freq. Steps"
  QLineEdit* Text2;   // step in MHz
  QPushButton* Command4;
  QPushButton* Command5;
  QLabel* Label1;
  QLineEdit* Text1;  // trigger level in the display unit
  QLabel* Label2;    // display unit
  QPushButton* Command1;
  QLabel* Label4;
  MouseUpCheck* Check1;
  QPushButton* Command2;
  QPushButton* Command3;
  QLabel* Label3;  // "Init", "Wait for trigger", "Read Datas", "Not activ"
  QFrame* Picture1;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowTriggerLevel();
  void StepFrequency(int sign);
};
