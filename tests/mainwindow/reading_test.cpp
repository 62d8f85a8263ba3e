// "Read" and the repeated reading of Timer1 over the emulator in process.
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <algorithm>

#include "core/records/records.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "main_window_fixture.h"
#include "support/scripted_prompts_fixture.h"

namespace {

int Count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

emulator::AnalyzerConfig WithCarrier() {
  emulator::AnalyzerConfig config;
  config.spectrum.carriers.push_back({100.0, -30.0});
  return config;
}

}  // namespace

using ReadingTest = MainWindowTest;

// "Read" connects, reads the settings and the selected trace, and enables saving.
TEST_F(ReadingTest, ReadConnectsAndReadsTheTrace) {
  Plug(WithCarrier());
  MDI& w = StartNormal();
  w.MenuItem("mnusmeasurement")->setEnabled(false);
  w.Command2->click();
  ASSERT_EQ(LinkState.Online, 1);
  EXPECT_TRUE(w.ckrm->isChecked());
  EXPECT_EQ(Count(Lines(), "#bm1"), 1);
  EXPECT_NEAR(TraceStore.SampleTrace[201] / 2.5, -30.0, 1.0);  // 100 MHz
  EXPECT_LT(TraceStore.SampleTrace[1401] / 2.5, -60.0);         // 700 MHz
  EXPECT_TRUE(w.MenuItem("mnusmeasurement")->isEnabled());
}

// In Auto mode each tick reads once; in EMC mode ticks read nothing.
TEST_F(ReadingTest, AutoModeReadsOncePerTick) {
  Plug(WithCarrier());
  MDI& w = StartNormal();
  w.ckauto->setChecked(true);
  ASSERT_EQ(DisplayState.AutoMode, 1);
  unit->ClearLog();
  for (int tick = 0; tick < 3; ++tick) w.Timer1_Timer();
  EXPECT_EQ(Count(Lines(), "#bm1"), 3);

  unit->ClearLog();
  TraceStore.MeasMode = kMeasModeStepped;
  DisplayState.AutoMode = 1;
  w.Timer1_Timer();
  EXPECT_EQ(Count(Lines(), "#bm1"), 0);
}

// A tick that arrives while a read waits at one of the link's event points is skipped.
TEST_F(ReadingTest, TickDuringAReadIsSkipped) {
  Plug(WithCarrier());
  MDI& w = StartNormal();
  w.ckauto->setChecked(true);
  ASSERT_EQ(DisplayState.AutoMode, 1);
  unit->ClearLog();
  int ticks = 0;
  QTimer::singleShot(0, &w, [&] {
    ++ticks;
    w.Timer1_Timer();
  });
  w.Command2->click();
  EXPECT_EQ(ticks, 1) << "the tick ran inside the read";
  EXPECT_EQ(Count(Lines(), "#bm1"), 1);
}

// When the unit stops answering in Auto mode, one error is shown and the reading stops.
TEST_F(ReadingTest, DeadLinkInAutoModeShowsOneError) {
  Plug(WithCarrier());
  MDI& w = StartNormal();
  w.ckauto->setChecked(true);
  ASSERT_EQ(DisplayState.AutoMode, 1);
  unit->GetFaults().dead = true;
  prompts.ExpectMessageBox(" Data send error ( #vm0 )", "Serial - Error", platform::MsgBoxResult::Ok);
  for (int tick = 0; tick < 3; ++tick) w.Timer1_Timer();
  EXPECT_FALSE(w.ckauto->isChecked());
  EXPECT_EQ(DisplayState.AutoMode, 0);
  EXPECT_EQ(LinkState.Online, 0);
}

// A connected link left alone sends nothing: the timer's ticks only read in Auto mode, store and
// redraw, so the transmission monitor keeps the last real exchange and a unit that stops
// answering meanwhile costs no wait and no message until the user asks for the next exchange.
TEST_F(ReadingTest, IdleLinkSendsNothing) {
  Plug(WithCarrier());
  MDI& w = StartNormal();
  w.Command2->click();
  ASSERT_EQ(LinkState.Online, 1);
  const auto idle = [&] {
    const size_t wire = unit->Wire().size();
    for (int i = 0; i < 3 * LinkState.SerialTimeout + 10; ++i) {
      clock.Advance(1);
      w.Timer1_Timer();
    }
    EXPECT_EQ(unit->Wire().size(), wire);
  };
  idle();
  unit->GetFaults().dead = true;
  idle();
  EXPECT_TRUE(prompts.shown().empty());
  EXPECT_EQ(LinkState.Online, 1);

  // The next exchange the user asks for finds the silent unit and says so once.
  prompts.ExpectMessageBox(" Data send error ( #es0 )", "Serial - Error", platform::MsgBoxResult::Ok);
  w.Command2->click();
  EXPECT_EQ(prompts.shown().size(), 1u);
  EXPECT_EQ(LinkState.Online, 0);
}

