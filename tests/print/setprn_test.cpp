#include <QFileInfo>
#include <QFocusEvent>
#include <QPointer>

#include "core/twips.h"
#include "print_windows_fixture.h"
#include "support/required_tools.h"

// Opening the printer settings shows the options and the headline as held and opens the
// preview at its place with the page drawn; the settings window sits at the top left.
TEST_F(PrintWindowsTest, OpeningShowsOptionsAndPreview) {
  PrintOptions.PrintCursor = 1;
  PrintOptions.PrintDate = 0;
  TraceStore.Headline = "Bench 3";
  setprn* w = qobject_cast<setprn*>(OpenWindow(QStringLiteral("setprn")));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->pos(), QPoint(0, 0));
  EXPECT_EQ(w->size(), QSize(TwipsToPixels(5370), TwipsToPixels(1155)));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Printer settings"));
  EXPECT_EQ(Control<QLineEdit>(w, "Text1")->text(), QStringLiteral("Bench 3"));
  const std::pair<const char*, bool> boxes[] = {
      {"Check1", true}, {"Check5", false}, {"Check7", true}, {"Check6", false}, {"Check2", false}};
  for (const auto& [name, ticked] : boxes) EXPECT_EQ(Control<QCheckBox>(w, name)->isChecked(), ticked) << name;
  EXPECT_EQ(QApplication::focusWidget() == nullptr || QApplication::focusWidget() == w->Command1, true);

  printe* p = Preview();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(PrintOptions.PreviewOpen, 1);
  EXPECT_EQ(p->windowTitle(), QStringLiteral("Print Preview"));
  EXPECT_EQ(p->geometry(), QRect(TwipsToPixels(1000), TwipsToPixels(1600), TwipsToPixels(8000), TwipsToPixels(5760)));
  // The picture fills the window and shows the page (the headline in black on white).
  const QImage picture = p->r->Image()->Image();
  EXPECT_EQ(picture.size(), p->size());
  int black = 0;
  for (int y = 0; y < picture.height() / 4; ++y)
    for (int x = 0; x < picture.width(); ++x) black += picture.pixelColor(x, y) == Qt::black;
  EXPECT_GT(black, 0);
}

// A click on an option stores it and redraws the preview; "Notes" redraws only in portrait,
// the one orientation whose preview shows notes.
TEST_F(PrintWindowsTest, OptionClickStoresAndRedraws) {
  struct Case {
    const char* box;
    uint8_t PrintOptionsRecord::*option;
    uint8_t vertical;
    bool redraws;
  };
  const Case cases[] = {
      {"Check1", &PrintOptionsRecord::PrintCursor, 0, true}, {"Check5", &PrintOptionsRecord::PrintDate, 0, true},
      {"Check7", &PrintOptionsRecord::PrintColor, 0, true},  {"Check2", &PrintOptionsRecord::PrintVertical, 0, true},
      {"Check6", &PrintOptionsRecord::PrintNotes, 0, false}, {"Check6", &PrintOptionsRecord::PrintNotes, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.box << " vertical " << int(c.vertical));
    PrintOptions.PrintVertical = c.vertical;
    setprn* w = qobject_cast<setprn*>(OpenWindow(QStringLiteral("setprn")));
    ASSERT_NE(w, nullptr);
    QCheckBox* box = Control<QCheckBox>(w, c.box);
    const uint8_t before = PrintOptions.*c.option;
    MarkPreview();
    input::Click(box);
    EXPECT_EQ(PrintOptions.*c.option, before == 1 ? 0 : 1);
    EXPECT_EQ(box->isChecked(), PrintOptions.*c.option == 1);
    EXPECT_EQ(PreviewRedrawn(), c.redraws);
    PrintOptions.*c.option = before;
  }
}

