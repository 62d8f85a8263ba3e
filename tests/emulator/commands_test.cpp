// Commands at the connector: echo, "RD", the settings behind each command and the query replies.
#include <functional>

#include "line.h"

using emulator::AnalyzerConfig;
using emulator::UnitSettings;

namespace {

struct SetCase {
  const char* command;
  std::function<bool(const UnitSettings&)> holds;
};

}  // namespace

TEST_F(EmulatorTest, SetCommandIsEchoedCharacterByCharacterAndAnsweredWithRd) {
  const std::vector<SetCase> cases = {
      {"#cf0123.450", [](const UnitSettings& s) { return s.centerMHz == 123.45; }},
      {"#cf1200.000", [](const UnitSettings& s) { return s.centerMHz == 1050; }},
      {"#sp10", [](const UnitSettings& s) { return s.spanMHz == 10; }},
      {"#sp0", [](const UnitSettings& s) { return s.spanMHz == 0; }},
      {"#rl+05.0", [](const UnitSettings& s) { return s.refLevelDb == 5; }},
      {"#rl-30.0", [](const UnitSettings& s) { return s.refLevelDb == -30; }},
      {"#at20", [](const UnitSettings& s) { return s.attenuatorDb == 20; }},
      {"#bw9", [](const UnitSettings& s) { return s.rbwKHz == 9; }},
      {"#bw120", [](const UnitSettings& s) { return s.rbwKHz == 120; }},
      {"#vf1", [](const UnitSettings& s) { return s.videoFilter == 1; }},
      {"#vm4", [](const UnitSettings& s) { return s.viewMode == 4; }},
      {"#db5", [](const UnitSettings& s) { return s.dbPerDiv == 5; }},
      {"#tg1", [](const UnitSettings& s) { return s.trackGenOn; }},
      {"#tl-05.0", [](const UnitSettings& s) { return s.trackGenLevelDb == -5; }},
      {"#dm1", [](const UnitSettings& s) { return s.calcOn; }},
      {"#es1", [](const UnitSettings& s) { return s.extendedMode == 1; }},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.command);
    emulator::Analyzer& unit = Start();
    const std::string line = std::string(c.command) + "\r";
    EXPECT_EQ(Send(line), line + "RD\r");
    EXPECT_TRUE(c.holds(unit.Settings()));
  }
}

TEST_F(EmulatorTest, QueriesAnswerTheMnemonicFollowedByTheValue) {
  emulator::Analyzer& unit = Start();
  for (const char* set : {"#cf0123.450\r", "#sp500\r", "#rl-05.0\r", "#at20\r", "#bw9\r", "#vf1\r",
                          "#vm3\r", "#db5\r", "#tg1\r", "#tl+02.5\r", "#dm1\r"}) {
    ASSERT_EQ(Send(set), std::string(set) + "RD\r");
  }
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"#cf", "cf0123.450"}, {"#sp", "sp500"}, {"#rl", "rl-05.0"}, {"#at", "at20"},
      {"#bw", "bw9"},        {"#vf", "vf1"},   {"#vm", "vm3"},     {"#db", "db5"},
      {"#tg", "tg1"},        {"#tl", "tl+02.5"}, {"#dm", "dm1"},   {"#uc", "uc1"},
      {"#RK", "7340"},       {"#VN", "1.63"},  {"#cr", std::string("cr") + '\0'},
  };
  for (const auto& [query, reply] : cases) {
    SCOPED_TRACE(query);
    EXPECT_EQ(Send(query + "\r"), query + "\r" + reply + "\r");
  }
  EXPECT_EQ(unit.Settings().viewMode, 3);
}

TEST_F(EmulatorTest, UncalibratedWhenTheSpanIsTooWideForTheBandwidth) {
  struct Case { const char* rbw; const char* span; const char* reply; };
  for (const Case& c : {Case{"#bw9\r", "#sp10\r", "uc0"}, Case{"#bw9\r", "#sp500\r", "uc1"},
                        Case{"#bw120\r", "#sp500\r", "uc0"}, Case{"#bw120\r", "#sp1000\r", "uc1"},
                        Case{"#bw400\r", "#sp1000\r", "uc0"}}) {
    SCOPED_TRACE(std::string(c.rbw) + c.span);
    Start();
    Send(c.rbw);
    Send(c.span);
    EXPECT_EQ(Send("#uc\r"), std::string("#uc\r") + c.reply + "\r");
  }
}

