#pragma once
#include <QWidget>

#include "platform/db/database.h"
#include "platform/db/recordset.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

// Window "Save settings": stores the current analyzer and display settings under a name in
// table settings of the main database. Its data sources open DatabasePath when it is created.
class saveset : public QWidget {
  Q_OBJECT

 public:
  explicit saveset(QWidget* parent = nullptr);

  // Save settings: a mouse button released over Command1.
  void Command1_MouseUp();
  // Copies the name of the grid's current row into Text1.
  void DBGrid1_Click();

  QLineEdit* Text1 = nullptr;
  QTableWidget* DBGrid1 = nullptr;
  QPushButton* Command1 = nullptr;

 private:
  void Form_Load();
  void Unload();

  platform::Database database_;  // the data sources' database
  platform::Recordset Data1;     // table settings: search and write
};
