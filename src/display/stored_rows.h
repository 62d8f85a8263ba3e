#pragma once
#include <array>
#include <cstdint>

#include "platform/db/row_reader.h"

namespace platform {
class Database;
}

// The level columns of a measurement or result file that the plot and the printed page show.
enum StoredColumn { kSample, kAverage, kMaxHold, kQPeak, kMemory, kAmbientH, kAmbientV, kStoredColumns };

// One row of the file as drawn: the frequency (MHz) and the levels in LevelCount.
struct StoredPoint {
  float frequency = 0;
  std::array<int16_t, kStoredColumns> level{};
};

// The rows of a file's Measurement table in ascending frequency, read one by one into running
// values: a field that is missing, empty or whose level does not fit a LevelCount leaves the
// value of the row before. Only the frequency and the level columns are read.
class StoredRows {
 public:
  // False when the table or its frequency column cannot be read.
  bool Open(platform::Database& file);
  // The number of rows, known once opened.
  int64_t Count() const { return count_; }
  // Reads the next row; false at the end.
  bool Next(StoredPoint& point);

 private:
  platform::RowReader rows_;
  int64_t count_ = 0;
  int frequency_ = -1;  // -1: the file has no such column
  std::array<int, kStoredColumns> columns_{};
  StoredPoint running_;
};
