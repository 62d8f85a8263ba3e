// The sequence of a run: the operator's prompts for every mode, polarisation and ambient pass,
// what each pass writes, Stop and the run window's close at the run's waiting points, what a Stop
// leaves after its run, and the Starts that are refused.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/records/records.h"
#include "core/widgets/mouse_up.h"
#include "core/window_registry.h"
#include "display/grafik.h"
#include "emc/emc_window.h"
#include "emc/run_activity.h"
#include "emc_run_fixture.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/input_events.h"
#include "support/run_sql.h"
#include "support/scripted_prompts_fixture.h"

namespace {


int CountLines(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace

// Every combination runs to its end with the prompts of ExpectRunPrompts, in order, and only
// those; what the passes wrote shows which passes ran.
TEST_F(EmcRunTest, PromptsOfEveryModePolarisationAndAmbientPass) {
  for (int mode : {kEmcModeSweepAndStep, kEmcModeStepped})
    for (bool h : {false, true})
      for (bool v : {false, true})
        for (bool a : {false, true}) {
          if (!h && !v) continue;  // refused at Start (below)
          const TestRow& row = Row(RowName(mode, h, v, a));
          SCOPED_TRACE(row.name.toStdString());
          Plug(SiteUnit());
          StartEmcMode();
          Pick(row.name);
          const QString file = row.name + QStringLiteral(".emc");
          ExpectRunPrompts(row, file);
          RunToEnd();
          ExpectPromptsSatisfied(prompts);
          prompts.Clear();
          const std::vector<ResultRow> rows = Rows(file);
          ASSERT_FALSE(rows.empty());
          const ResultRow& first = rows.front();
          EXPECT_EQ(first.hMaxhold.has_value() || first.hAverage.has_value(), mode == kEmcModeStepped && h);
          EXPECT_EQ(first.vMaxhold.has_value(), mode == kEmcModeStepped && v);
          if (mode == kEmcModeSweepAndStep) {
            // Ambient columns: measured by an ambient pass of that polarisation, else -1000.
            EXPECT_EQ(first.ambientH.value_or(0) > -1000, a && h);
            EXPECT_EQ(first.ambientV.value_or(0) > -1000, a && v);
            EXPECT_GT(*first.memory, -1000);  // a signal pass ran
          } else {
            EXPECT_FALSE(first.ambientH.has_value());
          }
          EXPECT_FALSE(EmcRunActive());
          Unplug();
        }
}

TEST_F(EmcRunTest, TwoPolarisationsWithAmbientPasses) {
  Plug(SiteUnit());
  StartEmcMode();
  const QString name = RowName(kEmcModeSweepAndStep, true, true, true);
  Pick(name);
  ExpectRunPrompts(Row(name));
  RunToEnd();
  const std::vector<ResultRow> rows = Rows();
  ASSERT_EQ(rows.size(), 167u);
  const ResultRow* dut = RowAt(rows, 35.04);
  const ResultRow* ambient = RowAt(rows, 32.04);
  ASSERT_TRUE(dut && ambient);
  // The ambient passes saw the ambient carrier and not the switched-off device.
  EXPECT_NEAR(*ambient->ambientH, -85, 0.5);
  EXPECT_NEAR(*ambient->ambientV, -85, 0.5);
  EXPECT_LT(*dut->ambientH, -95);
  EXPECT_LT(*dut->ambientV, -95);
  // The device: -60 horizontal, -66 vertical; the combined columns keep the greater.
  EXPECT_NEAR(*dut->memory, -60, 0.5);
  EXPECT_EQ(dut->hMaxhold, -60);
  EXPECT_EQ(dut->vMaxhold, -66);
  EXPECT_EQ(dut->maxhold, -60);
  EXPECT_EQ(dut->qpeak, std::max(*dut->hQPeak, *dut->vQPeak));
  EXPECT_EQ(dut->average, std::max(*dut->hAverage, *dut->vAverage));
  EXPECT_EQ(dut->sample, 1);
  // The sweep settings of a 120-kHz test run at 400 kHz; its candidates at 120 kHz.
  const std::vector<std::string> lines = Lines();
  EXPECT_GT(CountLines(lines, "#bw400"), 0);
  EXPECT_GT(CountLines(lines, "#bw120"), 0);
}

// The store schedule is pulled back once to the first point of the limit line; a later pass
// (the vertical one) finds every row of the first by the frequencies it stores.
TEST_F(EmcRunTest, ScheduleIsPulledBackToTheStartOfTheLimitLine) {
  struct Case {
    const char* test;
    double first;  // the first row; the rows below 30 MHz follow at 0.2 MHz
  };
  for (const Case& c : {Case{"sweep 25-40 400k", 25.0}, Case{"sweep 25-40 400k HV", 25.0},
                        Case{"sweep 25.1-40 400k HV", 25.1}}) {
    const char* test = c.test;
    SCOPED_TRACE(test);
    Plug(SiteUnit());
    StartEmcMode();
    const QString name = QString::fromLatin1(test);
    Pick(name);
    const QString file = name + QStringLiteral(".emc");
    ExpectRunPrompts(Row(name), file);
    RunToEnd();
    ExpectPromptsSatisfied(prompts);  // no row of the first pass was missing
    prompts.Clear();
    const std::vector<ResultRow> rows = Rows(file);
    std::vector<double> f;
    for (const ResultRow& r : rows) f.push_back(std::round(r.frequency * 1000) / 1000);
    ASSERT_EQ(f.size(), 76u);
    EXPECT_NEAR(f[0], c.first, 1e-9);
    EXPECT_NEAR(f[1], c.first + 0.2, 1e-9);
    EXPECT_NEAR(f[24], c.first + 4.8, 1e-9);
    EXPECT_EQ(f[25], 30.0);  // the limit line starts at 30 MHz: pulled back off the grid of 25.1
    EXPECT_EQ(f[26], 30.2);
    EXPECT_EQ(f.back(), 40.0);  // the stop frequency is a point of the last segment
    if (Row(name).vertical) {
      const ResultRow* dut = RowAt(rows, 35.0);
      ASSERT_NE(dut, nullptr);
      EXPECT_TRUE(dut->hMaxhold.has_value() && dut->vMaxhold.has_value());
    }
    Unplug();
  }
}

// Stop ends the run at its next stop test: a pass stopped before its comparison compares
// nothing and measures no candidate, and no later pass or prompt follows.
TEST_F(EmcRunTest, StopDuringADwellTheLastSegmentsReadOrACandidate) {
  struct Case {
    const char* name;
    const char* trigger;  // the command after which Stop is pressed
    int count;            // at its count-th occurrence
    size_t rows;          // rows in the file, none of them compared; 0: the candidates were reached
  };
  const Case cases[] = {
      {"during the second segment's dwell", "#dm1", 2, 84},  // the first segment only, 30.00 to 34.98
      {"while the last segment of the signal pass is read", "#bm1", 2, 167},
      {"during the candidate measurement", "#ss1", 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plug(SiteUnit());
    StartEmcMode();
    const QString name = RowName(kEmcModeSweepAndStep, true, true, false);
    Pick(name);
    const QString file = QString::fromLatin1(c.trigger).mid(1) + QStringLiteral(".emc");
    prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), Path(file));
    prompts.ExpectMessageBox(QStringLiteral("Set to horizontal / L position"), QStringLiteral("EMC - Sweep + Step"),
                             platform::MsgBoxResult::Ok);
    // Stop is pressed at the first event point after the trigger: what a user's click does.
    QTimer watch;
    bool pressed = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (!pressed && CountLines(Lines(), c.trigger) >= c.count) {
        pressed = true;
        Window().Command2_MouseUp();
      }
    });
    watch.start(0);
    RunToEnd();
    watch.stop();
    EXPECT_TRUE(pressed);
    const std::vector<ResultRow> rows = Rows(file);
    if (c.rows != 0) {
      ASSERT_EQ(rows.size(), c.rows);
      const auto compared = std::count_if(rows.begin(), rows.end(), [](const ResultRow& r) { return r.sample != -1000; });
      EXPECT_EQ(compared, 0);
      EXPECT_EQ(CountLines(Lines(), "#ss1"), 0);                    // no candidate tuned or measured
    } else {
      int measured = 0, waiting = 0;
      for (const ResultRow& r : rows) {
        if (r.sample != 1) continue;
        (r.maxhold == -1000 ? waiting : measured) += 1;
      }
      EXPECT_GE(measured, 1);
      EXPECT_GE(waiting, 1);
    }
    // The clean-up ran: range, sweep preset, the unit released; no further prompt.
    EXPECT_NE(FileNumber(QStringLiteral("select grafikmax from settings"), file).value_or(0), 0);
    EXPECT_EQ(LinkState.Online, 0);
    EXPECT_FALSE(unit->PanelLocked());
    EXPECT_FALSE(EmcRunActive());
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    Unplug();
  }
}

