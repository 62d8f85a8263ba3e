// Trace blocks from the unit: requests, sums, retries, timeouts and the ready replies.
#include <QLabel>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/records/records.h"
#include "emulator/trace_block.h"
#include "link/analyzer_commands.h"
#include "link/serial_transport.h"
#include "link/trace_reading.h"
#include "link/trace_transfer.h"
#include "link/transmission_monitor.h"
#include "trace_fixture.h"

using Lines_t = std::vector<std::string>;

namespace {

// LevelCount of a unit byte at the emulator's power-on scale (reference line -10 dBm).
int Level(uint8_t raw) { return raw - 227 - 25; }

// A line that delivers prepared bytes and nothing else, for blocks the emulator never makes.
class ReplayPort : public platform::SerialPort {
 public:
  // Copies the bytes into a deque that ReadByte consumes from the front.
  explicit ReplayPort(std::string bytes) : bytes_(bytes.begin(), bytes.end()) {}
  // Opening always succeeds, whatever the port number.
  bool Open(int, int) override { return open_ = true; }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  bool SetBaud(int) override { return true; }
  int Baud() const override { return 9600; }
  bool Write(const std::string&) override { return true; }
  // Every unread byte counts as waiting at once.
  int BytesWaiting() override { return static_cast<int>(bytes_.size()); }
  int ReadByte() override {
    // Returns -1 when nothing is left to read.
    if (bytes_.empty()) return -1;
    // The cast to uint8_t makes bytes above 127 come back as 128 to 255 rather than as negative
    // values.
    const int byte = static_cast<uint8_t>(bytes_.front());
    bytes_.pop_front();
    return byte;
  }
  // With nothing buffered, the call sleeps the full timeout on the current clock. A replay that
  // has run out therefore times out just like a silent line.
  bool WaitForData(double timeout) override {
    if (!bytes_.empty()) return true;
    platform::CurrentClock().Sleep(timeout);
    return false;
  }
  // Flush discards every unread byte.
  void Flush() override { bytes_.clear(); }

 private:
  std::deque<char> bytes_;
  bool open_ = false;
};

}  // namespace

class TraceTransfer : public TraceTest {
 protected:
  void SetUp() override {
    TraceTest::SetUp();
    emulator::AnalyzerConfig config;
    config.spectrum.carriers.push_back({100.0, -40.0});
    Plug(config);
    GoOnline();
  }
  // Returns the level bytes that the emulated unit sends for the given view.
  std::vector<uint8_t> UnitTrace(int view = 0) { return unit->TraceBytes(view); }
};

TEST_F(TraceTransfer, AcceptedBlockAfterBadSums) {
  struct Case {
    int badSums;
    float center;
    int16_t span;
    float start, stop;
  };
  const std::vector<Case> cases = {
      {0, 500, 1000, 0, 1000}, {1, 123.5f, 0, 123.5f, 123.5f}, {2, 100, 10, 95, 105}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.badSums);
    unit->ClearLog();
    // Each bad sum costs one more "#bm1" before a good block is accepted.
    unit->GetFaults().badChecksums = c.badSums;
    AnalyzerSettings.CenterFreq = c.center;
    AnalyzerSettings.Span = c.span;
    AnalyzerSettings.RefLevel = 0;
    const std::vector<uint8_t> bytes = UnitTrace();
    ReadTrace();
    Lines_t expected = {"#rl", "#at"};
    expected.insert(expected.end(), c.badSums + 1, "#bm1");
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(LinkState.Online, 1);
    // RefLevel starts at 0 and ends at -20, so the read replaces it.
    EXPECT_FLOAT_EQ(AnalyzerSettings.RefLevel, -20);
    EXPECT_FLOAT_EQ(DisplayState.StartFreq, c.start);
    EXPECT_FLOAT_EQ(DisplayState.StopFreq, c.stop);
    // Each stored point is the unit byte minus 252, at 1-based index i for byte i - 1.
    for (int i = 1; i <= 2001; ++i) ASSERT_EQ(TraceStore.SampleTrace[i], Level(bytes[i - 1])) << i;
  }
}

