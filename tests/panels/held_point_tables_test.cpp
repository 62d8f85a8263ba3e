// The loss/gain points of a trace read while another program holds the main database.
#include <QCheckBox>
#include <QComboBox>
#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "core/records/records.h"
#include "core/widgets/mouse_up.h"
#include "held_main_window.h"
#include "mainwindow/autostore/auto_save.h"
#include "mainwindow/autostore/autost.h"
#include "core/window_registry.h"
#include "mainwindow/panels/detec.h"
#include "mainwindow/panels/measur.h"
#include "platform/db/lock_wait.h"
#include "storage/saveset.h"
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

  // In this second hold a component never read is said as the antenna was in the first.
  Choose(m.DBCombo2, QStringLiteral("Atten only"));
  prompts.ExpectMessageBox(
      QStringLiteral("Traces read without the correction of loss/gain component 3: database is busy"),
      QStringLiteral("Loss/Gain Correction"), platform::MsgBoxResult::Ok);
  mdi->Command2->click();
  QCoreApplication::processEvents();
  ExpectPromptsSatisfied(prompts);
  EXPECT_NEAR(SamplePeakDbm(), kCarrierDbm, 0.4);
  EXPECT_EQ(platform::LockWaitsBegun(), waits);
}

// Traces read without a device's correction are stored as read, and the store says what the file
// lacks: Data > Save > Measurement each time; an Autostore series once while what its files lack
// stays the same, and again when a component is added to it: another configuration read in the
// same hold, or a new hold, also one that lacks what a hold before lacked.
TEST_F(HeldMainWindowTest, AStoreOfTracesReadWithoutACorrectionSaysSo) {
  const QString saveTitle = QStringLiteral("Select Measurement");
  const QString autoTitle = QStringLiteral("Auto Save");
  const QString correctionTitle = QStringLiteral("Loss/Gain Correction");
  const auto withoutCorrection = [](const QString& component) {
    return QStringLiteral("Traces read without the correction of loss/gain component ") + component +
           QStringLiteral(": database is busy");
  };
  const auto savedWithout = [](const QString& what, const QString& file) {
    return QStringLiteral("Measurement saved without ") + what + QStringLiteral(" ( ") + file +
           QStringLiteral(" ): database is busy");
  };
  StartOnline();
  measur& m = Measurement();
  if (!m.Check1->isChecked()) Click(m.Check1);  // "Correction On"
  Choose(m.DBCombo2, QStringLiteral("Cable only"));
  mdi->Command2->click();  // "Read"
  Choose(m.DBCombo2, QStringLiteral("Atten only"));
  Hold();
  prompts.ExpectMessageBox(withoutCorrection(QStringLiteral("3")), correctionTitle, platform::MsgBoxResult::Ok);
  mdi->Command2->click();
  QCoreApplication::processEvents();
  ExpectPromptsSatisfied(prompts);
  EXPECT_NEAR(SamplePeakDbm(), kCarrierDbm, 0.4);

  const QString saved = dir.filePath(QStringLiteral("held.mes"));
  prompts.ExpectSaveFileDialog(saveTitle, saved);
  prompts.ExpectMessageBox(savedWithout(QStringLiteral("the correction of loss/gain component 3"), saved), saveTitle,
                           platform::MsgBoxResult::Ok);
  mdi->MenuItem(QStringLiteral("mnusmeasurement"))->trigger();
  ExpectPromptsSatisfied(prompts);

  // An Autostore series every 5 s: its first store says it; the next stores of the hold nothing.
  autost* store = &OpenAutostore();
  const QString first = AutoSaveFileName();
  prompts.ExpectMessageBox(savedWithout(QStringLiteral("the correction of loss/gain component 3"), first), autoTitle,
                           platform::MsgBoxResult::Ok);
  store->Command2->click();  // "Start"
  const int32_t before = AutoStoreState.AutoSaveCounter;
  Timer1Ticks(12);
  EXPECT_GE(AutoStoreState.AutoSaveCounter - before, 2);
  ExpectPromptsSatisfied(prompts);

  // In the same hold another configuration whose points were never read: the next store says
  // what the files lack now, the stores after it nothing.
  Choose(m.DBCombo2, QStringLiteral("Preamp only"));
  prompts.ExpectMessageBox(withoutCorrection(QStringLiteral("4")), correctionTitle, platform::MsgBoxResult::Ok);
  prompts.ExpectMessageBox(savedWithout(QStringLiteral("the correction of loss/gain component 4"), AutoSaveFileName()),
                           autoTitle, platform::MsgBoxResult::Ok);
  const int32_t sameHold = AutoStoreState.AutoSaveCounter;
  Timer1Ticks(12);
  EXPECT_GE(AutoStoreState.AutoSaveCounter - sameHold, 2);
  ExpectPromptsSatisfied(prompts);

  // Free again, the preamplifier's points are read and stored; held again over a component never
  // read, the series says it anew.
  Release();
  const int32_t free = AutoStoreState.AutoSaveCounter;
  for (int tick = 0; tick < 10 && AutoStoreState.AutoSaveCounter == free; ++tick) Timer1Ticks(1);
  ASSERT_NE(AutoStoreState.AutoSaveCounter, free);
  EXPECT_NEAR(SamplePeakDbm(), kCarrierDbm + kPreampDb, 0.4);
  Choose(m.DBCombo2, QStringLiteral("Antenna 3 m + cable"));
  Hold();
  prompts.ExpectMessageBox(withoutCorrection(QStringLiteral("1")), correctionTitle, platform::MsgBoxResult::Ok);
  prompts.ExpectMessageBox(savedWithout(QStringLiteral("the correction of loss/gain component 1"), AutoSaveFileName()),
                           autoTitle, platform::MsgBoxResult::Ok);
  Timer1Ticks(12);
  ExpectPromptsSatisfied(prompts);

  // Stores that lack nothing (the cable's points serve in the hold, and are read after it), then
  // a hold that lacks the antenna as the one before: the series says it again.
  Choose(m.DBCombo2, QStringLiteral("Cable only"));
  const int32_t complete = AutoStoreState.AutoSaveCounter;
  Timer1Ticks(6);
  Release();
  Timer1Ticks(6);
  EXPECT_GE(AutoStoreState.AutoSaveCounter - complete, 2);
  EXPECT_NEAR(SamplePeakDbm(), kCarrierDbm + kCableDb, 0.4);
  ExpectPromptsSatisfied(prompts);
  Choose(m.DBCombo2, QStringLiteral("Antenna 3 m + cable"));
  Hold();
  prompts.ExpectMessageBox(savedWithout(QStringLiteral("the correction of loss/gain component 1"), AutoSaveFileName()),
                           autoTitle, platform::MsgBoxResult::Ok);
  Timer1Ticks(6);
  ExpectPromptsSatisfied(prompts);
  store->Command4->click();  // "S&top"
}

