/*
 * Tests for the toolbox panel's triggered single measurement, trigger-level entry, frequency steps
 * and placement, run over the in-process emulator with firmware 170 and 10 dB of attenuation. Each
 * test opens the panel, clicks its buttons and checks the commands the emulator heard, the shared
 * records and the panel's labels. While a measurement waits, a TriggerEvents watcher runs a
 * callback at each event pass. That callback can fire the emulator's trigger, press Stop or close
 * the panel. The fixture builds that watcher after the emulator is configured and destroys it
 * before the panel.
 */
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <cmath>
#include <optional>

#include "core/numbers.h"
#include "core/records/records.h"
#include "core/window_services.h"
#include "core/widgets/mouse_up.h"
#include "display/plot_actions.h"
#include "mainwindow/panels/detec.h"
#include "mainwindow/panels/measur.h"
#include "print/pdf_jobs.h"
#include "core/widgets/panel_controls.h"
#include "mainwindow/toolbox/setsingle.h"
#include "core/window_registry.h"
#include "panel_fixture.h"
#include "core/widgets/control_events.h"
#include "trigger_events.h"

namespace {

// Keeps, in the order they were heard, the lines that start with `prefix`; rfind at position 0
// tests only for a prefix, so "#tr" matches both "#tr-30.0" and "#tr0".
std::vector<std::string> Commands(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : lines)
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  return found;
}

}  // namespace

// The toolbox over the in-process emulator (firmware with the trigger) and the virtual clock.
class ToolboxTest : public PanelTest {
 protected:
  // The attenuator is set both in the program's settings and in the emulator, so the level sent
  // ("#tr-30.0") and the level shown ("-20.0") differ by those 10 dB.
  void SetUp() override {
    PanelTest::SetUp();
    UseDatabase();
    unit->Config().firmware = 170;
    AnalyzerSettings.Attenuator = 10;
    unit->MutableSettings().attenuatorDb = 10;
    SingleMeasurement.TriggerLevel = -30;
    WindowServices.SetAutoCheck = [](int ticked) { DisplayState.AutoMode = uint8_t(ticked); };
    // Built last, so the watcher sees the unit as configured above.
    events.emplace(*unit);
  }
  void TearDown() override {
    // The watcher goes before the panel, so its zero-interval timer cannot look up a panel that is
    // being deleted.
    events.reset();
    UnloadWindow(QStringLiteral("setsingle"));
    delete Found<setsingle>("setsingle");
    PanelTest::TearDown();
  }
  setsingle& Toolbox() { return Open<setsingle>("setsingle"); }

  std::optional<TriggerEvents> events;
};

TEST_F(ToolboxTest, ATriggerReadsMemoryBAndTheAverageThenDisarms) {
  GoOnline();
  unit->MutableSettings().calcOn = true;
  DisplayState.ViewAverage = 1;
  DisplayState.ViewSample = 1;
  // A carrier that comes up two seconds from now, 5 dB over the trigger level at the input.
  emulator::Carrier burst{500, -15};
  burst.fromSeconds = unit->SecondsSincePowerOn() + 2;
  unit->Config().spectrum.carriers.push_back(burst);
  const int centre = 1001;
  std::vector<double> drawn;  // the memory trace's centre level at each redraw by the reader
  ClearTraces();             // the plot window is open and has wired its redraw
  WindowServices.DrawSpectrum = [&drawn] { drawn.push_back(TraceStore.MemoryTrace[centre] / 2.5); };
  setsingle& box = Toolbox();
  EXPECT_EQ(box.Text1->text(), QStringLiteral("-20.0"));  // -30 behind 10 dB of attenuation
  // Returning true keeps the watcher running without acting, so it only records the states shown
  // while the carrier comes up.
  events->AtState(kWaitingForTrigger, [] { return true; });

  box.Command2->click();

  EXPECT_EQ(Commands(Heard(), "#tr"), (std::vector<std::string>{"#tr-30.0", "#tr0"}));
  // Memory B and, with the calculation on, the average: in the reader's order, after "#es0".
  std::vector<std::string> views;  // the view chosen before each block request
  // The last "#vm" that carried an argument; a bare "#vm" query does not change it.
  std::string view;
  for (const std::string& line : Heard()) {
    if (line.rfind("#vm", 0) == 0 && line.size() > 3) view = line;
    if (line == "#bm1") views.push_back(view);
  }
  // Memory B ("#vm3") is read first and the average ("#vm1") second, one block each.
  EXPECT_EQ(views, (std::vector<std::string>{"#vm3", "#vm1"}));
  EXPECT_EQ(Heard().back(), "#tr0");
  EXPECT_TRUE(events->Seen().contains(kWaitingForTrigger));
  EXPECT_EQ(box.Label3->text(), kTriggerIdle);
  EXPECT_EQ(SingleMeasurement.TriggerWait, 0);
  EXPECT_EQ(LinkState.Busy, 0);
  // Reading memory B turns the sample view off and the B view on; the average view stays on.
  EXPECT_EQ(DisplayState.ViewSample, 0);
  EXPECT_EQ(DisplayState.ViewB, 1);
  EXPECT_EQ(DisplayState.ViewAverage, 1);
  // The triggering sweep, read back from memory B and drawn: the carrier at the centre point.
  EXPECT_NEAR(TraceStore.MemoryTrace[centre] / 2.5, -15, 1.0);
  ASSERT_EQ(drawn.size(), 1u);
  // The redraw sees the same scaled centre level as the trace check above, and it happens exactly
  // once.
  EXPECT_NEAR(drawn.back(), -15, 1.0);
}

