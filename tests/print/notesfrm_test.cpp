#include <QDir>
#include <QPlainTextEdit>

#include "core/twips.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "print/notesfrm.h"
#include "print_windows_fixture.h"
#include "storage/load_measurement_file.h"
#include "storage/measurement_file.h"

namespace {

// The note and headline fields of a file's Settings row.
std::pair<QString, QString> StoredNotes(const QString& path) {
  platform::Database db;
  platform::Recordset rs;
  if (!db.Open(path, true) || !rs.Open(db, QStringLiteral("select * from settings")) || !rs.MoveFirst()) return {};
  return {rs.Field(QStringLiteral("note")).toString(), rs.Field(QStringLiteral("headline")).toString()};
}

}  // namespace

class NotesEditorTest : public PrintWindowsTest {
 protected:
  void SetUp() override {
    PrintWindowsTest::SetUp();
    TraceStore.TracePoints = 11;
    path = jobs.dir.filePath(QStringLiteral("bench.mes"));
    TraceStore.MeasFilePath = path;
  }
  notesfrm* Open() {
    auto* w = qobject_cast<notesfrm*>(OpenWindow(QStringLiteral("notesfrm")));
    EXPECT_NE(w, nullptr);
    return w;
  }
  // A measurement file on display.
  void ShowStoredFile() {
    ASSERT_TRUE(CreateMeasurementFile());
    ASSERT_TRUE(WriteMeasurementFile());
    TraceStore.FileMode = kFileModeStored;
  }
  static bool IsOpen() { return FindWindow(QStringLiteral("notesfrm")) != nullptr; }

  PdfJobSink jobs;  // its folder holds the files
  QString path;
};

// The box shows the notes as held, line breaks as lines; the window has its own size.
TEST_F(NotesEditorTest, OpensWithTheNotes) {
  TraceStore.Notes = QStringLiteral("first\r\nsecond");
  notesfrm* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Notes"));
  EXPECT_EQ(w->size(), QSize(TwipsToPixels(6615), TwipsToPixels(3180)));
  EXPECT_EQ(w->Text1->toPlainText(), QStringLiteral("first\nsecond"));
  // Opening again keeps what is typed in the box.
  w->Text1->setPlainText(QStringLiteral("typed"));
  EXPECT_EQ(Open(), w);
  EXPECT_EQ(w->Text1->toPlainText(), QStringLiteral("typed"));
}

// Typing stops at 800 characters as the notes keep them (a line break counts two); Backspace,
// Delete and the arrows still work there; a paste beyond is cut to 800 by "&OK".
TEST_F(NotesEditorTest, TypingLimit) {
  notesfrm* w = Open();
  ASSERT_NE(w, nullptr);
  QPlainTextEdit* box = w->Text1;
  box->setPlainText(QString(398, u'a') + u'\n' + QString(399, u'b'));  // 799 as kept
  box->moveCursor(QTextCursor::End);
  input::PressEnter(box);  // would make 801
  input::Type(box, QStringLiteral("cd"));
  EXPECT_EQ(box->toPlainText(), QString(398, u'a') + u'\n' + QString(399, u'b') + u'c');
  input::PressKey(box, Qt::Key_Backspace);
  input::PressKey(box, Qt::Key_Left);
  input::PressKey(box, Qt::Key_Delete);
  EXPECT_EQ(box->toPlainText(), QString(398, u'a') + u'\n' + QString(398, u'b'));
  input::PressEnter(box);
  input::Type(box, QStringLiteral("x"));
  EXPECT_EQ(box->toPlainText(), QString(398, u'a') + u'\n' + QString(398, u'b') + u'\n');

  box->setPlainText(QString(805, u'p'));  // pasted
  input::Click(w->Command3);
  EXPECT_EQ(TraceStore.Notes.Padded(), QString(800, u'p'));
}

// "&Clear" empties the notes themselves: "E&xit" afterwards keeps them empty; "E&xit" alone
// keeps the notes as they were; "&OK" in live mode takes the box, line breaks kept as
// carriage return and line feed pairs, and writes no file.
TEST_F(NotesEditorTest, ClearExitAndOkInLiveMode) {
  struct Case {
    QStringList clicks;
    QString typed;
    QString notes;
  };
  const Case cases[] = {
      {{"Command1", "Command2"}, QStringLiteral("typed"), QString()},
      {{"Command2"}, QStringLiteral("typed"), QStringLiteral("held")},
      {{"Command3"}, QStringLiteral("one\ntwo"), QStringLiteral("one\r\ntwo")},
      {{"Command3"}, QString(), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks.join(' ').toStdString());
    TraceStore.Notes = "held";
    notesfrm* w = Open();
    ASSERT_NE(w, nullptr);
    w->Text1->setPlainText(c.typed);
    for (const QString& name : c.clicks) input::Click(Control<QPushButton>(w, name.toLatin1().constData()));
    Flush();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(TraceStore.Notes.TrimmedRight(), c.notes);
    EXPECT_EQ(TraceStore.Notes.Padded().size(), 800);
  }
  EXPECT_FALSE(QFile::exists(path));
}

