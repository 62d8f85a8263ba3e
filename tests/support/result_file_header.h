#pragma once
#include <QString>
#include <optional>

#include "storage/emc_result_file.h"
#include "storage/measurement_file.h"

// Writes the header of the result file at MeasFilePath with the two selected limit lines as the
// main database holds them now, as a run does with the lines it read at its Start. False, with
// the main database's reason, when the lines cannot be read.
[[nodiscard]] inline bool WriteEmcFileSettingsAsStored(QString* error = nullptr) {
  QString notRead;
  const std::optional<LimitLineCopies> lines = ReadSelectedLimitLines(&notRead);
  if (!lines) {
    if (error) *error = notRead;
    return false;
  }
  return WriteEmcFileSettings(*lines, error);
}
