#pragma once
#include <QString>
#include <QWidget>

#include "core/widgets/stored_lists.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What Add New did with the typed name.
struct NewRowOutcome {
  enum class Result { Nothing, Exists, Failed, Added };
  Result result = Result::Nothing;
  QString name;   // the name as looked up and added
  QString error;  // why it failed
};

// The rows a New / Copy window works on and what it says; one of these for each kind of window.
class NewCopyRows {
 public:
  virtual ~NewCopyRows() = default;

  QString window;        // object name of the window
  QString caption;
  QString viewCaption;   // of Command3
  QString existsText;    // the message before the name, when a row has it already
  QString notAddedText;  // the message before the name, when it was not added
  QString& currentName;  // the destination handed to the editor and back
  bool addOpensEditor;   // Add New opens the editor on the new row rather than only showing it
  bool keepsSourceOnActivate;  // activation leaves the source list on the row it showed

  virtual QString NameField() const = 0;
  virtual bool OpenSources(platform::Database& db, platform::Recordset& rows) const = 0;
  virtual bool OpenDestinations(platform::Database& db, platform::Recordset& rows) const = 0;
  // Makes the row of that name current; false, the row unchanged, when there is none.
  virtual bool Find(platform::Recordset& rows, const QString& name) const = 0;
  virtual NewRowOutcome Add(platform::Database& db, const QString& typed) const = 0;
  // Copies from the source into the destination, each given by its list's current row and the
  // text the list shows. The message to show under "Copy" when it failed (RefusedText: what
  // was not copied and why), else empty.
  virtual QString Copy(platform::Database& db, const platform::Recordset& source, const QString& sourceShown,
                       const platform::Recordset& destination, const QString& destinationShown) const = 0;
  virtual void OpenEditor(const QString& name) const = 0;
  // After the window has closed and handed its destination over.
  virtual void Closed() const {}

 protected:
  NewCopyRows(QString window, QString caption, QString viewCaption, QString existsText, QString notAddedText,
              QString& currentName, bool addOpensEditor, bool keepsSourceOnActivate)
      : window(std::move(window)),
        caption(std::move(caption)),
        viewCaption(std::move(viewCaption)),
        existsText(std::move(existsText)),
        notAddedText(std::move(notAddedText)),
        currentName(currentName),
        addOpensEditor(addOpensEditor),
        keepsSourceOnActivate(keepsSourceOnActivate) {}
};

// A window that adds a row under a typed name, copies from the row the source list shows into
// the row the destination list shows, and opens the editor on the destination. The lists move
// their rows only when a name is picked or confirmed in them, at activation and in Add New.
// The name box takes names of at most kNameWidth characters without their outer blanks (what
// the name field holds); Add New refuses a longer one, as it refuses a name that exists or one
// the database does not take, in one message that says why. Lists that could not be read when
// the window opened are read at its next activation or action (see StoredLists).
class NewCopyWindow : public QWidget {
  Q_OBJECT

 public:
  explicit NewCopyWindow(const NewCopyRows& rows, QWidget* parent = nullptr);
  ~NewCopyWindow() override;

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
  bool ReadSources(QString* error = nullptr);
  bool ReadDestinations(QString* error = nullptr);

  const NewCopyRows& rows_;
  platform::Database database_;
  platform::Recordset Data2;  // destinations
  platform::Recordset Data3;  // sources, as last read
  StoredLists lists_;
  QObject* activation_ = nullptr;
};
