#pragma once
#include <QString>
#include <QWidget>

#include "limits/definition_tables.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the limit-line and the component window of the kind differ in.
struct NewCopyKind {
  const limits::DefinitionTables& tables;
  QString window;         // newlim, newlos
  QString caption;
  QString viewCaption;    // of Command3
  QString existsText;     // the message's start, before the name
  QString editor;         // the editor that Add New and View open
  QString destinations;   // the rows offered as destinations (and searched by Add New's move)
  QString& currentName;   // handed to the editor
  bool refreshEditorOnClose;
};

const NewCopyKind& NewLimitKind();
const NewCopyKind& NewLosKind();

// Windows "New / Copy Limitdefinition" and "New / Copy Loss/Gain Components": create a
// definition under a new name and open the editor on it, copy points from a source definition
// into a destination for the frequencies the destination lacks, and open the editor on the
// destination.
class NewCopyWindow : public QWidget {
  Q_OBJECT

 public:
  explicit NewCopyWindow(const NewCopyKind& kind, QWidget* parent = nullptr);

  // Shows the names of the current source and destination.
  void Refresh();
  void Command1_Click();  // "Add New"
  void Command2_Click();  // "Copy"
  void Command3_Click();  // view the destination
  void Form_Activate();
  void Form_Deactivate();

  QLabel* Label1 = nullptr;
  QLineEdit* Text1 = nullptr;  // name of the definition to create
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

  const NewCopyKind& kind_;
  platform::Database database_;
  platform::Recordset Data2;  // destinations
  platform::Recordset Data3;  // sources: every definition
};

// Opens the editor `window` (creating it when closed) on the definition of that name.
void OpenEditorOn(const QString& window, const QString& name);
