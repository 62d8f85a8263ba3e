// The command set and the setting sequences as the unit hears them.
#include <functional>

#include "core/busy.h"
#include "core/records/records.h"
#include "core/window_services.h"
#include "link/analyzer_capabilities.h"
#include "link/analyzer_commands.h"
#include "link/setting_sequences.h"
#include "link_fixture.h"

using Lines_t = std::vector<std::string>;

namespace {

// Panel settings that differ from every default.
void PanelSettings() {
  // The transcripts depend on these exact values, for example CenterFreq 123.45 goes out as
  // "#cf0123.450", RefLevel -25 as "#rl-25.0", TrackGenLevel -5 as "#tl-05.0" and RbwKHz 120 as
  // "#bw120".
  AnalyzerSettings.CenterFreq = 123.45f;
  AnalyzerSettings.RefLevel = -25;
  AnalyzerSettings.VideoFilter = 1;
  AnalyzerSettings.Attenuator = 20;
  AnalyzerSettings.MemoryView = 1;
  AnalyzerSettings.TrackGenOn = 1;
  AnalyzerSettings.TrackGenLevel = -5;
  AnalyzerSettings.DbPerDiv = 5;
  AnalyzerSettings.ReadMode = 4;
  AnalyzerSettings.Span = 10;
  AnalyzerSettings.RbwKHz = 120;
  AnalyzerSettings.CalcOn = 1;
}

// One transcript case: model and firmware are passed as text to Online, run is the sequence under
// test, and lines is the expected command list in the order the unit heard it.
struct SequenceCase {
  const char* name;
  const char* model;
  const char* firmware;
  std::function<void()> run;
  Lines_t lines;
};

}  // namespace

// Fixture whose Online helper brings the emulated unit and the link state up together for each
// case.
class Commands : public LinkTest {
 protected:
  // The firmware text goes to the link state while unitFirmware, in hundredths, configures the
  // emulator, so the two can differ; the default 163 matches the text "1.63" used by most cases.
  void Online(const char* model, const char* firmware, int unitFirmware = 163) {
    ResetRecords();
    emulator::AnalyzerConfig config;
    config.model = model;
    config.firmware = unitFirmware;
    Plug(config);
    GoOnline(QString::fromLatin1(model), QString::fromLatin1(firmware));
  }
};