TEST_F(ToolboxTest, StopOrClosingDuringTheWaitDisarmsTheTrigger) {
  // Both ways of ending the wait must send the same disarm, "#tr0", and must read no traces.
  for (const bool closing : {false, true}) {
    SCOPED_TRACE(closing ? "closing" : "Stop");
    GoOnline();
    setsingle& box = Toolbox();
    events->AtState(kWaitingForTrigger, [this, closing] {
      setsingle* w = Found<setsingle>("setsingle");
      // A frequency step at the event point is refused: the wait holds the link.
      const float centre = AnalyzerSettings.CenterFreq;
      PanelTest::Click(w->Command5);
      EXPECT_EQ(AnalyzerSettings.CenterFreq, centre);
      if (closing)
        UnloadForm(w);
      else
        w->Command3->click();
      // False stops the watcher, so the action runs once.
      return false;
    });
    // Closing the panel may delete it, so its label is checked only through a QPointer that clears
    // itself.
    const QPointer<setsingle> guard(&box);
    box.Command2->click();
    EXPECT_EQ(Commands(Heard(), "#tr"), (std::vector<std::string>{"#tr-30.0", "#tr0"}));
    EXPECT_TRUE(Commands(Heard(), "#cf").empty());
    EXPECT_TRUE(Commands(Heard(), "#bm").empty());
    EXPECT_EQ(SingleMeasurement.TriggerWait, 0);
    EXPECT_EQ(LinkState.Busy, 0);
    if (guard) {
      EXPECT_EQ(guard->Label3->text(), kTriggerIdle);
    }
    // Runs any pending deleteLater, so the lookup below finds the panel gone only in the closing
    // case.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Found<setsingle>("setsingle") == nullptr, closing);
    // The log is cleared per variant, so each one sees only its own commands.
    unit->ClearLog();
  }
}

