// Commands against the unit's echo, the "RD" handshake, reply lines, byte waits and the report.
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <functional>

#include "core/busy.h"
#include "core/records/records.h"
#include "link/link_exchange.h"
#include "link/serial_transport.h"
#include "link/transmission_monitor.h"
#include "link_fixture.h"

namespace {

// Selects the sender: Set uses SendCommand, Echoed uses SendEchoed and Query uses QueryUnit.
enum class Op { Set, Echoed, Query };

struct FaultCase {
  const char* name;
  Op op;
  QString command;
  std::function<void(emulator::Analyzer&)> inject;
  std::string wire;  // bytes the unit heard, carriage returns as "|"
  QString message;   // "Serial - Error" text; empty: no box
  QString replyLine;
  // Bounds on the test clock's seconds. By default a case must finish within half a second.
  double minElapsed = 0;
  double maxElapsed = 0.5;
};

// Turns carriage returns into "|" so that wire bytes can be compared with one-line expectations.
std::string Printable(const std::string& bytes) {
  std::string out = bytes;
  for (char& c : out) {
    if (c == '\r') c = '|';
  }
  return out;
}

const QString kCr(QChar(13));

}  // namespace

using Transport = LinkTest;

TEST_F(Transport, EchoAndReadyFaultsAgainstTheWire) {
  // Worked cases: only the first comma becomes a point, so "#cf1,2,3" is sent as "#cf1.2,3". A
  // lost echo costs a 4 s wait before the resend, and two lost echoes cost 8 s and fail. Three
  // missing replies take 3 x 4 = 12 s. A reply arriving at exactly 4.0 s is still accepted, but
  // one at 4.01 s is not. An unterminated reply is cut to kMaxReplyLength characters.
  const std::vector<FaultCase> cases = {
      {"clean set", Op::Set, "#vf1", nullptr, "#vf1|", "", "RD"},
      {"first comma to a point", Op::Set, "#cf0500,000", nullptr, "#cf0500.000|", "", "RD"},
      {"second comma kept", Op::Echoed, "#cf1,2,3", nullptr, "#cf1.2,3|", "", ""},
      {"carriage return not doubled on a resend", Op::Set, "#vf1" + kCr,
       [](emulator::Analyzer& u) { u.GetFaults().wrongReplies = 1; }, "#vf1|#vf1|", "", "RD"},
      {"wrong echo on the third character restarts from the first", Op::Set, "#vf1",
       [](emulator::Analyzer& u) {
         // The first two characters echo correctly, and the third comes back wrong.
         u.GetFaults().echoFaultDelay = 2;
         u.GetFaults().wrongEchoes = 1;
       },
       "#vf#vf1|", "", "RD"},
      {"wrong echo in both passes", Op::Set, "#vf1",
       [](emulator::Analyzer& u) {
         u.GetFaults().echoFaultDelay = 2;
         u.GetFaults().wrongEchoes = 2;
       },
       "#vf#", " Data send error ( #vf1 )", ""},
      {"lost echo waits out the limit and resends", Op::Set, "#vf1",
       [](emulator::Analyzer& u) { u.GetFaults().lostEchoes = 1; }, "##vf1|", "", "RD", 4.0, 4.1},
      {"two lost echoes", Op::Echoed, "#ss1",
       [](emulator::Analyzer& u) { u.GetFaults().lostEchoes = 2; }, "##", " Data send error ( #ss1 )", "",
       8.0, 8.1},
      {"three wrong replies", Op::Set, "#vf1",
       [](emulator::Analyzer& u) { u.GetFaults().wrongReplies = 3; }, "#vf1|#vf1|#vf1|",
       " Data read error ( #vf1" + kCr + " )", "ER"},
      {"three missing replies", Op::Set, "#vf1",
       [](emulator::Analyzer& u) { u.GetFaults().silentCommands = 3; }, "#vf1|#vf1|#vf1|",
       " Data read error ( #vf1" + kCr + " )", "", 12.0, 12.1},
      {"a reply streaming without carriage return ends at the cap", Op::Set, "#vf1",
       [](emulator::Analyzer& u) {
         // Every reply is 5000 characters without a carriage return, so it can end only at the
         // length cap.
         u.GetFaults().wrongReplies = 3;
         u.GetFaults().unterminatedReplies = 3;
         u.GetFaults().wrongReplyText = std::string(5000, 'x');
       },
       "#vf1|#vf1|#vf1|", " Data read error ( #vf1" + kCr + " )", QString(kMaxReplyLength, QLatin1Char('x'))},
      {"query answered", Op::Query, "#vf", nullptr, "#vf|", "", "vf0"},
      {"query not answered", Op::Query, "#vf",
       [](emulator::Analyzer& u) { u.GetFaults().silentCommands = 1; }, "#vf|",
       " Data read error ( #vf" + kCr + " )", "", 4.0, 4.1},
      {"query reply without carriage return", Op::Query, "#vf",
       [](emulator::Analyzer& u) { u.GetFaults().unterminatedReplies = 1; }, "#vf|",
       " Data read error ( #vf" + kCr + " )", "vf0", 4.0, 4.1},
      {"reply exactly at the limit is accepted", Op::Query, "#vf",
       [](emulator::Analyzer& u) { u.Config().commandSeconds = 4.0; }, "#vf|", "", "vf0", 4.0, 4.0},
      {"reply just after the limit is not", Op::Query, "#vf",
       [](emulator::Analyzer& u) { u.Config().commandSeconds = 4.01; }, "#vf|",
       " Data read error ( #vf" + kCr + " )", "", 4.0, 4.01},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh record set and unit per case keep one case's faults and latch from leaking into the
    // next.
    ResetRecords();
    Plug();
    GoOnline();
    if (c.inject) c.inject(*unit);
    if (!c.message.isEmpty()) ExpectSerialError(c.message);
    LinkState.CommandLine = c.command;
    // Elapsed time is measured on the test clock, so the 4, 8 and 12 second waits run without real
    // delay.
    const double start = clock.MonotonicSeconds();
    switch (c.op) {
      case Op::Set: SendCommand(); break;
      case Op::Echoed: SendEchoed(); break;
      case Op::Query: QueryUnit(); break;
    }
    const double elapsed = clock.MonotonicSeconds() - start;
    EXPECT_EQ(Printable(unit->Received()), c.wire);
    const bool failed = !c.message.isEmpty();
    EXPECT_EQ(LinkState.LinkError, failed ? 1 : 0);
    EXPECT_EQ(LinkState.Online, failed ? 0 : 1);
    EXPECT_EQ(window.rm, failed ? 0 : -1);
    // RdAttempt is back at 0 after every send, whether it failed or not.
    EXPECT_EQ(LinkState.RdAttempt, 0);
    // Echoed cases carry an empty replyLine and are not compared.
    if (c.op != Op::Echoed) {
      EXPECT_EQ(LinkState.ReplyLine, c.replyLine);
    }
    EXPECT_GE(elapsed, c.minElapsed);
    EXPECT_LE(elapsed, c.maxElapsed);
    ExpectPromptsSatisfied(prompts);
    // Prompt expectations and the window log are cleared for the next case.
    prompts.Clear();
    window = WindowLog{};
  }
}

