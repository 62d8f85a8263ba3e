/*
 * Simulates the analyzer's serial side. Bytes passed to Receive are echoed, gathered into '#'
 * commands that a carriage return hands to Execute, and everything the unit sends goes through
 * Queue into pending_, which is ordered by arrival time and then by a sequence number. Available
 * moves due bytes from pending_ into arrived_ for TakeByte. No sweep runs in the background:
 * traces are computed on demand from the sweep index implied by time since epoch_, and average,
 * max hold and the trigger catch up whenever they are asked or Update runs. PowerOn resets unit
 * state, but faults_ and the transcript stay as they are.
 */
#include "emulator/analyzer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "emulator/trace_block.h"
#include "platform/clock.h"

namespace emulator {

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr uint8_t kCr = 13;
// A command whose text, counting the '#', grows past this length is abandoned. Its bytes are still
// echoed, but the carriage return runs nothing until the next '#'.
constexpr size_t kLongestCommand = 40;
}  // namespace

Analyzer::Analyzer(AnalyzerConfig config) : config_(std::move(config)) { PowerOn(); }

double Analyzer::Now() const { return platform::CurrentClock().MonotonicSeconds(); }

double Analyzer::SecondsSincePowerOn() const { return Now() - epoch_; }

void Analyzer::PowerOn() {
  // epoch_ must be set first, because RestartCalc derives the sweep index from it; calculation
  // therefore starts at sweep 0.
  epoch_ = Now();
  settings_ = UnitSettings{};
  settingMemories_.clear();
  memoryB_.assign(kTracePoints, 0);
  unitBaud_ = config_.baud;
  panelLocked_ = false;
  SetBusyFor(config_.busySeconds);
  inCommand_ = false;
  command_.clear();
  pending_.clear();
  arrived_.clear();
  arrivedHead_ = 0;
  pacedUntil_ = 0;
  zeroSpanValid_ = false;
  selfStepArmed_ = false;
  triggerArmed_ = false;
  triggerForced_ = false;
  RestartCalc();
}

std::string Analyzer::FirmwareText() const {
  // Splits hundredths into major and padded minor parts: 146 gives "1.46" and 105 gives "1.05". A
  // negative value reads as "0.00".
  const int fw = std::max(config_.firmware, 0);
  std::string minor = std::to_string(fw % 100);
  if (minor.size() < 2) minor.insert(0, "0");
  return std::to_string(fw / 100) + "." + minor;
}

void Analyzer::SetBusyFor(double seconds) {
  busyFrom_ = Now();
  busyUntil_ = busyFrom_ + std::max(seconds, 0.0);
}

int Analyzer::StatusByte() {
  const double now = Now();
  if (now >= busyUntil_) return 0;
  // This is the fraction of the busy time still left. With 2 s busy and 0.5 s left, 0.25 * 255 =
  // 63.75 rounds up to 64. A zero busy time never reaches this division, because the check above
  // already returned 0.
  const double left = (busyUntil_ - now) / (busyUntil_ - busyFrom_);
  // The lower bound 1 keeps a busy unit from reading as 0, which means ready.
  int status = std::clamp(static_cast<int>(std::ceil(left * 255.0)), 1, 255);
  if (status == kCr) status = kCr + 1;  // a carriage return would end the reply line early
  return status;
}

// ---------------------------------------------------------------- the line

void Analyzer::Receive(const std::string& bytes, int lineBaud) {
  for (char c : bytes) Receive(static_cast<uint8_t>(c), lineBaud);
}

