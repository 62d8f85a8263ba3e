#pragma once
#include <QString>
#include <QWidget>

#include "limits/definition_tables.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

class QComboBox;
class QPushButton;

// What the limit-line and the component window of the kind differ in.
struct DeleteKind {
  const limits::DefinitionTables& tables;
  QString window;   // dellim, dellos
  QString caption;  // of the window and of its button
  QString listed;   // the rows offered
  bool emptyTextOnlyWithRows;
};

const DeleteKind& DeleteLimitKind();
const DeleteKind& DeleteLosKind();

// Windows "Delete limitdefinition" and "Delete Loss/Gain Components": delete the definition
// named in the list together with all its points, at once and without a question.
class DeleteWindow : public QWidget {
  Q_OBJECT

 public:
  explicit DeleteWindow(const DeleteKind& kind, QWidget* parent = nullptr);

  // Shows the name of the list's current row.
  void Refresh();
  void Command1_Click();
  void DBCombo2_Released();

  QComboBox* DBCombo2 = nullptr;
  QPushButton* Command1 = nullptr;

 private:
  bool HasRows() const;

  const DeleteKind& kind_;
  platform::Database database_;
  platform::Recordset Data2;  // the definitions offered
};