// "E&xit", loading a measurement and the mode switch chosen while a read waits for window events
// run completely once the read has ended; meanwhile the menu marks show the mode in force.
class ChosenDuringARead : public MainWindowTest {
 protected:
  // Starts a read and chooses the menu item at its first event point.
  MDI& ChooseDuringARead(const QString& item) {
    Plug(WithCarrier());
    MDI& w = StartNormal();
    QFile::remove(Path("setting.def"));
    unit->ClearLog();
    bool chosen = false;
    QTimer::singleShot(0, &w, [&] {
      chosen = true;
      w.MenuItem(item)->trigger();
      // Nothing of it has run inside the read.
      EXPECT_TRUE(prompts.shown().empty());
      EXPECT_TRUE(w.MenuItem("mnunormal")->isChecked());
      EXPECT_FALSE(w.MenuItem("mnuemc")->isChecked());
      EXPECT_EQ(TraceStore.MeasMode, kMeasModeAnalyzer);
      EXPECT_FALSE(QFile::exists(Path("setting.def")));
    });
    w.Command2->click();  // "Read"
    EXPECT_TRUE(chosen);
    EXPECT_EQ(Count(Lines(), "#bm1"), 1);
    QCoreApplication::processEvents();
    return w;
  }
};

TEST_F(ChosenDuringARead, ExitReleasesTheUnitAfterTheRead) {
  ChooseDuringARead("mnuBeenden");
  EXPECT_EQ(Lines().back(), "#kl0");
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_EQ(SettingsBytes().size(), 197);
}

TEST_F(ChosenDuringARead, LoadedFileIsNotOverwrittenByTheRead) {
  // A measurement to load, saved beforehand.
  {
    Plug(WithCarrier());
    MDI& w = StartNormal();
    (void)w;
    AnalyzerSettings.CenterFreq = 300;
    prompts.ExpectSaveFileDialog("Select Measurement", Path("old.mes"));
    Click("mnusmeasurement");
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    mdi.reset();
  }
  prompts.ExpectOpenFileDialog("Select Measurement", Path("old.mes"));
  MDI& w = ChooseDuringARead("mnulmeasure");
  ExpectPromptsSatisfied(prompts);
  EXPECT_EQ(TraceStore.FileMode, kFileModeStored);
  EXPECT_EQ(AnalyzerSettings.CenterFreq, 300.0f);  // the file's, not the unit's
  EXPECT_EQ(w.windowTitle(), "Quarnel - V1.53   File: " + Path("old.mes"));
  EXPECT_EQ(Lines().back(), "#kl0");
}

TEST_F(ChosenDuringARead, ModeSwitchRunsAfterTheRead) {
  MDI& w = ChooseDuringARead("mnuemc");
  EXPECT_EQ(TraceStore.MeasMode, kMeasModeStepped);
  EXPECT_TRUE(w.MenuItem("mnuemc")->isChecked());
  EXPECT_FALSE(w.MenuItem("mnunormal")->isChecked());
}

// The "RM" box clicked while a read waits for window events: the release of the unit is refused
// and the box shows the link as it is.
TEST_F(ChosenDuringARead, RmBoxClickedDuringAReadShowsTheLinkAsItIs) {
  Plug(WithCarrier());
  MDI& w = StartNormal();
  w.Command2->click();  // online
  ASSERT_EQ(LinkState.Online, 1);
  ASSERT_TRUE(w.ckrm->isChecked());
  bool clicked = false;
  QTimer::singleShot(0, &w, [&] {
    clicked = true;
    w.ckrm->setChecked(false);  // the click ticks the box off before its mouse-up
    w.ckrm_MouseUp();
    EXPECT_EQ(LinkState.Online, 1);
    EXPECT_TRUE(w.ckrm->isChecked());
  });
  w.Command2->click();
  EXPECT_TRUE(clicked);
  EXPECT_EQ(LinkState.Online, 1);
  EXPECT_TRUE(w.ckrm->isChecked());
}

// Saving chosen during a read: the file is written once the read has ended, with the trace read.
TEST_F(ChosenDuringARead, SavedMeasurementHoldsTheWholeRead) {
  prompts.ExpectSaveFileDialog("Select Measurement", Path("during.mes"));
  ChooseDuringARead("mnusmeasurement");
  ExpectPromptsSatisfied(prompts);
  platform::Database file;
  ASSERT_TRUE(file.Open(Path("during.mes"), true));
  platform::Recordset rows;
  ASSERT_TRUE(rows.Open(file, QStringLiteral("select Sample_dBmW from Measurement order by Frequency")));
  std::vector<double> stored;
  for (bool more = rows.MoveFirst(); more; more = rows.MoveNext())
    stored.push_back(rows.Field(QStringLiteral("Sample_dBmW")).toDouble());
  ASSERT_EQ(stored.size(), size_t(TraceStore.TracePoints));
  for (size_t i = 0; i < stored.size(); i += 100)
    EXPECT_FLOAT_EQ(stored[i], float(TraceStore.SampleTrace[i + 1] / 2.5)) << "point " << i + 1;
}

// The database chosen during a read is opened once the read has ended, not under it.
TEST_F(ChosenDuringARead, DatabaseSelectionWaitsForTheRead) {
  prompts.ExpectOpenFileDialog("Select Database", std::nullopt);
  prompts.ExpectMessageBox("Use default Database ( " + Path("default.mdb") + " )", "Select Database",
                           platform::MsgBoxResult::Ok);
  ChooseDuringARead("mnuseldata");
  ExpectPromptsSatisfied(prompts);
}
