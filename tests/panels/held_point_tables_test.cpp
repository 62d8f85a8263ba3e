// The loss/gain points of a trace read while another program holds the main database.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

#include "core/records/records.h"
#include "core/widgets/mouse_up.h"
#include "held_main_window.h"
#include "mainwindow/panels/measur.h"
#include "platform/db/lock_wait.h"
#include "support/scripted_prompts_fixture.h"

// A configuration picked just before the hold, whose antenna points were never read: neither the
// Auto ticks nor Read wait for the file, the cable's points read before stay in use, and the
// missing antenna correction is said once. The first read after the release takes its points.
TEST_F(HeldMainWindowTest, ReadsNeverWaitForPointTablesAndSayOnceWhatTheyLack) {
  StartOnline();
  measur& m = Measurement();
  if (!m.Check1->isChecked()) Click(m.Check1);  // "Correction On"
  ASSERT_EQ(CorrectionSetup.CorrectionOn, 1);
  Choose(m.DBCombo2, QStringLiteral("Cable only"));
  mdi->Command2->click();  // "Read"
  EXPECT_NEAR(SamplePeakDbm(), kCarrierDbm + kCableDb, 0.4);

  Choose(m.DBCombo2, QStringLiteral("Antenna 3 m + cable"));
  ASSERT_EQ(CorrectionSetup.DeviceA, 1);
  ASSERT_EQ(CorrectionSetup.DeviceB, 2);
  Hold();
  const uint64_t waits = platform::LockWaitsBegun();
  prompts.ExpectMessageBox(
      QStringLiteral("Traces read without the correction of loss/gain component 1: database is busy"),
      QStringLiteral("Loss/Gain Correction"), platform::MsgBoxResult::Ok);
  mdi->ckauto->click();
  Timer1Ticks(3);
  mdi->ckauto->click();
  mdi->Command2->click();
  QCoreApplication::processEvents();
  ExpectPromptsSatisfied(prompts);
  prompts.Clear();
  EXPECT_EQ(platform::LockWaitsBegun(), waits);
  EXPECT_NEAR(SamplePeakDbm(), kCarrierDbm + kCableDb, 0.4);

  Release();
  mdi->Command2->click();
  QCoreApplication::processEvents();
  EXPECT_NEAR(SamplePeakDbm(), kCarrierDbm + kAntennaDb + kCableDb, 0.4);

  // Held again: the cable's points, read for device B, serve it as device A as well.
  Hold();
  Choose(m.DBCombo2, QStringLiteral("Cable only"));
  ASSERT_EQ(CorrectionSetup.DeviceA, 2);
  mdi->Command2->click();
  QCoreApplication::processEvents();
  EXPECT_NEAR(SamplePeakDbm(), kCarrierDbm + kCableDb, 0.4);
  EXPECT_EQ(platform::LockWaitsBegun(), waits);
  ExpectPromptsSatisfied(prompts);
}
