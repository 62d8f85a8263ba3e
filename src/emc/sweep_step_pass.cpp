#include "emc/sweep_step_pass.h"

#include <algorithm>
#include <optional>

#include "core/busy.h"
#include "core/records/records.h"
#include "emc/emc_codes.h"
#include "emc/limit_comparison.h"
#include "emc/limit_line_points.h"
#include "emc/result_not_stored.h"
#include "emc/rounded_frequency.h"
#include "emc/run_activity.h"
#include "emc/run_display.h"
#include "emc/step_width.h"
#include "link/analyzer_commands.h"
#include "link/link_exchange.h"
#include "link/setting_sequences.h"
#include "link/trace_reading.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "storage/measurement_file.h"
#include "storage/measurement_tables.h"

namespace {

constexpr float kSegmentSpan = 5;
constexpr float kNoLimitBreakAhead = 100000;
// Longest pause between two event-processing points of a dwell.
constexpr double kDwellSlice = 0.02;

bool Stopped() { return EmcRunState.StopRequested == 1 || LinkState.Online == 0; }

// The key of a frequency (whole kHz); a value beyond the key's range sorts above everything.
int64_t Key(double mhz) { return FrequencyKey(mhz).value_or(INT64_MAX); }
// The key of a float frequency rounded as it prints: 25.0015f gives 25.002, where the float
// widened to double (25.00149917...) would give 25.001.
int64_t Key(float mhz) { return Key(RoundedFrequency(mhz, 3)); }

// Holds the segment for MeasTime seconds while window events run; false when the pass must stop.
bool Dwell() {
  platform::Clock& clock = platform::CurrentClock();
  const double start = clock.MonotonicSeconds();
  LinkState.WaitStart = start;
  const double measTime = TestDefinition.MeasTime;
  ShowRunFrequency(AnalyzerSettings.CenterFreq);
  ShowDwellRemaining(measTime);
  RepaintRunLabels();
  for (double elapsed = 0; elapsed <= measTime; elapsed = clock.MonotonicSeconds() - start) {
    ShowDwellRemaining(measTime - elapsed);
    LinkDoEvents();
    UseRunTest();
    if (Stopped()) return false;
    clock.Sleep(std::clamp(measTime - elapsed, 0.001, kDwellSlice));
  }
  return true;
}

// Opens the rows a later pass merges the segment into (a little beyond its bounds).
bool OpenSegmentRows(platform::Database& file, platform::Recordset& rows) {
  return OpenRowsBetween(file, static_cast<double>(DisplayState.StartFreq) - 0.01,
                         static_cast<double>(DisplayState.StopFreq) + 0.01, rows);
}

// The column the pass stores its swept level in.
SweptColumn SweptColumnOf(uint8_t passKind) {
  if (passKind == kAmbientHorizontalPass) return SweptColumn::AmbientH;
  if (passKind == kAmbientVerticalPass) return SweptColumn::AmbientV;
  return SweptColumn::Memory;
}

// Makes the row of `mhz` current: the current row when its key matches, else the first such row.
bool SeekRow(platform::Recordset& rows, double mhz) {
  if (!rows.Eof() && rows.Position() >= 0) {
    const std::optional<double> f = rows.FieldNumber(rows.FieldIndex(measurement_columns::Frequency));
    if (f && Key(*f) == Key(mhz)) return true;
  }
  return FindResultRow(rows, mhz);
}

}  // namespace

int& SweepRowsMissing() {
  static int missing = 0;
  return missing;
}

ResultFileStep<> MergeSweepSegment() {
  platform::Database file;
  if (!file.Open(MeasurementFilePath())) return NotStored(file);
  platform::Recordset rows;
  const bool later = EmcRunState.LaterPass == 1;
  const bool opened = later ? OpenSegmentRows(file, rows) : OpenRowsForAdding(file, rows);
  if (!opened) return NotStored(rows);
  const SweptColumn column = SweptColumnOf(EmcRunState.PassKind);
  const int n = std::clamp<int>(TraceStore.TracePoints, 2, 2001);
  const float start = DisplayState.StartFreq;
  const float step = (DisplayState.StopFreq - start) / static_cast<float>(n - 1);
  const int64_t lastWritten = Key(EmcRunState.LastWrittenFreq);
  int missing = 0;
  platform::Transaction transaction(file);
  if (!transaction.Active()) return NotStored(file);
  if (later) rows.MoveFirst();
  for (int i = 1; i <= n; ++i) {
    const float f = start + step * static_cast<float>(i - 1);
    const double rounded = RoundedFrequency(f, 3);
    const int64_t key = Key(rounded);
    if (key < lastWritten || key < Key(EmcRunState.NextStoreFreq)) continue;
    const float level = static_cast<float>(TraceStore.MaxHoldTrace[size_t(i)]) / 2.5f;
    if (!later) {
      if (!AddSweepRow(rows, rounded, column, level)) return NotStored(rows);
    } else if (SeekRow(rows, rounded)) {
      if (!MergeSweepRow(rows, column, level)) return NotStored(rows);
      rows.MoveNext();
    } else {
      ++missing;
    }
    if (f > EmcRunState.RunStopFreq) break;
    const double ahead = EmcRunState.StepWidth <= 0.01 ? EmcRunState.StepWidth : EmcRunState.StepWidth / 2;
    EmcRunState.NextStoreFreq = static_cast<float>(RoundedFrequency(static_cast<double>(f) + ahead, 3));
    if (EmcRunState.NextStoreFreq >= EmcRunState.LimitBreakFreq && start < EmcRunState.LimitBreakFreq) {
      EmcRunState.NextStoreFreq = EmcRunState.LimitBreakFreq;
      EmcRunState.LimitBreakFreq = kNoLimitBreakAhead;
    }
  }
  if (!transaction.Commit()) return NotStored(file);
  SweepRowsMissing() += missing;
  return Stored{};
}