// What a store says its file lacks, Data > Save > Measurement as an Autostore store: every
// component that one of its four traces, shown or not, was read without and not read with since,
// each named once; nothing when its traces were read again with their correction, or when the
// points read before served them.
TEST_F(HeldMainWindowTest, AStoreSaysWhatItsTracesLack) {
  const auto read = [this](const char* saidFirst = nullptr) {
    if (saidFirst) {
      prompts.ExpectMessageBox(QStringLiteral("Traces read without the correction of loss/gain component ") +
                                   QLatin1String(saidFirst) + QStringLiteral(": database is busy"),
                               QStringLiteral("Loss/Gain Correction"), platform::MsgBoxResult::Ok);
    }
    mdi->Command2->click();  // "Read"
    QCoreApplication::processEvents();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
  };
  const auto pick = [this](const char* configuration) {
    Choose(Measurement().DBCombo2, QString::fromLatin1(configuration));
  };
  const auto memoryB = [this](bool shown) { Click(DisplayMode().omemb(shown ? 1 : 0)); };
  // Data > Save > Settings: the program writes a row of the main database's settings table.
  const auto saveSetting = [this] {
    mdi->MenuItem(QStringLiteral("mnussettings"))->trigger();
    auto* setting = Found<saveset>("saveset");
    setting->Text1->setText(QStringLiteral("before the hold"));
    Click(setting->Command1);
    ASSERT_EQ(FindWindow(QStringLiteral("saveset")), nullptr);
  };
  // Sample and memory B read in a hold without the attenuator's correction.
  const auto bothReadInAHold = [&] {
    memoryB(true);
    pick("Atten only");
    Hold();
    read("3");
  };
  // The analyzer's calculation on and a calculated trace, read in a hold without the attenuator's
  // correction beside the sample; then no longer shown, and the sample alone read with it.
  const auto calculatedReadInAHold = [&](int readMode, MouseUpCheck* detec::*view) {
    detec& panel = DisplayMode();
    if (!panel.Check7->isChecked()) Click(panel.Check7);  // "Calculation On"
    Click(panel.odet(readMode));
    pick("Atten only");
    Hold();
    read("3");
    Click(panel.*view);
    Release();
    read();
  };
  const struct {
    const char* name;
    std::function<void()> steps;  // after a read of "Cable only" while the file was free
    double samplePeakDbm;
    const char* lacks;  // as the message names them; null: nothing said
  } rows[] = {
      {"read in a hold, shown", [&] { pick("Atten only"); Hold(); read("3"); }, kCarrierDbm, "component 3"},
      {"read in a hold, not shown nor read since",
       [&] {
         bothReadInAHold();
         memoryB(false);
         Release();
         read();
       },
       kCarrierDbm + kAttenuatorDb, "component 3"},
      {"read again with its correction",
       [&] {
         bothReadInAHold();
         Release();
         read();
       },
       kCarrierDbm + kAttenuatorDb, nullptr},
      {"cleared since",
       [&] {
         bothReadInAHold();
         memoryB(false);
         pick("Cable only");
         mdi->Command4->click();  // "Erase"
         read();
       },
       kCarrierDbm + kCableDb, nullptr},
      {"a second component in the same hold",
       [&] {
         bothReadInAHold();
         memoryB(false);
         pick("Preamp only");
         read("4");
       },
       kCarrierDbm, "components 3 and 4"},
      {"points read before a write to another table, held right after",
       [&] {
         pick("Atten only");
         read();
         saveSetting();
         Hold();
         read();
       },
       kCarrierDbm + kAttenuatorDb, nullptr},
      {"points read before a write to another table, held after a read of another configuration",
       [&] {
         pick("Atten only");
         read();
         pick("Cable only");
         saveSetting();
         read();
         Hold();
         pick("Atten only");
         read();
       },
       kCarrierDbm + kAttenuatorDb, nullptr},
      {"Max. Hold read in a hold, not shown nor read since", [&] { calculatedReadInAHold(4, &detec::Check3); },
       kCarrierDbm + kAttenuatorDb, "component 3"},
      {"Average read in a hold, not shown nor read since", [&] { calculatedReadInAHold(3, &detec::Check2); },
       kCarrierDbm + kAttenuatorDb, "component 3"},
  };
  const auto savedWithout = [](const char* lacks, const QString& file) {
    return QStringLiteral("Measurement saved without the correction of loss/gain ") + QLatin1String(lacks) +
           QStringLiteral(" ( ") + file + QStringLiteral(" ): database is busy");
  };
  const QString title = QStringLiteral("Select Measurement");
  bool started = false;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (started) StartAgain();
    started = true;
    StartOnline();
    // Opening Autostore clears the traces; it is started after the save.
    autost* store = &OpenAutostore();
    if (!Measurement().Check1->isChecked()) Click(Measurement().Check1);  // "Correction On"
    pick("Cable only");
    read();
    row.steps();
    EXPECT_NEAR(SamplePeakDbm(), row.samplePeakDbm, 0.4);

    const QString file = dir.filePath(QStringLiteral("saved.mes"));
    prompts.ExpectSaveFileDialog(title, file);
    if (row.lacks) prompts.ExpectMessageBox(savedWithout(row.lacks, file), title, platform::MsgBoxResult::Ok);
    mdi->MenuItem(QStringLiteral("mnusmeasurement"))->trigger();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();

    // An Autostore store of the same traces, the shown ones read on by Auto mode: its file lacks
    // the same.
    if (row.lacks) {
      prompts.ExpectMessageBox(savedWithout(row.lacks, AutoSaveFileName()), QStringLiteral("Auto Save"),
                               platform::MsgBoxResult::Ok);
    }
    store->Command2->click();  // "Start"
    Timer1Ticks(6);
    EXPECT_EQ(AutoStoreState.AutoSaveCounter, 1);
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    store->Command3->click();  // "E&xit"
  }
}