TEST_F(TraceTransfer, ThirdBadSumIsReported) {
  const uint32_t sum = emulator::LevelSum(UnitTrace());
  unit->GetFaults().badChecksums = 3;
  // RK is the sum carried in the block, and WIN is the sum computed over the received levels. The
  // faulty blocks carry one more than the true sum.
  ExpectSerialError(QStringLiteral(" Sample read checksum error       RK: %1    WIN: %2").arg(sum + 1).arg(sum));
  ReadTrace();
  EXPECT_EQ(Lines(), (Lines_t{"#rl", "#at", "#bm1", "#bm1", "#bm1"}));
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_EQ(LinkState.LinkError, 1);
  // Nothing reaches SampleTrace, and GrafikMin keeps 1000, yet RawTrace holds the last block as
  // received.
  EXPECT_EQ(TraceStore.SampleTrace[201], 0);
  EXPECT_EQ(TraceStore.GrafikMin, 1000);
  EXPECT_EQ(TraceStore.RawTrace[201], UnitTrace()[200]);  // the third block, raw
  // Offline now: a further read sends nothing.
  unit->ClearLog();
  // With the link offline after the report, the next read sends no lines.
  ReadTrace();
  EXPECT_TRUE(Lines().empty());
}

TEST_F(TraceTransfer, TimeoutInsideTheBlock) {
  unit->GetFaults().truncatedBlocks = 1;
  // The block stops after 1000 of its bytes.
  unit->GetFaults().truncateAfterBytes = 1000;
  AnalyzerSettings.CenterFreq = 100;
  AnalyzerSettings.Span = 10;
  // These are earlier values that a failed block must leave in place.
  TraceStore.SampleTrace[5] = 17;
  TraceStore.GrafikMin = -200;
  TraceStore.GrafikMax = 0;
  ExpectSerialError(QStringLiteral(" Sample read error (#bm1)"));
  ReadTrace();
  EXPECT_EQ(Lines(), (Lines_t{"#rl", "#at", "#bm1"}));
  EXPECT_EQ(LinkState.Online, 0);
  // Even points that arrived before the cut, such as point 5, are not stored.
  EXPECT_EQ(TraceStore.SampleTrace[5], 17);
  EXPECT_EQ(TraceStore.SampleTrace[1000], 0);
  EXPECT_EQ(TraceStore.GrafikMin, -200);
  EXPECT_EQ(TraceStore.GrafikMax, 0);
  // The traces kept keep their frequency range.
  EXPECT_FLOAT_EQ(DisplayState.StartFreq, 0);
  EXPECT_FLOAT_EQ(DisplayState.StopFreq, 1000);
}

TEST_F(TraceTransfer, EchoOfTheBlockRequest) {
  struct Case {
    int wrongEchoes;
    bool delivered;
  };
  // Two wrong echoes are followed by a good third "#", and the block arrives. Three wrong echoes
  // end the request after the third "#".
  for (const Case c : {Case{2, true}, Case{3, false}}) {
    SCOPED_TRACE(c.wrongEchoes);
    GoOnline();
    LinkState.LinkError = 0;
    // The sample trace is cleared so that index 201 being non-zero shows that this case's block
    // arrived.
    TraceStore.SampleTrace.fill(0);
    // The queries "#rl" and "#at" are echoed correctly; then "#" of "#bm1" goes wrong.
    unit->GetFaults().echoFaultDelay = 8;
    unit->GetFaults().wrongEchoes = c.wrongEchoes;
    if (!c.delivered) ExpectSerialError(QStringLiteral(" Sample read error (#bm1)"));
    ReadTrace();
    EXPECT_EQ(unit->Received(), c.delivered ? "#rl\r#at\r###bm1\r" : "#rl\r#at\r###");
    EXPECT_EQ(TraceStore.SampleTrace[201] != 0, c.delivered);
    EXPECT_EQ(LinkState.Online, c.delivered ? 1 : 0);
    // The faults are reset so that the next case begins with a clean unit.
    unit->GetFaults() = {};
  }
}

