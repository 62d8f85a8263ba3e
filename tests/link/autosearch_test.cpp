// The automatic port search and the serial-port setup dialog.
#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QRadioButton>

#include "core/records/records.h"
#include "link/boxcom.h"
#include "link/serial_transport.h"
#include "link/unit_connection.h"
#include "link_fixture.h"

namespace {

const QString kFoundAtCom3 = QStringLiteral("Unit found at port:  3   Baud:  38400");

void ProcessDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

using Autosearch = LinkTest;

TEST_F(Autosearch, FindsTheUnitOnCom3) {
  struct Case {
    const char* name;
    bool otherPortsOpen;
    int16_t onlineBefore;
  };
  const std::vector<Case> cases = {
      {"other ports silent", true, 0},
      // Ports that cannot be opened while the link was online before do not count as found.
      {"other ports missing, online before", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRecords();
    Plug({}, {.unitPort = 3, .otherPortsOpen = c.otherPortsOpen});
    LinkState.BaudRate = 38400;
    LinkState.Online = c.onlineBefore;
    boxcom* dialog = ShowBoxcom();
    prompts.ExpectMessageBox(kFoundAtCom3, QStringLiteral("Autosearch"), platform::MsgBoxResult::Ok);
    dialog->Command1->click();
    EXPECT_EQ(LinkState.ComPort, 3);
    EXPECT_EQ(LinkState.Online, 1);
    EXPECT_EQ(LinkState.AutosearchActive, 0);
    EXPECT_EQ(LinkState.Busy, 0);
    EXPECT_EQ(unit->UnitBaud(), 38400);
    EXPECT_EQ(window.caption, QStringLiteral("Quarnel - V1.53       Unit:7340       Firmware:1.63"));
    ProcessDeletes();
    EXPECT_EQ(OpenBoxcom(), nullptr);
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
  }
}

// The unit found is reported while the search still runs; the user may close the dialog
// meanwhile. The search then ends without touching the deleted dialog.
TEST_F(Autosearch, DialogClosedWhileTheFoundUnitIsReported) {
  Plug({}, {.unitPort = 3, .otherPortsOpen = true});
  LinkState.BaudRate = 38400;
  QPointer<boxcom> dialog = ShowBoxcom();
  prompts.ExpectMessageBox(kFoundAtCom3, QStringLiteral("Autosearch"), platform::MsgBoxResult::Ok, [&] {
    dialog->close();
    ProcessDeletes();
  });
  dialog->Command1->click();
  ExpectPromptsSatisfied(prompts);
  EXPECT_TRUE(dialog.isNull());
  EXPECT_EQ(LinkState.Online, 1);
  EXPECT_EQ(LinkState.ComPort, 3);
  EXPECT_EQ(OpenBoxcom(), nullptr);
}

TEST_F(Autosearch, AUnitWhoseConnectionFailsIsNotFound) {
  // The unit on COM3 identifies but never locks its front panel.
  Plug({}, {.unitPort = 3, .otherPortsOpen = true});
  unit->GetFaults().wrongReplies = 3;
  LinkState.ComPort = 2;
  boxcom* dialog = ShowBoxcom();
  ExpectSerialError(QStringLiteral("Unit not found"));
  dialog->Command1->click();
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_EQ(LinkState.LinkError, 1);
  EXPECT_EQ(LinkState.AutosearchActive, 0);
  EXPECT_EQ(LinkState.Busy, 0);
  EXPECT_EQ(LinkState.ComPort, 2);  // the configured port again
  EXPECT_EQ(prompts.shown().size(), 1u);
  ProcessDeletes();
  ASSERT_EQ(OpenBoxcom(), dialog);  // stays open with its ticks
  EXPECT_TRUE(dialog->port(2)->isChecked());
  delete dialog;
}

TEST_F(Autosearch, FailuresDuringTheSearchAreSilentButLatched) {
  Plug();
  LinkState.Online = 1;
  LinkState.AutosearchActive = 1;
  LinkState.LinkErrorText = QStringLiteral("x");
  ReportSerialError();
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_EQ(LinkState.LinkError, 1);
  EXPECT_TRUE(prompts.shown().empty());
}

// The search shows where it is looking, keeps the windows responsive and stops on Cancel.
TEST_F(Autosearch, ShowsThePortAndRateTriedAndStopsOnCancel) {
  Plug({}, {.unitPort = 3, .otherPortsOpen = true});
  LinkState.ComPort = 2;
  LinkState.BaudRate = 38400;
  QStringList tried;
  int cancelAtTry = 0;
  // Every few window-event slices the test looks at the progress, as a user would.
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    QProgressDialog* progress = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "AutosearchProgress") progress = static_cast<QProgressDialog*>(w);
    if (!progress || !progress->isVisible()) return;
    if (tried.isEmpty() || tried.back() != progress->labelText()) tried << progress->labelText();
    if (cancelAtTry > 0 && tried.size() >= cancelAtTry)
      if (auto* cancel = progress->findChild<QPushButton*>()) cancel->click();
  });
  watcher.start(0);

  // Not cancelled: the unit on COM3 is found, and the progress named each port and rate tried.
  prompts.ExpectMessageBox(QStringLiteral("Unit found at port:  3   Baud:  38400"), QStringLiteral("Autosearch"),
                           platform::MsgBoxResult::Ok, [] {
                             // Said while the search still runs.
                             EXPECT_EQ(LinkState.AutosearchActive, 1);
                             EXPECT_EQ(LinkState.ComPort, 3);
                           });
  AutosearchUnit();
  ExpectPromptsSatisfied(prompts);
  prompts.Clear();
  EXPECT_EQ(LinkState.Online, 1);
  ASSERT_GE(tried.size(), 7);
  EXPECT_EQ(tried.front().toStdString(), "Searching the analyzer: COM1 at 38400 baud");
  EXPECT_TRUE(tried.contains(QStringLiteral("Searching the analyzer: COM1 at 4800 baud")));
  EXPECT_TRUE(tried.contains(QStringLiteral("Searching the analyzer: COM2 at 115200 baud")));
  EXPECT_TRUE(tried.back().startsWith(QStringLiteral("Searching the analyzer: COM3 at "))) << tried.back().toStdString();

  // Cancelled while COM1 is tried: nothing more is tried or said, the configured port stays.
  DisconnectUnit();
  LinkState.ComPort = 2;
  tried.clear();
  cancelAtTry = 2;
  const double start = clock.MonotonicSeconds();
  AutosearchUnit();
  EXPECT_TRUE(prompts.shown().empty());
  EXPECT_EQ(tried.size(), 2);
  for (const QString& text : tried) EXPECT_TRUE(text.contains("COM1")) << text.toStdString();
  EXPECT_LT(clock.MonotonicSeconds() - start, 2 * LinkState.SerialTimeout + 1.0);
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_EQ(LinkState.ComPort, 2);
  EXPECT_EQ(LinkState.AutosearchActive, 0);
  EXPECT_EQ(LinkState.Busy, 0);
}

