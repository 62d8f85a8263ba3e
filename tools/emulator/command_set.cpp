// The unit's command set: one row per command, "#" and two letters, with the units that know it
// and what it does. A command no row names, one the unit does not know and one whose argument
// the unit refuses are answered "ER".
#include <algorithm>
#include <cmath>
#include <map>

#include "emulator/analyzer.h"
#include "emulator/trace_block.h"

namespace emulator {

namespace {

// What follows a command's two letters.
struct Argument {
  // The characters after the two letters, as given; Execute sets it and derives query and number
  // from it.
  std::string text;
  bool query = false;   // nothing follows: the command asks for the setting
  bool number = false;  // the text is one number, `value`
  double value = 0;

  // Compares the text exactly, so "05" is not "5" and "1.0" is not a bit; commands that test text
  // refuse such forms even when the number fits.
  bool Is(const char* t) const { return text == t; }
  bool IsBit() const { return Is("0") || Is("1"); }
  // Tests the parsed value, not the text, so "10" and "10.0" are both whole; it is false for any
  // text that is not a number.
  bool IsWhole() const { return number && value == std::floor(value); }
};

// Only these five rates count; Baud ignores any other value without answering.
bool IsBaudRate(double v) { return v == 4800 || v == 9600 || v == 19200 || v == 38400 || v == 115200; }

}  // namespace

struct Analyzer::CommandSet {
  using Run = void (*)(Analyzer&, const Argument&);
  struct Command {
    Run run;
    // Firmware 1.34 is 134 here, matching config_.firmware, which main sets from "--firmware 1.34"
    // as 134.
    int fromFirmware = 0;            // the oldest firmware that knows it, in hundredths
    bool trackingGenerator = false;  // known only by units with a tracking generator

    // A row is known only when the firmware is new enough and, for tracking-generator rows, the
    // unit has one; Execute answers "ER" otherwise.
    bool KnownBy(const Analyzer& unit) const {
      return unit.config_.firmware >= fromFirmware && (!trackingGenerator || unit.HasTrackingGenerator());
    }
  };

  // A set command changed a setting that shapes the measurement: what was measured under the
  // old one is dropped, and the unit answers "RD".
  static void Changed(Analyzer& u) {
    // Called only by commands whose setting reshapes the trace; display-only commands such as vf,
    // vm, tg and tl answer Ready without it.
    u.SettingChanged();
    u.Ready();
  }