// The block request shows in the transmission monitor with its echo, as every command does;
// the block itself is not written there.
TEST_F(TraceTransfer, MonitorShowsTheBlockRequest) {
  LinkState.ShowTransmission = 1;
  ReadTrace();
  EXPECT_EQ(Lines(), (Lines_t{"#rl", "#at", "#bm1"}));
  Tr* tr = OpenTransmissionMonitor();
  ASSERT_NE(tr, nullptr);
  EXPECT_EQ(tr->Label3->text(), QStringLiteral("#bm1\r"));
  EXPECT_EQ(tr->Label4->text(), QStringLiteral("#bm1\r"));
  // Label5 lists the echoed characters of the block request as decimal codes.
  EXPECT_EQ(tr->Label5->text(), QStringLiteral(" 35; 98; 109; 49; 13;"));
  delete tr;
}

TEST_F(TraceTransfer, FailedQueryEndsTheRead) {
  // The first query goes unanswered, so "#at" and the block are never requested.
  unit->GetFaults().silentCommands = 1;
  ExpectSerialError(QStringLiteral(" Data read error ( #rl\r )"));
  ReadTrace();
  EXPECT_EQ(Lines(), (Lines_t{"#rl"}));
  EXPECT_EQ(TraceStore.SampleTrace[201], 0);
}

TEST_F(TraceTransfer, OfflineSendsNothing) {
  LinkState.Online = 0;
  ReadTrace();
  EXPECT_TRUE(unit->Received().empty());
  // GrafikMin keeps 1000, so the offline read changed nothing.
  EXPECT_EQ(TraceStore.GrafikMin, 1000);
}