TEST_F(Transport, CommandLineKeepsItsSendingForm) {
  GoOnline();
  LinkState.CommandLine = QStringLiteral("#cf0500,000");
  SendCommand();
  // CommandLine is rewritten in place to its sending form: the comma becomes a point and a
  // carriage return is added.
  EXPECT_EQ(LinkState.CommandLine, QStringLiteral("#cf0500.000") + kCr);
  EXPECT_EQ(unit->Settings().centerMHz, 500.0);
}

TEST_F(Transport, NothingIsSentOfflineOrOnAClosedPort) {
  GoOnline();
  LinkState.Online = 0;
  LinkState.ReplyLine = QStringLiteral("old");
  LinkState.CommandLine = QStringLiteral("#vf");
  // Offline, the query neither sends anything nor changes ReplyLine or CommandLine.
  QueryUnit();
  EXPECT_EQ(LinkState.ReplyLine, QStringLiteral("old"));
  EXPECT_EQ(LinkState.CommandLine, QStringLiteral("#vf"));

  LinkState.Online = 1;
  LinkState.Comm1->Close();
  LinkState.CommandLine = QStringLiteral("#vf1");
  SendCommand();
  SendEchoed();
  // On a closed port, set and echoed sends raise no error and leave CommandLine unchanged.
  EXPECT_EQ(LinkState.LinkError, 0);
  EXPECT_EQ(LinkState.CommandLine, QStringLiteral("#vf1"));

  // The query on the closed port, unlike the two sends, reports a read error.
  ExpectSerialError(QStringLiteral(" Data read error ( #vf )"));
  LinkState.CommandLine = QStringLiteral("#vf");
  QueryUnit();
  EXPECT_EQ(LinkState.LinkError, 1);
  EXPECT_TRUE(unit->Received().empty());
}