  static void Model(Analyzer& u, const Argument& a) {
    if (!a.query) return u.Unknown();
    u.ReplyNow(u.config_.model);
  }
  static void Version(Analyzer& u, const Argument& a) {
    if (!a.query) return u.Unknown();
    // Each "#VN" while the fault counter is above zero uses up one count, so a count of 2 gives
    // two "V-.--" answers before the real firmware text.
    if (u.faults_.vnWithoutNumber > 0) {
      --u.faults_.vnWithoutNumber;
      return u.ReplyNow("V-.--");
    }
    u.ReplyNow(u.FirmwareText());
  }
  // Echoed at the old rate; no reply; the unit listens at the new rate from now on.
  static void Baud(Analyzer& u, const Argument& a) {
    // A non-number or unlisted rate leaves unitBaud_ as it was and, like a valid rate, sends
    // nothing back.
    if (a.number && IsBaudRate(a.value)) u.unitBaud_ = static_cast<int>(a.value);
  }
  static void PanelLock(Analyzer& u, const Argument& a) {
    if (!a.IsBit()) return u.Unknown();
    u.panelLocked_ = a.Is("1");
    u.Ready();
  }
  static void Status(Analyzer& u, const Argument& a) {
    if (!a.query) return u.Unknown();
    // The status is sent as one raw byte after "cr", not as digits.
    u.ReplyNow("cr" + std::string(1, static_cast<char>(u.StatusByte())));
  }
  static void Center(Analyzer& u, const Argument& a) {
    UnitSettings& s = u.settings_;
    if (a.query) return u.ReplyNow("cf" + FormatFrequency(s.centerMHz));
    if (!a.number) return u.Unknown();
    // Out-of-range centres are clamped rather than refused: "#cf2000" sets 1050 and "#cf-5" sets
    // 0; both clear selfStepArmed_.
    s.centerMHz = std::clamp(a.value, 0.0, 1050.0);
    u.selfStepArmed_ = false;
    Changed(u);
  }
  static void Span(Analyzer& u, const Argument& a) {
    UnitSettings& s = u.settings_;
    if (a.query) return u.ReplyNow("sp" + std::to_string(s.spanMHz));
    // Whole MHz from 0 to 1050: "#sp10.0" sets 10, "#sp10.5" is answered "ER".
    if (!a.IsWhole() || a.value < 0 || a.value > 1050) return u.Unknown();
    s.spanMHz = static_cast<int>(a.value);
    Changed(u);
  }
  static void RefLevel(Analyzer& u, const Argument& a) {
    UnitSettings& s = u.settings_;
    // The reply is rounded to a tenth with a sign: a level of -30 gives "rl-30.0".
    if (a.query) return u.ReplyNow("rl" + FormatSignedLevel(s.refLevelDb));
    if (!a.number || a.value < -150 || a.value > 50) return u.Unknown();
    s.refLevelDb = a.value;
    Changed(u);
  }
  static void Attenuator(Analyzer& u, const Argument& a) {
    UnitSettings& s = u.settings_;
    // Shortest form: 10 dB gives "at10", 10.5 gives "at10.5".
    if (a.query) return u.ReplyNow("at" + FormatPlain(s.attenuatorDb));
    if (!a.number || a.value < 0 || a.value > 70) return u.Unknown();
    s.attenuatorDb = a.value;
    Changed(u);
  }
  static void Bandwidth(Analyzer& u, const Argument& a) {
    UnitSettings& s = u.settings_;
    if (a.query) return u.ReplyNow("bw" + std::to_string(s.rbwKHz));
    if (!a.number || (a.value != 9 && a.value != 120 && a.value != 400)) return u.Unknown();
    s.rbwKHz = static_cast<int>(a.value);
    Changed(u);
  }
  static void VideoFilter(Analyzer& u, const Argument& a) {
    UnitSettings& s = u.settings_;
    if (a.query) return u.ReplyNow("vf" + std::to_string(s.videoFilter));
    if (!a.IsBit()) return u.Unknown();
    s.videoFilter = a.Is("1");
    u.Ready();
  }
  static void ViewMode(Analyzer& u, const Argument& a) {
    UnitSettings& s = u.settings_;
    if (a.query) return u.ReplyNow("vm" + std::to_string(s.viewMode));
    // Exactly one digit 0 to 4: "00" and "5" are refused.
    if (a.text.size() != 1 || a.text[0] < '0' || a.text[0] > '4') return u.Unknown();
    s.viewMode = a.text[0] - '0';
    u.Ready();
  }
  static void DbPerDiv(Analyzer& u, const Argument& a) {
    UnitSettings& s = u.settings_;
    if (a.query) return u.ReplyNow("db" + std::to_string(s.dbPerDiv));
    // Only the texts "5" and "10"; "5.0" or "05" are refused because the text is compared, not the
    // value.
    if (!a.Is("5") && !a.Is("10")) return u.Unknown();
    s.dbPerDiv = a.Is("5") ? 5 : 10;
    Changed(u);
  }
  static void TrackGen(Analyzer& u, const Argument& a) {
    UnitSettings& s = u.settings_;
    if (a.query) return u.ReplyNow(std::string("tg") + (s.trackGenOn ? "1" : "0"));
    if (!a.IsBit()) return u.Unknown();
    s.trackGenOn = a.Is("1");
    u.Ready();
  }
  static void TrackGenLevel(Analyzer& u, const Argument& a) {
    UnitSettings& s = u.settings_;
    if (a.query) return u.ReplyNow("tl" + FormatSignedLevel(s.trackGenLevelDb));
    if (!a.number || a.value < -100 || a.value > 20) return u.Unknown();
    s.trackGenLevelDb = a.value;
    u.Ready();
  }
  static void Calc(Analyzer& u, const Argument& a) {
    UnitSettings& s = u.settings_;
    if (a.query) return u.ReplyNow(std::string("dm") + (s.calcOn ? "1" : "0"));
    if (a.Is("1")) {
      s.calcOn = true;
      u.RestartCalc();
    } else if (a.Is("0")) {
      // AccumulateCalc runs while calcOn is still true; the flag is cleared after it.
      u.AccumulateCalc();  // average and max hold keep what they hold now
      s.calcOn = false;
    } else {
      return u.Unknown();
    }
    u.Ready();
  }
  static void SaveAToB(Analyzer& u, const Argument& a) {
    if (!a.query) return u.Unknown();
    // Always takes view 0, whatever viewMode is set to.
    u.memoryB_ = u.TraceBytes(0);
    u.Ready();
  }
  // The memory number of "#sv" and "#rc": 0 to 9.
  static bool IsMemory(const Argument& a) { return a.IsWhole() && a.value >= 0 && a.value <= 9; }
  static void SaveMemory(Analyzer& u, const Argument& a) {
    if (!IsMemory(a)) return u.Unknown();
    // The whole setting set is stored, calcOn included, replacing what the slot held.
    u.settingMemories_[static_cast<int>(a.value)] = u.settings_;
    u.Ready();
  }
  static void RecallMemory(Analyzer& u, const Argument& a) {
    if (!IsMemory(a)) return u.Unknown();
    if (auto it = u.settingMemories_.find(static_cast<int>(a.value)); it != u.settingMemories_.end()) {
      // Recall keeps the current calcOn, so it never turns averaging on or off; an empty slot
      // changes nothing but is still answered "RD".
      const bool calc = u.settings_.calcOn;
      u.settings_ = it->second;
      u.settings_.calcOn = calc;
      u.SettingChanged();
    }
    u.Ready();
  }
  static void Extended(Analyzer& u, const Argument& a) {
    if (!a.IsBit()) return u.Unknown();
    u.settings_.extendedMode = a.Is("1");
    u.Ready();
  }
  // "#ss2" steps by itself from firmware 1.10 on; older units measure as on "#ss1".
  static void ZeroSpan(Analyzer& u, const Argument& a) {
    if (!a.Is("1") && !a.Is("2")) return u.Unknown();
    // firmware above 109 means 1.10 or later; StartZeroSpan is given false for "#ss1" and for
    // "#ss2" on older units. No reply is sent here.
    u.StartZeroSpan(a.Is("2") && u.config_.firmware > 109);
  }
  static void SendTrace(Analyzer& u, const Argument& a) {
    if (!a.Is("1")) return u.Unknown();
    const UnitSettings& s = u.settings_;
    const std::vector<uint8_t> levels = u.TraceBytes(s.viewMode);
    // In zero span with a valid zero-span centre the block carries that centre; otherwise the set
    // centre.
    const double center = s.spanMHz == 0 && u.zeroSpanValid_ ? u.zeroSpanCenter_ : s.centerMHz;
    u.SendBlock(levels, center, u.Now() + u.config_.commandSeconds);
  }
  static void Trigger(Analyzer& u, const Argument& a) {
    if (!a.number) return u.Unknown();
    // Zero disarms; any other number, negative ones too, arms at that level.
    if (a.value == 0) {
      u.triggerArmed_ = false;
    } else {
      u.triggerArmed_ = true;
      u.triggerLevelDb_ = a.value;
      const double sinceOn = u.Now() - u.epoch_;
      // The first sweep at or after now: 2.5 s since power-on with 1 s sweeps gives sweep 3;
      // exactly 2.0 s gives sweep 2.
      u.triggerNextSweep_ = static_cast<long>(std::ceil(sinceOn / u.config_.sweepSeconds));
    }
    u.Ready();
  }
  static void Uncal(Analyzer& u, const Argument& a) {
    if (!a.query) return u.Unknown();
    const UnitSettings& s = u.settings_;
    // Examples: 9 kHz at span 20 gives "uc1", 120 kHz at span 500 gives "uc0"; 400 kHz is never
    // uncalibrated.
    const bool uncal = (s.rbwKHz == 9 && s.spanMHz > 10) || (s.rbwKHz == 120 && s.spanMHz > 500);
    u.ReplyNow(std::string("uc") + (uncal ? "1" : "0"));
  }

