#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QAction>
#include <QCheckBox>
#include <QTimer>
#include <QtEndian>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "core/records/records.h"
#include "core/widgets/mouse_up.h"
#include "core/window_services.h"
#include "link/setting_sequences.h"
#include "link/unit_connection.h"
#include "mainwindow/autostore/autost.h"
#include "mainwindow/toolbox/setsingle.h"
#include "mainwindow/mdi.h"
#include "mainwindow/panels/detec.h"
#include "mainwindow/panels/measur.h"
#include "mainwindow/panels/track.h"
#include "print/page_renderer.h"
#include "print/pdf_jobs.h"
#include "print/printer.h"
#include "print/setprn.h"
#include "core/window_registry.h"
#include "display/draw_spectrum.h"
#include "link/link_exchange.h"
#include "mainwindow/autostore/auto_save.h"
#include "panel_fixture.h"
#include "platform/db/database.h"
#include "platform/db/lock_wait.h"
#include "platform/db/recordset.h"
#include "platform/program_folder.h"
#include "storage/displayed_file.h"
#include "storage/limit_line_copy.h"
#include "storage/measurement_tables.h"
#include "held_main_window.h"
#include "support/held_database.h"
#include "support/required_tools.h"
#include "support/scripted_prompts_fixture.h"
#include "support/test_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <map>

