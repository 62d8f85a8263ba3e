// A window closed while a message or dialog of its opening or of its action is open (by the
// program, by its frame's close box, by its own button) is gone when the prompt is answered: the
// program leaves it alone and goes on, and the next opening or action of the same kind works.
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <optional>

#include "core/records/records.h"
#include "core/window_registry.h"
#include "emc/emc_window.h"
#include "emc/run_activity.h"
#include "limits/definition_editor.h"
#include "link/link_exchange.h"
#include "main_window_fixture.h"
#include "mainwindow/autostore/auto_save.h"
#include "mainwindow/autostore/autost.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "print/notesfrm.h"
#include "print/setprn.h"
#include "support/held_database.h"
#include "support/input_events.h"
#include "support/run_sql.h"
#include "support/test_paths.h"
#include "testdefs/test_settings.h"

namespace {

using platform::MsgBoxResult;
using platform::ScriptedPrompts;

// The window is closed while a prompt of it is open; deleted windows go as the prompt's own
// event loop lets them go, and those held back until Qt's code for them had returned go as the
// program's event loop comes round again.
using CloseWindow = std::function<void(QWidget* window)>;

void DeleteClosedWindows() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const CloseWindow kByProgram = [](QWidget* w) { UnloadWindow(w->objectName()); };
const CloseWindow kByFrame = [](QWidget* w) { ChildFrame(w)->close(); };
const CloseWindow kByCancel = [](QWidget* w) { static_cast<setprn*>(w)->Command2->click(); };

// `act` while a read of the unit waits for window events: what it puts off runs once the read has
// ended.
void DuringARead(const std::function<void()>& act) {
  {
    LinkExchange read;
    LinkEventPoint waiting;
    act();
  }
  QCoreApplication::processEvents();
}

// One value of the first row of a query on a database file (invalid when there is none).
QVariant Stored(const QString& file, const QString& sql) {
  platform::Database db;
  platform::Recordset rows;
  if (!db.Open(file, true) || !rows.Open(db, sql) || !rows.MoveFirst()) return {};
  return rows.Field(0);
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString kSteppedDemo = QStringLiteral("Demo stepped 144.5-146.5 MHz");

class ClosedDuringMessageTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    RegisterWindow(QStringLiteral("setprn"), [] { return static_cast<QWidget*>(new setprn); },
                   [](QWidget* w) { static_cast<setprn*>(w)->Form_Paint(); });
    RegisterWindow(QStringLiteral("autost"), [] { return static_cast<QWidget*>(new autost); });
    RegisterWindow(QStringLiteral("notesfrm"), [] { return static_cast<QWidget*>(new notesfrm); });
    RegisterRefreshedWindow<emc>(QStringLiteral("emc"), [] { return new emc; });
  }

  // A copy of the measurement stored at the start, loaded through the menu.
  QString LoadCopy(const QString& name) {
    const QString file = Path(name);
    EXPECT_TRUE(QFile::copy(Path("stored.mes"), file));
    prompts.ExpectOpenFileDialog("Select Measurement", file);
    Click("mnulmeasure");
    EXPECT_EQ(TraceStore.FileMode, kFileModeStored);
    return file;
  }

  // A file loaded, whose Measurement table another program then drops: the file on display can
  // no longer be read.
  QString ShowUnreadableFile() {
    const QString file = LoadCopy(QStringLiteral("shown%1.mes").arg(++files_));
    EXPECT_TRUE(RunSql(file, QStringLiteral("DROP TABLE Measurement")));
    return file;
  }

  // The prompt the file on display shows as it cannot be read.
  void ExpectUnreadable(const QString& file, ScriptedPrompts::WhileOpen whileOpen) {
    prompts.ExpectMessageBox(QStringLiteral("The file is not a measurement or EMC result file:") + QChar(13) + file,
                             "Select Measurement", MsgBoxResult::Ok, std::move(whileOpen));
  }