  // Built once on first use; rows without further fields are known by every firmware and need no
  // tracking generator.
  static const std::map<std::string, Command>& Table() {
    static const std::map<std::string, Command> table = {
        {"RK", {&Model}},
        {"VN", {&Version}},
        {"br", {&Baud}},
        {"kl", {&PanelLock}},
        {"cr", {&Status, 134}},
        {"cf", {&Center}},
        {"sp", {&Span}},
        {"rl", {&RefLevel}},
        {"at", {&Attenuator}},
        {"bw", {&Bandwidth}},
        {"vf", {&VideoFilter}},
        {"vm", {&ViewMode}},
        {"db", {&DbPerDiv}},
        {"tg", {&TrackGen, 0, true}},
        {"tl", {&TrackGenLevel, 0, true}},
        {"dm", {&Calc}},
        {"sa", {&SaveAToB}},
        {"sv", {&SaveMemory}},
        {"rc", {&RecallMemory}},
        {"es", {&Extended}},
        {"ss", {&ZeroSpan}},
        {"bm", {&SendTrace}},
        {"tr", {&Trigger, 164}},
        {"uc", {&Uncal, 139}},
    };
    return table;
  }
};

void Analyzer::Execute(const std::string& command) {
  // A silent fault drops the command before it reaches the transcript, so it leaves no trace at
  // all.
  if (faults_.silentCommands > 0) {
    --faults_.silentCommands;
    return;
  }
  if (config_.keepTranscript) served_.push_back({command, std::nullopt});
  // Anything shorter than one character plus two letters cannot name a row.
  if (command.size() < 3) return Unknown();
  const std::map<std::string, CommandSet::Command>& table = CommandSet::Table();
  // Only the second and third characters pick the row, and they match case-sensitively, so "rk" is
  // not "RK"; the first character is skipped and not checked.
  const auto row = table.find(command.substr(1, 2));
  if (row == table.end() || !row->second.KnownBy(*this)) return Unknown();
  Argument argument;
  argument.text = command.substr(3);
  argument.query = argument.text.empty();
  // number is true only for a non-empty text that ParseNumber reads whole, so "12ab" is text only.
  argument.number = !argument.query && ParseNumber(argument.text, argument.value);
  row->second.run(*this, argument);
}

}  // namespace emulator