// The panels inside the main window, placed from setting.def.
class PanelsInMainWindowTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    platform::SetProgramFolder(dir.path());
    UseDatabase();
  }
  void TearDown() override {
    mdi.reset();
    platform::SetProgramFolder(QString());
    PanelTest::TearDown();
  }
  // setting.def with the three panels' placement (left, top, state in twips).
  void WriteSettings(const int16_t (&measur)[3], const int16_t (&detec)[3], const int16_t (&track)[3]) {
    QByteArray bytes(197, '\0');
    auto* data = reinterpret_cast<uchar*>(bytes.data());
    memcpy(data, "def01", 5);
    const int16_t fields[17] = {0,         0,         0,         7200,      7200,     measur[0], measur[1], measur[2], detec[0],
                                detec[1],  detec[2],  track[0],  track[1],  track[2], 7000,      0,         0};
    for (int i = 0; i < 17; ++i) qToLittleEndian<int16_t>(fields[i], data + 6 + 2 * i);
    qToLittleEndian<int16_t>(2, data + 41);
    qToLittleEndian<int32_t>(19200, data + 43);
    QByteArray path = dir.filePath("default.mdb").toUtf8();
    path.append(150 - path.size(), ' ');
    bytes.replace(47, 150, path);
    QFile file(dir.filePath("setting.def"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Starts the main window, connects a unit whose firmware shows "Toolbox" and opens the toolbox.
  void StartOnlineWithToolbox() {
    mdi = std::make_unique<MDI>();
    mdi->Form_Load();
    unit->Config().firmware = 170;
    ConnectUnit();
    ASSERT_EQ(LinkState.Online, 1);
    ASSERT_TRUE(mdi->Command6->isVisible());
    Click(mdi->Command6);
  }
  std::unique_ptr<MDI> mdi;
};

TEST_F(PanelsInMainWindowTest, StartUpOpensThePanelsAtTheirPlacesAndReadingRepaintsTheNormalOnes) {
  WriteSettings({1500, 300, 0}, {3000, 600, 1}, {4500, 900, 0});
  mdi = std::make_unique<MDI>();
  mdi->Form_Load();
  auto* m = qobject_cast<measur*>(FindWindow(QStringLiteral("measur")));
  auto* d = qobject_cast<detec*>(FindWindow(QStringLiteral("detec")));
  auto* t = qobject_cast<track*>(FindWindow(QStringLiteral("track")));
  ASSERT_TRUE(m && d && t);
  EXPECT_EQ(ChildFrame(m)->pos(), QPoint(100, 20));
  EXPECT_EQ(ChildFrame(t)->pos(), QPoint(300, 60));
  EXPECT_TRUE(ChildFrame(d)->isMinimized());
  EXPECT_EQ(DisplayState.MeasurOpen + DisplayState.DetecOpen + DisplayState.TrackOpen, 3);
  EXPECT_EQ(m->Text1->text(), QStringLiteral("500.00"));

  unit->MutableSettings().centerMHz = 77;
  unit->MutableSettings().calcOn = true;
  unit->MutableSettings().trackGenLevelDb = -3;
  GoOnline();
  ReadAllSettings();
  EXPECT_EQ(m->Text1->text(), QStringLiteral("77.00"));
  EXPECT_EQ(t->Text1->text(), QStringLiteral("-3.0"));
  EXPECT_EQ(AnalyzerSettings.CalcOn, 1);
  EXPECT_FALSE(d->Check7->isChecked());  // minimised: not repainted

  // Unloading the panels clears their open flags.
  CallService(WindowServices.UnloadPanels);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(DisplayState.MeasurOpen + DisplayState.DetecOpen + DisplayState.TrackOpen, 0);
  EXPECT_EQ(FindWindow(QStringLiteral("measur")), nullptr);
}

// At the default placements and the default font the panels tile inside the main window: the
// Measurement panel ends above the Display Mode panel and no frame reaches past the client area.
TEST_F(PanelsInMainWindowTest, DefaultPlacementsTileInsideTheMainWindow) {
  prompts.ExpectMessageBox("Generate new default settings", "Load default settings", platform::MsgBoxResult::Ok);
  mdi = std::make_unique<MDI>();
  mdi->Form_Load();
  QCoreApplication::processEvents();
  const QRect client = mdi->MdiArea->viewport()->rect();
  std::map<QString, QRect> frames;
  for (const char* name : {"grafik", "measur", "detec", "track"}) {
    SCOPED_TRACE(name);
    QWidget* window = FindWindow(QString::fromLatin1(name));
    ASSERT_NE(window, nullptr);
    QMdiSubWindow* frame = ChildFrame(window);
    ASSERT_NE(frame, nullptr);
    frames[name] = frame->geometry();
    EXPECT_TRUE(client.contains(frame->geometry()))
        << frame->geometry().x() << "," << frame->geometry().y() << " " << frame->geometry().width() << "x"
        << frame->geometry().height() << " outside " << client.width() << "x" << client.height();
    // Each opens at its own size: laid out for its controls, never a default frame.
    if (QString::fromLatin1(name) != "grafik") {
      EXPECT_NE(window->size(), QSize(640, 480));
      EXPECT_GE(window->width(), window->minimumSizeHint().width());
      EXPECT_GE(window->height(), window->minimumSizeHint().height());
      EXPECT_LE(window->height(), window->sizeHint().height() + 4);
    }
  }
  EXPECT_LE(frames["measur"].bottom(), frames["detec"].top());
  EXPECT_FALSE(frames["measur"].intersects(frames["detec"]));
  ExpectPromptsSatisfied(prompts);
  // A picture for the eye, kept in the build folder.
  mdi->grab().save(BinPath("../panels-default-placements.png"));
}

TEST_F(PanelsInMainWindowTest, ToolboxAndAutostoreOpenInsideTheMainWindowAndTimer1Stores) {
  WriteSettings({7300, 0, 0}, {7300, 4500, 0}, {5300, 6800, 0});
  StartOnlineWithToolbox();
  auto* toolbox = qobject_cast<setsingle*>(FindWindow(QStringLiteral("setsingle")));
  ASSERT_NE(toolbox, nullptr);
  const QRect client = mdi->MdiArea->viewport()->rect();
  EXPECT_TRUE(client.contains(ChildFrame(toolbox)->geometry())) << ChildFrame(toolbox)->geometry().x();

  mdi->MenuItem(QStringLiteral("mnuautostore"))->trigger();
  auto* store = qobject_cast<autost*>(FindWindow(QStringLiteral("autost")));
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(client.contains(ChildFrame(store)->geometry()));
  Enter(store->Text1, QStringLiteral("5"));
  store->Command2->click();
  EXPECT_TRUE(mdi->ckauto->isChecked());
  for (int tick = 0; tick < 11; ++tick) {
    clock.Advance(1);
    mdi->Timer1_Timer();
  }
  // The start-up template: the program folder and "Automess".
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Automess.mes"))));
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Automess1.mes"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Automess2.mes"))));

  // The EMC mode ends the series.
  mdi->MenuItem(QStringLiteral("mnuemc"))->trigger();
  EXPECT_EQ(AutoStoreState.AutoSaveRunning, 0);
}