// "&Print" prints one job (two in landscape with notes: the second a portrait notes sheet,
// after the question asked once) and closes both windows; "&Cancel" and the close box print
// nothing and close both.
TEST_F(PrintWindowsTest, PrintAndCancelCloseBothWindows) {
  SKIP_UNLESS_TOOLS("pdftotext", "pdfinfo");
  struct Case {
    const char* action;  // "print", "cancel", "close"
    uint8_t vertical, notes;
    int jobs;
  };
  const Case cases[] = {{"print", 0, 0, 1}, {"print", 1, 1, 1}, {"print", 0, 1, 2},
                        {"cancel", 0, 1, 0}, {"close", 1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.action << " vertical " << int(c.vertical) << " notes " << int(c.notes));
    PrintOptions.PrintVertical = c.vertical;
    PrintOptions.PrintNotes = c.notes;
    TraceStore.Notes = "Door closed";
    PdfJobSink jobs;
    setprn* w = qobject_cast<setprn*>(OpenWindow(QStringLiteral("setprn")));
    ASSERT_NE(w, nullptr);
    {
      ScopedScriptedPrompts prompts;
      if (c.jobs == 2)
        prompts->ExpectMessageBox(QStringLiteral("Ready to print notes? (Turn the paper)"), QStringLiteral("Print"),
                                  platform::MsgBoxResult::Ok);
      if (QString::fromLatin1(c.action) == QStringLiteral("print")) input::Click(w->Command1);
      else if (QString::fromLatin1(c.action) == QStringLiteral("cancel")) input::Click(w->Command2);
      else w->close();
      Flush();
    }
    EXPECT_EQ(jobs.files.size(), c.jobs);
    for (const QString& f : jobs.files) EXPECT_TRUE(QFileInfo::exists(f));
    if (c.jobs == 2) {
      EXPECT_FALSE(jobs.Portrait(1));
      EXPECT_TRUE(jobs.Portrait(2));
      EXPECT_TRUE(jobs.Text(2).contains(QStringLiteral("Door closed")));
    }
    EXPECT_EQ(Settings(), nullptr);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(PrintOptions.PreviewOpen, 0);
  }
}

// A print that fails says so and leaves both windows open to try again.
TEST_F(PrintWindowsTest, FailedPrintKeepsTheWindows) {
  PdfJobSink jobs;
  SetPrintJobSink([&jobs](QPrinter& p) { p.setOutputFileName(jobs.dir.filePath(QStringLiteral("no/such/job.pdf"))); });
  setprn* w = qobject_cast<setprn*>(OpenWindow(QStringLiteral("setprn")));
  ASSERT_NE(w, nullptr);
  {
    ScopedScriptedPrompts prompts;
    prompts->ExpectMessageBox(QStringLiteral("Print error"), QString(), platform::MsgBoxResult::Ok);
    input::Click(w->Command1);
    Flush();
  }
  EXPECT_NE(Settings(), nullptr);
  EXPECT_NE(Preview(), nullptr);
  EXPECT_EQ(PrintOptions.PreviewOpen, 1);
}

// Closing the preview alone stops its redraws at the end of plot redraws; the next paint of
// the settings window opens it again at its initial place.
TEST_F(PrintWindowsTest, ClosedPreviewComesBackWithTheNextPaint) {
  setprn* w = qobject_cast<setprn*>(OpenWindow(QStringLiteral("setprn")));
  ASSERT_NE(w, nullptr);
  w->show();
  Preview()->move(5, 5);
  Preview()->close();
  Flush();
  EXPECT_EQ(PrintOptions.PreviewOpen, 0);
  EXPECT_EQ(Preview(), nullptr);
  RedrawOpenPreview();  // the end of a plot redraw
  EXPECT_EQ(Preview(), nullptr);

  w->repaint();  // uncovered
  QApplication::processEvents();
  ASSERT_NE(Preview(), nullptr);
  EXPECT_EQ(PrintOptions.PreviewOpen, 1);
  EXPECT_EQ(Preview()->geometry().topLeft(), QPoint(TwipsToPixels(1000), TwipsToPixels(1600)));
  MarkPreview();
  RedrawOpenPreview();
  EXPECT_TRUE(PreviewRedrawn());
}

