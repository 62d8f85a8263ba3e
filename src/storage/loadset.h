#pragma once
#include <QWidget>

#include "platform/db/database.h"
#include "platform/db/recordset.h"

class QComboBox;
class QPushButton;

// Window "Load settings": copies a named set of analyzer and display settings from table
// settings of the main database into the program's fields (nothing is sent to the analyzer).
// Its data source opens DatabasePath when it is created.
class loadset : public QWidget {
  Q_OBJECT

 public:
  explicit loadset(QWidget* parent = nullptr);

  // The paint handler: shows the name of Data1's current row in the combo.
  void Refresh();
  // Load settings: a mouse button released over Command1.
  void Command1_MouseUp();
  // A key or mouse button released in the combo: Data1 follows the name typed or picked.
  void DBCombo1_Released();

  QComboBox* DBCombo1 = nullptr;
  QPushButton* Command1 = nullptr;

 private:
  void Form_Load();
  bool HasRows() const;
  void Unload();

  platform::Database database_;  // the data source's database
  platform::Recordset Data1;     // table settings
};