// The Normal-mode tools against the EMC mode: once the EMC window has the main window, nothing
// left on screen starts a series of stores or retunes the analyzer panels.
TEST_F(PanelsInMainWindowTest, AfterTheSwitchToEmcNeitherToolStoresNorOpensAPanel) {
  prompts.ExpectMessageBox("Generate new default settings", "Load default settings", platform::MsgBoxResult::Ok);
  StartOnlineWithToolbox();
  mdi->MenuItem(QStringLiteral("mnuautostore"))->trigger();
  ASSERT_NE(FindWindow(QStringLiteral("setsingle")), nullptr);
  ASSERT_NE(FindWindow(QStringLiteral("autost")), nullptr);

  mdi->MenuItem(QStringLiteral("mnuemc"))->trigger();
  QCoreApplication::processEvents();
  ASSERT_NE(FindWindow(QStringLiteral("emc")), nullptr);

  // Whatever is still on screen is pressed as a user would.
  if (auto* store = qobject_cast<autost*>(FindWindow(QStringLiteral("autost")))) store->Command2->click();
  if (auto* toolbox = qobject_cast<setsingle*>(FindWindow(QStringLiteral("setsingle")))) Click(toolbox->Command5);
  QCoreApplication::processEvents();

  EXPECT_EQ(AutoStoreState.AutoSaveRunning, 0);
  EXPECT_EQ(DisplayState.AutoMode, 0);
  EXPECT_FALSE(mdi->ckauto->isChecked());
  EXPECT_EQ(FindWindow(QStringLiteral("measur")), nullptr);
  EXPECT_EQ(DisplayState.MeasurOpen, 0);
  for (int tick = 0; tick < 70; ++tick) {
    clock.Advance(1);
    mdi->Timer1_Timer();
  }
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Automess.mes"))));
}

// "E&xit" chosen while the toolbox waits for a trigger ends the wait, as the close box does,
// and the program exits: the unit released and setting.def written.
TEST_F(PanelsInMainWindowTest, ExitDuringATriggerWaitEndsTheWaitAndExits) {
  prompts.ExpectMessageBox("Generate new default settings", "Load default settings", platform::MsgBoxResult::Ok);
  StartOnlineWithToolbox();
  auto* toolbox = qobject_cast<setsingle*>(FindWindow(QStringLiteral("setsingle")));
  ASSERT_NE(toolbox, nullptr);
  int ticksAfterExit = -1;
  bool stoppedByHand = false;
  QTimer watcher;
  watcher.setInterval(0);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* box = qobject_cast<setsingle*>(FindWindow(QStringLiteral("setsingle")));
    if (ticksAfterExit < 0) {
      if (box && box->Label3->text() == QStringLiteral("Wait for trigger")) {
        ticksAfterExit = 0;
        mdi->MenuItem(QStringLiteral("mnuBeenden"))->trigger();
      }
      return;
    }
    // A wait still running well after the exit was chosen is ended by hand.
    if (++ticksAfterExit == 20 && box && SingleMeasurement.TriggerWait == 1) {
      stoppedByHand = true;
      box->Command3->click();
    }
  });
  watcher.start();
  toolbox->Command2->click();  // "Start"
  watcher.stop();
  QCoreApplication::processEvents();
  EXPECT_GE(ticksAfterExit, 0);
  EXPECT_FALSE(stoppedByHand);
  EXPECT_TRUE(mdi->Unloading());
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("setting.def"))));
}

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

