#include "emc/dwell_evaluation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/conversions.h"
#include "core/level_math.h"
#include "core/records/records.h"
#include "emc/emc_codes.h"
#include "link/loss_correction.h"
#include "link/trace_conversion.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "storage/measurement_file.h"

namespace {

constexpr int kReferenceLine = 227;  // raw value of the reference level
constexpr double kCountsPerDb = 2.5;

// A divisor from table qpeak, or its default when it is below 1.
double Divisor(int16_t stored, int16_t fallback) { return stored >= 1 ? stored : fallback; }

// 10^(v/20) of a whole-dB level: the same value DbToLin gives, taken from a table for the
// levels an analyzer block can hold, since a block needs 2001 of them.
double LinearOfWholeDb(int v) {
  constexpr int kLowest = -400;
  constexpr int kHighest = 400;
  static const std::array<double, kHighest - kLowest + 1> table = [] {
    std::array<double, kHighest - kLowest + 1> t{};
    for (int i = kLowest; i <= kHighest; ++i) t[size_t(i - kLowest)] = DbToLin(i);
    return t;
  }();
  return v >= kLowest && v <= kHighest ? table[size_t(v - kLowest)] : DbToLin(v);
}

int16_t ClampToInt16(int value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

DwellColumns ColumnsOfPass(bool merge, bool horizontal) {
  const TestDefinitionRecord& t = TestDefinition;
  return DwellColumns{t.AverageOn == 1, t.QuasiPeakOn == 1, horizontal, merge};
}

// Stores a step's values in the file at MeasFilePath: a first pass adds the step's row, the
// second merges into the row of its frequency (adding one when there is none). Opens and closes
// the file.
ResultFileStep<StepRowOutcome> StoreStepRow(double freqMHz, const DwellResult& result) {
  platform::Database file;
  if (!file.Open(MeasurementFilePath())) return NotStored(file);
  // Without the index each step reads every row of the file; the rows are found all the same.
  static_cast<void>(IndexResultFrequencies(file));
  platform::Recordset rows;
  if (EmcRunState.LaterPass != 1) {
    const DwellColumns columns = ColumnsOfPass(false, EmcRunState.HorizontalPass == kTrue);
    // A first pass adds its row whatever the file holds: only whether the rows opened counts.
    static_cast<void>(OpenResultRowAt(file, freqMHz, rows));
    if (rows.IsOpen() && AddDwellRow(rows, freqMHz, result, columns)) return StepRowOutcome::Added;
  } else {
    // The second pass of a stepped run is the vertical one.
    const DwellColumns columns = ColumnsOfPass(true, false);
    if (OpenResultRowAt(file, freqMHz, rows)) {
      if (MergeDwellRow(rows, result, columns)) return StepRowOutcome::Merged;
    } else if (rows.IsOpen() && AddDwellRow(rows, freqMHz, result, columns)) {
      return StepRowOutcome::AddedUnmatched;
    }
  }
  // The rows did not open or the row was not stored: the rows say why.
  return NotStored(rows);
}

}  // namespace

DwellEvaluation EvaluateDwellBlock(double freqMHz) {
  const AnalyzerSettingsRecord& s = AnalyzerSettings;
  const DatabaseStateRecord& db = DatabaseState;
  TraceStoreRecord& trace = TraceStore;
  EmcRunStateRecord& run = EmcRunState;

  ResetLossSegments();
  run.QuasiPeakAcc = 0;
  DwellEvaluation out;
  int lowest = trace.GrafikMin;
  int highest = trace.GrafikMax;
  int peak = -1000;
  double sum = 0;

  CalcLossCorrection(static_cast<float>(freqMHz));
  float& loss = CorrectionCache.LossCorrection;
  loss = loss - DistanceTerm();
  const double lossCounts = std::isfinite(loss) ? static_cast<double>(loss) * kCountsPerDb : 0.0;

  const bool below30 = freqMHz < 30;
  const double charge = below30 ? Divisor(db.QpChargeBelow30, 2) : Divisor(db.QpChargeAbove30, 2);
  const double discharge = below30 ? Divisor(db.QpDischargeBelow30, 320) : Divisor(db.QpDischargeAbove30, 1100);
  const double reference = static_cast<double>(s.Attenuator + s.RefLevel) * kCountsPerDb;
  const int points = std::clamp<int>(trace.TracePoints, 0, kTraceArraySize - 1);
  const bool average = TestDefinition.AverageOn == 1;
  const bool quasiPeak = TestDefinition.QuasiPeakOn == 1;

  for (int i = 1; i <= points; ++i) {
    int raw = trace.RawTrace[size_t(i)];
    if (raw < run.NoiseValue) raw = 0;
    const double counts = std::trunc((raw - kReferenceLine) * static_cast<double>(s.DbPerDiv) / 10.0 + reference);
    const int c = RoundHalfEvenChecked<int>(counts + lossCounts).value_or(static_cast<int>(counts));
    lowest = std::min(lowest, c);
    highest = std::max(highest, c);
    const int v = RoundHalfEvenChecked<int>(c / kCountsPerDb).value_or(0);
    const double x = LinearOfWholeDb(v);
    if (i == 1) {
      sum = x / points;
      peak = v;
      continue;
    }
    peak = std::max(peak, v);
    if (average) sum += x / points;
    if (quasiPeak) {
      const double d = x - run.QuasiPeakAcc;
      if (d > 0) run.QuasiPeakAcc += d / charge;
      if (d < 0) run.QuasiPeakAcc += d / discharge;
    }
  }
  out.result.Peak = ClampToInt16(peak);
  out.result.Average = LinToDb(sum);
  out.result.QuasiPeak = LinToDb(run.QuasiPeakAcc);
  out.lowest = ClampToInt16(lowest);
  out.highest = ClampToInt16(highest);
  return out;
}

ResultFileStep<StepRowOutcome> EvaluateStepDwell(double freqMHz) {
  const DwellEvaluation dwell = EvaluateDwellBlock(freqMHz);
  ResultFileStep<StepRowOutcome> stored = StoreStepRow(freqMHz, dwell.result);
  UpdateLevelRange(dwell.lowest, dwell.highest);
  return stored;
}

bool EvaluateCandidateDwell(platform::Recordset& candidates, double freqMHz) {
  const DwellEvaluation dwell = EvaluateDwellBlock(freqMHz);
  const DwellColumns columns = ColumnsOfPass(EmcRunState.LaterPass == 1, EmcRunState.HorizontalPass == kTrue);
  const bool stored = MergeDwellRow(candidates, dwell.result, columns);
  UpdateLevelRange(dwell.lowest, dwell.highest);
  return stored;
}
