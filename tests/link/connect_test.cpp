// Connecting: identify, baud fallback and switch, front panel lock, model, firmware, ready wait.
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "core/busy.h"
#include "core/records/records.h"
#include "link/link_exchange.h"
#include "link/ready_wait_progress.h"
#include "link/serial_transport.h"
#include "link/setting_sequences.h"
#include "link/unit_connection.h"
#include "link_fixture.h"

namespace {

int Count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

struct ConnectCase {
  int unitBaud;
  int32_t configuredBaud;
  const char* model;
  int firmware;          // hundredths
  double busySeconds;    // after power-on
  std::string wire;      // WireText
  const char* caption;
  int toolbox;
  int readyPolls;
};

// Runs `action` at the next event-processing point.
void AtNextEvents(std::function<void()> action) { QTimer::singleShot(0, qApp, std::move(action)); }

}  // namespace

using Connect = LinkTest;

TEST_F(Connect, MatrixOfRatesModelsAndFirmware) {
  const std::string tail19200 = "19200:#kl1| 19200:#RK| 19200:#VN|";
  const std::vector<ConnectCase> cases = {
      // The configured rate answers: no fallback, but the switch to the same rate is sent.
      {19200, 19200, "7340", 163, 0, "19200:#RK| 19200:#br19200| " + tail19200 + " 19200:#cr|",
       "Quarnel - V1.53       Unit:7340       Firmware:1.63", 0, 1},
      {19200, 19200, "7320", 164, 6,
       "19200:#RK| 19200:#br19200| " + tail19200 + " 19200:#cr| 19200:#cr| 19200:#cr|",
       "Quarnel - V1.53       Unit:7320       Firmware:1.64", 1, 3},
      {19200, 19200, "7340", 134, 0, "19200:#RK| 19200:#br19200| " + tail19200 + " 19200:#cr|",
       "Quarnel - V1.53       Unit:7340       Firmware:1.34", 0, 1},
      {19200, 19200, "7320", 133, 30, "19200:#RK| 19200:#br19200| " + tail19200,
       "Quarnel - V1.53       Unit:7320       Firmware:1.33", 0, 0},
      // A unit at 9600 while 19200 is configured: 19200 and 4800 fail, 9600 identifies, the
      // switch goes out at 9600 and the rest runs at 19200.
      {9600, 19200, "7340", 146, 0,
       "x19200:## x4800:## 9600:#RK| 9600:#br19200| " + tail19200 + " 19200:#cr|",
       "Quarnel - V1.53       Unit:7340       Firmware:1.46", 0, 1},
      // A unit at 115200 switched down to 38400.
      {115200, 38400, "7320", 105, 0,
       "x38400:## x4800:## x9600:## x19200:## x38400:## 115200:#RK| 115200:#br38400| "
       "38400:#kl1| 38400:#RK| 38400:#VN|",
       "Quarnel - V1.53       Unit:7320       Firmware:1.05", 0, 0},
      // A unit at 19200 switched up to 115200.
      {19200, 115200, "7340", 138, 0,
       "x115200:## x4800:## x9600:## 19200:#RK| 19200:#br115200| 115200:#kl1| 115200:#RK| "
       "115200:#VN| 115200:#cr|",
       "Quarnel - V1.53       Unit:7340       Firmware:1.38", 0, 1},
  };
  for (const ConnectCase& c : cases) {
    SCOPED_TRACE(c.caption);
    ResetRecords();
    window = WindowLog{};
    emulator::AnalyzerConfig config;
    config.baud = c.unitBaud;
    config.model = c.model;
    config.firmware = c.firmware;
    Plug(config);
    unit->SetBusyFor(c.busySeconds);
    LinkState.BaudRate = c.configuredBaud;
    ConnectUnit();
    EXPECT_EQ(WireText(*unit), c.wire);
    EXPECT_EQ(window.caption, QString::fromLatin1(c.caption));
    EXPECT_EQ(window.toolboxShown, c.toolbox);
    EXPECT_EQ(window.rm, 1);
    EXPECT_EQ(Count(Lines(), "#cr"), c.readyPolls);
    EXPECT_EQ(LinkState.Online, 1);
    EXPECT_EQ(LinkState.LinkError, 0);
    EXPECT_EQ(LinkState.Busy, 0);
    EXPECT_EQ(LinkState.UnitModel, QString::fromLatin1(c.model));
    EXPECT_EQ(LinkState.Comm1->Baud(), c.configuredBaud);
    EXPECT_EQ(unit->UnitBaud(), c.configuredBaud);
    EXPECT_TRUE(unit->PanelLocked());
  }
}