// Headline entry: typing stops one character past 60, Backspace, Delete and the arrows still
// work there, Enter stores what the box holds (cut and without trailing blanks) and redraws;
// leaving the box stores too.
TEST_F(PrintWindowsTest, HeadlineEntry) {
  setprn* w = qobject_cast<setprn*>(OpenWindow(QStringLiteral("setprn")));
  ASSERT_NE(w, nullptr);
  QLineEdit* text = w->Text1;
  text->setText(QString(60, u'h'));
  text->end(false);
  input::Type(text, QStringLiteral("xy"));
  EXPECT_EQ(text->text(), QString(60, u'h') + u'x');
  input::PressKey(text, Qt::Key_Backspace);
  EXPECT_EQ(text->text(), QString(60, u'h'));
  input::Type(text, QStringLiteral("z"));
  input::PressKey(text, Qt::Key_Left);
  input::PressKey(text, Qt::Key_Delete);
  EXPECT_EQ(text->text(), QString(60, u'h'));
  input::Type(text, QStringLiteral("z"));
  MarkPreview();
  input::PressEnter(text);
  EXPECT_EQ(TraceStore.Headline.TrimmedRight(), QString(60, u'h') + u'z');
  EXPECT_EQ(text->text(), QString(60, u'h') + u'z');
  EXPECT_TRUE(PreviewRedrawn());

  const std::pair<QString, QString> entries[] = {
      {QStringLiteral("   "), QString()},
      {QString(85, u'p'), QString(80, u'p')},  // pasted
      {QStringLiteral("  Lab 2  "), QStringLiteral("  Lab 2")},
  };
  for (const auto& [typed, stored] : entries) {
    text->setText(typed);
    input::PressEnter(text);
    EXPECT_EQ(TraceStore.Headline.TrimmedRight(), stored);
  }
  // Stored when the box loses the focus, as when "&Print" is clicked.
  text->setText(QStringLiteral("Typed without Enter"));
  QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
  QApplication::sendEvent(text, &out);
  EXPECT_EQ(TraceStore.Headline.TrimmedRight(), QStringLiteral("Typed without Enter"));
}

// The options live on when the window is closed and opened again.
TEST_F(PrintWindowsTest, ReopenedWindowShowsTheOptionsLeft) {
  setprn* w = qobject_cast<setprn*>(OpenWindow(QStringLiteral("setprn")));
  ASSERT_NE(w, nullptr);
  input::Click(w->Check2);
  input::Click(w->Check7);
  input::Click(w->Command2);
  Flush();
  w = qobject_cast<setprn*>(OpenWindow(QStringLiteral("setprn")));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Check2->isChecked());
  EXPECT_FALSE(w->Check7->isChecked());
  EXPECT_EQ(PrintOptions.PrintVertical, 1);
  EXPECT_EQ(PrintOptions.PrintColor, 0);
}

// While the question to turn the paper is open the user closes the settings window: the notes
// sheet still prints, and nothing touches the closed window afterwards.
TEST_F(PrintWindowsTest, SettingsClosedWhileTheNotesQuestionIsOpen) {
  PrintOptions.PrintNotes = 1;
  PdfJobSink jobs;
  QPointer<setprn> w = qobject_cast<setprn*>(OpenWindow(QStringLiteral("setprn")));
  ASSERT_NE(w, nullptr);
  {
    ScopedScriptedPrompts prompts;
    prompts->ExpectMessageBox(QStringLiteral("Ready to print notes? (Turn the paper)"), QStringLiteral("Print"),
                              platform::MsgBoxResult::Ok, [&w] {
                                w->close();
                                Flush();
                              });
    input::Click(w->Command1);
  }
  Flush();
  EXPECT_TRUE(w.isNull());
  EXPECT_EQ(Preview(), nullptr);
  EXPECT_EQ(jobs.files.size(), 2);
  EXPECT_EQ(PrintOptions.PrintBusy, 0);
}

// A headline typed without Enter is printed by "&Print" also when the click does not take the
// focus from the box (a shortcut).
TEST_F(PrintWindowsTest, PrintTakesTheHeadlineInTheBox) {
  SKIP_UNLESS_TOOLS("pdftotext", "pdfinfo");
  PdfJobSink jobs;
  setprn* w = qobject_cast<setprn*>(OpenWindow(QStringLiteral("setprn")));
  ASSERT_NE(w, nullptr);
  w->Text1->setText(QStringLiteral("Typed headline"));
  w->Command1->click();
  Flush();
  ASSERT_EQ(jobs.files.size(), 1);
  EXPECT_TRUE(jobs.Text(1).contains(QStringLiteral("Typed headline")));
}