// Closing the run window during a run stops the run as Stop does: the window stays until the
// run has ended, its file whole with the rows measured before the close and the clean-up done,
// and then closes (Start pressed with the mouse: the window's own handler is under the run).
TEST_F(EmcRunTest, ClosingTheRunWindowStopsTheRunAndClosesItWhenTheRunHasEnded) {
  struct Case {
    const char* name;
    QString test;
    const char* prompt;
    size_t closedAfterRows;  // rows in the file when the window is closed
  };
  const Case cases[] = {
      {"sweep and step, in the second segment's dwell", RowName(kEmcModeSweepAndStep, true, true, false),
       "EMC - Sweep + Step", 84},
      {"stepped, between two steps", QStringLiteral("stepped 30-31 HV"), "EMC - Stepped", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plug(SiteUnit());
    StartEmcMode();
    Pick(c.test);
    const bool stepped = Row(c.test).mode == kEmcModeStepped;
    prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), Path("closed.emc"));
    prompts.ExpectMessageBox(QStringLiteral("Set to horizontal / L position"), QString::fromLatin1(c.prompt),
                             platform::MsgBoxResult::Ok);
    // Closed at the first event point, or between two steps, after the rows are in the file.
    bool closed = false;
    const auto closeWhenMeasured = [&] {
      if (closed || Rows(QStringLiteral("closed.emc")).size() < c.closedAfterRows) return;
      closed = true;
      UnloadWindow(QStringLiteral("emc"));
      EXPECT_NE(FindEmc(), nullptr);
      EXPECT_TRUE(EmcRunActive());
    };
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, closeWhenMeasured);
    watch.start(0);
    input::Click(Window().Command1);
    while (mdi->Timer2->isActive()) {
      closeWhenMeasured();
      mdi->Timer2_Timer();
    }
    watch.stop();
    ASSERT_TRUE(closed);
    EXPECT_FALSE(EmcRunActive());
    EXPECT_EQ(Rows(QStringLiteral("closed.emc")).size(), c.closedAfterRows);
    ExpectPromptsSatisfied(prompts);  // nothing after the first prompt: no second polarisation
    prompts.Clear();
    // The clean-up of a stopped run: the level range stored, the sweep preset back; a
    // sweep-and-step run releases the unit, a stepped one keeps the link.
    EXPECT_NE(FileNumber(QStringLiteral("select grafikmax from settings"), QStringLiteral("closed.emc")).value_or(0), 0);
    EXPECT_EQ(unit->Settings().spanMHz, 1000);
    EXPECT_EQ(LinkState.Online, stepped ? 1 : 0);
    EXPECT_EQ(unit->PanelLocked(), stepped);

    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FindEmc(), nullptr);
    EXPECT_EQ(FindGrafik()->Label("Label3")->text(), QStringLiteral("Max. Hold"));  // the plot given back
    Unplug();
  }
}

