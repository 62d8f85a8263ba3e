// The editors opened from the menus when the main database cannot be used: missing or broken
// at start-up (the user went on with "Use default Database"), or held by another program when
// the editor opens. They show no definition; whatever the user enters is refused in one
// message, and the control then shows what is stored: nothing.
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <functional>
#include <memory>

#include "core/window_registry.h"
#include "core/widgets/mouse_up.h"
#include "limits/limit_editor.h"
#include "limits/los_editor.h"
#include "main_window_fixture.h"
#include "support/held_database.h"
#include "support/input_events.h"
#include "testdefs/test_settings.h"

namespace {

// One entry into an editor and what the editor shows afterwards.
struct Entry {
  const char* what;
  const char* menuItem;
  const char* window;
  const char* caption;
  std::function<void(QWidget*)> enter;
  std::function<bool(QWidget*)> showsNothing;
};

void TypeAndEnter(QLineEdit* box, const QString& text) {
  box->setFocus();
  input::Type(box, text);
  input::PressEnter(box);
}

const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {"start frequency", "mnutestdef", "test", "Test-Settings",
       [](QWidget* w) { TypeAndEnter(static_cast<test*>(w)->Text1, "55"); },
       [](QWidget* w) { return static_cast<test*>(w)->Text1->text().isEmpty(); }},
      {"horizontal box", "mnutestdef", "test", "Test-Settings",
       [](QWidget* w) { input::Click(static_cast<test*>(w)->Check2); },
       [](QWidget* w) { return !static_cast<test*>(w)->Check2->isChecked(); }},
      {"attenuator", "mnutestdef", "test", "Test-Settings",
       [](QWidget* w) { input::Click(static_cast<test*>(w)->att[2]); },
       [](QWidget* w) { return !static_cast<test*>(w)->att[2]->isChecked(); }},
      {"limit memo", "mnulimitdef", "Limitdef", "Limit - definition",
       [](QWidget* w) { TypeAndEnter(static_cast<Limitdef*>(w)->Text4, "memo"); },
       [](QWidget* w) { return static_cast<Limitdef*>(w)->Text4->text().isEmpty(); }},
      {"logarithmic box", "mnulimitdef", "Limitdef", "Limit - definition",
       [](QWidget* w) { input::Click(static_cast<Limitdef*>(w)->Check2); },
       [](QWidget* w) { return !static_cast<Limitdef*>(w)->Check2->isChecked(); }},
      {"limit point", "mnulimitdef", "Limitdef", "Limit - definition",
       [](QWidget* w) {
         TypeAndEnter(static_cast<Limitdef*>(w)->Text1, "30");
         TypeAndEnter(static_cast<Limitdef*>(w)->Text2, "40");
       },
       [](QWidget* w) { return static_cast<Limitdef*>(w)->Grid1->rowCount() == 1; }},
      {"component distance", "mnuopenlos", "losdef", "Loss/Gain Components",
       [](QWidget* w) { TypeAndEnter(static_cast<losdef*>(w)->Text3, "3"); },
       [](QWidget* w) { return static_cast<losdef*>(w)->Text3->text().isEmpty(); }},
      {"component kind", "mnuopenlos", "losdef", "Loss/Gain Components",
       [](QWidget* w) { input::Click(static_cast<losdef*>(w)->Option1[2]); },
       [](QWidget* w) { return !static_cast<losdef*>(w)->Option1[2]->isChecked(); }},
  };
  return entries;
}

class EditorsWithoutDatabaseTest : public MainWindowTest {
 protected:
  // Starts after "Database defekt or not found" with "Use default Database".
  void StartWithoutDatabase() {
    const QString path = Path("default.mdb");
    prompts.ExpectMessageBox(QStringLiteral("Database defekt or not found \r\r") + path,
                             QStringLiteral("Init Database"), platform::MsgBoxResult::Ok);
    prompts.ExpectOpenFileDialog(QStringLiteral("Select Database"), std::nullopt);
    prompts.ExpectMessageBox(QStringLiteral("Use default Database ( ") + path + QStringLiteral(" )"),
                             QStringLiteral("Select Database"), platform::MsgBoxResult::Ok);
    StartNormal();
    ASSERT_TRUE(prompts.AllAnswered());
  }
  // Each entry in its editor, opened from the menu, is refused with `message`.
  void ExpectEachRefused(const QString& message) {
    for (const Entry& e : Entries()) {
      SCOPED_TRACE(e.what);
      Click(QString::fromLatin1(e.menuItem));
      QWidget* w = FindWindow(QString::fromLatin1(e.window));
      ASSERT_NE(w, nullptr);
      prompts.ExpectMessageBox(message, QString::fromLatin1(e.caption), platform::MsgBoxResult::Ok);
      e.enter(w);
      EXPECT_TRUE(prompts.AllAnswered());
      EXPECT_TRUE(e.showsNothing(w));
    }
  }
  // Leaving an entry box that shows nothing and was not typed in gives it no value: nothing
  // is said, and it still shows nothing.
  void LeaveEmptyBox() {
    auto* t = qobject_cast<test*>(FindWindow(QStringLiteral("test")));
    ASSERT_NE(t, nullptr);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(t->Text2, &out);
    EXPECT_TRUE(t->Text2->text().isEmpty());
  }

  ShortBusyTimeout shortTimeout;
};

}  // namespace

TEST_F(EditorsWithoutDatabaseTest, AMissingDatabaseRefusesEveryEntry) {
  QFile::remove(Path("default.mdb"));
  StartWithoutDatabase();
  ExpectEachRefused(QStringLiteral("The value was not stored: File not found: ") + Path("default.mdb"));
  LeaveEmptyBox();
}

TEST_F(EditorsWithoutDatabaseTest, ABrokenDatabaseRefusesEveryEntry) {
  QFile file(Path("default.mdb"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(QByteArray(4096, 'x'));
  file.close();
  StartWithoutDatabase();
  ExpectEachRefused(QStringLiteral("The value was not stored: Not a database file: ") + Path("default.mdb") +
                    QStringLiteral(" (file is not a database)"));
}

TEST_F(EditorsWithoutDatabaseTest, EditorsOpenedWhileTheDatabaseIsHeldRefuseEveryEntry) {
  StartNormal();
  HeldDatabase held(Path("default.mdb"));
  ASSERT_TRUE(held.Holding());
  ExpectEachRefused(QStringLiteral("Database is busy: the value was not stored"));
}