void Analyzer::Receive(uint8_t byte, int lineBaud) {
  // A byte is heard only when its rate equals the unit's current rate exactly and the unit is not
  // dead.
  const bool heard = !faults_.dead && lineBaud == unitBaud_;
  if (config_.keepTranscript) {
    // A new chunk starts when the rate or the heard flag changes, or after a carriage return, so
    // each chunk holds at most one line.
    if (wire_.empty() || wire_.back().baud != lineBaud || wire_.back().heard != heard ||
        (!wire_.back().bytes.empty() && wire_.back().bytes.back() == '\r')) {
      wire_.push_back(WireChunk{lineBaud, heard, {}});
    }
    wire_.back().bytes += static_cast<char>(byte);
  }
  if (faults_.dead) return;
  if (!heard) {
    // The unit takes the character for another one and echoes that at its own rate, which the
    // port in turn receives garbled.
    if (config_.garbleOnMismatch) {
      // The garbled byte is placed straight into pending_ at the line's rate. It is neither paced
      // nor added to sent_.
      pending_[{Now(), sequence_++}] = Out{static_cast<uint8_t>((byte ^ 0x55) | 0x80), lineBaud};
    }
    return;
  }
  // Update runs before the byte is handled, so a trigger sweep that ended earlier is resolved
  // while inCommand_ still has its old value.
  Update();
  if (config_.keepTranscript) received_ += static_cast<char>(byte);

  // echoFaultDelay counts down only while a lost or wrong echo is still owed, and the bytes it
  // covers are echoed correctly.
  if (faults_.echoFaultDelay > 0 && (faults_.lostEchoes > 0 || faults_.wrongEchoes > 0)) {
    --faults_.echoFaultDelay;
    Queue(std::string(1, static_cast<char>(byte)), Now());
  } else if (faults_.lostEchoes > 0) {
    --faults_.lostEchoes;
  } else if (faults_.wrongEchoes > 0) {
    --faults_.wrongEchoes;
    // In a wrong echo, '?' becomes '!' and every other byte becomes '?'.
    Queue(std::string(1, static_cast<char>(byte == '?' ? '!' : '?')), Now());
  } else {
    Queue(std::string(1, static_cast<char>(byte)), Now());
  }

  // A '#' starts over at any point, dropping any partial command.
  if (byte == '#') {
    inCommand_ = true;
    command_ = "#";
  } else if (byte == kCr) {
    if (inCommand_) {
      inCommand_ = false;
      // CheckTrigger uses this time so that a trigger reply never comes before the end of this
      // command.
      commandEndedAt_ = Now();
      Execute(command_);
    }
  } else if (inCommand_) {
    command_ += static_cast<char>(byte);
    if (command_.size() > kLongestCommand) inCommand_ = false;
  }
}

void Analyzer::Queue(const std::string& bytes, double at) {
  for (char c : bytes) {
    double t = at;
    if (config_.paceByBaud) {
      // Each byte takes 10 bit times after the later of `at` and the previous paced byte. At 9600
      // baud, "RD\r" queued at 0 arrives at about 1.04, 2.08 and 3.13 ms.
      t = std::max(t, pacedUntil_) + 10.0 / std::max(unitBaud_, 1);
      pacedUntil_ = t;
    }
    // The byte is tagged with the unit's rate at queue time. The sequence number keeps bytes that
    // share a time in queue order.
    pending_[{t, sequence_++}] = Out{static_cast<uint8_t>(c), unitBaud_};
  }
  if (config_.keepTranscript) sent_ += bytes;
}

void Analyzer::Update() {
  CheckTrigger();
}

int Analyzer::Available(int lineBaud) {
  Update();
  const double now = Now();
  // A byte is delivered only if it was queued for this port's rate. Otherwise it is dropped, or
  // replaced by a garbled byte when garbleOnMismatch is set.
  while (!pending_.empty() && pending_.begin()->first.first <= now) {
    const Out out = pending_.begin()->second;
    pending_.erase(pending_.begin());
    if (out.baud == lineBaud) {
      arrived_.push_back(out);
    } else if (config_.garbleOnMismatch) {
      arrived_.push_back(Out{static_cast<uint8_t>((out.byte ^ 0x55) | 0x80), lineBaud});
    }
  }
  // The count excludes bytes already consumed through arrivedHead_.
  return static_cast<int>(arrived_.size() - arrivedHead_);
}

int Analyzer::TakeByte(int lineBaud) {
  if (Available(lineBaud) <= 0) return -1;
  const int byte = arrived_[arrivedHead_++].byte;
  // The buffer is reset once fully consumed so it does not grow across a long run.
  if (arrivedHead_ == arrived_.size()) {
    arrived_.clear();
    arrivedHead_ = 0;
  }
  return byte;
}

void Analyzer::DiscardAvailable(int lineBaud) {
  Available(lineBaud);
  // Only bytes already due are dropped; later ones stay in pending_.
  arrived_.clear();
  arrivedHead_ = 0;
}

double Analyzer::NextEventTime() const {
  double next = pending_.empty() ? kInfinity : pending_.begin()->first.first;
  if (triggerArmed_) {
    // An armed trigger is next checked when sweep triggerNextSweep_ ends, at epoch_ + (n + 1) *
    // sweepSeconds. A forced trigger is due now.
    next = std::min(next, epoch_ + static_cast<double>(triggerNextSweep_ + 1) * config_.sweepSeconds);
    if (triggerForced_) next = std::min(next, Now());
  }
  return next;
}

