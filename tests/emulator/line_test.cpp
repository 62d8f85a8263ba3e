// The line between port and unit: rates, injected faults, the in-process port and the transcript.
#include "line.h"
#include "emulator/trace_block.h"

using emulator::AnalyzerConfig;

TEST_F(EmulatorTest, UnitAtAnotherRateHearsNothingAndAnswersNothing) {
  AnalyzerConfig config;
  config.baud = 9600;
  // The unit listens at 9600 while COM2 is opened at 19200, so this first exchange crosses rates.
  emulator::Analyzer& unit = Start(config, 19200);
  const double before = clock_.MonotonicSeconds();
  EXPECT_EQ(Send("#RK\r", 4.0), "");
  EXPECT_DOUBLE_EQ(clock_.MonotonicSeconds() - before, 4.0);  // the wait ran its full time
  EXPECT_EQ(unit.Received(), "");
  // The wire log holds one entry for the burst, with the rate it was sent at and whether the unit
  // heard it.
  ASSERT_EQ(unit.Wire().size(), 1u);
  EXPECT_EQ(unit.Wire()[0].baud, 19200);
  EXPECT_FALSE(unit.Wire()[0].heard);

  // Matching the port to the unit's rate brings back the normal echo followed by the reply.
  ASSERT_TRUE(port_->SetBaud(9600));
  EXPECT_EQ(Send("#RK\r"), "#RK\r7340\r");
}

TEST_F(EmulatorTest, BaudSwitchEchoesAtTheOldRateThenListensAtTheNew) {
  AnalyzerConfig config;
  config.baud = 9600;
  emulator::Analyzer& unit = Start(config, 9600);
  EXPECT_EQ(Send("#br38400\r"), "#br38400\r");  // no "RD"
  EXPECT_EQ(unit.UnitBaud(), 38400);
  // The port is still at 9600 and the unit is now at 38400, so not even an echo returns.
  EXPECT_EQ(Send("#kl1\r"), "");
  port_->Close();
  // Reopening COM2 at the new rate is how the test follows the unit's switch.
  ASSERT_TRUE(port_->Open(2, 38400));
  EXPECT_EQ(Send("#kl1\r"), "#kl1\rRD\r");
  EXPECT_EQ(Send("#br12345\r"), "#br12345\r");  // not a rate of the unit: stays at 38400
  EXPECT_EQ(unit.UnitBaud(), 38400);
}

TEST_F(EmulatorTest, MismatchedRateCanComeBackAsGarbage) {
  AnalyzerConfig config;
  config.baud = 4800;
  config.garbleOnMismatch = true;
  emulator::Analyzer& unit = Start(config, 19200);
  const std::string got = Send("#RK\r");
  // With garbleOnMismatch, each character sent returns as one byte with its high bit set, and the
  // unit still logs nothing as received.
  ASSERT_EQ(got.size(), 4u);
  for (char c : got) EXPECT_GE(static_cast<uint8_t>(c), 0x80);
  EXPECT_EQ(unit.Received(), "");
}