TEST_F(ToolboxTest, PrintAfterTriggerPrintsAndArmsAgainAfterEachCapture) {
  PdfJobSink jobs;
  GoOnline();
  setsingle& box = Toolbox();
  Click(box.Check1);
  EXPECT_EQ(SingleMeasurement.PrintAfterSingle, 1);
  std::vector<int> printedAtWait;  // pages printed by each wait, counting the first as 0
  // Records the page count once for each distinct wait. Three waits are expected: the first arm
  // and one re-arm after each of the two captures. That gives 0, 1 and 2 pages.
  events->FireTriggersThenStop(2, [&printedAtWait, &jobs] {
    if (printedAtWait.empty() || printedAtWait.back() != int(jobs.files.size()))
      printedAtWait.push_back(int(jobs.files.size()));
  });
  box.Command2->click();
  // One arm for the start, one after each capture, then the disarm that Stop sends.
  EXPECT_EQ(Commands(Heard(), "#tr"), (std::vector<std::string>{"#tr-30.0", "#tr-30.0", "#tr-30.0", "#tr0"}));
  EXPECT_EQ(Commands(Heard(), "#bm1").size(), 2u);
  // One page after each capture, printed before the trigger is armed again.
  EXPECT_EQ(printedAtWait, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(box.Label3->text(), kTriggerIdle);
}

TEST_F(ToolboxTest, AReplyOtherThanRdEndsTheWaitAfterItsThirdCharacter) {
  GoOnline();
  setsingle& box = Toolbox();
  events->AtState(kWaitingForTrigger, [this] {
    // The next reply is "Rxy" in place of "Rd"; the wait ends without reading any block and
    // disarms.
    unit->GetFaults().wrongReplies = 1;
    unit->GetFaults().wrongReplyText = "Rxy";
    unit->FireTrigger();
    return false;
  });
  box.Command2->click();
  EXPECT_EQ(Commands(Heard(), "#tr"), (std::vector<std::string>{"#tr-30.0", "#tr0"}));
  EXPECT_TRUE(Commands(Heard(), "#bm").empty());
  EXPECT_EQ(box.Label3->text(), kTriggerIdle);
}

TEST_F(ToolboxTest, AFailedConnectOrArmEndsNotActive) {
  struct Case {
    const char* name;
    bool online;
    QString error;
  };
  // A dead unit fails the connect; three wrong replies make the arm itself fail. In both cases the
  // link ends offline and one error box must be answered.
  for (const Case& c : {Case{"no unit", false, QStringLiteral("Unit not found")},
                        Case{"arm refused", true, QStringLiteral(" Data read error ( #tr-30.0\r )")}}) {
    SCOPED_TRACE(c.name);
    if (c.online) {
      GoOnline();
      unit->GetFaults().wrongReplies = 3;
    } else {
      unit->GetFaults().dead = true;
    }
    prompts.ExpectMessageBox(c.error, QStringLiteral("Serial - Error"), platform::MsgBoxResult::Ok);
    setsingle& box = Toolbox();
    box.Command2->click();
    EXPECT_EQ(SingleMeasurement.TriggerWait, 0);
    EXPECT_EQ(box.Label3->text(), kTriggerIdle);
    EXPECT_EQ(LinkState.Busy, 0);
    EXPECT_EQ(LinkState.Online, 0);
    EXPECT_TRUE(Commands(Heard(), "#tr0").empty());  // nothing is sent offline
    EXPECT_TRUE(prompts.AllAnswered());
    // Faults and the log are cleared, so the next case starts with a healthy unit.
    unit->GetFaults() = {};
    unit->ClearLog();
  }
}

TEST_F(ToolboxTest, TriggerLevelTypedOrTakenFromCursorOne) {
  struct Case {
    const char* name;
    QString typed;       // empty: "Cursor 1 -->"
    float cursorLevel;
    uint8_t correctionOn;
    float configDist, limitDist;
    float level;
    const char* shown;
  };
  // The shown text is always the level plus the 10 dB attenuation, and typed values are taken in
  // shown units. So typed -55.5 gives level -65.5, and typed -120 gives -130, which is held at
  // -99.8. The cursor case -5 minus 10 gives -15, which is held at -27. With correction on and
  // distances 3 and 10, the expected -59.54 is -70 plus 20·log10(10/3) ≈ 10.46. Equal distances
  // add nothing.
  const Case cases[] = {
      {"cursor above the range", {}, -5, 0, 0, 0, -27.0f, "-17.0"},
      {"cursor with distance term", {}, -60, 1, 3, 10, -59.54f, "-49.5"},
      {"distance term off with equal distances", {}, -60, 1, 10, 10, -70.0f, "-60.0"},
      {"typed below the range", QStringLiteral("-120"), 0, 0, 0, 0, -99.8f, "-89.8"},
      {"typed in range", QStringLiteral("-55.5"), 0, 0, 0, 0, -65.5f, "-55.5"},
      {"typed no number", QStringLiteral("abc"), 0, 0, 0, 0, -30.0f, "-20.0"},
  };
  setsingle& box = Toolbox();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset before each case, so "abc" shows that an unreadable entry leaves -30 in place.
    SingleMeasurement.TriggerLevel = -30;
    DisplayState.Cursor1Level = c.cursorLevel;
    DisplayState.Cursor1Freq = 100;
    CorrectionSetup.CorrectionOn = c.correctionOn;
    CorrectionSetup.ConfigDist = c.configDist;
    LimitSelection.MaxLimitDist = c.limitDist;
    if (c.typed.isEmpty())
      Click(box.Command1);
    else
      Enter(box.Text1, c.typed);
    EXPECT_NEAR(SingleMeasurement.TriggerLevel, c.level, 0.01);
    EXPECT_EQ(box.Text1->text(), QString::fromLatin1(c.shown));
  }
}

