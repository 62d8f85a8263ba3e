#pragma once
#include <optional>
#include <vector>

#include "emc/result_file_step.h"
#include "storage/definition_tables.h"

// Walks a limit line alongside rows in ascending frequency and tells, for each row, whether its
// swept level less the level margin reaches the line.
class LimitLineWalk {
 public:
  LimitLineWalk(std::vector<definitions::DefinitionPoint> points, bool logarithmic);
  // The line has the two points a comparison needs.
  bool Usable() const { return points_.size() >= 2; }
  // The flag of the next row (frequency F in MHz, margin level M in dBmW): 1 candidate, 0 not.
  // Nothing once F lies beyond the last point: this row and all later ones are not compared.
  std::optional<int> Flag(float F, float M);
  // The limit level the last flag was decided against (the line at F), when it was computed.
  std::optional<float> LastLimit() const { return lastLimit_; }

 private:
  std::vector<definitions::DefinitionPoint> points_;
  bool logarithmic_ = false;
  size_t next_ = 2;  // index of the point after (f2, L2)
  float f1_ = 0, L1_ = 0, f2_ = 0, L2_ = 0;
  bool ended_ = false;
  std::optional<float> lastLimit_;
};

// Sets the candidate flag (Sample_dBmW) of every row of the result file at MeasFilePath that lies
// within the reference limit line: 1 where memory_dBmW - LevelDist reaches the line, else 0. Rows
// beyond the last point keep their flag. A line of fewer than two points flags nothing. Gives
// the number of rows flagged 1; fails when the file, its line or a row cannot be read or a flag
// not stored, and the flags then stay as they were.
ResultFileStep<int> CompareWithLimitLine();

// Measures every row flagged 1 in zero span with the test's bandwidth (PushStepPreset, "#es1"),
// tuned to its frequency at 0.01 MHz, and writes peak, average and quasi-peak into it. Returns
// early on a stop request or a lost link. Fails when the file or its candidates cannot be read
// or a candidate's values not stored: the measurement ends there.
ResultFileStep<> MeasureCandidates();
