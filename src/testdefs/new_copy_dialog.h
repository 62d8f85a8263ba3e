#pragma once
#include <QString>
#include <QWidget>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "testdefs/named_table.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the test and the configuration window of the kind differ in.
struct NewCopyDialogKind {
  const NamedTableLayout& (*table)();
  QString window;       // newtest, newconf
  QString caption;
  QString viewCaption;  // of Command3
  QString& currentName; // the row handed to the editor and back
  void (*openEditor)(const QString& name);
  bool addOpensEditor;  // Add New shows the new row in the editor rather than in this window
};

const NewCopyDialogKind& NewTestKind();
const NewCopyDialogKind& NewConfigKind();

// Windows "New / Copy Test" and "New / Copy Configuration": add a row under a typed name, copy
// the settings of the row the source list shows into the row the destination list shows, and
// open the editor on the destination.
class NewCopyDialog : public QWidget {
  Q_OBJECT

 public:
  explicit NewCopyDialog(const NewCopyDialogKind& kind, QWidget* parent = nullptr);
  ~NewCopyDialog() override;

  // Shows the names of the current source and destination rows.
  void Refresh();
  void Command1_Click();  // "Add New"
  void Command2_Click();  // "Copy"
  void Command3_Click();  // view the destination
  void Form_Activate();
  void Form_Deactivate();

  QLabel* Label1 = nullptr;
  QLineEdit* Text1 = nullptr;     // name of the row to add
  QPushButton* Command1 = nullptr;
  QComboBox* DBCombo1 = nullptr;  // source
  QComboBox* DBCombo2 = nullptr;  // destination
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ReadSources();
  void ReadDestinations();
  bool Exists(const QString& name);

  const NewCopyDialogKind& kind_;
  platform::Database database_;
  platform::Recordset Data2;  // destinations
  platform::Recordset Data3;  // sources, as last read
  QObject* activation_ = nullptr;
};
