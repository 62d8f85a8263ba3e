// Picks in the Measurement and Display Mode panels while another program holds the main
// database: taken whole from the rows the panel read before, or refused with the reason.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

#include "core/records/records.h"
#include "core/widgets/mouse_up.h"
#include "core/window_services.h"
#include "held_main_window.h"
#include "mainwindow/panels/detec.h"
#include "mainwindow/panels/measur.h"
#include "platform/db/lock_wait.h"
#include "support/scripted_prompts_fixture.h"

class HeldPicksTest : public HeldMainWindowTest {
 protected:
  // The configuration, unit and max-hold limit line in use before the hold.
  void PickWhileFree() {
    Choose(Measurement().DBCombo2, QStringLiteral("Cable only"));
    Choose(Measurement().DBCombo1, QStringLiteral("dBmW"));
    Choose(DisplayMode().DBCombo1, QStringLiteral("CISPR 32 B conducted QP"));
    ASSERT_EQ(CorrectionSetup.DeviceA, 2);
    ASSERT_EQ(LimitSelection.MaxLimitNr, 3);
  }
  // What the picks during the hold give, the records and the boxes alike.
  void ExpectPicksTakenWhole() {
    const CorrectionSetupRecord& c = CorrectionSetup;
    EXPECT_EQ(c.ConfigName, "Antenna 3 m + cable");
    EXPECT_EQ(Measurement().DBCombo2->currentText(), QStringLiteral("Antenna 3 m + cable"));
    EXPECT_EQ(c.DeviceA, 1);
    EXPECT_EQ(c.DeviceB, 2);
    EXPECT_EQ(c.ConfigDist, 3);
    EXPECT_EQ(Measurement().Label4->text(), QStringLiteral("3"));
    EXPECT_EQ(c.UnitName, "dBµV");
    EXPECT_EQ(c.UnitOffset, 107);
    EXPECT_EQ(Measurement().DBCombo1->currentText(), QStringLiteral("dBµV"));
    const LimitSelectionRecord& l = LimitSelection;
    EXPECT_EQ(l.MaxLimitNr, 1);
    EXPECT_EQ(l.MaxLimitName, "CISPR 32 B radiated QP 10 m");
    EXPECT_EQ(l.MaxLimitLog, 0);
    EXPECT_EQ(l.MaxLimitDist, 10);
    EXPECT_EQ(DisplayMode().DBCombo1->currentText(), QStringLiteral("CISPR 32 B radiated QP 10 m"));
  }
  void PickDuringTheHold() {
    Choose(Measurement().DBCombo2, QStringLiteral("Antenna 3 m + cable"));
    Choose(Measurement().DBCombo1, QStringLiteral("dBµV"));
    Choose(DisplayMode().DBCombo1, QStringLiteral("CISPR 32 B radiated QP 10 m"));
  }
};

// Auto off, a pick loads the configuration's devices and distance at once; in Auto mode the
// ticks' repaints, which cannot read the lists again, keep the rows read before, so a pick after
// them is taken as well. Nothing waits for the file and nothing need be said.
TEST_F(HeldPicksTest, APickIsTakenWholeFromTheRowsReadBefore) {
  StartOnline();
  if (Measurement().Check1->isChecked()) Click(Measurement().Check1);  // no correction: no points read
  Click(DisplayMode().Check5);                                         // "View Max. Hold limit"
  ASSERT_EQ(DisplayState.ViewLimitMax, 1);
  for (const bool autoTicks : {false, true}) {
    SCOPED_TRACE(autoTicks ? "after Auto ticks" : "Auto off");
    PickWhileFree();
    Hold();
    const uint64_t waits = platform::LockWaitsBegun();
    if (autoTicks) {
      mdi->ckauto->click();
      Timer1Ticks(2);
    }
    PickDuringTheHold();
    if (autoTicks) Timer1Ticks(1);
    ExpectPicksTakenWhole();
    EXPECT_EQ(platform::LockWaitsBegun(), waits);
    if (autoTicks) mdi->ckauto->click();
    // After the release the repaints read the lists again and find what is in use.
    Release();
    Measurement().Refresh();
    DisplayMode().Refresh();
    ExpectPicksTakenWhole();
  }
}

// Panels opened while the file is held have read no rows: a pick from them is refused with the
// reason, and the box shows what is in use again. The reason is said once the pick has let the
// link go: while it is open, Auto reads as it does after it. After the release the first reach
// reads the list, and a pick from it is taken.
TEST_F(HeldPicksTest, APickFromListsNeverReadIsRefusedWithTheReason) {
  StartOnline();
  if (Measurement().Check1->isChecked()) Click(Measurement().Check1);  // no correction: no points read
  Click(DisplayMode().Check5);                                         // "View Max. Hold limit"
  PickWhileFree();
  mdi->ckauto->click();
  ASSERT_EQ(DisplayState.AutoMode, 1);
  CallService(WindowServices.UnloadPanels);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Hold();
  OpenPanel("measur");
  OpenPanel("detec");
  ASSERT_EQ(Measurement().DBCombo2->count(), 0);
  struct Pick {
    QComboBox* box;
    QString picked;
    QString inUse;
    QString caption;
  } const picks[] = {
      {Measurement().DBCombo2, QStringLiteral("Antenna 3 m + cable"), QStringLiteral("Cable only"),
       QStringLiteral("Measurement")},
      {Measurement().DBCombo1, QStringLiteral("dBµV"), QStringLiteral("dBmW"), QStringLiteral("Measurement")},
      {DisplayMode().DBCombo1, QStringLiteral("CISPR 32 B radiated QP 10 m"), QStringLiteral("CISPR 32 B conducted QP"),
       QStringLiteral("Display Mode")},
  };
  const auto expectInUse = [](const Pick& p) {
    EXPECT_EQ(p.box->currentText(), p.inUse);
    EXPECT_EQ(CorrectionSetup.ConfigName, "Cable only");
    EXPECT_EQ(CorrectionSetup.DeviceA, 2);
    EXPECT_EQ(CorrectionSetup.UnitName, "dBmW");
    EXPECT_EQ(LimitSelection.MaxLimitNr, 3);
  };
  for (const Pick& p : picks) {
    SCOPED_TRACE(p.picked.toStdString());
    unit->ClearLog();
    size_t heardWhileSaid = 0;
    prompts.ExpectMessageBox(QStringLiteral("Not chosen ( ") + p.picked + QStringLiteral(" ): database is busy"),
                             p.caption, platform::MsgBoxResult::Ok, [&] {
                               expectInUse(p);
                               Timer1Ticks(3);
                               heardWhileSaid = Heard().size();
                             });
    Choose(p.box, p.picked);
    QCoreApplication::processEvents();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    expectInUse(p);
    unit->ClearLog();
    Timer1Ticks(3);
    EXPECT_GT(heardWhileSaid, 0u);
    EXPECT_EQ(heardWhileSaid, Heard().size());
  }
  mdi->ckauto->click();
  Release();
  for (const Pick& p : picks) {
    SCOPED_TRACE(p.picked.toStdString());
    Choose(p.box, p.picked);  // the list is read and shown: nothing was chosen from it yet
    expectInUse(p);
    EXPECT_GT(p.box->count(), 0);
  }
  for (const Pick& p : picks) Choose(p.box, p.picked);
  ExpectPicksTakenWhole();
}
