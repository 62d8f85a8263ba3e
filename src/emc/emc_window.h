#pragma once
#include <QWidget>

class MouseUpCheck;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
struct LoadedEmcTest;

// The EMC run window "EMC": picks a stored test, starts and stops a run, chooses what the plot
// shows and sets the ambient comparison. While open it takes over the plot window's legend and
// cursor buttons and disables the main window's analyzer controls; closing gives both back.
// Closed while a run is active, it stops the run as Stop does and stays open until the run has
// ended (a stepped run at a later step tick); then it closes from the event loop, once the
// handler that ended the run has returned.
class emc : public QWidget {
  Q_OBJECT

 public:
  explicit emc(QWidget* parent = nullptr);
  ~emc() override;

  // Paint: when a reload is pending, clears the redraw request and loads the test
  // (LoadEmcTestIntoWindow); the window may be gone afterwards.
  void Refresh();
  // Shows a load's result in the list and the check boxes.
  void ShowLoadedTest(const LoadedEmcTest& loaded);
  // The "Signals" boxes show what the plot draws of a loaded result file: each view ticked as
  // the file set it, the sweep box enabled for a sweep-and-step result.
  void ShowResultViews();
  // Start and the test list follow the run-active state; a close asked for during the run
  // follows its end.
  void ShowRunActive(bool active);

  void Command1_MouseUp();  // "Start"
  void Command2_MouseUp();  // "Stop"
  void Command3_Click();    // "View settings"
  void Command4_Click();    // "Refresh graph"
  void DBCombo1_Confirm();  // a test picked (Enter or mouse)
  void Text1_Enter();       // the ambient margin

  QComboBox* DBCombo1;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command4;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QTabWidget* SSTab1;
  QGroupBox* Frame1;
  MouseUpCheck* Check1;
  MouseUpCheck* Check2;
  MouseUpCheck* Check3;
  MouseUpCheck* Check4;
  MouseUpCheck* Check5;
  QCheckBox* Check6;
  MouseUpCheck* Check7;
  MouseUpCheck* Check8;
  QLineEdit* Text1;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool TestsListed();
  void TakeOverWindows(bool takeOver);

  bool closeAfterRun_ = false;  // closed while a run was active
};

// The run window while it is open, else nullptr.
emc* FindEmc();