// Stop pressed in a prompt before a pass, or in the ready wait of the run's own connect, ends the
// run there: no further prompt, nothing of a later pass sent, the clean-up of a stopped run (a
// sweep-and-step run releases the unit, a stepped one keeps the link).
TEST_F(EmcRunTest, StopInAPromptOrInTheReadyWaitOfItsConnectEndsTheRunThere) {
  struct Case {
    const char* name;
    QString test;
    std::vector<const char*> prompts;  // shown in this order, Stop pressed in the last; none: in the ready wait
  };
  const Case cases[] = {
      {"in the vertical prompt of a sweep with ambient passes", RowName(kEmcModeSweepAndStep, true, true, true),
       {"Set to horizontal / L position", "Switch DUT Off", "Switch DUT ON", "Set to vertical / N position"}},
      {"in the vertical prompt of a stepped run", RowName(kEmcModeStepped, true, true, false),
       {"Set to horizontal / L position", "Set Antenna to vertical position"}},
      {"in the ready wait of the run's connect", RowName(kEmcModeSweepAndStep, true, false, false), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plug(SiteUnit());
    StartEmcMode();
    Pick(c.test);
    const bool stepped = Row(c.test).mode == kEmcModeStepped;
    const QString title = stepped ? QStringLiteral("EMC - Stepped") : QStringLiteral("EMC - Sweep + Step");
    bool pressed = false;
    const std::function<void()> stop = [&] {
      pressed = true;
      unit->ClearLog();
      input::Click(Window().Command2);
    };
    prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), Path("stopped.emc"));
    for (size_t i = 0; i < c.prompts.size(); ++i)
      prompts.ExpectMessageBox(QString::fromLatin1(c.prompts[i]), title, platform::MsgBoxResult::Ok,
                               i + 1 == c.prompts.size() ? stop : std::function<void()>());
    QTimer watch;
    if (c.prompts.empty()) {
      unit->SetBusyFor(1000);  // the connect waits for the unit; Stop is pressed in its first pause
      QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!pressed && CountLines(Lines(), "#cr") >= 1) stop();
      });
      watch.start(0);
    }
    RunToEnd();
    watch.stop();
    ASSERT_TRUE(pressed);
    ExpectPromptsSatisfied(prompts);  // no further prompt, and no "Result not stored"
    prompts.Clear();
    for (const char* line : {"#dm1", "#ss1", "#ss2"}) EXPECT_EQ(CountLines(Lines(), line), 0) << line;
    if (c.prompts.empty()) {
      EXPECT_TRUE(Rows(QStringLiteral("stopped.emc")).empty());
    }
    EXPECT_FALSE(EmcRunActive());
    EXPECT_EQ(LinkState.Online, stepped ? 1 : 0);
    EXPECT_EQ(unit->PanelLocked(), stepped);
    Unplug();
  }
}