  // "Save settings" or "Load settings" of the Data menus (`item`) on the setting `name`, typed
  // into the window's name box.
  void ActOnSetting(const char* item, const char* window, const QString& name) {
    Click(item);
    QWidget* w = FindWindow(window);
    ASSERT_NE(w, nullptr);
    auto* box = w->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    box->setText(name);
    input::Click(w->findChild<QPushButton*>("Command1"));
  }
  void SaveSetting(const QString& name) { ActOnSetting("mnussettings", "saveset", name); }
  void LoadSetting(const QString& name) { ActOnSetting("mnulsettings", "loadset", name); }
  // The centre frequency the stored setting `name` holds.
  float StoredCenter(const QString& name) {
    return Stored(Path("default.mdb"), QStringLiteral("select centerfreq from settings where name = '%1'").arg(name))
        .toFloat();
  }

  // Mode > EMC, and the stepped demo test picked in the run window.
  emc* RunWindow() {
    Click("mnuemc");
    emc* window = FindEmc();
    if (window) input::Choose(window->DBCombo1, kSteppedDemo);
    return window;
  }
  // The rows a run measured into its result file.
  int MeasuredRows(const QString& file) {
    return Stored(file, QStringLiteral("select count(*) from measurement")).toInt();
  }

  // Types `text` as the start frequency of the test settings and leaves the box; what it shows
  // then.
  QString LeaveStartFrequency(const QString& text) {
    auto* window = qobject_cast<test*>(FindWindow("test"));
    if (!window) return "no window";
    const QPointer<QLineEdit> box = window->Text1;
    box->setText(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &out);
    return box ? box->text() : QString();
  }

  int files_ = 0;
};

// One window, how its prompt comes, and how it is closed while the prompt is open.
struct Row {
  const char* what;
  const char* window;
  bool heldDatabase;  // another program holds the main database during the first action
  // Brings up the window's prompt with `whileOpen` run while it is open: arranges what makes
  // the prompt come, expects it and acts as the user does.
  std::function<void(ScriptedPrompts::WhileOpen whileOpen)> prompt;
  CloseWindow close;
  // The same opening or action again, on a window that may be open or closed; true when it did
  // what it does.
  std::function<bool()> again;
  // Checks what the answered prompt left, before the action again.
  std::function<void()> left = {};
  // The run window while Start asks: closed then, it stays until Start has ended (a close during
  // a run asks the run to stop), and closes after it.
  bool closesAfterAction = false;
};

}  // namespace