namespace {

// The rows of the reference limit line of the result file, with a level or without; fails when
// the file or the line cannot be read.
ResultFileStep<std::vector<LimitLineRow>> ReadPassLimitLine() {
  platform::Database file;
  if (!file.Open(MeasurementFilePath())) return NotStored(file);
  return ReadReferenceLimitLine(file);
}

// The limit comparison of a signal pass and the measurement of its candidates.
ResultFileStep<> CompareAndMeasureCandidates() {
  const ResultFileStep<int> compared = CompareWithLimitLine();
  if (!compared) return compared.Failure();
  return MeasureCandidates();
}

// Sets the run and the unit up for the first 5-MHz segment at the test's start frequency: the
// range kept, the step width of the resolution bandwidth, the unit's max hold over the segment,
// and the point from which the segments are stored. `limitStart`: the limit line's first
// frequency.
void SetUpSegments(float limitStart) {
  EmcRunState.LimitBreakFreq = limitStart;
  EmcRunState.RunStartFreq = DisplayState.StartFreq;
  EmcRunState.RunStopFreq = DisplayState.StopFreq;
  EmcRunState.StepWidth = StepWidthOfRbw(AnalyzerSettings.RbwKHz);
  AnalyzerSettings.Span = static_cast<int16_t>(kSegmentSpan);
  AnalyzerSettings.CenterFreq = DisplayState.StartFreq + kSegmentSpan / 2;
  AnalyzerSettings.ReadMode = 4;
  CorrectionCache.TraceSlot = 0;
  SetViewMode();
  PushPanelSettings();
  if (AnalyzerSettings.RbwKHz == 9) SetRbw9();
  else SetRbw400();
  TraceStore.FileMode = kFileModeStored;
  EmcRunState.StepCounter = 0;
  EmcRunState.QuasiPeakAcc = 0;
  TraceStore.MeasureDate = platform::CurrentClock().Now();
  EmcRunState.StepFreq = DisplayState.StartFreq;
  CorrectionCache.TraceSlot = 4;
  SetViewMode();
  EmcRunState.LastWrittenFreq = DisplayState.StartFreq;
  LinkDoEvents();
  EmcRunState.NextStoreFreq = DisplayState.StartFreq;
}

// The pass, with the busy state off when it returns. Fails when the result file could not be
// read, a segment could not be stored, or a signal pass's comparison or candidate could not be
// stored; it reports none of them: its caller reports every failure, once.
ResultFileStep<> SweepSegments() {
  const BusyOffAtEnd busyOff;
  UseRunTest();
  const ResultFileStep<std::vector<LimitLineRow>> limit = ReadPassLimitLine();
  if (!limit) return limit.Failure();
  // The segments start at the line's first frequency: a line without rows has nothing to sweep.
  const std::optional<float> limitStart = limit->empty() ? std::nullopt : limit->front().frequency;
  if (!limitStart) return Stored{};
  SetUpSegments(*limitStart);

  for (;;) {
    BusyOn();
    SetCalcOn();
    if (!Dwell()) return Stored{};  // stopped: no comparison, no candidates; merged segments stay
    ReadSweepSegment(RunChainPoints());
    if (LinkState.Online == 0) return Stored{};  // the segment was not read: nothing of it is merged
    // A segment not stored stops the run; the segments merged before stay.
    if (const ResultFileStep<> merged = MergeSweepSegment(); !merged) return merged;
    // A segment that did not move on (the unit at its highest frequency) ends the pass.
    const bool advanced = DisplayState.StopFreq > EmcRunState.LastWrittenFreq;
    EmcRunState.LastWrittenFreq = DisplayState.StopFreq;
    if (!(DisplayState.StopFreq < EmcRunState.RunStopFreq) || !advanced) break;
    AnalyzerSettings.CenterFreq = DisplayState.StopFreq + kSegmentSpan / 2;
    SetCenterFreq();
    DisplayState.StartFreq = EmcRunState.RunStartFreq;
  }
  DisplayState.StartFreq = EmcRunState.RunStartFreq;
  DisplayState.StopFreq = EmcRunState.RunStopFreq;
  DisplayState.RedrawRequest = 1;
  // Stopped while the last segment was read: no comparison and no candidates, as after a stop
  // in a dwell.
  if (EmcRunState.PassKind == kSignalPass && !Stopped()) {
    UseRunTest();
    // A comparison or candidate not stored stops the run; the flags and values stored before stay.
    if (const ResultFileStep<> measured = CompareAndMeasureCandidates(); !measured) return measured;
  }
  LinkDoEvents();
  DisplayState.StartFreq = EmcRunState.RunStartFreq;
  DisplayState.StopFreq = EmcRunState.RunStopFreq;
  return Stored{};
}

}  // namespace

void RunSweepStepPass() {
  if (const ResultFileStep<> pass = SweepSegments(); !pass) ReportResultNotStored(pass.Failure());
}