using Boxcom = LinkTest;

TEST_F(Boxcom, TicksThePortAndRateInUse) {
  struct Case {
    int16_t port;
    int32_t baud;
    int portTicked;  // 0: none
    int baudTicked;
  };
  for (const Case& c : {Case{2, 19200, 2, 3}, Case{4, 115200, 4, 5}, Case{5, 1200, 0, 0}}) {
    LinkState.ComPort = c.port;
    LinkState.BaudRate = c.baud;
    boxcom* dialog = ShowBoxcom();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Serial port setup"));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(dialog->port(i)->isChecked(), i == c.portTicked) << i;
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(dialog->baud(i)->isChecked(), i == c.baudTicked) << i;
    delete dialog;
  }
  boxcom* dialog = ShowBoxcom();
  const QStringList bauds = {"4800", "9600", "19200", "38400", "115200"};
  for (QRadioButton* b : dialog->findChildren<QRadioButton*>("baud")) {
    EXPECT_EQ(b->text(), bauds.at(b->property("index").toInt() - 1));
  }
  EXPECT_EQ(dialog->findChildren<QRadioButton*>("port").size(), 4);
  EXPECT_EQ(dialog->findChild<QGroupBox*>("Frame1")->title(), QStringLiteral("Port:"));
  EXPECT_EQ(dialog->findChild<QGroupBox*>("Frame2")->title(), QStringLiteral("Baudrate:"));
  EXPECT_EQ(dialog->findChild<QPushButton*>("cbok")->text(), QStringLiteral("&Ok"));
  EXPECT_EQ(dialog->findChild<QPushButton*>("cbabbruch")->text(), QStringLiteral("E&xit"));
  EXPECT_EQ(dialog->findChild<QPushButton*>("Command1")->text(), QStringLiteral("Autosearch"));
  delete dialog;
}

