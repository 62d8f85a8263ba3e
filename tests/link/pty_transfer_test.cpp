// Trace blocks over the termios port: the emulator serves a pseudo-terminal from a thread of the
// test and sends its bytes no faster than the line's byte time, so they come in the small
// bursts a real port delivers. Faults of the unit must end the read as they do on any port.
#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <thread>

#include "core/records/records.h"
#include "emulator/analyzer.h"
#include "emulator/emulator_port.h"
#include "emulator/pty_link.h"
#include "link/analyzer_commands.h"
#include "link/serial_transport.h"
#include "link/trace_conversion.h"
#include "link/trace_reading.h"
#include "link/trace_transfer.h"
#include "platform/program_folder.h"
#include "support/scripted_prompts_fixture.h"

namespace {

struct BlockCase {
  const char* name;
  std::function<void(emulator::Faults&)> fault;
  QString message;  // "Serial - Error" text; empty: the block is taken
};

}  // namespace

class PtyTransfer : public ScriptedPromptsTest {
 protected:
  void SetUp() override {
    ScriptedPromptsTest::SetUp();
    emulator::UninstallInProcess();  // the termios port
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir("dev"));
    platform::SetProgramFolder(folder.path());
    ResetRecords();
  }
  void TearDown() override {
    StopUnit();
    ResetRecords();
    platform::SetProgramFolder(QString());
    ScriptedPromptsTest::TearDown();
  }

  // Powers a unit at 115200 baud on COM2 and opens the port to it, online.
  void StartUnit(const std::function<void(emulator::Faults&)>& fault) {
    emulator::AnalyzerConfig config;
    config.baud = 115200;
    config.paceByBaud = true;
    config.keepTranscript = false;
    config.spectrum.carriers.push_back({100.0, -40.0});
    unit = std::make_unique<emulator::Analyzer>(config);
    if (fault) fault(unit->GetFaults());
    link.reset();  // its link path goes with it
    link = std::make_unique<emulator::PtyLink>();
    std::string error;
    ASSERT_TRUE(link->Open(folder.filePath("dev/com2").toStdString(), error)) << error;
    stop = 0;
    server = std::thread([this] { emulator::ServeLink(*unit, *link, stop, nullptr); });
    LinkState.ComPort = 2;
    LinkState.BaudRate = 115200;
    LinkState.SerialTimeout = 1;
    OpenComPort();
    ASSERT_TRUE(ComPortIsOpen());
    LinkState.Online = 1;
    LinkState.UnitModel = QStringLiteral("7340");
    LinkState.FirmwareVersion = QStringLiteral("1.63");
  }
  void StopUnit() {
    stop = 1;
    if (server.joinable()) server.join();
  }

  QTemporaryDir folder;
  std::unique_ptr<emulator::Analyzer> unit;
  std::unique_ptr<emulator::PtyLink> link;
  volatile std::sig_atomic_t stop = 0;
  std::thread server;
};

TEST_F(PtyTransfer, BlocksArriveWholeOrFailAsOnAnyPort) {
  const BlockCase cases[] = {
      {"clean block", nullptr, QString()},
      {"two bad sums, then a good block", [](emulator::Faults& f) { f.badChecksums = 2; }, QString()},
      {"block cut off after 1000 bytes",
       [](emulator::Faults& f) {
         f.truncatedBlocks = 1;
         f.truncateAfterBytes = 1000;
       },
       QStringLiteral(" Sample read error (#bm1)")},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartUnit(c.fault);
    if (!c.message.isEmpty()) prompts.ExpectMessageBox(c.message, QStringLiteral("Serial - Error"), platform::MsgBoxResult::Ok);
    TraceStore.TracePoints = 2001;
    ReadTrace();
    StopUnit();
    EXPECT_EQ(LinkState.Online, c.message.isEmpty() ? 1 : 0);
    if (c.message.isEmpty()) {
      // Every level byte in its place: the burst boundaries lose or shift nothing. The read
      // converted the block; the unit's own bytes converted alike must give the same trace.
      const TraceArray got = TraceStore.RawTrace;
      const std::vector<uint8_t> levels = unit->TraceBytes(0);
      for (int i = 1; i <= TraceStore.TracePoints; ++i) TraceStore.RawTrace[size_t(i)] = levels[size_t(i - 1)];
      ConvertRawTrace();
      int wrong = 0;
      for (int i = 1; i <= TraceStore.TracePoints; ++i) wrong += got[size_t(i)] != TraceStore.RawTrace[size_t(i)];
      EXPECT_EQ(wrong, 0);
    } else {
      EXPECT_EQ(TraceStore.RawTrace[1001], 0) << "nothing taken beyond the cut";
    }
    ResetRecords();
    ExpectPromptsSatisfied(prompts);
  }
}

// A unit of firmware above 1.04 sends its zero-span block unasked after "#ss1": when the stepped
// read starts, the block is already arriving. Discarding what is not yet sent before it must not
// drop any of it.
TEST_F(PtyTransfer, StepBlockAlreadyArrivingIsTakenWhole) {
  StartUnit(nullptr);
  unit->MutableSettings().centerMHz = 123.5;
  unit->MutableSettings().spanMHz = 0;
  SendSs1();
  ASSERT_EQ(LinkState.LinkError, 0);
  ASSERT_TRUE(WaitSerialBytes(100));
  ReadStepData();
  StopUnit();
  EXPECT_EQ(LinkState.Online, 1);
  const std::vector<uint8_t> levels = unit->TraceBytes(0);
  int wrong = 0;
  for (int i = 1; i <= 2001; ++i) wrong += TraceStore.RawTrace[size_t(i)] != levels[size_t(i - 1)];
  EXPECT_EQ(wrong, 0);
  EXPECT_FLOAT_EQ(AnalyzerSettings.CenterFreq, 123.5f);
  ExpectPromptsSatisfied(prompts);
}
