#pragma once
// Model of an RK7320 / RK7340 spectrum analyzer at its RS-232 connector.
//
//   emulator::AnalyzerConfig cfg;
//   cfg.model = "7320";                 // "7320" (no tracking generator) or "7340"
//   cfg.firmware = 146;                 // firmware 1.46, in hundredths
//   cfg.baud = 9600;                    // the unit's rate at power-on ("#br" changes it)
//   cfg.spectrum.carriers.push_back({100.0, -40.0});   // 100 MHz at -40 dBm
//   emulator::Analyzer unit(cfg);
//   unit.GetFaults().lostEchoes = 2;    // the next two characters are not echoed
//
// Time is platform::CurrentClock(); the unit powers on when constructed (or on PowerOn()). Config()
// and GetFaults() may be changed at any time; each fault counter counts down as it strikes.
// Received() / ReceivedLines() / Wire() give the transcript of what the line carried to the unit;
// Served() the commands it carried out, in order, with the blocks it sent for them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "emulator/spectrum.h"

namespace emulator {

struct AnalyzerConfig {
  std::string model = "7340";
  int firmware = 163;            // firmware version in hundredths: 163 is 1.63
  int baud = 19200;              // rate of the unit at power-on
  double busySeconds = 0;        // "#cr" reports the unit busy this long after power-on
  double sweepSeconds = 0.05;    // one sweep, and one zero-span measurement
  double commandSeconds = 0;     // delay between a command's carriage return and its reply
  bool paceByBaud = false;       // each byte sent takes 10 bit times of the unit's rate
  bool garbleOnMismatch = false; // a byte at the wrong rate comes back as one garbage byte
  bool keepTranscript = true;    // false: Received(), Sent() and Wire() stay empty (long runs)
  SpectrumModel spectrum;
};

// Faults to inject; each counter covers that many of the next characters, replies or blocks.
struct Faults {
  int lostEchoes = 0;            // characters received but not echoed
  int wrongEchoes = 0;           // characters echoed as a different character
  int echoFaultDelay = 0;        // characters echoed correctly before those two faults strike
  int wrongReplies = 0;          // "RD" replies replaced by `wrongReplyText`
  std::string wrongReplyText = "ER";
  int silentCommands = 0;        // commands echoed but neither carried out nor answered
  bool dead = false;             // hears nothing, answers nothing
  int badChecksums = 0;          // blocks sent with a sum one higher than their levels add up to
  int truncatedBlocks = 0;       // blocks cut off after `truncateAfterBytes` bytes
  int truncateAfterBytes = 1000;
  int unterminatedReplies = 0;   // reply lines sent without their carriage return
  int vnWithoutNumber = 0;       // "#VN" replies without a version number
  int repeatZeroSpanBlocks = 0;  // unsolicited zero-span blocks sent again this many times
  std::string blockCenterText{};  // when not empty: text characters 18 to 25 of every trace block
};

// A command the unit carried out, as received without its carriage return ("#ss1"), and the
// frequency that the trace block it sent in answer reports (none when it sent no block).
struct ServedCommand {
  std::string command;
  std::optional<double> blockMHz;
};

// The settings the unit holds; each is behind one command.
struct UnitSettings {
  double centerMHz = 500;        // "#cf"
  int spanMHz = 1000;            // "#sp"
  double refLevelDb = -20;       // "#rl" (the reference line is refLevel + attenuator)
  double attenuatorDb = 10;      // "#at"
  int rbwKHz = 400;              // "#bw": 9, 120 or 400
  int videoFilter = 0;           // "#vf"
  int viewMode = 0;              // "#vm": 0 sample, 1 memory B, 2 A-B, 3 average, 4 max hold
  int dbPerDiv = 10;             // "#db": 5 or 10
  bool trackGenOn = false;       // "#tg" (7340 only)
  double trackGenLevelDb = -10;  // "#tl" (7340 only)
  bool calcOn = false;           // "#dm": average and max hold running
  int extendedMode = 0;          // "#es"
};

// A run of bytes the line carried to the unit at one rate, cut after each carriage return.
struct WireChunk {
  int baud = 0;
  bool heard = false;  // false: sent at a rate other than the unit's, lost
  std::string bytes;
};

class Analyzer {
 public:
  explicit Analyzer(AnalyzerConfig config = {});

  // Settings, memories, rate and busy time back to power-on; the transcript is kept.
  void PowerOn();

  AnalyzerConfig& Config() { return config_; }
  Faults& GetFaults() { return faults_; }
  const UnitSettings& Settings() const { return settings_; }
  UnitSettings& MutableSettings() { return settings_; }
  int UnitBaud() const { return unitBaud_; }
  void SetUnitBaud(int baud) { unitBaud_ = baud; }
  bool PanelLocked() const { return panelLocked_; }
  bool TriggerArmed() const { return triggerArmed_; }
  // A scripted trigger event: an armed trigger fires with the sweep under way, as soon as no
  // command is being received. Does nothing while the trigger is not armed.
  void FireTrigger();
  std::string FirmwareText() const;  // "1.63"
  // Keeps "#cr" reporting busy for `seconds` from now.
  void SetBusyFor(double seconds);
  // The status byte "#cr" reports now: 0 ready, else counting down from 255 while busy.
  int StatusByte();