// Each case replays one sequence on a fresh link and compares the full ordered list of commands
// the emulated unit logged, so any extra, missing or reordered command fails the case. The 7340
// transcripts differ from the 7320 ones by the "#tg"/"#tl" steps, and by "#uc", which only the
// 7340 cases at firmware 1.63 send.
TEST_F(Commands, SequenceTranscripts) {
  const Lines_t tgRead = {"#tg", "#tl"};
  const std::vector<SequenceCase> cases = {
      {"ReadAllSettings 7340", "7340", "1.63", ReadAllSettings,
       {"#es0", "#cf", "#vm", "#vm0", "#rl", "#vm3", "#vf", "#sp", "#bw", "#at", "#tg", "#tl", "#dm", "#db",
        "#uc"}},
      {"ReadAllSettings 7320", "7320", "1.38", ReadAllSettings,
       {"#es0", "#cf", "#vm", "#vm0", "#rl", "#vm3", "#vf", "#sp", "#bw", "#at", "#dm", "#db"}},
      {"PushPanelSettings 7340", "7340", "1.63", PushPanelSettings,
       {"#bw400", "#es0", "#cf0123.450", "#rl-25.0", "#vm0", "#rl", "#vm4", "#vf1", "#at20", "#vm1",
        "#tl-05.0", "#tl", "#tg1", "#tl-05.0", "#tl", "#db5", "#vm4", "#sp10", "#bw120", "#dm1", "#vm4"}},
      {"PushPanelSettings 7320", "7320", "1.38", PushPanelSettings,
       {"#bw400", "#es0", "#cf0123.450", "#rl-25.0", "#vm0", "#rl", "#vm4", "#vf1", "#at20", "#vm1", "#db5",
        "#vm4", "#sp10", "#bw120", "#dm1", "#vm4"}},
      {"PushEmcSweepPreset 7340", "7340", "1.63", PushEmcSweepPreset,
       {"#es0", "#vm0", "#cf0500.000", "#rl-25.0", "#vm0", "#rl", "#vm0", "#vf1", "#sp1000", "#bw120", "#at20",
        "#vm1", "#tl-05.0", "#tl", "#tg1", "#tl-05.0", "#tl", "#db5", "#bw400"}},
      {"PushEmcSweepPreset 7320", "7320", "1.38", PushEmcSweepPreset,
       {"#es0", "#vm0", "#cf0500.000", "#rl-25.0", "#vm0", "#rl", "#vm0", "#vf1", "#sp1000", "#bw120", "#at20",
        "#vm1", "#db5", "#bw400"}},
      {"PushStepPreset 7340", "7340", "1.63", PushStepPreset,
       {"#es0", "#cf0123.450", "#rl-25.0", "#vm0", "#rl", "#vm4", "#vf1", "#sp0", "#bw120", "#at20", "#vm1",
        "#db5", "#dm1", "#vm4", "#vm0", "#es0", "#cf", "#vm", "#vm0", "#rl", "#vm0", "#vf", "#sp", "#bw",
        "#at", "#tg", "#tl", "#dm", "#db", "#uc", "#es1"}},
      {"PushStepPreset 7320", "7320", "1.38", PushStepPreset,
       {"#es0", "#cf0123.450", "#rl-25.0", "#vm0", "#rl", "#vm4", "#vf1", "#sp0", "#bw120", "#at20", "#vm1",
        "#db5", "#dm1", "#vm4", "#vm0", "#es0", "#cf", "#vm", "#vm0", "#rl", "#vm0", "#vf", "#sp", "#bw",
        "#at", "#dm", "#db", "#es1"}},
  };
  // Online resets the records and plugs a new emulator on every pass, so no setting or log carries
  // over from the previous case.
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Online(c.model, c.firmware);
    // View mode 3 on the unit is what the read sequences restore after reading the reference
    // level: "#vm" reads it, "#vm0" switches for "#rl", then "#vm3" puts it back.
    unit->MutableSettings().viewMode = 3;
    PanelSettings();
    // FileMode and MeasurOpen are set before each run so every sequence starts from the same
    // stored-file, open-measurement state.
    TraceStore.FileMode = kFileModeStored;
    DisplayState.MeasurOpen = 1;
    window = WindowLog{};
    c.run();
    // Lines() is compared as a whole vector, so the count of repeated commands such as "#vm4"
    // matters as much as their order.
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(LinkState.LinkError, 0);
    EXPECT_EQ(LinkState.Busy, 0);
    EXPECT_EQ(unit->Sent().find("ER"), std::string::npos);  // the unit took every command
  }
}

// Every unit setting is given a distinct value so each AnalyzerSettings field can be traced back
// to the reply that filled it; the unit's view mode 4 lands in ReadMode.
TEST_F(Commands, ReadAllSettingsStoresTheUnitsValues) {
  Online("7340", "1.63");
  emulator::UnitSettings& u = unit->MutableSettings();
  u.centerMHz = 123.45;
  u.spanMHz = 500;
  u.refLevelDb = -5;
  u.attenuatorDb = 30;
  u.rbwKHz = 9;
  u.videoFilter = 1;
  u.viewMode = 4;
  u.dbPerDiv = 5;
  u.trackGenOn = true;
  u.trackGenLevelDb = 2.5;
  u.calcOn = true;
  TraceStore.FileMode = kFileModeStored;
  DisplayState.MeasurOpen = 1;
  DisplayState.DetecOpen = 1;
  DisplayState.TrackOpen = 1;
  // Every window except "track" gets a default geometry, so the measur and detec windows each
  // refresh once while the track window is skipped.
  WindowServices.PlacementOf = [](const QString& window) -> std::optional<WindowGeometry> {
    if (window == "track") return WindowGeometry{1, 0, 0, 0, 0};  // minimised: not repainted
    return WindowGeometry{};
  };
  ReadAllSettings();
  EXPECT_EQ(AnalyzerSettings.CenterFreq, 123.45f);
  EXPECT_EQ(AnalyzerSettings.Span, 500);
  EXPECT_EQ(AnalyzerSettings.RefLevel, -5.0f);
  EXPECT_EQ(AnalyzerSettings.Attenuator, 30.0f);
  EXPECT_EQ(AnalyzerSettings.RbwKHz, 9);
  EXPECT_EQ(AnalyzerSettings.VideoFilter, 1);
  EXPECT_EQ(AnalyzerSettings.ReadMode, 4);
  EXPECT_EQ(AnalyzerSettings.DbPerDiv, 5);
  EXPECT_EQ(AnalyzerSettings.TrackGenOn, 1);
  EXPECT_EQ(AnalyzerSettings.TrackGenLevel, 2.5f);
  EXPECT_EQ(AnalyzerSettings.CalcOn, 1);
  EXPECT_EQ(LinkState.Uncal, 1);  // 9 kHz over 500 MHz
  EXPECT_EQ(window.uncal, std::vector<bool>{true});
  // Reading all settings moves the trace store from stored back to live mode.
  EXPECT_EQ(TraceStore.FileMode, kFileModeLive);
  EXPECT_EQ(window.measurRefreshes, 1);
  EXPECT_EQ(window.detecRefreshes, 1);
  EXPECT_EQ(window.trackRefreshes, 0);
}