// Unsolicited zero-span blocks after "#ss1".
TEST_F(TraceTransfer, ZeroSpanBlockReadyReplies) {
  struct Case {
    const char* name;
    int firmware;
    int baud;
    emulator::Faults faults;
    const char* replyAfter;  // ReplyLine afterwards
    const char* message;     // "" none; "sum" the checksum text
  };
  const std::vector<Case> cases = {
      {"1.46 at 19200: no ready reply", 146, 19200, {}, "before", ""},
      {"1.47 at 19200: ready reply", 147, 19200, {}, "RD", ""},
      {"1.46 at 38400: ready reply", 146, 38400, {}, "RD", ""},
      {"1.46 at 115200: ready reply", 146, 115200, {}, "RD", ""},
      {"wrong ready reply", 147, 19200, {.wrongReplies = 1}, "ER", "Wait for RD"},
      {"bad sum at 38400, sent again", 163, 38400, {.badChecksums = 1, .repeatZeroSpanBlocks = 1}, "RD", ""},
      {"bad sum at 9600, sent again", 120, 9600, {.badChecksums = 1, .repeatZeroSpanBlocks = 1}, "before", ""},
      {"three bad sums", 163, 38400, {.badChecksums = 3, .repeatZeroSpanBlocks = 2}, "RD", "sum"},
      {"bad sum at 9600, not sent again", 120, 9600, {.badChecksums = 1}, "before", "sum"},
      {"bad sum at 19200, not sent again", 163, 19200, {.badChecksums = 1}, "RD", " Data read error ( #ss1\r )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case plugs a new unit, so the records are reset first.
    ResetRecords();
    emulator::AnalyzerConfig config;
    config.firmware = c.firmware;
    config.baud = c.baud;
    Plug(config);
    unit->MutableSettings().centerMHz = 123.5;
    unit->MutableSettings().spanMHz = 0;
    // The firmware number turns into its version text, for example 146 becomes "1.46".
    GoOnline(QStringLiteral("7340"), QString::number(c.firmware / 100.0, 'f', 2));
    unit->GetFaults() = c.faults;
    SendSs1();
    // ReplyLine is set after SendSs1, so any later change comes from ReadStepData.
    LinkState.ReplyLine = QStringLiteral("before");
    const QString message = QString::fromUtf8(c.message);
    // "sum" is a marker that stands for the checksum message built from the unit's own trace.
    if (message == QLatin1String("sum")) {
      const uint32_t sum = emulator::LevelSum(UnitTrace(0));
      ExpectSerialError(QStringLiteral(" Sample read checksum error       RK: %1    WIN: %2").arg(sum + 1).arg(sum));
    } else if (!message.isEmpty()) {
      ExpectSerialError(message);
    }
    ReadStepData();
    EXPECT_EQ(LinkState.ReplyLine, QString::fromUtf8(c.replyAfter));
    EXPECT_EQ(LinkState.Online, message.isEmpty() ? 1 : 0);
    // On failure the centre stays at 500, so the block's text was not applied.
    EXPECT_FLOAT_EQ(AnalyzerSettings.CenterFreq, message.isEmpty() ? 123.5f : 500.0f);
    if (message.isEmpty()) {
      EXPECT_EQ(LinkState.Comm1->BytesWaiting(), 0);  // nothing of the unit's left unread
      const std::vector<uint8_t> bytes = UnitTrace(0);
      for (int i = 1; i <= 2001; ++i) ASSERT_EQ(TraceStore.RawTrace[i], bytes[i - 1]) << i;
      EXPECT_EQ(TraceStore.RawTrace[18], bytes[17]);
      // The 2001 levels fill indices 1 to 2001, so text character 18 lands at 2001 + 18 = 2019.
      EXPECT_EQ(TraceStore.RawTrace[2019], '0');  // "0123.500" from text character 18
    }
    // The file mode ends as stored in every case, whether the block was accepted or not.
    EXPECT_EQ(TraceStore.FileMode, kFileModeStored);
    // The stepped run turns the busy cursor off; an error report already has.
    EXPECT_EQ(LinkState.Busy, message.isEmpty() ? 1 : 0);
    ExpectPromptsSatisfied(prompts);
  }
}

TEST_F(TraceTransfer, ZeroSpanBlockOfOldFirmwareIsRequested) {
  struct Case {
    int wrongReplies;
    Lines_t lines;
  };
  // With firmware 1.04 the block has to be requested with "#bm1". A wrong reply to "#ss1" stops
  // the read before that request.
  for (const Case& c : {Case{0, {"#ss1", "#bm1"}}, Case{1, {"#ss1"}}}) {
    SCOPED_TRACE(c.wrongReplies);
    ResetRecords();
    emulator::AnalyzerConfig config;
    config.firmware = 104;
    Plug(config);
    unit->MutableSettings().centerMHz = 80;
    unit->MutableSettings().spanMHz = 0;
    GoOnline(QStringLiteral("7340"), QStringLiteral("1.04"));
    unit->GetFaults().wrongReplies = c.wrongReplies;
    if (c.wrongReplies) ExpectSerialError(QStringLiteral(" Data read error ( #ss1\r )"));
    SendSs1();
    ReadStepData();
    EXPECT_EQ(Lines(), c.lines);
    if (c.wrongReplies == 0) {
      const std::vector<uint8_t> bytes = UnitTrace(0);
      for (int i = 1; i <= 2001; ++i) ASSERT_EQ(TraceStore.RawTrace[i], bytes[i - 1]) << i;
      EXPECT_EQ(TraceStore.RawTrace[2019], '0');  // text bytes kept raw
      EXPECT_EQ(TraceStore.RawTrace[2021], '8');
      // On this firmware the block's text is kept raw but not taken as the centre, so CenterFreq
      // stays 500.
      EXPECT_FLOAT_EQ(AnalyzerSettings.CenterFreq, 500);  // not taken from the block
    }
    ExpectPromptsSatisfied(prompts);
  }
}

// Blocks the emulator never makes: sums over the text bytes, the largest sum.
TEST_F(TraceTransfer, SumCoversTheLevelBytesOnly) {
  // At full scale the level sum is 2001 x 255 = 510255.
  const std::vector<uint8_t> full(2001, 255);
  std::vector<uint8_t> oneLess = full;
  oneLess[1000] = 254;
  const std::string good = emulator::BuildTraceBlock(full, 123.5, "RK7340 VM0", "RL-20.0");
  // Sum bytes 7, 201, 47 are 2001 x 255.
  EXPECT_EQ(good.substr(2044, 3), std::string("\x07\xC9\x2F", 3));

  uint32_t textSum = 0;
  // Adds the 43 text bytes that lie between the levels and the three sum bytes.
  for (int i = 2001; i < 2044; ++i) textSum += static_cast<uint8_t>(good[i]);
  // The extra argument is added to the sum written in the block. overText therefore carries the
  // level sum plus the text sum.
  const std::string overText = emulator::BuildTraceBlock(full, 123.5, "RK7340 VM0", "RL-20.0", textSum);
  // With one level reduced to 254, a sum of 510254 plus the extra 1 puts 510255 in the block,
  // which is one above what is received.
  const std::string largest = emulator::BuildTraceBlock(oneLess, 123.5, "RK7340 VM0", "RL-20.0", 1);

  struct Case {
    const char* name;
    std::string line;
    QString message;
  };
  // A failing line holds three copies of its block, one for each try before the report. In "two
  // bad, then good" the third block is accepted.
  const std::vector<Case> cases = {
      {"sum of the level bytes", good, {}},
      {"sum over the text as well", overText + overText + overText,
       QStringLiteral(" Sample read checksum error       RK: %1    WIN: 510255").arg(510255 + textSum)},
      {"largest sum, levels one less", largest + largest + largest,
       QStringLiteral(" Sample read checksum error       RK: 510255    WIN: 510254")},
      {"two bad, then good", overText + largest + good, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRecords();
    // Every port opened from here on replays this case's bytes. The capture by reference is valid
    // because c outlives the read.
    platform::SetSerialPortFactory([&] { return std::make_unique<ReplayPort>(c.line); });
    OpenComPort();
    // ReplayPort answers no commands, so the link state is set directly instead of going online.
    LinkState.Online = 1;
    LinkState.BaudRate = 9600;
    LinkState.FirmwareVersion = QStringLiteral("1.20");
    if (!c.message.isEmpty()) ExpectSerialError(c.message);
    ReadStepData();
    EXPECT_FLOAT_EQ(AnalyzerSettings.CenterFreq, c.message.isEmpty() ? 123.5f : 500.0f);
    // Every byte of the line is consumed, even when the read fails.
    EXPECT_EQ(LinkState.Comm1->BytesWaiting(), 0);
    ExpectPromptsSatisfied(prompts);
  }
  ResetRecords();
  // Puts the emulated unit back behind the port, so later use of the port reaches the emulator
  // again.
  emulator::InstallInProcess(*unit);
}

// The centre frequency is the number at the start of text characters 18 to 25: blanks before it
// are skipped, and the first character that cannot continue it (an inner blank too) ends it.
TEST_F(TraceTransfer, CentreFrequencyOfTheBlockText) {
  struct Case {
    const char* text;
    float center;
  };
  // Worked cases: "12 3.500" stops at the inner blank and gives 12. "x123.500" cannot start a
  // number and gives 0. In "1.5.2" the second point ends the number at 1.5. All blanks give 0.
  const Case cases[] = {
      {"0123.500", 123.5f}, {"  12.250", 12.25f}, {"12 3.500", 12.0f}, {"  1 2.25", 1.0f},
      {"0433.9 2", 433.9f}, {"        ", 0.0f},   {"x123.500", 0.0f},  {"1.5.2   ", 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ResetRecords();
    emulator::AnalyzerConfig config;
    config.firmware = 170;
    config.baud = 19200;
    Plug(config);
    unit->MutableSettings().spanMHz = 0;
    GoOnline(QStringLiteral("7340"), QStringLiteral("1.70"));
    // Replaces the eight characters of text that carry the centre.
    unit->GetFaults().blockCenterText = c.text;
    SendSs1();
    ReadStepData();
    EXPECT_EQ(LinkState.Online, 1);
    EXPECT_FLOAT_EQ(AnalyzerSettings.CenterFreq, c.center);
  }
}