// "&OK" on a file on display writes the notes (800 characters) and the headline into its
// Settings row; loading the file gives them back. A blank headline becomes the test name.
TEST_F(NotesEditorTest, OkWritesIntoTheFileOnDisplay) {
  ShowStoredFile();
  struct Case {
    QString headline;
    QString stored;
  };
  TestDefinition.TestName = "  CISPR B";
  for (const Case& c : {Case{QStringLiteral("  Bench 3 "), QStringLiteral("Bench 3")},
                        Case{QStringLiteral("   "), QStringLiteral("CISPR B")}}) {
    TraceStore.Headline = c.headline;
    notesfrm* w = Open();
    ASSERT_NE(w, nullptr);
    w->Text1->setPlainText(QStringLiteral("Door closed\nCable 40 cm"));
    input::Click(w->Command3);
    Flush();
    EXPECT_FALSE(IsOpen());
    const auto [note, headline] = StoredNotes(path);
    EXPECT_EQ(note, QStringLiteral("Door closed\r\nCable 40 cm").leftJustified(800, u' '));
    EXPECT_EQ(headline, c.stored);

    const FixedText<800> notes = TraceStore.Notes;
    const FixedText<80> held = TraceStore.Headline;
    TraceStore.Notes = "other";
    TraceStore.Headline = "other";
    ASSERT_TRUE(LoadMeasurementFile());
    EXPECT_EQ(TraceStore.Notes.Padded(), notes.Padded());
    EXPECT_EQ(TraceStore.Headline.TrimmedRight().trimmed(), held.TrimmedRight().trimmed());
  }
}

// A file that cannot be written, or has no Settings row, is named in a message; the window
// stays open with its text and the notes are taken, so nothing typed is lost.
TEST_F(NotesEditorTest, FileThatCannotTakeTheNotesIsReported) {
  struct Case {
    const char* what;
    std::function<void(const QString&)> spoil;
  };
  const Case cases[] = {
      {"no settings row",
       [](const QString& p) {
         platform::Database db;
         ASSERT_TRUE(db.Open(p));
         ASSERT_TRUE(db.Execute(QStringLiteral("delete from settings")));
       }},
      {"missing file", [](const QString& p) { ASSERT_TRUE(QFile::remove(p)); }},
      {"not a database",
       [](const QString& p) {
         QFile f(p);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
         f.write("plain text, no database");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowStoredFile();
    c.spoil(path);
    notesfrm* w = Open();
    ASSERT_NE(w, nullptr);
    w->Text1->setPlainText(QStringLiteral("keep me"));
    {
      ScopedScriptedPrompts prompts;
      prompts->ExpectMessageBox(QString(), QStringLiteral("Notes"), platform::MsgBoxResult::Ok);
      input::Click(w->Command3);
      ASSERT_EQ(prompts->shown().size(), 1u);
      EXPECT_TRUE(prompts->shown()[0].messageBox.text.contains(path))
          << prompts->shown()[0].messageBox.text.toStdString();
      prompts->Clear();
    }
    Flush();
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(w->Text1->toPlainText(), QStringLiteral("keep me"));
    EXPECT_EQ(TraceStore.Notes.TrimmedRight(), QStringLiteral("keep me"));
    EXPECT_EQ(DatabaseState.MeasFileDb, nullptr);
    UnloadWindow(QStringLiteral("notesfrm"));
    Flush();
    QFile::remove(path);
  }
}

// "&OK" pressed again while the message of a write that failed is open does nothing (OK is
// greyed then): one write, one message. Once it is answered, OK writes the box as it is then.
TEST_F(NotesEditorTest, OkPressedAgainWhileTheMessageIsOpenDoesNothing) {
  ShowStoredFile();
  {
    platform::Database db;
    ASSERT_TRUE(db.Open(path));
    ASSERT_TRUE(db.Execute(QStringLiteral("delete from settings")));
  }
  notesfrm* w = Open();
  ASSERT_NE(w, nullptr);
  w->Text1->setPlainText(QStringLiteral("first"));
  {
    ScopedScriptedPrompts prompts;
    prompts->ExpectMessageBox(QStringLiteral("The notes could not be written: the file %1 has no settings.").arg(path),
                              QStringLiteral("Notes"), platform::MsgBoxResult::Ok, [w] {
                                w->Text1->setPlainText(QStringLiteral("second"));
                                input::Click(w->Command3);
                              });
    input::Click(w->Command3);
  }
  Flush();
  ASSERT_TRUE(IsOpen());
  EXPECT_EQ(TraceStore.Notes.TrimmedRight(), QStringLiteral("first"));

  QFile::remove(path);
  ShowStoredFile();
  input::Click(w->Command3);
  Flush();
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(StoredNotes(path).first.trimmed(), QStringLiteral("second"));
}