// A stop request ends with its run, and Stop with no run asks nothing: afterwards a Normal-mode
// Read that connects to a unit not yet ready waits until it is, as in a program just started.
TEST_F(EmcRunTest, AfterAStopANormalModeReadWaitsUntilTheUnitIsReady) {
  enum class End { Nothing, Stop, CloseBox };
  struct Case {
    const char* name;
    QString test;  // empty: no run
    End end;
  };
  const Case cases[] = {
      {"a program just started", QString(), End::Nothing},
      {"Stop in the idle run window", QString(), End::Stop},
      {"a sweep-and-step run ended by Stop", RowName(kEmcModeSweepAndStep, true, true, false), End::Stop},
      {"a sweep-and-step run ended by the run window's close box", RowName(kEmcModeSweepAndStep, true, true, false),
       End::CloseBox},
      {"a stepped run ended by Stop", RowName(kEmcModeStepped, true, false, false), End::Stop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plug(SiteUnit());
    StartEmcMode();
    bool ended = false;
    const auto end = [&] {
      ended = true;
      if (c.end == End::Stop) input::Click(Window().Command2);
      if (c.end == End::CloseBox) Window().close();
    };
    if (c.test.isEmpty()) {
      if (c.end != End::Nothing) end();
    } else {
      Pick(c.test);
      const bool stepped = Row(c.test).mode == kEmcModeStepped;
      prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), Path("ended.emc"));
      prompts.ExpectMessageBox(QStringLiteral("Set to horizontal / L position"),
                               stepped ? QStringLiteral("EMC - Stepped") : QStringLiteral("EMC - Sweep + Step"),
                               platform::MsgBoxResult::Ok);
      // Ended at the first event point, or between two steps, once rows are in the file.
      const auto endWhenMeasured = [&] {
        if (!ended && Rows(QStringLiteral("ended.emc")).size() >= 10) end();
      };
      QTimer watch;
      QObject::connect(&watch, &QTimer::timeout, endWhenMeasured);
      watch.start(0);
      RunToEnd([&](int) { endWhenMeasured(); });
      watch.stop();
      ASSERT_TRUE(ended);
      ASSERT_FALSE(EmcRunActive());
      ExpectPromptsSatisfied(prompts);
      prompts.Clear();
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    mdi->MenuItem(QStringLiteral("mnunormal"))->trigger();
    if (LinkState.Online == 1) input::Click(mdi->ckrm);  // RM unticked: a stepped run keeps the link
    ASSERT_EQ(LinkState.Online, 0);
    unit->SetBusyFor(9);
    unit->ClearLog();
    mdi->Command2->click();  // Read
    EXPECT_EQ(CountLines(Lines(), "#cr"), 4);  // polled every 3 s until ready
    EXPECT_EQ(LinkState.UnitStatus, 0);
    Unplug();
  }
}