TEST_F(EmulatorTest, ModelAndFirmwareDecideWhichCommandsTheUnitKnows) {
  struct Case {
    const char* model;
    int firmware;
    const char* version;
    bool trackingGenerator, status, uncal, trigger;
  };
  const Case cases[] = {
      {"7320", 104, "1.04", false, false, false, false},
      {"7340", 133, "1.33", true, false, false, false},
      {"7340", 134, "1.34", true, true, false, false},
      {"7320", 138, "1.38", false, true, false, false},
      {"7340", 139, "1.39", true, true, true, false},
      {"7340", 163, "1.63", true, true, true, false},
      {"7320", 164, "1.64", false, true, true, true},
      {"7340", 170, "1.70", true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.version);
    AnalyzerConfig config;
    config.model = c.model;
    config.firmware = c.firmware;
    Start(config);
    EXPECT_EQ(Send("#RK\r"), std::string("#RK\r") + c.model + "\r");
    EXPECT_EQ(Send("#VN\r"), std::string("#VN\r") + c.version + "\r");
    auto answers = [&](const std::string& cmd, const std::string& reply) {
      return Send(cmd + "\r") == cmd + "\r" + reply + "\r";
    };
    EXPECT_EQ(answers("#tg1", "RD"), c.trackingGenerator);
    EXPECT_EQ(answers("#tl", "tl-10.0"), c.trackingGenerator);
    EXPECT_EQ(answers("#cr", std::string("cr") + '\0'), c.status);
    EXPECT_EQ(answers("#uc", "uc0"), c.uncal);
    EXPECT_EQ(answers("#tr-30.0", "RD"), c.trigger);
    EXPECT_EQ(answers("#tr0", "RD"), c.trigger);
  }
}

TEST_F(EmulatorTest, UnknownCommandsAndBadArgumentsAreRefused) {
  emulator::Analyzer& unit = Start();
  for (const char* cmd : {"#xx1", "#bw100", "#db7", "#vm5", "#cfabc", "#rk", "#kl2", "#sp-5"}) {
    SCOPED_TRACE(cmd);
    const std::string line = std::string(cmd) + "\r";
    EXPECT_EQ(Send(line), line + "ER\r");
  }
  EXPECT_EQ(unit.Settings().rbwKHz, 400);
  EXPECT_EQ(unit.Settings().dbPerDiv, 10);
}

TEST_F(EmulatorTest, CharactersBeforeTheHashAreEchoedButIgnored) {
  emulator::Analyzer& unit = Start();
  // A command cut short by a resend from its first character: only the complete one counts.
  EXPECT_EQ(Send("#cf01#cf0200.000\r"), "#cf01#cf0200.000\rRD\r");
  EXPECT_EQ(unit.Settings().centerMHz, 200);
  EXPECT_EQ(Send("xy\r"), "xy\r");
  EXPECT_EQ(Send("\r"), "\r");
}

TEST_F(EmulatorTest, FrontPanelLockAndSettingsMemories) {
  emulator::Analyzer& unit = Start();
  EXPECT_EQ(Send("#kl1\r"), "#kl1\rRD\r");
  EXPECT_TRUE(unit.PanelLocked());
  Send("#cf0100.000\r");
  Send("#bw9\r");
  EXPECT_EQ(Send("#sv3\r"), "#sv3\rRD\r");
  Send("#cf0700.000\r");
  Send("#bw400\r");
  EXPECT_EQ(Send("#rc3\r"), "#rc3\rRD\r");
  EXPECT_EQ(unit.Settings().centerMHz, 100);
  EXPECT_EQ(unit.Settings().rbwKHz, 9);
  EXPECT_EQ(Send("#kl0\r"), "#kl0\rRD\r");
  EXPECT_FALSE(unit.PanelLocked());
}

TEST_F(EmulatorTest, StatusReportsBusyUntilTheUnitIsReady) {
  AnalyzerConfig config;
  config.busySeconds = 7.0;
  Start(config);
  const std::string first = Send("#cr\r", 0.1);
  ASSERT_EQ(first.size(), 8u);
  EXPECT_EQ(first.substr(0, 6), "#cr\rcr");
  const int status = static_cast<uint8_t>(first[6]);
  EXPECT_GT(status, 200);
  EXPECT_EQ(first[7], '\r');
  clock_.Advance(3.5);
  const int later = static_cast<uint8_t>(Send("#cr\r", 0.1)[6]);
  EXPECT_GT(later, 0);
  EXPECT_LT(later, status);
  clock_.Advance(3.5);
  EXPECT_EQ(Send("#cr\r"), std::string("#cr\rcr") + '\0' + "\r");
}
