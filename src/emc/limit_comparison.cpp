/*
 * Compares a result file's swept levels with the reference limit line, then measures the flagged
 * rows one at a time. CompareWithLimitLine passes each result row to a LimitLineWalk, which holds
 * only the current segment of the line and only moves forward. It stores the 0 or 1 it gets back
 * as the row's candidate flag, all inside one transaction. MeasureCandidates then tunes the unit
 * to each flagged row in turn, reads a zero-span block and has EvaluateCandidateDwell write the
 * row's values. It stops on a stop request or a lost link.
 */
#include "emc/limit_comparison.h"

#include <QFileInfo>
#include <utility>

#include "core/level_math.h"
#include "core/records/records.h"
#include "emc/dwell_evaluation.h"
#include "emc/limit_line_points.h"
#include "emc/rounded_frequency.h"
#include "emc/run_activity.h"
#include "emc/run_display.h"
#include "link/analyzer_commands.h"
#include "link/analyzer_capabilities.h"
#include "link/link_exchange.h"
#include "link/setting_sequences.h"
#include "link/trace_reading.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "storage/measurement_file.h"
#include "storage/measurement_tables.h"

LimitLineWalk::LimitLineWalk(std::vector<definitions::DefinitionPoint> points, bool logarithmic)
    : points_(std::move(points)), logarithmic_(logarithmic) {
  // With fewer than two points the segment stays at zero and Flag always gives nothing.
  if (Usable()) {
    f1_ = points_[0].frequency;
    L1_ = points_[0].level;
    f2_ = points_[1].frequency;
    L2_ = points_[1].level;
  }
}

std::optional<int> LimitLineWalk::Flag(float F, float M) {
  lastLimit_.reset();
  if (!Usable() || ended_) return std::nullopt;
  // The segment only moves forward, so rows must come in ascending frequency. A row above f2 skips
  // every segment it passes: with points at 30, 100 and 200 MHz, F=150 lands on the 100 to 200
  // segment.
  while (F > f2_) {
    f1_ = f2_;
    L1_ = L2_;
    if (next_ >= points_.size()) {
      ended_ = true;
      return std::nullopt;
    }
    f2_ = points_[next_].frequency;
    L2_ = points_[next_].level;
    ++next_;
  }
  // A level below both ends cannot reach the segment, and a row below the first point lies before
  // the line. Both get 0 with no limit recorded.
  if ((M < L1_ && M < L2_) || F < f1_) return 0;
  float L = L1_;
  // A segment narrower than 0.001 MHz, or a flat one, uses L1, so nothing divides by a near-zero
  // width. Linear example: from (30 MHz, 40) to (100 MHz, 30), F=65 gives 40 - 10 * 35/70 = 35, so
  // M=36 flags 1.
  if (!(f2_ - f1_ < 0.001f || L1_ == L2_)) {
    // Interpolates over log10 of the frequencies, so each equal frequency ratio moves the level by
    // the same amount.
    if (logarithmic_) {
      const double lf = Log10Clamped(static_cast<double>(F));
      const double l1 = Log10Clamped(static_cast<double>(f1_));
      const double l2 = Log10Clamped(static_cast<double>(f2_));
      L = static_cast<float>(L1_ + (L2_ - L1_) * (lf - l1) / (l2 - l1));
    } else {
      L = L1_ + (L2_ - L1_) * (F - f1_) / (f2_ - f1_);
    }
  }
  lastLimit_ = L;
  return M >= L ? 1 : 0;
}