class UnreadableLimitLineTest : public PanelsInMainWindowTest {
 protected:
  // Starts the main window with the max-hold limit line "CISPR 32 B conducted QP" (5 points)
  // selected: picked in the Display Mode panel, or, with the main database missing, as a
  // measurement file loaded earlier leaves it.
  void StartWithLimitLine(const UnreadableLimitLine& c) {
    WriteSettings({1500, 300, 0}, {3000, 600, 0}, {4500, 900, 0});
    const QString database = dir.filePath(QStringLiteral("default.mdb"));
    if (c.missingAtStart) {
      DatabaseState.MainDb.reset();
      ASSERT_TRUE(QFile::remove(database));
      prompts.ExpectMessageBox(QStringLiteral("Database defekt or not found \r\r") + database,
                               QStringLiteral("Init Database"), platform::MsgBoxResult::Ok);
      prompts.ExpectOpenFileDialog(QStringLiteral("Select Database"), std::nullopt);
      prompts.ExpectMessageBox(QStringLiteral("Use default Database ( ") + database + QStringLiteral(" )"),
                               QStringLiteral("Select Database"), platform::MsgBoxResult::Ok);
    }
    mdi = std::make_unique<MDI>();
    mdi->Form_Load();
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
    if (c.missingAtStart) return;
    held.emplace(dir.filePath(QStringLiteral("default.mdb")));
    ASSERT_TRUE(held->Holding());
  }
  // Ends a case: the next one starts on a fresh main database.
  void EndCase() {
    mdi.reset();
    held.reset();
    UseDatabase();
  }
  // Timer1 ticks a second apart, as the main window's timer gives them.
  void Timer1Ticks(int n) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(1);
      mdi->Timer1_Timer();
      QCoreApplication::processEvents();
    }
  }
  QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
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
  // Waits begun by two reads of the main database, as a timer's work or a user's action makes
  // them outside any scope of its own.
  static uint64_t WaitsOfTwoReads() {
    const uint64_t before = platform::LockWaitsBegun();
    for (int read = 0; read < 2; ++read) static_cast<void>(ReadLimitLineCopy(LimitSelection.MaxLimitNr));
    return platform::LockWaitsBegun() - before;
  }

  const ShortBusyTimeout quick;  // for the main database opened at start-up as well
  std::optional<HeldDatabase> held;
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

  const QString title = QStringLiteral("Select Measurement");
  const QString file = File("m.mes");
  prompts.ExpectSaveFileDialog(title, file);
  prompts.ExpectMessageBox(QStringLiteral("Measurement saved without its limit lines ( ") + file +
                               QStringLiteral(" ): ") + held.reason,
                           title, platform::MsgBoxResult::Ok);
  mdi->MenuItem(QStringLiteral("mnusmeasurement"))->trigger();
  ExpectPromptsSatisfied(prompts);
  prompts.Clear();
  EXPECT_EQ(platform::LockWaitsBegun(), before + 1) << "the save waited for each line";

  mdi->MenuItem(QStringLiteral("mnuautostore"))->trigger();
  auto* store = qobject_cast<autost*>(FindWindow(QStringLiteral("autost")));
  ASSERT_NE(store, nullptr);
  Enter(store->Text1, QStringLiteral("5"));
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
  EndCase();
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
    prompts.ExpectSaveFileDialog(title, file);
    prompts.ExpectMessageBox(QStringLiteral("Measurement saved without its limit lines ( ") + file +
                                 QStringLiteral(" ): ") + c.reason,
                             title, platform::MsgBoxResult::Ok);
    mdi->MenuItem(QStringLiteral("mnusmeasurement"))->trigger();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    ASSERT_GT(TraceStore.TracePoints, 0);
    EXPECT_EQ(TablesOf(file), (StoredTables{TraceStore.TracePoints, 1, 0}));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*m.mes*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("m.mes")});  // no half-written file left beside it
    EndCase();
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
    mdi->MenuItem(QStringLiteral("mnuautostore"))->trigger();
    auto* store = qobject_cast<autost*>(FindWindow(QStringLiteral("autost")));
    ASSERT_NE(store, nullptr);
    Enter(store->Text1, QStringLiteral("5"));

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
    EndCase();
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
      held->Release();
      const QString whole = File("whole.pdf");
      PrintFromPrinterSettings(*mdi, whole);  // a message would fail the test
      const QString printed = Poppler(QStringLiteral("pdftotext"), {whole, QStringLiteral("-")});
      EXPECT_TRUE(printed.contains(QStringLiteral("CISPR 32 B conducted QP"))) << printed.toStdString();
      EXPECT_TRUE(printed.contains(QStringLiteral("CISPR 32 B conducted AV"))) << printed.toStdString();
    }
    EndCase();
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
  mdi->MenuItem(QStringLiteral("mnuautostore"))->trigger();
  auto* store = qobject_cast<autost*>(FindWindow(QStringLiteral("autost")));
  ASSERT_NE(store, nullptr);
  Enter(store->Text1, QStringLiteral("5"));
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
  EndCase();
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
  EndCase();
}
