// Limit lines that Data > Save > Measurement, Autostore, a print or the toolbox's prints cannot
// read from the main database, because another program holds it or it was missing at start-up:
// what is stored and printed, how often each waits, and what is said.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "core/records/records.h"
#include "core/widgets/mouse_up.h"
#include "display/draw_spectrum.h"
#include "held_main_window.h"
#include "link/link_exchange.h"
#include "link/unit_connection.h"
#include "mainwindow/autostore/auto_save.h"
#include "mainwindow/autostore/autost.h"
#include "mainwindow/panels/detec.h"
#include "mainwindow/toolbox/setsingle.h"
#include "platform/db/database.h"
#include "platform/db/lock_wait.h"
#include "platform/db/recordset.h"
#include "print/page_renderer.h"
#include "print/pdf_jobs.h"
#include "print/printer.h"
#include "print/setprn.h"
#include "core/window_registry.h"
#include "storage/displayed_file.h"
#include "storage/limit_line_copy.h"
#include "storage/measurement_tables.h"
#include "support/required_tools.h"
#include "support/scripted_prompts_fixture.h"
#include "support/test_paths.h"
#include "trigger_events.h"

// The main database that Data > Save > Measurement and Autostore cannot read a limit line from:
// another program holds it, or it was missing at start-up. Cases differ in data only.
struct UnreadableLimitLine {
  const char* name;
  bool missingAtStart;  // otherwise held by another program once the line is picked
  QString reason;       // as the message gives it
};

const std::vector<UnreadableLimitLine>& UnreadableLimitLines() {
  static const std::vector<UnreadableLimitLine> cases = {
      {"held by another program", false, QStringLiteral("database is busy")},
      {"missing at start-up", true, QStringLiteral("The main database is not open")},
  };
  return cases;
}

// What a measurement file holds: rows of its three tables; -1 each when it cannot be read.
struct StoredTables {
  int measurement = -1;
  int settings = -1;
  int limitLines = -1;
  bool operator==(const StoredTables&) const = default;
};

StoredTables TablesOf(const QString& file) {
  StoredTables tables;
  platform::Database db;
  if (!db.Open(file, true)) return tables;
  const auto count = [&db](const char* table) {
    platform::Recordset rows;
    return rows.Open(db, QStringLiteral("select * from ") + QLatin1String(table)) ? rows.RecordCount() : -1;
  };
  tables.measurement = count("measurement");
  tables.settings = count("settings");
  tables.limitLines = count("limitlines");
  return tables;
}

void PrintTo(const StoredTables& t, std::ostream* os) {
  *os << t.measurement << " measurement, " << t.settings << " settings, " << t.limitLines << " limit line rows";
}

