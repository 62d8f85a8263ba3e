// The actions a user can take while another program holds the main database, side by side: how
// often each waits for the file, what it says, and whether the panels show what the program uses
// while the file is held and again once it is free.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <vector>

#include "core/records/records.h"
#include "core/widgets/mouse_up.h"
#include "core/window_registry.h"
#include "core/window_services.h"
#include "emc/emc_window.h"
#include "held_main_window.h"
#include "mainwindow/autostore/autost.h"
#include "mainwindow/panels/detec.h"
#include "mainwindow/panels/measur.h"
#include "platform/db/database.h"
#include "platform/db/lock_wait.h"
#include "platform/db/recordset.h"
#include "print/printer.h"
#include "support/run_sql.h"
#include "support/scripted_prompts_fixture.h"

namespace {

const QString kBusy = QStringLiteral("database is busy");

// A prompt the action shows, in order: a message box answered OK, or a file dialog answered with
// a file.
struct Prompt {
  enum Kind { Message, SaveAs, Open } kind;
  QString text;  // the message, or the file chosen in the dialog
  QString caption;
};

}  // namespace

// Every row starts the same way: the main window online, correction on with "Cable only" (its
// cable's points read by one Read), both limit lines shown. Then the row prepares while the file
// is free, another program takes it, and the row's action runs.
TEST_F(HeldMainWindowTest, EachActionWaitsAtMostOnceSaysOnceAndShowsWhatItUses) {
  const QString measurementTitle = QStringLiteral("Select Measurement");
  const auto antennaWithCable = [this] { Choose(Measurement().DBCombo2, QStringLiteral("Antenna 3 m + cable")); };
  const auto read = [this] {
    mdi->Command2->click();  // "Read"
    QCoreApplication::processEvents();
  };
  const auto reopenPanels = [] {
    CallService(WindowServices.UnloadPanels);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  const auto chosen = [](auto box, const char* name) {
    return [box, name] { Choose(box(), QString::fromUtf8(name)); };
  };
  const auto openedAndChosen = [chosen](auto box, const char* name) {
    return [pick = chosen(box, name)] {
      OpenPanel("measur");
      OpenPanel("detec");
      pick();
    };
  };
  const auto configurationBox = [this] { return Measurement().DBCombo2; };
  const auto unitBox = [this] { return Measurement().DBCombo1; };
  const auto maxHoldBox = [this] { return DisplayMode().DBCombo1; };
  const auto averageBox = [this] { return DisplayMode().DBCombo2; };
  const auto notChosen = [](const char* name, const char* caption) {
    return Prompt{Prompt::Message,
                  QStringLiteral("Not chosen ( ") + QString::fromUtf8(name) + QStringLiteral(" ): ") + kBusy,
                  QString::fromLatin1(caption)};
  };
  const auto savedWithout = [this](const char* name) {
    return QStringLiteral("Measurement saved without its limit lines ( ") + File(name) + QStringLiteral(" ): ") + kBusy;
  };
  const Prompt withoutAntenna{Prompt::Message,
                              QStringLiteral("Traces read without the correction of loss/gain component 1: ") + kBusy,
                              QStringLiteral("Loss/Gain Correction")};
  const char* const kReadBefore = "a user's action taken from the rows read before: nothing to read";
  const char* const kOpenedAndPicked = "three user's actions, each waiting once: opening each panel, then the pick";
  autost* store = nullptr;

  struct Row {
    const char* name;
    std::function<void()> prepare;  // while the file is free
    std::function<void()> act;      // while it is held
    std::vector<Prompt> said;
    uint64_t waits;
    const char* waitsBecause;
    const char* panelsNotChecked;  // why the panels are not compared; null when they are
  };
  const Row rows[] = {
      {"Measurement panel: a configuration picked from the rows read before", {},
       chosen(configurationBox, "Antenna 3 m + cable"), {}, 0, kReadBefore, nullptr},
      {"Measurement panel: a unit picked from the rows read before", {}, chosen(unitBox, "dBµV"), {}, 0, kReadBefore,
       nullptr},
      {"Display Mode panel: a max-hold line picked from the rows read before", {},
       chosen(maxHoldBox, "CISPR 32 B radiated QP 10 m"), {}, 0, kReadBefore, nullptr},
      {"Display Mode panel: an average line picked from the rows read before", {},
       chosen(averageBox, "CISPR 32 B radiated QP 3 m"), {}, 0, kReadBefore, nullptr},
      {"Measurement panel opened during the hold: a configuration picked", reopenPanels,
       openedAndChosen(configurationBox, "Antenna 3 m + cable"), {notChosen("Antenna 3 m + cable", "Measurement")}, 3,
       kOpenedAndPicked, nullptr},
      {"Measurement panel opened during the hold: a unit picked", reopenPanels, openedAndChosen(unitBox, "dBµV"),
       {notChosen("dBµV", "Measurement")}, 3, kOpenedAndPicked, nullptr},
      {"Display Mode panel opened during the hold: a max-hold line picked", reopenPanels,
       openedAndChosen(maxHoldBox, "CISPR 32 B radiated QP 10 m"),
       {notChosen("CISPR 32 B radiated QP 10 m", "Display Mode")}, 3, kOpenedAndPicked, nullptr},
      {"Display Mode panel opened during the hold: an average line picked", reopenPanels,
       openedAndChosen(averageBox, "CISPR 32 B radiated QP 3 m"),
       {notChosen("CISPR 32 B radiated QP 3 m", "Display Mode")}, 3, kOpenedAndPicked, nullptr},
      {"Read with a configuration whose antenna points were never read", antennaWithCable, read, {withoutAntenna}, 0,
       "a trace read opens the point tables without waiting", nullptr},
      {"Auto ticks with a configuration whose antenna points were never read", antennaWithCable,
       [&] {
         mdi->ckauto->click();
         Timer1Ticks(3);
         mdi->ckauto->click();
       },
       {withoutAntenna}, 0, "a timer's work never waits", nullptr},
      {"Data > Save > Measurement", {}, [&] { mdi->MenuItem(QStringLiteral("mnusmeasurement"))->trigger(); },
       {{Prompt::SaveAs, File("held.mes"), measurementTitle},
        {Prompt::Message, savedWithout("held.mes"), measurementTitle}},
       1, "a user's action: one wait for both limit lines", nullptr},
      {"an Autostore store with its print",
       [&] {
         SharedPrinter().setOutputFormat(QPrinter::PdfFormat);
         SharedPrinter().setOutputFileName(File("stored.pdf"));
         mdi->MenuItem(QStringLiteral("mnuautostore"))->trigger();
         store = qobject_cast<autost*>(FindWindow(QStringLiteral("autost")));
         ASSERT_NE(store, nullptr);
         Enter(store->Text1, QStringLiteral("5"));
         store->Check1->click();  // print after each store
       },
       [&] {
         store->Command2->click();  // "Start"
         Timer1Ticks(6);
         store->Command4->click();  // "S&top"
         SharedPrinter().setOutputFileName(QString());
         EXPECT_TRUE(QFile::exists(File("stored.pdf")));
       },
       {{Prompt::Message, savedWithout("Automess.mes"), QStringLiteral("Auto Save")}},
       1, "a timer's work allowed one wait: the store and its print read the limit lines once together", nullptr},
      {"a print from the printer settings", {}, [&] { PrintFromPrinterSettings(*mdi, File("held.pdf")); },
       {{Prompt::Message, QStringLiteral("Page printed without its limit lines: ") + kBusy, QStringLiteral("Print")}},
       1, "a user's action: one wait for both limit lines", nullptr},
      {"Data > Load of a measurement saved before the hold",
       [&] {
         prompts.ExpectSaveFileDialog(measurementTitle, File("before.mes"));
         mdi->MenuItem(QStringLiteral("mnusmeasurement"))->trigger();
       },
       [&] { mdi->MenuItem(QStringLiteral("mnulmeasure"))->trigger(); },
       {{Prompt::Open, File("before.mes"), measurementTitle}},
       0, "the file brings its own names and lines: nothing is read from the main database",
       "the panels show the names the loaded file brought, not the database's"},
      {"Start in the EMC run window",
       [&] {
         mdi->MenuItem(QStringLiteral("mnuemc"))->trigger();
         ASSERT_NE(FindEmc(), nullptr);
         Choose(FindEmc()->DBCombo1, QStringLiteral("CISPR 32 B radiated 3 m step"));
       },
       [&] { Click(FindEmc()->Command1); },
       {{Prompt::Message, QStringLiteral("Test not read ( CISPR 32 B radiated 3 m step ): ") + kBusy,
         QStringLiteral("EMC")}},
       1, "a user's action: Start reads its test once", "EMC mode has no Measurement or Display Mode panel"},
      {"Start in the EMC run window, held from the run's first reads on",
       [&] {
         // A stepped test over the carrier, with the antenna whose points no read has taken yet.
         const QString main = File("default.mdb");
         ASSERT_TRUE(RunSql(main, QStringLiteral(
                                      "INSERT INTO test SELECT * FROM test WHERE name = 'CISPR 32 B radiated 3 m step';"
                                      "UPDATE test SET name = 'over the carrier', startfreq = 99.8, stopfreq = 100.2,"
                                      " vertical = 0 WHERE rowid = last_insert_rowid();")));
         mdi->MenuItem(QStringLiteral("mnuemc"))->trigger();
         ASSERT_NE(FindEmc(), nullptr);
         Choose(FindEmc()->DBCombo1, QStringLiteral("over the carrier"));
       },
       [&] {
         // Free at Start; another program takes the file as soon as the operator has confirmed
         // the first prompt, before the first step is read.
         Release();
         prompts.ExpectSaveFileDialog(measurementTitle, File("run.emc"));
         prompts.ExpectMessageBox(QStringLiteral("Set to horizontal / L position"), QStringLiteral("EMC - Stepped"),
                                  platform::MsgBoxResult::Ok,
                                  [this] { QTimer::singleShot(0, qApp, [this] { Hold(); }); });
         Click(FindEmc()->Command1);
         while (mdi->Timer2->isActive()) mdi->Timer2_Timer();
         ASSERT_TRUE(held);
         // Every step corrected by the antenna and the cable, as without the hold: the highest lies
         // within 2 dB of the carrier (the steps fall beside it), the antenna adds 9.5 dB.
         platform::Database result;
         ASSERT_TRUE(result.Open(File("run.emc"), true));
         platform::Recordset peak;
         ASSERT_TRUE(peak.Open(result, QStringLiteral("select max(H_Maxhold_dBmW) as peak from measurement")));
         EXPECT_NEAR(peak.Field(QStringLiteral("peak")).toDouble(), kCarrierDbm + kAntennaDb + kCableDb, 2);
       },
       {}, 0, "Start read the chain while the file was free: the run reads nothing more from it",
       "EMC mode has no Measurement or Display Mode panel"},
  };

  const MainDatabaseRows databaseRows = ReadMainDatabaseRows();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (&row != &rows[0]) StartAgain();
    StartOnline();
    if (!Measurement().Check1->isChecked()) Click(Measurement().Check1);  // "Correction On"
    Choose(Measurement().DBCombo2, QStringLiteral("Cable only"));
    Choose(DisplayMode().DBCombo1, QStringLiteral("CISPR 32 B conducted QP"));
    Click(DisplayMode().Check5);  // "View Max. Hold limit"
    Choose(DisplayMode().DBCombo2, QStringLiteral("CISPR 32 B conducted AV"));
    Click(DisplayMode().Check6);  // "View Average limit"
    read();
    if (row.prepare) row.prepare();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();

    Hold();
    for (const Prompt& p : row.said) {
      if (p.kind == Prompt::Message)
        prompts.ExpectMessageBox(p.text, p.caption, platform::MsgBoxResult::Ok);
      else if (p.kind == Prompt::SaveAs)
        prompts.ExpectSaveFileDialog(p.caption, p.text);
      else
        prompts.ExpectOpenFileDialog(p.caption, p.text);
    }
    const uint64_t waits = platform::LockWaitsBegun();
    row.act();
    QCoreApplication::processEvents();
    EXPECT_EQ(platform::LockWaitsBegun() - waits, row.waits) << row.waitsBecause;
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    if (!row.panelsNotChecked) ExpectPanelsShowWhatIsUsed(databaseRows);

    Release();
    if (!row.panelsNotChecked) {
      Measurement().Refresh();
      DisplayMode().Refresh();
      ExpectPanelsShowWhatIsUsed(databaseRows);
    }
    ExpectPromptsSatisfied(prompts);  // nothing more is said once the file is free
  }
}