TEST_F(EmcRunTest, StartIsRefusedBeforeAnythingIsCreatedOrSent) {
  struct Case {
    const char* name;
    QString test;
    QString file;     // answered in the dialog; empty: no dialog
    QString message;  // empty: none
    bool cancel = false;
    bool refusedInDialog = false;  // the message comes from the dialog, which then opens again
  };
  Plug(SiteUnit());
  StartEmcMode();
  const QString tooLong = Path(QString(200, QLatin1Char('x')) + QStringLiteral(".emc"));
  const Case cases[] = {
      {"no polarisation", RowName(kEmcModeSweepAndStep, false, false, false), QString(),
       QStringLiteral("The test measures no polarisation: enable horizontal or vertical in its settings.")},
      {"the main database as result file", RowName(kEmcModeSweepAndStep, true, false, false), Path("default.mdb"),
       QStringLiteral("The program's own file cannot be a result file ( ") + Path("default.mdb") + QStringLiteral(" )")},
      {"setting.def as result file", RowName(kEmcModeSweepAndStep, true, false, false), Path("setting.def"),
       QStringLiteral("The program's own file cannot be a result file ( ") + Path("setting.def") + QStringLiteral(" )")},
      {"the dialog cancelled", RowName(kEmcModeSweepAndStep, true, false, false), Path("cancelled.emc"), QString(), true},
      {"a path too long, refused before the file is asked about", RowName(kEmcModeSweepAndStep, true, false, false),
       tooLong, QStringLiteral("Path too long ( ") + tooLong + QStringLiteral(" )"), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pick(c.test);
    unit->ClearLog();
    if (!c.file.isEmpty())
      prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), c.cancel ? std::nullopt : std::optional(c.file));
    if (c.refusedInDialog) {
      prompts.ExpectMessageBox(c.message, QStringLiteral("Select Measurement"), platform::MsgBoxResult::Ok);
      prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), std::nullopt);
    } else if (!c.message.isEmpty()) {
      prompts.ExpectMessageBox(c.message, QStringLiteral("EMC"), platform::MsgBoxResult::Ok);
    }
    RunToEnd();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    EXPECT_TRUE(unit->Received().empty());
    if (c.cancel || c.refusedInDialog) { EXPECT_FALSE(QFileInfo::exists(c.file.left(200))); }
    EXPECT_EQ(LinkState.Online, 0);
    EXPECT_FALSE(EmcRunActive());
    EXPECT_TRUE(Window().Command1->isEnabled());
  }
  // The main database and setting.def are still there.
  EXPECT_GT(QFileInfo(Path("default.mdb")).size(), 10000);
  EXPECT_TRUE(QFileInfo::exists(Path("setting.def")));
}

// The comparison needs two points with a level: a line of one point, and a line of two points
// one of which holds no level, are refused alike before the result file dialog, as a value of the
// test that cannot run is; a line that loses a point while the dialog is open is refused after it.
// Either way no result file is created.
TEST_F(EmcRunTest, ALimitLineOfOneUsablePointRefusesASweepAndStepRun) {
  AddLimitLine(7, {{30, -77}});
  AddLimitLine(8, {{30, -77}, {230, -77}});
  AddLimitLine(9, {{30, -77}, {230, -77}});
  ASSERT_TRUE(RunSql(Path("default.mdb"), "UPDATE LimitDef SET level_dbmw = NULL WHERE limitnr = 8 AND frequency = 230"));
  struct Case {
    TestRow row;
    bool editedInDialog;  // the line's second point deleted while the dialog is open
  };
  const Case cases[] = {{{.name = QStringLiteral("line of one point"), .peakLimit = 7}, false},
                        {{.name = QStringLiteral("line of two points, one without a level"), .peakLimit = 8}, false},
                        {{.name = QStringLiteral("line of two points, one deleted meanwhile"), .peakLimit = 9}, true}};
  for (const Case& c : cases) AddTestRow(c.row);
  Plug(SiteUnit());
  StartEmcMode();
  for (const Case& c : cases) {
    const TestRow& row = c.row;
    SCOPED_TRACE(row.name.toStdString());
    Pick(row.name);
    unit->ClearLog();
    if (c.editedInDialog) {
      prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), Path("run.emc"), [this] {
        ASSERT_TRUE(RunSql(Path("default.mdb"), "DELETE FROM LimitDef WHERE limitnr = 9 AND frequency = 230"));
      });
    }
    prompts.ExpectMessageBox(QStringLiteral("The test's reference limit line needs at least two points."),
                             QStringLiteral("EMC"), platform::MsgBoxResult::Ok);
    RunToEnd();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    EXPECT_FALSE(QFileInfo::exists(Path("run.emc")));
    EXPECT_TRUE(unit->Received().empty());
    EXPECT_EQ(LinkState.Online, 0);
  }
}