TEST_F(Boxcom, OkReleasesTheUnitAndConnectsWithTheChoice) {
  Plug({}, {.unitPort = 3, .otherPortsOpen = false});
  LinkState.ComPort = 3;
  ConnectUnit();
  ASSERT_EQ(LinkState.Online, 1);
  unit->ClearLog();
  boxcom* dialog = ShowBoxcom();
  dialog->baud(4)->setChecked(true);
  dialog->cbok->click();
  // The unit still runs at 19200: found by the fallback and switched to 38400.
  EXPECT_EQ(WireText(*unit),
            "19200:#kl0| x38400:## x4800:## x9600:## 19200:#RK| 19200:#br38400| 38400:#kl1| 38400:#RK| 38400:#VN| 38400:#cr|");
  EXPECT_EQ(LinkState.BaudRate, 38400);
  EXPECT_EQ(LinkState.ComPort, 3);
  EXPECT_EQ(LinkState.Online, 1);
  EXPECT_EQ(LinkState.Busy, 0);
  ProcessDeletes();
  EXPECT_EQ(OpenBoxcom(), nullptr);
}

TEST_F(Boxcom, OkWithAPortThatFailsStillClosesAndKeepsTheChoice) {
  Plug({}, {.unitPort = 2, .otherPortsOpen = false});
  boxcom* dialog = ShowBoxcom();
  dialog->port(4)->setChecked(true);
  dialog->baud(1)->setChecked(true);
  ExpectSerialError(QStringLiteral(" Can not open com. port"));
  dialog->cbok->click();
  EXPECT_EQ(LinkState.ComPort, 4);
  EXPECT_EQ(LinkState.BaudRate, 4800);
  EXPECT_EQ(LinkState.Online, 0);
  ProcessDeletes();
  EXPECT_EQ(OpenBoxcom(), nullptr);
}

TEST_F(Boxcom, ExitChangesNothing) {
  Plug();
  boxcom* dialog = ShowBoxcom();
  dialog->port(1)->setChecked(true);
  dialog->baud(5)->setChecked(true);
  dialog->cbabbruch->click();
  EXPECT_EQ(LinkState.ComPort, 2);
  EXPECT_EQ(LinkState.BaudRate, 19200);
  EXPECT_TRUE(unit->Wire().empty());
  ProcessDeletes();
  EXPECT_EQ(OpenBoxcom(), nullptr);
}

// "&Ok" connects; the user may close the dialog while the unit is not ready yet and the ready
// wait lets window events run. The click then ends without touching the deleted dialog.
TEST_F(Boxcom, ClosedWhileOkWaitsForTheUnit) {
  emulator::AnalyzerConfig config;
  config.busySeconds = 10;
  Plug(config);
  QPointer<boxcom> dialog = ShowBoxcom();
  bool closed = false;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (!dialog || closed || LinkState.ReadyWaitActive != 1) return;
    closed = true;
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  });
  closer.start(0);
  dialog->cbok->click();
  EXPECT_TRUE(closed);
  EXPECT_TRUE(dialog.isNull());
  EXPECT_EQ(LinkState.Online, 1);
  EXPECT_EQ(LinkState.Busy, 0);
  EXPECT_EQ(OpenBoxcom(), nullptr);
}