TEST_F(Connect, FirmwareAskedAgainWhileItHasNoNumber) {
  for (const int missing : {2, 3}) {
    SCOPED_TRACE(missing);
    ResetRecords();
    Plug();
    unit->GetFaults().vnWithoutNumber = missing;
    ConnectUnit();
    EXPECT_EQ(Count(Lines(), "#VN"), 3);
    EXPECT_EQ(LinkState.FirmwareVersion, missing == 3 ? QStringLiteral("0.00") : QStringLiteral("1.63"));
    EXPECT_EQ(LinkState.Online, 1);
  }
}

TEST_F(Connect, FirmwareWrittenWithTheLocaleDecimalComma) {
  Plug();
  DisplayState.DecimalChar = ',';
  ConnectUnit();
  EXPECT_EQ(LinkState.FirmwareVersion, QStringLiteral("1,63"));
  EXPECT_EQ(window.caption, QStringLiteral("Quarnel - V1.53       Unit:7340       Firmware:1,63"));
  EXPECT_EQ(Count(Lines(), "#cr"), 1);  // 1,63 is at least 1.34
}

TEST_F(Connect, NoUnitAnswers) {
  Plug();
  unit->GetFaults().dead = true;
  BusyOn();
  ExpectSerialError(QStringLiteral("Unit not found"));
  ConnectUnit();
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_EQ(LinkState.Busy, 0);
  EXPECT_TRUE(LinkState.Comm1->IsOpen());
  EXPECT_EQ(LinkState.Comm1->Baud(), 115200);
  // Each rate: the first character written twice and not echoed.
  EXPECT_EQ(WireText(*unit), "x19200:## x4800:## x9600:## x19200:## x38400:## x115200:##");
}

TEST_F(Connect, IdentifyReplyMissingIsReportedOnEveryAttempt) {
  // Heard at 19200 only: the configured attempt and the 19200 fallback each time out on the
  // reply; the last attempt (115200) fails silently on its echo, so the final message shows.
  Plug();
  unit->GetFaults().silentCommands = 2;
  ExpectSerialError(QStringLiteral(" Unit not found "));
  ExpectSerialError(QStringLiteral(" Unit not found "));
  ExpectSerialError(QStringLiteral("Unit not found"));
  ConnectUnit();
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_EQ(LinkState.LinkError, 1);
}

TEST_F(Connect, FailuresAfterIdentifyEndTheConnection) {
  struct Case {
    int echoedFirst;  // characters echoed before two are lost
    int wrongReplies;
    QString message;
    const char* lastLine;
    int lastLineCount;
  };
  // Echoed before: "#RK\r" 4, "#br19200\r" 9, "#kl1\r" 5, "#RK\r" 4.
  const std::vector<Case> cases = {
      {4, 0, QStringLiteral(" Data send error ( #br19200 )"), "#", 0},
      {0, 3, QStringLiteral(" Data read error ( #kl1\r )"), "#kl1", 3},
      {18, 0, QStringLiteral(" Data send error ( #RK )"), "#", 0},
      {22, 0, QStringLiteral(" Data send error ( #VN )"), "#", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    ResetRecords();
    window = WindowLog{};
    Plug();
    if (c.echoedFirst > 0 || c.wrongReplies == 0) {
      unit->GetFaults().echoFaultDelay = c.echoedFirst;
      unit->GetFaults().lostEchoes = 2;
    }
    unit->GetFaults().wrongReplies = c.wrongReplies;
    BusyOn();
    ExpectSerialError(c.message);
    ConnectUnit();
    EXPECT_EQ(LinkState.Online, 0);
    EXPECT_EQ(LinkState.LinkError, 1);
    EXPECT_EQ(LinkState.Busy, 0);
    EXPECT_TRUE(window.caption.isEmpty());
    EXPECT_EQ(window.rm, 0);
    if (c.lastLineCount > 0) {
      EXPECT_EQ(Count(Lines(), c.lastLine), c.lastLineCount);
    }
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
  }
}

TEST_F(Connect, ReadyWaitPollsUntilReady) {
  // Status counts down while busy; the progress shows 255 minus the status.
  Plug();
  unit->SetBusyFor(9);
  int progressSeen = -1;
  AtNextEvents([&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* p = qobject_cast<ReadyWaitProgress*>(w); p && p->isVisible()) progressSeen = p->value();
    }
  });
  ConnectUnit();
  // Polls at 1, 4, 7, 10 s after power-on.
  EXPECT_EQ(Count(Lines(), "#cr"), 4);
  EXPECT_GT(progressSeen, 0);
  EXPECT_LT(progressSeen, 255);
  EXPECT_EQ(LinkState.UnitStatus, 0);
  EXPECT_EQ(LinkState.ReadyWaitActive, 1);
  EXPECT_EQ(LinkState.Online, 1);
}

