// The panels, the toolbox and Autostore inside the main window, from start-up to exit.
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <map>
#include <vector>

#include "core/records/records.h"
#include "core/widgets/mouse_up.h"
#include "core/window_registry.h"
#include "core/window_services.h"
#include "display/grafik.h"
#include "display/time_text.h"
#include "held_main_window.h"
#include "link/setting_sequences.h"
#include "link/unit_connection.h"
#include "mainwindow/autostore/autost.h"
#include "mainwindow/mdi.h"
#include "mainwindow/panels/detec.h"
#include "mainwindow/panels/measur.h"
#include "mainwindow/panels/track.h"
#include "mainwindow/toolbox/setsingle.h"
#include "support/frame_paints.h"
#include "support/scripted_prompts_fixture.h"
#include "support/test_paths.h"

// The panels inside the main window, placed from setting.def.
class PanelsInMainWindowTest : public HeldMainWindowTest {
 protected:
  // Starts the main window, connects a unit whose firmware shows "Toolbox" and opens the toolbox.
  void StartOnlineWithToolbox() {
    Start();
    unit->Config().firmware = 170;
    ConnectUnit();
    ASSERT_EQ(LinkState.Online, 1);
    OpenToolbox();
  }
};

TEST_F(PanelsInMainWindowTest, StartUpOpensThePanelsAtTheirPlacesAndReadingRepaintsTheNormalOnes) {
  WriteSettings({1500, 300, 0}, {3000, 600, 1}, {4500, 900, 0});
  Start();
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
  Start();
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

  autost* store = &OpenAutostore();
  EXPECT_TRUE(client.contains(ChildFrame(store)->geometry()));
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

// The plot's title names the traces shown and nothing else, as the user sees it: on the plot's
// frame, and while the plot is maximised in the main window's caption too. After "Read" it names
// the sample trace with its time; with "Sample" unticked in Display Mode and the traces erased,
// nothing; after the next "Read" with "Sample" ticked again, the new sample trace.
TEST_F(PanelsInMainWindowTest, PlotTitleNamesOnlyTheTracesShown) {
  prompts.ExpectMessageBox("Generate new default settings", "Load default settings", platform::MsgBoxResult::Ok);
  Start();
  mdi->MenuItem(QStringLiteral("mnunormal"))->trigger();
  mdi->Command2->click();  // "Read"
  ASSERT_EQ(LinkState.Online, 1);
  QMdiSubWindow* plot = ChildFrame(FindGrafik());
  ASSERT_NE(plot, nullptr);
  const QString caption = mdi->windowTitle();
  const auto sampleTitle = [] { return QStringLiteral("   Sam:") + LongTimeText(TraceStore.SampleTime); };

  for (const bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised" : "normal");
    if (maximised) plot->showMaximized();
    const QString sample = sampleTitle();
    EXPECT_EQ(plot->windowTitle(), sample);
    EXPECT_EQ(mdi->windowTitle(), maximised ? caption + " - [" + sample + "]" : caption);

    Click(DisplayMode().Check1);  // "Sample"
    ASSERT_EQ(DisplayState.ViewSample, 0);
    mdi->Command4->click();  // "Erase"
    EXPECT_EQ(plot->windowTitle(), QString());
    EXPECT_EQ(mdi->windowTitle(), caption);

    Click(DisplayMode().Check1);
    clock.Advance(5);
    mdi->Command2->click();
    EXPECT_NE(sampleTitle(), sample);
    EXPECT_EQ(plot->windowTitle(), sampleTitle());
    EXPECT_EQ(mdi->windowTitle(), maximised ? caption + " - [" + sampleTitle() + "]" : caption);
  }
  ExpectPromptsSatisfied(prompts);
}

// Each Auto cycle redraws the plot and gives its title the traces' new times: the plot's frame
// paints its title bar once a cycle for that, and no other frame paints its title bar. With no
// trace shown the title stays empty, and no title bar is painted at all.
TEST_F(PanelsInMainWindowTest, AutoCyclePaintsTheTitleBarOnlyForANewTitle) {
  StartOnline();
  detec& panel = DisplayMode();
  Click(mdi->ckauto);
  ASSERT_EQ(DisplayState.AutoMode, 1);
  const QMdiSubWindow* plot = ChildFrame(FindGrafik());
  ASSERT_NE(plot, nullptr);

  struct Row {
    const char* shown;
    std::vector<QWidget*> clicks;  // in the Display Mode panel
    int plotTitleBarPaints;        // per cycle
  };
  const Row rows[] = {
      {"sample, average, max. hold and memory B", {panel.Check7, panel.Check2, panel.Check3, panel.omemb(1)}, 1},
      {"no trace", {panel.Check1, panel.Check2, panel.Check3, panel.omemb(0)}, 0},
  };
  constexpr int kCycles = 3;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shown);
    for (QWidget* box : row.clicks) Click(box);
    Timer1Ticks(1);  // the title turns to what is shown now
    FramePaints paints;
    Timer1Ticks(kCycles);
    EXPECT_EQ(plot->windowTitle().isEmpty(), row.plotTitleBarPaints == 0);
    std::map<QString, int> expected;
    if (row.plotTitleBarPaints > 0) expected[QStringLiteral("grafik")] = row.plotTitleBarPaints * kCycles;
    EXPECT_EQ(paints.TitleBarsByWindow(), expected);
  }
  ExpectPromptsSatisfied(prompts);
}
