#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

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
//
// Files are written in ascending frequency, so the rows are first taken in their stored order,
// which needs no sorting; only a file whose rows turn out not to be in order (or whose
// frequencies are not all numbers) is read again sorted by the database, rows of one frequency
// in their stored order.
class StoredRows {
 public:
  // False when the table or its frequency column cannot be read; LastError() then says why.
  bool Open(platform::Database& file);
  QString LastError() const { return error_; }
  // The number of rows, known once opened.
  int64_t Count() const { return count_; }
  // Reads the next row; false at the end.
  bool Next(StoredPoint& point);

 private:
  // One row's values as read, each present or not.
  struct StoredRow {
    float frequency;
    std::array<int16_t, kStoredColumns> level;
    uint8_t present;  // bit c: level c; bit 7: the frequency
  };
  static constexpr uint8_t kFrequencyPresent = 0x80;

  // Reads the current row of rows_ into `row`; the frequency's number when it has one.
  std::optional<double> ReadRow(StoredRow& row) const;
  // Takes every row in stored order into held_; false when they are not in ascending frequency.
  bool HoldStoredOrder();
  void Apply(const StoredRow& row);

  platform::RowReader rows_;
  std::vector<StoredRow> held_;  // the rows in stored order, when that is ascending frequency
  bool fromHeld_ = false;
  size_t nextHeld_ = 0;
  int64_t count_ = 0;
  int frequency_ = -1;  // -1: the file has no such column
  std::array<int, kStoredColumns> columns_{};
  StoredPoint running_;
  QString error_;
};