TEST_F(EmulatorTest, InjectedFaultsStrikeTheNextCharactersRepliesOrCommands) {
  struct Case {
    const char* name;
    std::function<void(emulator::Faults&)> inject;
    std::string command, expected, thenExpected;
  };
  // Echo faults are used up per character and reply faults per command: two lost echoes drop "#"
  // and "R" of one command, while two wrong replies spoil both sends.
  const Case cases[] = {
      {"lost echo", [](emulator::Faults& f) { f.lostEchoes = 2; }, "#RK\r", "K\r7340\r",
       "#RK\r7340\r"},
      {"wrong echo", [](emulator::Faults& f) { f.wrongEchoes = 1; }, "#RK\r", "?RK\r7340\r",
       "#RK\r7340\r"},
      {"wrong reply", [](emulator::Faults& f) { f.wrongReplies = 2; }, "#kl1\r", "#kl1\rER\r",
       "#kl1\rER\r"},
      {"wrong reply text",
       [](emulator::Faults& f) {
         f.wrongReplies = 1;
         f.wrongReplyText = "Rx";
       },
       "#kl1\r", "#kl1\rRx\r", "#kl1\rRD\r"},
      {"silence", [](emulator::Faults& f) { f.silentCommands = 1; }, "#RK\r", "#RK\r",
       "#RK\r7340\r"},
      {"unterminated", [](emulator::Faults& f) { f.unterminatedReplies = 1; }, "#RK\r",
       "#RK\r7340", "#RK\r7340\r"},
      {"version without number", [](emulator::Faults& f) { f.vnWithoutNumber = 1; }, "#VN\r",
       "#VN\rV-.--\r", "#VN\r1.63\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    emulator::Analyzer& unit = Start();
    // Start builds a fresh unit for each case, so faults left over from the previous case do not
    // carry over.
    c.inject(unit.GetFaults());
    EXPECT_EQ(Send(c.command), c.expected);
    EXPECT_EQ(Send(c.command), c.thenExpected);
  }
}

TEST_F(EmulatorTest, SilentCommandChangesNothing) {
  emulator::Analyzer& unit = Start();
  unit.GetFaults().silentCommands = 1;
  // The silenced command is still echoed, but the lock it asks for is never applied.
  EXPECT_EQ(Send("#kl1\r"), "#kl1\r");
  EXPECT_FALSE(unit.PanelLocked());
}

TEST_F(EmulatorTest, DeadUnitAnswersNothingAtAll) {
  emulator::Analyzer& unit = Start();
  unit.GetFaults().dead = true;
  // A dead unit returns not even an echo, so the whole 4 s wait passes on the virtual clock.
  EXPECT_EQ(Send("#RK\r", 4.0), "");
  unit.GetFaults().dead = false;
  EXPECT_EQ(Send("#RK\r"), "#RK\r7340\r");
}

TEST_F(EmulatorTest, OnlyTheConfiguredComPortReachesTheUnit) {
  emulator::Analyzer unit;
  emulator::InstallInProcess(unit, emulator::PortOptions{3, false});
  auto port = platform::CreateSerialPort();
  ASSERT_NE(port, nullptr);
  // Every COM number other than 3 fails to open, and a port left closed refuses writes.
  for (int com : {1, 2, 4}) EXPECT_FALSE(port->Open(com, 19200)) << com;
  EXPECT_FALSE(port->Open(5, 19200));
  EXPECT_FALSE(port->IsOpen());
  EXPECT_FALSE(port->Write("#RK\r"));
  ASSERT_TRUE(port->Open(3, 19200));
  EXPECT_EQ(Exchange(*port, "#RK\r"), "#RK\r7340\r");

  // With the second option set to true, COM1 opens as well, but nothing answers on it.
  emulator::InstallInProcess(unit, emulator::PortOptions{3, true});
  auto other = platform::CreateSerialPort();
  ASSERT_TRUE(other->Open(1, 19200));
  EXPECT_EQ(Exchange(*other, "#RK\r", 4.0), "");
}

TEST_F(EmulatorTest, WaitAdvancesTheVirtualClockOnlyAsFarAsNeeded) {
  AnalyzerConfig config;
  config.sweepSeconds = 0.5;
  config.firmware = 146;
  Start(config);
  port_->Write("#sp0\r");
  // Takes the reply to the span command off the line so that only the later output is timed.
  Collect(*port_, 0.1);
  port_->Write("#ss1\r");
  const double t0 = clock_.MonotonicSeconds();
  while (port_->BytesWaiting() > 0) port_->ReadByte();  // the echo
  EXPECT_TRUE(port_->WaitForData(4.0));                  // the block after one measurement
  // With sweepSeconds at 0.5, the wait returns after exactly 0.5 s of virtual time, not after the
  // full 4 s.
  EXPECT_NEAR(clock_.MonotonicSeconds() - t0, 0.5, 1e-9);
  EXPECT_EQ(port_->BytesWaiting(), emulator::kBlockLength);
  port_->Flush();
  EXPECT_EQ(port_->BytesWaiting(), 0);
  // After Flush nothing is pending, so this wait runs its full 4 s, which brings the clock to 0.5
  // + 4 = 4.5 s past t0.
  EXPECT_FALSE(port_->WaitForData(4.0));
  EXPECT_NEAR(clock_.MonotonicSeconds() - t0, 4.5, 1e-9);
}

TEST_F(EmulatorTest, PacedOutputTakesTenBitTimesPerByte) {
  AnalyzerConfig config;
  config.paceByBaud = true;
  config.baud = 9600;
  Start(config, 9600);
  const double t0 = clock_.MonotonicSeconds();
  const std::string got = Send("#bm1\r", 5.0);
  // The reply is five echo bytes followed by one trace block.
  EXPECT_EQ(got.size(), 5u + emulator::kBlockLength);
  port_->Write("#RK\r");
  const double t1 = clock_.MonotonicSeconds();
  // With paced output, even the first echo byte of the next command is not there at once.
  EXPECT_EQ(port_->BytesWaiting(), 0);
  ASSERT_TRUE(port_->WaitForData(1.0));
  // One byte takes ten bit times: 10 / 9600 s, about 1.04 ms.
  EXPECT_NEAR(clock_.MonotonicSeconds() - t1, 10.0 / 9600, 1e-9);
  // Sending 5 + kBlockLength bytes took at least that many byte times; the small margin absorbs
  // floating-point rounding.
  EXPECT_GT(t1 - t0, (5 + emulator::kBlockLength) * 10.0 / 9600 - 1e-9);
}

TEST_F(EmulatorTest, TranscriptKeepsEveryCommandAsALine) {
  AnalyzerConfig config;
  config.baud = 9600;
  emulator::Analyzer& unit = Start(config, 19200);
  Send("#RK\r");
  port_->SetBaud(9600);
  Send("#RK\r");
  Send("#br19200\r");
  port_->SetBaud(19200);
  Send("#kl1\r");
  Send("#VN\r");
  // Only commands the unit heard become lines, so the first "#RK", sent at the wrong rate, is
  // absent.
  const std::vector<std::string> golden = {"#RK", "#br19200", "#kl1", "#VN"};
  EXPECT_EQ(unit.ReceivedLines(), golden);
  // There are five wire entries and only the first, sent at 19200 to a unit at 9600, went unheard;
  // after "#br19200" both sides run at 19200.
  const std::vector<std::pair<int, bool>> rates = {
      {19200, false}, {9600, true}, {9600, true}, {19200, true}, {19200, true}};
  ASSERT_EQ(unit.Wire().size(), rates.size());
  for (size_t i = 0; i < rates.size(); ++i) {
    EXPECT_EQ(unit.Wire()[i].baud, rates[i].first) << i;
    EXPECT_EQ(unit.Wire()[i].heard, rates[i].second) << i;
  }
  // Sent holds echoes and replies together; "#br19200" gets only its echo.
  EXPECT_EQ(unit.Sent(), "#RK\r7340\r#br19200\r#kl1\rRD\r#VN\r1.63\r");
  unit.ClearLog();
  EXPECT_TRUE(unit.ReceivedLines().empty());
}

TEST_F(EmulatorTest, ResentFirstCharacterAfterWrongEchoesStillStartsTheCommand) {
  emulator::Analyzer& unit = Start();
  unit.GetFaults().wrongEchoes = 2;
  // The sender repeats "#" until its echo matches, then goes on character by character.
  EXPECT_EQ(Send("#", 0.01), "?");
  EXPECT_EQ(Send("#", 0.01), "?");
  // Both wrong echoes are now spent, so the third "#" is echoed as sent.
  EXPECT_EQ(Send("#", 0.01), "#");
  for (char c : std::string("bm1")) EXPECT_EQ(Send(std::string(1, c), 0.01), std::string(1, c));
  const std::string got = Send("\r");
  ASSERT_EQ(got.size(), 1u + emulator::kBlockLength);
  EXPECT_EQ(got[0], '\r');
  // All three "#" characters stay in the received line, yet the command still runs and its block
  // is sent.
  EXPECT_EQ(unit.ReceivedLines(), std::vector<std::string>{"###bm1"});
}

TEST_F(EmulatorTest, DecimalCommaIsNotANumberToTheUnit) {
  emulator::Analyzer& unit = Start();
  // A comma in place of the decimal point makes the unit answer ER and leaves the centre frequency
  // at 500.
  EXPECT_EQ(Send("#cf0500,000\r"), "#cf0500,000\rER\r");
  EXPECT_EQ(unit.Settings().centerMHz, 500);
}