class UnreadableLimitLineTest : public HeldMainWindowTest {
 protected:
  // Starts the main window with the max-hold limit line "CISPR 32 B conducted QP" (5 points)
  // selected: picked in the Display Mode panel, or, with the main database missing, as a
  // measurement file loaded earlier leaves it.
  void StartWithLimitLine(const UnreadableLimitLine& c) {
    WriteSettings({1500, 300, 0}, {3000, 600, 0}, {4500, 900, 0});
    const QString database = File("default.mdb");
    if (c.missingAtStart) {
      DatabaseState.MainDb.reset();
      ASSERT_TRUE(QFile::remove(database));
      ExpectMissingDatabaseKept(prompts, database);
    }
    Start();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    if (c.missingAtStart) {
      LimitSelection.MaxLimitNr = 3;
      return;
    }
    ShowLimitLine(LimitLineKind::Peak, QStringLiteral("CISPR 32 B conducted QP"));
    ASSERT_EQ(LimitSelection.MaxLimitNr, 3);
  }
  // Picks the line `name` in the Display Mode panel and ticks "View Max. Hold limit" or "View
  // Average limit".
  static void ShowLimitLine(LimitLineKind kind, const QString& name) {
    detec* d = Found<detec>("detec");
    ASSERT_NE(d, nullptr);
    const bool peak = kind == LimitLineKind::Peak;
    Choose(peak ? d->DBCombo1 : d->DBCombo2, name);
    Click(peak ? d->Check5 : d->Check6);
  }
  // Another program takes the main database, unless it is missing anyway.
  void MakeLimitLineUnreadable(const UnreadableLimitLine& c) {
    if (!c.missingAtStart) Hold();
  }
  // Shows the average limit line "CISPR 32 B conducted AV" beside the max-hold line: picked in the
  // Display Mode panel, or, with the main database missing, as a loaded file leaves it.
  void ShowAverageLineToo(const UnreadableLimitLine& c) {
    if (c.missingAtStart) {
      LimitSelection.AverageLimitNr = 4;
      DisplayState.ViewLimitMax = 1;
      DisplayState.ViewLimitAve = 1;
      return;
    }
    ShowLimitLine(LimitLineKind::Average, QStringLiteral("CISPR 32 B conducted AV"));
    ASSERT_EQ(LimitSelection.AverageLimitNr, 4);
  }
  // Data > Save > Measurement into `file` while the limit lines cannot be read: the measurement
  // is saved and a message says why the lines are missing.
  void SaveWithoutTheLimitLines(const QString& file, const QString& reason) {
    const QString title = QStringLiteral("Select Measurement");
    prompts.ExpectSaveFileDialog(title, file);
    prompts.ExpectMessageBox(QStringLiteral("Measurement saved without its limit lines ( ") + file +
                                 QStringLiteral(" ): ") + reason,
                             title, platform::MsgBoxResult::Ok);
    mdi->MenuItem(QStringLiteral("mnusmeasurement"))->trigger();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
  }
  // Waits begun by two reads of the main database, as a timer's work or a user's action makes
  // them outside any scope of its own.
  static uint64_t WaitsOfTwoReads() {
    const uint64_t before = platform::LockWaitsBegun();
    for (int read = 0; read < 2; ++read) static_cast<void>(ReadLimitLineCopy(LimitSelection.MaxLimitNr));
    return platform::LockWaitsBegun() - before;
  }
};

// While another program holds the main database, the window never waits for it to draw: Auto
// mode's redraws and the print preview beside them draw without the limit lines at once. A save
// of both lines, and a store of Autostore with its print, wait for the database once, not for
// every line and every page.
TEST_F(UnreadableLimitLineTest, HeldDatabaseKeepsNoRedrawWaitingAndASaveWaitsOnce) {
  const UnreadableLimitLine& held = UnreadableLimitLines().front();
  ASSERT_FALSE(held.missingAtStart);
  StartWithLimitLine(held);
  detec* d = Found<detec>("detec");
  Choose(d->DBCombo2, QStringLiteral("CISPR 32 B conducted AV"));
  Click(d->Check6);  // "View Average limit"
  ASSERT_EQ(LimitSelection.AverageLimitNr, 4);
  ConnectUnit();
  ASSERT_EQ(LinkState.Online, 1);
  mdi->Command1->click();  // "Print": the printer settings with the preview
  ASSERT_EQ(PrintOptions.PreviewOpen, 1);
  mdi->ckauto->click();
  ASSERT_EQ(DisplayState.AutoMode, 1);
  MakeLimitLineUnreadable(held);

  const uint64_t before = platform::LockWaitsBegun();
  Timer1Ticks(3);
  auto* printSettings = qobject_cast<setprn*>(FindWindow(QStringLiteral("setprn")));
  ASSERT_NE(printSettings, nullptr);
  printSettings->Check5->click();  // "Date": the preview alone is drawn again
  EXPECT_EQ(platform::LockWaitsBegun(), before) << "a redraw waited for the held database";

  SaveWithoutTheLimitLines(File("m.mes"), held.reason);
  EXPECT_EQ(platform::LockWaitsBegun(), before + 1) << "the save waited for each line";

  autost* store = &OpenAutostore();
  store->Check1->click();  // print after each store
  ASSERT_EQ(AutoStoreState.AutoPrint, 1);
  store->Command2->click();  // "Start"
  prompts.ExpectMessageBox(QStringLiteral("Measurement saved without its limit lines ( ") + File("Automess.mes") +
                               QStringLiteral(" ): ") + held.reason,
                           QStringLiteral("Auto Save"), platform::MsgBoxResult::Ok);
  Timer1Ticks(6);
  ExpectPromptsSatisfied(prompts);
  prompts.Clear();
  EXPECT_EQ(TablesOf(File("Automess.mes")), (StoredTables{2001, 1, 0}));
  EXPECT_EQ(platform::LockWaitsBegun(), before + 2) << "the store and its print waited more than once";
}

