#pragma once
#include <QMainWindow>
#include <QString>
#include <memory>

#include "platform/folder_lock.h"

class MouseUpCheck;
class QAction;
class QCheckBox;
class QMdiArea;
class QMenu;
class QPushButton;
class QTimer;

// The strip along the top of the main window that holds the toolbar controls; a click on the
// bare strip (not on a control) is reported.
class ToolbarStrip : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

// The main window: the frame of every other window, the menus, the toolbar and the two timers.
// Create it, then call Form_Load (the start-up). Its controls and menu items carry their names
// as objectName; a menu item is a QAction (submenus are found by their menuAction's name too).
class MDI : public QMainWindow {
  Q_OBJECT

 public:
  // `programFolder`: the lock on the program folder taken for this run (TakeProgramFolder),
  // released when the window unloads.
  explicit MDI(std::unique_ptr<platform::FolderLock> programFolder = nullptr);
  ~MDI() override;

  // Start-up: gives every shared field its start-up value, reads setting.def, opens and checks
  // the main database, opens the plot window and the windows of the working mode, clears the
  // traces and starts Timer1.
  void Form_Load();
  // True once the program's exit has begun (its windows are being closed).
  bool Unloading() const { return unloaded_; }

  // Toolbar
  void ckrm_MouseUp();
  void ckauto_Click();
  void Command1_Click();  // "Print"
  void Command2_Click();  // "Read"
  void Command3_Click();  // "Set/Read"
  void Command4_Click();  // "Erase"
  void Command5_Click();  // "Notes"
  void Command6_MouseUp();  // "Toolbox"
  void Picture1_Click();  // the hidden setup on the fifth click

  // Timers
  void Timer1_Timer();
  void Timer2_Timer();

  // Menu "&Data"
  void mnulmeasure_Click();
  void mnusmeasurement_Click();
  void mnuprsetup_Click();
  void mnuseldata_Click();
  void mnuBeenden_Click();  // "E&xit": release the unit, write setting.def, unload
  void mnuconf_Click();
  // Menu "&Mode"
  void mnunormal_Click();
  void mnuemc_Click();
  void mnuautostore_Click();

  // The menu item (or submenu) of that name.
  QAction* MenuItem(const QString& name) const;

  QMdiArea* MdiArea = nullptr;
  ToolbarStrip* Picture1 = nullptr;
  MouseUpCheck* ckrm = nullptr;
  QCheckBox* ckauto = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command6 = nullptr;
  QTimer* Timer1 = nullptr;
  QTimer* Timer2 = nullptr;

 signals:
  // The main window has unloaded (after "E&xit" or its close box).
  void unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildToolbar();
  void BuildMenus();
  void InstallServices();
  void RemoveServices();
  void Form_Unload();
  void OpenModeWindows();
  // The Mode menu's marks show MeasMode.
  void ShowModeInForce();
  // The proposed file name of the shared file dialog, as the previous use left it.
  QString boxfileName_;
  std::unique_ptr<platform::FolderLock> programFolder_;
  bool timerRunning_ = false;
  bool unloaded_ = false;
};
