#pragma once
#include <cstdint>

#include "emc/result_file_step.h"
#include "storage/measurement_tables.h"

namespace platform {
class Recordset;
}

// Zero-span dwell evaluation: one block of RawTrace (points 1 to TracePoints), measured at one
// frequency, gives the peak, the linear average and a simulated quasi-peak, corrected for the
// measuring chain and for the distance between the antenna's calibration and the peak limit line.

// What one block gave, with the lowest and highest sample in LevelCount (the trackers start at
// GrafikMin and GrafikMax).
struct DwellEvaluation {
  DwellResult result;
  int16_t lowest = 0;
  int16_t highest = 0;
};

// Evaluates the block at `freqMHz` from the records (RawTrace, TracePoints, RefLevel,
// Attenuator, DbPerDiv, NoiseValue, the correction, AverageOn, QuasiPeakOn, the quasi-peak
// divisors); sets QuasiPeakAcc and LossCorrection. A divisor below 1 takes its default
// (charge 2, discharge 320 below 30 MHz and 1100 from 30 MHz on).
DwellEvaluation EvaluateDwellBlock(double freqMHz);

enum class StepRowOutcome {
  Added,           // a first pass added the step's row
  Merged,          // the second pass merged into the row of the step's frequency
  AddedUnmatched,  // the second pass found no row of that frequency and added one
};

// Stepped run: evaluates the block at `freqMHz`, then, in the file at MeasFilePath, adds the
// step's row (LaterPass 0, the polarisation of HorizontalPass) or merges into the row of the
// same frequency (LaterPass 1, the vertical columns); opens and closes the file itself; then
// widens the level range (UpdateLevelRange). Fails when the result file could not be opened or
// the row not stored.
ResultFileStep<StepRowOutcome> EvaluateStepDwell(double freqMHz);

// Candidate measurement: evaluates the block at `freqMHz` and writes it into the current row
// of the open candidate rows (LaterPass 1 keeps the greater combined values); moves nothing,
// closes nothing; then widens the level range. False when the row could not be stored (it
// keeps its values).
[[nodiscard]] bool EvaluateCandidateDwell(platform::Recordset& candidates, double freqMHz);
