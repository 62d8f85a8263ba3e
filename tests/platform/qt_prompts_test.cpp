/*
 * Tests the Qt side of the prompt layer: first the pure helpers that turn bar-separated filters,
 * carriage returns and initial file names into Qt forms, then real message, input and file dialogs
 * run modally. Each dialog test builds a ModalAnswerer before the blocking call; it takes one
 * scripted answer per modal dialog shown, in order, and runs it inside that dialog's own event
 * loop, so the call under test returns with the result the answer chose. AllUsed then confirms how
 * many dialogs opened and in what order.
 */
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

#include "platform/ui/prompts.h"

namespace {

// Label and pattern pairs are joined with ";;", and patterns split by ";" become one
// space-separated group in parentheses. A label already ending in its own pattern, as in the first
// case, is not repeated; a differing one, as in "All (*.*)|*.mes", gets the pattern appended. An
// empty label takes the pattern as its text, and empty trailing pairs are dropped.
TEST(QtFileFilter, ConvertsBarSeparatedFilters) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Datenbank (*.mdb) | *.mdb ", "Datenbank (*.mdb)"},
      {"Measurement (*.mes) |*.mes", "Measurement (*.mes)"},
      {"EMC (*.emc) |*.emc", "EMC (*.emc)"},
      {"Measurement (*.mes) |*.mes|All files (*.*)|*.*", "Measurement (*.mes);;All files (*.*)"},
      {"Text|*.txt;*.log", "Text (*.txt *.log)"},
      {"Data (*.mes;*.emc)|*.mes;*.emc", "Data (*.mes;*.emc) (*.mes *.emc)"},
      {"All (*.*)|*.mes", "All (*.*) (*.mes)"},
      {"|*.mes", "*.mes (*.mes)"},
      {"Text", "Text"},
      {"", ""},
      {"A|*.a||", "A (*.a)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(platform::QtFileFilter(c.in).toStdString(), c.out);
  }
}

// A lone "\r" becomes "\n", and "\r\n" collapses to a single "\n", so a message written with
// carriage returns keeps its blank lines when shown.
TEST(DisplayText, CarriageReturnsBreakLines) {
  EXPECT_EQ(platform::DisplayText("Setting exist ( A )\r\rOverwrite?\r\r"),
            "Setting exist ( A )\n\nOverwrite?\n\n");
  EXPECT_EQ(platform::DisplayText("a\r\nb\nc"), "a\nb\nc");
}

// A trailing wildcard pattern or the bare folder gives only the folder; a path to a file splits at
// its last separator; a name without a folder gives only the file.
TEST(SplitInitialFileName, FolderPatternOrFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString d = dir.path();
  const struct {
    QString in, folder, file;
  } cases[] = {
      {d + "/*.mdb", d, ""},
      {d + "/result.emc", d, "result.emc"},
      {d, d, ""},
      {"result.emc", "", "result.emc"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in.toStdString());
    const platform::InitialFileName split = platform::SplitInitialFileName(c.in);
    EXPECT_EQ(split.folder, c.folder);
    EXPECT_EQ(split.file, c.file);
  }
}