TEST_F(Transport, OneBoxForAChainOfFailures) {
  GoOnline();
  unit->GetFaults().dead = true;
  ExpectSerialError(QStringLiteral(" Data send error ( #vf1 )"));
  LinkState.CommandLine = QStringLiteral("#vf1");
  SendCommand();
  EXPECT_EQ(LinkState.LinkError, 1);
  // Further reports while latched change nothing.
  LinkState.LinkErrorText = QStringLiteral("another");
  LinkState.Online = 1;
  // The report comes while LinkError is still 1. It changes nothing: Online stays 1 and no second
  // box appears.
  ReportSerialError();
  EXPECT_EQ(LinkState.Online, 1);
  EXPECT_EQ(prompts.shown().size(), 1u);
}

TEST_F(Transport, ReportIsOfflineAndLatchedWhileItsBoxIsOpen) {
  GoOnline();
  LinkState.AutoFlag = 1;
  // A run's stop request belongs to the run: the failure of its link leaves it asked.
  EmcRunState.StopRequested = 1;
  // Busy is turned on so that the report's switching it off can be observed.
  BusyOn();
  unit->GetFaults().silentCommands = 1;
  prompts.ExpectMessageBox(QStringLiteral(" Data read error ( #vf\r )"), QStringLiteral("Serial - Error"),
                           platform::MsgBoxResult::Ok, [this] {
                             EXPECT_EQ(LinkState.Online, 0);
                             EXPECT_EQ(LinkState.LinkError, 1);
                             EXPECT_EQ(LinkState.AutoFlag, 0);
                             // The run's stop request survives the link failure.
                             EXPECT_EQ(EmcRunState.StopRequested, 1);
                             EXPECT_EQ(LinkState.Busy, 0);
                             EXPECT_EQ(window.rm, 0);
                             EXPECT_EQ(window.autoCheck, 0);
                             // A handler running now may not start another exchange.
                             EXPECT_TRUE(LinkExchangeRunning());
                             // Constructing a second exchange while one is alive yields one that
                             // tests false.
                             LinkExchange second;
                             EXPECT_FALSE(second);
                           });
  // The exchange is held across the whole query, so the box handler's nested exchange is refused.
  LinkExchange exchange;
  ASSERT_TRUE(exchange);
  LinkState.CommandLine = QStringLiteral("#vf");
  QueryUnit();
  EXPECT_TRUE(LinkState.Comm1->IsOpen());  // the port stays open
}

TEST_F(Transport, ATimeoutAfterAFailedSetCommandIsStillReported) {
  GoOnline();
  unit->GetFaults().wrongEchoes = 2;
  ExpectSerialError(QStringLiteral(" Data send error ( #vf1 )"));
  LinkState.CommandLine = QStringLiteral("#vf1");
  SendCommand();
  // RdAttempt is back at 0 after the failed set.
  EXPECT_EQ(LinkState.RdAttempt, 0);
  // A later reply read (as the trace transfer makes) that times out reports.
  ExpectSerialError(QStringLiteral(" Data read error ( #bm1 )"));
  LinkState.CommandLine = QStringLiteral("#bm1");
  // A reply read that times out after the failed set still shows its own box and leaves LinkError
  // at 1.
  ReadReply();
  EXPECT_EQ(LinkState.LinkError, 1);
}