// ---------------------------------------------------------------- transcript

std::vector<std::string> Analyzer::ReceivedLines() const {
  std::vector<std::string> lines;
  std::string line;
  for (char c : received_) {
    if (c == '\r') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  // "#cf100\r#sp" gives {"#cf100", "#sp"}, and a trailing carriage return adds no empty line.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void Analyzer::ClearLog() {
  received_.clear();
  sent_.clear();
  wire_.clear();
  // Clears only the logs; unit state and queued bytes are untouched.
  served_.clear();
}

// ---------------------------------------------------------------- replies

void Analyzer::Reply(const std::string& line, double at) {
  if (faults_.unterminatedReplies > 0) {
    --faults_.unterminatedReplies;
    Queue(line, at);
  } else {
    Queue(line + "\r", at);
  }
}

// The reply is timed commandSeconds after the present moment.
void Analyzer::ReplyNow(const std::string& line) { Reply(line, Now() + config_.commandSeconds); }

void Analyzer::Ready() {
  if (faults_.wrongReplies > 0) {
    --faults_.wrongReplies;
    ReplyNow(faults_.wrongReplyText);
  } else {
    ReplyNow("RD");
  }
}

void Analyzer::Unknown() { ReplyNow("ER"); }

// ---------------------------------------------------------------- commands

void Analyzer::SettingChanged() {
  // Any setting change voids the stored zero-span measurement and, while calculation is on,
  // restarts average and max hold.
  zeroSpanValid_ = false;
  if (settings_.calcOn) RestartCalc();
}

// ---------------------------------------------------------------- traces

double Analyzer::PointFrequency(int index) const {
  const double span = settings_.spanMHz;
  // Points are spread evenly from center - span/2 at index 0 to center + span/2 at the last index.
  // Center 500 and span 1000 give 0 and 1000 MHz at the ends.
  return settings_.centerMHz - span / 2.0 + span * index / (kTracePoints - 1);
}

uint8_t Analyzer::RawFor(double levelDbm) const {
  return RawFromLevel(levelDbm, settings_.refLevelDb, settings_.attenuatorDb, settings_.dbPerDiv);
}

long Analyzer::LatestSweep() const {
  // Sweep n runs from n * sweepSeconds to (n + 1) * sweepSeconds after epoch_. With 0.05 s sweeps
  // at 0.12 s, floor(2.4) - 1 gives sweep 1. Before the first sweep ends, the result is clamped to
  // 0.
  const long done = static_cast<long>(std::floor((Now() - epoch_) / config_.sweepSeconds)) - 1;
  return std::max(done, 0L);
}

std::vector<uint8_t> Analyzer::SweepTrace(long sweep) {
  const double t = static_cast<double>(sweep) * config_.sweepSeconds;
  if (settings_.spanMHz == 0) return ZeroSpanSamples(epoch_ + t, sweep);
  std::vector<uint8_t> raw(kTracePoints);
  for (int i = 0; i < kTracePoints; ++i) {
    raw[i] = RawFor(config_.spectrum.LevelAt(PointFrequency(i), settings_.rbwKHz, t, i, sweep));
  }
  return raw;
}

std::vector<uint8_t> Analyzer::ZeroSpanSamples(double t0, long serial) {
  std::vector<uint8_t> raw(kTracePoints);
  const double start = t0 - epoch_;
  for (int i = 0; i < kTracePoints; ++i) {
    const double t = start + config_.sweepSeconds * i / kTracePoints;
    // Zero-span samples pass -1 - serial as the last argument, so it is always negative, while
    // swept traces pass their non-negative sweep index.
    raw[i] = RawFor(config_.spectrum.LevelAt(settings_.centerMHz, settings_.rbwKHz, t, i,
                                             -1 - serial));
  }
  return raw;
}

void Analyzer::RestartCalc() {
  averageSum_.assign(kTracePoints, 0.0);
  maxHold_.assign(kTracePoints, 0);
  calcCount_ = 0;
  calcFirstSweep_ = LatestSweep();
  // The sweep that was latest at restart is the first one the next AccumulateCalc adds.
  calcLastSweep_ = calcFirstSweep_ - 1;
}

void Analyzer::AccumulateCalc() {
  if (!settings_.calcOn) return;
  const long latest = LatestSweep();
  if (latest <= calcLastSweep_) return;
  long from = calcLastSweep_ + 1;
  // Identical sweeps change neither the average nor the max hold.
  if (config_.spectrum.IsSteady() && calcCount_ > 0) from = latest + 1;
  // At most the last 1000 sweeps are added per call. With calcLastSweep_ at 100 and latest at
  // 5000, the loop starts at 4001.
  from = std::max(from, latest - 999);
  for (long k = from; k <= latest; ++k) {
    const std::vector<uint8_t> sweep = SweepTrace(k);
    for (int i = 0; i < kTracePoints; ++i) {
      averageSum_[i] += sweep[i];
      maxHold_[i] = std::max(maxHold_[i], sweep[i]);
    }
    ++calcCount_;
  }
  calcLastSweep_ = latest;
}

std::vector<uint8_t> Analyzer::TraceBytes(int view) {
  AccumulateCalc();
  // In zero span, the measurement stored by StartZeroSpan is used while still valid; otherwise the
  // latest sweep is computed afresh.
  const std::vector<uint8_t> sample = settings_.spanMHz == 0 && zeroSpanValid_
                                          ? zeroSpanBlock_
                                          : SweepTrace(LatestSweep());
  std::vector<uint8_t> out(kTracePoints);
  // Views: 1 is memory B, 2 is sample minus memory B around kReferenceRaw, 3 is the rounded
  // average, 4 is max hold. Views 3 and 4 fall back to the sample while nothing has been
  // accumulated.
  switch (view) {
    case 1:
      return memoryB_;
    case 2:
      for (int i = 0; i < kTracePoints; ++i) {
        // A sample equal to memory B gives kReferenceRaw, and results are clamped to 0..255.
        out[i] = static_cast<uint8_t>(std::clamp(kReferenceRaw + sample[i] - memoryB_[i], 0, 255));
      }
      return out;
    case 3:
      if (calcCount_ == 0) return sample;
      for (int i = 0; i < kTracePoints; ++i) {
        out[i] = static_cast<uint8_t>(std::lround(averageSum_[i] / static_cast<double>(calcCount_)));
      }
      return out;
    case 4:
      return calcCount_ == 0 ? sample : maxHold_;
    default:
      return sample;
  }
}

std::string Analyzer::Block(const std::vector<uint8_t>& levels, double centerMHz) {
  const UnitSettings& s = settings_;
  const std::string head =
      "RK" + config_.model + " VM" + std::to_string(s.viewMode) + " BW" + std::to_string(s.rbwKHz);
  const std::string tail = " RL" + FormatSignedLevel(s.refLevelDb) + " AT" +
                           FormatPlain(s.attenuatorDb) + " DB" + std::to_string(s.dbPerDiv);
  uint32_t offset = 0;
  if (faults_.badChecksums > 0) {
    --faults_.badChecksums;
    // A nonzero offset is handed to BuildTraceBlock for the next badChecksums blocks.
    offset = 1;
  }
  std::string block = BuildTraceBlock(levels, centerMHz, head, tail, offset);
  if (!faults_.blockCenterText.empty()) {
    std::string text = faults_.blockCenterText;
    text.resize(8, ' ');
    // Overwrites the 8 characters starting 17 bytes past the level count, with the text padded
    // with spaces or cut to 8.
    block.replace(levels.size() + 17, 8, text);
  }
  if (faults_.truncatedBlocks > 0) {
    --faults_.truncatedBlocks;
    // A negative length cuts to 0, and a block already shorter is left whole.
    block.resize(std::min(block.size(), static_cast<size_t>(std::max(faults_.truncateAfterBytes, 0))));
  }
  return block;
}

void Analyzer::SendBlock(const std::vector<uint8_t>& levels, double centerMHz, double at) {
  Queue(Block(levels, centerMHz), at);
  // The block's frequency is recorded against the last entry in served_, if there is one.
  if (config_.keepTranscript && !served_.empty()) served_.back().blockMHz = centerMHz;
}

double Analyzer::StepWidthMHz() const {
  // The self-step width follows the RBW: 9 kHz steps 0.01 MHz, 120 kHz steps 0.12 MHz, and any
  // other value steps 0.4 MHz.
  if (settings_.rbwKHz == 9) return 0.01;
  if (settings_.rbwKHz == 120) return 0.12;
  return 0.4;
}

void Analyzer::StartZeroSpan(bool selfStep) {
  // The measurement is computed now but describes the interval from start to end, and every reply
  // is timed at end.
  const double start = Now() + config_.commandSeconds;
  const double end = start + config_.sweepSeconds;
  zeroSpanBlock_ = ZeroSpanSamples(start, ++zeroSpanSerial_);
  zeroSpanCenter_ = settings_.centerMHz;
  zeroSpanValid_ = true;
  // Firmware up to 104 sends only "RD". Later firmware sends the block, plus "RD" after each copy
  // when firmware is above 146 or the rate is above 19200.
  if (config_.firmware <= 104) {
    // Old firmware reports the end of the measurement and serves the block on "#bm1".
    if (faults_.wrongReplies > 0) {
      --faults_.wrongReplies;
      Reply(faults_.wrongReplyText, end);
    } else {
      Reply("RD", end);
    }
  } else {
    const int copies = 1 + std::max(faults_.repeatZeroSpanBlocks, 0);
    // Unlike the other counters, this fault is used up in full by one measurement.
    faults_.repeatZeroSpanBlocks = 0;
    const bool readyAfterBlock = config_.firmware > 146 || unitBaud_ > 19200;
    for (int n = 0; n < copies; ++n) {
      SendBlock(zeroSpanBlock_, zeroSpanCenter_, end);
      if (readyAfterBlock) {
        if (faults_.wrongReplies > 0) {
          --faults_.wrongReplies;
          Reply(faults_.wrongReplyText, end);
        } else {
          Reply("RD", end);
        }
      }
    }
  }
  // The first self-stepping call only arms stepping. Each later call steps after measuring, so at
  // RBW 120 a center of 100 becomes 100.12, capped at 1050 MHz.
  if (selfStep && !selfStepArmed_) {
    selfStepArmed_ = true;
  } else if (selfStep) {
    settings_.centerMHz = std::min(settings_.centerMHz + StepWidthMHz(), 1050.0);
    // SettingChanged is not called here, so the stored zero-span block stays valid.
    if (settings_.calcOn) RestartCalc();
  }
}

void Analyzer::TriggerReply(double at) {
  if (faults_.wrongReplies > 0) {
    --faults_.wrongReplies;
    Reply(faults_.wrongReplyText, at);
  } else {
    Reply("RD", at);
  }
}

void Analyzer::FireTrigger() {
  if (triggerArmed_) triggerForced_ = true;
}

void Analyzer::CheckTrigger() {
  if (!triggerArmed_) {
    triggerForced_ = false;
    return;
  }
  // The unit answers nothing of its own while a command is coming in; the sweeps of that
  // time are checked once the command has ended.
  if (inCommand_) return;
  // A forced trigger copies the latest sweep into memory B and replies at once.
  if (triggerForced_) {
    triggerForced_ = false;
    triggerArmed_ = false;
    memoryB_ = SweepTrace(LatestSweep());
    TriggerReply(Now());
    return;
  }
  const long completed =
      static_cast<long>(std::floor((Now() - epoch_) / config_.sweepSeconds)) - 1;
  // Before the first sweep ends, completed is -1, so nothing is checked.
  if (completed < triggerNextSweep_) return;
  long from = triggerNextSweep_;
  // A steady spectrum repeats every sweep, so only the latest needs checking.
  if (config_.spectrum.IsSteady()) from = completed;
  for (long k = from; k <= completed; ++k) {
    const double t = static_cast<double>(k) * config_.sweepSeconds;
    double peak = -std::numeric_limits<double>::infinity();
    for (int i = 0; i < kTracePoints; ++i) {
      const double f = settings_.spanMHz == 0 ? settings_.centerMHz : PointFrequency(i);
      // In zero span, each point is a time sample at the center frequency, spread over the sweep
      // as in ZeroSpanSamples.
      const double ti = settings_.spanMHz == 0 ? t + config_.sweepSeconds * i / kTracePoints : t;
      peak = std::max(peak, config_.spectrum.LevelAt(f, settings_.rbwKHz, ti, i, k));
    }
    // The trigger level is taken at the mixer, behind the attenuator.
    if (peak >= triggerLevelDb_ + settings_.attenuatorDb) {
      triggerArmed_ = false;
      memoryB_ = SweepTrace(k);
      // Not before the end of a command received meanwhile.
      const double at = std::max(epoch_ + static_cast<double>(k + 1) * config_.sweepSeconds, commandEndedAt_);
      TriggerReply(at);
      return;
    }
  }
  // Without a hit, the next check resumes after the last sweep checked here.
  triggerNextSweep_ = completed + 1;
}

}  // namespace emulator
