#pragma once
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// Window "Notes": edits the notes that the page carries and that measurement files keep. In
// file mode (the plot shows a stored file) "&OK" also writes the notes and the headline into
// that file's Settings row.
class notesfrm : public QWidget {
  Q_OBJECT

 public:
  explicit notesfrm(QWidget* parent = nullptr);

  // "&Clear": empties the notes themselves, not only the box.
  void Command1_Click();
  // "E&xit": closes; the text in the box is not taken.
  void Command2_Click();
  // "&OK": takes the text, writes it into the file on display in file mode, closes. Greyed while
  // the message of a write that failed is open.
  void Command3_Click();

  QPlainTextEdit* Text1 = nullptr;
  QPushButton* Command1 = nullptr;  // "&Clear"
  QPushButton* Command3 = nullptr;  // "&OK"
  QPushButton* Command2 = nullptr;  // "E&xit"
};

// The notes as the box shows them (line breaks as single line feeds, without the trailing
// blanks) and as they are kept (line breaks as carriage return and line feed pairs).
QString NotesForBox(const QString& stored);
QString NotesForStore(const QString& box);