TEST_F(ClosedDuringMessageTest, TheClosedWindowIsLeftAloneAndTheNextOneWorks) {
  const ShortBusyTimeout quick;
  // The demo's short EMC tests beside the default ones.
  QFile demo(SourcePath(QStringLiteral("data/demo.sql")));
  ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
  ASSERT_TRUE(RunSql(Path("default.mdb"), QString::fromUtf8(demo.readAll())));
  MDI& w = StartNormal();
  prompts.ExpectSaveFileDialog("Select Measurement", Path("stored.mes"));
  Click("mnusmeasurement");
  // "Mine" holds this centre frequency whenever a row begins.
  const float kept = 100;
  AnalyzerSettings.CenterFreq = kept;
  SaveSetting("Mine");
  // Print of the tool bar on a file that cannot be read: the opening of the printer settings
  // says so.
  const auto printWithUnreadableFile = [this, &w](ScriptedPrompts::WhileOpen whileOpen) {
    ExpectUnreadable(ShowUnreadableFile(), std::move(whileOpen));
    w.Command1->click();
  };
  // Said once: the second Print opens the settings at once.
  const auto printAgain = [&w] {
    w.Command1->click();
    return FindWindow("setprn") != nullptr && PrintOptions.PreviewOpen == 1;
  };
  // An editor opened from its menu while another program holds the main database: it says it
  // read nothing. Opened again with the file free it shows the definitions.
  const auto openEditor = [this](const char* item, const char* caption) {
    return [this, item, caption](ScriptedPrompts::WhileOpen whileOpen) {
      prompts.ExpectMessageBox(QStringLiteral("Definitions not read: database is busy"), caption, MsgBoxResult::Ok,
                               std::move(whileOpen));
      Click(item);
    };
  };
  // A memo typed into a definition editor and not yet stored when the user brings the test
  // settings to the front while another program holds the main database: the editor writes the
  // memo, and says that it was not stored. With the focus still in the memo box the write runs
  // as Qt takes the focus from it; without, as the editor stops being the active window.
  const auto leaveEditorWithMemo = [this](const char* item, const char* window, const char* caption,
                                          bool focusInBox = false) {
    return [this, item, window, caption, focusInBox](ScriptedPrompts::WhileOpen whileOpen) {
      Click("mnutestdef");
      Click(item);
      auto* editor = qobject_cast<DefinitionEditor*>(FindWindow(window));
      ASSERT_NE(editor, nullptr);
      input::Type(editor->Text4, "memo");
      if (focusInBox) {
        editor->Text4->setFocus();
        ASSERT_TRUE(editor->Text4->hasFocus());
      }
      const HeldDatabase held(Path("default.mdb"));
      prompts.ExpectMessageBox("Database is busy: the value was not stored", caption, MsgBoxResult::Ok,
                               std::move(whileOpen));
      Click("mnutestdef");
    };
  };
  // A start frequency entered while another program holds the main database is refused: left
  // by Tab, or by bringing the limit line editor (opened before) to the front with the focus still
  // in the box.
  const auto leaveStartFrequency = [this](bool toAnotherWindow) {
    return [this, toAnotherWindow](ScriptedPrompts::WhileOpen whileOpen) {
      if (toAnotherWindow) Click("mnulimitdef");
      Click("mnutestdef");
      auto* window = qobject_cast<test*>(FindWindow("test"));
      ASSERT_NE(window, nullptr);
      if (toAnotherWindow) {
        window->Text1->setFocus();
        ASSERT_TRUE(window->Text1->hasFocus());
        window->Text1->setText("57");
        window->Text1->setModified(true);
      }
      const HeldDatabase held(Path("default.mdb"));
      prompts.ExpectMessageBox("Database is busy: the value was not stored", "Test-Settings", MsgBoxResult::Ok,
                               std::move(whileOpen));
      if (toAnotherWindow)
        Click("mnulimitdef");
      else
        LeaveStartFrequency("55");
    };
  };
  const auto startFrequencyAgain = [this] {
    Click("mnutestdef");
    return LeaveStartFrequency("56") == "56.00";
  };
  const auto editorAgain = [this](const char* item, const char* window) {
    return [this, item, window] {
      Click(item);
      return FindWindow(window) != nullptr;
    };
  };

  // "Save settings" of "Mine" with the centre frequency `center`: asked whether to overwrite
  // the stored setting, answered `answer`. `duringARead`: pressed while a read waits for window
  // events, the save runs once the read has ended.
  const auto overwriteSetting = [this](MsgBoxResult answer, float center, bool duringARead = false) {
    return [this, answer, center, duringARead](ScriptedPrompts::WhileOpen whileOpen) {
      AnalyzerSettings.CenterFreq = center;
      prompts.ExpectMessageBox("Setting exist ( Mine )\r\rOverwrite?\r\r", "Save setting", answer,
                               std::move(whileOpen));
      if (duringARead)
        DuringARead([this] { SaveSetting("Mine"); });
      else
        SaveSetting("Mine");
    };
  };
  const auto storedCenter = [this](float center) {
    return [this, center] { EXPECT_EQ(StoredCenter("Mine"), center); };
  };
  const auto saveAgain = [this, kept] {
    AnalyzerSettings.CenterFreq = kept;
    prompts.ExpectMessageBox("Setting exist ( Mine )\r\rOverwrite?\r\r", "Save setting", MsgBoxResult::Yes);
    SaveSetting("Mine");
    DeleteClosedWindows();
    return FindWindow("saveset") == nullptr;  // saved: the window closes itself
  };
  const auto loadMissingSetting = [this](bool duringARead) {
    return [this, duringARead](ScriptedPrompts::WhileOpen whileOpen) {
      prompts.ExpectMessageBox("Setting not exist ( Nobody )", "load setting", MsgBoxResult::Ok, std::move(whileOpen));
      if (duringARead)
        DuringARead([this] { LoadSetting("Nobody"); });
      else
        LoadSetting("Nobody");
    };
  };
  const auto loadAgain = [this] {
    LoadSetting("Mine");
    DeleteClosedWindows();
    return FindWindow("loadset") == nullptr;  // loaded: the window closes itself
  };
  // Start of the run window on the stepped demo test, the result file dialog answering `file`
  // (one that exists, when `replaced`: a copy of the stored measurement; none: cancelled).
  const auto startRun = [this](const char* file, bool replaced) {
    return [this, file, replaced](ScriptedPrompts::WhileOpen whileOpen) {
      if (!unit) Plug();
      unit->ClearLog();
      if (replaced) {
        ASSERT_TRUE(QFile::copy(Path("stored.mes"), Path(file)));
      }
      emc* window = RunWindow();
      ASSERT_NE(window, nullptr);
      const std::optional<QString> answer = file ? std::optional(Path(file)) : std::nullopt;
      prompts.ExpectSaveFileDialog("Select Measurement", answer, std::move(whileOpen));
      input::Click(window->Command1);
    };
  };
  // Start ended without a run: nothing went to the unit, no run is active or asked to stop.
  const auto expectNoRun = [this] {
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(EmcRunActive());
    EXPECT_EQ(EmcRunState.StopRequested, 0);
  };
  // Mode > EMC opens a run window whose Start runs the stepped demo test to its end.
  const auto runAgain = [this] {
    emc* window = RunWindow();
    if (!window) return false;
    const QString file = Path(QStringLiteral("run%1.emc").arg(++files_));
    prompts.ExpectSaveFileDialog("Select Measurement", file);
    prompts.ExpectMessageBox("Set to horizontal / L position", "EMC - Stepped", MsgBoxResult::Ok);
    input::Click(window->Command1);
    for (int tick = 0; mdi->Timer2->isActive() && tick < 1000; ++tick) mdi->Timer2_Timer();
    return !EmcRunActive() && MeasuredRows(file) > 0;
  };

  const Row rows[] = {
      {"printer settings closed by the program", "setprn", false, printWithUnreadableFile, kByProgram, printAgain},
      {"printer settings closed by the frame's close box", "setprn", false, printWithUnreadableFile, kByFrame,
       printAgain},
      {"printer settings closed by their Cancel", "setprn", false, printWithUnreadableFile, kByCancel, printAgain},
      // The headline typed on a readable file, which then can no longer be read: leaving the box
      // redraws the preview, which says so.
      {"headline left while the file turns unreadable", "setprn", false,
       [this](ScriptedPrompts::WhileOpen whileOpen) {
         const QString file = LoadCopy("readable.mes");
         mdi->Command1->click();
         auto* settings = qobject_cast<setprn*>(FindWindow("setprn"));
         ASSERT_NE(settings, nullptr);
         ASSERT_TRUE(RunSql(file, QStringLiteral("DROP TABLE Measurement")));
         settings->Text1->setText("Headline");
         ExpectUnreadable(file, std::move(whileOpen));
         QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
         QCoreApplication::sendEvent(settings->Text1, &out);
       },
       kByCancel, printAgain},
      {"limit line editor", "Limitdef", true, openEditor("mnulimitdef", "Limit - definition"), kByFrame,
       editorAgain("mnulimitdef", "Limitdef")},
      {"test settings", "test", true, openEditor("mnutestdef", "Test-Settings"), kByProgram,
       editorAgain("mnutestdef", "test")},
      {"test settings' entry left", "test", false, leaveStartFrequency(false), kByFrame, startFrequencyAgain},
      {"loss/gain editor", "losdef", true, openEditor("mnuopenlos", "Loss/Gain Components"), kByFrame,
       editorAgain("mnuopenlos", "losdef")},
      {"configuration editor", "configdef", true, openEditor("mnuconfigdef", "Configuration"), kByFrame,
       editorAgain("mnuconfigdef", "configdef")},
      // "Save settings" under the name of a stored setting asks before it overwrites it: the
      // answer decides, whenever the window was closed.
      {"overwriting a setting, answered Yes", "saveset", false, overwriteSetting(MsgBoxResult::Yes, 101), kByFrame,
       saveAgain, storedCenter(101)},
      {"overwriting a setting, answered No", "saveset", false, overwriteSetting(MsgBoxResult::No, 102), kByFrame,
       saveAgain, storedCenter(kept)},
      {"overwriting a setting put off until a read has ended, answered Yes", "saveset", false,
       overwriteSetting(MsgBoxResult::Yes, 103, true), kByFrame, saveAgain, storedCenter(103)},
      // "Load settings" of a name no setting has.
      {"loading a setting that does not exist", "loadset", false, loadMissingSetting(false), kByFrame, loadAgain},
      {"loading a setting that does not exist, put off until a read has ended", "loadset", false,
       loadMissingSetting(true), kByFrame, loadAgain},
      // Autostore's "Select Filename": the file dialog's answer names the series' files.
      {"Autostore's file name", "autost", false,
       [this](ScriptedPrompts::WhileOpen whileOpen) {
         Click("mnuautostore");
         auto* store = qobject_cast<autost*>(FindWindow("autost"));
         ASSERT_NE(store, nullptr);
         prompts.ExpectSaveFileDialog("Save Data", Path("series.mes"), std::move(whileOpen));
         store->Command1->click();
       },
       kByFrame,
       [this] {
         Click("mnuautostore");
         auto* store = qobject_cast<autost*>(FindWindow("autost"));
         if (!store) return false;
         prompts.ExpectSaveFileDialog("Save Data", Path("other.mes"));
         store->Command1->click();
         return store->Label1->text() == Path("other") + "XXX.mes";
       },
       // The name chosen in the closed window's dialog is the template of the series: the next
       // Autostore shows it, its dialog proposes it, and its stores are named after it.
       [this] {
         Click("mnuautostore");
         auto* store = qobject_cast<autost*>(FindWindow("autost"));
         ASSERT_NE(store, nullptr);
         EXPECT_EQ(store->Label1->text(), Path("series"));
         EXPECT_EQ(AutoSaveFileName(), Path("series.mes"));
         prompts.ExpectSaveFileDialog("Save Data", std::nullopt);
         store->Command1->click();
         ASSERT_FALSE(prompts.shown().empty());
         EXPECT_EQ(prompts.shown().back().fileDialog.fileName, Path("series.mes"));
         UnloadWindow("autost");
         DeleteClosedWindows();
       }},
      {"limit line editor left, closed by the frame's close box", "Limitdef", false,
       leaveEditorWithMemo("mnulimitdef", "Limitdef", "Limit - definition"), kByFrame,
       editorAgain("mnulimitdef", "Limitdef")},
      {"limit line editor left, closed by the program", "Limitdef", false,
       leaveEditorWithMemo("mnulimitdef", "Limitdef", "Limit - definition"), kByProgram,
       editorAgain("mnulimitdef", "Limitdef")},
      {"loss/gain editor left, closed by the frame's close box", "losdef", false,
       leaveEditorWithMemo("mnuopenlos", "losdef", "Loss/Gain Components"), kByFrame,
       editorAgain("mnuopenlos", "losdef")},
      {"limit line editor left from its memo box, closed by the frame's close box", "Limitdef", false,
       leaveEditorWithMemo("mnulimitdef", "Limitdef", "Limit - definition", true), kByFrame,
       editorAgain("mnulimitdef", "Limitdef")},
      {"loss/gain editor left from its memo box, closed by the program", "losdef", false,
       leaveEditorWithMemo("mnuopenlos", "losdef", "Loss/Gain Components", true), kByProgram,
       editorAgain("mnuopenlos", "losdef")},
      {"test settings left from an entry box", "test", false, leaveStartFrequency(true), kByFrame,
       startFrequencyAgain},
      // The notes' OK on a file on display that cannot take them, pressed again while the message
      // of its write is open: OK is greyed then, and the one message is answered.
      {"notes window, OK pressed again", "notesfrm", false,
       [this](ScriptedPrompts::WhileOpen whileOpen) {
         const QString file = LoadCopy("notes.mes");
         ASSERT_TRUE(RunSql(file, QStringLiteral("DELETE FROM settings")));
         mdi->Command5->click();
         auto* notes = qobject_cast<notesfrm*>(FindWindow("notesfrm"));
         ASSERT_NE(notes, nullptr);
         prompts.ExpectMessageBox("The notes could not be written: the file " + file + " has no settings.", "Notes",
                                  MsgBoxResult::Ok, [notes, whileOpen] {
                                    EXPECT_FALSE(notes->Command3->isEnabled());
                                    input::Click(notes->Command3);
                                    whileOpen();
                                  });
         input::Click(notes->Command3);
       },
       kByFrame,
       [this] {
         const QString file = LoadCopy("notes-again.mes");
         mdi->Command5->click();
         auto* notes = qobject_cast<notesfrm*>(FindWindow("notesfrm"));
         if (!notes) return false;
         notes->Text1->setPlainText("written");
         input::Click(notes->Command3);
         DeleteClosedWindows();
         return FindWindow("notesfrm") == nullptr &&
                Stored(file, "select note from settings").toString().startsWith("written");
       }},
      // EMC Start: the run window closed while its result file is asked for. Start then ends
      // without a run: no file created or replaced, nothing sent to the unit.
      {"run window closed at its file dialog, the file to be replaced", "emc", false,
       startRun("replaced.emc", true), kByFrame, runAgain,
       [this, expectNoRun] {
         EXPECT_EQ(FileBytes(Path("replaced.emc")), FileBytes(Path("stored.mes")));
         expectNoRun();
       },
       true},
      {"run window closed at its file dialog, the dialog cancelled", "emc", false, startRun(nullptr, false),
       kByFrame, runAgain, expectNoRun, true},
      // Closed as Mode > Normal closes it (its menu item is greyed during a run, but an
      // assistive tool reaches its handler), while "Create the file?" is open.
      {"run window closed at \"Create the file?\"", "emc", false, startRun("created.emc", false),
       [this](QWidget*) { mdi->mnunormal_Click(); }, runAgain,
       [this, expectNoRun] {
         EXPECT_FALSE(QFile::exists(Path("created.emc")));
         expectNoRun();
       },
       true},
      // The antenna prompt of a stepped run: the run ends there, before its pass.
      {"run window closed at the antenna prompt", "emc", false,
       [this](ScriptedPrompts::WhileOpen whileOpen) {
         emc* window = RunWindow();
         ASSERT_NE(window, nullptr);
         prompts.ExpectSaveFileDialog("Select Measurement", Path("antenna.emc"));
         prompts.ExpectMessageBox("Set to horizontal / L position", "EMC - Stepped", MsgBoxResult::Ok,
                                  std::move(whileOpen));
         input::Click(window->Command1);
       },
       kByFrame, runAgain,
       [this] {
         EXPECT_FALSE(mdi->Timer2->isActive());
         EXPECT_FALSE(EmcRunActive());
         EXPECT_EQ(MeasuredRows(Path("antenna.emc")), 0);
       },
       true},
  };

  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const QString name = QString::fromLatin1(row.window);
    QPointer<QWidget> closed;
    {
      std::optional<HeldDatabase> held;
      if (row.heldDatabase) held.emplace(Path("default.mdb"));
      row.prompt([&] {
        closed = FindWindow(name);
        ASSERT_NE(closed, nullptr) << "the window is open while its prompt is";
        row.close(closed);
        EXPECT_EQ(closed->isVisible(), row.closesAfterAction);
        DeleteClosedWindows();
      });
    }
    EXPECT_TRUE(prompts.AllAnswered());
    DeleteClosedWindows();
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(FindWindow(name), nullptr);
    if (row.left) row.left();
    EXPECT_TRUE(row.again());
    EXPECT_TRUE(prompts.AllAnswered());
    UnloadWindow(name);
    DeleteClosedWindows();
    ASSERT_EQ(prompts.failures(), QStringList());
  }
}