  // --- the line ---
  // One byte from the line, sent at `lineBaud`, now.
  void Receive(uint8_t byte, int lineBaud);
  void Receive(const std::string& bytes, int lineBaud);
  // Bytes that have reached a port listening at `lineBaud` by now.
  int Available(int lineBaud);
  // Takes one of them (-1 when none).
  int TakeByte(int lineBaud);
  // Drops everything that has reached the port by now.
  void DiscardAvailable(int lineBaud);
  // Monotonic time of the next thing the unit will do by itself (a byte arriving, a trigger
  // check); +infinity when nothing is pending.
  double NextEventTime() const;

  // --- transcript ---
  const std::string& Received() const { return received_; }
  // Received bytes cut into lines at each carriage return (without it); an unfinished last line
  // is included.
  std::vector<std::string> ReceivedLines() const;
  const std::string& Sent() const { return sent_; }
  const std::vector<WireChunk>& Wire() const { return wire_; }
  const std::vector<ServedCommand>& Served() const { return served_; }
  void ClearLog();

  // --- what the unit shows, for tests ---
  // The 2001 level bytes the unit would deliver now for view mode `view`.
  std::vector<uint8_t> TraceBytes(int view);
  std::vector<uint8_t> MemoryB() const { return memoryB_; }
  uint8_t RawFor(double levelDbm) const;
  // Frequency of point `index` (0 to 2000) of a swept trace.
  double PointFrequency(int index) const;
  double SecondsSincePowerOn() const;

 private:
  struct Out {
    uint8_t byte;
    int baud;
  };

  // The commands the unit knows, one row each (command_set.cpp); Execute carries out one.
  struct CommandSet;

  double Now() const;
  void Execute(const std::string& command);
  void Queue(const std::string& bytes, double at);
  void Reply(const std::string& line, double at);
  void ReplyNow(const std::string& line);
  void Ready();
  void Unknown();
  void Update();
  void SettingChanged();

  std::vector<uint8_t> SweepTrace(long sweep);
  std::vector<uint8_t> ZeroSpanSamples(double t0, long serial);
  long LatestSweep() const;
  void AccumulateCalc();
  void RestartCalc();
  void CheckTrigger();
  void TriggerReply(double at);
  std::string Block(const std::vector<uint8_t>& levels, double centerMHz);
  // Queues a block for the command being carried out and notes it in Served().
  void SendBlock(const std::vector<uint8_t>& levels, double centerMHz, double at);
  void StartZeroSpan(bool selfStep);
  double StepWidthMHz() const;
  bool HasTrackingGenerator() const { return config_.model != "7320"; }

  AnalyzerConfig config_;
  Faults faults_;
  UnitSettings settings_;
  std::map<int, UnitSettings> settingMemories_;
  std::vector<uint8_t> memoryB_;
  int unitBaud_ = 19200;
  bool panelLocked_ = false;
  double epoch_ = 0;
  double busyFrom_ = 0;
  double busyUntil_ = 0;

  // Command being received.
  bool inCommand_ = false;
  std::string command_;

  // Bytes on their way to the port, by arrival time, and those already arrived.
  std::map<std::pair<double, uint64_t>, Out> pending_;
  std::vector<Out> arrived_;
  size_t arrivedHead_ = 0;
  uint64_t sequence_ = 0;
  double pacedUntil_ = 0;

  // Average and max hold.
  long calcFirstSweep_ = 0;
  long calcLastSweep_ = -1;
  std::vector<double> averageSum_;
  std::vector<uint8_t> maxHold_;
  long calcCount_ = 0;

  // Zero-span measurement last made, served by "#bm1" in zero span.
  std::vector<uint8_t> zeroSpanBlock_;
  double zeroSpanCenter_ = 0;
  bool zeroSpanValid_ = false;
  long zeroSpanSerial_ = 0;
  // Self-stepping ("#ss2" above firmware 1.09): the first "#ss2" after a "#cf" measures without
  // stepping; each later one measures at the current frequency and then steps.
  bool selfStepArmed_ = false;

  // Trigger.
  bool triggerArmed_ = false;
  double triggerLevelDb_ = 0;
  long triggerNextSweep_ = 0;
  bool triggerForced_ = false;
  double commandEndedAt_ = 0;  // when the last command's carriage return arrived

  std::string received_;
  std::string sent_;
  std::vector<WireChunk> wire_;
  std::vector<ServedCommand> served_;
};

}  // namespace emulator
