#pragma once
#include <QString>
#include <QWidget>

#include "core/widgets/stored_lists.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

class QComboBox;
class QPushButton;

// What a deletion did with the name the list showed.
struct DeleteOutcome {
  enum class Result { NotFound, Deleted, Refused };
  Result result = Result::NotFound;
  QString name;   // the name as looked up
  QString error;  // why the database refused
};

// The rows a Delete window offers and how one is deleted; one of these for each kind of window.
class DeleteRows {
 public:
  virtual ~DeleteRows() = default;

  QString window;   // object name of the window
  QString caption;  // of the window and of its message
  QString button;   // caption of Command1
  bool clearsTextWithoutRows;  // a click empties the list's text also when the list is empty
  bool showsFirstAfterMiss;    // a name no row has reads the rows anew and shows the first

  virtual QString NameField() const = 0;
  virtual bool Open(platform::Database& db, platform::Recordset& rows) const = 0;
  // Makes the row of that name current; false, the row unchanged, when there is none.
  virtual bool Find(platform::Recordset& rows, const QString& name) const = 0;
  // Deletes the row whose whole name is `shown`; `rows` are the list's rows.
  virtual DeleteOutcome Delete(platform::Database& db, platform::Recordset& rows, const QString& shown) const = 0;

 protected:
  DeleteRows(QString window, QString caption, QString button, bool clearsTextWithoutRows, bool showsFirstAfterMiss)
      : window(std::move(window)),
        caption(std::move(caption)),
        button(std::move(button)),
        clearsTextWithoutRows(clearsTextWithoutRows),
        showsFirstAfterMiss(showsFirstAfterMiss) {}
};

// A window that deletes the row whose name its list shows, at once and without a question. Only
// a row whose whole name matches (letters in any case) is deleted; a partly typed name deletes
// nothing. A deletion the database refuses, or that finds the file too busy to look the name
// up, is told in one message that says why. The list takes names of at most kNameWidth
// characters without their outer blanks (what the name field holds). A list that could not be
// read when the window opened is read at its next activation or deletion (see StoredLists).
class DeleteWindow : public QWidget {
  Q_OBJECT

 public:
  explicit DeleteWindow(const DeleteRows& rows, QWidget* parent = nullptr);
  ~DeleteWindow() override;

  // Shows the name of the list's current row.
  void Refresh();
  void Command1_Click();
  // A key or mouse button released over the list: the row of the name shown becomes current.
  void DBCombo2_Released();
  void Form_Activate();

  QComboBox* DBCombo2 = nullptr;
  QPushButton* Command1 = nullptr;

 private:
  bool HasRows() const;
  bool ReadRows(QString* error = nullptr);

  const DeleteRows& rows_;
  platform::Database database_;
  platform::Recordset Data2;  // the rows offered
  StoredLists lists_;
  QObject* activation_ = nullptr;
};