// Acts on each modal dialog as it is shown, from the dialog's own event loop.
class ModalAnswerer : public QObject {
 public:
  explicit ModalAnswerer(std::vector<std::function<void(QWidget*)>> answers)
      : answers_(std::move(answers)) {
    // Filtering at the application level lets it see the Show event of dialogs that are created
    // later, inside the call under test.
    qApp->installEventFilter(this);
    // A dialog that never got its answer would hang the test: give up after a while.
    watchdog_.setSingleShot(true);
    connect(&watchdog_, &QTimer::timeout, [] {
      ADD_FAILURE() << "a dialog stayed open";
      // Rejecting the dialog lets its exec return, so the test goes on and reports the failure
      // instead of blocking.
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    // One timer covers every dialog this answerer handles, so all of them together must finish
    // within ten seconds.
    watchdog_.start(10000);
  }
  ~ModalAnswerer() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = qobject_cast<QDialog*>(watched);
    // Answers go to modal dialogs in the order they are shown; a dialog shown after the list is
    // empty gets none and is left for the watchdog.
    if (event->type() == QEvent::Show && dialog && dialog->isModal() && !answers_.empty()) {
      auto answer = answers_.front();
      answers_.erase(answers_.begin());
      QPointer<QDialog> guarded(dialog);
      // The zero-delay timer runs the answer once the dialog's event loop is running, not inside
      // its Show event; with the dialog as context, and the QPointer check, nothing runs if it has
      // been destroyed first.
      QTimer::singleShot(0, dialog, [guarded, answer] {
        if (guarded) answer(guarded);
      });
    }
    // The event is never consumed, so every dialog still shows normally.
    return false;
  }
  bool AllUsed() const { return answers_.empty(); }

 private:
  std::vector<std::function<void(QWidget*)>> answers_;
  QTimer watchdog_;
};

// Empty files of these names in `dir`.
void MakeEmptyFiles(const QTemporaryDir& dir, std::initializer_list<const char*> names) {
  // Opening for writing creates the file empty, and it is closed when `file` leaves scope. A
  // failed ASSERT returns only from this helper, not from the calling test.
  for (const char* name : names) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
}

// The answer to a file dialog: `name` typed, then accepted as its button does.
std::function<void(QWidget*)> TypeAndAccept(const QString& name) {
  return [name](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    // selectFile puts the name into the dialog's name field, relative to the folder it shows.
    dialog->selectFile(name);
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept checks the name
  };
}

// A save dialog "Select Measurement" that asks before it replaces or creates a file (8198).
platform::FileDialogRequest SaveRequest(const QString& filter, const QString& extension, const QString& fileName) {
  platform::FileDialogRequest request;
  request.kind = platform::FileDialogKind::Save;
  request.title = "Select Measurement";
  request.filter = filter;
  request.defaultExtension = extension;
  request.fileName = fileName;
  request.flags = 8198;
  return request;
}

// Yes on the message box returns Yes. Cancelling the input box returns nullopt even though a
// default is filled in, while accepting it with the text cleared returns an empty string, so
// cancel and empty input stay apart.
TEST(QtPrompts, RealDialogsAnswerThroughTheirButtons) {
  platform::QtPrompts qt;
  ModalAnswerer answerer({
      [](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Save setting");
        // The "\r" pairs in the request are shown as line breaks, as DisplayText produces them.
        EXPECT_EQ(box->text(), "Setting exist ( A )\n\nOverwrite?\n\n");
        box->button(QMessageBox::Yes)->click();
      },
      [](QWidget* w) {
        auto* input = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->textValue(), "50");
        input->reject();
      },
      [](QWidget* w) {
        auto* input = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(input, nullptr);
        input->setTextValue("");
        input->accept();
      },
  });
  EXPECT_EQ(qt.ShowMessageBox({"Setting exist ( A )\r\rOverwrite?\r\r", "Save setting",
                               platform::MsgBoxButtons::YesNo}),
            platform::MsgBoxResult::Yes);
  EXPECT_EQ(qt.ShowInputBox({"Noisevalue default=50", "Transmission debug", "50"}), std::nullopt);
  EXPECT_EQ(qt.ShowInputBox({"Noisevalue default=50", "Transmission debug", "50"}), QString(""));
  EXPECT_TRUE(answerer.AllUsed());
}

// The name "run1" is typed without an extension, and ".emc" is added from the default extension
// before the question about creating the file.
TEST(QtPrompts, SaveDialogAddsTheDefaultExtensionAndAsksBeforeCreating) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  platform::QtPrompts qt;
  const platform::FileDialogRequest request = SaveRequest("EMC (*.emc) |*.emc", ".emc", dir.path() + "/*.emc");
  auto typeName = [](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Select Measurement");
    // The selected filter is the Qt form of "EMC (*.emc) |*.emc", with its trailing pattern
    // dropped.
    EXPECT_EQ(dialog->selectedNameFilter(), "EMC (*.emc)");
    dialog->selectFile("run1");
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept checks the name
  };
  auto answerCreate = [](QMessageBox::StandardButton button) {
    return [button](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      box->button(button)->click();
    };
  };
  // No to creating sends the user back to the dialog, which is then cancelled.
  {
    // Three answers: type the name, say No to creating, then cancel the dialog that opens again.
    ModalAnswerer answerer({typeName, answerCreate(QMessageBox::No),
                            [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }});
    EXPECT_EQ(qt.ShowFileDialog(request), std::nullopt);
    EXPECT_TRUE(answerer.AllUsed());
  }
  ModalAnswerer answerer({typeName, answerCreate(QMessageBox::Yes)});
  // Yes returns the absolute path with the extension added.
  EXPECT_EQ(qt.ShowFileDialog(request), QDir(dir.path()).absoluteFilePath("run1.emc"));
  EXPECT_TRUE(answerer.AllUsed());
}

