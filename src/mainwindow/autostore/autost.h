#pragma once
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The window "AutoStore": chooses the file-name template and the interval, starts, pauses and
// stops the timed stores that the main window's Timer1 makes (see auto_save.h).
class autost : public QWidget {
  Q_OBJECT

 public:
  // Loads the window: the counter back to 0, the controls from the records.
  explicit autost(QWidget* parent = nullptr);
  // Unload: Autostore stops.
  ~autost() override;

  void Command1_Click();  // "Select &Filename"
  void Command2_Click();  // "&Start" / "Pause"
  void Command4_Click();  // "S&top"
  void Command3_Click();  // "E&xit"
  void Check1_Click();
  void ApplyInterval();   // Enter or leaving the interval box

  // "Start" on the start button (stopped or paused).
  void ShowStopped();

  QPushButton* Command1;
  QLabel* Label1;  // template, file-name pattern or the last file stored
  QLabel* Label3;
  QLineEdit* Text1;  // interval in seconds
  QLabel* Label2;
  QLabel* Label5;
  QLabel* Label4;  // time of the next store
  QCheckBox* Check1;
  QPushButton* Command2;
  QPushButton* Command4;
  QPushButton* Command3;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};