// Data > Save > Measurement keeps the traces and the settings; the limit line picked in the
// Display Mode panel is copied while the database can be read, and the message says when not.
TEST_F(UnreadableLimitLineTest, MenuSaveKeepsTheMeasurementAndSaysWhyTheLimitLineIsMissing) {
  const QString title = QStringLiteral("Select Measurement");
  for (const UnreadableLimitLine& c : UnreadableLimitLines()) {
    SCOPED_TRACE(c.name);
    const QString file = File("m.mes");
    StartWithLimitLine(c);
    if (!c.missingAtStart) {
      // While the database is free, the line's five points go into the file.
      prompts.ExpectSaveFileDialog(title, file);
      mdi->MenuItem(QStringLiteral("mnusmeasurement"))->trigger();
      ASSERT_EQ(TablesOf(file), (StoredTables{TraceStore.TracePoints, 1, 5}));
    }
    MakeLimitLineUnreadable(c);
    SaveWithoutTheLimitLines(file, c.reason);
    ASSERT_GT(TraceStore.TracePoints, 0);
    EXPECT_EQ(TablesOf(file), (StoredTables{TraceStore.TracePoints, 1, 0}));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*m.mes*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("m.mes")});  // no half-written file left beside it
    StartAgain();
  }
}

// Autostore stores at every interval as usual: the first store of a series says once that the
// files lack the limit line, and while that message is open Timer1 goes on reading and storing.
// A new series says it again.
TEST_F(UnreadableLimitLineTest, AutostoreGoesOnAndSaysItOncePerSeries) {
  for (const UnreadableLimitLine& c : UnreadableLimitLines()) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"Automess.mes", "Automess1.mes", "Automess2.mes", "Automess3.mes"})
      QFile::remove(File(name));
    StartWithLimitLine(c);
    MakeLimitLineUnreadable(c);
    ConnectUnit();
    ASSERT_EQ(LinkState.Online, 1);
    autost* store = &OpenAutostore();

    const auto said = [&c, this](const char* name) {
      return QStringLiteral("Measurement saved without its limit lines ( ") + File(name) + QStringLiteral(" ): ") +
             c.reason;
    };
    const StoredTables withoutLimitLine{2001, 1, 0};
    bool storedWhileOpen = false;
    prompts.ExpectMessageBox(said("Automess.mes"), QStringLiteral("Auto Save"), platform::MsgBoxResult::Ok, [&] {
      Timer1Ticks(5);
      storedWhileOpen = TablesOf(File("Automess1.mes")) == withoutLimitLine;
    });
    store->Command2->click();  // "Start"
    Timer1Ticks(15);
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    EXPECT_TRUE(storedWhileOpen);
    for (const char* name : {"Automess.mes", "Automess1.mes", "Automess2.mes", "Automess3.mes"})
      EXPECT_EQ(TablesOf(File(name)), withoutLimitLine) << name;
    EXPECT_EQ(AutoStoreState.AutoSaveRunning, 1);

    // "S&top", then "Start": a new series, said once again.
    store->Command4->click();
    prompts.ExpectMessageBox(said("Automess.mes"), QStringLiteral("Auto Save"), platform::MsgBoxResult::Ok);
    store->Command2->click();
    Timer1Ticks(10);
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    EXPECT_EQ(AutoStoreState.AutoSaveCounter, 2);
    StartAgain();
  }
}