// The caller's refusal comes before the dialog's own questions: a refused file, new or existing,
// is neither offered for creation nor for replacing; the reason is shown and the dialog opens
// again. A file the caller takes is asked about as before.
TEST(QtPrompts, SaveDialogRefusesBeforeAskingToCreateOrReplace) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  MakeEmptyFiles(dir, {"kept.mes", "refused-kept.mes"});
  platform::QtPrompts qt;
  // The default extension is given in upper case while the filter is lower case.
  platform::FileDialogRequest request = SaveRequest("Measurement (*.mes) |*.mes", "MES", dir.path() + "/");
  // Names starting "refused" get a reason to show; any other name is taken with nullopt.
  request.refusal = [](const QString& path) -> std::optional<QString> {
    if (!QFileInfo(path).fileName().startsWith("refused")) return std::nullopt;
    return "Refused ( " + path + " )";
  };
  struct Case {
    const char* typed;
    QString firstBox;  // %1: the chosen path
  };
  const Case cases[] = {
      {"new.mes", "%1\nThe file does not exist. Create the file?"},
      {"kept.mes", "%1 already exists.\nDo you want to replace it?"},
      {"refused-new.mes", "Refused ( %1 )"},
      {"refused-kept.mes", "Refused ( %1 )"},
  };
  // The first message box is answered No where it has that button and Ok otherwise, which sends
  // the user back to the dialog, where the third answer cancels it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    QString shown;
    ModalAnswerer answerer({
        TypeAndAccept(c.typed),
        [&shown](QWidget* w) {
          auto* box = qobject_cast<QMessageBox*>(w);
          ASSERT_NE(box, nullptr);
          shown = box->text();
          (box->button(QMessageBox::No) ? box->button(QMessageBox::No) : box->button(QMessageBox::Ok))->click();
        },
        [](QWidget* w) {
          ASSERT_NE(qobject_cast<QFileDialog*>(w), nullptr);
          qobject_cast<QDialog*>(w)->reject();
        },
    });
    EXPECT_EQ(qt.ShowFileDialog(request), std::nullopt);
    EXPECT_TRUE(answerer.AllUsed());
    // The expected text fills %1 with the full path, such as the temporary folder followed by
    // "/new.mes".
    EXPECT_EQ(shown.toStdString(), c.firstBox.arg(dir.filePath(c.typed)).toStdString());
  }
  // Neither new name was created and both existing files are still there, so no answer in the loop
  // wrote or removed a file.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"kept.mes", "refused-kept.mes"}));
}

TEST(QtPrompts, ExtensionsAreLowerCaseAndMatchInAnyCase) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  MakeEmptyFiles(dir, {"a.mes", "b.MES", "c.Mes", "d.emc", "e.EMC", "f.txt", "g.mes.bak"});
  platform::QtPrompts qt;
  platform::FileDialogRequest request;
  request.kind = platform::FileDialogKind::Open;
  request.title = "Select Measurement";
  request.filter = "Measurement (*.MES) |*.MES|EMC (*.emc) |*.emc";
  request.fileName = dir.path() + "/";
  // The names each filter lists: [0] for the first filter, [1] for the second.
  QStringList listed[2];
  auto listAndCancel = [&](int index) {
    return [&, index](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(dialog, nullptr);
      auto* model = dialog->findChild<QFileSystemModel*>();
      ASSERT_NE(model, nullptr);
      const QModelIndex root = model->index(dir.path());
      QElapsedTimer waited;
      waited.start();
      // The file model fills its rows asynchronously, so this waits up to five seconds for at
      // least two rows before reading them.
      while (model->rowCount(root) < 2 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      for (int row = 0; row < model->rowCount(root); ++row) listed[index] << model->index(row, 0, root).data().toString();
      listed[index].sort();
      dialog->reject();
    };
  };
  {
    ModalAnswerer answerer({listAndCancel(0)});
    // filterIndex counts from 1: index 1 selects the Measurement filter, index 2 the EMC filter.
    request.filterIndex = 1;
    EXPECT_EQ(qt.ShowFileDialog(request), std::nullopt);
  }
  {
    ModalAnswerer answerer({listAndCancel(1)});
    request.filterIndex = 2;
    EXPECT_EQ(qt.ShowFileDialog(request), std::nullopt);
  }
  // Upper-case patterns match lower and mixed-case names, while "f.txt" and "g.mes.bak" are
  // filtered out.
  EXPECT_EQ(listed[0], (QStringList{"a.mes", "b.MES", "c.Mes"}));
  EXPECT_EQ(listed[1], (QStringList{"d.emc", "e.EMC"}));

  // A name typed without an extension gets the default one in lower case.
  request.kind = platform::FileDialogKind::Save;
  request.filter = "Measurement (*.mes) |*.mes";
  request.filterIndex = 1;
  // The default extension "MES" must come out as ".mes" on the typed name.
  request.defaultExtension = "MES";
  request.flags = 6;
  // Only one answer is scripted, so any question about creating the file would stay open until the
  // watchdog fails the test.
  ModalAnswerer answerer({TypeAndAccept("sweep")});
  EXPECT_EQ(qt.ShowFileDialog(request).value_or("").toStdString(), QDir(dir.path()).absoluteFilePath("sweep.mes").toStdString());
}

}  // namespace
