#pragma once
#include <QString>
#include <QWidget>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "testdefs/named_table.h"

class QComboBox;
class QPushButton;

// What the test and the configuration window of the kind differ in.
struct DeleteDialogKind {
  const NamedTableLayout& (*table)();
  QString window;   // deltest, delconf
  QString caption;  // of the window
  QString button;   // caption of Command1
};

const DeleteDialogKind& DeleteTestKind();
const DeleteDialogKind& DeleteConfigKind();

// Windows "Delete test" and "Delete Configurations": delete the row whose name the list shows,
// at once and without a question. Only a row whose whole name matches the list's text (letters
// in any case) is deleted; a partly typed name deletes nothing.
class DeleteDialog : public QWidget {
  Q_OBJECT

 public:
  explicit DeleteDialog(const DeleteDialogKind& kind, QWidget* parent = nullptr);

  // Shows the name of the list's current row.
  void Refresh();
  void Command1_Click();
  // A key or mouse button released over the list: the row of the name shown becomes current.
  void DBCombo2_Released();

  QComboBox* DBCombo2 = nullptr;
  QPushButton* Command1 = nullptr;

 private:
  bool HasRows() const;
  void ReadRows();

  const DeleteDialogKind& kind_;
  platform::Database database_;
  platform::Recordset Data2;
};

// The most characters a typed name may have, without its outer blanks, before typing stops.
inline constexpr int kTypedNameLimit = 80;