// Each case runs one command group against a fresh unit at firmware 1.64, the first level at which
// HasTrigger is true in the capability table below; holds, when not null, checks the record after
// the commands.
TEST_F(Commands, SingleOperations) {
  struct Case {
    const char* name;
    const char* model;
    std::function<void()> run;
    Lines_t lines;
    std::function<bool()> holds;
  };
  const std::vector<Case> cases = {
      {"centre clamped high", "7340", [] { AnalyzerSettings.CenterFreq = 1200; SetCenterFreq(); },
       {"#cf1050.000"}, [] { return AnalyzerSettings.CenterFreq == 1050; }},
      {"centre clamped low", "7340", [] { AnalyzerSettings.CenterFreq = -5; SetCenterFreq(); },
       {"#cf0000.000"}, [] { return AnalyzerSettings.CenterFreq == 0; }},
      {"reference 0 with read-back", "7340",
       [] {
         // RefLevel 0 is sent with an explicit plus as "#rl+00.0"; the read-back then switches to
         // view 0, reads "#rl" and restores ReadMode 2 as "#vm2".
         AnalyzerSettings.RefLevel = 0;
         AnalyzerSettings.ReadMode = 2;
         SetRefLevel();
       },
       {"#rl+00.0", "#vm0", "#rl", "#vm2"}, [] { return AnalyzerSettings.RefLevel == 0; }},
      {"reference -30", "7340", [] { AnalyzerSettings.RefLevel = -30; SetRefLevel(); },
       {"#rl-30.0", "#vm0", "#rl", "#vm0"}, [] { return CorrectionCache.TraceSlot == 0; }},
      {"trigger -30", "7340", [] { SingleMeasurement.TriggerLevel = -30; ArmTrigger(); }, {"#tr-30.0"}, nullptr},
      {"trigger 5 without plus", "7340", [] { SingleMeasurement.TriggerLevel = 5; ArmTrigger(); }, {"#tr05.0"},
       nullptr},
      {"trigger disarmed", "7340", [] { SingleMeasurement.TriggerWait = 1; DisarmTrigger(); }, {"#tr0"},
       [] { return SingleMeasurement.TriggerWait == 0; }},
      {"tracking generator on", "7340",
       [] {
         // With the generator on, the level is sent and read back both before and after "#tg1",
         // giving five commands.
         AnalyzerSettings.TrackGenOn = 1;
         AnalyzerSettings.TrackGenLevel = -10;
         SetTrackGen();
       },
       {"#tl-10.0", "#tl", "#tg1", "#tl-10.0", "#tl"}, nullptr},
      {"tracking generator off", "7340", [] { SetTrackGen(); }, {"#tl-50.0", "#tl", "#tg0"}, nullptr},
      {"no tracking generator on a 7320", "7320",
       [] {
         // On a 7320 none of these four calls reaches the wire, yet TrackGenLevel ends at -50, the
         // level a 7340 is sent when the generator is switched off.
         AnalyzerSettings.TrackGenOn = 1;
         SetTrackGen();
         SetTrackGenLevel();
         ReadTrackGen();
         ReadTrackGenLevel();
       },
       {}, [] { return AnalyzerSettings.TrackGenLevel == -50; }},
      {"memory view 2", "7340", [] { AnalyzerSettings.MemoryView = 2; SetMemoryView(); }, {"#vm2"}, nullptr},
      {"memory view 3 sends nothing", "7340", [] { AnalyzerSettings.MemoryView = 3; SetMemoryView(); }, {},
       nullptr},
      {"calculation on restores the view", "7340", [] { AnalyzerSettings.ReadMode = 3; SetCalcOn(); },
       {"#dm1", "#vm3"}, nullptr},
      {"fixed commands", "7340",
       [] {
         // The memory number 3 is used by both the save "#sv3" and the recall "#rc3".
         AnalyzerSettings.SettingsMemoryNo = 3;
         SaveAToB();
         SaveUnitMemory();
         RecallUnitMemory();
         SetRbw9();
         SetRbw400();
         SetZeroSpan();
         SetCalcOff();
         SendEs1();
       },
       {"#sa", "#sv3", "#rc3", "#bw9", "#bw400", "#sp0", "#dm0", "#es1"}, nullptr},
      {"span read", "7340", [] { ReadSpan(); }, {"#sp"}, [] { return AnalyzerSettings.Span == 10; }},
      {"attenuator with decimals", "7340", [] { AnalyzerSettings.Attenuator = 12.5f; SetAttenuator(); },
       {"#at12.5"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Online(c.model, "1.64", 164);
    // Span 10 on the unit is what the "span read" case expects to find in AnalyzerSettings.Span
    // after "#sp".
    unit->MutableSettings().spanMHz = 10;
    c.run();
    EXPECT_EQ(Lines(), c.lines);
    // Cases with a null holds check only the wire transcript.
    if (c.holds) {
      EXPECT_TRUE(c.holds());
    }
    EXPECT_EQ(LinkState.LinkError, 0);
    EXPECT_EQ(unit->Sent().find("ER"), std::string::npos);
  }
}

// Without GoOnline the commands change only the records: the centre is still clamped to 1050,
// ReadRefLevel still resets TraceSlot and sets -30, the trigger wait still clears, and no sequence
// writes to the wire or touches FileMode.
TEST_F(Commands, OfflineOnlyRecordsChange) {
  Plug();
  AnalyzerSettings.CenterFreq = 1200;
  SetCenterFreq();
  EXPECT_EQ(AnalyzerSettings.CenterFreq, 1050.0f);
  CorrectionCache.TraceSlot = 3;
  ReadRefLevel();
  EXPECT_EQ(CorrectionCache.TraceSlot, 0);
  EXPECT_EQ(AnalyzerSettings.RefLevel, -30.0f);
  SingleMeasurement.TriggerWait = 1;
  DisarmTrigger();
  EXPECT_EQ(SingleMeasurement.TriggerWait, 0);
  TraceStore.FileMode = kFileModeStored;
  ReadAllSettings();
  PushPanelSettings();
  PushEmcSweepPreset();
  PushStepPreset();
  EXPECT_EQ(TraceStore.FileMode, kFileModeStored);
  EXPECT_EQ(AnalyzerSettings.Span, 1000);
  EXPECT_TRUE(unit->Wire().empty());
  EXPECT_EQ(LinkState.Busy, 0);
}

// Replies out of range (300 dB/div, a 40000 MHz span, video filter -1) are read without a link
// error, but the fields keep their previous values 10, 1000 and 0.
TEST_F(Commands, ReplyValuesThatDoNotFitLeaveTheirFields) {
  Online("7340", "1.63");
  emulator::UnitSettings& u = unit->MutableSettings();
  u.dbPerDiv = 300;
  u.spanMHz = 40000;
  u.videoFilter = -1;
  ReadDbPerDiv();
  ReadSpan();
  ReadVideoFilter();
  EXPECT_EQ(Lines(), (Lines_t{"#db", "#sp", "#vf"}));
  EXPECT_EQ(AnalyzerSettings.DbPerDiv, 10);
  EXPECT_EQ(AnalyzerSettings.Span, 1000);
  EXPECT_EQ(AnalyzerSettings.VideoFilter, 0);
  EXPECT_EQ(LinkState.LinkError, 0);
}

// Although the display uses a decimal comma and the firmware text is "1,64", every number on the
// wire uses a point, such as "#cf0123.450" and "#tl+02.5", and the emulator parses them back to
// 123.45 MHz and -5 dB.
TEST_F(Commands, NumbersOnTheWireWithADecimalComma) {
  Online("7340", "1,64", 164);
  DisplayState.DecimalChar = ',';
  AnalyzerSettings.CenterFreq = 123.45f;
  AnalyzerSettings.RefLevel = -5;
  AnalyzerSettings.TrackGenLevel = 2.5f;
  AnalyzerSettings.Attenuator = 12.5f;
  SingleMeasurement.TriggerLevel = -7.5f;
  SetCenterFreq();
  SetRefLevel();
  SetTrackGenLevel();
  SetAttenuator();
  ArmTrigger();
  ReadUncal();
  EXPECT_EQ(Lines(), (Lines_t{"#cf0123.450", "#rl-05.0", "#vm0", "#rl", "#vm0", "#tl+02.5", "#tl", "#at12.5",
                              "#tr-07.5", "#uc"}));
  EXPECT_EQ(unit->Settings().centerMHz, 123.45);
  EXPECT_EQ(unit->Settings().refLevelDb, -5.0);
  EXPECT_EQ(AnalyzerSettings.TrackGenLevel, 2.5f);
  EXPECT_EQ(LinkState.LinkError, 0);
}

// FirmwareHundredths accepts either separator, so "1,39" gives 139, and an empty string gives 0,
// as "0.00" does.
TEST_F(Commands, FirmwareThresholdsCompareExactly) {
  const std::vector<std::pair<const char*, int>> versions = {
      {"1.04", 104}, {"1.05", 105}, {"1.09", 109}, {"1.34", 134}, {"1.38", 138}, {"1.46", 146},
      {"1.63", 163}, {"1,38", 138}, {"1,39", 139}, {"0.00", 0},   {"", 0}};
  for (const auto& [text, hundredths] : versions) {
    LinkState.FirmwareVersion = QString::fromLatin1(text);
    EXPECT_EQ(FirmwareHundredths(), hundredths) << text;
  }
  // "#uc" goes to firmware above 1.38 only.
  for (const char* firmware : {"1.38", "1.39"}) {
    SCOPED_TRACE(firmware);
    Online("7340", firmware);
    window = WindowLog{};
    // An RBW of 9 kHz lets the unit report uncalibrated, so an asked "#uc" sets Uncal to 1 and
    // logs one true in window.uncal.
    unit->MutableSettings().rbwKHz = 9;
    ReadUncal();
    // Only 1.39 is above the 1.38 threshold, so only it sends the one "#uc" line.
    const bool asked = std::string(firmware) == "1.39";
    EXPECT_EQ(Lines().size(), asked ? 1u : 0u);
    EXPECT_EQ(LinkState.Uncal, asked ? 1 : 0);
    EXPECT_EQ(window.uncal, asked ? std::vector<bool>{true} : std::vector<bool>{});
  }
}

// Each capability at both sides of its threshold; the model alone decides the tracking generator.
TEST_F(Commands, CapabilitiesFollowModelAndFirmware) {
  // Each flag is the expected result of one capability query, in the order they are checked:
  // unasked from 1.05, status from 1.34, uncal from 1.39, readyAfterBlock from 1.47 and trigger
  // from 1.64, while trackingGenerator is false only for the 7320 cases.
  struct Case {
    const char* model;
    const char* firmware;
    bool unasked, status, uncal, readyAfterBlock, trigger, trackingGenerator;
  };
  const Case cases[] = {
      {"7340", "1.04", false, false, false, false, false, true},
      {"7340", "1.05", true, false, false, false, false, true},
      {"7340", "1.33", true, false, false, false, false, true},
      {"7320", "1.34", true, true, false, false, false, false},
      {"7340", "1,38", true, true, false, false, false, true},
      {"7340", "1.39", true, true, true, false, false, true},
      {"7320", "1.46", true, true, true, false, false, false},
      {"7340", "1.47", true, true, true, true, false, true},
      {"7340", "1.63", true, true, true, true, false, true},
      {"7340", "1.64", true, true, true, true, true, true},
      {"", "", false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.firmware);
    // The capability queries read LinkState directly, so no unit is plugged for this test.
    LinkState.UnitModel = QString::fromLatin1(c.model);
    LinkState.FirmwareVersion = QString::fromLatin1(c.firmware);
    EXPECT_EQ(SendsZeroSpanBlockUnasked(), c.unasked);
    EXPECT_EQ(HasStatusQuery(), c.status);
    EXPECT_EQ(HasUncalQuery(), c.uncal);
    EXPECT_EQ(SendsReadyAfterUnaskedBlock(), c.readyAfterBlock);
    EXPECT_EQ(HasTrigger(), c.trigger);
    EXPECT_EQ(HasTrackingGenerator(), c.trackingGenerator);
  }
}

TEST_F(Commands, AFailureInASequenceSendsNothingAfterIt) {
  Online("7340", "1.63");
  PanelSettings();
  BusyOn();
  // The three "#es0" lines in the expected transcript are the repeated attempts; after the
  // reported error the link is offline and Busy is cleared again although BusyOn raised it.
  unit->GetFaults().silentCommands = 3;  // "#es0" is never answered
  ExpectSerialError(QStringLiteral(" Data read error ( #es0\r )"));
  PushStepPreset();
  EXPECT_EQ(Lines(), (Lines_t{"#es0", "#es0", "#es0"}));
  EXPECT_EQ(AnalyzerSettings.ReadMode, 0);  // the record steps still run
  EXPECT_EQ(AnalyzerSettings.Span, 10);
  EXPECT_EQ(LinkState.Online, 0);
  EXPECT_EQ(LinkState.Busy, 0);
}