TEST_F(Connect, ReadyWaitEndsOnCancelOrStop) {
  struct Case {
    const char* name;
    std::function<void()> interrupt;
    int polls;
  };
  const std::vector<Case> cases = {
      {"cancelled by the user",
       [] {
         for (QWidget* w : QApplication::topLevelWidgets()) {
           auto* p = qobject_cast<ReadyWaitProgress*>(w);
           if (p && p->isVisible()) p->findChild<QPushButton*>()->click();
         }
       },
       1},
      // The Stop of an EMC run ends the wait after the current pause.
      {"stop requested", [] { EmcRunState.StopRequested = 1; }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRecords();
    Plug();
    unit->SetBusyFor(1000);
    AtNextEvents(c.interrupt);
    ConnectUnit();
    EXPECT_EQ(Count(Lines(), "#cr"), c.polls);
    EXPECT_EQ(LinkState.Online, 1);
    EXPECT_EQ(LinkState.Busy, 0);
    EXPECT_NE(LinkState.UnitStatus, 0);
  }
}

TEST_F(Connect, NoSecondExchangeDuringTheReadyWait) {
  Plug();
  unit->SetBusyFor(5);
  bool running = false;
  AtNextEvents([&] {
    running = LinkExchangeRunning();
    // A timer's read and a click on "RM" arrive while the wait lets events run.
    ReadAllSettings();
    ConnectUnit();
    DisconnectUnit();
  });
  ConnectUnit();
  EXPECT_TRUE(running);
  const std::vector<std::string> expected = {"#RK", "#br19200", "#kl1", "#RK", "#VN", "#cr", "#cr", "#cr"};
  EXPECT_EQ(Lines(), expected);
  EXPECT_FALSE(LinkExchangeRunning());
}

TEST_F(Connect, StatusWithoutItsCharacterIsReportedAfterFourPolls) {
  emulator::AnalyzerConfig config;
  config.firmware = 133;  // answers "#cr" with "ER"
  Plug(config);
  GoOnline(QStringLiteral("7340"), QStringLiteral("1.34"));
  ExpectSerialError(QStringLiteral(" Data read error ( #cr\r )"));
  WaitUnitReady();
  EXPECT_EQ(Count(Lines(), "#cr"), 4);
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_EQ(LinkState.Busy, 0);
}

TEST_F(Connect, DisconnectReleasesTheFrontPanel) {
  Plug();
  ConnectUnit();
  unit->ClearLog();
  DisconnectUnit();
  EXPECT_EQ(Lines(), std::vector<std::string>{"#kl0"});
  EXPECT_FALSE(unit->PanelLocked());
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_EQ(window.rm, 0);
  EXPECT_EQ(window.autoCheck, 0);
  EXPECT_EQ(window.caption, QStringLiteral("Quarnel - V1.53       Offline"));
  EXPECT_TRUE(LinkState.Comm1->IsOpen());

  // A failed release keeps the caption with unit and firmware; the report takes the link offline.
  ConnectUnit();
  unit->GetFaults().wrongReplies = 3;
  ExpectSerialError(QStringLiteral(" Data read error ( #kl0\r )"));
  DisconnectUnit();
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_EQ(window.caption, QStringLiteral("Quarnel - V1.53       Unit:7340       Firmware:1.63"));
  EXPECT_EQ(LinkState.Busy, 0);
}

TEST_F(Connect, DisconnectWithAClosedPortDoesNothing) {
  Plug();
  LinkState.Online = 1;
  DisconnectUnit();
  EXPECT_EQ(LinkState.Online, 1);
  EXPECT_EQ(LinkState.Busy, 0);
  EXPECT_TRUE(unit->Wire().empty());
  EXPECT_TRUE(window.caption.isEmpty());
}