// "&Print" in the printer settings while both limit lines are shown and cannot be read: the page
// is printed with what was measured, the reads wait for a held database once, not for every line,
// and one message says the limit lines were left out and why. Once the database is free again
// the page is printed whole, with nothing said.
TEST_F(UnreadableLimitLineTest, APrintWaitsOnceAndSaysItsLimitLinesWereLeftOut) {
  SKIP_UNLESS_TOOLS("pdftotext");
  for (const UnreadableLimitLine& c : UnreadableLimitLines()) {
    SCOPED_TRACE(c.name);
    StartWithLimitLine(c);
    ShowAverageLineToo(c);
    MakeLimitLineUnreadable(c);
    const QString unread = File("unread.pdf");
    const uint64_t before = platform::LockWaitsBegun();
    prompts.ExpectMessageBox(QStringLiteral("Page printed without its limit lines: ") + c.reason,
                             QStringLiteral("Print"), platform::MsgBoxResult::Ok);
    PrintFromPrinterSettings(*mdi, unread);
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    EXPECT_EQ(platform::LockWaitsBegun(), before + (c.missingAtStart ? 0 : 1));
    EXPECT_EQ(FindWindow(QStringLiteral("setprn")), nullptr);  // printed: the settings close
    const QString text = Poppler(QStringLiteral("pdftotext"), {unread, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("RBW:"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("CISPR 32 B"))) << text.toStdString();

    if (!c.missingAtStart) {
      Release();
      const QString whole = File("whole.pdf");
      PrintFromPrinterSettings(*mdi, whole);  // a message would fail the test
      const QString printed = Poppler(QStringLiteral("pdftotext"), {whole, QStringLiteral("-")});
      EXPECT_TRUE(printed.contains(QStringLiteral("CISPR 32 B conducted QP"))) << printed.toStdString();
      EXPECT_TRUE(printed.contains(QStringLiteral("CISPR 32 B conducted AV"))) << printed.toStdString();
    }
    StartAgain();
  }
}

// Autostore with "Print after storage" where no store can be written (a folder in the way of each
// file) while the main database is held: each store says "Bad Filename" as before, each page is
// printed without the limit lines, which is said once for the series after the tick that printed,
// and a store with its print waits for the database once.
TEST_F(UnreadableLimitLineTest, AutostorePrintsWithoutTheLimitLinesAndSaysItOncePerSeries) {
  const UnreadableLimitLine& c = UnreadableLimitLines().front();
  StartWithLimitLine(c);
  ConnectUnit();
  ASSERT_EQ(LinkState.Online, 1);
  for (const char* name : {"Automess.mes", "Automess1.mes"}) ASSERT_TRUE(QDir(dir.path()).mkdir(QLatin1String(name)));
  const QString pdf = File("stores.pdf");
  SharedPrinter().setOutputFormat(QPrinter::PdfFormat);
  SharedPrinter().setOutputFileName(pdf);
  autost* store = &OpenAutostore();
  store->Check1->click();  // print after each store
  MakeLimitLineUnreadable(c);

  const QString title = QStringLiteral("Auto Save");
  bool saidAfterTheTick = false;
  prompts.ExpectMessageBox(QStringLiteral("Bad Filename"), title, platform::MsgBoxResult::Ok);
  prompts.ExpectMessageBox(QStringLiteral("Page printed without its limit lines: ") + c.reason, title,
                           platform::MsgBoxResult::Ok, [&] { saidAfterTheTick = !LinkExchangeRunning(); });
  prompts.ExpectMessageBox(QStringLiteral("Bad Filename"), title, platform::MsgBoxResult::Ok);
  const uint64_t before = platform::LockWaitsBegun();
  store->Command2->click();  // "Start"
  Timer1Ticks(10);
  ExpectPromptsSatisfied(prompts);
  prompts.Clear();
  SharedPrinter().setOutputFileName(QString());
  EXPECT_TRUE(saidAfterTheTick);
  EXPECT_EQ(AutoStoreState.AutoSaveCounter, 2);
  EXPECT_TRUE(QFile::exists(pdf));
  EXPECT_EQ(platform::LockWaitsBegun(), before + 2) << "a store and its print waited more than once";
}

// Print after trigger in the toolbox while another program holds the main database and both
// limit lines are shown: every capture is printed with what was measured, the series waits for
// the database once, and once it has ended one message says the pages lack the limit lines and
// why.
TEST_F(UnreadableLimitLineTest, ToolboxPrintsOfASeriesWaitOnceAndSayItAfterTheSeries) {
  const UnreadableLimitLine& c = UnreadableLimitLines().front();
  PdfJobSink jobs;
  unit->Config().firmware = 170;  // shows "Toolbox"
  StartWithLimitLine(c);
  ShowAverageLineToo(c);
  ConnectUnit();
  ASSERT_EQ(LinkState.Online, 1);
  OpenToolbox();
  setsingle* box = Found<setsingle>("setsingle");
  ASSERT_NE(box, nullptr);
  Click(box->Check1);  // "Print after trigger"
  MakeLimitLineUnreadable(c);
  TriggerEvents events(*unit);
  events.FireTriggersThenStop(2);
  bool saidAfterTheSeries = false;
  prompts.ExpectMessageBox(QStringLiteral("Page printed without its limit lines: ") + c.reason, QStringLiteral("Print"),
                           platform::MsgBoxResult::Ok, [&saidAfterTheSeries] {
                             saidAfterTheSeries = SingleMeasurement.TriggerWait == 0 && !LinkExchangeRunning();
                           });
  const uint64_t before = platform::LockWaitsBegun();
  box->Command2->click();  // "Start"
  QCoreApplication::processEvents();  // what waited for the series to end
  EXPECT_EQ(jobs.files.size(), 2);
  EXPECT_EQ(platform::LockWaitsBegun(), before + 1);
  EXPECT_TRUE(prompts.AllAnswered());
  EXPECT_TRUE(saidAfterTheSeries);
}

// A message box opened after the reads of a drawing, a print or a store leaves their way of
// waiting behind: a read made while it is open (a timer's work, a user's action) waits for the
// held main database as any read does, neither not at all nor once for the box's whole life.
TEST_F(UnreadableLimitLineTest, AMessageBoxAfterTheReadsLeavesTheirWayOfWaitingBehind) {
  const UnreadableLimitLine& c = UnreadableLimitLines().front();
  StartWithLimitLine(c);
  MakeLimitLineUnreadable(c);
  const uint64_t asAnyRead = WaitsOfTwoReads();
  ASSERT_GE(asAnyRead, 2u);  // more than one wait that runs out

  PdfJobSink paper;  // a landscape print with notes asks to turn the paper
  const QString gone = File("gone.mes");
  const QString fileMissing = QStringLiteral("The file is missing ( ") + gone + QStringLiteral(" )");
  const auto showGoneFile = [&gone] {
    ForgetDisplayedFileFailure();
    TraceStore.FileMode = kFileModeStored;
    TraceStore.MeasFilePath = gone;
  };
  struct Case {
    const char* name;
    QString text;
    QString title;
    std::function<void()> open;
  };
  const std::vector<Case> cases = {
      {"plot redraw of a file that is gone", fileMissing, QStringLiteral("Select Measurement"),
       [&] {
         showGoneFile();
         DrawSpectrum();
       }},
      {"print preview of a file that is gone", fileMissing, QStringLiteral("Select Measurement"),
       [&] {
         showGoneFile();
         DrawPreviewPage();
       }},
      {"notes sheet of a landscape print", QStringLiteral("Ready to print notes? (Turn the paper)"),
       QStringLiteral("Print"),
       [] {
         PrintOptions.PrintVertical = 0;
         PrintOptions.PrintNotes = 1;
         PrintPage(PrintRequest::Automatic);
       }},
      {"Autostore store that cannot be written", QStringLiteral("Bad Filename"), QStringLiteral("Auto Save"),
       [this] {
         ASSERT_TRUE(QDir(dir.path()).mkdir(QFileInfo(AutoSaveFileName()).fileName()));
         AutoSaveStep();
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::optional<uint64_t> whileOpen;
    prompts.ExpectMessageBox(k.text, k.title, platform::MsgBoxResult::Ok, [&whileOpen] { whileOpen = WaitsOfTwoReads(); });
    k.open();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    EXPECT_EQ(whileOpen, asAnyRead);
    TraceStore.FileMode = kFileModeLive;
    DisplayState.Drawing = 0;
  }
}