TEST_F(ToolboxTest, FrequencyStepsRetuneByTheStep) {
  struct Case {
    const char* name;
    bool online;
    const char* step;
    bool up;
    float from, to;
    const char* stepShown;
  };
  // Steps are clamped at both ends: 1045 plus 10 stops at 1050, and 5 minus 10 stops at 0. The
  // step box is rewritten in its shortest form, so "2.50" becomes "2.5".
  const Case cases[] = {
      {"up to the top", true, "10", true, 1045, 1050, "10"},
      {"down, shortest form", true, "2.50", false, 100, 97.5f, "2.5"},
      {"negative step moves the other way", true, "-5", true, 100, 95, "-5"},
      {"down below zero", true, "10", false, 5, 0, "10"},
      {"offline: connect, send, release", false, "1", false, 300, 299, "1"},
  };
  setsingle& box = Toolbox();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.online) GoOnline();
    AnalyzerSettings.CenterFreq = c.from;
    box.Text2->setText(QString::fromLatin1(c.step));
    Click(c.up ? box.Command5 : box.Command4);
    EXPECT_FLOAT_EQ(AnalyzerSettings.CenterFreq, c.to);
    EXPECT_EQ(box.Text2->text(), QString::fromLatin1(c.stepShown));
    EXPECT_FLOAT_EQ(float(unit->Settings().centerMHz), c.to);
    auto* panel = Found<measur>("measur");
    ASSERT_NE(panel, nullptr);
    // The Measurement panel's centre field follows the step as well.
    EXPECT_EQ(panel->Text1->text(), FormatNumber(c.to, "###0.00"));
    if (c.online) {
      EXPECT_FALSE(Commands(Heard(), "#bm1").empty());  // the traces read again
    } else {
      // Offline, the step connects, sends and releases the link ("#kl1" then "#kl0"); Online stays
      // 0 and no traces are read.
      EXPECT_EQ(Commands(Heard(), "#kl"), (std::vector<std::string>{"#kl1", "#kl0"}));
      EXPECT_EQ(LinkState.Online, 0);
      EXPECT_TRUE(Commands(Heard(), "#bm").empty());
    }
    // LinkState is reset so each case starts with the link state the case asks for.
    LinkState = LinkStateRecord{};
    unit->ClearLog();
  }
  // Not a number: nothing happens.
  box.Text2->setText(QStringLiteral("x"));
  Click(box.Command5);
  EXPECT_TRUE(Heard().empty());
}

TEST_F(ToolboxTest, StepWhileOfflineWithoutUnitReportsOnce) {
  unit->GetFaults().dead = true;
  prompts.ExpectMessageBox(QStringLiteral("Unit not found"), QStringLiteral("Serial - Error"),
                           platform::MsgBoxResult::Ok);
  setsingle& box = Toolbox();
  AnalyzerSettings.CenterFreq = 100;
  Click(box.Command4);
  // Even though the connect fails and is reported once, the centre frequency still moves by the
  // step.
  EXPECT_FLOAT_EQ(AnalyzerSettings.CenterFreq, 90);
  EXPECT_EQ(LinkState.Online, 0);
}

TEST_F(ToolboxTest, OpensInsideTheMainWindowBesideTheDisplayModePanel) {
  QMdiArea area;
  area.resize(1040, 700);
  area.show();
  SetChildWindowArea(&area);
  struct Case {
    int detecLeft, detecTop;
    QPoint expected;
  };
  // Each case sets the Display Mode panel's stored position. The first must put the frame at (453,
  // 267). The second, at the origin, must put it at (0, 0). The third is far outside, so only
  // containment in the viewport is checked.
  for (const Case& c : {Case{7300, 4500, QPoint(453, 267)}, Case{0, 0, QPoint(0, 0)}, Case{30000, 30000, {}}}) {
    WindowPlacement.DetecLeft = int16_t(c.detecLeft);
    WindowPlacement.DetecTop = int16_t(c.detecTop);
    setsingle& box = Toolbox();
    QMdiSubWindow* frame = ChildFrame(&box);
    ASSERT_NE(frame, nullptr);
    if (!c.expected.isNull()) {
      EXPECT_EQ(frame->pos(), c.expected);
    }
    EXPECT_TRUE(area.viewport()->rect().contains(frame->geometry())) << frame->geometry().bottomRight().x();
    EXPECT_LT(box.width(), 500);  // compact
    // Deleted each round, so the next Toolbox() opens a new frame placed from the new position.
    delete &box;
  }
  SetChildWindowArea(nullptr);
}