ResultFileStep<int> CompareWithLimitLine() {
  platform::Database file;
  if (!file.Open(MeasurementFilePath())) return NotStored(file);
  const ResultFileStep<std::vector<LimitLineRow>> line = ReadReferenceLimitLine(file);
  if (!line) return line.Failure();
  LimitLineWalk walk(PointsOfRowsWithLevel(*line), ReferenceLimitIsLogarithmic());
  if (!walk.Usable()) return 0;
  platform::Recordset rows;
  if (!OpenResultRows(file, rows)) return NotStored(rows);
  const int freqIndex = rows.FieldIndex(measurement_columns::Frequency);
  const int memoryIndex = rows.FieldIndex(measurement_columns::Memory);
  int flagged = 0;
  platform::Transaction transaction(file);
  if (!transaction.Active()) return NotStored(file);
  for (bool row = rows.MoveFirst(); row; row = rows.MoveNext()) {
    const std::optional<double> F = rows.FieldNumber(freqIndex);
    const std::optional<double> memory = rows.FieldNumber(memoryIndex);
    // Every row of a run holds both.
    if (!F || !memory) return NotStored("A row holds no frequency or no swept level");
    // The margin comes off the level, so a row counts only when it reaches the line with LevelDist
    // to spare.
    const float M = static_cast<float>(*memory) - TestDefinition.LevelDist;
    const std::optional<int> flag = walk.Flag(static_cast<float>(*F), M);
    if (!flag) break;  // beyond the line's last point: the rest keep their flags
    if (!SetCandidateFlag(rows, *flag)) return NotStored(rows);
    flagged += *flag;
  }
  if (!transaction.Commit()) return NotStored(file);
  return flagged;
}

namespace {

// Ends the candidate loop on Stop, or once the link has dropped.
bool Stopped() { return EmcRunState.StopRequested == 1 || LinkState.Online == 0; }

// Tunes the unit to a candidate row's frequency at 0.01 MHz.
void TuneToCandidate(const platform::Recordset& rows, int freqIndex) {
  const std::optional<double> f = rows.FieldNumber(freqIndex);
  // A row without a frequency leaves the unit tuned where it was.
  if (!f) return;
  // Rounded to 0.01 MHz, so a row at 123.456 MHz is tuned to 123.46.
  EmcRunState.StepFreq = RoundedFrequency(static_cast<float>(*f), 2);
  AnalyzerSettings.CenterFreq = static_cast<float>(EmcRunState.StepFreq);
  SetCenterFreq();
  ShowRunFrequency(AnalyzerSettings.CenterFreq);
  if (!SendsZeroSpanBlockUnasked()) ReadCenterFreq();  // its blocks do not tell the frequency
}

// Why a candidate's values were not stored. The file stays open across the candidates' dwells:
// removed meanwhile, it takes no more writes ("attempt to write a readonly database"), and the
// true reason is that it is gone, in the words an open of its path gives, as during the sweep.
NotStored CandidateNotStored(const platform::Recordset& rows) {
  if (QFileInfo::exists(MeasurementFilePath())) return NotStored(rows);
  platform::Database gone;
  return gone.Open(MeasurementFilePath()) ? NotStored(rows) : NotStored(gone);
}

}  // namespace

ResultFileStep<> MeasureCandidates() {
  PushStepPreset();
  TraceStore.FileMode = kFileModeStored;
  EmcRunState.StepCounter = 0;
  EmcRunState.QuasiPeakAcc = 0;
  SendEs1();
  platform::Database file;
  if (!file.Open(MeasurementFilePath())) return NotStored(file);
  platform::Recordset rows;
  if (!OpenCandidateRows(file, rows)) return NotStored(rows);
  // No candidate is a success, with nothing sent beyond the preset and "#es1".
  if (!rows.MoveFirst()) return Stored{};  // no candidate
  const int freqIndex = rows.FieldIndex(measurement_columns::Frequency);
  TuneToCandidate(rows, freqIndex);
  SendSs1();
  // The block read after the first tuning is not evaluated; each evaluation uses the block read
  // inside the loop.
  ReadStepData(RunChainPoints());
  for (;;) {
    if (Stopped()) break;
    SendSs1();
    LinkDoEvents();
    UseRunTest();
    ReadStepData(RunChainPoints());
    if (LinkState.Online == 0) break;  // the block was not read: nothing to evaluate
    UseRunTest();
    if (!EvaluateCandidateDwell(rows, AnalyzerSettings.CenterFreq))
      return CandidateNotStored(rows);
    // After the last candidate the loop ends. A break on a stop or a lost link also returns
    // Stored, and the unmeasured rows keep their values.
    if (!rows.MoveNext()) break;
    TuneToCandidate(rows, freqIndex);
  }
  return Stored{};
}