TEST_F(Transport, WaitingForSeveralBytesAndReadingThem) {
  GoOnline();
  LinkState.CommandLine = QStringLiteral("#RK");
  SendEchoed();
  // Five bytes wait, so asking for six fails.
  ASSERT_TRUE(WaitSerialBytes(5));  // "7340" and its carriage return
  EXPECT_FALSE(WaitSerialBytes(6));
  EXPECT_EQ(ReadSerialChar(), QStringLiteral("7"));
  // ReadSerialByte returns the raw byte and also leaves it in both SerialInBytes and SerialInBuf.
  EXPECT_EQ(ReadSerialByte(), '3');
  EXPECT_EQ(LinkState.SerialInBytes, QByteArray("3"));
  EXPECT_EQ(LinkState.SerialInBuf, QStringLiteral("3"));
}

TEST_F(Transport, PortThatCannotBeOpened) {
  // The unit sits on port 2, and every other port refuses to open.
  Plug({}, {.unitPort = 2, .otherPortsOpen = false});
  LinkState.ComPort = 3;
  ExpectSerialError(QStringLiteral(" Can not open com. port"));
  OpenComPort();
  EXPECT_EQ(LinkState.LinkError, 1);
  LinkState.ComPort = 2;
  // A successful open clears the error set by the failed one.
  OpenComPort();
  EXPECT_EQ(LinkState.LinkError, 0);
  EXPECT_TRUE(LinkState.Comm1->IsOpen());
}

TEST_F(Transport, MonitorShowsTheTraffic) {
  GoOnline();
  unit->MutableSettings().videoFilter = 1;
  LinkState.ShowTransmission = 1;
  LinkState.CommandLine = QStringLiteral("#vf");
  QueryUnit();
  Tr* tr = OpenTransmissionMonitor();
  ASSERT_NE(tr, nullptr);
  EXPECT_TRUE(tr->isVisible());
  EXPECT_EQ(tr->windowTitle(), QStringLiteral("Transmission"));
  EXPECT_EQ(tr->findChild<QLabel*>("Label1")->text(), QStringLiteral("Send"));
  EXPECT_EQ(tr->findChild<QLabel*>("Label2")->text(), QStringLiteral("Receive"));
  EXPECT_EQ(tr->findChild<QLabel*>("Label3")->text(), QStringLiteral("#vf\r"));
  EXPECT_EQ(tr->findChild<QLabel*>("Label4")->text(), QStringLiteral("vf1\r"));
  // Label5 lists the reply characters as decimal codes.
  EXPECT_EQ(tr->findChild<QLabel*>("Label5")->text(), QStringLiteral(" 118; 102; 49; 13;"));

  // Closed by the user, it comes back with the next write; off, it is not written.
  tr->close();
  // The closed window is deleted later, so pending deferred deletions are processed before
  // checking that it is gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(OpenTransmissionMonitor(), nullptr);
  LinkState.ShowTransmission = 0;
  LinkState.CommandLine = QStringLiteral("#vf");
  QueryUnit();
  EXPECT_EQ(OpenTransmissionMonitor(), nullptr);
  LinkState.ShowTransmission = 1;
  LinkState.CommandLine = QStringLiteral("#vf0");
  SendCommand();
  ASSERT_NE(OpenTransmissionMonitor(), nullptr);
  EXPECT_EQ(OpenTransmissionMonitor()->Label3->text(), QStringLiteral("#vf0\r"));
  EXPECT_EQ(OpenTransmissionMonitor()->Label4->text(), QStringLiteral("RD\r"));
  // A set command's reply is the "RD" handshake, shown here with its codes.
  EXPECT_EQ(OpenTransmissionMonitor()->Label5->text(), QStringLiteral(" 82; 68; 13;"));
  delete OpenTransmissionMonitor();
}
